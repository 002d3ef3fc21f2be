// Geo-referencing of raster images: the control-point fit, the world files it writes, the indoor
// default and the degree texts of the positioning dialog.
#include "../../support/DibFixtures.h"
#include "afx/dialogs/MessageBox.h"
#include "basekit/io/AtomicFile.h"
#include "raster/CImageObject.h"
#include "raster/DegreeText.h"
#include "raster/RasterFit.h"
#include "raster/RasterTexts.h"
#include "raster/WorldFileWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Records every message box and answers OK.
class MessageRecorder {
public:
    // The hook keeps a pointer to this object, so the recorder must stay where it is for as long
    // as the hook is set. Answering IDOK lets the tested code run on without a user.
    MessageRecorder()
    {
        afx::testing::SetMessageBoxHook([this](const afx::testing::MessageBoxRecord& box) {
            texts.push_back(box.text.GetString());
            return IDOK;
        });
    }
    // Taking the hook out here keeps later message boxes from writing into a destroyed recorder.
    ~MessageRecorder() { afx::testing::SetMessageBoxHook({}); }
    std::vector<std::string> texts;
};

// An 8-bit grey gradient of that size saved as BMP.
void SaveGradient(const std::string& path, int width, int height)
{
    CImageObject image;
    ASSERT_TRUE(image.SetDib(dibtest::MakeDib(width, height, 8, dibtest::GreyPalette(256),
                                              [](int x, int y) { return static_cast<std::uint32_t>((x + y) % 256); })));
    // The explicit type 1 makes this BMP data whatever the path ends in. Save would refuse the
    // .jpeg name used below if it had to go by the ending.
    ASSERT_TRUE(image.Save(path.c_str(), 1));
}

moLib::WorldFile ReadBack(const std::string& imagePath)
{
    std::string why;
    // Takes the path of the image, not of the world file. When reading fails, the test is marked
    // as failed and a default WorldFile is returned, because ASSERT macros cannot be used in a
    // function that returns a value.
    const std::optional<moLib::WorldFile> world = moLib::WorldFile::Read(imagePath, &why);
    EXPECT_TRUE(world) << why;
    return world.value_or(moLib::WorldFile{});
}

}  // namespace

