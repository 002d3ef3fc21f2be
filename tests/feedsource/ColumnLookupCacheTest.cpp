// The field-name cache of the record readers: every name reaches its own
// column however close another name is, whether asked in the loop order, out
// of it, or from one buffer rewritten in place.

#include "feedsource/stream/ColumnLookupCache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Names of every length from 1 to 30 bytes, each followed by twins that differ from it in one byte only, one
// twin per position, so that any byte the cache failed to compare would send a twin to the name's column.
std::vector<std::string> NearNames()
{
    std::vector<std::string> names;
    for (size_t size = 1; size <= 30; ++size) {
        std::string name;
        for (size_t i = 0; i < size; ++i)
            name += static_cast<char>('a' + (i * 7 + size) % 26);
        names.push_back(name);
        for (size_t at = 0; at < size; ++at) {
            std::string twin = name;
            twin[at] = '_';
            names.push_back(twin);
        }
    }
    return names;
}

LogStreamData StreamWith(const std::vector<std::string>& names)
{
    LogStreamData data(LogStreamHeader{});
    data.AppendMessageId(1);
    for (size_t i = 0; i < names.size(); ++i) {
        data.AddColumn(names[i], static_cast<int>(10000 + i), LogColumnKind::Float);
        data.Column(i).SetNumber(0, static_cast<double>(i));
    }
    return data;
}

TEST(ColumnLookupCache, EveryNameReachesItsOwnColumnInAndOutOfLoopOrder)
{
    const std::vector<std::string> names = NearNames();
    const LogStreamData data = StreamWith(names);
    ColumnLookupCache cache;
    // Three rounds in order (the later ones hit the slot expected next), then every other name, backwards.
    for (int round = 0; round < 3; ++round)
        for (const std::string& name : names)
            ASSERT_EQ(cache.Find(data, name), data.ColumnByName(name)) << name << " round " << round;
    for (size_t i = names.size() - 1; i < names.size(); i -= 2)
        ASSERT_EQ(cache.Find(data, names[i]), data.ColumnByName(names[i])) << names[i];
}

TEST(ColumnLookupCache, ARecordLoopHitsOnEveryAskOnceItsOrderIsLearned)
{
    const std::vector<std::string> names = {"PCCPCH_RSCP", "Longitude",       "Latitude", "MessageID",
                                            "CI",          "CellParameterID", "UARFCN",   "NborCellParameterID_12"};
    const LogStreamData data = StreamWith(names);
    using Asks = std::vector<std::string>;
    // The order of one record repeats names; a record skipped early asks fewer; then a loop of another order.
    const Asks load = {"PCCPCH_RSCP",     "Longitude",   "Latitude",
                       "MessageID",       "PCCPCH_RSCP", "CI",
                       "CellParameterID", "UARFCN",      "NborCellParameterID_12",
                       "Longitude",       "Latitude"};
    const Asks skipped = {"PCCPCH_RSCP"};
    const Asks other = {"CI", "Latitude", "CI", "UARFCN"};
    struct Record {
        const Asks* asks;
        bool learned;  // every ask of the record is expected to hit
    };
    const Record records[] = {{&load, false},  {&load, true},  {&skipped, true}, {&load, true},
                              {&other, false}, {&other, true}, {&load, false},   {&load, true}};
    ColumnLookupCache cache;
    for (size_t r = 0; r < std::size(records); ++r) {
        cache.NextRecord();
        for (const std::string& name : *records[r].asks) {
            const ColumnLookupCache::Entry* quick = cache.FindQuickly(data, name);
            if (records[r].learned) {
                ASSERT_NE(quick, nullptr) << "record " << r << " " << name;
            }
            const LogColumn* column = quick ? quick->column : cache.FindSlowly(data, name).column;
            ASSERT_EQ(column, data.ColumnByName(name)) << "record " << r << " " << name;
        }
    }
}

TEST(ColumnLookupCache, ABufferRewrittenInPlaceIsComparedAfresh)
{
    const std::vector<std::string> names = NearNames();
    const LogStreamData data = StreamWith(names);
    ColumnLookupCache cache;
    for (size_t i = 0; i + 1 < names.size(); ++i) {
        if (names[i].size() != names[i + 1].size())
            continue;
        std::string asked = names[i];
        // The same bytes at the same address, asked twice so that the second is a hit, then turned into the twin.
        ASSERT_EQ(cache.Find(data, asked), data.ColumnByName(names[i]));
        ASSERT_EQ(cache.Find(data, asked), data.ColumnByName(names[i]));
        asked.replace(0, asked.size(), names[i + 1]);
        ASSERT_EQ(cache.Find(data, asked), data.ColumnByName(names[i + 1])) << names[i + 1];
    }
}

TEST(ColumnLookupCache, ANameMissingBeforeFindsTheColumnAddedSince)
{
    LogStreamData data = StreamWith({"PCCPCH_RSCP"});
    ColumnLookupCache cache;
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(cache.Find(data, "PCCPCH_RSCP"), &data.Column(0));
        EXPECT_EQ(cache.Find(data, "PCCPCH_CIR"), nullptr);
    }
    data.AddColumn("PCCPCH_CIR", 10100, LogColumnKind::Float);
    EXPECT_EQ(cache.Find(data, "PCCPCH_RSCP"), &data.Column(0));
    EXPECT_EQ(cache.Find(data, "PCCPCH_CIR"), &data.Column(1));
}

TEST(ColumnLookupCache, AnEntryReadsOnlyTheNumbersItsColumnHolds)
{
    LogStreamData data(LogStreamHeader{});
    data.AppendMessageId(1);
    data.AppendMessageId(2);
    data.AddColumn("Longitude", 2379, LogColumnKind::Double);
    data.AddColumn("RSCP", 10001, LogColumnKind::Float);
    data.AddColumn("CellName", 10002, LogColumnKind::Text);
    data.Column(0).SetNumber(1, 121.4712345678);
    data.Column(1).SetNumber(0, -75.5);
    struct Case {
        const char* name;
        long row;
        int found;
        double value;
    };
    const Case cases[] = {
        {"Longitude", 1, 1, 121.4712345678},
        {"Longitude", 0, 0, 0},
        {"RSCP", 0, 1, -75.5},
        {"RSCP", 1, 0, 0},
        {"RSCP", -1, 0, 0},
        {"RSCP", 2, 0, 0},
        {"CellName", 0, 0, 0},
        {"Unknown", 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The only name asked, asked again on the next record: its slot is the one expected.
        ColumnLookupCache cache;
        cache.Find(data, c.name);
        cache.NextRecord();
        const ColumnLookupCache::Entry* entry = cache.FindQuickly(data, c.name);
        ASSERT_NE(entry, nullptr) << c.name;
        double value = 0;
        EXPECT_EQ(entry->ReadNumber(c.row, value), c.found) << c.name << " row " << c.row;
        EXPECT_EQ(value, c.value) << c.name << " row " << c.row;
    }
}
}  // namespace
