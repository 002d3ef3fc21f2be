/*
 * Measures the angle, seen from a cell, between a chosen point and the cell's antenna azimuth. The
 * first click stores the point and sets the prompt; the second looks up a cell, and Measure then
 * fills the label and two lines that meet at the cell. m_bAwaitFirst tells the two clicks apart,
 * and m_bResultReady is set only after a complete measurement. Reset returns to waiting for the
 * first point and runs on a right press and before each measurement, so an old result never stays
 * beside a new one.
 */
#include "tools/CMoToolDegreeDistance.h"

#include "afx/core/CWinApp.h"
#include "afx/core/ProductCaption.h"
#include "afx/dialogs/MessageBox.h"
#include "cells/CCellLayer.h"
#include "forgeworks/CellParamRecord.h"
#include "mapctl/CMap1Ex.h"
#include "mapctl/CreateLine.h"
#include "mapmgr/CMapMgr.h"
#include "molib/control/IMapEvents.h"
#include "molib/control/MousePointers.h"
#include "molib/geometry/CMoParts.h"
#include "network/CellLookups.h"
#include "tools/AzimuthAngle.h"
#include "tools/MeasureSymbols.h"

namespace {
constexpr COLORREF kLineColour = 0xFF0000;
constexpr long kLineSymbolType = 1;
constexpr short kDashStyle = 2;
constexpr int kOmnidirectional = 360;
constexpr double kUnset = -255.0;

moLib::CMoSymbol MakeLineSymbol(short style)
{
    moLib::CMoSymbol symbol;
    if (!symbol.CreateDispatch("MapObjects2.Symbol"))
        FailMeasureObject("创建Symbol失败！");
    symbol.SetSymbolType(kLineSymbolType);
    symbol.SetStyle(style);
    symbol.SetSize(1);
    symbol.SetColor(kLineColour);
    return symbol;
}

// The line can be const because the wrapper itself does not change; the parts belong to the map
// object behind it.
void ClearParts(const moLib::CMoLine& line)
{
    moLib::CMoParts parts = line.GetParts();
    while (parts.GetCount() > 0)
        parts.Remove(0);
}

// The line's only part becomes the one of a line from one point to the other.
void SetSegment(const moLib::CMoLine& line, const moLib::CMoPoint& from, const moLib::CMoPoint& to)
{
    // Cleared before the new segment is made, so when CreateLine fails the line stays empty rather
    // than keeping an old segment, and HasLines reports FALSE.
    ClearParts(line);
    if (const moLib::CMoLine segment = CreateLine(from.GetX(), from.GetY(), to.GetX(), to.GetY()); !segment.IsEmpty())
        line.GetParts().Add(segment.GetParts().Item(0));
}

void Refuse(const CString& text)
{
    // Without a main window to own the box, as during start-up or shutdown, AfxMessageBox is used
    // instead.
    CWnd* owner = AfxGetMainWnd();
    if (owner)
        owner->MessageBox(text, kProductCaption, MB_ICONEXCLAMATION);
    else
        AfxMessageBox(text, MB_ICONEXCLAMATION);
}
}  // namespace

CMoToolDegreeDistance::CMoToolDegreeDistance()
{
    // The points and lines are made once here; later clicks only set their coordinates and parts,
    // so each must exist before the first click.
    if (!m_firstPoint.CreateDispatch("MapObjects2.Point"))
        FailMeasureObject("创建Point1失败！");
    if (!m_cellPoint.CreateDispatch("MapObjects2.Point"))
        FailMeasureObject("创建Point2失败！");
    if (!m_azimuthEnd.CreateDispatch("MapObjects2.Point"))
        FailMeasureObject("创建Point3失败！");
    if (!m_cellLine.CreateDispatch("MapObjects2.Line") || !m_azimuthLine.CreateDispatch("MapObjects2.Line"))
        FailMeasureObject("创建Line失败！");
    m_cellSymbol = MakeLineSymbol(0);
    m_azimuthSymbol = MakeLineSymbol(kDashStyle);
    m_textSymbol = MakeMeasureTextSymbol("创建Symbol失败！!");
}

CString CMoToolDegreeDistance::GetToolName()
{
    return ToolName();
}

void CMoToolDegreeDistance::SetCursor()
{
    SetMapPointer(moLib::MousePointer::Cross);
}

