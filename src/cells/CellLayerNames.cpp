/*
 * Maps cell layer names to protocols and database tables by searching for fixed parts anywhere in
 * the name. One table serves both directions between name and protocol.
 */
#include "cells/CellLayerNames.h"

#include "basekit/naming/ProtocolNames.h"
#include "network/ProtocolTypeEnum.h"

namespace {

// The technologies whose cell layers carry their name after "-Cell_", in the order of the tests.
constexpr struct {
    const char* technology;
    int protocol;
} kNamedTechnologies[] = {
    {Protocol::kGsmName, GSM}, {Protocol::kLteName, LTE}, {Protocol::kWcdmaName, WCDMA}, {Protocol::kCdmaName, CDMA}};

}  // namespace

int CellLayerProtocol(const CString& layerName)
{
    for (const auto& [technology, protocol] : kNamedTechnologies) {
        if (layerName.Find(CString("-Cell_") + technology) >= 0)
            return protocol;
    }
    // Must follow the loop, because "-Cell" is also part of the longer names; a name with an
    // unlisted suffix therefore counts as TD-SCDMA.
    return layerName.Find("-Cell") >= 0 ? TDSCDMA : 0;
}

CString CellLayerTechnology(int protocol)
{
    for (const auto& [technology, named] : kNamedTechnologies) {
        if (named == protocol)
            return technology;
    }
    return {};
}

CString CellTableOfLayer(const CString& layerName)
{
    CString table("tbl_Cell");
    for (const char* suffix : {"_GSM", "_WCDMA", "_CDMA"}) {
        // The underscore keeps the suffixes apart: "_CDMA" does not occur in "_WCDMA".
        if (layerName.Find(suffix) >= 0) {
            table += suffix;
            break;
        }
    }
    return table;
}
