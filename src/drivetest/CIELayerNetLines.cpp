// The IE layer's records of the network-wide lines: one line per run of samples on one cell.
#include "drivetest/CIELayer.h"

#include "basekit/config/CSystemConfig.h"
#include "layers/CLayerObserver.h"
#include "layers/LayerManagerServices.h"
#include "layers/LoadProgress.h"
#include "layers/SampleCell.h"
#include "layers/ViewAccess.h"
#include "listenkit/ISubject.h"
#include "network/CellLookups.h"
#include "network/ProtocolFieldNames.h"
#include "network/ProtocolTypeEnum.h"

// Appends to lines without clearing it, and leaves it untouched when there is no subject. Samples
// without a record, a serving level or a usable cell are passed over: they neither lengthen the
// run nor end it.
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
    LayerManagerServices& manager = ViewAccess::GetMapMgr(m_pView);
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
        if (!sample.ChooseNetLineCell(setting))
            continue;
        ++run;
        // Only GSM needs the LAC as well as the CI to tell cells apart. For a protocol outside
        // these three this is false, so every sample that gets here tries for its own line.
        const bool sameCell = (protocol == TDSCDMA || protocol == LTE || protocol == GSM) && sample.ci == previousCi &&
                              (protocol != GSM || sample.lac == previousLac);
        // With a limit of 3, the first sample on a cell gets a line, the next three bring run to
        // 1, 2 and 3 and are skipped, and the one after brings it to 4 and gets a line again.
        if (run <= setting.nNetLineRunLimit && sameCell)
            continue;
        // Set before the shape lookup, so a cell without a shape also starts a run and is not
        // looked up again for each of its samples.
        previousCi = sample.ci;
        previousLac = sample.lac;
        run = 0;
        const moLib::CMoPoint cell = manager.FindCellShape(sample.lac, sample.ci);
        if (cell.IsEmpty())
            continue;
        lines.push_back(NetLineTo(static_cast<int>(*level), entry.x, entry.y, cell.GetX(), cell.GetY()));
    }
}
