// The map window's printed page and its pictures: the page's layout, printing to a PDF file with
// a printer that fails told, and the clipboard, BMP, JPEG and EMF exports of the map as drawn.
#include "../../support/TestFiles.h"
#include "support/MapMgrTestSupport.h"

#include "afx/dialogs/CFileDialog.h"
#include "afx/frames/Printing.h"
#include "afx/gdi/GdiObjectData.h"
#include "afx/transfer/Clipboard.h"
#include "view/MapCommandIds.h"
#include "view/PrintPageLayout.h"

#include <QImage>
#include <QWidget>

namespace {

// The expected rows keep fixed proportions. headerX and the map's side margins are half the dpi,
// headerY is a quarter of it, and headerWidth is a quarter of the width between the margins, cut
// to a whole number. At 96 dpi on a page 794 wide that is 48, 24 and (794 - 96) / 4 = 174.5, so
// 174.
TEST(PrintPageLayoutTest, MarginsHeaderAndMapFollowThePrintersResolution)
{
    struct Case {
        int dpi, width, height;
        PrintPageLayout expected;
    };
    const Case cases[] = {
        {600, 4800, 6600, {300, 150, 1050, CRect(300, 675, 4500, 5400)}},
        {300, 2480, 3508, {150, 75, 545, CRect(150, 354, 2330, 2872)}},
        {96, 794, 1123, {48, 24, 174, CRect(48, 113, 746, 919)}},
    };
    // The dpi is passed for both axes and labels each failure, being different in every row.
    for (const Case& c : cases) {
        const PrintPageLayout page = MakePrintPageLayout(c.dpi, c.dpi, c.width, c.height);
        EXPECT_EQ(page.headerX, c.expected.headerX) << c.dpi;
        EXPECT_EQ(page.headerY, c.expected.headerY) << c.dpi;
        EXPECT_EQ(page.headerWidth, c.expected.headerWidth) << c.dpi;
        EXPECT_EQ(page.map, c.expected.map) << c.dpi;
    }
}

class MapPrintTest : public MapMgrTest {
protected:
    // The base fixture comes first because it supplies the view and the layers. Both points lie
    // inside the extent set here, so their markers are in the picture that the JPEG check
    // searches.
    void SetUp() override
    {
        MapMgrTest::SetUp();
        SampleLayer* layer = MakeLayer("points");
        ASSERT_NE(layer, nullptr);
        AddPoints(layer, {{"116.30", "39.90"}, {"116.40", "39.95"}});
        view->GetMapPtr()->SetExtent(moLib::CMoRectangle::Make(116.2, 39.8, 116.5, 40.0));
    }
    // Both hooks are set through free functions and outlive a test unless cleared. The save
    // chooser also captures this fixture, so it must go before the fixture does.
    void TearDown() override
    {
        afx::testing::SetFileDialogChooser(nullptr);
        afx::SetPrintDialogHook({});
        MapMgrTest::TearDown();
    }

