/*
 * Keeps a drive route in two map layers, the polylines in one and their numbered vertices in the
 * other, together with the lines and vertex counts in memory. The lookups by vertex index work on
 * the lists in memory, so ReadRoute or AddRoute has to fill them first, while GetLineRatio reads
 * the line layer again by itself. An Init call must supply both layers before a route can be drawn
 * or stored. Vertices are taken from a line's first part, also when the line has more parts.
 */
#include "drivetest/CRouteLayer.h"

#include "afx/core/ProductCaption.h"
#include "afx/dialogs/MessageBox.h"
#include "layers/ViewAccess.h"
#include "mapctl/CMap1Ex.h"
#include "molib/data/wrappers/CMoRecordset.h"
#include "molib/geometry/CMoParts.h"
#include "molib/geometry/CMoPoints.h"
#include "molib/render/CMoClassBreaksRenderer.h"
#include "molib/render/CMoLabelPlacer.h"
#include "molib/symbols/CMoFont.h"

#include <algorithm>
#include <numeric>

namespace {

// The vertices of a line's first part; none for a line without parts.
moLib::CMoPoints FirstPartOf(const moLib::CMoLine& line)
{
    const moLib::CMoParts parts = line.GetParts();
    return parts.GetCount() > 0 ? parts.Item(0) : moLib::CMoPoints();
}

long VertexCount(const moLib::CMoLine& line)
{
    // IsEmpty tests for a missing points object, so GetCount is not called on one; a line without
    // parts counts 0.
    const moLib::CMoPoints points = FirstPartOf(line);
    return points.IsEmpty() ? 0 : points.GetCount();
}

// Deletes every record of the layer; false when they cannot be written.
bool DeleteRecords(moLib::CMoMapLayer& layer)
{
    moLib::CMoRecordset records = layer.GetRecords();
    // Flushing is held back during the loop and turned on again before StopEditing ends the edit,
    // whose result decides the return value.
    records.SetAutoFlush(FALSE);
    for (records.MoveFirst(); !records.GetEOF(); records.MoveNext())
        records.Delete();
    records.SetAutoFlush(TRUE);
    return records.StopEditing() != FALSE;
}

}  // namespace

// Without a view the map stays null; the layers can still be edited, but no refresh follows and
// the label mask gets no colour.
CRouteLayer::CRouteLayer(CGeopane* view) : m_pMap(view ? ViewAccess::GetMapPtr(view) : nullptr) {}

void CRouteLayer::Init(moLib::CMoMapLayer pointLayer, moLib::CMoMapLayer lineLayer)
{
    Init(std::move(pointLayer), std::move(lineLayer), CString("Route"));
}

void CRouteLayer::Init(moLib::CMoMapLayer pointLayer, moLib::CMoMapLayer lineLayer, moLib::CMap1Ex* map)
{
    // The two-layer overload leaves m_pMap alone, so the given map replaces the constructor's one
    // here, even when it is null.
    Init(std::move(pointLayer), std::move(lineLayer));
    m_pMap = map;
}

void CRouteLayer::Init(moLib::CMoMapLayer pointLayer, moLib::CMoMapLayer lineLayer, const CString& name)
{
    m_pointLayer = std::move(pointLayer);
    m_lineLayer = std::move(lineLayer);
    m_strPointLayerName = name + "_Point";
    m_strLineLayerName = name + "_Line";
}

