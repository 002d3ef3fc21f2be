// The view's coverage commands: the cell-cover tool in its three modes, the stream-wide coverage
// analyses, and the host's scripted click on a cell and drag over the map.
#include "view/CGeopane.h"

#include "afx/core/Constants.h"
#include "afx/window/Keyboard.h"
#include "cells/CCellLayer.h"
#include "molib/control/IMapEvents.h"
#include "molib/control/TrackHook.h"
#include "molib/geometry/CMoEllipse.h"
#include "molib/geometry/CMoRectangle.h"
#include "tools/CMoToolCellCover.h"
#include "view/SelectToolByCommand.h"

namespace {

constexpr short kShiftKey = 1;
constexpr short kCtrlKey = 2;

// While it lives, the keys of a click's mask read as held, as the user holds them while clicking.
class HeldKeys {
public:
    explicit HeldKeys(short keys)
    {
        afx::testing::SetKeyState(VK_SHIFT, (keys & kShiftKey) != 0);
        afx::testing::SetKeyState(VK_CONTROL, (keys & kCtrlKey) != 0);
    }
    ~HeldKeys() { afx::testing::ClearKeyStates(); }
    HeldKeys(const HeldKeys&) = delete;
    HeldKeys& operator=(const HeldKeys&) = delete;
};

// While it lives, a tool that tracks the mouse from the press gets what a click that does not move
// gives: a rectangle or circle of no size at the point, no line or polygon.
class TrackedClick {
public:
    explicit TrackedClick(const moLib::CMoPoint& point) : m_previous(moLib::GetTrackHook())
    {
        const double x = point.GetX();
        const double y = point.GetY();
        moLib::SetTrackHook([x, y](moLib::TrackKind kind) {
            switch (kind) {
            case moLib::TrackKind::Rectangle: return moLib::CMoShape(moLib::CMoRectangle::Make(x, y, x, y));
            case moLib::TrackKind::Circle: return moLib::CMoShape(moLib::CMoEllipse::Make(x, y, x, y));
            default: return moLib::CMoShape();
            }
        });
    }
    ~TrackedClick() { moLib::SetTrackHook(m_previous); }
    TrackedClick(const TrackedClick&) = delete;
    TrackedClick& operator=(const TrackedClick&) = delete;

private:
    moLib::TrackHook m_previous;
};

}  // namespace

void CGeopane::SelectCellCoverTool(int mode)
{
    SelectToolByCommand<CMoToolCellCover>(TRUE);
    if (auto* tool = static_cast<CMoToolCellCover*>(m_map.GetToolManager()->GetTool(CMoToolCellCover::ToolName()))) {
        tool->SetMapMgr(&m_mapMgr);
        tool->SetMode(mode);
    }
}

void CGeopane::OnMapToolsCellCover()
{
    SelectCellCoverTool(CMoToolCellCover::kSingleCell);
}
void CGeopane::OnMapToolsScannerCellCoverage()
{
    SelectCellCoverTool(CMoToolCellCover::kScannerCell);
}
void CGeopane::OnMapToolsScannerExceedCoverage()
{
    SelectCellCoverTool(CMoToolCellCover::kScannerOverCover);
}

void CGeopane::OnMapToolsFirstCellCover()
{
    m_mapMgr.ShowFirstCellCover();
}
void CGeopane::OnMapToolsSecondCellCover()
{
    m_mapMgr.ShowSecondCellCover();
}
void CGeopane::OnMapToolsValidCellCount()
{
    m_mapMgr.ShowValidCellCount();
}
void CGeopane::OnMapToolsBreakAngle()
{
    m_mapMgr.ShowBreakAngle();
}
void CGeopane::OnMapToolsExceedCoverage()
{
    m_mapMgr.ShowExceedCoverage();
}
void CGeopane::OnMapToolsNoMainServCell()
{
    m_mapMgr.ShowNoMainServCell();
}

BOOL CGeopane::ClickCell(int protocol, int ci, int lac, short shift)
{
    CCellLayer* cells = m_mapMgr.GetCellLayerByProtocol(protocol);
    const moLib::CMoShape sector = cells ? cells->FindCellShape(ci, lac) : moLib::CMoShape();
    if (sector.IsEmpty())
        return FALSE;
    const moLib::CMoPoint point = sector.GetCenter();
    // The click must land on the cell as the tools find cells: the last cell under the point.
    const std::vector<CellKey> under = m_mapMgr.GetCellsAtPoint(point.GetX(), point.GetY());
    if (under.empty() || under.back().first != ci || (protocol == GSM && under.back().second != lac))
        return FALSE;
    // As a press of the mouse, the click puts the keyboard focus on the map (the layers that follow
    // the host's current record tell the map's own clicks by it).
    if (CWnd* map = GetMapWnd())
        map->SetFocus();
    m_map.CenterAt(point.GetX(), point.GetY());
    float x = 0.0F;
    float y = 0.0F;
    m_map.FromMapPoint(point, &x, &y);
    const HeldKeys held(shift);
    const TrackedClick tracked(point);
    m_map.FireMouseDown(moLib::MouseButton::Left, shift, static_cast<long>(x), static_cast<long>(y));
    m_map.FireMouseUp(moLib::MouseButton::Left, shift, static_cast<long>(x), static_cast<long>(y));
    return TRUE;
}

void CGeopane::DragOnMap(double lon1, double lat1, double lon2, double lat2, short shift)
{
    if (CWnd* map = GetMapWnd())
        map->SetFocus();
    float x = 0.0F;
    float y = 0.0F;
    m_map.FromMapPoint(moLib::CMoPoint::Make(lon1, lat1), &x, &y);
    const HeldKeys held(shift);
    const moLib::TrackHook previous = moLib::GetTrackHook();
    const moLib::CMoShape dragged(moLib::CMoRectangle::Make(lon1, lat1, lon2, lat2));
    moLib::SetTrackHook(
        [dragged](moLib::TrackKind kind) { return kind == moLib::TrackKind::Rectangle ? dragged : moLib::CMoShape(); });
    m_map.FireMouseDown(moLib::MouseButton::Left, shift, static_cast<long>(x), static_cast<long>(y));
    moLib::SetTrackHook(previous);
    m_map.FireMouseUp(moLib::MouseButton::Left, shift, static_cast<long>(x), static_cast<long>(y));
}
