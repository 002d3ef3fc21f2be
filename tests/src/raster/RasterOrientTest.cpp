// Positioning images without a world file from a map window: the choice of the way, automatic
// placement, control points entered in the positioning dialog and picked in its preview.
#include "support/MapWindowFixture.h"

#include "../../support/DibFixtures.h"
#include "afx/controls/CListBox.h"
#include "afx/dialogs/DialogTesting.h"
#include "mapmgr/CMapMgr.h"
#include "molib/data/raster/WorldFile.h"
#include "raster/AutoOrient.h"
#include "raster/CBmpFrame.h"
#include "raster/CBmpScrollView.h"
#include "raster/CImageObject.h"
#include "raster/COrientStyleDlg.h"
#include "raster/CRasterOrientDlg.h"
#include "raster/RasterTexts.h"
#include "view/CGeopane.h"

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

using afx::testing::PressButton;
using afx::testing::SelectComboItem;
using afx::testing::TypeText;

namespace {

// A 24-bit checkerboard of that size saved as BMP.
void SaveCheckerboard(const std::string& path, int width, int height)
{
    // The squares are 8 pixels wide and start dark at the origin: pixel (3, 3) gives 0 + 0, even,
    // so 0x203040, and pixel (11, 3) gives 1 + 0, odd, so white. The preview test reads these two
    // pixels back.
    CImageObject image;
    ASSERT_TRUE(image.SetDib(dibtest::MakeDib(
        width, height, 24, {}, [](int x, int y) { return (x / 8 + y / 8) % 2 ? 0xFFFFFFu : 0x203040u; })));
    ASSERT_TRUE(image.Save(path.c_str(), 1));
}

// Takes the image's path, not the world file's. The tests expect the file itself at the image path
// with a "w" appended, and an empty optional must be ruled out before the fields are read.
std::optional<moLib::WorldFile> WorldOf(const std::string& imagePath)
{
    return moLib::WorldFile::Read(imagePath);
}

CString TextOf(CDialog& dialog, int id)
{
    CString text;
    dialog.GetDlgItemText(id, text);
    return text;
}

int ListCount(CDialog& dialog, int id)
{
    return dynamic_cast<CListBox*>(dialog.GetDlgItem(id))->GetCount();
}

// Types one control point into the positioning dialog and presses Add.
void AddPoint(CDialog& dialog, const char* lonDegrees, const char* lonMinutes, const char* latDegrees,
              const char* latMinutes, const char* x, const char* y)
{
    // The seconds are always typed as 0, so a latitude of 31 and 30 means 31.5 degrees. The check
    // box 3129 is left as it stands, which lets a caller press it first for a western point.
    TypeText(dialog.GetDlgItem(3107), lonDegrees);
    TypeText(dialog.GetDlgItem(3109), lonMinutes);
    TypeText(dialog.GetDlgItem(3111), "0");
    TypeText(dialog.GetDlgItem(3113), latDegrees);
    TypeText(dialog.GetDlgItem(3114), latMinutes);
    TypeText(dialog.GetDlgItem(3116), "0");
    TypeText(dialog.GetDlgItem(3119), x);
    TypeText(dialog.GetDlgItem(3121), y);
    PressButton(dialog, 3132);
}

// Each test gets a new fixture object and so its own directory and image. A world file written by
// one test can't be found, and kept, by the next.
class RasterOrientTest : public MapWindowTest {
protected:
    void SetUp() override
    {
        MapWindowTest::SetUp();
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs without
        // the registration.
        ASSERT_TRUE(creator->Register(hostApp.get()));
        image = dir.filePath("plan.bmp").toStdString();
        SaveCheckerboard(image, 200, 100);
    }
    void TearDown() override
    {
        // The driver installed by GeoReference refers to that call's arguments, which are gone by
        // now. It has to be removed before the base class tears down the window.
        afx::testing::SetModalDriver(nullptr);
        MapWindowTest::TearDown();
    }

