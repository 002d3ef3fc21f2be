// The colour a .shx keeps: a file without the flag word (written before it, or by another
// program) reads as such files always read, by bytes 4 to 7 alone; with the flag every colour
// counts, and a program that knows only bytes 4 to 7 still reads what it knew.
#include "../../molib/ShapefileTestSupport.h"

#include "mapmgr/ShxLayerColour.h"
#include "molib/data/shapefile/ShxColourWord.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <optional>

namespace {

// "CLR1": the flag word that marks a stored colour.
constexpr std::uint32_t kFlag = 0x31524C43;

// How a colour word reads without the flag: what the files held before the flag was written.
std::optional<COLORREF> ColourBeforeTheFlag(std::uint32_t word)
{
    return word >= 0x100 && word <= 0xFFFFFF00 ? std::optional<COLORREF>(word) : std::nullopt;
}

TEST(ShxLayerColourTest, WithoutTheFlagBytes4To7AloneSayTheColourAsBeforeWithItEveryColourCounts)
{
    struct Case {
        const char* what;
        std::uint32_t colour;
        std::uint32_t flag;
        std::optional<COLORREF> read;
    };
    // Bytes 8 to 11 as another program may leave them: unused, so anything.
    constexpr std::uint32_t kOtherBytes = 0x12345678;
    const Case cases[] = {
        {"nothing stored, as standard writers leave it", 0, 0, std::nullopt},
        {"a dark red below 0x100 in an old file", 0xFF, 0, std::nullopt},
        {"the lowest colour an old file keeps", 0x100, 0, 0x100},
        {"an old file's colour", 0x00336699, 0, 0x00336699},
        {"the highest word an old file keeps", 0xFFFFFF00, 0, 0xFFFFFF00},
        {"a word above it", 0xFFFFFF01, 0, std::nullopt},
        {"a colour beside other bytes", 0x00336699, kOtherBytes, 0x00336699},
        {"a dark red beside other bytes", 0xFF, kOtherBytes, std::nullopt},
        {"black with the flag", 0, kFlag, 0},
        {"a dark red with the flag", 0xFF, kFlag, 0xFF},
        {"a word past any colour with the flag", 0x01000000, kFlag, std::nullopt},
    };
    QTemporaryDir dir;
    const std::string shp = CopySet(TestDataDir() + "/mexico", "cities", dir.path());
    const std::string shx = shp.substr(0, shp.size() - 3) + "shx";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(moLib::WriteShxColourWords(shx, {c.colour, c.flag}));
        const ShxLayerColour stored = ReadShxLayerColour(shx.c_str());
        EXPECT_TRUE(stored.readable);
        EXPECT_EQ(stored.colour, c.read);
        if (c.flag != kFlag) {
            EXPECT_EQ(stored.colour, ColourBeforeTheFlag(c.colour));
        }
    }

    // What is written reads back, and a reader of bytes 4 to 7 alone finds every colour it could
    // tell before: all but black and the dark reds.
    for (const COLORREF colour :
         {COLORREF{0}, COLORREF{0xFF}, COLORREF{0x100}, COLORREF{0x00336699}, COLORREF{0xFFFFFF}}) {
        ASSERT_TRUE(WriteShxLayerColour(shx.c_str(), colour));
        EXPECT_EQ(ReadShxLayerColour(shx.c_str()).colour, colour);
        EXPECT_EQ(ColourBeforeTheFlag(moLib::ReadShxColourWords(shx)->colour),
                  colour >= 0x100 ? std::optional<COLORREF>(colour) : std::nullopt);
    }
}

TEST(ShxLayerColourTest, TheFilesOfOtherProgramsHoldNoColour)
{
    int files = 0;
    for (const char* folder : {"mexico", "misc", "bad"}) {
        const QDir source(QString::fromStdString(TestDataDir()) + "/" + folder);
        for (const QString& file : source.entryList({"*.shx"}, QDir::Files)) {
            SCOPED_TRACE(file.toStdString());
            const std::string path = source.filePath(file).toStdString();
            EXPECT_TRUE(moLib::ReadShxColourWords(path)->IsBlank()) << "bytes 4 to 11 as the format leaves them";
            const ShxLayerColour stored = ReadShxLayerColour(path.c_str());
            EXPECT_TRUE(stored.readable);
            EXPECT_EQ(stored.colour, std::nullopt);
            ++files;
        }
    }
    EXPECT_EQ(files, 18);
}

}  // namespace
