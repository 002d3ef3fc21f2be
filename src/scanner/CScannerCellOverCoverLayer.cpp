#include "scanner/CScannerCellOverCoverLayer.h"

#include "basekit/config/CSystemConfig.h"
#include "forgeworks/CFactory.h"
#include "forgeworks/IDBMapper.h"
#include "listenkit/ISubject.h"

CScannerCellOverCoverLayer::CScannerCellOverCoverLayer(CGeopane* view)
    : CScannerCellCoverLayer(view, "初始化Scanner小区过覆盖图层...")
{}

int CScannerCellOverCoverLayer::Threshold()
{
    return g_systemConfig.GetScannerSetting().nOverCoverThreshold;
}

bool CScannerCellOverCoverLayer::QualifiesRecord(ISubject* subject)
{
    m_serving.reset();
    CString text;
    IDBMapper* mapper = CFactory::Instance()->CreateDBMapper();
    if (mapper && mapper->GetServingFreqCode(subject->GetDataStream(), subject->GetCurMessageID(), text) == 1)
        m_serving = ScannedCell::Parse(text);
    return m_serving && QualifiesScanRecord(subject);
}

bool CScannerCellOverCoverLayer::MayQualify(int channel, int code)
{
    return m_serving && (m_serving->channel != channel || m_serving->code != code);
}