    // The window's manager; the choice dialog answered with the way (1 automatic, 0 manual) or
    // cancelled (-1), the positioning dialog handed to positioning.
    BOOL GeoReference(const char* window, int way, const std::function<void(CRasterOrientDlg&)>& positioning = {})
    {
        // One driver serves both dialogs and tells them apart by type. Its captures by reference
        // hold because the dialogs run inside GeoReferenceImage, before this method returns.
        afx::testing::SetModalDriver([&](CDialog& dialog) {
            if (auto* style = dynamic_cast<COrientStyleDlg*>(&dialog)) {
                // The automatic way must be preselected whichever answer the test is about to
                // give.
                EXPECT_EQ(style->m_bAutoOrient, 1);
                // Leaving without pressing a button stands for cancelling the dialog.
                if (way < 0)
                    return;
                // The way is chosen before OK, since OK ends the dialog with whatever is set then.
                PressButton(dialog, way ? 3105 : 3103);
                PressButton(dialog, IDOK);
            }
            else if (auto* orient = dynamic_cast<CRasterOrientDlg*>(&dialog); orient && positioning) {
                positioning(*orient);
            }
        });
        CMapFrame* frame = Open(window);
        // This is not an ASSERT because those macros can only be used in functions returning void.
        // The null case is therefore handled again in the return below.
        EXPECT_NE(frame, nullptr);
        return frame ? frame->GetGeopanePtr()->GetMapMgr().GeoReferenceImage(image.c_str()) : FALSE;
    }

    // The directory is deleted with its contents when the fixture is destroyed, so world files
    // need no cleanup of their own.
    QTemporaryDir dir;
    std::string image;
};

}  // namespace

TEST_F(RasterOrientTest, AutomaticPlacementFillsTheBoxWithSquarePixels)
{
    ASSERT_TRUE(GeoReference("地图窗口", 1));
    std::optional<moLib::WorldFile> world = WorldOf(image);
    ASSERT_TRUE(world);
    // 200 x 100 is wider than the box: the full longitude span over 200 columns, as many degrees a
    // row, from the box's upper-left corner (corners stored as floats).
    const double pixel = (122.395278 - 121.393814) / 200;
    // The span of 1.001464 degrees over 200 columns is about 0.005007 a column. The latitude span
    // of 1.001609 over 100 rows would give about 0.010016, so the smaller figure wins and the
    // image fills only about half the box's height.
    EXPECT_NEAR(world->columnX, pixel, 1e-6);
    EXPECT_NEAR(world->rowY, -pixel, 1e-6);
    EXPECT_EQ(world->columnY, 0.0);
    EXPECT_EQ(world->rowX, 0.0);
    // Exact equality works only against the float value widened to double, as the decimal literal
    // itself has no exact float. It also shows that the number survives being written to the file
    // and read back.
    EXPECT_EQ(world->centreX, static_cast<double>(121.393814f));
    EXPECT_EQ(world->centreY, static_cast<double>(32.176153f));

    // A tall image takes the full latitude span.
    const std::string tall = dir.filePath("tall.bmp").toStdString();
    // Here the rows decide: 1.001609 / 400 is about 0.002504, far below the 0.02003 that 50
    // columns would need. The image is then about 0.125 degrees wide.
    SaveCheckerboard(tall, 50, 400);
    // Called directly, without a window or a choice dialog; the second argument is the path of the
    // world file to write.
    ASSERT_TRUE(AutoOrientImage(tall.c_str(), (tall + "w").c_str()));
    world = WorldOf(tall);
    ASSERT_TRUE(world);
    EXPECT_NEAR(world->rowY, -(32.176153 - 31.174544) / 400, 1e-6);
    EXPECT_NEAR(world->columnX, -world->rowY, 1e-7);  // corners stored as floats
    EXPECT_TRUE(boxes.empty());
}