void CMoToolDegreeDistance::OnMouseDownInMap(short button, short /*shift*/, long x, long y)
{
    if (m_pMap == nullptr)
        return;
    // Abandons a half-finished measurement or clears a finished one. The cursor is set again
    // because it may still be the cell-picking one.
    if (button == moLib::MouseButton::Right) {
        Reset();
        SetCursor();
        return;
    }
    const moLib::CMoPoint point = m_pMap->ToMapPoint(static_cast<float>(x), static_cast<float>(y));
    if (point.IsEmpty())
        return;
    // The first click needs no cell, only a position; the changed cursor and the prompt show that
    // a cell is expected next.
    if (m_bAwaitFirst) {
        m_firstPoint.SetX(point.GetX());
        m_firstPoint.SetY(point.GetY());
        m_strLabel = kPrompt;
        SetMapPointer(moLib::MousePointer::PickCell);
        m_bAwaitFirst = false;
        return;
    }
    CellParamRecord cell;
    if (!FindClickedCell(point.GetX(), point.GetY(), cell))
        return;  // no cell there: the tool keeps waiting for one
    // Copied out before Reset and written back below, so the measurement does not depend on what
    // Reset does to the point.
    const double firstX = m_firstPoint.GetX();
    const double firstY = m_firstPoint.GetY();
    Reset();
    SetCursor();
    // The tool has been reset by now, so after a refused cell the user starts again with the first
    // point, unlike after a click that found no cell.
    if (const CString refusal = Refusal(cell); !refusal.IsEmpty()) {
        Refuse(refusal);
        return;
    }
    m_firstPoint.SetX(firstX);
    m_firstPoint.SetY(firstY);
    Measure(cell);
}

bool CMoToolDegreeDistance::FindClickedCell(double x, double y, CellParamRecord& cell) const
{
    if (m_pMapMgr == nullptr)
        return false;
    int protocol = 0;
    // The lookup also reports the protocol of the cells it found, which FindCellByCI needs to tell
    // apart equal CIs of different networks.
    const std::vector<CellKey> cells = m_pMapMgr->GetCellsAtPoint(x, y, &protocol);
    if (cells.empty())
        return false;
    // The last cell under the point, looked up as its own layer's network names cells (a GSM
    // cell by CI and LAC, never by a CI another network's cell may share).
    const auto [ci, lac] = cells.back();
    return FindCellByCI(protocol, ci, lac, cell);
}

CString CMoToolDegreeDistance::Refusal(const CellParamRecord& cell)
{
    // A beam of 360 degrees has no main direction to measure an angle against.
    if (cell.BeamWidth == kOmnidirectional)
        return "全向小区不能做为测量小区！";
    // One missing coordinate is enough to refuse, since the cell is the vertex of the angle.
    if (cell.Longitude == kUnset || cell.Latitude == kUnset)
        return "该小区没有经纬度，不能测量夹角！";
    return CString();
}

void CMoToolDegreeDistance::Measure(const CellParamRecord& cell)
{
    // The manager is known to be set, because FindClickedCell fails without it. With no top cell
    // layer the radius passed on is 0.
    CCellLayer* top = m_pMapMgr->GetTopCellLayer();
    const int radius = top ? top->GetBSRadius() : 0;
    double endX = 0.0;
    double endY = 0.0;
    // Besides the angle this yields the far end of the azimuth line in endX and endY.
    const std::optional<double> angle = AngleToAzimuth(m_firstPoint.GetX(), m_firstPoint.GetY(), cell.Longitude,
                                                       cell.Latitude, cell.Azimuth, radius, endX, endY);
    // The Reset before this call has already emptied the label and lines, so the refusal leaves no
    // partial result.
    if (!angle) {
        Refuse("该小区没有方位角，不能测量夹角！");
        return;
    }
    // An angle of 37.456 is shown as 37.46.
    m_strLabel.Format("夹角: %.2f 度", *angle);
    m_cellPoint.SetX(cell.Longitude);
    m_cellPoint.SetY(cell.Latitude);
    m_azimuthEnd.SetX(endX);
    m_azimuthEnd.SetY(endY);
    // The solid line runs from the first point to the cell and the dashed one from the cell along
    // its azimuth, so the measured angle lies between them at the cell.
    SetSegment(m_cellLine, m_firstPoint, m_cellPoint);
    SetSegment(m_azimuthLine, m_cellPoint, m_azimuthEnd);
    // Set last, once the label and both lines are in place.
    m_bResultReady = TRUE;
}

BOOL CMoToolDegreeDistance::HasLines() const
{
    // Both lines are needed to show an angle; one whose segment could not be made has no parts and
    // gives FALSE.
    return m_cellLine.GetParts().GetCount() > 0 && m_azimuthLine.GetParts().GetCount() > 0;
}

void CMoToolDegreeDistance::Reset()
{
    CMoToolEx::Reset();
    ClearParts(m_cellLine);
    ClearParts(m_azimuthLine);
    m_strLabel.Empty();
    // The next click is taken as a first point again, whichever step the tool was in.
    m_bAwaitFirst = true;
    m_bResultReady = FALSE;
}

CString CMoToolDegreeDistance::ToolName()
{
    static const CString sToolName("ToolDegreeDistance");
    return sToolName;
}

moLib::CMoToolEx* CMoToolDegreeDistance::CreateTool()
{
    return new CMoToolDegreeDistance;
}
