/*
 * Finds the direction each cell of a site points to by exclusion. Judge checks that enough sectors
 * hold samples, then has CountDirection weigh them sector by sector, with Classify ordering the
 * cells of each sample by level. The sectors ruled out pile up in one map, which BuildResults
 * reads only after the last sector, since a sector's samples can also rule out its opposite.
 * JudgeCell turns what is left for a cell into a direction.
 */
#include "coverage/CAntennaAngleJudge.h"

#include "afx/dialogs/MessageBox.h"
#include "basekit/config/CSystemConfig.h"
#include "basekit/geo/GeoMath.h"
#include "forgeworks/CFactory.h"
#include "forgeworks/CellParamRecord.h"
#include "forgeworks/IDBMapper.h"

#include <algorithm>
#include <cstdio>

CAntennaAngleJudge::CAntennaAngleJudge(const AntennaDirSamples* samples, const std::vector<int>* cells)
    : m_pDirSamples(samples), m_pCells(cells), m_setting(g_systemConfig.GetArtenaAngleJdgInfo())
{}

bool CAntennaAngleJudge::Judge()
{
    const int count = m_setting.nDirCount;
    // Half is rounded down: 7 sectors need 3 with samples. With one sector half is 0, so the check
    // for an empty map is still needed.
    if (count < 1 || m_pDirSamples->size() < static_cast<std::size_t>(count / 2) || m_pDirSamples->empty()) {
        AfxMessageBox("满足条件的路测区域不足当前基站覆盖区域的一半 \n无法正确的判断天线朝向角！", MB_ICONEXCLAMATION);
        return false;
    }
    // The first cell's position stands for the site, the same point the samples were sorted
    // around.
    if (IDBMapper* mapper = CFactory::Instance()->CreateDBMapper(); mapper && !m_pCells->empty())
        mapper->GetCellPosition(m_pCells->front(), m_dSiteLon, m_dSiteLat);
    RuledOut ruled;
    for (const auto& [sector, samples] : *m_pDirSamples)
        CountDirection(sector, samples, ruled);
    m_vecResults.clear();
    BuildResults(ruled);
    return true;
}

int CAntennaAngleJudge::Classify(const AntennaSample& sample, std::vector<int>& order) const
{
    std::vector<std::pair<int, int>> levels;  // (level, position in the site list)
    for (std::size_t i = 0; i < sample.Levels.size(); ++i)
        levels.emplace_back(sample.Levels[i], static_cast<int>(i));
    // Strongest first; of equal levels the later cell of the list first.
    std::sort(levels.begin(), levels.end(), [](const auto& a, const auto& b) { return a > b; });
    order.clear();
    for (const auto& [level, position] : levels)
        order.push_back(position);
    if (levels.size() < 3)
        return 0;
    const double distance = CalDistance(sample.Longitude, sample.Latitude, m_dSiteLon, m_dSiteLat);
    const int margin = distance <= m_setting.nRadius ? m_setting.nNearMargin : m_setting.nFarMargin;
    // With a margin of 5, levels -60, -70, -72 give class 1, -60, -62, -80 class 2 and -60, -70,
    // -80 class 3; a gap of exactly 5 does not count as apart.
    const bool firstApart = levels[0].first - levels[1].first > margin;
    const bool secondApart = levels[1].first - levels[2].first > margin;
    if (firstApart)
        return secondApart ? 3 : 1;
    return secondApart ? 2 : 0;
}