TEST_F(RasterOrientTest, NoWorldFileComesOfACancelAnUnreadableImageOrAOnePixelSide)
{
    EXPECT_FALSE(GeoReference("地图窗口", -1));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(image + "w")));

    for (const auto& [name, width, height] : {std::tuple{"row.bmp", 300, 1}, std::tuple{"column.bmp", 1, 300}}) {
        SCOPED_TRACE(name);
        const std::string path = dir.filePath(name).toStdString();
        SaveCheckerboard(path, width, height);
        // Emptied on each pass so that the count below covers this image alone.
        boxes.clear();
        EXPECT_FALSE(AutoOrientImage(path.c_str(), (path + "w").c_str()));
        EXPECT_EQ(boxes.size(), 1u);
        EXPECT_FALSE(QFile::exists(QString::fromStdString(path + "w")));
    }
    // The name promises a JPEG, but the content can't be read as one, so the refusal has to come
    // from reading the file.
    QFile notAnImage(dir.filePath("notes.jpg"));
    ASSERT_TRUE(notAnImage.open(QIODevice::WriteOnly));
    notAnImage.write("plain text");
    // Closing flushes the buffered text to disk before the image reader opens the file.
    notAnImage.close();
    boxes.clear();
    EXPECT_FALSE(AutoOrientImage(notAnImage.fileName().toUtf8().constData(), "unused"));
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(RasterOrientTest, AnExistingWorldFileIsKeptAndAnIndoorWindowWritesItsDefault)
{
    const QString worldPath = QString::fromStdString(image + "w");
    {
        // The inner scope closes the file, so its content is on disk before the window looks for
        // it.
        QFile world(worldPath);
        ASSERT_TRUE(world.open(QIODevice::WriteOnly));
        world.write("1 \n0 \n0 \n-1 \n5 \n6 \n");
    }
    // With -1 the choice dialog would be cancelled and the result would be FALSE, as the test
    // above shows. TRUE therefore means that the existing file settled the matter before any
    // dialog.
    EXPECT_TRUE(GeoReference("地图窗口", -1));
    {
        QFile world(worldPath);
        ASSERT_TRUE(world.open(QIODevice::ReadOnly));
        EXPECT_EQ(world.readAll(), "1 \n0 \n0 \n-1 \n5 \n6 \n");
    }
    // Without this removal the indoor window would find the old file, and its default would go
    // untested.
    ASSERT_TRUE(QFile::remove(worldPath));
    // No dialog in an indoor window: the default over 1.414 by 1 unit.
    EXPECT_TRUE(GeoReference("Map_Indoor_楼层", -1, [](CRasterOrientDlg&) { FAIL() << "no dialog expected"; }));
    const std::optional<moLib::WorldFile> world = WorldOf(image);
    ASSERT_TRUE(world);
    // Unlike automatic placement, the pixels need not be square: 0.00707 units a column against
    // 0.01 a row. The left edge at -0.707 is half of 1.414, which centres the image on 0
    // horizontally.
    EXPECT_DOUBLE_EQ(world->columnX, 1.414 / 200);
    EXPECT_DOUBLE_EQ(world->rowY, -1.0 / 100);
    EXPECT_DOUBLE_EQ(world->centreX, -0.707);
}

