/*
 * Changes two answers of the coverage load: the over-coverage threshold applies, and the serving
 * cell can no longer make the point.
 */
#include "scanner/CScannerCellOverCoverLayer.h"

#include "basekit/config/CSystemConfig.h"

CScannerCellOverCoverLayer::CScannerCellOverCoverLayer(CGeopane* view)
    : CScannerCellCoverLayer(view, "初始化Scanner小区过覆盖图层...")
{}

int CScannerCellOverCoverLayer::Threshold()
{
    return g_systemConfig.GetScannerSetting().nOverCoverThreshold;
}

bool CScannerCellOverCoverLayer::ExcludesServingCell() const
{
    return true;
}
