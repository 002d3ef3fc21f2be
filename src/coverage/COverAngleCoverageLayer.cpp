#include "coverage/COverAngleCoverageLayer.h"

#include "coverage/SampleServingCell.h"
#include "listenkit/ISubject.h"
#include "network/DirectionAngle.h"

void COverAngleCoverageLayer::AddPointShape(moLib::CMoFields& fields, ISubject* subject, double lon, double lat)
{
    CMultiCellCoverageLayer::AddPointShape(fields, subject, lon, lat);
    m_mapAngle.Set(subject->GetCurMessageID(), m_dAngle);
}

void COverAngleCoverageLayer::BuildServingLines(int messageId, std::vector<CellLineRecord>& lines)
{
    CMultiCellCoverageLayer::BuildServingLines(messageId, lines);
    const std::optional<double> angle = m_mapAngle.Find(messageId);
    if (lines.empty() || !angle)
        return;
    CString text;
    text.Format(": %.1f(度)", *angle);
    lines.front().strLabel += text;
}

bool COverAngleCoverageLayer::QualifiesRecord(ISubject* subject)
{
    ClearRecordCells();
    m_dAngle = -255.0;
    const NetCoverThresholds& thresholds = Thresholds();
    const std::optional<double> level = LevelOf(subject, 0);
    if (!level || *level < thresholds.nOverAngleLevel)
        return false;
    const std::optional<CellParamRecord> cell =
        FindSampleServingCell(subject, GetProtocolType(), Fields(), m_ieIds, m_dSampleLon, m_dSampleLat);
    // An omnidirectional cell has no direction to be off, nor has a cell without an azimuth.
    if (!cell || cell->BeamWidth >= 360 || cell->Azimuth == -255.0)
        return false;
    const double angle = AngleOffAzimuth(m_dSampleLon, m_dSampleLat, cell->Longitude, cell->Latitude, cell->Azimuth);
    if (angle == -255.0 || angle < thresholds.dOverAngle)
        return false;
    m_dAngle = angle;
    m_dValue = *level;
    ListRecordCell(0);
    return true;
}