void CRouteLayer::DoRender()
{
    if (m_pointLayer.IsEmpty() || m_lineLayer.IsEmpty())
        return;
    // The old renderers are detached first, so a failure to create the new one leaves both layers
    // drawn with their plain symbols.
    m_pointLayer.SetRenderer(nullptr);
    m_lineLayer.SetRenderer(nullptr);
    moLib::CMoClassBreaksRenderer breaks;
    if (!breaks.CreateDispatch("MapObjects2.ClassBreaksRenderer")) {
        AfxMessageBox("CRouteLayer:MOClassBreaksRenderer 创建失败!");
        return;
    }
    breaks.SetField("ID");
    breaks.SetSymbolType(moLib::CMoSymbol(m_pointLayer.GetSymbol()).GetSymbolType());
    // One break at 99999999 puts every smaller ID into class 0. AddRoute numbers vertices from 1,
    // so they share the single marker symbol set up below.
    breaks.SetBreakCount(1);
    breaks.SetBreak(0, 99999999.0);
    moLib::CMoSymbol marker = breaks.GetSymbol(0);
    moLib::CMoFont face;
    face.SetName(m_setting.m_strFontName.GetString());
    // The marker is a character of a TrueType font, so the style, the font and the character index
    // from the setting belong together.
    marker.SetStyle(moLib::moTrueTypeMarker);
    marker.SetFont(face.GetFontDispatch());
    marker.SetCharacterIndex(m_setting.m_byCharacter);
    marker.SetColor(m_setting.m_crColor);
    marker.SetSize(static_cast<short>(m_setting.m_nSize));
    moLib::CMoLabelPlacer placer;
    if (placer.CreateDispatch("MapObjects2.LabelPlacer")) {
        placer.SetField("ID");
        moLib::CMoFont labelFace;
        labelFace.SetName("Ariel");
        labelFace.SetWeight(700);
        placer.GetDefaultSymbol().SetFont(labelFace.GetFontDispatch());
        if (m_pMap)
            placer.SetMaskColor(m_pMap->GetBackColor());
        placer.SetAllowDuplicates(FALSE);
        placer.SetMaskLabels(FALSE);
        placer.SetPlaceAbove(FALSE);
        placer.SetPlaceBelow(FALSE);
        placer.SetPlaceOn(TRUE);
        // A layer takes one renderer. The label placer therefore becomes the layer's renderer and
        // draws the markers through the class breaks renderer behind its labels.
        placer.SetBackgroundRenderer(breaks.GetDispatch());
        m_pointLayer.SetRenderer(placer.GetDispatch());
    }
    else {
        // Without a label placer the vertices still get their markers, just no numbers.
        m_pointLayer.SetRenderer(breaks.GetDispatch());
    }
    moLib::CMoSymbol line(m_lineLayer.GetSymbol());
    // The line is a quarter of the marker size by integer division: size 10 gives 2, and size 3
    // gives 0, which is raised to 1.
    line.SetSize(static_cast<short>(std::max(1, m_setting.m_nSize / 4)));
    line.SetStyle(m_setting.m_byLineStyle);
    line.SetColor(m_setting.m_crColor);
}

bool CRouteLayer::ReadRoute()
{
    // The lists and the total are rebuilt from nothing, so reading twice does not count a route
    // twice. A layer without records gives empty lists and still returns true.
    m_vecRouteLines.clear();
    m_vecPointCounts.clear();
    m_nTotalPoints = 0;
    if (m_lineLayer.IsEmpty())
        return false;
    moLib::CMoRecordset records = m_lineLayer.GetRecords();
    // The field object is fetched once and read again after each MoveNext, when it yields the
    // shape of the record then current.
    const moLib::CMoField shape = records.GetFields().Item("Shape");
    for (records.MoveFirst(); !records.GetEOF(); records.MoveNext()) {
        const moLib::CMoLine line(shape.GetShape().GetDispatch());
        if (line.IsEmpty()) {
            // One record without a line discards the routes read so far, so callers do not work
            // with part of a route.
            m_vecRouteLines.clear();
            m_vecPointCounts.clear();
            m_nTotalPoints = 0;
            return false;
        }
        m_curLine = line;
        m_vecRouteLines.push_back(line);
        const int count = static_cast<int>(VertexCount(line));
        // A line without vertices is entered with count 0. Both lists must stay the same length,
        // because GetRouteNumber finds an index in the counts that GetRouteLine uses in the lines.
        m_vecPointCounts.push_back(count);
        m_nTotalPoints += count;
    }
    return true;
}

bool CRouteLayer::AddRoute(const moLib::CMoLine& line)
{
    if (m_pointLayer.IsEmpty() || m_lineLayer.IsEmpty() || line.IsEmpty())
        return false;
    const moLib::CMoPoints vertices = FirstPartOf(line);
    const long count = vertices.IsEmpty() ? 0 : vertices.GetCount();
    // The lists in memory grow along with the layers, so the index lookups know the new route
    // without another ReadRoute.
    m_curLine = line;
    m_vecRouteLines.push_back(line);
    m_vecPointCounts.push_back(static_cast<int>(count));
    m_nTotalPoints += static_cast<int>(count);
    moLib::CMoRecordset lines = m_lineLayer.GetRecords();
    lines.SetAutoFlush(FALSE);
    lines.AddNew();
    lines.GetFields().Item("Shape").SetValue(line);
    lines.Update();
    lines.SetAutoFlush(TRUE);
    moLib::CMoRecordset points = m_pointLayer.GetRecords();
    const moLib::CMoFields fields = points.GetFields();
    points.SetAutoFlush(FALSE);
    for (long i = 0; i < count; ++i) {
        points.AddNew();
        fields.Item("Shape").SetValue(vertices.Item(i));
        // The IDs start again at 1 for each route, unlike the vertex indexes of GetRouteNumber,
        // which start at 0 and run on across all routes.
        fields.Item("ID").SetValue(i + 1);
        points.Update();
    }
    points.SetAutoFlush(TRUE);
    const bool written = lines.StopEditing() && points.StopEditing();
    if (m_pMap)
        m_pMap->Refresh();
    return written;
}

