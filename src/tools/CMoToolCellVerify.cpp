/*
 * Runs the cell checks from a table: the tool's check type selects a row, the row's pick function
 * lists the cells under the click, and its plain or Shift action passes them to the layer manager.
 * The functions share a Click, which carries the map point, the Shift state and a reference to the
 * tool's first cell. A plain click of a neighbour check stores that cell and a later Shift-click
 * relates another cell to it, so the plain click has to come first. Neighbour edits run with the
 * manager's extent changes switched off.
 */
#include "tools/CMoToolCellVerify.h"

#include "afx/core/Constants.h"
#include "afx/window/Keyboard.h"
#include "mapctl/CMap1Ex.h"
#include "mapmgr/CMapMgr.h"
#include "molib/control/IMapEvents.h"
#include "molib/control/MousePointers.h"
#include "tools/DragZoom.h"

#include <vector>

namespace {

// One left click of the tool: where, with Shift or not, and the tool's state it may change.
struct Click {
    CMapMgr& manager;
    // Refers to the tool's own member, so what a plain click writes here is still there for the
    // next Shift-click.
    CellKey& first;
    bool fromVerifyLayer;
    MapLayerTypeEnum verifyType;
    double x;
    double y;
    bool shift;
};

using Pick = std::vector<CellKey> (*)(const Click& click);
// cells is not empty; its last key is the cell the click means.
using Act = void (*)(const Click& click, const std::vector<CellKey>& cells);

// The relation edits leave the map where it is while the check layers follow them.
template <class Edit>
void WithoutMovingTheMap(CMapMgr& manager, Edit&& edit)
{
    // The destructor switches the extent back on even when the edit throws. It sets TRUE rather
    // than the earlier value, so a nested use would switch it on too early for the outer one.
    struct Restore {
        CMapMgr& manager;
        ~Restore() { manager.SetExtendExtent(TRUE); }
    } restore{manager};
    manager.SetExtendExtent(FALSE);
    edit();
}

std::vector<CellKey> CellsOfTopLayer(const Click& c)
{
    return c.manager.GetCellsAtPoint(c.x, c.y);
}

std::vector<CellKey> CellsToModify(const Click& c)
{
    if (c.fromVerifyLayer) {
        std::vector<CellKey> cells = c.manager.GetCodeVerifyCellsAtPoint(c.x, c.y, c.verifyType);
        // A set of two or more is returned whole. With none or one on the verification layer the
        // pick falls back to the top layer's cells.
        if (cells.size() >= 2)
            return cells;
    }
    return CellsOfTopLayer(c);
}

std::vector<CellKey> TdGsmCells(const Click& c)
{
    return c.manager.GetTDGSMCellsAtPoint(c.x, c.y, c.shift ? 2 : 1);
}

// With advice protocol 0 both kinds of click pick from protocol 1. With advice protocol 1 a plain
// click picks from 1 and a Shift-click from 2. Another value gives no cells, and then no action
// runs.
std::vector<CellKey> AdviceCells(const Click& c)
{
    switch (c.manager.GetAdviceProtocolType()) {
    case 0: return c.manager.GetCellsAtPointByProtocol(c.x, c.y, 1);
    case 1: return c.manager.GetCellsAtPointByProtocol(c.x, c.y, c.shift ? 2 : 1);
    default: return {};
    }
}

void Modify(const Click& c, const std::vector<CellKey>& cells)
{
    // The flag alone decides between the whole list and the last cell, so after a fallback to the
    // top layer all of that layer's cells under the point are passed.
    c.manager.ModifyCells(c.fromVerifyLayer ? cells : std::vector<CellKey>{cells.back()});
}

void QueryNeighbours(const Click& c, const std::vector<CellKey>& cells)
{
    c.first = cells.back();
    c.manager.QueryNeighbourCells(c.first.first, c.first.second);
}

// The manager takes both CIs first and then both LACs: with first cell (101, 7) and a Shift-click
// on (205, 9) the call is ToggleNeighbour(101, 205, 7, 9).
void ToggleNeighbour(const Click& c, const std::vector<CellKey>& cells)
{
    const CellKey cell = cells.back();
    WithoutMovingTheMap(c.manager,
                        [&] { c.manager.ToggleNeighbour(c.first.first, cell.first, c.first.second, cell.second); });
}

void VerifyTdGsm(const Click& c, const std::vector<CellKey>& cells)
{
    // Only the CI is stored; the second half of the first cell keeps its earlier value, and
    // ToggleTdGsm does not read it.
    c.first.first = cells.back().first;
    c.manager.VerifyTDGSMNeighbourCells(c.first.first);
}

void ToggleTdGsm(const Click& c, const std::vector<CellKey>& cells)
{
    const CellKey cell = cells.back();
    WithoutMovingTheMap(c.manager, [&] {
        c.manager.ToggleTDGSMNeighbour(c.first.first, cell.first, cell.second);
        // The check runs again after the toggle so that it reflects the changed relation, and
        // inside the guard so that it does not move the map either.
        c.manager.VerifyTDGSMNeighbourCells(c.first.first);
    });
}

void Optimize(const Click& c, const std::vector<CellKey>& cells)
{
    c.first.first = cells.back().first;
    c.manager.OptimizeNeighbours(cells.back().first, cells.back().second);
}

void EditAdvice(const Click& c, const std::vector<CellKey>& cells)
{
    const CellKey cell = cells.back();
    // The first cell cannot be related to itself. With first CI 101 a click on (101, -255) is
    // ignored, while (101, 9) is taken as a different cell and goes on.
    if (cell.first == c.first.first && cell.second == -255)
        return;
    WithoutMovingTheMap(c.manager, [&] { c.manager.EditNeighborAdvice(c.first.first, cell.first, cell.second); });
}

// Adapts a manager method taking CI and LAC to the Act signature. The method is a template
// argument, so each instance is a plain function whose address fits the constant table.
template <void (CMapMgr::*Check)(int, int)>
void CheckCell(const Click& c, const std::vector<CellKey>& cells)
{
    (c.manager.*Check)(cells.back().first, cells.back().second);
}

// Per check type: the cells a click picks, what a plain click and a Shift-click run. A type
// without a row does nothing.
struct CheckRow {
    MapLayerTypeEnum type;
    Pick pick;
    Act plain;
    Act shifted;
};

// A row with the same action in both columns treats a Shift-click like a plain click. A new check
// type needs a row here before the tool reacts to it.
constexpr CheckRow kChecks[] = {
    {MapLayerCellVerify, &CellsToModify, &Modify, &Modify},
    {MapLayerNeighbourCellQuery, &CellsOfTopLayer, &QueryNeighbours, &ToggleNeighbour},
    {MapLayerTDGSMNeighbourCellVerify, &TdGsmCells, &VerifyTdGsm, &ToggleTdGsm},
    {MapLayerNeighborAdvice, &AdviceCells, &Optimize, &EditAdvice},
    {MapLayerFreqAndCPIVerify, &CellsOfTopLayer, &CheckCell<&CMapMgr::VerifyFreqAndCPI>,
     &CheckCell<&CMapMgr::VerifyFreqAndCPI>},
    {MapLayerFreqAndDownCPIVerify, &CellsOfTopLayer, &CheckCell<&CMapMgr::VerifyFreqAndDownCPI>,
     &CheckCell<&CMapMgr::VerifyFreqAndDownCPI>},
    {MapLayerFreqAndCustomCPIVerify, &CellsOfTopLayer, &CheckCell<&CMapMgr::VerifyFreqAndCustomCPI>,
     &CheckCell<&CMapMgr::VerifyFreqAndCustomCPI>},
    {MapLayerSameCodeVerify, &CellsOfTopLayer, &CheckCell<&CMapMgr::VerifySameCode>,
     &CheckCell<&CMapMgr::VerifySameCode>},
    {MapLayerAntennaJudge, &CellsOfTopLayer, &CheckCell<&CMapMgr::JudgeAntennaAngle>,
     &CheckCell<&CMapMgr::JudgeAntennaAngle>},
};

const CheckRow* RowOf(MapLayerTypeEnum type)
{
    for (const CheckRow& row : kChecks) {
        if (row.type == type)
            return &row;
    }
    return nullptr;
}

}  // namespace

