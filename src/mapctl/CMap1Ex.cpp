/*
 * Extends the map control with an undoable extent, user drawings and text boxes painted over the
 * map. Mouse events go to the tool manager's current tool; painting comes through
 * AfterTrackingLayerDraw, which draws the stored shapes, then the text boxes, then the current
 * tool's unfinished shape. A text box exists twice, as a child control in pixels and as a
 * rectangle in map coordinates, and DrawTextBoxes brings the two into line at each paint. This
 * class owns the boxes while the text tracker holds plain pointers to them, so a box has to leave
 * the tracker before it is destroyed.
 */
#include "mapctl/CMap1Ex.h"

#include "afx/core/ProductCaption.h"
#include "afx/gdi/CDC.h"
#include "mapctl/CMoToolDraw.h"
#include "mapctl/CMoToolManager.h"
#include "mapctl/CTextTracker.h"
#include "mapctl/CTrackedControl.h"
#include "mapctl/DrawSymbols.h"
#include "mapctl/DrawingCoordinates.h"
#include "mapctl/DrawingsFile.h"
#include "molib/data/raster/CMoImageLayer.h"
#include "molib/data/table/FeatureBox.h"
#include "molib/data/wrappers/CMoMapLayer.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace moLib {

namespace {

// Joins the rectangle with corners (left, top) and (right, bottom), in either order, into box.
void Join(FeatureBox& box, double left, double top, double right, double bottom)
{
    box.Add(left, top);
    box.Add(right, bottom);
}

// An empty rectangle joins nothing.
void Join(FeatureBox& box, const CMoRectangle& rect)
{
    if (rect)
        Join(box, rect.GetLeft(), rect.GetTop(), rect.GetRight(), rect.GetBottom());
}

CMoRectangle RectangleOf(const FeatureBox& box)
{
    return box.IsEmpty() ? CMoRectangle() : CMoRectangle::Make(box.minX, box.minY, box.maxX, box.maxY);
}

// These lists decide behaviour elsewhere: a view tool lets DrawTextBoxes re-fit box widths, and a
// drawing tool lets AfterTrackingLayerDraw paint the shape in progress.
constexpr std::array kViewTools{"ToolZoomIn", "ToolZoomOut", "ToolZoomPan", "ToolCenterAt"};
constexpr std::array kDrawTools{"ToolDrawLine",    "ToolDrawText",    "ToolDrawRect",
                                "ToolDrawEllipse", "ToolDrawPolygon", "ToolStarDistance"};

template <std::size_t N>
BOOL IsOneOf(const CString& name, const std::array<const char*, N>& names)
{
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return name == n; }) ? TRUE : FALSE;
}

// The extent a layer object contributes: a vector layer with records, or an image.
CMoRectangle LayerContribution(LPDISPATCH item)
{
    // The object is tried as a vector layer first and as an image after that. A vector layer
    // without records contributes nothing, whatever extent it reports, and an object of neither
    // kind gives an empty rectangle.
    if (const CMoMapLayer layer(item); layer)
        return layer.GetRecords().GetCount() > 0 ? layer.GetExtent() : CMoRectangle();
    const CMoImageLayer image(item);
    return image ? image.GetExtent() : CMoRectangle();
}

// A pixel coordinate as a LONG: truncated toward zero and held within the control's bound (NaN
// gives 0), where a plain conversion of a far-away point would overflow.
LONG ClientPixel(float pixel)
{
    if (std::isnan(pixel))
        return 0;
    // Two pixels at opposite bounds lie 2,000,000,000 apart, still below the LONG maximum of
    // 2,147,483,647, so a width or height computed from them does not overflow.
    constexpr float bound = static_cast<float>(CMap1Ex::kMaxClientPixel);
    return static_cast<LONG>(std::clamp(pixel, -bound, bound));
}

}  // namespace

IMPLEMENT_DYNCREATE(CMap1Ex, CMap1)

BEGIN_MESSAGE_MAP(CMap1Ex, CMap1)
ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CMap1Ex::CMap1Ex()
    : m_pToolManager(std::make_unique<CMoToolManager>(this)), m_pTextTracker(std::make_unique<CTextTracker>())
{}

CMap1Ex::~CMap1Ex()
{
    // Done here, while both the tracker and the boxes still exist, so that the tracker drops its
    // pointers first.
    DeleteAllTextBoxes();
}

