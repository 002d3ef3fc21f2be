// The cell layer's lines between the selected cells and the current stream's samples.
#include "cells/CCellLayer.h"

#include "basekit/config/CSystemConfig.h"
#include "cells/CellRecordFields.h"
#include "layers/LayerManagerServices.h"
#include "layers/ViewAccess.h"
#include "network/ProtocolTypeEnum.h"

namespace {

// The IE layer whose samples the cell layers' cached lines come from; shared by every cell
// layer for the life of the program.
CString& LinesIELayerName()
{
    // Built on first use and returned by reference, so DoSelect both compares it and overwrites it
    // through the same call.
    static CString name;
    return name;
}

using FetchLines = BOOL (LayerManagerServices::*)(int, int, std::vector<CellLineRecord>&);

// The cell's lines from the cache, else fetched and cached (also when there are none).
void CachedLines(std::map<CellKey, std::vector<CellLineRecord>>& cache, LayerManagerServices& manager, FetchLines fetch,
                 int ci, int lac, std::vector<CellLineRecord>& lines)
{
    lines.clear();
    // The key is the cell alone. Neither the IE layer nor the fetch method is part of it, which is
    // why each kind of line has a map of its own.
    const CellKey key{ci, lac};
    if (const auto hit = cache.find(key); hit != cache.end()) {
        lines = hit->second;
        return;
    }
    (manager.*fetch)(ci, lac, lines);
    cache.emplace(key, lines);
}

}  // namespace

void CCellLayer::GetPointLines(int ci, int lac, std::vector<CellLineRecord>& lines)
{
    CachedLines(m_mapPointLines, ViewAccess::GetMapMgr(m_pView), &LayerManagerServices::GetStreamCellLines, ci, lac,
                lines);
}

void CCellLayer::GetAdjPointLines(int ci, int lac, std::vector<CellLineRecord>& lines)
{
    CachedLines(m_mapAdjPointLines, ViewAccess::GetMapMgr(m_pView), &LayerManagerServices::FindStreamCells, ci, lac,
                lines);
}

// Entries don't record which IE layer they were fetched from, so they can't be told apart once
// that layer changes; emptying both maps makes the next lookup of each cell fetch again.
void CCellLayer::ClearLineCache()
{
    m_mapPointLines.clear();
    m_mapAdjPointLines.clear();
}

// Returns 0 when the manager has no selection for this layer, else 1, even if no line was found.
// Lines are added to the two vectors, which are not emptied here.
int CCellLayer::DoSelect()
{
    LayerManagerServices& manager = ViewAccess::GetMapMgr(m_pView);
    int mode = -1;
    const LPDISPATCH selection = manager.GetSelectedRecords(m_strLayerName, &mode);
    if (!selection)
        return 0;
    if (const CString ieLayer = manager.GetStreamIELayerName(); ieLayer != LinesIELayerName()) {
        ClearLineCache();
        LinesIELayerName() = ieLayer;
    }
    moLib::CMoRecordset records(selection);
    const moLib::CMoFields fields = records.GetFields();
    // The key is read in one of two ways: every protocol other than GSM is handled as TDSCDMA.
    const int protocol = GetProtocolType() == GSM ? GSM : TDSCDMA;
    std::vector<CellLineRecord> lines;
    // Captures the buffer by reference, so each call copies whatever the latest fetch left in it;
    // CachedLines clears the buffer before refilling it.
    const auto append = [&lines](std::vector<CellLineRecord>& to) { to.insert(to.end(), lines.begin(), lines.end()); };
    for (records.MoveFirst(); !records.GetEOF(); records.MoveNext()) {
        const auto [ci, lac] = CellKeyOf(fields, protocol);
        if (g_systemConfig.GetLineToPt()) {
            GetPointLines(ci, lac, lines);
            append(m_vecServingLines);
        }
        if (g_systemConfig.GetLineToAdjPt()) {
            GetAdjPointLines(ci, lac, lines);
            append(m_vecNeighbourLines);
        }
    }
    return 1;
}

void CCellLayer::ShowCellLines()
{
    if (!SelectIfSelectable())
        return;
    if (g_systemConfig.GetLineToPt())
        DrawServingLines();
    if (g_systemConfig.GetLineToAdjPt())
        DrawNeighbourLines(0);
}