TEST_F(RasterOrientTest, ControlPointsAreFittedAndWrittenOnlyOnOk)
{
    // Two points, then OK: 121°00' at column 0 and 122°00' at column 200; 32°00' at row 0 and
    // 31°30' at row 100.
    EXPECT_TRUE(GeoReference("地图窗口", 0, [](CRasterOrientDlg& dialog) {
        AddPoint(dialog, "121", "0", "32", "0", "0", "0");
        AddPoint(dialog, "122", "0", "31", "30", "200", "100");
        EXPECT_EQ(ListCount(dialog, 3123), 2);
        PressButton(dialog, IDOK);
    }));
    std::optional<moLib::WorldFile> world = WorldOf(image);
    ASSERT_TRUE(world);
    // One degree over 200 columns gives 0.005, and 31.5 - 32 over 100 rows gives -0.005. The first
    // point sits at pixel (0, 0), so its coordinates are the origin unchanged.
    EXPECT_NEAR(world->columnX, 0.005, 1e-12);
    EXPECT_NEAR(world->rowY, -0.005, 1e-12);
    EXPECT_NEAR(world->centreX, 121.0, 1e-12);
    EXPECT_NEAR(world->centreY, 32.0, 1e-12);
    // A world file left here would be kept, and the second call would succeed without showing the
    // dialog that is to be cancelled.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(image + "w")));

    // Points that would fix a placement, then Cancel: nothing is written.
    EXPECT_FALSE(GeoReference("地图窗口", 0, [](CRasterOrientDlg& dialog) {
        AddPoint(dialog, "121", "0", "32", "0", "0", "0");
        AddPoint(dialog, "122", "0", "31", "30", "200", "100");
        PressButton(dialog, IDCANCEL);
    }));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(image + "w")));
}

TEST_F(RasterOrientTest, FewerThanTwoPointsAskAndDecliningEndsWithoutAPlacement)
{
    // The hook takes one answer off the front for each box, so the list must hold as many answers
    // as boxes are shown. The hook also records the texts itself for the checks below.
    std::vector<int> answers{IDOK, IDCANCEL};
    afx::testing::SetMessageBoxHook([&](const afx::testing::MessageBoxRecord& box) {
        boxes.push_back(box.text);
        const int answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    });
    EXPECT_FALSE(GeoReference("地图窗口", 0, [&](CRasterOrientDlg& dialog) {
        PressButton(dialog, IDOK);  // going on keeps the dialog, which asks again
        PressButton(dialog, IDOK);  // declining ends it
    }));
    // Fatal, because the next line indexes the list.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], rastertext::kTooFewPoints);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(image + "w")));
}

TEST_F(RasterOrientTest, PointsThatFixNoPlacementAreRefusedAndTheLastOneTakenBack)
{
    EXPECT_FALSE(GeoReference("地图窗口", 0, [&](CRasterOrientDlg& dialog) {
        AddPoint(dialog, "121", "0", "32", "0", "50", "0");
        // Longitude moves from 121 to 122 while the column stays at 50, so no degrees per column
        // can be derived. The new point is dropped and the first one stays, in the list as well as
        // in the control points.
        AddPoint(dialog, "122", "0", "31", "0", "50", "100");  // the same column
        EXPECT_EQ(boxes.back(), rastertext::kAllVertical);
        EXPECT_EQ(ListCount(dialog, 3123), 1);
        EXPECT_EQ(dialog.GetControlPoints().size(), 1u);
        // The reverse case: the columns differ, 50 and 90, but the longitude doesn't, which would
        // give a pixel no width in degrees.
        AddPoint(dialog, "121", "0", "31", "0", "90", "100");  // the same longitude
        EXPECT_EQ(boxes.back(), rastertext::kNoSpan);
        EXPECT_EQ(ListCount(dialog, 3125), 1);
        // Out of range: nothing is added.
        AddPoint(dialog, "180", "0", "31", "0", "90", "100");
        // The limits themselves are already refused: 180 whole degrees of longitude here, and 90
        // of latitude below.
        EXPECT_EQ(boxes.back(), rastertext::kAddLongitudeDegrees);
        AddPoint(dialog, "121", "0", "90", "0", "90", "100");
        EXPECT_EQ(boxes.back(), rastertext::kAddLatitudeDegrees);
        AddPoint(dialog, "121", "0", "31", "0", "10001", "100");
        // The lists 3123, 3125 and 3127 are each checked after some refusal, as every accepted
        // point has to have its entry in all of them.
        EXPECT_EQ(ListCount(dialog, 3127), 1);
        EXPECT_EQ(dialog.GetControlPoints().size(), 1u);
        PressButton(dialog, IDCANCEL);
    }));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(image + "w")));
}

