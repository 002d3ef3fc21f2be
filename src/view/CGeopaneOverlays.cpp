// The view's own overlays, drawn after every tracking-layer draw: the grid, the scale bar, the
// measuring tools' lines and labels, and the highlight of the select tool's selections with the
// selected layer in the status bar.
#include "view/CGeopane.h"

#include "afx/frames/CFrameWnd.h"
#include "afx/gdi/CDC.h"
#include "afx/gdi/CPen.h"
#include "basekit/config/CSystemConfig.h"
#include "basekit/geo/GeoMath.h"
#include "mapctl/CMoToolManager.h"
#include "molib/geometry/CMoParts.h"
#include "molib/geometry/PathData.h"
#include "tools/CMoToolDegreeDistance.h"
#include "tools/CMoToolDistance.h"
#include "tools/CMoToolMeasureMileage.h"
#include "tools/CMoToolSelect.h"
#include "tools/CMoToolStarDistance.h"
#include "view/MapFrameServices.h"

namespace {
constexpr COLORREF kGridColour = RGB(192, 192, 192);
// Larger than any index DrawSelect expects, so the first real layer index replaces it. If it is
// still there after the loop, no visible selected layer was found in the map.
constexpr int kNoLayerIndex = 0xFFFF;
// The square around a selected point: sides 10 pixels from it, 2 pixels wide, the second pixel
// outwards, so that the outline is 22 pixels across.
constexpr int kSquareSide = 22;
constexpr int kSquareLineWidth = 2;

// Restores the pen, brush and font a drawer selected when it returns.
class SelectedTools {
public:
    // Selecting a stock object returns the one it displaces, so these three calls both save the
    // old tools and set a known start: black pen, no fill, default GUI font. The empty brush is
    // what lets Rectangle draw a bare outline over the map instead of a filled box.
    explicit SelectedTools(CDC* dc)
        : m_dc(dc), m_pen(dc->SelectStockObject(BLACK_PEN)), m_brush(dc->SelectStockObject(NULL_BRUSH)),
          m_font(dc->SelectStockObject(DEFAULT_GUI_FONT))
    {}
    ~SelectedTools()
    {
        m_dc->SelectObject(m_font);
        m_dc->SelectObject(m_brush);
        m_dc->SelectObject(m_pen);
    }
    // A copy would put the saved tools back a second time, at the end of its own life, so copying
    // is ruled out.
    SelectedTools(const SelectedTools&) = delete;
    SelectedTools& operator=(const SelectedTools&) = delete;

private:
    CDC* m_dc;
    CGdiObject* m_pen;
    CGdiObject* m_brush;
    CGdiObject* m_font;
};
}  // namespace

// Divides the client area into nGridCount columns and rows by whole-pixel steps. With a width of
// 1000 and a count of 3, dx is 333 and the vertical lines stand at 0, 333 and 666; the odd pixel
// goes to the last column. The first line of each direction lies on the left or top edge, and none
// is drawn for the right or bottom edge.
void CGeopane::DrawGrid(CDC* pDC)
{
    const struct_OtherOption& option = g_systemConfig.GetOtherOption();
    // A count below 1 has to leave here, because the count is the divisor for both steps below.
    if (option.bShowGrid != 1 || option.nGridCount < 1)
        return;
    CRect client;
    GetClientRect(&client);
    const int count = option.nGridCount;
    const int dx = client.Width() / count;
    const int dy = client.Height() / count;
    SelectedTools tools(pDC);
    CPen pen(PS_SOLID, 1, kGridColour);
    pDC->SelectObject(&pen);
    for (int i = 0; i < count; ++i) {
        pDC->MoveTo(client.left + i * dx, client.top);
        pDC->LineTo(client.left + i * dx, client.bottom);
        pDC->MoveTo(client.left, client.top + i * dy);
        pDC->LineTo(client.right, client.top + i * dy);
    }
}

