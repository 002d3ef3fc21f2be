// The layer manager's network checks: the producers' subjects, the check layers that show them,
// one command per check, and the re-run of a check when its producer's subject changed.
#include "mapmgr/CMapMgr.h"

#include "afx/core/CWinApp.h"
#include "afx/core/ProductCaption.h"
#include "afx/resources/CResourceHandle.h"
#include "afx/window/Cursors.h"
#include "basekit/naming/LayerName.h"
#include "cells/CCellLayer.h"
#include "cells/CCellModifyDialog.h"
#include "cells/CFreqCodeSetDialog.h"
#include "checks/CCellCheckLayer.h"
#include "checks/CCodeVerifyLayer.h"
#include "checks/CNeighborAdviceLayer.h"
#include "checks/NetworkProducers.h"
#include "feedsource/IDataStream.h"
#include "feedsource/IServiceManager.h"
#include "forgeworks/CFactory.h"
#include "forgeworks/IDBMapper.h"
#include "layers/LayerProtocolType.h"
#include "listenkit/IObserver.h"
#include "listenkit/ISubject.h"
#include "mapctl/CMap1Ex.h"
#include "mapctl/ZoomExtent.h"
#include "mapmgr/CMapMgrObserver.h"
#include "view/CGeopane.h"

#include <stdexcept>

namespace {

constexpr std::array<int, 3> kSubjectProtocols = {TDSCDMA, GSM, LTE};

// Whose cells a command checks, and so its protocol.
enum class CheckedCells {
    TopCellLayer,  // the network of the top cell layer
    ChosenCell,  // the network of the layer of the chosen cell
    TdScdma,  // TD-SCDMA cells, always
};

// Which of the manager's producer observers hears the subject.
enum class ProducerObserver {
    None,
    OfProtocol,  // the observer of the cells' protocol
    TdScdmaElseGsm,  // the TD-SCDMA observer for TD-SCDMA cells, the GSM one for all others
};

// One command: its layer type, its producer, whose cells it checks, whether the chosen cell's CI
// (and LAC) pass to the producer and the layer, and the observer of its subject.
struct CheckCommand {
    MapLayerTypeEnum type;
    const char* producer;
    CheckedCells cells;
    bool chosenCI;
    bool chosenLAC;
    ProducerObserver observer;
};

using C = CheckedCells;
using O = ProducerObserver;

// One row per command. The lonely cells' subject is heard as those of the other checks of
// relations are, so that a relation edit runs it again too.
constexpr CheckCommand kCheckCommands[] = {
    {MapLayerLonelyCellVerify, checks::kLonelyProducer, C::TopCellLayer, false, false, O::OfProtocol},
    {MapLayerUnilateralCellVerify, checks::kUnilateralProducer, C::TopCellLayer, false, false, O::OfProtocol},
    {MapLayerNeighbourCellQuery, checks::kNeighbourQueryProducer, C::ChosenCell, true, true, O::OfProtocol},
    {MapLayerTDGSMNeighbourCellVerify, checks::kTdGsmVerifyProducer, C::TdScdma, true, false, O::None},
    {MapLayerTDGSMNeighbourCellQuery, checks::kTdGsmQueryProducer, C::TdScdma, false, false, O::None},
    {MapLayerFreqAndCPIQuery, "NetworkFreqAndCPIQueryProducer", C::TopCellLayer, false, false, O::None},
    {MapLayerFreqAndCPIVerify, "NetworkFreqAndCPIVerifyProducer", C::ChosenCell, true, false, O::TdScdmaElseGsm},
    {MapLayerFreqAndDownCPIQuery, "NetworkFreqAndDownCPIQueryProducer", C::TopCellLayer, false, false, O::None},
    {MapLayerFreqAndDownCPIVerify, "NetworkFreqAndDownCPIVerifyProducer", C::ChosenCell, true, false,
     O::TdScdmaElseGsm},
    {MapLayerFreqAndCustomCPIQuery, "NetworkFreqAndCustomCPIQueryProducer", C::TopCellLayer, false, false, O::None},
    {MapLayerFreqAndCustomCPIVerify, "NetworkFreqAndCustomCPIVerifyProducer", C::ChosenCell, true, false,
     O::TdScdmaElseGsm},
    {MapLayerSameCodeQuery, "NetworkSameCodeQueryProducer", C::TopCellLayer, false, false, O::None},
    {MapLayerSameCodeVerify, "NetworkSameCodeVerifyProducer", C::ChosenCell, true, false, O::TdScdmaElseGsm},
};

const CheckCommand& CommandOf(MapLayerTypeEnum type)
{
    for (const CheckCommand& command : kCheckCommands) {
        if (command.type == type)
            return command;
    }
    throw std::logic_error("no check command of that layer type");
}

// The checks of GSM cells that the program offers; every other check is for TD-SCDMA cells.
bool IsGsmCheck(MapLayerTypeEnum type)
{
    return type == MapLayerNeighbourCellQuery || type == MapLayerUnilateralCellVerify ||
           type == MapLayerLonelyCellVerify || type == MapLayerNeighborAdvice;
}

bool IsCodeVerification(MapLayerTypeEnum type)
{
    return type == MapLayerFreqAndCPIVerify || type == MapLayerFreqAndDownCPIVerify ||
           type == MapLayerFreqAndCustomCPIVerify || type == MapLayerSameCodeVerify;
}

// The check rectangle of a code verification shown with its margin, the map's full extent
// widened to take it in, so that a zoom-out drag can still reach the circles.
void ShowCheckExtent(moLib::CMap1Ex& map, moLib::CMoRectangle extent)
{
    WidenForZoom(extent);
    if (moLib::CMoRectangle full = map.GetFullExtent()) {
        TakeInExtent(full, extent);
        map.SetFullExtent(full);
    }
    map.SetExtent(extent);
}

int SubjectSlot(int protocol)
{
    for (std::size_t slot = 0; slot < kSubjectProtocols.size(); ++slot) {
        if (kSubjectProtocols[slot] == protocol)
            return static_cast<int>(slot);
    }
    return -1;
}

}  // namespace

