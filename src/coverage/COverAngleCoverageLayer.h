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

    // The point, and the angle of its sample kept by message id.
    void AddPointShape(moLib::CMoFields& fields, ISubject* subject, double lon, double lat) override;
    // The serving line's label ends in ": <angle>(度)".
    void BuildServingLines(int messageId, std::vector<CellLineRecord>& lines) override;
    bool QualifiesRecord(ISubject* subject) override;

private:
    double m_dAngle = -255.0;
    MessageValues m_mapAngle;
};
