// The layer manager's life and its registries: membership, the group lookups and the orders in
// which the registries are searched.
#include "mapmgr/CMapMgr.h"

#include "basekit/project/CProject.h"
#include "layers/CMapLayerBase.h"
#include "listenkit/ISubject.h"
#include "mapmgr/CMapMgrObserver.h"
#include "mapmgr/LayerRegistries.h"
#include "molib/data/shapefile/BackgroundSetWrite.h"

namespace {

using R = LayerRegistryEnum;

// GetLayer: the data registries without the log trace one.
constexpr std::array kLayerOrder = {R::IE,         R::Event, R::Cell,           R::SiteValue,
                                    R::CellCheck,  R::Mark,  R::NeighborAdvice, R::NeighborOptimize,
                                    R::CellVariant};
// FindLayer: every registry but the mark layers'.
constexpr std::array kFindOrder = {R::IE,       R::Event,     R::Cell,           R::SiteValue,        R::NetLine,
                                   R::Coverage, R::CellCheck, R::NeighborAdvice, R::NeighborOptimize, R::CellVariant,
                                   R::LogTrace, R::CoverZone, R::AutoCover};

// The position of a protocol here is its slot in m_producerObservers, so GSM has slot 1. The
// constructor fills one slot for each entry without a bounds check, so a further protocol needs a
// longer observer array in the header too.
constexpr std::array<int, 3> kProducerProtocols = {TDSCDMA, GSM, LTE};

// The registries of the analysis group in value order, the order GetAnalysisLayer tries them.
const std::vector<LayerRegistryEnum>& AnalysisRegistries()
{
    // Built once, on the first call, from GetLayerGroup: a registry added to the analysis group
    // joins the search by itself, while kLayerOrder and kFindOrder are edited by hand. Being
    // static, the list outlives the span that FindIn takes of it.
    static const std::vector<LayerRegistryEnum> registries = [] {
        std::vector<LayerRegistryEnum> analysis;
        for (std::size_t index = 0; index < kLayerRegistryCount; ++index) {
            if (GetLayerGroup(static_cast<LayerRegistryEnum>(index)) == LayerGroupEnum::Analysis)
                analysis.push_back(static_cast<LayerRegistryEnum>(index));
        }
        return analysis;
    }();
    return registries;
}

}  // namespace

CMapMgr::CMapMgr(CGeopane* owner) : m_pOwner(owner)
{
    for (std::size_t index = 0; index < kProducerProtocols.size(); ++index) {
        m_producerObservers[index] = std::make_unique<CMapMgrObserver>(kProducerProtocols[index]);
        m_producerObservers[index]->SetOwner(this);
    }
    // The callback holds a bare this, so the watch must not outlive the manager.
    m_writeWatch = std::make_unique<moLib::SetWriteWatch>([this] { TellFailedWrites(); });
}

CMapMgr::~CMapMgr()
{
    // The watch ends before the registries are emptied, since its callback enters this manager.
    // Left to member destruction, it would still exist while the layers below are being deleted.
    m_writeWatch.reset();
    // Layers first: each detaches its observer from the subjects it watches.
    for (Registry& registry : m_registries)
        registry.clear();
}

CMapMgrObserver* CMapMgr::GetProducerObserver(int protocol) const
{
    // LTE, for example, matches at index 2 and yields the third observer; a protocol outside the
    // list falls through to null.
    for (std::size_t index = 0; index < kProducerProtocols.size(); ++index) {
        if (kProducerProtocols[index] == protocol)
            return m_producerObservers[index].get();
    }
    return nullptr;
}

CMapMgr::Registry& CMapMgr::RegistryOf(LayerRegistryEnum registry)
{
    // The enum value is the array index and is not checked: callers must pass a value below
    // kLayerRegistryCount.
    return m_registries[static_cast<std::size_t>(registry)];
}

const CMapMgr::Registry& CMapMgr::RegistryOf(LayerRegistryEnum registry) const
{
    return m_registries[static_cast<std::size_t>(registry)];
}

BOOL CMapMgr::IsInRegistry(LayerRegistryEnum registry, const CString& name) const
{
    return RegistryOf(registry).contains(name) ? TRUE : FALSE;
}

CMapLayerBase* CMapMgr::GetRegistryLayer(LayerRegistryEnum registry, const CString& name) const
{
    const Registry& layers = RegistryOf(registry);
    const auto it = layers.find(name);
    // The registry keeps ownership; the pointer dangles once the layer is replaced or
    // unregistered.
    return it == layers.end() ? nullptr : it->second.get();
}

IObserver* CMapMgr::GetRegistryObserver(LayerRegistryEnum registry, const CString& name) const
{
    // The registry is asked first, so one that withholds its observers gives null even when the
    // layer exists.
    CMapLayerBase* layer = HasRegistryObserver(registry) ? GetRegistryLayer(registry, name) : nullptr;
    return layer ? layer->GetObserver() : nullptr;
}