int CMapMgr::TellOnMainWindow(const CString& text, UINT type)
{
    CWnd* owner = AfxGetMainWnd() ? AfxGetMainWnd() : m_pOwner;
    return owner->MessageBox(text, kProductCaption, type);
}

ISubject* CMapMgr::GetProducerSubject(int protocol, const CString& producer) const
{
    const int slot = SubjectSlot(protocol);
    if (slot < 0)
        return nullptr;
    const auto& subjects = m_producerSubjects[static_cast<std::size_t>(slot)];
    const auto found = subjects.find(producer);
    return found == subjects.end() ? nullptr : found->second.get();
}

ISubject* CMapMgr::RunNetworkProducer(int protocol, const CString& producer, int ci, int lac)
{
    const int slot = SubjectSlot(protocol);
    const checks::NetworkProducer* row = checks::FindNetworkProducer(producer);
    IDBMapper* mapper = CFactory::Instance()->CreateDBMapper();
    if (slot < 0 || !row || !mapper)
        return nullptr;
    // The project's database holds no neighbour relations of LTE cells, and the code plan
    // checks reuse TD-SCDMA's channels, CellParameterIDs, Sync_dl codes and code groups, which an
    // LTE cell has none of: an LTE layer has no network check.
    if (protocol == LTE) {
        TellOnMainWindow("该功能目前不支持LTE小区!", MB_ICONINFORMATION);
        return nullptr;
    }
    std::unique_ptr<ISubject>& subject = m_producerSubjects[static_cast<std::size_t>(slot)][producer];
    if (!subject)
        subject.reset(CFactory::Instance()->CreateSubject(2));
    subject->ClearData();
    checks::ProducerRun run;
    run.protocol = protocol;
    run.ci = ci;
    run.lac = lac;
    if (row->readsCell)
        mapper->GetCellByCI(ci, run.cell);
    subject->SetIndexField(row->indexField);
    subject->SetName(producer);
    if (row->asksChannelAndCode) {
        // A cancelled dialog leaves any channel and code.
        CResourceHandle resources;
        CFreqCodeSetDialog dialog;
        if (dialog.DoModal() == IDOK) {
            run.channel = dialog.GetChannel();
            run.code = dialog.GetCode();
        }
    }
    row->fill(*mapper, subject.get(), run);
    return subject.get();
}

