#pragma once
// The extended map control of a map view: the tool manager and the hand-over of mouse events to
// the current tool, the extent history with back and forward, the stored drawings, the full
// extent, current-tool classification, pixel/map conversions, the tracking-layer refresh and the
// delegation of the mouse cursor to an owner window.

#include "afx/core/CString.h"
#include "afx/gdi/GdiTypes.h"
#include "molib/control/CMap1.h"
#include "molib/geometry/CMoEllipse.h"
#include "molib/geometry/CMoLine.h"
#include "molib/geometry/CMoPoint.h"
#include "molib/geometry/CMoPolygon.h"
#include "molib/geometry/CMoRectangle.h"
#include "molib/symbols/CMoSymbol.h"

#include <deque>
#include <memory>
#include <vector>

class CMoToolManager;
class CTextTracker;
class CTrackedControl;

namespace moLib {

class CMap1Ex : public CMap1 {
    DECLARE_DYNCREATE(CMap1Ex)
public:
    CMap1Ex();
    ~CMap1Ex() override;
    CMap1Ex(const CMap1Ex&) = delete;
    CMap1Ex& operator=(const CMap1Ex&) = delete;

    // Every extent change the program makes goes through here: the forward history is emptied and
    // the current extent is recorded in the back history before rect is shown.
    void SetExtent(const CMoRectangle& rect) override;

    // The map control's events, handed unchanged to the current tool.
    virtual void MouseDown(short button, short shift, long x, long y);
    virtual void MouseMove(short button, short shift, long x, long y);
    virtual void MouseUp(short button, short shift, long x, long y);
    // Draws the stored drawings and, while a drawing tool is current, its shape in progress.
    // The view calls it last in its after-tracking-layer-draw handler.
    virtual void AfterTrackingLayerDraw(HDC hDC);
    virtual void DblClick();
    // Writes the stored drawings into the drawings file (DrawingsFile.h) of the user's data
    // folder, atomically. FALSE when they could not be written: a message box said why.
    virtual BOOL SaveDraw();

    // Extent history. Going back or forward with an empty history does nothing.
    void GoBack();
    void GoForward();
    [[nodiscard]] BOOL CanGoBack() const;
    [[nodiscard]] BOOL CanGoForward() const;
    // The shown extent with its back and forward history, to be put back exactly as it was.
    struct ExtentState {
        CMoRectangle extent;
        std::deque<CMoRectangle> back;
        std::deque<CMoRectangle> forward;
    };
    [[nodiscard]] ExtentState GetExtentState() const;
    void RestoreExtentState(const ExtentState& state);

    // Stored drawings, in the order they were made (the shape itself is kept, not a copy). A
    // shape with a coordinate that is no drawing coordinate (DrawingCoordinates.h) is refused.
    void AddLine(const CMoLine& line);
    void AddRect(const CMoRectangle& rect);
    void AddPolygon(const CMoPolygon& polygon);
    void AddEllipse(const CMoEllipse& ellipse);
    // Reads the drawings file (each section the file holds replaces the shapes of its kind),
    // makes the two drawing symbols and refreshes the tracking layer. A file that cannot be read
    // is renamed aside, and a message box says so.
    void LoadDraw();
    // Empties the stored drawings and refreshes the tracking layer; the file is not touched.
    void ClearDraw();

