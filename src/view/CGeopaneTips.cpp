/*
 * Shows a small window with a record's values when the mouse rests over the map, and does the
 * view's other periodic work on the same timer. Each tick compares the last mouse position with
 * the one noted by an earlier tick; if they agree, GetTipInfo searches the layers, CalacInfoSize
 * measures the lines and ShowTipAt places the window. The pending flag lets one rest be answered
 * once, not at every tick. CreateTipWnd must have succeeded before tips can appear; without the
 * window the timer still does its other work.
 */
#include "view/CGeopane.h"

#include "afx/gdi/CClientDC.h"
#include "afx/window/Keyboard.h"
#include "basekit/project/CProject.h"
#include "mapctl/CMoToolManager.h"
#include "mapmgr/LayerTypes.h"
#include "molib/data/wrappers/CMoMapLayer.h"
#include "molib/data/wrappers/CMoTableDesc.h"
#include "tools/CCellCoverZoneManager.h"
#include "tools/CMoToolAutoCoverVerify.h"

#include <algorithm>
#include <optional>
#include <string_view>

// The view's timer and its hover tips.

namespace {
constexpr UINT kTipWindowId = 0xFFFF;
// The search radius around a resting mouse, in pixels.
constexpr float kTipSearchPixels = 4.0F;

// Whether the layers of the type tip under the current tool (info: the identify tool).
bool IsTipLayerType(int type, bool info)
{
    const HoverTip tip = GetLayerTypeRow(type).tip;
    return tip == HoverTip::EveryField || (info && tip != HoverTip::None);
}
}  // namespace

// The window starts hidden and without size, since ShowTipAt gives it its place and size each
// time.
BOOL CGeopane::CreateTipWnd()
{
    if (!m_wndTip.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kTipWindowId))
        return FALSE;
    m_wndTip.ShowWindow(SW_HIDE);
    return TRUE;
}

void CGeopane::HideTip()
{
    if (m_wndTip.GetSafeHwnd())
        m_wndTip.ShowWindow(SW_HIDE);
}

BOOL CGeopane::IsCursorOverMap(const CPoint& cursor)
{
    CWnd* map = GetMapWnd();
    if (!map)
        return FALSE;
    // Only a point inside the map can lie over it or a child of it. Every view asks on every
    // tick, and what lies under a point is a question to the display server.
    CRect mapRect;
    map->GetWindowRect(&mapRect);
    if (!mapRect.PtInRect(cursor))
        return FALSE;
    CWnd* under = CWnd::WindowFromPoint(cursor);
    if (!under)
        return FALSE;
    // The window under the cursor may be the map itself or a child of it. Anything else, such as a
    // dialog lying over the map, means the cursor is not on the map although it is inside the
    // rectangle.
    return under->GetSafeHwnd() == map->GetSafeHwnd() || map->IsChild(under);
}

void CGeopane::OnTimer(UINT_PTR)
{
    CPoint cursor;
    GetCursorPos(&cursor);
    // A rest takes at least two ticks: one that notes the position in the branch below, and a
    // later one that finds the last mouse position unchanged.
    const bool rested = m_nLastMouseX == m_nTickMouseX && m_nLastMouseY == m_nTickMouseY;
    if (rested && IsCursorOverMap(cursor)) {
        if (m_wndTip.GetSafeHwnd() && m_bTipPending) {
            m_vecTipLines = GetTipInfo(m_nLastMouseX, m_nLastMouseY);
            if (m_vecTipLines.empty())
                HideTip();
            else
                ShowTipAt(m_vecTipLines);
            // Cleared also when the search found nothing, so that a still mouse over an empty spot
            // does not search all layers again at each tick.
            m_bTipPending = FALSE;
        }
    }
    else {
        // The hit test above needed screen coordinates; the noted position is kept in client
        // coordinates, like the last mouse position it is compared with.
        ScreenToClient(&cursor);
        m_nTickMouseX = cursor.x;
        m_nTickMouseY = cursor.y;
        HideTip();
    }
    if (m_pCellCoverZoneMgr)
        m_pCellCoverZoneMgr->Refresh();
    // The key state only matters to the verify tool (and is a question to the display server).
    if (m_map.GetToolManager()->GetCurToolName() == CMoToolAutoCoverVerify::ToolName()) {
        // The high bit of GetKeyState tells whether the key is down now. It is reduced to 1 or 0
        // so that the comparison below redraws the tracking layer only when the key goes down or
        // up.
        const BYTE ctrl = (GetKeyState(VK_CONTROL) & 0x8000) ? 1 : 0;
        if (ctrl != m_bLastCtrl) {
            m_bLastCtrl = ctrl;
            m_mapMgr.SetAutoCoverCtrlKey(ctrl);
            m_map.RefreshTrackingLayer();
        }
    }
    Default();
}