void CMap1Ex::SetExtent(const CMoRectangle& rect)
{
    // Read before the base class changes it; afterwards GetExtent would return the new extent and
    // the back history would record the wrong one.
    CMoRectangle current = GetExtent();
    CMap1::SetExtent(rect);
    m_forwardExtents.clear();
    m_backExtents.push_back(std::move(current));
}

void CMap1Ex::GoBack()
{
    if (m_backExtents.empty())
        return;
    // With extents A and B in the back history and C shown, going back shows B, leaves A behind it
    // and puts C in the forward history. The base class sets the extent, because this class's
    // SetExtent would empty the forward history and record the step as a new change.
    m_forwardExtents.push_back(GetExtent());
    CMap1::SetExtent(m_backExtents.back());
    m_backExtents.pop_back();
}

void CMap1Ex::GoForward()
{
    if (m_forwardExtents.empty())
        return;
    // Mirrors GoBack: the extent being left goes to the back history, and the base class is called
    // for the same reason.
    m_backExtents.push_back(GetExtent());
    CMap1::SetExtent(m_forwardExtents.back());
    m_forwardExtents.pop_back();
}

BOOL CMap1Ex::CanGoBack() const
{
    return m_backExtents.empty() ? FALSE : TRUE;
}

BOOL CMap1Ex::CanGoForward() const
{
    return m_forwardExtents.empty() ? FALSE : TRUE;
}

CMap1Ex::ExtentState CMap1Ex::GetExtentState() const
{
    return {GetExtent(), m_backExtents, m_forwardExtents};
}

void CMap1Ex::RestoreExtentState(const ExtentState& state)
{
    // An empty extent leaves the map where it is, but both histories are still replaced. The base
    // call keeps the restoring itself out of the history.
    if (state.extent)
        CMap1::SetExtent(state.extent);
    m_backExtents = state.back;
    m_forwardExtents = state.forward;
}

void CMap1Ex::MouseDown(short button, short shift, long x, long y)
{
    m_pToolManager->OnMouseDown(button, shift, x, y);
}

void CMap1Ex::MouseMove(short button, short shift, long x, long y)
{
    m_pToolManager->OnMouseMove(button, shift, x, y);
}

void CMap1Ex::MouseUp(short button, short shift, long x, long y)
{
    m_pToolManager->OnMouseUp(button, shift, x, y);
}

void CMap1Ex::DblClick()
{
    m_pToolManager->OnDblClick();
}

void CMap1Ex::AfterTrackingLayerDraw(HDC hDC)
{
    // The order of the loops is the stacking order: polygons lie lowest, then rectangles, ellipses
    // and lines, with text boxes over them.
    for (const CMoPolygon& polygon : m_polygons)
        DrawShape(polygon, m_fillSymbol.GetDispatch());
    for (const CMoRectangle& rect : m_rects)
        DrawShape(rect, m_fillSymbol.GetDispatch());
    for (const CMoEllipse& ellipse : m_ellipses)
        DrawShape(ellipse, m_fillSymbol.GetDispatch());
    for (const CMoLine& line : m_lines)
        DrawShape(line, m_lineSymbol.GetDispatch());
    DrawTextBoxes(hDC);
    // Both tests are needed: a tool may bear a drawing tool's name without being a CMoToolDraw,
    // and such a tool has nothing painted here.
    if (IsDrawTool())
        if (auto* tool = dynamic_cast<CMoToolDraw*>(m_pToolManager->GetCurTool()))
            tool->DrawTracking(hDC);
}

BOOL CMap1Ex::SaveDraw()
{
    DrawingsFileContent content;
    // Makes the text section present even when there are no boxes. LoadDraw tells an empty
    // section, which removes the boxes, from an absent one, which keeps them.
    content.texts.emplace();
    for (const TextBox& text : m_textBoxes)
        content.texts->push_back({text.rect.GetLeft(), text.rect.GetTop(), text.rect.GetRight(), text.rect.GetBottom(),
                                  text.box->GetText()});
    content.lines = m_lines;
    content.rects = m_rects;
    content.polygons = m_polygons;
    content.ellipses = m_ellipses;
    CString message;
    const bool written = WriteDrawingsFile(GetDrawingsFilePath(), content, &message);
    // A message can also come with a successful write, and is then shown as a warning instead of
    // an error.
    if (!message.IsEmpty())
        MessageBox(message, kProductCaption, written ? MB_ICONWARNING : MB_ICONERROR);
    return written ? TRUE : FALSE;
}

