/*
 * Finds samples whose direction from their serving cell is too far off its azimuth, and shows that
 * angle on the serving line. PointOfSample puts the angle in the point, PointAdded stores it in
 * m_mapAngle by message id, and BuildServingLines looks it up when lines are built for that
 * message.
 */
#include "coverage/COverAngleCoverageLayer.h"

#include "coverage/SampleServingCell.h"
#include "network/DirectionAngle.h"

void COverAngleCoverageLayer::PointAdded(int messageId, const SamplePoint& point)
{
    m_mapAngle.Set(messageId, point.angle);
}

void COverAngleCoverageLayer::BuildServingLines(int messageId, std::vector<CellLineRecord>& lines)
{
    CMultiCellCoverageLayer::BuildServingLines(messageId, lines);
    const std::optional<double> angle = m_mapAngle.Find(messageId);
    // The base builds no line when the stored list lacks the serving cell or has no record, so
    // front() must wait for this test.
    if (lines.empty() || !angle)
        return;
    CString text;
    text.Format(": %.1f(度)", *angle);
    lines.front().strLabel += text;
}

std::optional<SamplePoint> COverAngleCoverageLayer::PointOfSample(const SampleReading& sample)
{
    const NetCoverThresholds& thresholds = Thresholds();
    const std::optional<double> level = sample.HeardLevel(0);
    if (!level || *level < thresholds.nOverAngleLevel)
        return std::nullopt;
    const std::optional<CellParamRecord> cell = FindSampleServingCell(sample, GetProtocolType());
    // An omnidirectional cell has no direction to be off, nor has a cell without an azimuth.
    if (!cell || cell->BeamWidth >= 360 || cell->Azimuth == -255.0)
        return std::nullopt;
    const double angle =
        AngleOffAzimuth(sample.Longitude(), sample.Latitude(), cell->Longitude, cell->Latitude, cell->Azimuth);
    if (angle == -255.0 || angle < thresholds.dOverAngle)
        return std::nullopt;
    SamplePoint point;
    point.angle = angle;
    point.value = *level;
    point.cells.Add(0);
    return point;
}
