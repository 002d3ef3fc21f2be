#pragma once
// The polygon of one cell's coverage zone (ZoneOutline.h) from the samples a stream filed under
// the cell, with the settings it was set up with.

#include "coverzones/ZoneSamples.h"
#include "molib/geometry/CMoPolygon.h"

#include <vector>

class CCellCoverZoneGeometry {
public:
    // The cell's network (by which its position is looked up), the sector width in degrees and
    // the level threshold.
    void Setup(int network, int width, int threshold);
    // Back to network 0, width 0 and threshold -255.
    void Clear();

    // The zone of the cell under key; an empty polygon when the cell has no samples, is not
    // found in the project, its samples fill fewer than two sectors, or a polygon cannot be made.
    [[nodiscard]] moLib::CMoPolygon BuildZone(const StreamZoneSamples& samples, const CellZoneKey& key) const;
    // BuildZone in two steps: the outline's points (empty for no polygon), which only read the
    // samples and the project's cells, so that outlines may be drawn on several threads at once;
    // then the polygon through them.
    [[nodiscard]] std::vector<ZonePosition> Outline(const StreamZoneSamples& samples, const CellZoneKey& key) const;
    [[nodiscard]] static moLib::CMoPolygon PolygonOf(const std::vector<ZonePosition>& outline);

private:
    int m_nNetwork = 0;
    int m_nWidth = 0;
    int m_nThreshold = -255;
};