void CMap1Ex::AddLine(const CMoLine& line)
{
    // Storing a shape does not repaint; it appears at the next drawing of the tracking layer. The
    // same holds for the other three shape methods.
    if (HasDrawingCoordinates(line))
        m_lines.push_back(line);
}

void CMap1Ex::AddRect(const CMoRectangle& rect)
{
    if (HasDrawingCoordinates(rect))
        m_rects.push_back(rect);
}

void CMap1Ex::AddPolygon(const CMoPolygon& polygon)
{
    if (HasDrawingCoordinates(polygon))
        m_polygons.push_back(polygon);
}

void CMap1Ex::AddEllipse(const CMoEllipse& ellipse)
{
    if (HasDrawingCoordinates(ellipse))
        m_ellipses.push_back(ellipse);
}

void CMap1Ex::LoadDraw()
{
    const CString path = GetDrawingsFilePath();
    CString problem;
    std::optional<DrawingsFileContent> content = ReadDrawingsFile(path, &problem);
    // The problem and the content are tested separately, so shapes already in memory survive a
    // failed read. The icon tells whether the unreadable file could be kept.
    if (!problem.IsEmpty()) {
        CString message;
        const bool kept = KeepUnreadableDrawingsFile(path, problem, &message);
        MessageBox(message, kProductCaption, kept ? MB_ICONWARNING : MB_ICONERROR);
    }
    if (content) {
        // A section the file lacks leaves that kind of shape as it is.
        if (content->texts && GetSafeHwnd()) {
            if (!m_pTextTracker->GetOwner())
                m_pTextTracker->SetOwner(this);
            DeleteAllTextBoxes();
            m_pTextTracker->Clear();
            for (const StoredTextBox& stored : *content->texts) {
                CMoRectangle rect = CMoRectangle::Make(0, 0, 0, 0);
                rect.SetLeft(stored.left);
                rect.SetTop(stored.top);
                rect.SetRight(stored.right);
                rect.SetBottom(stored.bottom);
                RECT pixels;
                MapRectToClientRect(rect, &pixels);
                auto box = std::make_unique<CTrackedControl>();
                // A box whose control cannot be created is left out, and the rest of the section
                // still loads.
                if (!box->CreateByIndex(3, "", this, 0x500010C4, nullptr, 0))
                    continue;
                // The box is anchored to the stored map rectangle, not to one computed back from
                // these pixels, which are truncated and clamped and would shift it.
                box->SetRect(&pixels);
                box->SetText(stored.text);
                // The child window stays hidden; the tracker paints the box from DrawTextBoxes.
                box->ShowWindow(SW_HIDE);
                m_pTextTracker->Add(box.get());
                m_textBoxes.push_back({std::move(box), rect});
            }
        }
        if (content->lines)
            m_lines = std::move(*content->lines);
        if (content->rects)
            m_rects = std::move(*content->rects);
        if (content->polygons)
            m_polygons = std::move(*content->polygons);
        if (content->ellipses)
            m_ellipses = std::move(*content->ellipses);
    }
    // Made on every call, even when no content was read, because AfterTrackingLayerDraw uses these
    // symbols for shapes added later too.
    m_lineSymbol = MakeDrawLineSymbol();
    m_fillSymbol = MakeDrawFillSymbol();
    RefreshTrackingLayer();
}

void CMap1Ex::ClearDraw()
{
    DeleteAllTextBoxes();
    m_pTextTracker->Clear();
    m_lines.clear();
    m_rects.clear();
    m_polygons.clear();
    m_ellipses.clear();
    RefreshTrackingLayer();
}

CMoRectangle CMap1Ex::GetDrawExtent() const
{
    FeatureBox box;
    for (const CMoLine& line : m_lines)
        Join(box, line.GetExtent());
    for (const TextBox& text : m_textBoxes)
        Join(box, text.rect);
    for (const CMoRectangle& rect : m_rects)
        Join(box, rect);
    for (const CMoPolygon& polygon : m_polygons)
        Join(box, polygon.GetExtent());
    for (const CMoEllipse& ellipse : m_ellipses)
        Join(box, ellipse.GetLeft(), ellipse.GetTop(), ellipse.GetRight(), ellipse.GetBottom());
    // Drawings that cover no area (a single point) give no extent.
    const bool isPoint = box.minX == box.maxX && box.minY == box.maxY;
    // A level line, whose minY equals maxY, still passes, since its minX and maxX differ.
    return isPoint ? CMoRectangle() : RectangleOf(box);
}

