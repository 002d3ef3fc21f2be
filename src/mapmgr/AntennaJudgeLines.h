#pragma once
// The judged antenna directions drawn on the map, as the layer manager hands them over after a
// judgement. The antenna-judge tool (tools/CMoToolCellAntennaJudge) draws them and implements
// this, so that the manager stands below the tools without including them.

#include "coverage/AntennaJudgeResult.h"

#include <vector>

class AntennaJudgeLines {
public:
    // The name the antenna-judge tool is registered under in the map's tool manager.
    static constexpr const char* kToolName = "ToolCellAntennaJudge";

    // The direction lines of the results around the site at (x, y), radius long.
    virtual bool DrawJudgeLines(const std::vector<AntennaJudgeResult>& results, double x, double y, int radius) = 0;

protected:
    ~AntennaJudgeLines() = default;
};
