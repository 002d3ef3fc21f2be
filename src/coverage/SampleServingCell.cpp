#include "coverage/SampleServingCell.h"

#include "basekit/config/CSystemConfig.h"
#include "network/CellLookups.h"
#include "network/ProtocolTypeEnum.h"

namespace {

// The identity read as an integer; -255 when it is not recorded.
template <class Read>
int Identity(Read read)
{
    double value = -255.0;
    return read(value) ? static_cast<int>(value) : -255;
}

// ci and lac of the cell nearest the sample with its serving channel and code; unchanged when
// they are not both recorded or no such cell is found.
void SearchByFreqCode(const SampleReading& sample, int protocol, int& ci, int& lac)
{
    double code = -255.0;
    double channel = -255.0;
    if (!sample.ReadServingCode(code) || !sample.ReadServingChannel(channel))
        return;
    FindCellByFreqCode(protocol, sample.Longitude(), sample.Latitude(), static_cast<int>(code),
                       static_cast<int>(channel), ci, lac);
}

}  // namespace

std::optional<CellParamRecord> FindSampleServingCell(const SampleReading& sample, int protocol)
{
    int ci = Identity([&](double& value) { return sample.ReadCellId(value); });
    int lac = Identity([&](double& value) { return sample.ReadArea(value); });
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
    SearchByFreqCode(sample, protocol, ci, lac);
    if (!FindCellByCI(protocol, ci, lac, cell))
        return std::nullopt;
    return cell;
}
