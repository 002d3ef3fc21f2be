#include "cells/CellLayerNames.h"

#include "cells/ProtocolTypeEnum.h"

int CellLayerProtocol(const CString& layerName)
{
    static const struct {
        const char* part;
        int protocol;
    } parts[] = {{"-Cell_GSM", GSM}, {"-Cell_LTE", LTE}, {"-Cell_WCDMA", WCDMA}, {"-Cell_CDMA", CDMA}, {"-Cell", TDSCDMA}};
    for (const auto& [part, protocol] : parts) {
        if (layerName.Find(part) >= 0)
            return protocol;
    }
    return 0;
}

CString CellTableOfLayer(const CString& layerName)
{
    CString table("tbl_Cell");
    for (const char* suffix : {"_GSM", "_WCDMA", "_CDMA"}) {
        if (layerName.Find(suffix) >= 0) {
            table += suffix;
            break;
        }
    }
    return table;
}
