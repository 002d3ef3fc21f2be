// The geo-reference an image needs before it opens as an image layer.
#include "mapmgr/CMapMgr.h"

#include "afx/frames/CDocument.h"
#include "afx/resources/CResourceHandle.h"
#include "mapctl/MapFilePath.h"
#include "raster/AutoOrient.h"
#include "raster/COrientStyleDlg.h"
#include "raster/CRasterOrientDlg.h"
#include "raster/WorldFileWriter.h"
#include "view/CGeopane.h"

namespace {

constexpr char kIndoorWindowMark[] = "Map_Indoor";

}  // namespace

BOOL CMapMgr::GeoReferenceImage(const CString& imagePath)
{
    CResourceHandle resourceHandle;
    const CString worldFilePath = WorldFilePathOf(imagePath);
    if (FileExists(worldFilePath))
        return TRUE;
    const CDocument* document = m_pOwner ? m_pOwner->GetDocument() : nullptr;
    if (document && document->GetTitle().Find(kIndoorWindowMark) >= 0)
        return WriteIndoorWorldFile(imagePath) ? TRUE : FALSE;

    COrientStyleDlg style;
    if (style.DoModal() != IDOK)
        return FALSE;
    if (!style.m_bAutoOrient) {
        CRasterOrientDlg dialog;
        dialog.SetImagePath(imagePath);
        dialog.SetWorldFilePath(worldFilePath);
        return dialog.DoModal() == IDOK;
    }
    return AutoOrientImage(imagePath, worldFilePath);
}