// Longitude is fitted against the column and latitude against the row, each as a straight line of
// its own. Points that share a column or a row leave nothing to divide by, and points that share a
// longitude or latitude would give a pixel size of 0.
TEST(RasterFitTest, FitsEachAxisByLeastSquaresAndRefusesDegeneratePoints)
{
    // A point is longitude, latitude, column, row. For the two corners, a = (122 - 121) / 200 =
    // 0.005 and e = (31.5 - 32) / 100 = -0.005, negative because rows count downwards while
    // latitude counts up.
    const struct {
        const char* name;
        std::vector<GeoControlPoint> points;
        FitFault fault;
        double a, e, c, f;
    } cases[] = {
        {"two corners", {{121.0, 32.0, 0, 0}, {122.0, 31.5, 200, 100}}, FitFault::None, 0.005, -0.005, 121.0, 32.0},
        // Columns 0, 10, 20 at 100, 101.1, 101.9: slope 0.095, intercept 100.05 (hand-computed).
        {"three points off a line",
         {{100.0, 10.0, 0, 0}, {101.1, 9.0, 10, 10}, {101.9, 8.0, 20, 20}},
         FitFault::None,
         0.095,
         -0.1,
         100.05,
         10.0},
        {"one point", {{121.0, 32.0, 0, 0}}, FitFault::TooFew, 0, 0, 0, 0},
        {"one column", {{121.0, 32.0, 5, 0}, {122.0, 31.0, 5, 100}}, FitFault::Vertical, 0, 0, 0, 0},
        {"one row", {{121.0, 32.0, 0, 7}, {122.0, 31.0, 100, 7}}, FitFault::Horizontal, 0, 0, 0, 0},
        {"one longitude", {{121.0, 32.0, 0, 0}, {121.0, 31.0, 100, 100}}, FitFault::NoSpan, 0, 0, 0, 0},
        {"one latitude", {{121.0, 32.0, 0, 0}, {122.0, 32.0, 100, 100}}, FitFault::NoSpan, 0, 0, 0, 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const RasterFit fit = FitControlPoints(test.points);
        ASSERT_EQ(fit.fault, test.fault);
        if (test.fault != FitFault::None) {
            EXPECT_STRNE(FitFaultText(test.fault), "");
            continue;
        }
        EXPECT_NEAR(fit.world.columnX, test.a, 1e-12);
        // The fit has no rotation, so both cross terms are exactly 0 and need no tolerance.
        EXPECT_EQ(fit.world.columnY, 0.0);
        EXPECT_EQ(fit.world.rowX, 0.0);
        EXPECT_NEAR(fit.world.rowY, test.e, 1e-12);
        EXPECT_NEAR(fit.world.centreX, test.c, 1e-12);
        EXPECT_NEAR(fit.world.centreY, test.f, 1e-12);
    }
    EXPECT_STREQ(FitFaultText(FitFault::Vertical), rastertext::kAllVertical);
    EXPECT_STREQ(FitFaultText(FitFault::Horizontal), rastertext::kAllHorizontal);
}

TEST(WorldFileWriterTest, WritesEveryDigitThatTellsTheNumberAndReadsBackTheSame)
{
    // The fields run columnX, columnY, rowX, rowY, centreX, centreY, and the text has them in that
    // order, one to a line.
    const moLib::WorldFile world{0.0000123, 0.0, 0.0, -0.000012345678901234, 121.39381408691406, 16.088076591491699};
    const CString text = WorldFileText(world);
    EXPECT_EQ(std::string(text.GetString()).find('\r'), std::string::npos);
    EXPECT_EQ(std::count(text.GetString(), text.GetString() + text.GetLength(), '\n'), 6);
    // Small numbers are written out in full and not as 1.23e-05, and each value is followed by a
    // space and a bare line feed.
    EXPECT_NE(std::string(text.GetString()).find("0.0000123 \n0 \n0 \n"), std::string::npos) << text.GetString();

    QTemporaryDir dir;
    const std::string image = dir.filePath("plan.bmp").toStdString();
    // The arguments start with the centre, unlike the order in the struct and in the file;
    // swapping them would still compile.
    ASSERT_TRUE(WriteWorldFile(image.c_str(), world.centreX, world.centreY, world.columnX, world.rowY));
    const moLib::WorldFile back = ReadBack(image);
    // Exact equality is meant here: the text must carry enough digits for the same double to come
    // back.
    EXPECT_EQ(back.columnX, world.columnX);
    EXPECT_EQ(back.rowY, world.rowY);
    EXPECT_EQ(back.centreX, world.centreX);
    EXPECT_EQ(back.centreY, world.centreY);
    // The rule is to append "w" to the whole name, with or without an ending, so "plan.bmp" gives
    // "plan.bmpw".
    EXPECT_EQ(WorldFilePathOf("plan"), "planw");
}

TEST(WorldFileWriterTest, AFileThatCannotBeWrittenIsToldAndTheOldOneStays)
{
    QTemporaryDir dir;
    const std::string image = dir.filePath("plan.bmp").toStdString();
    // A folder where the world file would go: no rename can replace it.
    ASSERT_TRUE(QDir(dir.path()).mkdir("plan.bmpw"));
    MessageRecorder messages;
    EXPECT_FALSE(WriteWorldFile(image.c_str(), 1, 2, 3, 4));
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_NE(messages.texts[0].find(image + "w"), std::string::npos);
    EXPECT_TRUE(QFileInfo(dir.filePath("plan.bmpw")).isDir());
    // Hidden files are counted as well, so a temporary file left behind by the failed replacement
    // would be found.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
}

// The box runs from -0.707 to 0.707 across and from 0.5 down to -0.5. For 1000 x 500 pixels that
// makes 1.414 / 1000 = 0.001414 per column and -1 / 500 = -0.002 per row.
TEST(WorldFileWriterTest, TheIndoorDefaultSpansTheSameBoxWhateverTheSize)
{
    QTemporaryDir dir;
    MessageRecorder messages;
    // The capital ending also checks that the type is recognised whatever its case.
    const std::string plan = dir.filePath("plan.BMP").toStdString();
    SaveGradient(plan, 1000, 500);
    ASSERT_TRUE(WriteIndoorWorldFile(plan.c_str()));
    const moLib::WorldFile world = ReadBack(plan);
    EXPECT_DOUBLE_EQ(world.columnX, 0.001414);
    EXPECT_DOUBLE_EQ(world.rowY, -0.002);
    EXPECT_DOUBLE_EQ(world.centreX, -0.707);
    EXPECT_DOUBLE_EQ(world.centreY, 0.5);

    // A JPEG may be named .jpeg as well.
    const std::string jpeg = dir.filePath("hall.jpeg").toStdString();
    SaveGradient(jpeg, 40, 20);
    EXPECT_TRUE(WriteIndoorWorldFile(jpeg.c_str()));
    EXPECT_TRUE(messages.texts.empty());

    // Another type, or a side of one pixel, is told and writes nothing.
    const std::string png = dir.filePath("hall.png").toStdString();
    SaveGradient(png, 40, 20);
    const std::string line = dir.filePath("line.bmp").toStdString();
    SaveGradient(line, 40, 1);
    const std::string missing = dir.filePath("gone.bmp").toStdString();
    // One path for each reason to refuse: the ending, the height of 1 and the missing file. The
    // list is cleared each round, so every refusal must show exactly one message.
    for (const std::string& path : {png, line, missing}) {
        SCOPED_TRACE(path);
        messages.texts.clear();
        EXPECT_FALSE(WriteIndoorWorldFile(path.c_str()));
        EXPECT_EQ(messages.texts.size(), 1u);
        EXPECT_FALSE(QFile::exists(QString::fromStdString(path + "w")));
    }
    EXPECT_EQ(messages.texts.size(), 1u);
}

// With two decimals, as the list entries show them, 59.9964 seconds would read 60.00 and so
// carries, while 59.964 reads 59.96 and does not. The seconds themselves come back unrounded:
// 59.96 would miss the tolerance of 1e-3.
TEST(DegreeTextTest, SplitsDecimalDegreesWithEveryCarry)
{
    const struct {
        double value;
        int degrees, minutes;
        double seconds;
    } cases[] = {
        {120.999999, 121, 0, 0.0},  // 59.9964 seconds carry into the minute, 60 minutes into the degree
        {120.99999, 120, 59, 59.964},
        {31.5, 31, 30, 0.0},
        {0.0, 0, 0, 0.0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.value);
        const DegreesMinutesSeconds angle = SplitDegrees(test.value);
        EXPECT_EQ(angle.degrees, test.degrees);
        EXPECT_EQ(angle.minutes, test.minutes);
        EXPECT_NEAR(angle.seconds, test.seconds, 1e-3);
    }
}

TEST(DegreeTextTest, ListEntriesReadBackToTheirValues)
{
    const DegreesMinutesSeconds angle{121, 23, 37.73};
    // Longitude degrees are padded to three places and latitude degrees to two, minutes to two and
    // seconds to five with two decimals. A minus goes before the padding, and a positive angle
    // gets no sign column.
    EXPECT_EQ(LongitudeEntry(angle, false), "121°23'37.73\"");
    EXPECT_EQ(LongitudeEntry({5, 3, 1.5}, true), "-  5° 3' 1.50\"");
    EXPECT_EQ(LatitudeEntry({5, 3, 1.5}, false), " 5° 3' 1.50\"");
    EXPECT_EQ(PixelEntry(12, 3400), "  12 3400");

    const std::optional<AngleEntry> east = ReadAngleEntry(LongitudeEntry(angle, false));
    ASSERT_TRUE(east);
    // Seconds and minutes fold in from the right: 37.73 / 60 + 23 = 23.6288, and that / 60 + 121 =
    // 121.3938.
    EXPECT_NEAR(east->Value(), 121 + (37.73 / 60 + 23) / 60, 1e-12);
    const std::optional<AngleEntry> south = ReadAngleEntry(LatitudeEntry({5, 3, 1.5}, true));
    ASSERT_TRUE(south);
    // The sign is kept apart from the degrees and applies to the whole sum, giving about -5.0504.
    // An angle of less than one degree can be negative this way too.
    EXPECT_TRUE(south->negative);
    EXPECT_NEAR(south->Value(), -(5 + (1.5 / 60 + 3) / 60), 1e-12);
    // Each text lacks one thing: the degree sign, the minute mark, the closing mark, a numeric
    // degree, or everything.
    for (const char* broken : {"121 23'37.73\"", "121°23 37.73\"", "121°23'37.73", "x°23'37.73\"", ""})
        EXPECT_FALSE(ReadAngleEntry(broken)) << broken;

    int x = -1, y = -1;
    EXPECT_TRUE(ReadPixelEntry(PixelEntry(12, 3400), x, y));
    EXPECT_EQ(x, 12);
    EXPECT_EQ(y, 3400);
    for (const char* broken : {"12", "12 x", "1.5 3", ""})
        EXPECT_FALSE(ReadPixelEntry(broken, x, y)) << broken;
    // After four refusals x still has the value of the last good entry.
    EXPECT_EQ(x, 12);
}

// These checks look at the characters alone. An empty field passes and counts as 0 in
// DecimalTextValue, and a lone point at either end passes too, while signs, blanks, commas,
// exponents and "nan" do not, though a general number parser would take some of them.
TEST(DegreeTextTest, FieldTextsAreDigitsWithAtMostOnePoint)
{
    for (const char* good : {"", "0", "179"})
        EXPECT_TRUE(IsWholeNumberText(good)) << good;
    for (const char* bad : {"1.5", "-1", " 1", "1e3"})
        EXPECT_FALSE(IsWholeNumberText(bad)) << bad;
    for (const char* good : {"", "12.", ".5", "59.99"})
        EXPECT_TRUE(IsDecimalText(good)) << good;
    for (const char* bad : {"1.2.3", "-1", "1,5", "nan"})
        EXPECT_FALSE(IsDecimalText(bad)) << bad;
    EXPECT_EQ(DecimalTextValue(""), 0.0);
    EXPECT_EQ(DecimalTextValue("12.5"), 12.5);
    EXPECT_EQ(DecimalTextValue(".5"), 0.5);
}