TEST_F(RasterOrientTest, DecimalDegreesFillTheFieldsWithEveryCarryAndEntriesFillThemBack)
{
    EXPECT_FALSE(GeoReference("地图窗口", 0, [&](CRasterOrientDlg& dialog) {
        // The fraction 0.999999 is 59 minutes and 59.9964 seconds, which rounds to 60.00 at two
        // decimals. The carry runs from seconds to minutes to degrees, giving 121, 0 and 0.00
        // rather than 60 in a field.
        TypeText(dialog.GetDlgItem(3211), "120.999999");
        EXPECT_EQ(TextOf(dialog, 3107), "121");
        EXPECT_EQ(TextOf(dialog, 3109), "0");
        EXPECT_EQ(TextOf(dialog, 3111), "0.00");
        TypeText(dialog.GetDlgItem(3212), "31.5");
        EXPECT_EQ(TextOf(dialog, 3113), "31");
        EXPECT_EQ(TextOf(dialog, 3114), "30");
        // Fields back to decimal degrees.
        TypeText(dialog.GetDlgItem(3109), "30");
        EXPECT_EQ(TextOf(dialog, 3211), "121.500000");
        TypeText(dialog.GetDlgItem(3212), "91");
        EXPECT_EQ(boxes.back(), rastertext::kLatitudeRange);
        TypeText(dialog.GetDlgItem(3109), "7x");
        EXPECT_EQ(boxes.back(), rastertext::kNotInteger);

        // A western point's entry, selected, gives its fields and its box back.
        PressButton(dialog, 3129);
        AddPoint(dialog, "121", "30", "31", "30", "10", "20");
        // Adding a point clears the box again, so the next point starts as an eastern one.
        EXPECT_EQ(dialog.IsDlgButtonChecked(3129), BST_UNCHECKED);
        auto* longitudes = dynamic_cast<CListBox*>(dialog.GetDlgItem(3123));
        CString entry;
        longitudes->GetText(0, entry);
        EXPECT_EQ(entry, "-121°30' 0.00\"");
        // The fields are overwritten with other values first; otherwise the checks below would
        // pass even if selecting the entry restored nothing.
        TypeText(dialog.GetDlgItem(3107), "5");
        TypeText(dialog.GetDlgItem(3119), "7");
        auto* pixels = dynamic_cast<CListBox*>(dialog.GetDlgItem(3125));
        pixels->SetCurSel(0);
        // Setting the selection from code sends no notification, so the test sends the message
        // that a user's click would cause.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(3125, LBN_SELCHANGE), reinterpret_cast<LPARAM>(pixels->m_hWnd));
        // Selecting in one list moves the selection in the other, which keeps the parts of one
        // point together.
        EXPECT_EQ(longitudes->GetCurSel(), 0);
        EXPECT_EQ(TextOf(dialog, 3107), "121");
        EXPECT_EQ(TextOf(dialog, 3109), "30");
        EXPECT_EQ(TextOf(dialog, 3119), "10");
        EXPECT_EQ(TextOf(dialog, 3121), "20");
        EXPECT_EQ(dialog.IsDlgButtonChecked(3129), BST_CHECKED);
        PressButton(dialog, IDCANCEL);
    }));
}

