/*
 * Formats one judged cell as the five texts of its table row, and decides from the deviation text
 * alone whether it is marked.
 */
#include "coverage/AntennaJudgeTable.h"

#include "basekit/util/Numbers.h"

#include <cmath>
#include <cstdlib>

namespace {

CString Degrees(double value)
{
    CString text;
    text.Format("%.2f", value);
    return text;
}

}  // namespace

std::vector<CString> AntennaJudgeRow(const AntennaJudgeResult& result)
{
    CString deviation = "--";
    if (result.bJudged && result.dConfigAzimuth != -255.0) {
        double d = std::fabs(result.dConfigAzimuth - result.dJudgeAzimuth);
        // The shorter way round the circle counts: 350 against 10 degrees differs by 340, which
        // becomes 20.
        if (d > 180.0)
            d = 360.0 - d;
        deviation = Degrees(d);
    }
    return {result.strCellName, Degrees(result.dConfigAzimuth),
            result.bJudged ? Degrees(result.dJudgeAzimuth) : CString("--"), deviation, result.strArea};
}

bool IsDeviationMarked(const CString& text, int limit)
{
    return IsNumber(text) && std::atof(text.GetString()) > limit;
}
