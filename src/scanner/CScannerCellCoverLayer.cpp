#include "scanner/CScannerCellCoverLayer.h"

#include "basekit/config/CSystemConfig.h"
#include "basekit/project/CProject.h"
#include "forgeworks/CFactory.h"
#include "forgeworks/IDBMapper.h"
#include "layers/CLayerObserver.h"

CScannerCellCoverLayer::CScannerCellCoverLayer(CGeopane* view)
    : CScannerCellCoverLayer(view, "初始化Scanner小区覆盖图层...")
{}

CScannerCellCoverLayer::CScannerCellCoverLayer(CGeopane* view, const char* caption) : CScannerLayer(view)
{
    m_strCaption = caption;
    m_strValueField = g_project->GetMapNameByIEName("PCCPCH_RSCP_Scan_1");
    m_nNborFieldCount = 1;
    // The main cell's columns hold the sample's own channel and code.
    m_bOwnMainCell = false;
}

void CScannerCellCoverLayer::InitData(ISubject*)
{
    if (!CreateMapLayer() || m_mapCells.empty())
        return;
    CScannerLayer::InitData(m_pObserver->GetSubject());
}

void CScannerCellCoverLayer::AddCell(int ci, int lac, int replace)
{
    if (replace)
        m_mapCells.clear();
    m_mapCells.emplace(ci, lac);
}

int CScannerCellCoverLayer::Threshold()
{
    return g_systemConfig.GetScannerSetting().nCoverThreshold;
}

bool CScannerCellCoverLayer::MayQualify(int, int)
{
    return true;
}

bool CScannerCellCoverLayer::QualifiesRecord(ISubject* subject)
{
    return QualifiesScanRecord(subject);
}

bool CScannerCellCoverLayer::QualifiesScanRecord(ISubject* subject)
{
    IDBMapper* mapper = CFactory::Instance()->CreateDBMapper();
    if (!mapper)
        return false;
    const int threshold = Threshold();
    bool qualifies = false;
    for (const auto& [ci, lac] : m_mapCells) {
        int code = -255;
        int channel = -255;
        if (mapper->GetCellFreqCode(ci, code, channel) != 1)
            continue;
        const double level = GetScannedValue(ci, subject, "PCCPCH_RSCP_Scan");
        if (level == -255.0 || level < threshold || !MayQualify(channel, code))
            continue;
        // Every chosen cell is tried: the last that qualifies, the highest CI, makes the point.
        m_dPointValue = level;
        m_listedCells = {{channel, code}};
        qualifies = true;
    }
    return qualifies;
}
