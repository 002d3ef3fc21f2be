#include "coverzones/CCellCoverZoneData.h"

#include "basekit/config/CSystemConfig.h"
#include "feedsource/IDataStream.h"
#include "network/ProtocolNames.h"
#include "network/ProtocolTypeEnum.h"

std::optional<CCellCoverZoneData::Settings> CCellCoverZoneData::GetSettings(const IDataStream* stream)
{
    const int protocol = stream ? GetProtocolTypeByName(stream->GetProtocolName()) : 0;
    if (protocol != TDSCDMA && protocol != GSM && protocol != LTE)
        return std::nullopt;
    const NetCoverThresholds& thresholds = g_systemConfig.GetNetCoverThresholds(protocol);
    return Settings{thresholds.nLevelThreshold, thresholds.nSectorWidth};
}

void CCellCoverZoneData::PreAnalyseCurrent()
{
    if (!m_pCurrent)
        return;
    StreamZones& stream = m_streams[m_pCurrent];
    m_preAnalysis.SetStream(m_pCurrent);
    if (m_preAnalysis.NeedsAnalysis())
        m_preAnalysis.Run(stream.samples);
}

moLib::CMoPolygon CCellCoverZoneData::GetZone(const CellZoneKey& key)
{
    if (!m_pCurrent)
        return {};
    StreamZones& stream = m_streams[m_pCurrent];
    if (const auto kept = stream.zones.find(key); kept != stream.zones.end())
        return kept->second;
    const std::optional<Settings> settings = GetSettings(m_pCurrent);
    const Settings used = settings.value_or(Settings{0, 0});
    m_geometry.Setup(GetProtocolTypeByName(m_pCurrent->GetProtocolName()), used.second, used.first);
    moLib::CMoPolygon zone = m_geometry.BuildZone(stream.samples, key);
    stream.zones.emplace(key, zone);
    stream.settings = used;
    return zone;
}

std::vector<moLib::CMoPolygon> CCellCoverZoneData::GetZones(const std::vector<CellZoneKey>& keys)
{
    std::vector<moLib::CMoPolygon> zones;
    zones.reserve(keys.size());
    for (const CellZoneKey& key : keys)
        zones.push_back(GetZone(key));
    return zones;
}

void CCellCoverZoneData::GetAllZones(std::vector<CellZoneKey>& keys, std::vector<moLib::CMoPolygon>& zones)
{
    keys.clear();
    zones.clear();
    if (!m_pCurrent)
        return;
    for (const auto& [key, samples] : m_streams[m_pCurrent].samples.cells)
        keys.push_back(key);
    zones = GetZones(keys);
}

std::set<IDataStream*> CCellCoverZoneData::DropZonesOfChangedSettings()
{
    std::set<IDataStream*> changed;
    for (auto& [stream, zones] : m_streams) {
        if (!zones.settings || zones.settings == GetSettings(stream).value_or(Settings{0, 0}))
            continue;
        zones.zones.clear();
        zones.settings.reset();
        changed.insert(stream);
    }
    return changed;
}

void CCellCoverZoneData::OnCloseLogFile(const CString& name)
{
    std::vector<IDataStream*> closing;
    for (const auto& [stream, zones] : m_streams)
        if (stream->GetName() == name)
            closing.push_back(stream);
    for (IDataStream* stream : closing)
        RemoveStream(stream);
}

void CCellCoverZoneData::RemoveStream(IDataStream* stream)
{
    m_streams.erase(stream);
    m_preAnalysis.Forget(stream);
    if (m_pCurrent == stream)
        m_pCurrent = nullptr;
}