    // Text boxes (only while "ToolDrawText" is current, except the drawing and deleting). A new
    // box at a click on empty map, selected and being edited.
    void NewTextBox(long x, long y);
    // Takes the box (made as a child of this control) into the tracker, selected and editing,
    // anchored to the map rectangle of its pixels; a rectangle without drawing coordinates
    // refuses the box, which then goes.
    void AddTextBox(std::unique_ptr<CTrackedControl> box);
    // A press on the text boxes (select, move, resize, rubber band); positive when it hit one.
    int TextBoxMouseDown(const POINT* point);
    // The last selected box goes into editing; FALSE without one.
    BOOL EditSelectedTextBox();
    // Every box leaves selection and editing; how many were selected.
    int EndTextEdit();
    void DeleteAllTextBoxes();
    // Follows the boxes to the map (or the map to moved boxes), deletes empty idle boxes and
    // paints them on hDC.
    void DrawTextBoxes(HDC hDC);
    [[nodiscard]] CTextTracker& GetTextTracker() { return *m_pTextTracker; }
    // The boxes in the order they were made.
    [[nodiscard]] std::vector<CTrackedControl*> GetTextBoxes() const;

    // A rectangle enclosing every stored drawing; empty when there are none.
    [[nodiscard]] CMoRectangle GetDrawExtent() const;

    // The extent of all layers (vector layers with records, image layers) and all drawings,
    // widened by a tenth of its larger side on every side; empty when nothing has an extent.
    [[nodiscard]] CMoRectangle GetFullExtent() const;
    // The control's own full extent, which the one above hides: what the full-extent command, the
    // zooms to a layer and a code verification last set (SetFullExtent), else the union of the
    // layers' extents. The zoom-out drags keep within it.
    [[nodiscard]] CMoRectangle GetControlFullExtent() const { return CMap1::GetFullExtent(); }
    // Position of layer (a layer object) in the layer collection; -1 when it is not there.
    [[nodiscard]] int GetLayerIndex(LPDISPATCH layer) const;
    // Redraws only the tracking layer, which raises the after-tracking-layer-draw event.
    void RefreshTrackingLayer();

    // Classification of the current tool by its name.
    [[nodiscard]] BOOL IsViewTool() const;
    [[nodiscard]] BOOL IsDrawTool() const;
    [[nodiscard]] BOOL IsTextTool() const;

    // Conversions between client pixels of the control and map coordinates. Pixels are
    // truncated toward zero and held within ±kMaxClientPixel, so that a size stays a LONG.
    void PixelToMapPoint(const POINT* pixel, CMoPoint& target) const;
    void ClientRectToMapRect(const RECT* pixels, CMoRectangle& target) const;
    void MapRectToClientRect(const CMoRectangle& source, RECT* pixels) const;
    static constexpr LONG kMaxClientPixel = 1'000'000'000;

    [[nodiscard]] CMoToolManager* GetToolManager() const noexcept { return m_pToolManager.get(); }

    // The window that may take over the control's cursor, and whether it does (1) or not.
    [[nodiscard]] CWnd* GetCursorOwner() const noexcept { return m_pCursorOwner; }
    void SetCursorOwner(CWnd* owner) noexcept { m_pCursorOwner = owner; }
    [[nodiscard]] int GetCursorDelegation() const noexcept { return m_nCursorDelegation; }
    void SetCursorDelegation(int delegation) noexcept { m_nCursorDelegation = delegation; }

protected:
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()

private:
    [[nodiscard]] CString CurToolName() const;

    std::unique_ptr<CMoToolManager> m_pToolManager;
    // Extents current before each recorded change, and those left by going back; newest last.
    std::deque<CMoRectangle> m_backExtents;
    std::deque<CMoRectangle> m_forwardExtents;
    CWnd* m_pCursorOwner = nullptr;
    int m_nCursorDelegation = 0;
    std::vector<CMoLine> m_lines;
    std::vector<CMoRectangle> m_rects;
    std::vector<CMoPolygon> m_polygons;
    std::vector<CMoEllipse> m_ellipses;
    // A text box and the map rectangle it is anchored to.
    struct TextBox {
        std::unique_ptr<CTrackedControl> box;
        CMoRectangle rect;
    };
    std::vector<TextBox> m_textBoxes;
    std::unique_ptr<CTextTracker> m_pTextTracker;
    CMoSymbol m_lineSymbol;
    CMoSymbol m_fillSymbol;
};

}  // namespace moLib
