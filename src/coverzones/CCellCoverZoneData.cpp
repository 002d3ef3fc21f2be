/*
 * Keeps, per stream, the samples filed by cell and the zone polygons made from them, and answers
 * for whichever stream is current. PreAnalyseCurrent has to file the samples before zones are
 * requested, because a zone computed without samples is kept as empty. GetZone and GetAllZones
 * both go through GetZones, which computes what is not kept yet. Changed settings discard zones
 * but not samples, while removing a stream discards both.
 */
#include "coverzones/CCellCoverZoneData.h"

#include "basekit/config/CSystemConfig.h"
#include "feedsource/IDataStream.h"
#include "molib/core/DrawingThreads.h"
#include "network/CellLookups.h"
#include "network/ProtocolNames.h"
#include "network/ProtocolTypeEnum.h"

#include <algorithm>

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
    // The pre-analysis is pointed at the stream first, since the question and the run below do not
    // name one.
    m_preAnalysis.SetStream(m_pCurrent);
    if (m_preAnalysis.NeedsAnalysis())
        m_preAnalysis.Run(stream.samples);
}

moLib::CMoPolygon CCellCoverZoneData::GetZone(const CellZoneKey& key)
{
    return GetZones({key}).front();
}

std::vector<moLib::CMoPolygon> CCellCoverZoneData::GetZones(const std::vector<CellZoneKey>& keys)
{
    if (!m_pCurrent)
        return std::vector<moLib::CMoPolygon>(keys.size());
    StreamZones& stream = m_streams[m_pCurrent];
    // The zones not kept yet, each once, outlined on several threads at once.
    std::vector<CellZoneKey> missing;
    for (const CellZoneKey& key : keys)
        if (!stream.zones.contains(key))
            missing.push_back(key);
    // Sorting brings equal keys together, which unique needs to remove them; a repeated key would
    // otherwise be outlined twice.
    std::sort(missing.begin(), missing.end());
    missing.erase(std::unique(missing.begin(), missing.end()), missing.end());
    if (!missing.empty()) {
        // Another network gets the stand-by pair (0, 0). DropZonesOfChangedSettings falls back to
        // the same pair, so such zones do not look changed each time.
        const Settings used = GetSettings(m_pCurrent).value_or(Settings{0, 0});
        // Settings holds the threshold first, whereas Setup takes the width first.
        m_geometry.Setup(GetProtocolTypeByName(m_pCurrent->GetProtocolName()), used.second, used.first);
        PrepareCellLookups();
        std::vector<std::vector<ZonePosition>> outlines(missing.size());
        // A cell's outline reads all its samples: a few cells make a part worth handing over.
        constexpr std::size_t kCellsPerPart = 16;
        constexpr std::size_t kMostParts = 64;
        // 10 missing cells make 1 part, 100 make 6, and 2000 would make 125 but are held to 64.
        const auto parts = static_cast<int>(std::clamp<std::size_t>(missing.size() / kCellsPerPart, 1, kMostParts));
        // Each index writes its own preallocated slot, so the parts need no lock.
        moLib::ForDrawingRanges(missing.size(), parts, [&](std::size_t begin, std::size_t end, int) {
            for (std::size_t i = begin; i < end; ++i)
                outlines[i] = m_geometry.Outline(stream.samples, missing[i]);
        });
        // Polygons are made and the map is changed outside the parallel ranges, once the outlines
        // are complete.
        for (std::size_t i = 0; i < missing.size(); ++i)
            stream.zones.emplace(missing[i], CCellCoverZoneGeometry::PolygonOf(outlines[i]));
        // One value stands for all of the stream's zones. After a configuration change,
        // DropZonesOfChangedSettings must run before more are added, or older zones would pass as
        // computed with the new settings.
        stream.settings = used;
    }
    std::vector<moLib::CMoPolygon> zones;
    zones.reserve(keys.size());
    // Every key is present by now, so at finds it; the result follows the order of keys, repeats
    // included.
    for (const CellZoneKey& key : keys)
        zones.push_back(stream.zones.at(key));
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
    // Collected first because RemoveStream erases from m_streams, which would invalidate the
    // iterator of a loop over it.
    std::vector<IDataStream*> closing;
    for (const auto& [stream, zones] : m_streams)
        if (stream->GetName() == name)
            closing.push_back(stream);
    for (IDataStream* stream : closing)
        RemoveStream(stream);
}

void CCellCoverZoneData::RemoveStream(IDataStream* stream)
{
    // Streams are known by address, so anything left behind could be mistaken for data of a later
    // stream at the same address.
    m_streams.erase(stream);
    m_preAnalysis.Forget(stream);
    if (m_pCurrent == stream)
        m_pCurrent = nullptr;
}
