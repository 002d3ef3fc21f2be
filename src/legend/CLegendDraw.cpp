// The legend paints over what the tree drew: each item's text, and for a class item its swatch
// (the layer's marker glyph in the class's colour and size, or the event's bitmap). The picture
// of the legend goes to the clipboard or to a BMP file.

#include "legend/CLegend.h"

#include "afx/dialogs/CFileDialog.h"
#include "afx/dialogs/MessageBox.h"
#include "afx/gdi/CBitmap.h"
#include "afx/gdi/CBrush.h"
#include "afx/gdi/CClientDC.h"
#include "afx/gdi/CDC.h"
#include "afx/gdi/CFont.h"
#include "afx/gdi/SysColors.h"
#include "afx/transfer/Clipboard.h"
#include "basekit/project/CMapLayerSetting.h"
#include "basekit/util/BitmapFile.h"
#include "mapmgr/LayerTypes.h"

#include <cstring>

namespace {

// The area the tree reserves for an item's normal image, which the legend paints over.
constexpr int kImageMargin = 19;
// Longer item texts are cut to this length before they are measured and painted.
constexpr int kMaxPaintedChars = 254;

// Shared by the drawing methods below. OnCustomDraw reads it afresh on each notification, so a
// change of the system colours shows at the next paint.
COLORREF g_legendBackground = GetSysColor(COLOR_WINDOW);

}  // namespace

// Asks the control step by step for the moment after an item was painted: the prepaint stage
// requests item notifications, the item's prepaint stage requests a postpaint one, and only there
// does DrawItem run. Without either request the tree's own drawing would stay.
void CLegend::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* draw = reinterpret_cast<NMTVCUSTOMDRAW*>(pNMHDR);
    g_legendBackground = GetSysColor(COLOR_WINDOW);
    switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT: *pResult = CDRF_NOTIFYITEMDRAW; break;
    case CDDS_PREERASE: *pResult = CDRF_SKIPDEFAULT; break;
    case CDDS_ITEMPREPAINT: *pResult = CDRF_NOTIFYPOSTPAINT; break;
    case CDDS_ITEMPOSTPAINT:
        // dwItemSpec carries the item's handle for a tree control. FromHandle wraps the control's
        // device context without owning it.
        DrawItem(reinterpret_cast<HTREEITEM>(draw->nmcd.dwItemSpec), CDC::FromHandle(draw->nmcd.hdc));
        *pResult = CDRF_DODEFAULT;
        break;
    default: *pResult = CDRF_DODEFAULT; break;
    }
}

// TRUE asks for the rectangle of the text alone. GetItemRect fails for an item that is not
// visible, and nothing is painted then.
void CLegend::DrawItem(HTREEITEM item, CDC* dc)
{
    CRect area;
    if (!item || !dc || !GetItemRect(item, &area, TRUE) || area.Width() <= 0)
        return;
    // Widens the area over the image, so the fill below wipes the tree's icon: a text starting at
    // 60 gives an area from 41.
    area.left -= kImageMargin;
    dc->FillSolidRect(&area, g_legendBackground);
    CRect textRect;
    CRect swatchRect;
    const BOOL classItem = LayoutItem(area, textRect, swatchRect, item);
    DrawItemText(item, dc, textRect);
    if (classItem)
        DrawItemSwatch(item, dc, swatchRect);
}

// Returns TRUE for an item with a parent, which is a class and gets a swatch; a root item keeps
// the whole area for its text. The swatch is a square as high as the row: an area from 41 with
// height 16 gives a swatch from 41 to 57 and text from 57.
BOOL CLegend::LayoutItem(const CRect& area, CRect& textRect, CRect& swatchRect, HTREEITEM item) const
{
    textRect = area;
    swatchRect = area;
    if (!GetParentItem(item))
        return FALSE;
    swatchRect.right = swatchRect.left + area.Height();
    textRect.left = swatchRect.right;
    return TRUE;
}

void CLegend::DrawItemText(HTREEITEM item, CDC* dc, const CRect& rect)
{
    CString text = GetItemText(item);
    if (text.GetLength() > kMaxPaintedChars)
        text = text.Left(kMaxPaintedChars);
    const bool selected = (GetItemState(item, TVIS_SELECTED) & TVIS_SELECTED) != 0;
    // The handles are compared too, because GetFocus may return another CWnd object for the same
    // window.
    const bool focused =
        CWnd::GetFocus() == this || (CWnd::GetFocus() && CWnd::GetFocus()->GetSafeHwnd() == GetSafeHwnd());
    COLORREF back = g_legendBackground;
    COLORREF fore = RGB(0, 0, 0);
    if (selected && focused) {
        back = GetSysColor(COLOR_HIGHLIGHT);
        fore = RGB(255, 255, 255);
    }
    else if (selected) {
        // Selected without the focus: only the background changes and the text stays black.
        back = GetSysColor(COLOR_INACTIVECAPTIONTEXT);
    }
    // Selected before measuring, since DT_CALCRECT uses the current font.
    CGdiObject* oldFont = dc->SelectStockObject(DEFAULT_GUI_FONT);
    // The extra space is only measured, not drawn; it makes the highlight a little wider than the
    // text.
    CString measured = text;
    measured += " ";
    // Starts empty at the top left corner; DT_CALCRECT extends it to fit the text and draws
    // nothing.
    CRect box(rect.left, rect.top, rect.left, rect.top);
    dc->DrawText(measured, &box, DT_CALCRECT);
    // The measured height is replaced by the row's, so the highlight fills the line.
    box.bottom = rect.bottom;
    // Clears 20 pixels beyond the new text as well, so that nothing the tree drew there shows
    // beside it. The highlight must be filled after this, or it would be wiped.
    CRect wider = box;
    wider.right += 20;
    dc->FillSolidRect(&wider, g_legendBackground);
    dc->FillSolidRect(&box, back);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(fore);
    CRect textBox = box;
    textBox.OffsetRect(1, 1);
    dc->DrawText(text, &textBox, DT_CENTER);
    if (selected && focused)
        dc->DrawFocusRect(&box);
    if (oldFont)
        dc->SelectObject(oldFont);
    dc->SetBkMode(OPAQUE);
}

