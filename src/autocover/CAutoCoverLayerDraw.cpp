// The automatic coverage-problem layer on the map: its segments and overlays, following the
// host's chosen segment and sample, and telling the host of a sample chosen on the map.
#include "autocover/CAutoCoverLayer.h"

#include "afx/gdi/CDC.h"
#include "afx/gdi/CPen.h"
#include "basekit/config/CSystemConfig.h"
#include "basekit/geo/GeoMath.h"
#include "feedsource/IDataStream.h"
#include "feedsource/IMessageCursor.h"
#include "feedsource/analysis/CAutomaticCoverageAnalysisData.h"
#include "layers/CLayerObserver.h"
#include "layers/ViewAccess.h"
#include "listenkit/ISubject.h"
#include "mapctl/CMap1Ex.h"
#include "mapctl/CreateLine.h"
#include "molib/geometry/CMoLine.h"
#include "molib/geometry/CMoParts.h"

#include <array>

namespace {

constexpr int kLongitudeId = 2379;
constexpr int kLatitudeId = 2380;
// A COLORREF keeps red in its lowest byte, so 0x0000FF has no green or blue in it, and the 0 of
// the odd segments is black.
constexpr COLORREF kEvenSegmentColour = 0x0000FF;  // red
constexpr COLORREF kOddSegmentColour = 0;
constexpr short kChosenSegmentSize = 4;
// Half the side of the highlight's square, in pixels.
constexpr int kHighlightHalf = 10;

// The row names of the reselection parameters and the IEs that hold them.
struct ReselectionRow {
    const char* name;
    int ie;
};
// Each name becomes a key of the map that GetReselectionParams fills, so changing a text here
// changes the key its caller has to look up. The order of the rows has no effect, because that map
// sorts by key.
constexpr std::array<ReselectionRow, 6> kReselectionRows = {{
    {"小区选择与重选-同频小区测量门限(dB)", 152},
    {"小区选择与重选-异频小区测量门限(dB)", 153},
    {"小区选择与重选-当前服务小区滞后量(dB)", 157},
    {"小区选择与重选-小区重选定时器(s)", 155},
    {"小区选择与重选-UE最小接收功率(N/A)", 5261},
    {"小区选择与重选-上行链路最大发射功率(dBm)", 5260},
}};

// Gives back an empty line when the MapObjects2.Line object cannot be made, so callers test
// IsEmpty before they take its extent or draw it.
moLib::CMoLine LineThrough(const moLib::CMoPoints& points)
{
    moLib::CMoLine line;
    if (line.CreateDispatch("MapObjects2.Line"))
        line.GetParts().Add(points);
    return line;
}

// The map is centred on the shape's extent when it lies outside the visible one.
void BringIntoView(moLib::CMap1Ex& map, const moLib::CMoRectangle& extent)
{
    // An extent that overlaps the view even partly leaves the map where it is.
    if (!extent.IsEmpty() && !extent.Intersects(map.GetExtent())) {
        const moLib::CMoPoint centre = extent.GetCenter();
        map.CenterAt(centre.GetX(), centre.GetY());
    }
}

}  // namespace

// Follows two kinds of subject. The coverage analysis sets the chosen segment that DrawSegments
// draws larger; a stream view sets the highlight that DrawSegments frames. A sample without a
// valid position returns early and leaves the earlier highlight standing.
void CAutoCoverLayer::UpdatePosition(ISubject* subject)
{
    moLib::CMap1Ex* map = ViewAccess::GetMapPtr(m_pView);
    if (!map || !subject)
        return;
    if (subject->GetSubjectType() == CAutomaticCoverageAnalysisData::kSubjectType) {
        const auto* analysis = dynamic_cast<const CAutomaticCoverageAnalysisData*>(subject);
        int category = -1;
        unsigned short segment = 0;
        if (analysis)
            analysis->GetCurCategoryAndSegmentNO(category, segment);
        // A current segment of another category clears this layer's choice. 0 stands for no
        // segment, since the load by columns takes only messages whose segment is above 0. After a
        // failed cast segment is still 0, so nothing is chosen then either.
        m_nCurSegment = category == GetCategory() ? segment : 0;
        if (const auto points = m_mapSegPoints.find(m_nCurSegment); points != m_mapSegPoints.end())
            if (const moLib::CMoLine line = LineThrough(points->second); !line.IsEmpty())
                BringIntoView(*map, line.GetExtent());
        ViewAccess::RefreshTrackingLayer(m_pView);
        return;
    }
    if (subject->GetSubjectType() != IDataStream::kStreamViewSubject)
        return;
    double lon = -255.0;
    double lat = -255.0;
    if (!subject->GetValueByID(kLongitudeId, lon) || !subject->GetValueByID(kLatitudeId, lat) || !IsValidLont(lon) ||
        !IsValidLati(lat))
        return;
    // The old highlight goes before the search, so a hidden layer, or a sample that matches none
    // of the layer's points, ends up without a square: -255 is no valid longitude or latitude, and
    // DrawSegments checks both.
    m_dHighlightX = m_dHighlightY = -255.0;
    const moLib::CMoMapLayer layer = GetMapLayer();
    if (!layer.IsEmpty() && layer.GetVisible()) {
        // The points stand where the layer's offset moved them.
        const double x = lon + MeterToLon(m_dOffsetX);
        const double y = lat + MeterToLat(m_dOffsetY);
        for (std::size_t place = 0; place < m_featureIndex.GetCount(); ++place) {
            const FeatureIndex::Entry& entry = m_featureIndex.At(place);
            // The first point at the sample's place ends the search. The highlight takes the
            // entry's own coordinates rather than the computed ones, so the square is centred on
            // the layer's point.
            if (IsEqualDouble(entry.x, x, 8) && IsEqualDouble(entry.y, y, 8)) {
                m_dHighlightX = entry.x;
                m_dHighlightY = entry.y;
                moLib::CMoPoint point;
                if (point.CreateDispatch("MapObjects2.Point")) {
                    point.SetX(entry.x);
                    point.SetY(entry.y);
                    if (!map->GetExtent().IsPointIn(point))
                        map->CenterAt(entry.x, entry.y);
                }
                break;
            }
        }
    }
    ViewAccess::RefreshTrackingLayer(m_pView);
}

