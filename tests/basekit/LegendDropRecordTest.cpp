// The host's drop records: what the data tree writes reads back, and every malformed block is
// refused whole.

#include <gtest/gtest.h>

#include "basekit/transfer/LegendDropRecord.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Gives every field a value of its own, so that swapped fields show up. Two texts hold multi-byte
// characters, and the key is negative to test its sign.
LegendDropRecord Sample(int kind, const char* param)
{
    LegendDropRecord record;
    record.kind = kind;
    record.stream = "路测-UE1";
    record.param = param;
    record.floorPlan = "/plans/一层.bmp";
    record.routePoints = "/route/p.shp";
    record.routeLines = "/route/l.shp";
    record.key = -7;
    return record;
}

std::optional<std::vector<LegendDropRecord>> Read(const std::vector<unsigned char>& block)
{
    // An exact-size copy, so that a read past the end is a read past the allocation.
    auto* bytes = new unsigned char[block.size()];
    std::memcpy(bytes, block.data(), block.size());
    // The buffer is freed before the caller looks at the result, so the records must own their
    // texts.
    auto records = ReadLegendDropBlock(bytes, block.size());
    delete[] bytes;
    return records;
}

}  // namespace

TEST(LegendDropRecordTest, WrittenRecordsReadBackAtTheirOffsets)
{
    const std::vector<unsigned char> block = WriteLegendDropBlock({Sample(12, "PCCPCH_RSCP"), Sample(15, "Mark")});
    // Two records of fixed size and one closing byte.
    ASSERT_EQ(block.size(), 2 * kLegendDropRecordSize + 1);
    EXPECT_EQ(block[0], 12);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&block[259])), "PCCPCH_RSCP");
    // The second record starts at kLegendDropRecordSize. As a 32-bit number -7 is 0xFFFFFFF9, so
    // its lowest byte comes first.
    EXPECT_EQ(block[kLegendDropRecordSize + 1284], 0xF9);  // -7, little-endian

    const auto records = Read(block);
    ASSERT_TRUE(records);
    ASSERT_EQ(records->size(), 2u);
    const LegendDropRecord& second = (*records)[1];
    EXPECT_EQ(second.kind, 15);
    EXPECT_EQ(second.stream, "路测-UE1");
    EXPECT_EQ(second.param, "Mark");
    EXPECT_EQ(second.floorPlan, "/plans/一层.bmp");
    EXPECT_EQ(second.routePoints, "/route/p.shp");
    EXPECT_EQ(second.routeLines, "/route/l.shp");
    EXPECT_EQ(second.key, -7);
}

TEST(LegendDropRecordTest, ABlockThatBeginsWithItsEndHoldsNoRecord)
{
    const auto records = Read({0});
    // A present but empty list differs from a refusal, which returns no list at all.
    ASSERT_TRUE(records);
    EXPECT_TRUE(records->empty());
}

TEST(LegendDropRecordTest, MalformedBlocksAreRefused)
{
    // The cases below start from this valid block and damage one thing each, so a refusal points
    // at that damage.
    const std::vector<unsigned char> good = WriteLegendDropBlock({Sample(12, "RSCP")});
    struct Case {
        const char* label;
        std::vector<unsigned char> block;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"no end byte", std::vector<unsigned char>(good.begin(), good.end() - 1)});
    // A record is longer than 1000 bytes, so this cut falls inside it.
    cases.push_back({"record cut short", std::vector<unsigned char>(good.begin(), good.begin() + 1000)});
    cases.push_back({"one byte of a record", {12}});
    // The offsets of the five text fields, 255 bytes apart: 4 + 255 = 259, and so on. Filling a
    // field to its last byte leaves no room for the terminating NUL.
    for (const std::size_t field : {4u, 259u, 514u, 769u, 1024u}) {
        std::vector<unsigned char> unbounded = good;
        std::memset(&unbounded[field], 'a', kLegendDropTextSize);
        cases.push_back({"text without its end", unbounded});
    }
    std::vector<unsigned char> badText = good;
    // The byte 0xFF never occurs in UTF-8. It replaces the first byte of the parameter.
    badText[259] = 0xFF;
    cases.push_back({"text that is no UTF-8", badText});
    // One record over the limit. The writer still produces the block, and it is the reader that
    // refuses it; exactly the limit is accepted at the end of this test.
    std::vector<LegendDropRecord> many(kMaxLegendDropRecords + 1, Sample(12, "RSCP"));
    cases.push_back({"too many records", WriteLegendDropBlock(many)});
    for (const Case& c : cases)
        EXPECT_FALSE(Read(c.block)) << c.label;

    std::vector<LegendDropRecord> most(kMaxLegendDropRecords, Sample(12, "RSCP"));
    EXPECT_TRUE(Read(WriteLegendDropBlock(most)));
}

TEST(LegendDropRecordTest, LongTextsAreCutAtACharacterBoundary)
{
    std::string param;
    // Ends at 100 characters, or 300 bytes, which is more than a field holds.
    while (param.size() < 300)
        param += "参";
    const auto records = Read(WriteLegendDropBlock({Sample(12, param.c_str())}));
    ASSERT_TRUE(records);
    const CString read = (*records)[0].param;
    EXPECT_EQ(read.GetLength(), 252);  // 84 characters of 3 bytes fit in 254
    // What remains is the unchanged beginning of the text. An 85th character would need 255 bytes
    // and push out the NUL.
    EXPECT_EQ(param.compare(0, 252, read.GetString()), 0);
}
