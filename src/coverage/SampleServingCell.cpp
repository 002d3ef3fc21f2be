#include "coverage/SampleServingCell.h"

#include "basekit/config/CSystemConfig.h"
#include "listenkit/ISubject.h"
#include "network/CellLookups.h"

namespace {

// The field as an integer; -255 when it is not recorded.
int ReadIdentity(ISubject* subject, const char* field)
{
    double value = -255.0;
    return subject->GetNborValue(field, value) ? static_cast<int>(value) : -255;
}

// ci and lac of the cell nearest the sample with its serving channel and code; unchanged when
// they are not both recorded or no such cell is found.
void SearchByFreqCode(ISubject* subject, int protocol, const SampleIEIds& ids, double lon, double lat, int& ci,
                      int& lac)
{
    double code = -255.0;
    double channel = -255.0;
    if (!subject->GetIEValueByID(ids.servingCode, code) || !subject->GetIEValueByID(ids.servingChannel, channel))
        return;
    FindCellByFreqCode(protocol, lon, lat, static_cast<int>(code), static_cast<int>(channel), ci, lac);
}

}  // namespace

std::optional<CellParamRecord> FindSampleServingCell(ISubject* subject, int protocol, const NetworkFields& fields,
                                                     const SampleIEIds& ids, double lon, double lat)
{
    int ci = ReadIdentity(subject, fields.cellId);
    int lac = ReadIdentity(subject, fields.area);
    const struct_LineSetting& setting = g_systemConfig.GetLineInfo();
    const bool byIdentity = ((protocol == TDSCDMA || protocol == LTE) && !setting.nTDFindServByFreqCode) ||
                            (protocol == GSM && !setting.nGSMFindServByFreqCode);
    CellParamRecord cell;
    if (byIdentity) {
        const bool missing = ci == -255 || (protocol == GSM && lac == -255);
        if (!missing && FindCellByCI(protocol, ci, lac, cell))
            return cell;
    }
    else {
        ci = -255;
        lac = -255;
    }
    SearchByFreqCode(subject, protocol, ids, lon, lat, ci, lac);
    if (!FindCellByCI(protocol, ci, lac, cell))
        return std::nullopt;
    return cell;
}