CCellCheckLayer* CMapMgr::ShowCheckLayer(int protocol, MapLayerTypeEnum type, ISubject* subject, int ci, int lac)
{
    CString name = ConstructLayerName(GetWindowTitle(), GetStreamName(), "", type);
    if (protocol == GSM) {
        if (!IsGsmCheck(type)) {
            TellOnMainWindow("该功能目前不支持GSM小区!", MB_ICONINFORMATION);
            return nullptr;
        }
        name += "_GSM";
    }
    if (!subject || !CreateLayer(name, type))
        return nullptr;
    m_pOwner->GetMapPtr()->GetLayers().MoveToTop(static_cast<short>(GetMapLayerIndex(name)));
    auto* layer = dynamic_cast<CCellCheckLayer*>(FindLayer(name));
    if (!layer) {
        RemoveLayer(name, FALSE);
        return nullptr;
    }
    layer->SetSelectedCI(ci);
    layer->SetSelectedLAC(lac);
    IObserver* observer = layer->GetObserver();
    observer->Attach(subject);
    observer->Update(subject);
    HideOtherLayers(name, TRUE);
    if (auto* verification = dynamic_cast<CCodeVerifyLayer*>(layer); verification && IsCodeVerification(type)) {
        const moLib::CMoRectangle extent = verification->GetCheckExtent();
        if (extent && extent.GetWidth() > 0 && extent.GetHeight() > 0)
            ShowCheckExtent(*m_pOwner->GetMapPtr(), extent);
    }
    return layer;
}

void CMapMgr::RunCheckCommand(MapLayerTypeEnum type, int ci, int lac)
{
    const CheckCommand& command = CommandOf(type);
    CWaitCursor wait;
    int protocol = TDSCDMA;
    if (command.cells == CheckedCells::TopCellLayer)
        protocol = GetLayerProtocolType(GetTopCellLayer());
    else if (command.cells == CheckedCells::ChosenCell)
        protocol = GetLayerProtocolType(FindCellLayer(ci, lac));
    const int cellCI = command.chosenCI ? ci : -255;
    const int cellLAC = command.chosenLAC ? lac : -255;
    ISubject* subject = RunNetworkProducer(protocol, command.producer, cellCI, cellLAC);
    if (!subject)
        return;
    CMapMgrObserver* observer = nullptr;
    if (command.observer == ProducerObserver::OfProtocol)
        observer = GetProducerObserver(protocol);
    else if (command.observer == ProducerObserver::TdScdmaElseGsm)
        observer = GetProducerObserver(protocol == TDSCDMA ? TDSCDMA : GSM);
    if (observer)
        observer->Attach(subject);
    ShowCheckLayer(protocol, command.type, subject, cellCI, cellLAC);
}

void CMapMgr::VerifyLonelyCells()
{
    RunCheckCommand(MapLayerLonelyCellVerify, -255, -255);
}
void CMapMgr::VerifyUnilateralNeighbours()
{
    RunCheckCommand(MapLayerUnilateralCellVerify, -255, -255);
}
void CMapMgr::QueryNeighbourCells(int ci, int lac)
{
    RunCheckCommand(MapLayerNeighbourCellQuery, ci, lac);
}
void CMapMgr::VerifyTDGSMNeighbourCells(int ci)
{
    RunCheckCommand(MapLayerTDGSMNeighbourCellVerify, ci, -255);
}
void CMapMgr::QueryTDGSMNeighbourCells()
{
    RunCheckCommand(MapLayerTDGSMNeighbourCellQuery, -255, -255);
}
void CMapMgr::QueryFreqAndCPI()
{
    RunCheckCommand(MapLayerFreqAndCPIQuery, -255, -255);
}
void CMapMgr::VerifyFreqAndCPI(int ci, int lac)
{
    RunCheckCommand(MapLayerFreqAndCPIVerify, ci, lac);
}
void CMapMgr::QueryFreqAndDownCPI()
{
    RunCheckCommand(MapLayerFreqAndDownCPIQuery, -255, -255);
}
void CMapMgr::VerifyFreqAndDownCPI(int ci, int lac)
{
    RunCheckCommand(MapLayerFreqAndDownCPIVerify, ci, lac);
}
void CMapMgr::QueryFreqAndCustomCPI()
{
    RunCheckCommand(MapLayerFreqAndCustomCPIQuery, -255, -255);
}
void CMapMgr::VerifyFreqAndCustomCPI(int ci, int lac)
{
    RunCheckCommand(MapLayerFreqAndCustomCPIVerify, ci, lac);
}
void CMapMgr::QuerySameCode()
{
    RunCheckCommand(MapLayerSameCodeQuery, -255, -255);
}
void CMapMgr::VerifySameCode(int ci, int lac)
{
    RunCheckCommand(MapLayerSameCodeVerify, ci, lac);
}