CString CMoToolCellVerify::GetToolName()
{
    return ToolName();
}

void CMoToolCellVerify::SetCursor()
{
    SetMapPointer(moLib::MousePointer::Cross);
}

void CMoToolCellVerify::OnMouseDownInMap(short button, short shift, long x, long y)
{
    if (!m_pMap || ZoomByDrag(*m_pMap, button, shift, x, y))
        return;
    // Handled before the row and manager tests, as clearing needs neither. Reset is virtual, so on
    // the antenna tool this removes the judgement lines.
    if (button == moLib::MouseButton::Right && m_eCheckType == MapLayerAntennaJudge) {
        Reset();
        return;
    }
    const CheckRow* row = RowOf(m_eCheckType);
    if (button != moLib::MouseButton::Left || !row || !m_pMapMgr)
        return;
    const moLib::CMoPoint point = m_pMap->ToMapPoint(static_cast<float>(x), static_cast<float>(y));
    // Shift as the keyboard holds it now, whatever the event says.
    const bool shifted = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    // The one Shift reading serves both the pick and the action, so releasing the key in between
    // cannot mix the two.
    const Click click{*m_pMapMgr,   m_firstCell, m_bFromVerifyLayer, m_eVerifyLayerType, point.GetX(),
                      point.GetY(), shifted};
    const std::vector<CellKey> cells = row->pick(click);
    if (!cells.empty())
        (shifted ? row->shifted : row->plain)(click, cells);
}

void CMoToolCellVerify::OnDeactivate()
{
    if (!m_pMapMgr)
        return;
    // The log has to be shown before it is cleared, or there would be nothing left to show.
    m_pMapMgr->ShowNCellModifyLog();
    m_pMapMgr->ClearNCellModifyLog();
}

CString CMoToolCellVerify::ToolName()
{
    static const CString sToolName("ToolCellVerify");
    return sToolName;
}

moLib::CMoToolEx* CMoToolCellVerify::CreateTool()
{
    return new CMoToolCellVerify;
}
