// The layer manager's coverage analyses: the stream-wide ones and those of one clicked cell, each
// refused with its reason when the current stream cannot carry it, the cells of a site and the
// judgement of their antenna directions.
#include "mapmgr/CMapMgr.h"

#include "afx/core/CWinApp.h"
#include "afx/core/ProductCaption.h"
#include "afx/dialogs/MessageBox.h"
#include "afx/resources/CResourceHandle.h"
#include "afx/window/Cursors.h"
#include "afx/window/Keyboard.h"
#include "basekit/naming/LayerName.h"
#include "cells/CCellLayer.h"
#include "coverage/CAntennaAngleJudge.h"
#include "coverage/CAntennaAngleJudgeData.h"
#include "coverage/CCoverageLayer.h"
#include "feedsource/IDataStream.h"
#include "feedsource/IServiceManager.h"
#include "forgeworks/CFactory.h"
#include "forgeworks/IDBMapper.h"
#include "layers/CMapLayerBase.h"
#include "layers/ViewAccess.h"
#include "listenkit/IObserver.h"
#include "listenkit/ISubject.h"
#include "mapctl/CMap1Ex.h"
#include "mapctl/CMoToolManager.h"
#include "mapmgr/AntennaJudgeLines.h"
#include "mapmgr/CAntennaAngleJudageDialog.h"
#include "network/NetworkFields.h"
#include "network/ProtocolNames.h"

#include <cstdio>
#include <memory>

