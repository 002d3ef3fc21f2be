/*
 * Makes a point of each sample at which a chosen cell was scanned strongly enough. InitData fixes
 * the cell look-ups and the threshold before the base load, which can test samples one by one
 * through QualifiesRecord or by rows through MakeColumnRowTest; both end in Qualifies and so apply
 * the same rule. The row test keeps its hits for ColumnPointValues, which therefore works only for
 * rows tested in the same load.
 */
#include "scanner/CScannerCellCoverLayer.h"

#include "basekit/config/CSystemConfig.h"
#include "basekit/project/CProject.h"
#include "forgeworks/CFactory.h"
#include "layers/CLayerObserver.h"
#include "listenkit/ISubject.h"

#include <memory>

CScannerCellCoverLayer::CScannerCellCoverLayer(CGeopane* view)
    : CScannerCellCoverLayer(view, "初始化Scanner小区覆盖图层...")
{}

CScannerCellCoverLayer::CScannerCellCoverLayer(CGeopane* view, const char* caption) : CScannerLayer(view)
{
    m_strCaption = caption;
    m_strValueField = g_project->GetMapNameByIEName("PCCPCH_RSCP_Scan_1");
    m_nNborFieldCount = 1;
    // The main cell's columns hold the sample's own channel and code.
    m_bOwnMainCell = false;
}

void CScannerCellCoverLayer::InitData(ISubject*)
{
    if (!CreateMapLayer() || m_mapCells.empty())
        return;
    ISubject* subject = m_pObserver->GetSubject();
    // Neither the mapper's answers nor the setting change during a load.
    IDBMapper* mapper = CFactory::Instance()->CreateDBMapper();
    m_plans.clear();
    for (const auto& [ci, lac] : m_mapCells)
        m_plans.push_back(ScannedCellPlan::Of(mapper, ci));
    m_nThreshold = Threshold();
    m_pLoadedStream = subject ? subject->GetDataStream() : nullptr;
    CScannerLayer::InitData(subject);
    // The hits are indexed by this load's rows and mean nothing for another stream, so they are
    // dropped once the base has finished.
    m_columnHits = {};
}

void CScannerCellCoverLayer::AddCell(int ci, int lac, int replace)
{
    if (replace)
        m_mapCells.clear();
    m_mapCells.emplace(ci, lac);
}

int CScannerCellCoverLayer::Threshold()
{
    return g_systemConfig.GetScannerSetting().nCoverThreshold;
}

bool CScannerCellCoverLayer::ExcludesServingCell() const
{
    return false;
}

bool CScannerCellCoverLayer::QualifiesRecord(ISubject* subject)
{
    return QualifiesScanRecord(subject);
}

template <class Sample>
bool CScannerCellCoverLayer::Qualifies(const Sample& sample, ScanHit& hit)
{
    bool qualifies = false;
    // Asked once per sample, when a cell first reaches the threshold.
    std::optional<std::optional<ScannedCell>> serving;
    // With a threshold of -85, CI 100 at -70 and CI 200 at -80 both pass; the plans run in
    // ascending CI, so the hit ends as CI 200 with -80.
    for (const ScannedCellPlan& plan : m_plans) {
        const double level = ScannedValueOf(plan, sample);
        if (level == -255.0 || level < m_nThreshold)
            continue;
        if (ExcludesServingCell()) {
            if (!serving)
                serving = sample.ServingCell();
            // The outer optional tells whether the serving cell was asked for, the inner one
            // whether it is known; an unknown one rejects every cell of the sample.
            if (!*serving || ((*serving)->channel == plan.channel && (*serving)->code == plan.code))
                continue;
        }
        // Every chosen cell is tried: the last that qualifies, the highest CI, makes the point.
        hit = {level, {plan.channel, plan.code}};
        qualifies = true;
    }
    return qualifies;
}

bool CScannerCellCoverLayer::QualifiesScanRecord(ISubject* subject)
{
    ScanHit hit;
    // A failed test leaves m_dPointValue and m_listedCells as they were, so they describe this
    // sample only after a true return.
    if (!Qualifies(SubjectScanSample(*this, subject, "PCCPCH_RSCP_Scan"), hit))
        return false;
    m_dPointValue = hit.level;
    m_listedCells = {hit.cell};
    return true;
}

CMapLayerBase::ColumnRowTest CScannerCellCoverLayer::MakeColumnRowTest(const LogStreamData& columns)
{
    // One slot per row, sized before any test runs: each row writes only its own slot, and
    // ColumnPointValues finds it again by row number.
    m_columnHits.assign(columns.RowCount(), ScanHit{});
    auto scans = std::make_shared<ScanColumns>(columns, "PCCPCH_RSCP_Scan");
    return [this, scans](std::size_t begin, std::size_t end, std::vector<std::uint32_t>& rows) {
        for (std::size_t row = begin; row < end; ++row) {
            if (!scans->HasValidPosition(row) || scans->messageIds[row] < 0)
                continue;
            if (Qualifies(RowScanSample(*scans, row, m_pLoadedStream, m_mapperLock), m_columnHits[row]))
                rows.push_back(static_cast<std::uint32_t>(row));
        }
    };
}

void CScannerCellCoverLayer::ColumnPointValues(std::uint32_t row, double& value, ScannedCell&,
                                               std::span<ScannedCell> listed)
{
    value = m_columnHits[row].level;
    if (!listed.empty())
        listed[0] = m_columnHits[row].cell;
}
