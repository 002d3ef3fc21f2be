// The geo-reference an image needs before it opens as an image layer.
#include "mapmgr/CMapMgr.h"

#include "afx/dialogs/MessageBox.h"
#include "afx/frames/CDocument.h"
#include "afx/resources/CResourceHandle.h"
#include "layers/ViewAccess.h"
#include "mapctl/MapFilePath.h"
#include "pictolib/PicErrors.h"
#include "pictolib/Pictolib.h"
#include "raster/AutoOrient.h"
#include "raster/COrientStyleDlg.h"
#include "raster/CRasterOrientDlg.h"
#include "raster/RasterImageCheck.h"
#include "raster/WorldFileWriter.h"

namespace {

constexpr char kIndoorWindowMark[] = "Map_Indoor";
constexpr char kNotAMapFile[] = "无法打开地图文件：%s\n%s";
constexpr char kNoPicture[] = "它不是 Shapefile（.shp）或 MapInfo 表（.tab），也不是可以读取的图片。";

}  // namespace

// Takes the first position source that applies: an existing world file, the indoor writer, then
// the user's choice in the dialogs. On FALSE, AddImageLayer stops before it creates a layer.
BOOL CMapMgr::GeoReferenceImage(const CString& imagePath)
{
    CResourceHandle resourceHandle;
    const CString worldFilePath = WorldFilePathOf(imagePath);
    // A world file already there settles it: the image is not checked, no dialog appears and the
    // file stays as it is.
    if (FileExists(worldFilePath))
        return TRUE;
    const CDocument* document = m_pOwner ? ViewAccess::GetDocument(m_pOwner) : nullptr;
    // Find gives the mark's index or -1, so a title that starts with the mark (index 0) counts
    // too.
    if (document && document->GetTitle().Find(kIndoorWindowMark) >= 0)
        return WriteIndoorWorldFile(imagePath) ? TRUE : FALSE;

    // Only a picture is positioned: another file (a table, a log) is told, not offered the dialogs.
    if (FileType(imagePath) == 0) {
        const int error = GetLastPicLibError();
        CString text;
        // PIC_ERR_TYPE gets the fixed text naming the kinds of file that open; other codes get
        // their own reason.
        text.Format(kNotAMapFile, imagePath.GetString(),
                    error == pictolib::PIC_ERR_TYPE ? kNoPicture : ImageErrorReason(error));
        AfxMessageBox(text, MB_OK | MB_ICONSTOP);
        return FALSE;
    }
    COrientStyleDlg style;
    if (style.DoModal() != IDOK)
        return FALSE;
    if (!style.m_bAutoOrient) {
        CRasterOrientDlg dialog;
        dialog.SetImagePath(imagePath);
        dialog.SetWorldFilePath(worldFilePath);
        // Leaving the dialog without OK gives FALSE, so the image is not opened.
        return dialog.DoModal() == IDOK;
    }
    return AutoOrientImage(imagePath, worldFilePath);
}