// Event layers show the item's picture from the image list; other layers show one character of the
// setting's font, in the item's own colour and size.
void CLegend::DrawItemSwatch(HTREEITEM item, CDC* dc, const CRect& square)
{
    CMapLayerSetting* setting = GetItemLayerSetting(item);
    if (!setting)
        return;
    if (GetLayerTypeRow(setting->GetLayerType()).legend.classes == LegendClasses::Event) {
        int image = 0;
        int selectedImage = 0;
        GetItemImage(item, image, selectedImage);
        m_imageList.Draw(dc, image, square.TopLeft(), ILD_TRANSPARENT);
        return;
    }
    LOGFONT logFont{};
    // The size is in points: 12 at 96 dpi gives a height of -16 pixels.
    logFont.lfHeight = -MulDiv(GetItemSize(item, setting), dc->GetDeviceCaps(LOGPIXELSY), 72);
    logFont.lfWeight = FW_NORMAL;
    logFont.lfCharSet = DEFAULT_CHARSET;
    logFont.lfPitchAndFamily = FF_SWISS;
    strncpy(logFont.lfFaceName, setting->GetFontName().GetString(), LF_FACESIZE - 1);
    CFont font;
    font.CreateFontIndirect(&logFont);
    CString symbol;
    // The symbol is a character code, and the cast keeps only its low byte.
    symbol.Format("%c", static_cast<char>(setting->GetSymbol()));
    dc->FillSolidRect(&square, g_legendBackground);
    // The old font must be selected back before the local font is destroyed, as GDI does not
    // delete an object that is still selected.
    CFont* oldFont = dc->SelectObject(&font);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(GetItemColor(item, setting));
    CRect box = square;
    dc->DrawText(symbol, &box, DT_VCENTER);
    if (oldFont)
        dc->SelectObject(oldFont);
}

// Copies the client area as it is on screen, so items scrolled out of view are not in the picture.
// The caller owns the returned bitmap and must delete it or hand it on; null means no window, an
// empty area or a GDI failure.
HBITMAP CLegend::CaptureLegendBitmap()
{
    if (!GetSafeHwnd())
        return nullptr;
    CClientDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (client.IsRectEmpty())
        return nullptr;
    CBitmap bitmap;
    CDC memory;
    // The bitmap is made compatible with the window's context, not the memory one: a new memory
    // context holds a monochrome bitmap and would lose the colours.
    if (!memory.CreateCompatibleDC(&dc) || !bitmap.CreateCompatibleBitmap(&dc, client.Width(), client.Height()))
        return nullptr;
    CBitmap* old = memory.SelectObject(&bitmap);
    memory.BitBlt(0, 0, client.Width(), client.Height(), &dc, 0, 0, SRCCOPY);
    // The bitmap has to leave the memory context before it is handed out.
    memory.SelectObject(old);
    // Without Detach the local CBitmap would delete the picture on return.
    return static_cast<HBITMAP>(bitmap.Detach());
}

void CLegend::OnCopyToClipboard()
{
    HBITMAP picture = CaptureLegendBitmap();
    if (!picture)
        return;
    if (OpenClipboard()) {
        // Makes this window the clipboard's owner, which has to happen before data is set.
        EmptyClipboard();
        // The clipboard owns the bitmap once it took it.
        if (SetClipboardData(CF_BITMAP, picture))
            picture = nullptr;
        CloseClipboard();
    }
    // Still set if the clipboard could not be opened or refused the data; the bitmap is then ours
    // to delete.
    if (picture)
        DeleteObject(picture);
}

void CLegend::OnSaveToFile()
{
    // Captured before the dialog opens, so the picture shows the legend as it was when the command
    // was given.
    HBITMAP picture = CaptureLegendBitmap();
    if (!picture)
        return;
    CFileDialog dialog(FALSE, "*.Bmp", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_EXPLORER,
                       "图形文件文件(*.bmp)|*.bmp||", this);
    if (dialog.DoModal() == IDOK) {
        if (SaveBitmapToFile(picture, dialog.GetPathName().GetString()))
            AfxMessageBox("图例输出成功!", MB_OK | MB_ICONEXCLAMATION);
        else
            AfxMessageBox("图例输出失败!", MB_OK | MB_ICONSTOP);
    }
    // Saving does not hand the bitmap over, so it is deleted after success, failure and cancel
    // alike.
    DeleteObject(picture);
}