// The bar keeps a fixed length of 130 pixels, and its label tells what that length measures on the
// map at the current zoom. Nothing is rounded to a handy distance, so the number changes with each
// zoom.
void CGeopane::DrawScale(CDC* pDC)
{
    if (!m_bShowScaleBar || m_nScene == 1)
        return;
    CRect client;
    GetClientRect(&client);
    // The box hangs from the bottom left corner of the client area. In an 800 by 600 client it
    // spans (5, 565) to (175, 595); the bar then runs from x 25 to x 155 at y 586, with end ticks
    // from y 581 to y 591.
    const CRect box(client.left + 5, client.bottom - 35, client.left + 175, client.bottom - 5);
    SelectedTools tools(pDC);
    pDC->Rectangle(&box);
    const int left = box.left + 20;
    const int right = box.right - 20;
    const int top = box.top + 9;
    const int bottom = box.bottom - 9;
    pDC->MoveTo(left, bottom - 5);
    pDC->LineTo(left, bottom + 5);
    pDC->MoveTo(right, bottom - 5);
    pDC->LineTo(right, bottom + 5);
    pDC->MoveTo(left, bottom);
    pDC->LineTo(right, bottom);
    // Both ends are converted at the same screen height, so the distance is taken along a
    // horizontal stretch of the screen. The conversion goes through the map control, which makes
    // the label follow the current extent.
    const moLib::CMoPoint from = m_map.ToMapPoint(static_cast<float>(left), static_cast<float>(top));
    const moLib::CMoPoint to = m_map.ToMapPoint(static_cast<float>(right), static_cast<float>(top));
    // The frame and the bar are on the screen already; without both map points only the label is
    // left out.
    if (from.IsEmpty() || to.IsEmpty())
        return;
    CString text;
    text.Format("%.1f(m)", CalDistance(from.GetX(), from.GetY(), to.GetX(), to.GetY()));
    // SelectedTools covers only pen, brush and font, so the text alignment and background mode are
    // saved and put back by hand. With TA_CENTER and TA_BOTTOM the point given to TextOut is the
    // middle of the text's lower edge, which puts the label just above the bar.
    const UINT align = pDC->SetTextAlign(TA_CENTER | TA_BOTTOM);
    const int mode = pDC->SetBkMode(TRANSPARENT);
    pDC->TextOut((left + right) / 2, (top + bottom) / 2, text);
    pDC->SetBkMode(mode);
    pDC->SetTextAlign(align);
}

// Does two jobs in one walk over the selections: it highlights each one, and it finds the selected
// layer with the smallest index for the status bar. Layers hidden in their settings are passed
// over for both, so a hidden layer is neither highlighted nor named.
void CGeopane::DrawSelect(CDC* pDC)
{
    const CMoToolSelect* select = GetSelectTool();
    if (!select)
        return;
    const moLib::CMoSymbol& symbol = select->GetSymbol();
    int topIndex = kNoLayerIndex;
    for (const auto& [name, selection] : select->GetSelections()) {
        if (!CMapMgr::IsLayerVisibleInSetting(name))
            continue;
        // Selected points get a square each, all in one pass: a selection may hold a hundred
        // thousand of them.
        if (!pDC || !m_map.DrawPointSquares(selection, kSquareSide, kSquareLineWidth, RGB(0, 0, 0))) {
            // The slower road, taken without a device context or when DrawPointSquares declines
            // the selection: every shape is drawn singly with the select tool's symbol. The Shape
            // field is fetched once, before the loop, and yields the shape of whichever record the
            // recordset stands on.
            moLib::CMoRecordset records = selection;
            const moLib::CMoField shapeField = records.GetFields().Item("Shape");
            for (records.MoveFirst(); !records.GetEOF(); records.MoveNext()) {
                const moLib::CMoShape shape = shapeField.GetShape();
                if (!shape.IsEmpty())
                    m_map.DrawShape(shape, symbol.GetDispatch());
            }
        }
        // A negative index does not count. Among the others the smallest wins: selections on
        // layers 4 and 2 leave 2, whatever order they come in.
        const int index = m_mapMgr.GetMapLayerIndex(name);
        if (index >= 0 && index < topIndex)
            topIndex = index;
    }
    // The text stays empty when no layer was found, and that empty text is also sent on, so the
    // pane is cleared after the last selection goes.
    CString text;
    if (topIndex != kNoLayerIndex) {
        text = "选择图层: ";
        text += m_mapMgr.GetMapLayerName(topIndex);
    }
    // Only a change is shown, and without painting the pane now: this runs inside the map's paint.
    auto* frame = dynamic_cast<MapFrameServices*>(GetParentFrame());
    if (!frame || text == m_strSelectStatus)
        return;
    // Remembered before the pane is set, so that the next paint with the same selections stops at
    // the comparison above.
    m_strSelectStatus = text;
    frame->SetStatusPaneText(1, text, FALSE);
}