CMoRectangle CMap1Ex::GetFullExtent() const
{
    FeatureBox box;
    const CMoLayers& layers = GetLayers();
    for (short i = 0; i < layers.GetCount(); ++i)
        Join(box, LayerContribution(layers.Item(i)));
    Join(box, GetDrawExtent());
    CMoRectangle extent = RectangleOf(box);
    if (extent) {
        // One margin serves both directions: an extent 200 wide and 100 high gets 20 on each side
        // and becomes 240 by 140.
        const double margin = 0.1 * std::max(extent.GetWidth(), extent.GetHeight());
        extent.Inset(-margin, -margin);
    }
    return extent;
}

int CMap1Ex::GetLayerIndex(LPDISPATCH layer) const
{
    // Without this test a null layer would be searched for in the collection.
    if (layer == nullptr)
        return -1;
    const CMoLayers& layers = GetLayers();
    for (short i = 0; i < layers.GetCount(); ++i)
        if (layers.Item(i) == layer)
            return i;
    return -1;
}

void CMap1Ex::RefreshTrackingLayer()
{
    GetTrackingLayer().Refresh(TRUE);
}

CString CMap1Ex::CurToolName() const
{
    return m_pToolManager->GetCurToolName();
}

BOOL CMap1Ex::IsViewTool() const
{
    return IsOneOf(CurToolName(), kViewTools);
}

BOOL CMap1Ex::IsDrawTool() const
{
    return IsOneOf(CurToolName(), kDrawTools);
}

BOOL CMap1Ex::IsTextTool() const
{
    return CurToolName() == "ToolDrawText" ? TRUE : FALSE;
}

void CMap1Ex::PixelToMapPoint(const POINT* pixel, CMoPoint& target) const
{
    const CMoPoint point = ToMapPoint(static_cast<float>(pixel->x), static_cast<float>(pixel->y));
    target.SetX(point.GetX());
    target.SetY(point.GetY());
}

void CMap1Ex::ClientRectToMapRect(const RECT* pixels, CMoRectangle& target) const
{
    const CMoPoint topLeft = ToMapPoint(static_cast<float>(pixels->left), static_cast<float>(pixels->top));
    const CMoPoint bottomRight = ToMapPoint(static_cast<float>(pixels->right), static_cast<float>(pixels->bottom));
    target.SetLeft(topLeft.GetX());
    target.SetTop(topLeft.GetY());
    target.SetRight(bottomRight.GetX());
    target.SetBottom(bottomRight.GetY());
}

void CMap1Ex::MapRectToClientRect(const CMoRectangle& source, RECT* pixels) const
{
    float x = 0.0F;
    float y = 0.0F;
    FromMapPoint(CMoPoint::Make(source.GetLeft(), source.GetTop()), &x, &y);
    // Taken over before the second conversion, which reuses x and y.
    pixels->left = ClientPixel(x);
    pixels->top = ClientPixel(y);
    FromMapPoint(CMoPoint::Make(source.GetRight(), source.GetBottom()), &x, &y);
    pixels->right = ClientPixel(x);
    pixels->bottom = ClientPixel(y);
}

BOOL CMap1Ex::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // The text-box tracker's claim on the cursor comes first once the tracker exists.
    if (m_pCursorOwner != nullptr && m_nCursorDelegation == 1) {
        // The owner receives its own handle as the window under the cursor, so it handles the
        // message as if the mouse were over itself. Returning TRUE then keeps the map control from
        // setting its own cursor.
        m_pCursorOwner->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(m_pCursorOwner->GetSafeHwnd()),
                                    MAKELPARAM(static_cast<WORD>(nHitTest), static_cast<WORD>(message)));
        return TRUE;
    }
    return CMap1::OnSetCursor(pWnd, nHitTest, message);
}

// ---- text boxes -------------------------------------------------------------------------

void CMap1Ex::NewTextBox(long x, long y)
{
    if (!IsTextTool())
        return;
    auto box = std::make_unique<CTrackedControl>();
    // The click lies 5 pixels inside the top left corner: at (100, 50) the box spans 95 to 175
    // across and 45 to 68 down.
    const RECT pixels{static_cast<LONG>(x - 5), static_cast<LONG>(y - 5), static_cast<LONG>(x + 75),
                      static_cast<LONG>(y + 18)};
    if (!box->CreateByIndex(3, "", this, 0x50001044, &pixels, 0))
        return;
    // The width must be fitted before AddTextBox, which derives the map anchor from the box's
    // pixels.
    box->FitWidth();
    AddTextBox(std::move(box));
}