void CAntennaAngleJudge::CountDirection(int sector, const std::vector<AntennaSample>& samples, RuledOut& ruled) const
{
    const int count = m_setting.nDirCount;
    // Half a turn on: of 8 sectors, 1 faces 5 and 6 faces 2.
    const int opposite = (count / 2 + sector) % count;
    // Per cell (by its position in the list) the counts against this sector and its opposite.
    std::vector<int> against(m_pCells->size(), 0);
    std::vector<int> againstOpposite(m_pCells->size(), 0);
    // With one sector (or its own opposite) both counts are one.
    auto& oppositeCounts = opposite == sector ? against : againstOpposite;
    // These positions index the counts, so a sample's levels must follow the cell list in order
    // and not be longer. Cells beyond the third strongest are never counted.
    std::vector<int> order;
    for (const AntennaSample& sample : samples) {
        switch (Classify(sample, order)) {
        case 1: ++oppositeCounts[order[0]]; break;
        case 2: ++against[order[2]]; break;
        case 3:
            ++oppositeCounts[order[0]];
            // With the weakest cell at or below nWeakLevel, the second cell counts against this
            // sector as well as the opposite one; taken alone, such a sample rules out both for
            // it.
            if (sample.Levels[order[2]] <= m_setting.nWeakLevel)
                ++against[order[1]];
            ++oppositeCounts[order[1]];
            ++against[order[2]];
            break;
        default: break;
        }
    }
    for (std::size_t i = 0; i < m_pCells->size(); ++i) {
        const int here = against[i];
        const int there = oppositeCounts[i];
        const int ci = (*m_pCells)[i];
        // The greater count decides: 5 against 3 rules out this sector only, 2 against 2 both, and
        // 0 against 0 neither.
        if (here > there)
            ruled[ci].insert(sector);
        else if (here < there)
            ruled[ci].insert(opposite);
        else if (here >= 1) {
            ruled[ci].insert(sector);
            ruled[ci].insert(opposite);
        }
    }
}

void CAntennaAngleJudge::JudgeCell(const std::set<int>& ruledOut, AntennaJudgeResult& result) const
{
    const int count = m_setting.nDirCount;
    const double width = 360.0 / count;
    // Runs of neighbouring candidate sectors, in ascending order.
    std::vector<std::vector<int>> runs;
    for (int sector = 0; sector < count; ++sector) {
        if (ruledOut.contains(sector))
            continue;
        char text[16];
        std::snprintf(text, sizeof text, "%d;", sector);
        result.strArea += text;
        if (runs.empty() || sector > runs.back().back() + 1)
            runs.emplace_back();
        runs.back().push_back(sector);
    }
    // A run up to the last sector continues across north into the one from sector 0: merged
    // into it, where it begins.
    if (runs.size() > 1 && runs.front().front() == 0 && runs.back().back() == count - 1) {
        // With 8 sectors and candidates 0, 1, 2 and 7, the runs 0-1-2 and 7 become 7-0-1-2, whose
        // first entry gives the start.
        runs.front().insert(runs.front().begin(), runs.back().begin(), runs.back().end());
        runs.pop_back();
    }
    std::size_t best = runs.size();
    bool tie = false;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (best == runs.size() || runs[i].size() > runs[best].size()) {
            best = i;
            tie = false;
        }
        else if (runs[i].size() == runs[best].size()) {
            tie = true;
        }
    }
    if (best == runs.size() || tie)
        return;
    const int start = runs[best].front();
    // That run starts at 315 degrees and is 4 sectors of 45 wide, so its centre is 315 + 90 = 405,
    // brought back to 45 below.
    double azimuth = start * width + static_cast<double>(runs[best].size()) * width * 0.5;
    if (azimuth > 360.0)
        azimuth -= 360.0;
    result.dJudgeAzimuth = azimuth;
    result.bJudged = true;
}

void CAntennaAngleJudge::BuildResults(const RuledOut& ruled)
{
    IDBMapper* mapper = CFactory::Instance()->CreateDBMapper();
    for (const int ci : *m_pCells) {
        CellParamRecord cell;
        if (mapper)
            mapper->GetCellByCI(ci, cell);
        AntennaJudgeResult& result = m_vecResults.emplace_back();
        result.strCellName = cell.CellName;
        result.dConfigAzimuth = cell.Azimuth;
        // A cell without an entry stays unjudged. Passed on as an empty set, it would have every
        // sector as a candidate and be judged at 180 degrees, the middle of one full run.
        if (const auto entry = ruled.find(ci); entry != ruled.end())
            JudgeCell(entry->second, result);
    }
}
