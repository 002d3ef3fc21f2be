/*
 * Walks a stream's rows once and gets two results from them: the samples with missing neighbours,
 * and advice for each main cell. Produce calls Analysis::Sample for each row; it returns a record
 * when the sample is to be listed and, on the way, adds what it heard to the findings of its main
 * cell. Statistics turns the findings into advice, so it must run after the last row. A sample
 * that is not listed can still have changed the findings.
 */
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
    // Stays 0 when the network has no position for the cell.
    double radiusKm = 0;
    // A cell heard in many samples has one entry, and the map's order gives the advice in CI
    // order.
    std::map<int, bool> heard;  // CI of each counted cell -> already a neighbour
};

class Analysis {
public:
    // m_scanner is declared before m_heard and so is initialised first, which the choice of source
    // needs; keep that order of the members.
    Analysis(IDataStream& stream, const SampleRows& rows, const INetworkCells& cells)
        : m_cells(cells), m_rows(rows), m_scanner(IDataStream::IsScannerKind(stream.GetStreamType())),
          m_heard(stream, rows,
                  m_scanner ? HeardPilotReader::Source::ScannedPilots : HeardPilotReader::Source::UeNeighbours),
          m_longitude(rows, "Longitude"), m_latitude(rows, "Latitude"), m_level(rows, "PCCPCH_RSCP"),
          m_channel(rows, "UARFCN"), m_code(rows, "CellParameterID")
    {}

    // The listed record of the sample of that row, if any.
    std::optional<ScanRecord> Sample(std::size_t row)
    {
        const double longitude = m_longitude.ValueOf(row), latitude = m_latitude.ValueOf(row);
        // Without a valid position there is no nearest cell to look for.
        if (!IsValidLont(longitude) || !IsValidLati(latitude))
            return std::nullopt;
        std::vector<HeardPilot>& heard = m_pilots;
        m_heard.Read(row, heard);
        std::optional<HeardPilot> main;
        if (m_scanner) {
            if (heard.empty())
                return std::nullopt;
            // The pilots come strongest first, so the front one is the main cell. It is taken out
            // of the list so that it is not compared with itself.
            main = heard.front();
            heard.erase(heard.begin());
        }
        else {
            // A UE stream has its serving cell in separate columns, so the neighbour list stays
            // whole.
            main = HeardPilot{m_level.ValueOf(row), static_cast<int>(m_channel.ValueOf(row)),
                              static_cast<int>(m_code.ValueOf(row))};
        }
        if (main->level == kNoSampleValue)
            return std::nullopt;
        const int mainCI = m_cells.FindNearestCell(longitude, latitude, main->code, main->channel);
        if (mainCI == -255)
            return std::nullopt;
        // The entry is made before any heard cell is tested, so a main cell that heard nothing
        // worth counting still appears in the statistics.
        MainCellFindings& findings = m_findings[mainCI];
        double cellLongitude = 0, cellLatitude = 0;
        // Keeps the farthest sample so far; the division by 1000 turns metres into kilometres.
        if (m_cells.GetCellPosition(mainCI, cellLongitude, cellLatitude))
            findings.radiusKm =
                std::max(findings.radiusKm, CalDistance(longitude, latitude, cellLongitude, cellLatitude) / 1000.0);
        ScanRecord record{m_rows.MessageId(row), main->Text(), {}};
        for (const HeardPilot& cell : heard) {
            // The stricter of the two limits decides. With the main cell at -80 the window ends at
            // -90, so -92 is dropped although it is above -95; with the main cell at -90 the
            // window would reach -100, but -95 is the floor.
            if (cell.level < NeighborOptimizeProducer::kMinLevel ||
                cell.level < main->level - NeighborOptimizeProducer::kWindow)
                continue;
            const int ci = m_cells.FindNearestCell(longitude, latitude, cell.code, cell.channel);
            // A pilot the network cannot place, or one that turns out to be the main cell, gives
            // no advice.
            if (ci == -255 || ci == mainCI)
                continue;
            const bool neighbour = m_cells.HasNeighbourRelation(mainCI, ci);
            // Existing neighbours are noted as well, since Statistics advises keeping them; only
            // the missing ones go into the record.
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
            // unique removes only adjacent duplicates, so the list is sorted first: 7, 3, 7
            // becomes 3, 7. The sorting also gives the advice its CI order.
            std::sort(listed.begin(), listed.end());
            listed.erase(std::unique(listed.begin(), listed.end()), listed.end());
            // If the main cell lists 3, 5 and 7 and only 5 was counted, 3 and 7 get the removal
            // advice. A neighbour heard only below the limits was not counted and gets it too.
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
    const SampleRows& m_rows;
    bool m_scanner;  // the main cell is the strongest scanned pilot, not the serving cell
    HeardPilotReader m_heard;
    SampleColumn m_longitude, m_latitude, m_level, m_channel, m_code;
    std::vector<HeardPilot> m_pilots;  // the row's, room reused from row to row
    std::map<int, MainCellFindings> m_findings;  // by main cell CI
};
}  // namespace

ProducerOutput NeighborOptimizeProducer::Produce(IDataStream& stream)
{
    ProducerOutput output;
    const int kind = stream.GetStreamType();
    // A stream that does not qualify, or a producer without network cells, gives the output back
    // with neither subject nor statistics set.
    if (!stream.GetSubject(IDataStream::kStreamViewSubject) || !m_cells || stream.GetProtocolName() != Protocol::kTdScdmaName ||
        !(IDataStream::IsScannerKind(kind) || IsUe(kind)))
        return output;
    // The analysis keeps a reference to rows, so rows is declared first and outlives it.
    const SampleRows rows(stream);
    Analysis analysis(stream, rows, *m_cells);
    std::vector<ScanRecord> records;
    // The records are appended in row order, which the subject's binary search by MessageID relies
    // on.
    for (std::size_t row = 0; row < rows.Count(); ++row)
        if (std::optional<ScanRecord> record = analysis.Sample(row))
            records.push_back(std::move(*record));
    // The slot number is passed twice, as the subject type and as the key under which the
    // statistics are found.
    auto subject = std::make_unique<CScanAnalysisSubject>(stream, kSubjectSlot, kSubjectSlot, std::move(records));
    subject->SetName("NeighborOptimizeProducer");
    output.subject = std::move(subject);
    output.statistics = analysis.Statistics();
    return output;
}
