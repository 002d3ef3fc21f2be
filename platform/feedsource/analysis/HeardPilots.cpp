#include "feedsource/analysis/HeardPilots.h"

#include "feedsource/IDataStream.h"
#include "feedsource/analysis/StreamSamples.h"
#include "listenkit/ISubject.h"

#include <algorithm>
#include <string>

CString HeardPilot::Text() const
{
    return CString(std::to_string(channel) + "/" + std::to_string(code));
}

HeardPilotReader::HeardPilotReader(IDataStream& stream, Source source)
{
    const bool scanned = source == Source::ScannedPilots;
    const int count = stream.GetFieldCount(scanned ? "UARFCN_Scan" : "NborUARFCN");
    for (int i = 0; i < count; ++i) {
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
        if (view.GetIEValue(entry.channel, channel) && view.GetIEValue(entry.code, code) &&
            view.GetIEValue(entry.level, level) && level != kNoSampleValue)
            heard.push_back({level, static_cast<int>(channel), static_cast<int>(code)});
    }
    std::stable_sort(heard.begin(), heard.end(),
                     [](const HeardPilot& a, const HeardPilot& b) { return a.level > b.level; });
    return heard;
}