// Anchors the text at a map point, the top left of the current extent. The point is worked out
// anew at every draw, so the text stays in the corner of the window while the map is panned or
// zoomed. Without an extent or a point object nothing is drawn.
void CGeopane::DrawTextAtExtentCorner(const CString& text, const moLib::CMoTextSymbol& symbol)
{
    const moLib::CMoRectangle extent = m_map.GetExtent();
    moLib::CMoPoint corner;
    if (extent.IsEmpty() || !corner.CreateDispatch("MapObjects2.Point"))
        return;
    corner.SetX(extent.GetLeft());
    corner.SetY(extent.GetTop());
    m_map.DrawText(text, corner, symbol.GetDispatch());
}

// Labels a line halfway between its ends, in map coordinates: ends at (100, 20) and (104, 30) put
// the text at (102, 25). The length is handed in by the caller and not derived from the two
// points.
void CGeopane::DrawMetresBetween(double metres, const moLib::CMoPoint& from, const moLib::CMoPoint& to,
                                 const moLib::CMoTextSymbol& symbol)
{
    moLib::CMoPoint middle;
    if (!middle.CreateDispatch("MapObjects2.Point"))
        return;
    middle.SetX((from.GetX() + to.GetX()) / 2.0);
    middle.SetY((from.GetY() + to.GetY()) / 2.0);
    CString label;
    label.Format("%.1f(m)", metres);
    m_map.DrawText(label, middle, symbol.GetDispatch());
}

void CGeopane::DrawDistanceLine()
{
    auto* tool = static_cast<moLib::CMoToolDistance*>(m_map.GetToolManager()->GetTool("ToolDistance"));
    // A line without parts means there is nothing measured, so the total is not shown either.
    if (!tool || tool->GetLine().GetParts().GetCount() == 0)
        return;
    m_map.DrawShape(tool->GetLine(), tool->GetLineSymbol().GetDispatch());
    CString total;
    total.Format("总计距离: %.1f(m)", tool->GetTotal());
    DrawTextAtExtentCorner(total, tool->GetTextSymbol());
    const moLib::CMoPoints points = tool->GetPoints();
    const std::vector<double> segments = tool->GetSegmentDistances();
    // Segment i joins points i and i + 1, so three points have two labels, and the last point gets
    // its mark only. The check against the segment list keeps a list shorter than the points from
    // being read past its end; such points are still marked.
    for (long i = 0; i < points.GetCount(); ++i) {
        const moLib::CMoPoint point = points.Item(i);
        m_map.DrawShape(point, tool->GetPointSymbol().GetDispatch());
        if (i + 1 < points.GetCount() && static_cast<std::size_t>(i) < segments.size())
            DrawMetresBetween(segments[static_cast<std::size_t>(i)], point, points.Item(i + 1), tool->GetTextSymbol());
    }
}

