#include "feedsource/analysis/HeardPilots.h"

#include "feedsource/IDataStream.h"

#include <algorithm>
#include <string>

CString HeardPilot::Text() const
{
    return CString(std::to_string(channel) + "/" + std::to_string(code));
}

HeardPilotReader::HeardPilotReader(IDataStream& stream, const SampleRows& rows, Source source)
{
    const bool scanned = source == Source::ScannedPilots;
    const int count = stream.GetFieldCount(scanned ? "UARFCN_Scan" : "NborUARFCN");
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(scanned ? i + 1 : i);
        if (scanned)
            m_entries.push_back({SampleColumn(rows, "UARFCN_Scan_" + n), SampleColumn(rows, "CellParameterID_Scan_" + n),
                                 SampleColumn(rows, "PCCPCH_RSCP_Scan_" + n)});
        else
            m_entries.push_back({SampleColumn(rows, "NborUARFCN_" + n), SampleColumn(rows, "NborCellParameterID_" + n),
                                 SampleColumn(rows, "NborPCCPCHRSCP_" + n)});
    }
}

void HeardPilotReader::Read(std::size_t row, std::vector<HeardPilot>& heard) const
{
    heard.clear();
    for (const Entry& entry : m_entries) {
        double channel = 0, code = 0, level = 0;
        if (entry.channel.Read(row, channel) && entry.code.Read(row, code) && entry.level.Read(row, level) &&
            level != kNoSampleValue)
            heard.push_back({level, static_cast<int>(channel), static_cast<int>(code)});
    }
    std::stable_sort(heard.begin(), heard.end(),
                     [](const HeardPilot& a, const HeardPilot& b) { return a.level > b.level; });
}