void CMapMgr::OptimizeNeighbours(int ci, int lac)
{
    if (GetLayerProtocolType(FindCellLayer(ci, lac)) == GSM) {
        TellOnMainWindow("该功能目前不支持GSM小区!", MB_ICONINFORMATION);
        return;
    }
    CWaitCursor wait;
    const CString name = ConstructLayerName(GetWindowTitle(), GetStreamName(), "", MapLayerNeighborAdvice);
    if (!IsLayerInMap(name)) {
        // The neighbour query's subject is kept up to date by the TD-SCDMA observer, which then
        // refreshes the neighbour optimisation; the advice layer reads the optimisation's statistics.
        if (ISubject* subject = RunNetworkProducer(TDSCDMA, checks::kNeighbourQueryProducer, ci, -255))
            GetProducerObserver(TDSCDMA)->Attach(subject);
        if (CreateLayer(name, MapLayerNeighborAdvice))
            m_pOwner->GetMapPtr()->GetLayers().MoveToTop(static_cast<short>(GetMapLayerIndex(name)));
    }
    auto* layer = dynamic_cast<CNeighborAdviceLayer*>(FindLayer(name));
    if (!layer)
        return;
    layer->SetSelectedCI(ci);
    layer->LoadAdvice();
    ZoomToCell(name, ci, -255);
    HideOtherLayers(name, TRUE);
}

void CMapMgr::EditNeighborAdvice(int firstCI, int ci, int lac)
{
    const CString name = ConstructLayerName(GetWindowTitle(), GetStreamName(), "", MapLayerNeighborAdvice);
    auto* layer = dynamic_cast<CNeighborAdviceLayer*>(FindLayer(name));
    const int action = layer ? layer->EditRelation(firstCI, ci, lac) : -1;
    if (action < 0)
        return;
    layer->LoadAdvice();
    m_pOwner->RefreshTrackingLayer();
    // The layer takes a LAC only for the GSM neighbours of a serving cell whose advice is GSM:
    // the LAC tells the relation's kind. Action 1 withdrew an advice, 0 added one by hand.
    constexpr int kTdRelation = 1;
    constexpr int kTdGsmRelation = 3;
    LogNeighbourChange({firstCI, -255, ci, lac, lac == -255 ? kTdRelation : kTdGsmRelation, action});
}
void CMapMgr::ModifyCells(const std::vector<CellKey>& cells)
{
    CCellLayer* layer = cells.empty() ? nullptr : FindCellLayer(cells.front().first, cells.front().second);
    ISubject* subject = layer ? layer->GetObserver()->GetSubject() : nullptr;
    if (!subject)
        return;
    std::vector<int> indices;
    for (const auto& [ci, lac] : cells)
        if (const int index = layer->FindCellIndex(ci, lac); index >= 0)
            indices.push_back(index);
    if (indices.empty())
        return;
    CResourceHandle resources;
    CCellModifyDialog dialog(subject, layer->GetProtocolType());
    dialog.SetLayerFile(GetLayerFilePath(layer->GetLayerName()));
    dialog.SetCellIndices(indices);
    dialog.DoModal();
}

void CMapMgr::OnProducerUpdate(CString producerName, int kind)
{
    CWaitCursor wait;
    for (const auto& [name, object] : RegistryOf(LayerRegistryEnum::CellCheck)) {
        auto* layer = dynamic_cast<CCellCheckLayer*>(object.get());
        ISubject* subject = layer ? layer->GetObserver()->GetSubject() : nullptr;
        if (subject && layer->GetProtocolType() == kind && subject->GetName() == producerName)
            RunNetworkProducer(kind, producerName, layer->GetSelectedCI(), layer->GetSelectedLAC());
    }
}

void CMapMgr::RefreshNeighborOptimizeLayer()
{
    // The host makes the stream's neighbour optimisation anew (the relations changed) and shows
    // it: the layer's observer, moved to the new analysis, loads it.
    ISubject* subject = GetNeighborOptimizeSubject();
    IDataStream* stream = subject ? subject->GetDataStream() : nullptr;
    IServiceManager* services = m_pOwner->GetSevMgrPtr();
    if (!stream || !services)
        return;
    services->ActivateStream(stream->GetName(), subject->GetStatKey(), 1);
    m_pOwner->GetMapPtr()->Refresh();
}
