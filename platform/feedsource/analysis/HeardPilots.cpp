/*
 * Collects the pilots of a sample in two ways that share one set of field names. HeardPilotReader
 * builds the names once and asks the view subject for the current record's values;
 * HeardPilotColumns turns the same names into column pointers once and then reads any row
 * directly. Both drop incomplete entries and sort with the same function, so a change to the
 * filter in one has to be made in the other.
 */
#include "feedsource/analysis/HeardPilots.h"

#include "feedsource/IDataStream.h"
#include "feedsource/analysis/StreamSamples.h"
#include "feedsource/log/LogStreamData.h"
#include "listenkit/ISubject.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace {

// Strongest first; equal levels keep the stream's order.
void SortStrongestFirst(std::vector<HeardPilot>& heard)
{
    // Stability matters because callers take the first entry as the main cell: among equal levels
    // the choice must not vary between the two ways of reading.
    std::stable_sort(heard.begin(), heard.end(),
                     [](const HeardPilot& a, const HeardPilot& b) { return a.level > b.level; });
}

// The row's number as the stream-view subject reads it: none (NaN) without the column, in a
// text column, past its rows or where the row has no value.
double NumberAt(const LogColumn* column, size_t row)
{
    return column ? column->Number(row) : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace

CString HeardPilot::Text() const
{
    return CString(std::to_string(channel) + "/" + std::to_string(code));
}

HeardPilotReader::HeardPilotReader(IDataStream& stream, Source source)
{
    const bool scanned = source == Source::ScannedPilots;
    const int count = stream.GetFieldCount(scanned ? "UARFCN_Scan" : "NborUARFCN");
    for (int i = 0; i < count; ++i) {
        // A count of 3 gives the suffixes 1 to 3 for scanned pilots and 0 to 2 for neighbours.
        const std::string n = std::to_string(scanned ? i + 1 : i);
        if (scanned)
            m_names.push_back(
                {CString("UARFCN_Scan_" + n), CString("CellParameterID_Scan_" + n), CString("PCCPCH_RSCP_Scan_" + n)});
        else
            m_names.push_back(
                {CString("NborUARFCN_" + n), CString("NborCellParameterID_" + n), CString("NborPCCPCHRSCP_" + n)});
    }
}

std::vector<HeardPilot> HeardPilotReader::Read(ISubject& view) const
{
    std::vector<HeardPilot> heard;
    for (const Names& entry : m_names) {
        double channel = 0, code = 0, level = 0;
        // One missing value drops the whole entry, and a level equal to kNoSampleValue counts as
        // missing.
        if (view.GetIEValue(entry.channel, channel) && view.GetIEValue(entry.code, code) &&
            view.GetIEValue(entry.level, level) && level != kNoSampleValue)
            heard.push_back({level, static_cast<int>(channel), static_cast<int>(code)});
    }
    SortStrongestFirst(heard);
    return heard;
}

HeardPilotColumns::HeardPilotColumns(const HeardPilotReader& reader, const LogStreamData& data)
{
    // The lookup by name is done once here rather than for each row. The entries keep plain
    // pointers obtained from data, so data has to stay alive while they are used.
    for (const HeardPilotReader::Names& names : reader.m_names)
        m_entries.push_back({data.ColumnByName(names.channel.str()), data.ColumnByName(names.code.str()),
                             data.ColumnByName(names.level.str())});
}

void HeardPilotColumns::Read(size_t row, std::vector<HeardPilot>& heard) const
{
    heard.clear();
    for (const Entry& entry : m_entries) {
        const double channel = NumberAt(entry.channel, row);
        const double code = NumberAt(entry.code, row);
        const double level = NumberAt(entry.level, row);
        // NaN has to be ruled out first: converting it to int is undefined, and a NaN level would
        // break the ordering the sort depends on.
        if (!std::isnan(channel) && !std::isnan(code) && !std::isnan(level) && level != kNoSampleValue)
            heard.push_back({level, static_cast<int>(channel), static_cast<int>(code)});
    }
    SortStrongestFirst(heard);
}
