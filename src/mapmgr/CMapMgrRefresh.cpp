// The layer manager's refreshes over whole registries, and the release of the TD-to-GSM data.
#include "mapmgr/CMapMgr.h"

#include "afx/window/Cursors.h"
#include "autocover/CAutoCoverLayer.h"
#include "basekit/project/CMapLayerSetting.h"
#include "basekit/project/CProject.h"
#include "checks/CCellCheckLayer.h"
#include "checks/CheckLayerNames.h"
#include "checks/NetworkProducers.h"
#include "forgeworks/CFactory.h"
#include "forgeworks/IDBMapper.h"
#include "layers/CMapLayerBase.h"
#include "layers/ViewAccess.h"
#include "listenkit/IObserver.h"
#include "listenkit/ISubject.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

// Builds the legends and renderers of the matching check layers anew. A layer is chosen by its
// subject's name, not by its own name or type.
void CMapMgr::RefreshVerifyLayerRenderer()
{
    // The producers whose check layers are coloured by what they found.
    static const std::array<CString, 4> kRenderedProducers = {
        "NetworkNeighbourCellQueryProducer", "NetworkFreqAndCPIVerifyProducer", "NetworkFreqAndDownCPIVerifyProducer",
        "NetworkFreqAndCustomCPIVerifyProducer"};
    // Shows the wait cursor until the function returns.
    CWaitCursor wait;
    bool redrawn = false;
    for (const auto& [name, layer] : RegistryOf(LayerRegistryEnum::CellCheck)) {
        const ISubject* subject = layer->GetObserver()->GetSubject();
        if (!subject || std::find(kRenderedProducers.begin(), kRenderedProducers.end(), subject->GetName()) ==
                            kRenderedProducers.end())
            continue;
        // The old legend tables go first, so that InitRender starts from empty ones.
        layer->ClearLegendTables();
        layer->InitRender();
        redrawn = true;
    }
    // The map and the legend are redrawn once after the loop, however many layers changed, and not
    // at all when none did.
    if (redrawn) {
        ViewAccess::RefreshMap(m_pOwner);
        ViewAccess::UpdateLegend(m_pOwner);
    }
}

// Passes the key state to every automatic coverage layer; registry entries of another class are
// skipped by the cast.
void CMapMgr::SetAutoCoverCtrlKey(BYTE pressed)
{
    for (const auto& [name, layer] : RegistryOf(LayerRegistryEnum::AutoCover)) {
        if (auto* autoCover = dynamic_cast<CAutoCoverLayer*>(layer.get()))
            autoCover->SetCtrlKey(pressed);
    }
}

void CMapMgr::RefreshLineCellSymbol()
{
    for (const CString& name : GetMapLayerNames()) {
        // The coverage registry is asked first. Only a name not found there, and known as a data
        // layer, is looked up with GetLayer; names that give neither are skipped.
        CMapLayerBase* layer = GetCoverageLayer(name);
        if (!layer && IsDataLayer(name))
            layer = GetLayer(name);
        if (layer)
            layer->RefreshLineSymbols();
    }
}

// Reloads the code check layers whose isolation distance has changed. The argument is a set of
// bits: 5 is 4 + 1, so layers with bit 1 or 4 reload and those with bit 2 stay as they are.
void CMapMgr::RespondOptionForFreqCodeLayer(int changed)
{
    // The code checks by layer type and the bit of their isolation distances.
    static constexpr std::pair<MapLayerTypeEnum, int> kDistanceBits[] = {
        {MapLayerFreqAndCPIQuery, 1},       {MapLayerFreqAndCPIVerify, 1},       {MapLayerSameCodeQuery, 1},
        {MapLayerSameCodeVerify, 1},        {MapLayerFreqAndDownCPIVerify, 2},   {MapLayerFreqAndDownCPIQuery, 2},
        {MapLayerFreqAndCustomCPIQuery, 4}, {MapLayerFreqAndCustomCPIVerify, 4},
    };
    // The three bits together, 1 + 2 + 4. Zero, negative and larger values are turned away.
    constexpr int kEveryDistance = 7;
    if (changed < 1 || changed > kEveryDistance)
        return;
    for (const auto& [name, layer] : RegistryOf(LayerRegistryEnum::CellCheck)) {
        const CMapLayerSetting* setting = g_project->GetMapLayerSettingByName(name);
        auto* check = dynamic_cast<CCellCheckLayer*>(layer.get());
        ISubject* subject = check ? check->GetObserver()->GetSubject() : nullptr;
        // The type comes from the stored setting and Reload needs the subject, so a layer lacking
        // either is left alone.
        if (!setting || !subject)
            continue;
        // Layer types missing from the table have no distance and give the end position, which the
        // next test excludes.
        const auto row = std::find_if(std::begin(kDistanceBits), std::end(kDistanceBits),
                                      [&](const auto& bit) { return bit.first == setting->GetLayerType(); });
        if (row != std::end(kDistanceBits) && (changed & row->second) != 0)
            check->Reload(subject);
    }
}

// Replaces the content of the caller's list; the names follow map order.
void CMapMgr::GetTDGSMLayerNames(std::vector<CString>& names)
{
    names.clear();
    for (const CString& name : GetMapLayerNames())
        if (name.Find(checks::kTdGsmWord) >= 0)
            names.push_back(name);
}

// Releases the verify and query subjects of both technologies and removes their entries, so a
// later lookup in the manager's tables no longer finds them.
void CMapMgr::ReleaseTDGSMSubjects()
{
    IDBMapper* mapper = CFactory::Instance()->CreateDBMapper();
    for (const int protocol : {TDSCDMA, GSM}) {
        // Slot 0 holds the TD-SCDMA subjects, slot 1 the GSM ones.
        auto& subjects = m_producerSubjects[static_cast<std::size_t>(protocol == TDSCDMA ? 0 : 1)];
        for (const char* producer : {checks::kTdGsmVerifyProducer, checks::kTdGsmQueryProducer}) {
            const auto found = subjects.find(producer);
            if (found == subjects.end())
                continue;
            // The release must come before the erase, which destroys the entry that holds the
            // pointer. Without a mapper the release is skipped, but the entry still goes.
            if (found->second && mapper)
                mapper->ReleaseSubject(found->second.get());
            subjects.erase(found);
        }
    }
}
