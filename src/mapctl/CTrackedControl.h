#pragma once
// One text box on the map: a multi-line edit window, a child of the map control, shown only
// while the user edits it; otherwise its text is painted in its rectangle during the map's
// tracking-layer drawing. The rectangle is kept in client pixels by the box's own tracker (its
// handles resize the box); the text height follows the box's height and the width follows the
// text, so typing widens the box and a line break adds a line's height.

#include "afx/controls/CEdit.h"
#include "afx/gdi/CFont.h"
#include "afx/tracking/CRectTracker.h"

class CDC;

class CTrackedControl : public CEdit {
public:
    CTrackedControl();
    ~CTrackedControl() override;

    // classIndex 3 makes an edit window ("EDIT"), the only kind the map uses; a non-empty rect
    // becomes the box's rectangle. The window gets the child and visible styles.
    BOOL CreateByIndex(int classIndex, const char* text, CWnd* parent, DWORD style, const RECT* rect, UINT id);

    // Bare line feeds get a carriage return before them; the line count follows the text.
    void SetText(CString text);
    [[nodiscard]] CString GetText() const;
    [[nodiscard]] RECT GetRect() const { return m_tracker.m_rect; }
    // The box moves there; with a height, one line's height := height / line count.
    void SetRect(const RECT* rect);
    void MoveTo(int left, int top, int right, int bottom);

    void SetSelected(BOOL selected) { m_bSelected = selected; }
    [[nodiscard]] BOOL IsSelected() const { return m_bSelected; }
    void SetEditing(BOOL editing) { m_bEditing = editing; }
    [[nodiscard]] BOOL IsEditing() const { return m_bEditing; }
    [[nodiscard]] BOOL IsMoved() const { return m_bMoved; }
    [[nodiscard]] int GetLineHeight() const { return m_nLineHeight; }

    // The widest line's width in the box's font ("a" for an empty box).
    [[nodiscard]] int MeasureTextWidth();
    // The box becomes as wide as its text + 3; FALSE when it is already.
    BOOL FitWidth();
    // Resizes by the handle under point: a corner scales the text height (the width follows the
    // text), a side edge fits the width to the text, a top or bottom edge changes nothing.
    void TrackResize(CWnd* owner, CPoint point);
    // The box's handle or inside under point; -1 for none.
    [[nodiscard]] int HitTest(CPoint point) const { return m_tracker.HitTest(point); }
    // Frame and handles when selected; the edit window shown while editing, the text painted.
    void Draw(CDC* pDC);

protected:
    // Typing changed the text: the box follows its width and its number of lines.
    afx_msg void OnTextChanged();
    DECLARE_MESSAGE_MAP()

private:
    // The box's font at the line height.
    CFont& Font();
    [[nodiscard]] int TextLines() const;

    CRectTracker m_tracker;
    BOOL m_bSelected = FALSE;
    BOOL m_bEditing = FALSE;
    CFont m_font;
    int m_nFontHeight = 0;
    int m_nLineHeight = 16;
    int m_nLineCount = 1;
    CWnd* m_pParent = nullptr;
    // Set when the size changed in pixels (typing, resizing): the map rectangle then follows the
    // pixels at the next drawing instead of the other way round.
    BOOL m_bMoved = FALSE;
};
