#pragma once
// The antenna judgement as a table: its five columns and the texts of a cell's row, as the result
// dialog shows and exports them.

#include "afx/core/CString.h"
#include "coverage/AntennaJudgeResult.h"

#include <array>
#include <vector>

struct AntennaJudgeColumn {
    const char* title;
    int width;  // pixels
};

inline constexpr std::array<AntennaJudgeColumn, 5> kAntennaJudgeColumns = {{
    {"小区名", 110},
    {"配置的天线角", 90},
    {"判断的天线角", 90},
    {"偏离度数", 70},
    {"可能处在的片区", 120},
}};
// The column of the deviation, painted bold red above the configured limit.
inline constexpr int kDeviationColumn = 3;

// Name, configured azimuth, judged azimuth, deviation and candidate sectors; the judged azimuth is
// "--" without a judged direction, the deviation "--" without it or without a configured azimuth.
std::vector<CString> AntennaJudgeRow(const AntennaJudgeResult& result);
// The deviation text is a number strictly above the limit.
bool IsDeviationMarked(const CString& text, int limit);
