#pragma once
// The coverage zone data of one map window: per analysed stream its samples filed by cell (read
// once, kept until the stream's log closes) and the zones computed from them, each stream's zones
// with the settings of its own network.
//
// The settings of a network are its coverage thresholds' level threshold (nLevelThreshold) and
// sector width (nSectorWidth): TD-SCDMA's, GSM's and LTE's records of the configuration
// (CSystemConfig::GetNetCoverThresholds); streams of another network have none.

#include "coverzones/CCellCoverZoneGeometry.h"
#include "coverzones/CCellCoverZonePreAnalysis.h"
#include "coverzones/ZoneSamples.h"
#include "molib/geometry/CMoPolygon.h"

#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

class CString;
class IDataStream;

class CCellCoverZoneData {
public:
    // (level threshold, sector width).
    using Settings = std::pair<int, int>;

    void SetCurrentStream(IDataStream* stream) noexcept { m_pCurrent = stream; }
    [[nodiscard]] IDataStream* GetCurrentStream() const noexcept { return m_pCurrent; }
    // The settings of the stream's network; none without a stream and for another network.
    [[nodiscard]] static std::optional<Settings> GetSettings(const IDataStream* stream);

    // Makes sure the current stream's samples are filed: analysed on its first use.
    void PreAnalyseCurrent();
    // The zone of the cell in the current stream, computed on first use and kept (also an
    // empty one); empty without a current stream.
    [[nodiscard]] moLib::CMoPolygon GetZone(const CellZoneKey& key);
    [[nodiscard]] std::vector<moLib::CMoPolygon> GetZones(const std::vector<CellZoneKey>& keys);
    // Every cell with samples in the current stream in key order, and their zones.
    void GetAllZones(std::vector<CellZoneKey>& keys, std::vector<moLib::CMoPolygon>& zones);

    // The streams whose kept zones were computed with settings that are no longer their
    // network's: their zones are dropped, to be computed anew from the kept samples. Costs a
    // comparison per stream while nothing changed.
    [[nodiscard]] std::set<IDataStream*> DropZonesOfChangedSettings();

    // Every stream of the log of that name is forgotten with its samples and zones (the current
    // stream too, when it is one of them).
    void OnCloseLogFile(const CString& name);
    void RemoveStream(IDataStream* stream);

private:
    struct StreamZones {
        StreamZoneSamples samples;
        std::map<CellZoneKey, moLib::CMoPolygon> zones;
        // The settings the zones were computed with; none while no zone is kept.
        std::optional<Settings> settings;
    };

    IDataStream* m_pCurrent = nullptr;
    std::map<IDataStream*, StreamZones> m_streams;
    CCellCoverZonePreAnalysis m_preAnalysis;
    CCellCoverZoneGeometry m_geometry;
};