CMapLayerBase* CMapMgr::FindIn(std::span<const LayerRegistryEnum> order, const CString& name) const
{
    // Names are unique only within one registry. When two hold the same name, the earlier in order
    // wins: with "A" in both IE and Cell, kFindOrder yields the IE layer.
    for (const LayerRegistryEnum registry : order) {
        if (const auto it = RegistryOf(registry).find(name); it != RegistryOf(registry).end())
            return it->second.get();
    }
    return nullptr;
}

BOOL CMapMgr::IsInGroup(LayerGroupEnum group, const CString& name) const
{
    for (std::size_t index = 0; index < kLayerRegistryCount; ++index) {
        const auto registry = static_cast<LayerRegistryEnum>(index);
        if (GetLayerGroup(registry) == group && IsInRegistry(registry, name))
            return TRUE;
    }
    return FALSE;
}

BOOL CMapMgr::IsDataLayer(const CString& name) const
{
    return IsInGroup(LayerGroupEnum::Data, name);
}

BOOL CMapMgr::IsAnalysisLayer(const CString& name) const
{
    return IsInGroup(LayerGroupEnum::Analysis, name);
}

CMapLayerBase* CMapMgr::GetLayer(const CString& name) const
{
    return FindIn(kLayerOrder, name);
}

CMapLayerBase* CMapMgr::GetAnalysisLayer(const CString& name) const
{
    return FindIn(AnalysisRegistries(), name);
}

CMapLayerBase* CMapMgr::FindLayer(const CString& name) const
{
    return FindIn(kFindOrder, name);
}

bool CMapMgr::IsManagedLayer(const CString& name) const
{
    return IsDataLayer(name) || IsAnalysisLayer(name);
}

CMapLayerBase* CMapMgr::GetManagedLayer(const CString& name) const
{
    // The group test alone picks the search, with no second try. A name held only by a data
    // registry that kLayerOrder omits, such as the log trace one, gives null although
    // IsManagedLayer is true, so callers must check the result.
    return IsDataLayer(name) ? GetLayer(name) : GetAnalysisLayer(name);
}

BOOL CMapMgr::HasIELayer() const
{
    return RegistryOf(R::IE).empty() ? FALSE : TRUE;
}

BOOL CMapMgr::HasAutoCoverLayer() const
{
    return RegistryOf(R::AutoCover).empty() ? FALSE : TRUE;
}

BOOL CMapMgr::HasEventLayer() const
{
    return RegistryOf(R::Event).empty() ? FALSE : TRUE;
}

BOOL CMapMgr::HasNetLineLayer() const
{
    return RegistryOf(R::NetLine).empty() ? FALSE : TRUE;
}

BOOL CMapMgr::HasNeighborOptimizeLayer() const
{
    return RegistryOf(R::NeighborOptimize).empty() ? FALSE : TRUE;
}

BOOL CMapMgr::HasNeighborAdviceLayer()
{
    return RegistryOf(R::NeighborAdvice).empty() ? FALSE : TRUE;
}

std::vector<CString> CMapMgr::MapLayerNamesWhere(const std::function<bool(const CString&)>& keep)
{
    // The list starts from the map control, not the registries: a registered object whose map
    // layer is gone is not listed.
    std::vector<CString> names = GetMapLayerNames();
    // erase_if keeps the order of the names that stay, which preserves the map order callers
    // expect.
    std::erase_if(names, [&](const CString& name) { return !keep(name); });
    return names;
}

std::vector<CString> CMapMgr::GetDataLayerNames()
{
    return MapLayerNamesWhere([this](const CString& name) { return IsDataLayer(name); });
}

std::vector<CString> CMapMgr::GetAnalysisLayerNames()
{
    return MapLayerNamesWhere([this](const CString& name) { return IsAnalysisLayer(name); });
}

void CMapMgr::GetCoverZoneLayers(std::vector<CMapLayerBase*>& layers) const
{
    // What the vector already holds stays in it, and the pointers added remain owned by the
    // registry.
    for (const auto& [name, layer] : RegistryOf(R::CoverZone))
        layers.push_back(layer.get());
}

CString CMapMgr::GetCurLayerName() const
{
    // The remembered name is returned as stored, without a lookup, so a caller must be ready for a
    // layer that is no longer there.
    if (!m_strCurLayerName.IsEmpty())
        return m_strCurLayerName;
    const Registry& ieLayers = RegistryOf(R::IE);
    // The map is sorted by name, so of "B" and "A" the answer is "A", whichever was added first.
    // The empty test must come before begin() is dereferenced.
    return ieLayers.empty() ? CString() : ieLayers.begin()->first;
}
