// The layer manager's current data stream: its name, its protocol and its IE and event layers.
#include "mapmgr/CMapMgr.h"

#include "basekit/SystemState.h"
#include "basekit/naming/LayerName.h"
#include "feedsource/IDataStream.h"
#include "feedsource/IServiceManager.h"
#include "layers/CMapLayerBase.h"
#include "layers/ViewAccess.h"

#include <array>
#include <optional>
#include <utility>

CString CMapMgr::GetStreamName()
{
    if (m_strStreamName.IsEmpty())
        m_strStreamName = g_strActiveStreamName;
    return m_strStreamName;
}

int CMapMgr::GetStreamProtocol(const CString& streamName)
{
    // The networks a stream of the map's analyses can have; others count as none.
    static constexpr std::array<std::pair<const char*, int>, 4> kProtocols = {{
        {"TD-SCDMA", TDSCDMA},
        {"GSM", GSM},
        {"LTE", LTE},
        {"DOUBLEPROTOCOL", DOUBLEPROTOCOL},
    }};
    IServiceManager* services = ViewAccess::GetSevMgrPtr(m_pOwner);
    const IDataStream* stream = services ? services->GetDataStream(streamName) : nullptr;
    if (!stream)
        return 0;
    const CString protocol = stream->GetProtocolName();
    for (const auto& [name, code] : kProtocols) {
        if (protocol == name)
            return code;
    }
    return 0;
}

namespace {

// The least offset wins; between equal ones the layer higher on the map (smaller index).
struct StreamLayerCandidate {
    CString name;
    double offsetSquare = 0.0;
    int mapIndex = 0;

    [[nodiscard]] bool IsBetterThan(const StreamLayerCandidate& other) const
    {
        return offsetSquare < other.offsetSquare || (offsetSquare == other.offsetSquare && mapIndex < other.mapIndex);
    }
};

}  // namespace

CString CMapMgr::GetStreamIELayerName()
{
    return StreamLayerName(LayerRegistryEnum::IE);
}

CString CMapMgr::GetStreamEventLayerName()
{
    return StreamLayerName(LayerRegistryEnum::Event);
}

CString CMapMgr::StreamLayerName(LayerRegistryEnum registry)
{
    // The stream part of a layer's name must be the stream itself: "Log1" is not "Log10".
    const CString stream = GetStreamName();
    if (stream.IsEmpty())
        return {};
    std::optional<StreamLayerCandidate> best;
    for (const auto& [name, layer] : RegistryOf(registry)) {
        if (GetStreamByLayerName(name) != stream)
            continue;
        const moLib::CMoMapLayer mapLayer = layer->GetMapLayer();
        if (mapLayer.IsEmpty() || !mapLayer.GetVisible())
            continue;
        double x = 0.0;
        double y = 0.0;
        layer->GetOffset(x, y);
        const StreamLayerCandidate candidate{name, x * x + y * y, GetMapLayerIndex(name)};
        if (!best || candidate.IsBetterThan(*best))
            best = candidate;
    }
    return best ? best->name : CString();
}
