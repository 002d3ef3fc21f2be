// The cell check layers' drawing on the tracking layer: items, labels and radius circles.
#include "checks/CCellCheckLayer.h"

#include "checks/CheckItemGeometry.h"
#include "layers/ViewAccess.h"
#include "mapctl/CMap1Ex.h"
#include "molib/geometry/CMoEllipse.h"
#include "molib/geometry/CMoLine.h"

void CCellCheckLayer::PrepareItems()
{
    // Items made before the features last changed are stale, also those of a drawing while a
    // load was adding the features.
    const std::uint64_t stamp = GetFeaturesStamp();
    if (!m_bItemsDirty && stamp == m_itemsStamp)
        return;
    // The stamp was read before the items are cleared and remade, so a change of the features
    // during that work differs from the stored stamp and makes the next drawing start again.
    ClearLineCache();
    m_bItemsDirty = 0;
    m_itemsStamp = stamp;
}

void CCellCheckLayer::AddItem(std::unique_ptr<CCellCheckItem> item)
{
    // An item that fails the test is destroyed when this function returns, so callers must not
    // keep a raw pointer to what they pass in.
    if (checks::IsItemValid(*item))
        m_vecItems.push_back(std::move(item));
}

void CCellCheckLayer::DrawItems()
{
    PrepareItems();
    moLib::CMap1Ex* map = ViewAccess::GetMapPtr(m_pView);
    // Items wholly outside the view are not drawn: a network-wide check may have tens of thousands.
    const moLib::CMoRectangle shown = map->GetExtent();
    // A head shorter than the line is wide shows as a blot, not as a head: far out, lines alone.
    m_bHeadsShow = map->ToMapDistance(m_symLine.IsEmpty() ? 0.0F : m_symLine.GetSize()) <= checks::kHeadLength;
    // While this is set, the drawing helpers only gather lines and labels, which spares a map call
    // for each item.
    m_bDrawing = true;
    // An override of DrawItem must not add or clear items, as that would invalidate this loop's
    // iterators.
    for (const std::unique_ptr<CCellCheckItem>& item : m_vecItems) {
        // An empty extent switches the view test off, so every valid item is drawn.
        if (checks::IsItemValid(*item) &&
            (shown.IsEmpty() ||
             checks::MayShowIn(*item, shown.GetLeft(), shown.GetBottom(), shown.GetRight(), shown.GetTop())))
            DrawItem(item.get());
    }
    m_bDrawing = false;
    FlushDrawing();
}

void CCellCheckLayer::DrawItem(CCellCheckItem* item)
{
    DrawItemLine(item, true);
}

void CCellCheckLayer::DrawItemLine(const CCellCheckItem* item, bool heads, std::optional<COLORREF> colour)
{
    // Lines of one colour collect in one shape. Outside DrawItems, m_bHeadsShow still holds the
    // answer for the scale of the last full drawing.
    checks::AppendItemLines(colour ? m_pendingColouredLines[*colour] : m_pendingLines, *item, heads && m_bHeadsShow);
    if (!m_bDrawing)
        FlushDrawing();
}

void CCellCheckLayer::DrawLabelAt(double x, double y, const CString& text)
{
    m_pendingLabels.push_back({x, y, text});
    if (!m_bDrawing)
        FlushDrawing();
}

void CCellCheckLayer::DrawItemLabel(const CCellCheckItem* item, const CString& text)
{
    // A line from (116.0, 40.0) to (116.2, 40.4) gets its label at (116.1, 40.2).
    DrawLabelAt((item->m_dX1 + item->m_dX2) / 2.0, (item->m_dY1 + item->m_dY2) / 2.0, text);
}

void CCellCheckLayer::DrawRadiusCircle(const moLib::CMoPoint& point, double radius, BOOL vertical,
                                       std::optional<COLORREF> colour)
{
    const double x = point.GetX();
    const double y = point.GetY();
    // Longitude and latitude have separate half-widths, worked out from the point's latitude.
    const checks::RadiusDegrees d = checks::RadiusInDegrees(y, radius);
    if (!m_symCircle.IsEmpty()) {
        const moLib::CMoEllipse circle = moLib::CMoEllipse::Make(x - d.lon, y + d.lat, x + d.lon, y - d.lat);
        // Goes to the map at once even during DrawItems, so the gathered lines and labels are
        // drawn after it.
        ViewAccess::GetMapPtr(m_pView)->DrawShape(circle, m_symCircle.GetDispatch());
    }
    const double endX = vertical ? x : x + d.lon;
    const double endY = vertical ? y + d.lat : y;
    const double line[] = {x, y, endX, endY};
    (colour ? m_pendingColouredLines[*colour] : m_pendingLines).AddPart(line);
    CString label;
    label.Format("半径:%.2f(m)", radius);
    // This has to follow the adding of the line: outside DrawItems it is this call that flushes
    // both.
    DrawLabelAt((x + endX) / 2.0, (y + endY) / 2.0, label);
}

void CCellCheckLayer::FlushDrawing()
{
    moLib::CMap1Ex* map = ViewAccess::GetMapPtr(m_pView);
    if (!m_pendingLines.IsEmpty() && !m_symLine.IsEmpty())
        map->DrawShape(moLib::CMoLine::Make(m_pendingLines), m_symLine.GetDispatch());
    m_pendingLines.Clear();
    if (!m_symLine.IsEmpty() && !m_pendingColouredLines.empty()) {
        // The coloured lines borrow the shared line symbol, so its own colour is kept here and put
        // back after the loop; otherwise later plain lines would take the last colour used.
        const COLORREF own = m_symLine.GetColor();
        for (const auto& [colour, lines] : m_pendingColouredLines) {
            m_symLine.SetColor(colour);
            map->DrawShape(moLib::CMoLine::Make(lines), m_symLine.GetDispatch());
        }
        m_symLine.SetColor(own);
    }
    // Emptied even when there is no line symbol, so that undrawable lines do not pile up from one
    // drawing to the next.
    m_pendingColouredLines.clear();
    if (!m_symText.IsEmpty()) {
        for (const PendingLabel& label : m_pendingLabels)
            map->DrawText(label.text, moLib::CMoPoint::Make(label.x, label.y), m_symText.GetDispatch());
    }
    m_pendingLabels.clear();
}
