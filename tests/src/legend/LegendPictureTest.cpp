// The legend's picture: the file and the clipboard hold the tree as drawn; a failed write says so.

#include "afx/dialogs/CFileDialog.h"
#include "legend/LegendCommandIds.h"
#include "support/LegendTestSupport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QTreeWidget>

namespace {

// The pixels the user sees of the tree (frame included), as 24-bit colour.
QImage Shown(CLegend& legend)
{
    // QImage's equality also compares the pixel format, so every picture in these tests is brought
    // to RGB888 before it is compared; a 32-bit picture would differ from a 24-bit one even with
    // the same colours.
    return legend.GetWidget()->grab().toImage().convertToFormat(QImage::Format_RGB888);
}

}  // namespace

class LegendPictureTest : public LegendTest {
protected:
    void SetUp() override
    {
        LegendTest::SetUp();
        name = StreamLayerName("PCCPCH_RSCP", MapLayerIE);
        ASSERT_NE(AddStyledLayer(name, MapLayerIE, RENDER_BY_COLOR, "PCCPCHRSCP", {"-100", "-90", "-70"}), nullptr);
        Legend().UpdateLayer(name);
        Legend().SelectItem(Legend().FindLayerItem(name));
        // Lets pending events run, so that the tree has settled before a test takes its picture.
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The chooser is set outside the fixture object and would outlast the test, so it is taken
        // out again here.
        afx::testing::SetFileDialogChooser(nullptr);
        LegendTest::TearDown();
    }
    void SaveTo(const QString& path)
    {
        // The path is captured by value, because the chooser stays installed after SaveTo has
        // returned.
        afx::testing::SetFileDialogChooser([path](const afx::testing::FileDialogRequest&) {
            return std::optional<std::vector<std::string>>({path.toStdString()});
        });
        Legend().SendMessage(WM_COMMAND, kCmdSaveLegend, 0);
    }

    CString name;
};

TEST_F(LegendPictureTest, TheSavedFileHoldsTheTreeAsDrawn)
{
    const QString path = projectDir.path() + "/legend.bmp";
    SaveTo(path);
    EXPECT_EQ(boxes, (std::vector<CString>{"图例输出成功!"}));
    const QImage saved(path);
    ASSERT_FALSE(saved.isNull());
    const QImage shown = Shown(Legend());
    // The sizes are asserted first, so that a clipped or scaled picture fails here and not as an
    // unexplained pixel difference.
    ASSERT_EQ(saved.size(), shown.size());
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB888), shown);
    // The swatches were painted: the first class's red marker is in the picture.
    bool red = false;
    for (int y = 0; y < saved.height() && !red; ++y)
        for (int x = 0; x < saved.width() && !red; ++x)
            red = saved.pixelColor(x, y) == QColor(255, 0, 0);
    EXPECT_TRUE(red);
}

TEST_F(LegendPictureTest, AFailedWriteIsReportedAndCancelWritesNothing)
{
    SaveTo(projectDir.path() + "/no/such/folder/legend.bmp");
    EXPECT_EQ(boxes, (std::vector<CString>{"图例输出失败!"}));

    // The failure message from the first half is still in the list and would hide whether the
    // cancelled save shows one.
    boxes.clear();
    // An empty optional stands for a cancelled dialog, where SaveTo's chooser returns a list of
    // paths.
    afx::testing::SetFileDialogChooser([](const afx::testing::FileDialogRequest&) { return std::nullopt; });
    Legend().SendMessage(WM_COMMAND, kCmdSaveLegend, 0);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(LegendPictureTest, TheClipboardHoldsTheTreeAsDrawn)
{
    Legend().SendMessage(WM_COMMAND, kCmdCopyLegend, 0);
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(copied.isNull());
    EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB888), Shown(Legend()));
}
