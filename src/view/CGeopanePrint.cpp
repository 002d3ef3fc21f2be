// The view's pictures of the map: the printed page (a header picture above the map), the
// clipboard copy and the BMP, JPEG and EMF files chosen in a save dialog. Every picture comes from
// the map control's own exports; the page is drawn straight onto the printer.
#include "view/CGeopane.h"

#include "afx/core/ProductCaption.h"
#include "afx/dialogs/CFileDialog.h"
#include "afx/frames/CPrintInfo.h"
#include "afx/gdi/CBitmap.h"
#include "afx/gdi/CDC.h"
#include "afx/resources/CResourceHandle.h"
#include "afx/resources/LoadImage.h"
#include "afx/resources/ResourceRegistry.h"
#include "afx/window/Accelerators.h"
#include "molib/control/ExportType.h"
#include "view/PrintPageLayout.h"

namespace {

constexpr long kHeaderBitmap = 2044;
// With OFN_OVERWRITEPROMPT the dialog itself asks before an existing file is chosen, so the export
// functions do not ask again.
constexpr DWORD kSaveFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_ENABLESIZING;
constexpr long kJpegQuality = 85;
constexpr double kScaleFactor = 1.0;

// The layout depends only on the device's resolution and printable size. The header and the map
// can therefore each ask for it separately and still get places that fit together.
PrintPageLayout PageLayoutOf(const CDC* pDC)
{
    return MakePrintPageLayout(pDC->GetDeviceCaps(LOGPIXELSX), pDC->GetDeviceCaps(LOGPIXELSY),
                               pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES));
}

CString ExportFailure(const CString& target)
{
    CString text("导出地图失败：");
    text += target;
    return text;
}

}  // namespace

void CGeopane::OnMapExportClipboard()
{
    if (!m_map.CopyMap(kScaleFactor))
        MessageBox(ExportFailure("剪贴板"), kProductCaption, MB_ICONSTOP);
}

void CGeopane::OnMapExportBmp()
{
    ExportWithDialog("*.Bmp", "图形文件(*.bmp)|*.bmp||",
                     [this](const CString& path) { return m_map.ExportMap(moLib::moExportBMP, path, kScaleFactor); });
}

void CGeopane::OnMapExportJpg()
{
    ExportWithDialog("*.Jpg", "图形文件(*.jpg)|*.jpg||", [this](const CString& path) {
        return m_map.ExportMapToJpeg(path, kJpegQuality, FALSE, kScaleFactor, FALSE);
    });
}

void CGeopane::OnMapExportEmf()
{
    ExportWithDialog("*.Emf", "图形文件(*.emf)|*.emf||",
                     [this](const CString& path) { return m_map.ExportMap(moLib::moExportEMF, path, kScaleFactor); });
}

// Shared by the three file exports, which differ only in extension, filter and the write call they
// pass in. Cancelling the dialog ends quietly; a write that returns FALSE is reported with the
// chosen path.
void CGeopane::ExportWithDialog(const char* defaultExt, const char* filter,
                                const std::function<BOOL(const CString&)>& write)
{
    CFileDialog dialog(FALSE, defaultExt, nullptr, kSaveFlags, filter, this);
    if (dialog.DoModal() != IDOK)
        return;
    const CString path = dialog.GetPathName();
    if (!write(path))
        MessageBox(ExportFailure(path), kProductCaption, MB_ICONSTOP);
}

// Exports at a given pixel size by resizing the live map control for a moment, zooming it, and
// letting the guard below undo all of it on every way out. A layer name that is empty or not in
// the map falls back to the extent of the drive test layer.
BOOL CGeopane::ExportMapToFile(const CString& path, int width, int height, const CString& layerName)
{
    CWnd* map = GetMapWnd();
    if (!map)
        return FALSE;
    // GetWindowRect answers in screen coordinates, while MoveWindow places a child window in its
    // parent's client coordinates, hence the conversion before the rectangle is kept.
    CRect placement;
    map->GetWindowRect(&placement);
    ScreenToClient(&placement);
    // Puts the control back as it was, also when the export throws.
    struct Restore {
        CGeopane& view;
        CWnd& map;
        const CRect placement;
        const BOOL scaleBar;
        const moLib::CMap1Ex::ExtentState extent;
        ~Restore()
        {
            // The window gets its old size first and the extent comes last, so that the resize
            // cannot disturb the extent just restored.
            map.MoveWindow(placement.left, placement.top, placement.Width(), placement.Height(), TRUE);
            view.m_bShowScaleBar = scaleBar;
            view.m_map.RestoreExtentState(extent);
        }
    } restore{*this, *map, placement, m_bShowScaleBar, m_map.GetExtentState()};
    // Only now may the control change, since the guard has already taken the old placement, scale
    // bar flag and extent. The guard's destructor runs after the return value is worked out, so
    // the export still sees the temporary size.
    map->MoveWindow(0, 0, width, height, TRUE);
    if (!layerName.IsEmpty() && m_mapMgr.IsLayerInMap(layerName))
        m_mapMgr.ZoomToLayer(layerName);
    else
        ScaleMapToLayer(SCALETYPE::DriveTest);
    // The scale bar goes by the name alone: it is on for an export without a layer name and off
    // for one with a name.
    m_bShowScaleBar = layerName.IsEmpty() ? TRUE : FALSE;
    return m_map.ExportMap(moLib::moExportBMP, path, kScaleFactor);
}

