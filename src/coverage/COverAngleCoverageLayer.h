#pragma once
// Samples served from outside their cell's beam: the serving level reaches the over-angle floor
// and the direction of the sample seen from its directional serving cell lies at least the
// angle threshold off the cell's azimuth. The point shows the serving level; the serving line's
// label also gives the angle.

#include "coverage/CMultiCellCoverageLayer.h"
#include "coverage/MessageValues.h"

class COverAngleCoverageLayer : public CMultiCellCoverageLayer {
public:
    explicit COverAngleCoverageLayer(CGeopane* view) : CMultiCellCoverageLayer(view, MapLayerOverAngleCoverage) {}

    // The serving line's label ends in ": <angle>(度)".
    void BuildServingLines(int messageId, std::vector<CellLineRecord>& lines) override;

protected:
    std::optional<SamplePoint> PointOfSample(const SampleReading& sample) override;
    // The angle of the point's sample is kept by message id.
    void PointAdded(int messageId, const SamplePoint& point) override;

private:
    MessageValues m_mapAngle;
};
