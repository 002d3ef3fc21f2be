// The IE layer's records of the network-wide lines: one line per run of samples on one cell.
#include "drivetest/CIELayer.h"

#include "basekit/config/CSystemConfig.h"
#include "layers/LoadProgress.h"
#include "cells/CellLookups.h"
#include "cells/ProtocolFieldNames.h"
#include "cells/ProtocolTypeEnum.h"
#include "drivetest/SampleCell.h"
#include "layers/CLayerObserver.h"
#include "listenkit/ISubject.h"
#include "view/CGeopane.h"

namespace {

// The sample's serving level; GSM samples without one fall back to "RxLev_Sub". None when the
// sample has neither.
std::optional<double> ServingLevelOf(ISubject* subject, int protocol, const CString& levelField)
{
    double level = -255.0;
    if (!levelField.IsEmpty() && subject->GetNborValue(levelField, level) && level != -255.0)
        return level;
    if (protocol == GSM && subject->GetNborValue("RxLev_Sub", level) && level != -255.0)
        return level;
    return std::nullopt;
}

// The cell a network-wide line goes to: found by channel and code where the line setting says
// so (false when none is found), else by the recorded identity, then by channel and code, and the
// recorded identity when neither finds a cell.
bool ChooseNetLineCell(SampleCell& sample, const struct_LineSetting& setting)
{
    const int p = sample.protocol;
    const bool byFreqCode = (p == GSM && setting.nGSMFindServByFreqCode) ||
                            (p == TDSCDMA && setting.nTDFindServByFreqCode) ||
                            (p == LTE && setting.nTDFindServByFreqCode);
    if (byFreqCode) {
        sample.ci = -255;
        sample.lac = -255;
        return FindCellByFreqCode(p, sample.lon, sample.lat, sample.code, sample.channel, sample.ci, sample.lac);
    }
    const bool unknown = p == GSM ? sample.ci == -255 && sample.lac == -255 : sample.ci == -255;
    CellParamRecord cell;
    if (unknown || !FindCellByCI(p, sample.ci, sample.lac, cell)) {
        int ci = sample.ci;
        int lac = sample.lac;
        if (FindCellByFreqCode(p, sample.lon, sample.lat, sample.code, sample.channel, ci, lac)) {
            sample.ci = ci;
            sample.lac = lac;
        }
    }
    return true;
}

} // namespace

void CIELayer::BuildFullNetLines(std::vector<NetLineRecord>& lines)
{
    ISubject* subject = m_pObserver->GetSubject();
    if (!subject)
        return;
    const struct_LineSetting setting = g_systemConfig.GetLineInfo();
    const int protocol = GetProtocolType();
    CString levelField;
    GetServLevelFieldName(protocol, levelField);
    CProgressWnd progress(FALSE);
    progress.GoModal("正在生成全网拉线数据...", 0);
    const std::size_t count = m_featureIndex.GetCount();
    progress.SetRange(0, static_cast<int>(count), 1);
    CMapMgr& manager = m_pView->GetMapMgr();
    LoadProgress steps(progress);
    const SampleIteration iteration(subject);
    int previousCi = -255;
    int previousLac = -255;
    int run = 0;
    for (std::size_t place = 0; place < count; ++place) {
        steps.Step();
        const FeatureIndex::Entry& entry = m_featureIndex.At(place);
        if (!subject->LocateRecord(entry.id))
            continue;
        const std::optional<double> level = ServingLevelOf(subject, protocol, levelField);
        if (!level)
            continue;
        SampleCell sample = SampleCell::Read(subject, protocol);
        if (!ChooseNetLineCell(sample, setting))
            continue;
        ++run;
        const bool sameCell = (protocol == TDSCDMA || protocol == LTE || protocol == GSM) && sample.ci == previousCi &&
                              (protocol != GSM || sample.lac == previousLac);
        if (run <= setting.nNetLineRunLimit && sameCell)
            continue;
        previousCi = sample.ci;
        previousLac = sample.lac;
        run = 0;
        const moLib::CMoPoint cell = manager.FindCellShape(sample.lac, sample.ci);
        if (cell.IsEmpty())
            continue;
        NetLineRecord record;
        record.nValue = static_cast<int>(*level);
        record.line.dFromX = entry.x;
        record.line.dFromY = entry.y;
        record.line.dToX = cell.GetX();
        record.line.dToY = cell.GetY();
        lines.push_back(record);
    }
}