// ---- printing -------------------------------------------------------------------------

BOOL CGeopane::OnMapToolsPrint()
{
    // OnFilePrint runs the print callbacks of this view, which move the progress from None to
    // Prepared and then to Printed. It is reset here so that an earlier print cannot pass for this
    // one. A cancelled print dialog leaves None, which is why cancelling brings no failure
    // message.
    m_printProgress = PrintProgress::None;
    const BOOL printed = OnFilePrint();
    HideTip();
    // Prepared but no page drawn: the printer could not be started or the map not drawn on it.
    // (A page drawn into a file that could not be written was told by the print road.)
    if (m_printProgress == PrintProgress::Prepared)
        MessageBox("打印失败！请检查打印机。", kProductCaption, MB_ICONSTOP);
    // Both are required: the framework's own result and a page on which the map was really drawn.
    return printed && m_printProgress == PrintProgress::Printed;
}

BOOL CGeopane::OnPreparePrinting(CPrintInfo* pInfo)
{
    const BOOL prepared = DoPreparePrinting(pInfo);
    if (prepared)
        m_printProgress = PrintProgress::Prepared;
    return prepared;
}

// A failed page leaves the progress at Prepared, which is what OnMapToolsPrint reports as a
// failure. Once one page has succeeded, the state stays at Printed.
void CGeopane::OnPrint(CDC* pDC, CPrintInfo*)
{
    if (PrintGeopane(pDC))
        m_printProgress = PrintProgress::Printed;
}

// The header goes first and its outcome is not looked at; only the map decides whether the page
// counts as printed.
BOOL CGeopane::PrintGeopane(CDC* pDC)
{
    DrawOtherToDC(pDC);
    return CopyMapDCToPrintDC(pDC);
}

// Draws the map without the header picture, yet in the same rectangle that it has on the printed
// page.
BOOL CGeopane::ExportMapToDC(CDC* pDC)
{
    return CopyMapDCToPrintDC(pDC);
}

void CGeopane::DrawOtherToDC(CDC* pDC)
{
    const PrintPageLayout page = PageLayoutOf(pDC);
    DrawBmpToDC(pDC, kHeaderBitmap, page.headerX, page.headerY, page.headerWidth);
}

BOOL CGeopane::CopyMapDCToPrintDC(CDC* pDC)
{
    const CRect map = PageLayoutOf(pDC).map;
    return m_map.PrintMap(pDC->GetSafeHdc(), map.left, map.top, map.Width(), map.Height());
}

// Loads the bitmap resource, draws it at the given width and deletes it again; a resource that
// cannot be loaded simply leaves its place empty.
void CGeopane::DrawBmpToDC(CDC* pDC, long bitmapResourceId, int x, int y, int width)
{
    HBITMAP bitmap = nullptr;
    {
        CResourceHandle resourceHandle;
        bitmap = static_cast<HBITMAP>(LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(bitmapResourceId), IMAGE_BITMAP,
                                                0, 0, LR_LOADMAP3DCOLORS | LR_CREATEDIBSECTION));
    }
    if (!bitmap)
        return;
    BITMAP info{};
    // The height follows from the picture's proportions: a 300 by 50 bitmap at width 600 becomes
    // 600 * 50 / 300 = 100 high. Multiplying first matters in integers, since 50 / 300 alone would
    // be 0. The test for a positive width protects the division.
    if (::GetObject(bitmap, sizeof info, &info) && info.bmWidth > 0)
        DrawBmpToDC(pDC, bitmap, x, y, width, width * info.bmHeight / info.bmWidth);
    ::DeleteObject(bitmap);
}

// Stretches the whole bitmap into the target rectangle. The handle stays the caller's to delete.
void CGeopane::DrawBmpToDC(CDC* pDC, HBITMAP bitmap, int x, int y, int width, int height)
{
    BITMAP info{};
    CDC memory;
    if (!::GetObject(bitmap, sizeof info, &info) || !memory.CreateCompatibleDC(pDC))
        return;
    CBitmap* old = memory.SelectObject(CBitmap::FromHandle(bitmap));
    pDC->StretchBlt(x, y, width, height, &memory, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
    // The bitmap has to leave the memory context before the caller deletes it, because GDI does
    // not delete a bitmap that is still selected.
    memory.SelectObject(old);
}
