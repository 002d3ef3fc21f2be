/*
 * Keeps one red map line whose parts are the judged antenna directions of a site, one two-point
 * part per judged result. DrawJudgeLines empties the line and has AddLines append the new parts;
 * Reset empties it again and doubles as the rollback when a map object cannot be made. The line
 * and its symbol are made once, in the constructor, and later calls change only the line's parts.
 */
#include "tools/CMoToolCellAntennaJudge.h"

#include "molib/geometry/CMoParts.h"
#include "molib/geometry/CMoPoint.h"
#include "molib/geometry/CMoPoints.h"
#include "tools/MeasureSymbols.h"

#include <cmath>

namespace {

// Degrees of latitude per metre.
constexpr double kDegreesPerMetre = 9.013881377321074e-06;
constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr long kLineSymbolType = 1;
constexpr COLORREF kRed = 255;

moLib::CMoPoint MakePoint(double x, double y, const char* failure)
{
    moLib::CMoPoint point;
    // FailMeasureObject leaves by throwing the text, so the coordinates below are set only on a
    // point that exists; DrawJudgeLines catches it.
    if (!point.CreateDispatch("MapObjects2.Point"))
        FailMeasureObject(failure);
    point.SetX(x);
    point.SetY(y);
    return point;
}

}  // namespace

CMoToolCellAntennaJudge::CMoToolCellAntennaJudge()
{
    SetCheckType(MapLayerAntennaJudge);
    if (!m_judgeLines.CreateDispatch("MapObjects2.Line"))
        FailMeasureObject("创建Line失败！");
    if (!m_lineSymbol.CreateDispatch("MapObjects2.Symbol"))
        FailMeasureObject("创建Symbol失败！");
    m_lineSymbol.SetSymbolType(kLineSymbolType);
    m_lineSymbol.SetStyle(0);
    m_lineSymbol.SetSize(2);
    m_lineSymbol.SetColor(kRed);
}

void CMoToolCellAntennaJudge::Reset()
{
    CMoToolCellVerify::Reset();
    moLib::CMoParts parts = m_judgeLines.GetParts();
    // Taking index 0 until the count is zero needs no index bookkeeping while the collection
    // shrinks.
    while (parts.GetCount() != 0)
        parts.Remove(0);
}

bool CMoToolCellAntennaJudge::DrawJudgeLines(const std::vector<AntennaJudgeResult>& results, double x, double y,
                                             int radius)
{
    Reset();
    // A failure (already told) leaves no half-drawn judgement behind.
    try {
        AddLines(results, x, y, radius);
        return true;
    }
    catch (const char*) {
        Reset();
        return false;
    }
}

void CMoToolCellAntennaJudge::AddLines(const std::vector<AntennaJudgeResult>& results, double x, double y, int radius)
{
    const moLib::CMoPoint node = MakePoint(x, y, "创建NodePoint失败！");
    // A radius of 100 gives 100 * 9.0139e-06 * 1.5, about 0.00135 degrees.
    const double length = radius * kDegreesPerMetre * 1.5;
    for (const AntennaJudgeResult& result : results) {
        // -255 marks a row without a judged azimuth, which gets no line.
        if (result.dJudgeAzimuth == -255.0)
            continue;
        // The compass azimuth as a mathematical angle: 0 east, counter-clockwise.
        const double theta = (90.0 - result.dJudgeAzimuth) * kRadiansPerDegree;
        // Azimuth 90 gives theta 0 and an end due east of the site; azimuth 0 gives a quarter turn
        // and an end due north.
        const moLib::CMoPoint end =
            MakePoint(x + std::cos(theta) * length, y + std::sin(theta) * length, "创建BlockPoint失败！");
        moLib::CMoPoints points;
        if (!points.CreateDispatch("MapObjects2.Points"))
            FailMeasureObject("创建Points失败！");
        points.Add(node);
        points.Add(end);
        // A part of its own for each result makes the lines fan out from the site instead of
        // joining into one path.
        m_judgeLines.GetParts().Add(points);
    }
}
