/*
 * Turns the samples filed under one cell into a polygon in two stages. Setup must come first, as
 * the network decides where the cell is looked up and the width and threshold shape the outline.
 * Outline gathers plain coordinates and changes no member; PolygonOf then builds the MapObjects
 * objects from them.
 */
#include "coverzones/CCellCoverZoneGeometry.h"

#include "coverzones/ZoneOutline.h"
#include "forgeworks/CellParamRecord.h"
#include "molib/geometry/CMoParts.h"
#include "molib/geometry/CMoPoint.h"
#include "molib/geometry/CMoPoints.h"
#include "network/CellLookups.h"

void CCellCoverZoneGeometry::Setup(int network, int width, int threshold)
{
    m_nNetwork = network;
    m_nWidth = width;
    m_nThreshold = threshold;
}

void CCellCoverZoneGeometry::Clear()
{
    Setup(0, 0, -255);
}

moLib::CMoPolygon CCellCoverZoneGeometry::BuildZone(const StreamZoneSamples& samples, const CellZoneKey& key) const
{
    return PolygonOf(Outline(samples, key));
}

std::vector<ZonePosition> CCellCoverZoneGeometry::Outline(const StreamZoneSamples& samples,
                                                          const CellZoneKey& key) const
{
    const auto cellSamples = samples.cells.find(key);
    CellParamRecord cell;
    if (cellSamples == samples.cells.end() || !FindCellByCI(m_nNetwork, key.first, key.second, cell))
        return {};
    std::vector<ZonePoint> points;
    points.reserve(cellSamples->second.size());
    for (const ZoneSample& sample : cellSamples->second) {
        // Samples refer to the stream's shared positions by index, which must be in range, as it
        // is not checked here.
        const ZonePosition& at = samples.positions[static_cast<std::size_t>(sample.position)];
        points.push_back({at.lon, at.lat, sample.level});
    }
    // The cell's own position, not a sample's, is passed as the reference point.
    return ZoneOutline({cell.Longitude, cell.Latitude}, points, m_nWidth, m_nThreshold);
}

moLib::CMoPolygon CCellCoverZoneGeometry::PolygonOf(const std::vector<ZonePosition>& outline)
{
    if (outline.empty())
        return {};
    moLib::CMoPolygon polygon;
    moLib::CMoPoints ring;
    if (!polygon.CreateDispatch("MapObjects2.Polygon") || !ring.CreateDispatch("MapObjects2.Points"))
        return {};
    for (const ZonePosition& at : outline) {
        moLib::CMoPoint point;
        // Any failure returns a fresh empty polygon, so a partly filled ring does not reach the
        // caller.
        if (!point.CreateDispatch("MapObjects2.Point"))
            return {};
        point.SetX(at.lon);
        point.SetY(at.lat);
        ring.Add(point);
    }
    // The ring joins the polygon only once all its points are in.
    polygon.GetParts().Add(ring);
    return polygon;
}
