// The view's drive route: made from its two shapefiles, and the records of a stream spread
// along it.
#include "view/CGeopane.h"

#include "afx/core/ProductCaption.h"
#include "drivetest/CRouteLayer.h"
#include "feedsource/IDataStream.h"
#include "feedsource/IMessageRecord.h"
#include "listenkit/ISubject.h"
#include "mapctl/MapFilePath.h"
#include "mapctl/MapLayerFunctions.h"

namespace {

constexpr int kLongitudeIE = 2379;
constexpr int kLatitudeIE = 2380;

// The route's name: the point file's name without folder and, for "..._Point.shp", without the
// separator and "Point.shp".
CString RouteNameOf(const CString& pointPath)
{
    static const CString kSuffix("Point.shp");
    CString name = GetFileName(pointPath);
    if (name.IsEmpty())
        name = pointPath;
    // The length test asks for the suffix and at least one more character, which is cut off as the
    // separator without being looked at. "Drive1_Point.shp" has 16 characters and keeps 16 - 9 - 1
    // = 6, "Drive1"; a bare "Point.shp" stays whole.
    if (name.GetLength() >= kSuffix.GetLength() + 1 && name.Right(kSuffix.GetLength()) == kSuffix)
        name = name.Left(name.GetLength() - kSuffix.GetLength() - 1);
    return name;
}

}  // namespace

// Adds the shapefile to the map and checks that it holds the expected kind of shape. Each failure
// is told to the user here and returned as an empty layer, so the caller needs only test IsEmpty.
moLib::CMoMapLayer CGeopane::OpenRouteFile(const CString& path, long shapeType)
{
    try {
        AddLayer(&m_map, path, -1, nullptr);
    }
    catch (const CString& text) {
        MessageBox(text, kProductCaption, MB_ICONERROR);
        return {};
    }
    // A layer added by AddLayer stands on top of the map.
    moLib::CMoMapLayer layer(m_map.GetLayers().Item(static_cast<short>(0)));
    if (layer.IsEmpty() || layer.GetShapeType() != shapeType) {
        // A file of the wrong kind is already in the map by now and must be taken out again.
        m_mapMgr.RemoveMapLayer(GetFileTitle(path));
        CString text;
        text.Format("%s 不是路线的%s文件", path.GetString(), shapeType == moLib::moShapeTypePoint ? "点" : "线");
        MessageBox(text, kProductCaption, MB_ICONERROR);
        return {};
    }
    return layer;
}

// Adds both files or neither: if the line file fails, the point layer added just before is removed
// again.
BOOL CGeopane::CreateRouteLayer(CString pointPath, CString linePath)
{
    const moLib::CMoMapLayer points = OpenRouteFile(pointPath, moLib::moShapeTypePoint);
    if (points.IsEmpty())
        return FALSE;
    const moLib::CMoMapLayer lines = OpenRouteFile(linePath, moLib::moShapeTypeLine);
    if (lines.IsEmpty()) {
        m_mapMgr.RemoveMapLayer(GetFileTitle(pointPath));
        return FALSE;
    }
    // The route object is made once and then reused; a later route replaces the former one through
    // Init, which comes before rendering and reading because it hands over the layers.
    if (!m_pRouteLayer)
        m_pRouteLayer = std::make_unique<CRouteLayer>(this);
    m_pRouteLayer->Init(points, lines, RouteNameOf(pointPath));
    m_pRouteLayer->DoRender();
    m_pRouteLayer->ReadRoute();
    return TRUE;
}

bool CGeopane::CalculateRoute(ISubject* subject)
{
    return subject && CalculateRoute(subject->GetDataStream());
}

// Shares the stream's records out over the route's segments by each segment's ratio and writes a
// position into each record. The records are taken in ascending key order, so they advance along
// the route as the segments do. The result is true even if there was no segment or record to
// place.
bool CGeopane::CalculateRoute(IDataStream* stream)
{
    if (!m_pRouteLayer || !stream)
        return false;
    std::vector<Line_Ratio> segments;
    m_pRouteLayer->GetLineRatio(segments);
    const std::map<int, IMessageRecord*>& messages = stream->GetMessageMap();
    const auto total = static_cast<long>(messages.size());
    auto record = messages.begin();
    long used = 0;
    std::vector<double> x;
    std::vector<double> y;
    for (std::size_t s = 0; s < segments.size() && record != messages.end(); ++s) {
        const bool last = s + 1 == segments.size();
        // Shares are cut down to whole records, and the last segment takes what is left so that
        // rounding loses none. Ten records over ratios 0.25, 0.25 and 0.5 give 2, 2 and then 10 -
        // 4 = 6.
        const long n = last ? total - used : static_cast<long>(static_cast<double>(total) * segments[s].ratio);
        // A segment whose share is zero is skipped. This also keeps the previous segment's points,
        // still in x and y, from being used again.
        if (!CalculateCoordinate(segments[s].start, segments[s].end, n, x, y))
            continue;
        for (std::size_t k = 0; k < x.size() && record != messages.end(); ++k, ++record, ++used) {
            record->second->SetIEValue(kLongitudeIE, static_cast<float>(x[k]));
            record->second->SetIEValue(kLatitudeIE, static_cast<float>(y[k]));
        }
    }
    return true;
}

bool CGeopane::CalculateCoordinate(const moLib::CMoPoint& a, const moLib::CMoPoint& b, long n, std::vector<double>& x,
                                   std::vector<double>& y)
{
    if (n < 1)
        return false;
    x.clear();
    y.clear();
    // Counting from 1 to n leaves out the start and includes the end, so two adjoining segments do
    // not both place a record on their common corner. From 0 to 10 with n = 4 the values are 2.5,
    // 5, 7.5 and 10.
    for (long k = 1; k <= n; ++k) {
        x.push_back(a.GetX() + static_cast<double>(k) * (b.GetX() - a.GetX()) / static_cast<double>(n));
        y.push_back(a.GetY() + static_cast<double>(k) * (b.GetY() - a.GetY()) / static_cast<double>(n));
    }
    return true;
}
