#pragma once
// Collects the samples of an outdoor TD-SCDMA drive in which every cell of a site is heard, and
// sorts them by the direction sector they lie in around the site (sector k: bearings from
// k * 360 / n up to (k + 1) * 360 / n, n the configured direction count).

#include "coverage/AntennaJudgeResult.h"

#include <utility>
#include <vector>

class IDataStream;
class ISubject;

class CAntennaAngleJudgeData {
public:
    // The site's CIs; their order is that of every level list and of the results.
    explicit CAntennaAngleJudgeData(std::vector<int> cells);

    // Reads every message of the stream once under a progress window. False for a null stream
    // and, after "该功能目前只支持T模下的室外测试数据", for a stream that is not an outdoor
    // TD-SCDMA drive; true otherwise, also when nothing was kept.
    bool Collect(IDataStream* stream);
    [[nodiscard]] const std::vector<AntennaSample>& GetKeptSamples() const noexcept { return m_vecSamples; }
    [[nodiscard]] AntennaDirSamples GetSamples() const { return m_mapDirSamples; }

private:
    void CollectRecord(ISubject* subject);
    // The level of the cell of that code and channel nearest the message, for a cell of the site.
    void AddLevelByCode(ISubject* subject, int codeIE, int channelIE, int levelIE, std::map<int, int>& levels) const;
    void GroupByDirection();
    [[nodiscard]] bool IsSiteCell(int ci) const;
    // A site cell uses that code and channel: only then may the nearest cell of them be one.
    [[nodiscard]] bool IsSiteFreqCode(int code, int channel) const;

    double m_dLastLon = -255.0;
    double m_dLastLat = -255.0;
    int m_nNborCount = 0;
    std::vector<int> m_vecCells;
    // The (code, channel) of each site cell the project knows.
    std::vector<std::pair<int, int>> m_siteFreqCodes;
    std::vector<AntennaSample> m_vecSamples;
    AntennaDirSamples m_mapDirSamples;
    // The position of the message being read.
    double m_dLon = -255.0;
    double m_dLat = -255.0;
};

// The direction in which point 1 lies as seen from point 2, in degrees [0, 360) clockwise from
// north, on the plane of the host's geographic projection.
double CalcProjectedBearing(double lon1, double lat1, double lon2, double lat2);