    // SendMessage returns after the command is handled, so files, boxes and requests can be
    // checked straight away.
    void Command(UINT id) { view->GetParentFrame()->SendMessage(WM_COMMAND, id, 0); }
    // The save dialogs answer path (none: Cancel) and record what they were asked.
    void AnswerSave(std::optional<std::string> path)
    {
        // The path is captured by value, since the chooser runs after AnswerSave has returned. The
        // request is recorded even when the answer is Cancel.
        afx::testing::SetFileDialogChooser([this, path](const afx::testing::FileDialogRequest& request) {
            requests.push_back(request);
            return path ? std::optional<std::vector<std::string>>({*path}) : std::nullopt;
        });
    }
    void PrintTo(const std::string& pdf, bool accepted = true)
    {
        // The file name is filled in even for a refused dialog, so a test can look for a file at
        // that very path.
        afx::SetPrintDialogHook([pdf, accepted](const CPrintInfo&) {
            afx::PrintDialogAnswer answer;
            answer.accepted = accepted;
            answer.pdfFile = pdf;
            return answer;
        });
    }
    // The map as the window draws it.
    QImage Drawn() { return view->GetMapWnd()->m_hWnd->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // A new directory for each test, removed with the fixture; a subfolder named in a path does
    // not exist unless the test makes it.
    QTemporaryDir out;
    std::vector<afx::testing::FileDialogRequest> requests;
};

TEST_F(MapPrintTest, ThePageGoesToThePrinterAndAPrinterThatFailsIsTold)
{
    const QString pdf = out.filePath("地图 页.pdf");
    PrintTo(pdf.toStdString());
    Command(kCmdMapToolsPrint);
    EXPECT_TRUE(boxes.empty());
    const QByteArray printed = ReadTestFile(pdf);
    EXPECT_TRUE(printed.startsWith("%PDF"));
    // The header picture went onto the page at its own resolution.
    EXPECT_TRUE(printed.contains("/Width 1437")) << "the header picture";

    // A cancelled dialog prints nothing and says nothing.
    PrintTo(out.filePath("cancelled.pdf").toStdString(), false);
    Command(kCmdMapToolsPrint);
    EXPECT_FALSE(QFile::exists(out.filePath("cancelled.pdf")));
    EXPECT_TRUE(boxes.empty());

    // A printer that cannot start its job.
    PrintTo(out.filePath("no such folder/map.pdf").toStdString());
    // boxes is not cleared in this test, but it was empty just before, so the single message
    // belongs to this attempt.
    Command(kCmdMapToolsPrint);
    EXPECT_EQ(boxes, std::vector<CString>{"打印失败！请检查打印机。"});
}

TEST_F(MapPrintTest, PicturesOfTheMapAreTheMapAsDrawn)
{
    // The reference is taken before any export. Drawn and the comparisons below all convert to
    // RGB32, because QImage equality also compares the pixel format.
    const QImage drawn = Drawn();
    ASSERT_FALSE(drawn.isNull());
    struct Case {
        UINT command;
        const char* file;
        const char* pattern;
    };
    const Case cases[] = {
        {kCmdMapExportBmp, "地图.bmp", "*.bmp"},
        {kCmdMapExportJpg, "地图.jpg", "*.jpg"},
        {kCmdMapExportEmf, "地图.emf", "*.emf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Without this the count below would include the requests of earlier cases.
        requests.clear();
        const QString path = out.filePath(QString::fromUtf8(c.file));
        AnswerSave(path.toStdString());
        Command(c.command);
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_FALSE(requests[0].open);
        ASSERT_EQ(requests[0].filters.size(), 1u);
        EXPECT_EQ(requests[0].filters[0].second, c.pattern);
        EXPECT_TRUE(QFile::exists(path));
    }
    EXPECT_TRUE(boxes.empty());
    // BMP keeps every pixel, so the whole picture must match. JPEG is lossy, so only its size and
    // the presence of markers are compared.
    EXPECT_EQ(QImage(out.filePath("地图.bmp"), "BMP").convertToFormat(QImage::Format_RGB32), drawn);
    const QImage jpeg(out.filePath("地图.jpg"), "JPEG");
    ASSERT_EQ(jpeg.size(), drawn.size());
    // The layer's markers are in the JPEG too, where they are drawn.
    int inked = 0;
    // A pixel counts when the window drew something other than white there and the JPEG is clearly
    // darker than white. Pure red has a qGray of 255 * 11 / 32 = 87 and passes the limit of 224,
    // while white has 255 and does not.
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (drawn.pixelColor(x, y) != QColor(Qt::white) && qGray(jpeg.pixel(x, y)) < 224)
                ++inked;
    EXPECT_GT(inked, 0);
    // An enhanced metafile: its header record with the " EMF" signature.
    const QByteArray emf = ReadTestFile(out.filePath("地图.emf"));
    // The signature follows the record type, the size and two 16-byte rectangles: 4 + 4 + 16 + 16
    // = 40.
    ASSERT_GT(emf.size(), 44);
    EXPECT_EQ(emf.mid(40, 4), QByteArray(" EMF"));

    // The clipboard gets the picture as a bitmap.
    Command(kCmdMapExportClipboard);
    ASSERT_TRUE(::OpenClipboard(nullptr));
    // The handle stays the clipboard's property, so it is only read, before the clipboard is
    // closed, and not deleted.
    const auto* bitmap = static_cast<HBITMAP>(::GetClipboardData(CF_BITMAP));
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->bitmap.convertToFormat(QImage::Format_RGB32), drawn);
    ::CloseClipboard();
    EXPECT_TRUE(boxes.empty());
}

TEST_F(MapPrintTest, ACancelledSaveWritesNothingAndAFailedOneIsTold)
{
    AnswerSave(std::nullopt);
    Command(kCmdMapExportBmp);
    // The directory starts empty, so any file at all would show that the cancelled export wrote
    // something.
    EXPECT_TRUE(QDir(out.path()).isEmpty());
    EXPECT_TRUE(boxes.empty());

    const QString unwritable = out.filePath("no such folder/地图.jpg");
    AnswerSave(unwritable.toStdString());
    Command(kCmdMapExportJpg);
    EXPECT_EQ(boxes, std::vector<CString>{"导出地图失败：" + CString::FromQString(unwritable)});
}

TEST_F(MapPrintTest, AnExportToAFileLeavesTheControlAsItWasAndAFailedOneIsTold)
{
    CWnd* map = view->GetMapWnd();
    ASSERT_NE(map, nullptr);
    auto extent = [this] {
        const moLib::CMoRectangle e = view->GetMapPtr()->GetExtent();
        return std::vector<double>{e.GetLeft(), e.GetTop(), e.GetRight(), e.GetBottom()};
    };
    CRect before;
    map->GetWindowRect(&before);
    const std::vector<double> shown = extent();
    const BOOL scaleBar = view->IsShowScaleBar();
    const BOOL couldGoBack = view->GetMapPtr()->CanGoBack();
    // Run after successful and failed exports alike. The extent is compared with a tolerance to
    // allow for rounding; window rectangle, scale bar and history must match exactly.
    auto unchanged = [&] {
        CRect after;
        map->GetWindowRect(&after);
        EXPECT_EQ(after, before);
        const std::vector<double> now = extent();
        for (std::size_t side = 0; side < shown.size(); ++side)
            EXPECT_NEAR(now[side], shown[side], 1e-9) << side;
        EXPECT_EQ(view->IsShowScaleBar(), scaleBar);
        EXPECT_EQ(view->GetMapPtr()->CanGoBack(), couldGoBack);
        EXPECT_FALSE(view->GetMapPtr()->CanGoForward());
    };
    // No layer name, a layer of the map and an unknown name must all succeed. The name also starts
    // the file name, so each case writes its own file.
    for (const char* layer : {"", "points", "no such layer"}) {
        SCOPED_TRACE(layer);
        const QString path = out.filePath(QString::fromUtf8(layer).append("导出 地图.bmp"));
        ASSERT_TRUE(view->ExportMapToFile(CString::FromQString(path), 321, 123, layer));
        // The picture has the size asked for, whatever the size of the window.
        EXPECT_EQ(QImage(path, "BMP").size(), QSize(321, 123));
        unchanged();
    }

    // A folder no one may write in, whoever runs the test.
    const QString refused = "/proc/地图.bmp";
    EXPECT_FALSE(view->ExportMapToFile(CString::FromQString(refused), 321, 123, ""));
    EXPECT_FALSE(QFile::exists(refused));
    unchanged();
}

}  // namespace
