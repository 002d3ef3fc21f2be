/*
 * Gathers the samples for judging a site's antennas from a TD-SCDMA outdoor drive test. The
 * constructor notes the cells' codes and channels; Collect then walks the stream's messages once,
 * and CollectRecord keeps a message when it holds a level for each cell of the site. Cells known
 * only by code and channel are resolved through AddLevelByCode, which relies on the position
 * CollectRecord has just stored in the members. GroupByDirection runs last and sorts the kept
 * samples into direction sectors around the site.
 */
#include "coverage/CAntennaAngleJudgeData.h"

#include "afx/core/ProductCaption.h"
#include "afx/dialogs/MessageBox.h"
#include "basekit/config/CSystemConfig.h"
#include "basekit/geo/GeoMath.h"
#include "basekit/progress/CProgressWnd.h"
#include "feedsource/IDataStream.h"
#include "forgeworks/CFactory.h"
#include "forgeworks/IDBMapper.h"
#include "layers/LoadProgress.h"
#include "listenkit/ISubject.h"
#include "network/CellLookups.h"
#include "network/ProtocolTypeEnum.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kNoValue = -255.0;
// The IEs of a TD-SCDMA message: the serving level, position, cell, code and channel, and the
// first neighbour's code, channel and level (neighbour i: the id + i).
constexpr int kServingLevelIE = 499;
constexpr int kLongitudeIE = 2379;
constexpr int kLatitudeIE = 2380;
constexpr int kServingCellIE = 146;
constexpr int kServingCodeIE = 140;
constexpr int kServingChannelIE = 147;
constexpr int kNeighbourCodeIE = 1141;
constexpr int kNeighbourChannelIE = 1173;
constexpr int kNeighbourLevelIE = 1205;

// The IE's value when the message has one other than "no value".
bool ReadIEValue(ISubject* subject, int id, double& value)
{
    double read = kNoValue;
    // The target is written only on success, so a caller's default survives a missing value.
    if (!subject->GetValueByID(id, read) || read == kNoValue)
        return false;
    value = read;
    return true;
}

// The outdoor drive-test kinds of a handset stream.
bool IsOutdoorDrive(const IDataStream& stream)
{
    const int kind = stream.GetStreamType();
    return kind == 1 || kind == 3 || kind == 5 || kind == 8 || kind == 10;
}

}  // namespace

double CalcProjectedBearing(double lon1, double lat1, double lon2, double lat2)
{
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
    CalGeoXY(lon1, lat1, x1, y1, lon1 < 0 ? 1 : 0);
    CalGeoXY(lon2, lat2, x2, y2, lon2 < 0 ? 1 : 0);
    // The differences run from the second point to the first, so the bearing is that of point 1
    // seen from point 2.
    const double dx = x1 - x2;
    const double dy = y1 - y2;
    // Equal y values would make the division below fail; they mean due east or west.
    if (IsEqualDouble(y1, y2, 10))
        return dx > 0 ? 90.0 : 270.0;
    // atan covers only half the circle, so the sign of dx settles the rest: dx -1 and dy 1 give
    // -45, returned as 315; dx -1 and dy -1 give 45, returned as 225.
    const double t = std::atan(dx / dy) * 57.29577951308239;
    if (dx < 0)
        return t >= 0 ? t + 180.0 : t + 360.0;
    if (dx > 0)
        return t >= 0 ? t : t + 180.0;
    return dy >= 0 ? 0.0 : 180.0;
}

CAntennaAngleJudgeData::CAntennaAngleJudgeData(std::vector<int> cells) : m_vecCells(std::move(cells))
{
    IDBMapper* mapper = CFactory::Instance()->CreateDBMapper();
    for (const int ci : m_vecCells) {
        int code = -255;
        int channel = -255;
        if (mapper && mapper->GetCellFreqCode(ci, code, channel))
            m_siteFreqCodes.emplace_back(code, channel);
    }
}

bool CAntennaAngleJudgeData::Collect(IDataStream* stream)
{
    if (!stream)
        return false;
    if (stream->GetProtocolName() != "TD-SCDMA" || !IsOutdoorDrive(*stream)) {
        AfxMessageBox("该功能目前只支持T模下的室外测试数据", MB_ICONEXCLAMATION);
        return false;
    }
    ISubject* subject = stream->GetSubject(IDataStream::kStreamViewSubject);
    if (!subject)
        return false;
    m_nNborCount = stream->GetFieldCount("NborUARFCN");
    CProgressWnd window(FALSE);
    window.GoModal("正在获取天角度判断数据...");
    window.SetText("正在获取天角度判断数据...");
    window.SetRange(0, std::max(1, stream->GetMessageCount()), 1);
    {
        LoadProgress progress(window);
        subject->BeginIteration();
        subject->MoveFirst();
        // IsEmpty is asked first so that a subject without records is never read.
        for (bool more = !subject->IsEmpty(); more; more = !subject->IsLastRecord() && subject->MoveNext()) {
            CollectRecord(subject);
            progress.Step();
        }
        subject->EndIteration();
    }
    GroupByDirection();
    return true;
}

