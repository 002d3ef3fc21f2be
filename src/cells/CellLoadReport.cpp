/*
 * Counts what went wrong while a cell layer was loaded and turns the counts into one message. The
 * loader reports each cell either through LeftOut or through Drawn, and Text is asked at the end.
 * Repeated identities are worked out only then, from the keys that Drawn collected, so cells left
 * out do not count towards them.
 */
#include "cells/CellLoadReport.h"

#include <algorithm>

namespace {

void AddCount(CString& text, int count, const char* what)
{
    if (count == 0)
        return;
    CString line;
    line.Format("\n%s：%d 个", what, count);
    text += line;
}

// Keys that more than one cell has.
int RepeatedKeys(std::vector<CellKey> keys)
{
    std::sort(keys.begin(), keys.end());
    int repeated = 0;
    // Equal keys are adjacent after sorting. Each pass finds the next equal pair, counts it once
    // and skips the rest of its run: A A A B C C gives 2, not 3 or 4.
    for (auto it = keys.begin(); (it = std::adjacent_find(it, keys.end())) != keys.end();) {
        ++repeated;
        it = std::find_if(it, keys.end(), [&](const CellKey& key) { return key != *it; });
    }
    return repeated;
}

}  // namespace

void CellLoadReport::LeftOut(CellPlacementProblem problem)
{
    switch (problem) {
    case CellPlacementProblem::Position: ++m_position; break;
    case CellPlacementProblem::Azimuth: ++m_azimuth; break;
    case CellPlacementProblem::Carriers: ++m_carriers; break;
    case CellPlacementProblem::None: break;
    }
}

void CellLoadReport::Drawn(const CellPlacement& cell, const CellKey& key, bool emptyShape)
{
    ++m_drawn;
    m_defaultBeamWidth += HasDefaultBeamWidth(cell) ? 1 : 0;
    // A narrow beam explains an empty shape before the site radius does, so an empty cell is
    // counted under one of the two. The default beam width is counted independently of both.
    const bool narrow = emptyShape && HasNarrowBeamWidth(cell);
    m_narrowBeam += narrow ? 1 : 0;
    m_emptyShape += emptyShape && !narrow ? 1 : 0;
    m_keys.push_back(key);
}

CString CellLoadReport::Text(const CString& layerName) const
{
    CString details;
    if (!m_missingColumns.empty()) {
        details += "\n小区表缺少列：";
        // The set is sorted and free of repeats, so comparing with its last element is enough to
        // leave the separator off the end.
        for (const CString& column : m_missingColumns)
            details += column + (column == *m_missingColumns.rbegin() ? "" : "、");
    }
    AddCount(details, m_position, "经纬度无效，未显示");
    AddCount(details, m_azimuth, "方位角不在 0～360 度之间，未显示");
    AddCount(details, m_carriers, "载频数或载频序号无效，未显示");
    AddCount(details, m_defaultBeamWidth, "波瓣宽度不在 0～360 度之间，按 60 度显示");
    AddCount(details, m_narrowBeam, "波瓣宽度小于 4 度，扇区无法显示");
    AddCount(details, m_emptyShape, "基站半径太小，扇区无法显示");
    AddCount(details, RepeatedKeys(m_keys), "小区标识重复（查找时取第一个）");
    // The number of drawn cells alone is no reason for a message; a load without problems gives an
    // empty text.
    if (details.IsEmpty())
        return {};
    CString text;
    text.Format("小区图层\"%s\"已显示 %d 个小区。", layerName.GetString(), m_drawn);
    return text + details;
}