// Draws distances that all start at one centre: the lines, the centre's mark, and then each end
// with its own label. Both a centre and at least one end are needed before anything appears.
void CGeopane::DrawStarDistance()
{
    auto* tool = static_cast<moLib::CMoToolStarDistance*>(m_map.GetToolManager()->GetTool("ToolStarDistance"));
    if (!tool)
        return;
    const moLib::CMoPoints ends = tool->GetEndPoints();
    const moLib::CMoPoint centre = tool->GetCenter();
    if (centre.IsEmpty() || ends.GetCount() == 0)
        return;
    m_map.DrawShape(tool->GetLine(), tool->GetLineSymbol().GetDispatch());
    m_map.DrawShape(centre, tool->GetPointSymbol().GetDispatch());
    const std::vector<double> distances = tool->GetDistances();
    // End i belongs to distance i. The loop stops at the shorter of the two lists, so an end
    // without a distance gets neither mark nor label here.
    for (long i = 0; i < ends.GetCount() && static_cast<std::size_t>(i) < distances.size(); ++i) {
        const moLib::CMoPoint end = ends.Item(i);
        m_map.DrawShape(end, tool->GetPointSymbol().GetDispatch());
        DrawMetresBetween(distances[static_cast<std::size_t>(i)], end, centre, tool->GetTextSymbol());
    }
}

// Lines and label are drawn independently of each other, because the tool can have a label, such
// as its prompt, while it has no lines yet.
void CGeopane::DrawDegreeDistance()
{
    auto* tool =
        static_cast<CMoToolDegreeDistance*>(m_map.GetToolManager()->GetTool(CMoToolDegreeDistance::ToolName()));
    if (!tool)
        return;
    if (tool->HasLines()) {
        m_map.DrawShape(tool->GetCellLine(), tool->GetCellLineSymbol().GetDispatch());
        m_map.DrawShape(tool->GetAzimuthLine(), tool->GetAzimuthLineSymbol().GetDispatch());
        // The ready flag is used up by the first draw that sees it. It is cleared before the flash
        // starts because the flash repaints this overlay, and a flag still set would start another
        // flash from each repaint.
        if (tool->IsResultReady()) {
            // Both lines blink together on the map's timer, which repaints the overlay itself.
            tool->ClearResultReady();
            // Starts from an empty line and gives it the first part of each measured line. As two
            // separate parts they flash as one shape without a stroke joining them.
            moLib::CMoLine both = moLib::CMoLine::Make(moLib::PathData());
            both.GetParts().Add(tool->GetCellLine().GetParts().Item(0));
            both.GetParts().Add(tool->GetAzimuthLine().GetParts().Item(0));
            m_map.FlashShape(both, 3);
        }
    }
    if (!tool->GetLabel().IsEmpty())
        DrawTextAtExtentCorner(tool->GetLabel(), tool->GetTextSymbol());
}

void CGeopane::DrawMileage()
{
    auto* tool =
        static_cast<CMoToolMeasureMileage*>(m_map.GetToolManager()->GetTool(CMoToolMeasureMileage::ToolName()));
    // The measurement shows while its layer's stored setting shows the layer.
    if (!tool || tool->GetLine().GetParts().GetCount() == 0 || !CMapMgr::IsLayerVisibleInSetting(tool->GetLayerName()))
        return;
    CString total;
    total.Format("总计里程: %.1f(m)", tool->GetTotal());
    DrawTextAtExtentCorner(total, tool->GetTextSymbol());
    // The ends are tested one by one, so a start without an end is still marked. They are drawn
    // before the line, which therefore lies over the marks, unlike in DrawDistanceLine.
    for (const moLib::CMoPoint& end : {tool->GetStartPoint(), tool->GetEndPoint()})
        if (!end.IsEmpty())
            m_map.DrawShape(end, tool->GetPointSymbol().GetDispatch());
    m_map.DrawShape(tool->GetLine(), tool->GetLineSymbol().GetDispatch());
}