bool CRouteLayer::ClearRecordSet()
{
    m_vecRouteLines.clear();
    m_vecPointCounts.clear();
    m_nTotalPoints = 0;
    // The tests run from left to right: when the point records cannot be deleted, the line records
    // are left untouched. The lists in memory are already empty by then.
    if (m_pointLayer.IsEmpty() || m_lineLayer.IsEmpty() || !DeleteRecords(m_pointLayer) || !DeleteRecords(m_lineLayer))
        return false;
    if (m_pMap)
        m_pMap->Refresh();
    return true;
}

bool CRouteLayer::IsEmpty() const
{
    // Asks the layer and not the lists, so the answer also holds before ReadRoute. The first test
    // keeps GetRecords from being called on a missing layer.
    return m_lineLayer.IsEmpty() || m_lineLayer.GetRecords().GetCount() == 0;
}

moLib::CMoLine CRouteLayer::GetRouteLine()
{
    // The first record is read when no line is current yet, and is then kept for later calls.
    if (m_curLine.IsEmpty() && !m_lineLayer.IsEmpty()) {
        moLib::CMoRecordset records = m_lineLayer.GetRecords();
        records.MoveFirst();
        if (!records.GetEOF())
            m_curLine = moLib::CMoLine(records.GetFields().Item("Shape").GetShape().GetDispatch());
    }
    return m_curLine;
}

moLib::CMoLine CRouteLayer::GetRouteLine(int pointIndex)
{
    const int route = GetRouteNumber(pointIndex);
    // A vertex beyond the routes read names no line: the current one stands in.
    if (m_vecRouteLines.empty() || route < 0 || route >= static_cast<int>(m_vecRouteLines.size()))
        return GetRouteLine();
    // The line found also becomes the current one, which the overload without an index returns
    // from then on.
    m_curLine = m_vecRouteLines[static_cast<std::size_t>(route)];
    return m_curLine;
}

int CRouteLayer::GetRouteNumber(int pointIndex) const
{
    // Adds up the counts until the sum passes the index. With counts 3 and 2, index 2 gives route
    // 0, index 3 gives route 1, and index 5 gives 2, one past the last route. A route with count 0
    // cannot raise the sum and is passed over.
    int route = 0;
    int end = 0;
    for (const int count : m_vecPointCounts) {
        end += count;
        if (end > pointIndex)
            return route;
        ++route;
    }
    return route;
}

int CRouteLayer::GetPointNumber(int pointIndex) const
{
    const int route = GetRouteNumber(pointIndex);
    const auto before = m_vecPointCounts.begin() +
                        std::min<std::ptrdiff_t>(route, static_cast<std::ptrdiff_t>(m_vecPointCounts.size()));
    // Subtracts the vertices of all earlier routes, which leaves the position within the route,
    // from 0. With counts 3 and 2, index 4 lies in route 1 and gives 4 - 3 = 1.
    return pointIndex - std::accumulate(m_vecPointCounts.begin(), before, 0);
}

void CRouteLayer::GetLineRatio(std::vector<Line_Ratio>& segments)
{
    // Reading again replaces the lists and the current line, so the shares match what the layer
    // holds now.
    ReadRoute();
    if (m_vecRouteLines.empty())
        return;
    // The total has to be known before any share, hence two passes. Gaps between one route and the
    // next do not count.
    double total = 0;
    for (const moLib::CMoLine& line : m_vecRouteLines) {
        const moLib::CMoPoints points = FirstPartOf(line);
        for (long i = 0; !points.IsEmpty() && i + 1 < points.GetCount(); ++i)
            total += points.Item(i).DistanceTo(points.Item(i + 1));
    }
    // Routes whose vertices all coincide, or that have fewer than two, have no length; leaving
    // here avoids a division by zero.
    if (!(total > 0))
        return;
    for (const moLib::CMoLine& line : m_vecRouteLines) {
        const moLib::CMoPoints points = FirstPartOf(line);
        for (long i = 0; !points.IsEmpty() && i + 1 < points.GetCount(); ++i) {
            Line_Ratio segment;
            segment.start = points.Item(i);
            segment.end = points.Item(i + 1);
            // Segments 30 and 10 long give the shares 0.75 and 0.25; over all routes the shares
            // add up to about 1.
            segment.ratio = static_cast<float>(segment.start.DistanceTo(segment.end) / total);
            segments.push_back(segment);
        }
    }
}