// The result tells whether there was a point selection, not whether the host was told: a selection
// without a message id still gives 1. The coordinates are not used.
int CAutoCoverLayer::LocateByMessageID(double, double)
{
    m_dHighlightX = m_dHighlightY = -255.0;
    std::optional<int> messageId;
    if (!ReadPointSelection(messageId))
        return 0;
    if (messageId)
        SelectRecordInHost(*messageId);
    return 1;
}

// The first stream view among the observer's subjects is the only one told. The other selections
// are cleared even when there is no such subject.
void CAutoCoverLayer::SelectRecordInHost(int messageId)
{
    ClearOtherSelections();
    for (ISubject* subject : m_pObserver->GetSubjects()) {
        if (subject->GetSubjectType() == IDataStream::kStreamViewSubject) {
            subject->SelectRecord(messageId, m_pObserver.get());
            return;
        }
    }
}

// Draws from bottom to top: the segments, the cell lines while m_bCtrlKey is set, then the
// highlight's square. The first two go through the map's DrawShape and the square through pDC, so
// a null pDC costs only the square.
void CAutoCoverLayer::DrawSegments(CDC* pDC)
{
    moLib::CMap1Ex* map = ViewAccess::GetMapPtr(m_pView);
    if (!map)
        return;
    if (!m_segmentSymbol.IsEmpty()) {
        // The loop below changes the member symbol for each segment, so its own size and colour
        // are kept here and put back afterwards. With a size of 2 and segment 3 chosen, segment 3
        // is drawn black at size 4 and segment 4 red at size 2.
        const short size = m_segmentSymbol.GetSize();
        const COLORREF colour = m_segmentSymbol.GetColor();
        for (const auto& [segment, points] : m_mapSegPoints) {
            m_segmentSymbol.SetSize(segment == m_nCurSegment ? kChosenSegmentSize : size);
            m_segmentSymbol.SetColor(segment % 2 == 0 ? kEvenSegmentColour : kOddSegmentColour);
            if (const moLib::CMoLine line = LineThrough(points); !line.IsEmpty())
                map->DrawShape(line, m_segmentSymbol.GetDispatch());
        }
        m_segmentSymbol.SetSize(size);
        m_segmentSymbol.SetColor(colour);
    }
    if (m_bCtrlKey)
        TakeFileCellLines();
    moLib::CMoSymbol lineSymbol;
    if (m_bCtrlKey && lineSymbol.CreateDispatch("MapObjects2.Symbol")) {
        const struct_LineSetting& setting = g_systemConfig.GetLineInfo();
        lineSymbol.SetSymbolType(moLib::moLineSymbol);
        lineSymbol.SetColor(setting.crLineColor[0]);
        lineSymbol.SetSize(setting.nLineWidth[0]);
        lineSymbol.SetStyle(setting.nLineStyle[0]);
        for (const auto& [messageId, line] : m_mapCellLines)
            map->DrawShape(CreateLine(line.dFromX, line.dFromY, line.dToX, line.dToY), lineSymbol.GetDispatch());
    }
    if (!pDC || !IsValidLont(m_dHighlightX) || !IsValidLati(m_dHighlightY))
        return;
    moLib::CMoPoint point;
    if (!point.CreateDispatch("MapObjects2.Point"))
        return;
    point.SetX(m_dHighlightX);
    point.SetY(m_dHighlightY);
    float fx = 0;
    float fy = 0;
    map->FromMapPoint(point, &fx, &fy);
    const int x = static_cast<int>(fx);
    const int y = static_cast<int>(fy);
    CPen pen(PS_SOLID, 2, 0);
    CPen* previous = pDC->SelectObject(&pen);
    pDC->MoveTo(x - kHighlightHalf, y - kHighlightHalf);
    pDC->LineTo(x + kHighlightHalf, y - kHighlightHalf);
    pDC->LineTo(x + kHighlightHalf, y + kHighlightHalf);
    pDC->LineTo(x - kHighlightHalf, y + kHighlightHalf);
    // LineTo leaves out the pixel it ends on, so the last side runs one pixel past the starting
    // corner to close the square. Around pixel (100, 50) the square starts at (90, 40) and this
    // side ends at (90, 39).
    pDC->LineTo(x - kHighlightHalf, y - kHighlightHalf - 1);
    // The pen is local and must be out of the device context before it is destroyed.
    pDC->SelectObject(previous);
}

// Reads the parameters at the message that m_mapFirstPoints holds for the cell. Without a stream,
// a cursor or an entry for the cell it gives false and leaves rows untouched; otherwise it sets
// its own keys and keeps whatever else rows holds.
bool CAutoCoverLayer::GetReselectionParams(int ci, std::map<CString, CString>& rows)
{
    const auto first = m_mapFirstPoints.find(ci);
    IMessageCursor* cursor = m_pStream && first != m_mapFirstPoints.end() ? m_pStream->GetMessageCursor() : nullptr;
    if (!cursor)
        return false;
    cursor->MoveToMessage(first->second);
    for (const ReselectionRow& row : kReselectionRows) {
        CString text = cursor->GetIEString(row.ie);
        if (text == "-255")
            text = "N/A";
        rows[row.name] = text;
    }
    return true;
}
