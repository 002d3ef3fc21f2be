#include "scanner/ScanEntries.h"

#include "layers/LayerManagerServices.h"
#include "layers/SampleCell.h"
#include "network/CellLookups.h"
#include "network/NetworkFields.h"

#include <string>

ScanEntryNames::ScanEntryNames(int count)
{
    const NetworkFields& fields = *FindNetworkFields(TDSCDMA);
    for (int entry = 1; entry <= count; ++entry) {
        channel.push_back(Of(fields.scanChannel, entry));
        code.push_back(Of(fields.scanCode, entry));
        level.push_back(Of(fields.scanLevel, entry));
    }
}

CString ScanEntryNames::Of(const char* prefix, int entry)
{
    return CString(std::string(prefix) + "_" + std::to_string(entry));
}

std::optional<CellLineRecord> ScannedCellLine(LayerManagerServices& manager, CellLineRecord start, double lon,
                                              double lat, int code, int channel)
{
    int ci = -255;
    int lac = -255;
    if (!FindCellByFreqCode(TDSCDMA, lon, lat, code, channel, ci, lac))
        return std::nullopt;
    const moLib::CMoPoint cell = manager.FindCellShape(lac, ci);
    if (cell.IsEmpty())
        return std::nullopt;
    start.dToX = cell.GetX();
    start.dToY = cell.GetY();
    start.dLength = DistanceToCell(TDSCDMA, start, ci, lac);
    return start;
}