void CMap1Ex::AddTextBox(std::unique_ptr<CTrackedControl> box)
{
    CMoRectangle rect = CMoRectangle::Make(0, 0, 0, 0);
    const RECT pixels = box->GetRect();
    ClientRectToMapRect(&pixels, rect);
    // Tested before the tracker learns of the box, so that returning here can destroy it without
    // leaving a pointer behind.
    if (!HasDrawingCoordinates(rect))
        return;
    if (!m_pTextTracker->GetOwner())
        m_pTextTracker->SetOwner(this);
    m_pTextTracker->Add(box.get());
    m_pTextTracker->Select(box.get());
    box->SetEditing(TRUE);
    box->SetFocus();
    // Comes last, because the move empties box, which the lines above still use.
    m_textBoxes.push_back({std::move(box), rect});
}

int CMap1Ex::TextBoxMouseDown(const POINT* point)
{
    if (!IsTextTool())
        return 0;
    if (!m_pTextTracker->GetOwner())
        m_pTextTracker->SetOwner(this);
    const BOOL hit = m_pTextTracker->OnLButtonDown(point, TRUE);
    if (hit)
        for (TextBox& text : m_textBoxes)
            if (m_pTextTracker->IsSelected(text.box.get())) {
                const RECT pixels = text.box->GetRect();
                ClientRectToMapRect(&pixels, text.rect);
            }
    return hit;
}

BOOL CMap1Ex::EditSelectedTextBox()
{
    CTrackedControl* box = m_pTextTracker->GetLastSelected();
    // The last selected box may be null, and a selection alone does not allow editing unless the
    // text tool is current.
    if (!box || !IsTextTool())
        return FALSE;
    box->SetEditing(TRUE);
    const RECT pixels = box->GetRect();
    InvalidateRect(&pixels, TRUE);
    RefreshTrackingLayer();
    box->SetFocus();
    return TRUE;
}

int CMap1Ex::EndTextEdit()
{
    // Deselecting comes before the refresh, so that the repaint finds empty boxes idle and
    // DrawTextBoxes can delete them.
    const int count = m_pTextTracker->DeselectAll();
    RefreshTrackingLayer();
    return count;
}

void CMap1Ex::DeleteAllTextBoxes()
{
    // All boxes leave the tracker before the vector is cleared, since clearing destroys them.
    for (TextBox& text : m_textBoxes)
        m_pTextTracker->Remove(text.box.get());
    m_textBoxes.clear();
}

std::vector<CTrackedControl*> CMap1Ex::GetTextBoxes() const
{
    std::vector<CTrackedControl*> boxes;
    for (const TextBox& text : m_textBoxes)
        boxes.push_back(text.box.get());
    return boxes;
}

void CMap1Ex::DrawTextBoxes(HDC hDC)
{
    // A box left empty goes once nobody edits or selects it; a box resized in pixels takes its
    // map rectangle from them.
    std::erase_if(m_textBoxes, [this](TextBox& text) {
        CTrackedControl& box = *text.box;
        if (box.GetText().IsEmpty() && !box.IsEditing() && !box.IsSelected()) {
            // Returning true destroys the box, so the tracker has to let go of it first.
            m_pTextTracker->Remove(&box);
            return true;
        }
        // IsMoved decides which side leads: for a moved box the pixels set the map rectangle here,
        // and the loop below skips it.
        if (box.IsMoved()) {
            const RECT pixels = box.GetRect();
            ClientRectToMapRect(&pixels, text.rect);
        }
        return false;
    });
    // Every other box follows the map: its pixels from its map rectangle, its width re-fitted
    // after a view tool changed the scale.
    for (TextBox& text : m_textBoxes) {
        CTrackedControl& box = *text.box;
        if (box.IsMoved())
            continue;
        RECT pixels;
        MapRectToClientRect(text.rect, &pixels);
        box.SetRect(&pixels);
        // A box shrunk to zero pixels is not fitted, so its map rectangle survives zooming far
        // out. The tool test stands before FitWidth, so under other tools the width is not
        // touched.
        if (pixels.right != pixels.left && pixels.bottom != pixels.top && IsViewTool() && box.FitWidth()) {
            pixels = box.GetRect();
            ClientRectToMapRect(&pixels, text.rect);
        }
    }
    // AddTextBox and LoadDraw set the owner before adding a box, so a tracker without an owner has
    // none of their boxes to paint.
    if (m_pTextTracker->GetOwner())
        m_pTextTracker->DrawItems(CDC::FromHandle(hDC));
}

}  // namespace moLib