TEST_F(RasterOrientTest, ThePreviewPicksPixelsOnTheImageOnlyAtTheChosenZoom)
{
    EXPECT_FALSE(GeoReference("地图窗口", 0, [&](CRasterOrientDlg& dialog) {
        CBmpFrame* frame = dialog.GetPreviewFrame();
        // A fatal failure inside this lambda leaves only the lambda, not the test; the dialog then
        // ends as if cancelled.
        ASSERT_NE(frame, nullptr);
        CBmpScrollView* view = frame->GetView();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->GetImage().GetWidth(), 200);
        ASSERT_TRUE(SelectComboItem(dialog.GetDlgItem(3213), 4));  // 200%
        EXPECT_EQ(dialog.GetZoom(), 2.0f);

        // At 200% the client position is halved and cut down to whole pixels: 101 / 2 gives 50 and
        // 51 / 2 gives 25.
        view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(101, 51));
        EXPECT_EQ(TextOf(dialog, 3119), "50");
        EXPECT_EQ(TextOf(dialog, 3121), "25");
        view->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(101, 51));
        EXPECT_EQ(frame->GetStatusText(), "x =   50, y =   25");

        // Column 200 lies one beyond the image: the cross moves, the fields and the status stay.
        view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(400, 10));
        view->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(400, 10));
        // 400 / 2 is column 200, while the image ends at 199. The click is still remembered,
        // although it is not taken as a pixel of the image.
        EXPECT_EQ(view->GetLastClick(), std::optional(CPoint(200, 5)));
        EXPECT_EQ(TextOf(dialog, 3119), "50");
        EXPECT_EQ(frame->GetStatusText(), "x =   50, y =   25");
        // The last pixel that counts: 399 / 2 gives 199 and 199 / 2 gives 99, the lower right
        // corner of a 200 x 100 image.
        view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(399, 199));
        EXPECT_EQ(TextOf(dialog, 3119), "199");
        EXPECT_EQ(TextOf(dialog, 3121), "99");

        // The picked pixel goes into the next point and is drawn.
        AddPoint(dialog, "121", "0", "32", "0", "199", "99");
        ASSERT_EQ(dialog.GetControlPoints().size(), 1u);
        EXPECT_EQ(dialog.GetControlPoints()[0].m_nPixelX, 199);
        PressButton(dialog, IDCANCEL);
    }));
}

TEST_F(RasterOrientTest, ThePreviewDrawsTheImageWithRedCrossesOnPointsAndAGreenOneOnTheLastClick)
{
    EXPECT_FALSE(GeoReference("地图窗口", 0, [&](CRasterOrientDlg& dialog) {
        CBmpScrollView* view = dialog.GetPreviewFrame()->GetView();
        AddPoint(dialog, "121", "0", "32", "0", "60", "40");
        view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 20));
        // Grabbing renders the widget into a picture, where image pixels and picture pixels
        // coincide as long as the zoom is untouched.
        const QImage picture = view->GetSafeHwnd()->grab().toImage();
        // The arms read below reach x = 65 and y = 44, so a smaller picture would make the pixel
        // reads invalid.
        ASSERT_GE(picture.width(), 70);
        ASSERT_GE(picture.height(), 50);
        // The mask removes the alpha byte, leaving the plain colour to compare.
        EXPECT_EQ(picture.pixel(3, 3) & 0xFFFFFF, 0x203040u);  // the checkerboard's dark square
        EXPECT_EQ(picture.pixel(11, 3) & 0xFFFFFF, 0xFFFFFFu);  // and its white one
        // Five pixels each way, the lines' last pixels left out.
        for (const QPoint arm : {QPoint(65, 40), QPoint(56, 40), QPoint(60, 35), QPoint(60, 44)})
            EXPECT_EQ(picture.pixel(arm) & 0xFFFFFF, 0xFF0000u) << arm.x() << "," << arm.y();
        // The offsets are the same as for the red cross, +5 and -4 across, -5 and +4 down. A line
        // from x = 35 towards 25 stops at 26, and one from y = 15 towards 25 stops at 24.
        for (const QPoint arm : {QPoint(35, 20), QPoint(26, 20), QPoint(30, 15), QPoint(30, 24)})
            EXPECT_EQ(picture.pixel(arm) & 0xFFFFFF, 0x00FF00u) << arm.x() << "," << arm.y();
        PressButton(dialog, IDCANCEL);
    }));
}
