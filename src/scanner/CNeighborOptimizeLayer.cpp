/*
 * Draws a point for an analysed sample that has listed cells, valued by its main cell's code.
 * InitData counts the neighbour fields, makes the map layer and loads the analysis. Samples come
 * in one by one through AddScanRecord, or by the stream's columns through MakeColumnRowTest and
 * AnalysedValue; the two ways keep the same conditions and value, so a change to one belongs in
 * the other.
 */
#include "scanner/CNeighborOptimizeLayer.h"

#include "basekit/project/CProject.h"
#include "feedsource/IDataStream.h"
#include "listenkit/ISubject.h"

#include <algorithm>
#include <memory>

CNeighborOptimizeLayer::CNeighborOptimizeLayer(CGeopane* view) : CScannerLayer(view)
{
    m_strValueField = "CPI";
    m_nRenderMode = 0;
    m_strCaption = "初始化邻区优化图层...";
}

bool CNeighborOptimizeLayer::HasCellList(ISubject* subject)
{
    const std::vector<CString>* list = subject->GetCellList();
    return list && !list->empty();
}

void CNeighborOptimizeLayer::InitData(ISubject* subject)
{
    IDataStream* stream = subject ? subject->GetDataStream() : nullptr;
    if (!stream)
        return;
    // A handset's stream lists its measured neighbours, a scanner's its scanned pilots.
    const int type = stream->GetStreamType();
    const bool handset = type == IDataStream::kUeStream || type == IDataStream::kUeStream3 ||
                         type == IDataStream::kUeStream5 || type == IDataStream::kUeStream10;
    // A negative field count is taken as zero.
    m_nNborFieldCount = std::max(stream->GetFieldCount(handset ? "NborUARFCN" : "UARFCN_Scan"), 0);
    if (!CreateMapLayer())
        return;
    // The setting is looked up only once the map layer exists, and written only when it is hidden.
    if (CMapLayerSetting* setting = g_project->GetMapLayerSettingByName(m_strLayerName);
        setting && !setting->GetLayerVisibility())
        setting->SetLayerVisibility(1);
    LoadAnalysis(subject);
}

void CNeighborOptimizeLayer::AddRecord(moLib::CMoRecordset& records, moLib::CMoFields& fields, ISubject* subject)
{
    AddScanRecord(records, fields, subject);
}

void CNeighborOptimizeLayer::AddScanRecord(moLib::CMoRecordset& records, moLib::CMoFields& fields, ISubject* subject)
{
    const std::optional<std::pair<double, double>> position = AnalysedSamplePosition(subject);
    if (!position || !HasCellList(subject))
        return;
    // The cells are taken before the value is set, because the value is the code of m_mainCell.
    TakeAnalysedCells(subject);
    m_dPointValue = m_mainCell.code;
    AddPointRecord(records, fields, m_pStreamView, position->first, position->second);
}

CMapLayerBase::ColumnRowTest CNeighborOptimizeLayer::MakeColumnRowTest(const LogStreamData& columns)
{
    // The returned test shares the position reader, which therefore outlives this call. It also
    // holds the layer itself, so it must not be run after the layer is gone.
    auto positions = std::make_shared<ScanColumns>(columns, "");
    return [this, positions](std::size_t begin, std::size_t end, std::vector<std::uint32_t>& rows) {
        for (std::size_t row = begin; row < end; ++row) {
            const AnalysedRows::Record* record = m_analysedRows.OfRow(row);
            // A listed count above zero stands for HasCellList here: a missing list and an empty
            // one both leave it at 0.
            if (record && record->listed > 0 && positions->HasValidPosition(row))
                rows.push_back(static_cast<std::uint32_t>(row));
        }
    };
}

double CNeighborOptimizeLayer::AnalysedValue(const AnalysedRows::Record& record)
{
    return record.main.code;
}

int CNeighborOptimizeLayer::LocateByMessageID(double, double)
{
    return TellHostOfPointSelection();
}

void CNeighborOptimizeLayer::UpdatePosition(ISubject* subject)
{
    IDataStream* stream = subject ? subject->GetDataStream() : nullptr;
    ISubject* view = stream ? stream->GetSubject(IDataStream::kStreamViewSubject) : nullptr;
    // Nothing is shown when the subject, its stream or the stream's view is null.
    if (view && FollowsHostRecord())
        ShowCurrentRecord(view);
}