bool CAntennaAngleJudgeData::IsSiteCell(int ci) const
{
    return std::find(m_vecCells.begin(), m_vecCells.end(), ci) != m_vecCells.end();
}

bool CAntennaAngleJudgeData::IsSiteFreqCode(int code, int channel) const
{
    return std::find(m_siteFreqCodes.begin(), m_siteFreqCodes.end(), std::pair{code, channel}) != m_siteFreqCodes.end();
}

void CAntennaAngleJudgeData::CollectRecord(ISubject* subject)
{
    // With one neighbour field a message holds at most two levels, fewer than the three
    // CAntennaAngleJudge::Classify needs.
    if (m_nNborCount <= 1)
        return;
    double level = kNoValue;
    if (!ReadIEValue(subject, kServingLevelIE, level) || !ReadIEValue(subject, kLongitudeIE, m_dLon) ||
        !ReadIEValue(subject, kLatitudeIE, m_dLat))
        return;
    // A message where the previous one was adds nothing new.
    if (m_dLon == m_dLastLon && m_dLat == m_dLastLat)
        return;
    std::map<int, int> levels;
    double serving = kNoValue;
    if (ReadIEValue(subject, kServingCellIE, serving)) {
        // A known serving cell outside the site adds nothing, and is not looked up by code either.
        if (const int ci = static_cast<int>(serving); IsSiteCell(ci))
            levels[ci] = static_cast<int>(level);
    }
    else {
        AddLevelByCode(subject, kServingCodeIE, kServingChannelIE, kServingLevelIE, levels);
    }
    // Stops once each cell has a level. Until then a later neighbour that resolves to the same
    // cell overwrites the earlier level.
    for (int i = 0; i < m_nNborCount && levels.size() < m_vecCells.size(); ++i)
        AddLevelByCode(subject, kNeighbourCodeIE + i, kNeighbourChannelIE + i, kNeighbourLevelIE + i, levels);
    // Only complete messages are kept, which lets Levels run parallel to m_vecCells. A cell listed
    // twice would prevent that, as the map holds it once.
    if (levels.size() == m_vecCells.size()) {
        AntennaSample& sample = m_vecSamples.emplace_back();
        sample.Longitude = m_dLon;
        sample.Latitude = m_dLat;
        for (const int ci : m_vecCells)
            sample.Levels.push_back(levels[ci]);
    }
    // Also remembered when no sample was kept, so the next message at this place is skipped either
    // way.
    m_dLastLon = m_dLon;
    m_dLastLat = m_dLat;
}

void CAntennaAngleJudgeData::AddLevelByCode(ISubject* subject, int codeIE, int channelIE, int levelIE,
                                            std::map<int, int>& levels) const
{
    double level = kNoValue;
    double code = kNoValue;
    double channel = kNoValue;
    if (!ReadIEValue(subject, levelIE, level) || !ReadIEValue(subject, codeIE, code) ||
        !ReadIEValue(subject, channelIE, channel))
        return;
    // Of a code and channel no site cell uses, the nearest cell is none of the site's: not looked up.
    const int codeNumber = static_cast<int>(code);
    const int channelNumber = static_cast<int>(channel);
    if (!IsSiteFreqCode(codeNumber, channelNumber))
        return;
    int ci = -255;
    int lac = -255;
    // Other cells may reuse a site cell's code and channel, so the cell found still has to be one
    // of the site's.
    if (FindCellByFreqCode(TDSCDMA, m_dLon, m_dLat, codeNumber, channelNumber, ci, lac) && ci != -255 && IsSiteCell(ci))
        levels[ci] = static_cast<int>(level);
}

void CAntennaAngleJudgeData::GroupByDirection()
{
    IDBMapper* mapper = CFactory::Instance()->CreateDBMapper();
    const int count = g_systemConfig.GetArtenaAngleJdgInfo().nDirCount;
    // Without sectors to sort into (a count below 1) nothing is grouped.
    if (m_vecSamples.empty() || m_vecCells.empty() || !mapper || count < 1)
        return;
    double siteLon = kNoValue;
    double siteLat = kNoValue;
    mapper->GetCellPosition(m_vecCells.front(), siteLon, siteLat);
    // Without a site position the sectors stay empty, and CAntennaAngleJudge::Judge then reports
    // too few of them.
    if (siteLon == kNoValue || siteLat == kNoValue)
        return;
    for (const AntennaSample& sample : m_vecSamples) {
        const double bearing = CalcProjectedBearing(sample.Longitude, sample.Latitude, siteLon, siteLat);
        // Sector 0 begins at north: with 8 sectors a bearing of 100 gives 2.22, so sector 2, which
        // spans 90 to 135 degrees. CAntennaAngleJudge::JudgeCell turns sectors back into azimuths
        // on the same scale.
        m_mapDirSamples[static_cast<int>(bearing * count / 360.0)].push_back(sample);
    }
}
