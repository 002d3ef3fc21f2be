#include "feedsource/analysis/NeighborOptimizeProducer.h"

#include "basekit/geo/GeoMath.h"
#include "basekit/naming/ProtocolNames.h"
#include "feedsource/IDataStream.h"
#include "feedsource/analysis/CScanAnalysisSubject.h"
#include "feedsource/analysis/HeardPilots.h"
#include "feedsource/analysis/INetworkCells.h"
#include "feedsource/analysis/StreamSamples.h"

#include <algorithm>
#include <map>
#include <optional>

namespace {
bool IsUe(int kind)
{
    return kind == IDataStream::kUeStream || kind == IDataStream::kUeStream3 || kind == IDataStream::kUeStream5 ||
           kind == IDataStream::kUeStream10;
}

// What the analysis learns of one main cell.
struct MainCellFindings {
    double radiusKm = 0;
    std::map<int, bool> heard;  // CI of each counted cell -> already a neighbour
};

class Analysis {
public:
    Analysis(IDataStream& stream, const INetworkCells& cells)
        : m_cells(cells), m_scanner(IDataStream::IsScannerKind(stream.GetStreamType())),
          m_heard(stream, m_scanner ? HeardPilotReader::Source::ScannedPilots : HeardPilotReader::Source::UeNeighbours)
    {}

    // The listed record of the view's current sample, if any.
    std::optional<ScanRecord> Sample(ISubject& view)
    {
        const double longitude = ReadSampleValue(view, "Longitude"), latitude = ReadSampleValue(view, "Latitude");
        if (!IsValidLont(longitude) || !IsValidLati(latitude))
            return std::nullopt;
        std::vector<HeardPilot> heard = m_heard.Read(view);
        std::optional<HeardPilot> main;
        if (m_scanner) {
            if (heard.empty())
                return std::nullopt;
            main = heard.front();
            heard.erase(heard.begin());
        }
        else {
            main = HeardPilot{ReadSampleValue(view, "PCCPCH_RSCP"), static_cast<int>(ReadSampleValue(view, "UARFCN")),
                              static_cast<int>(ReadSampleValue(view, "CellParameterID"))};
        }
        if (main->level == kNoSampleValue)
            return std::nullopt;
        const int mainCI = m_cells.FindNearestCell(longitude, latitude, main->code, main->channel);
        if (mainCI == -255)
            return std::nullopt;
        MainCellFindings& findings = m_findings[mainCI];
        double cellLongitude = 0, cellLatitude = 0;
        if (m_cells.GetCellPosition(mainCI, cellLongitude, cellLatitude))
            findings.radiusKm =
                std::max(findings.radiusKm, CalDistance(longitude, latitude, cellLongitude, cellLatitude) / 1000.0);
        ScanRecord record{view.GetCurMessageID(), main->Text(), {}};
        for (const HeardPilot& cell : heard) {
            if (cell.level < NeighborOptimizeProducer::kMinLevel ||
                cell.level < main->level - NeighborOptimizeProducer::kWindow)
                continue;
            const int ci = m_cells.FindNearestCell(longitude, latitude, cell.code, cell.channel);
            if (ci == -255 || ci == mainCI)
                continue;
            const bool neighbour = m_cells.HasNeighbourRelation(mainCI, ci);
            findings.heard[ci] = neighbour;
            if (!neighbour)
                record.cells.push_back(cell.Text());
        }
        if (record.cells.empty())
            return std::nullopt;
        return record;
    }

    std::unique_ptr<CStatResult> Statistics() const
    {
        std::vector<CCellInfoStatResult> results;
        for (const auto& [ci, findings] : m_findings) {
            CCellInfoStatResult result(ci, findings.radiusKm);
            for (const auto& [heardCI, neighbour] : findings.heard)
                result.AddOptAdvice(
                    {neighbour ? "保持邻区关系" : "建立邻区关系", -255, heardCI, Protocol::kTdScdmaName});
            std::vector<int> listed = m_cells.NeighboursOf(ci);
            std::sort(listed.begin(), listed.end());
            listed.erase(std::unique(listed.begin(), listed.end()), listed.end());
            for (const int neighbourCI : listed)
                if (neighbourCI != ci && !findings.heard.contains(neighbourCI))
                    result.AddOptAdvice({"删除邻区关系", -255, neighbourCI, Protocol::kTdScdmaName});
            results.push_back(std::move(result));
        }
        auto statistics = std::make_unique<CStatResult>();
        statistics->SetNCellOptStatResult(std::move(results));
        return statistics;
    }

private:
    const INetworkCells& m_cells;
    bool m_scanner;  // the main cell is the strongest scanned pilot, not the serving cell
    HeardPilotReader m_heard;
    std::map<int, MainCellFindings> m_findings;  // by main cell CI
};
}  // namespace

ProducerOutput NeighborOptimizeProducer::Produce(IDataStream& stream)
{
    ProducerOutput output;
    ISubject* view = stream.GetSubject(IDataStream::kStreamViewSubject);
    const int kind = stream.GetStreamType();
    if (!view || !m_cells || stream.GetProtocolName() != Protocol::kTdScdmaName ||
        !(IDataStream::IsScannerKind(kind) || IsUe(kind)))
        return output;
    Analysis analysis(stream, *m_cells);
    std::vector<ScanRecord> records;
    ForEachSample(*view, [&] {
        if (std::optional<ScanRecord> record = analysis.Sample(*view))
            records.push_back(std::move(*record));
    });
    auto subject = std::make_unique<CScanAnalysisSubject>(stream, kSubjectSlot, kSubjectSlot, std::move(records));
    subject->SetName("NeighborOptimizeProducer");
    output.subject = std::move(subject);
    output.statistics = analysis.Statistics();
    return output;
}
