// The geo-reference an image needs before it is opened as a layer.
#include "layers/CMapMgr.h"

#include "mapctl/MapFilePath.h"

BOOL CMapMgr::GeoReferenceImage(CString path)
{
    return FileExists(path + "w");
}