void CGeopane::ShowTipAt(std::vector<CString>& lines)
{
    const CSize size = CalacInfoSize(lines);
    CRect client;
    GetClientRect(&client);
    int left = m_nLastMouseX;
    int top = m_nLastMouseY;
    // A tip that would cross the right or bottom edge is moved back by its whole size, so that it
    // ends at the mouse instead of starting there. At x 780 with a width of 100 in a client 800
    // wide, left becomes 680.
    if (left + size.cx > client.right)
        left -= size.cx;
    if (top + size.cy > client.bottom)
        top -= size.cy;
    m_wndTip.SetWindowPos(nullptr, left, top, size.cx, size.cy, SWP_SHOWWINDOW | SWP_FRAMECHANGED);
    m_wndTip.SetTipLines(lines);
    m_wndTip.DrawTip();
}

// Takes the layers from index 0 on and stops at the first visible one of a suitable type with a
// record near the point, so a tip describes one record of one layer. An empty result means that
// there is nothing to show.
std::vector<CString> CGeopane::GetTipInfo(long x, long y)
{
    // Only the identify tool looks at data layers; automatic-coverage layers answer either tool.
    const bool info = m_map.GetToolManager()->GetCurToolName() == "ToolInfo";
    if (!g_project)
        return {};
    moLib::CMoLayers& layers = m_map.GetLayers();
    const moLib::CMoShape around(m_map.ToMapPoint(static_cast<float>(x), static_cast<float>(y)));
    // The pixel radius becomes a map distance at the current zoom, so the catch area looks equally
    // large on the screen at every scale.
    const double distance = m_map.ToMapDistance(kTipSearchPixels);
    moLib::CMoRecordset found;
    const CMapLayerSetting* setting = nullptr;
    for (short index = 0; index < layers.GetCount() && !setting; ++index) {
        moLib::CMoMapLayer layer(layers.Item(index));
        if (layer.IsEmpty())
            continue;
        const CMapLayerSetting* candidate = g_project->GetMapLayerSettingByName(layer.GetName());
        if (!candidate || !candidate->GetLayerVisibility() || !IsTipLayerType(candidate->GetLayerType(), info))
            continue;
        moLib::CMoRecordset records = layer.SearchByDistance(around, distance, "");
        if (!records.IsEmpty() && !records.GetEOF()) {
            found = records;
            // Setting this also ends the loop, and a null setting afterwards means that no layer
            // had a hit.
            setting = candidate;
        }
    }
    if (!setting)
        return {};
    const CString field = setting->GetColorRenderName();
    const moLib::CMoFields fields = found.GetFields();
    // A field the record lacks gives an empty text, so its line still appears with nothing after
    // the equals sign.
    const auto valueOf = [&fields](const char* name) {
        const moLib::CMoField value = fields.Item(name);
        return value.IsEmpty() ? CString() : value.GetValueAsString();
    };
    CString line;
    switch (GetLayerTypeRow(setting->GetLayerType()).tip) {
    case HoverTip::IdentifyCount: line.Format("Count = %s", valueOf(field).GetString()); return {line};
    case HoverTip::IdentifyScannedLevel:
        line.Format("PCCPCH_RSCP_Scan = %s", valueOf(field).GetString());
        return {line};
    case HoverTip::EveryField: {
        std::vector<CString> lines;
        const moLib::CMoTableDesc desc = found.GetTableDesc();
        for (short i = 0; i < desc.GetFieldCount(); ++i) {
            const CString name = desc.GetFieldName(i);
            if (name == "CUST_LABEL")
                continue;
            line.Format("%s = %s", name.GetString(), valueOf(name).GetString());
            lines.push_back(line);
        }
        return lines;
    }
    // Remaining tip kinds show the one field the layer is coloured by, under its IE name. A layer
    // without a tip cannot arrive here, because IsTipLayerType has turned it away.
    default:
        line.Format("%s = %s", g_project->GetIENameByMapName(field).GetString(), valueOf(field).GetString());
        return {line};
    }
}

CSize CGeopane::CalacInfoSize(std::vector<CString>& lines)
{
    if (lines.empty())
        return CSize(0, 0);
    // Widths counted as the text's code page did: one for an ASCII character, two for any other.
    int longest = 0;
    // The text is read as UTF-8: a byte below 0x80 adds 1, the lead byte of a longer character
    // adds 2, and its continuation bytes add nothing. One Chinese character followed by "A" is
    // four bytes but has a width of 3.
    for (const CString& line : lines) {
        int width = 0;
        for (const char byte : std::string_view(line.GetString(), line.GetLength())) {
            const auto value = static_cast<unsigned char>(byte);
            if (value < 0x80)
                ++width;
            else if ((value & 0xC0) != 0x80)
                width += 2;
        }
        longest = std::max(longest, width);
    }
    return CalacInfoSize(longest, static_cast<int>(lines.size()));
}

// Turns character and line counts into pixels with a small margin: 10 characters of average width
// 6 and 2 lines of height 14 give 65 by 37.
CSize CGeopane::CalacInfoSize(int chars, int lines)
{
    CClientDC dc(this);
    TEXTMETRIC metrics{};
    dc.GetTextMetrics(&metrics);
    return CSize(metrics.tmAveCharWidth * chars + 5, m_wndTip.GetLineHeight() * lines + 9);
}

void CGeopane::OnKillFocus(CWnd* pNewWnd)
{
    CFormView::OnKillFocus(pNewWnd);
    HideTip();
}