namespace {

// The stream kinds of the scanners; every other kind is a handset's.
bool IsScannerStream(const IDataStream& stream)
{
    return stream.GetStreamType() == 11 || stream.GetStreamType() == 14;
}

bool IsScannerCoverage(MapLayerTypeEnum type)
{
    return type == MapLayerScannerCellCover || type == MapLayerScannerCellOverCover;
}

void Refuse(const CString& text)
{
    CWnd* owner = AfxGetMainWnd();
    if (owner)
        owner->MessageBox(text, kProductCaption, MB_ICONEXCLAMATION);
    else
        AfxMessageBox(text, MB_ICONEXCLAMATION);
}

// The analyses read the records by their network's field names.
bool CarriesCoverageFields(const IDataStream& stream)
{
    return FindNetworkFields(GetProtocolTypeByName(stream.GetProtocolName())) != nullptr;
}

// A text inside a where-clause's quotes, its quotes doubled.
CString QuotedText(CString text)
{
    // The quotes are doubled before the outer pair goes on: A'B becomes 'A''B', which the query
    // reads as one text, where a lone quote would end it early.
    text.Replace("'", "''");
    return "'" + text + "'";
}

// A position as the cell table stores it, every digit kept.
CString ExactNumber(double value)
{
    char text[32];
    // Seventeen significant digits bring a double back exactly, so an equality test in a filter
    // can match: 0.1 is written as 0.10000000000000001. The longest finite result, 24 characters,
    // fits the buffer.
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

}  // namespace

// Gives the current stream once it has passed each test, else null. A missing stream or service
// manager ends without a message; the later refusals tell the user why, so callers just return.
IDataStream* CMapMgr::CoverageStream(MapLayerTypeEnum type)
{
    const CString name = GetStreamName();
    IServiceManager* services = ViewAccess::GetSevMgrPtr(m_pOwner);
    IDataStream* stream = name.IsEmpty() || !services ? nullptr : services->GetDataStream(name);
    if (!stream)
        return nullptr;
    // Unequal either way is refused: a scanner analysis on a handset stream gets the first text, a
    // handset analysis on a scanner stream the second.
    if (IsScannerCoverage(type) != IsScannerStream(*stream)) {
        Refuse(IsScannerCoverage(type) ? "覆盖工具仅可应用扫频数据流" : "覆盖工具仅可应用于UE数据流");
        return nullptr;
    }
    if (!CarriesCoverageFields(*stream)) {
        Refuse("数据流\"" + name + "\"的网络类型（" + stream->GetProtocolName() +
               "）不支持覆盖分析，覆盖分析仅适用于TD-SCDMA、GSM和LTE数据流");
        return nullptr;
    }
    if (const CoverageKind* kind = FindCoverageKind(type)) {
        const int protocol = GetProtocolTypeByName(stream->GetProtocolName());
        if (const CString problem = CoverageThresholdProblem(*kind, protocol); !problem.IsEmpty()) {
            Refuse(problem);
            return nullptr;
        }
    }
    // A load pumps the window's messages: a second run of the same analysis must wait for it.
    const CString layerName = ConstructLayerName(GetWindowTitle(), name, "", type);
    // The name is built from the same parts as in FeedCoverageLayer; if the two differed, this
    // would test a layer other than the one about to be fed.
    if (const CMapLayerBase* layer = GetCoverageLayer(layerName); layer && layer->IsBusy()) {
        Refuse("图层\"" + layerName + "\"正在生成，请等待完成后再分析");
        return nullptr;
    }
    return stream;
}

BOOL CMapMgr::IsStreamWithoutCoverageFields(const CString& streamName)
{
    IServiceManager* services = ViewAccess::GetSevMgrPtr(m_pOwner);
    const IDataStream* stream = services ? services->GetDataStream(streamName) : nullptr;
    return stream && !CarriesCoverageFields(*stream);
}

// Makes or finds the layer, hands it the cell and then the records, and shows it. The name comes
// back on each early return too, so it tells which layer was meant, not that it was fed.
CString CMapMgr::FeedCoverageLayer(MapLayerTypeEnum type, IDataStream& stream, const std::optional<CellKey>& cell)
{
    const CWaitCursor wait;
    const CString streamName = stream.GetName();
    ViewAccess::GetSevMgrPtr(m_pOwner)->ActivateStream(streamName, 1, 0);
    ISubject* subject = stream.GetSubject(IDataStream::kStreamViewSubject);
    const CString name = ConstructLayerName(GetWindowTitle(), streamName, "", type);
    // CreateLayer can also give TRUE for a layer already on the map, so a repeated analysis feeds
    // the existing one.
    if (!subject || !CreateLayer(name, type))
        return name;
    auto* layer = dynamic_cast<CCoverageLayer*>(GetCoverageLayer(name));
    if (!layer)
        return name;
    // The cell goes in before Update, so the choice is in place when the records arrive. first is
    // the CI and second the LAC; a negative GetKeyState means the key is down.
    if (cell) {
        // Ctrl adds the cell to those chosen; a plain click chooses it alone.
        layer->AddCell(cell->first, cell->second, GetKeyState(VK_CONTROL) < 0 ? 0 : 1);
    }
    IObserver* observer = layer->GetObserver();
    observer->Attach(subject);
    observer->Update(subject);
    HideOtherLayers(name, TRUE);
    return name;
}

CString CMapMgr::ShowStreamCoverage(MapLayerTypeEnum type)
{
    IDataStream* stream = CoverageStream(type);
    return stream ? FeedCoverageLayer(type, *stream, std::nullopt) : CString();
}

CString CMapMgr::ShowCellCoverage(MapLayerTypeEnum type, int ci, int lac)
{
    IDataStream* stream = CoverageStream(type);
    if (!stream)
        return CString();
    // GetCellProtocolType takes the LAC first, while CellKey below takes the CI first; the
    // arguments are all ints, so the compiler would not catch a swap.
    if (GetProtocolTypeByName(stream->GetProtocolName()) != GetCellProtocolType(lac, ci)) {
        Refuse("当前分析数据流协议类型与小区协议类型不一致");
        return CString();
    }
    return FeedCoverageLayer(type, *stream, CellKey{ci, lac});
}

std::vector<int> CMapMgr::GetSiteCells(int ci)
{
    std::vector<int> cells;
    IDBMapper* mapper = CFactory::Instance()->CreateDBMapper();
    CellParamRecord cell;
    if (!mapper || mapper->GetCellByCI(ci, cell) != 1)
        return cells;
    const std::unique_ptr<ISubject> subject(CFactory::Instance()->CreateSubject(2));
    if (!subject)
        return cells;
    subject->SetIndexField("CellSynIndex");
    // A site is its name and exact position together, so a namesake elsewhere stays out.
    const CString filter = "SiteName = " + QuotedText(cell.SiteName) +
                           " AND Longitude = " + ExactNumber(cell.Longitude) +
                           " AND Latitude = " + ExactNumber(cell.Latitude);
    if (!mapper->LoadCellsToSubject(0, subject.get(), 1, filter))
        return cells;
    subject->MoveFirst();
    // The last-record test comes before MoveNext: of three records, the third is read and the loop
    // ends without moving past it. An empty subject gives no pass.
    for (bool more = !subject->IsEmpty(); more; more = !subject->IsLastRecord() && subject->MoveNext()) {
        // Set afresh in each pass, so a CI that cannot be read is not taken for the previous
        // record's.
        double value = -255.0;
        subject->GetFieldValue("CI", value);
        cells.push_back(static_cast<int>(value));
    }
    return cells;
}

void CMapMgr::JudgeAntennaAngle(int ci, int /*lac*/)
{
    const CWaitCursor wait;
    const std::vector<int> cells = GetSiteCells(ci);
    // A failed lookup gives an empty list and gets this message too.
    if (cells.size() != 3) {
        Refuse("目前该功能仅针对三扇区的TD小区");
        return;
    }
    IServiceManager* services = ViewAccess::GetSevMgrPtr(m_pOwner);
    const CString streamName = GetStreamName();
    IDataStream* stream = services && !streamName.IsEmpty() ? services->GetDataStream(streamName) : nullptr;
    if (!stream)
        return;
    CAntennaAngleJudgeData data(cells);
    if (!data.Collect(stream))
        return;
    const AntennaDirSamples samples = data.GetSamples();
    // The judge gets the addresses of samples and cells, so both are locals that outlive it.
    CAntennaAngleJudge judge(&samples, &cells);
    if (!judge.Judge())
        return;
    const std::vector<AntennaJudgeResult> results = judge.GetResults();
    double x = -255.0;
    double y = -255.0;
    // The cells share one position, so the first one's serves the whole site.
    if (IDBMapper* mapper = CFactory::Instance()->CreateDBMapper())
        mapper->GetCellPosition(cells.front(), x, y);
    CCellLayer* top = GetTopCellLayer();
    moLib::CMap1Ex* map = ViewAccess::GetMapPtr(m_pOwner);
    // Without the tool no lines are drawn, yet the dialog still opens. With no top cell layer the
    // radius passed is 0.
    if (auto* tool = dynamic_cast<AntennaJudgeLines*>(map->GetToolManager()->GetTool(AntennaJudgeLines::kToolName))) {
        tool->DrawJudgeLines(results, x, y, top ? top->GetBSRadius() : 0);
        ViewAccess::RefreshTrackingLayer(m_pOwner);
    }
    CResourceHandle resourceHandle;
    CAntennaAngleJudageDialog dialog(&results, ViewAccess::AsWindow(m_pOwner));
    dialog.DoModal();
    judge.ClearResults();
}
