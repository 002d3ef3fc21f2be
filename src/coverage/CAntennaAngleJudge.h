#pragma once
// Judges the antenna directions of a site's cells from the samples sorted by direction sector
// (CAntennaAngleJudgeData): sample by sample the cells' levels are compared, and a cell clearly
// weaker than another in a sector, or clearly stronger in its opposite, counts as not pointing
// there. A cell's judged direction is the centre of the widest run of sectors not ruled out for
// it (runs wrap across north), when that run is the only one that wide.

#include "basekit/config/ConfigRecords.h"
#include "coverage/AntennaJudgeResult.h"

#include <set>
#include <utility>
#include <vector>

class CAntennaAngleJudge {
public:
    // Both are the caller's and must outlive the judge; the settings are read now.
    CAntennaAngleJudge(const AntennaDirSamples* samples, const std::vector<int>* cells);

    // True when results were built. False, after "满足条件的路测区域不足当前基站覆盖区域的一半
    // \n无法正确的判断天线朝向角！", when fewer than half the sectors hold samples (or there are
    // no sectors); the results then stay as they were.
    bool Judge();
    [[nodiscard]] std::vector<AntennaJudgeResult> GetResults() const { return m_vecResults; }
    void ClearResults() { m_vecResults.clear(); }

    // Per cell of the site, the sectors ruled out so far; a cell without any has no entry.
    using RuledOut = std::map<int, std::set<int>>;
    // The class of a sample (0 no order, 1 one dominant cell, 2 two alike and one clearly
    // weaker, 3 three distinct levels) and the cells' positions in the site list from the
    // strongest; the margin is the near one within the configured radius of the site.
    int Classify(const AntennaSample& sample, std::vector<int>& order) const;
    // The counts of the samples of sector b against b and its opposite sector, into ruled.
    void CountDirection(int sector, const std::vector<AntennaSample>& samples, RuledOut& ruled) const;
    // The cell's judged direction and its candidate sectors from those ruled out.
    void JudgeCell(const std::set<int>& ruledOut, AntennaJudgeResult& result) const;

private:
    void BuildResults(const RuledOut& ruled);

    const AntennaDirSamples* m_pDirSamples;
    const std::vector<int>* m_pCells;
    std::vector<AntennaJudgeResult> m_vecResults;
    tagArtenaAngleJdgSetting m_setting;
    double m_dSiteLon = -255.0;
    double m_dSiteLat = -255.0;
};
