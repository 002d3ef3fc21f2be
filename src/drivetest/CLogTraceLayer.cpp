/*
 * Turns the position, distance and heading columns of a log's first stream into arrow points and
 * draws each with the bitmap for its direction. SetSource comes before BuildTrace, which rereads
 * the settings, empties the layer, writes the points and ends by calling InitRender. The PICTURE
 * field joins the two halves: BuildTrace stores a number in it, and the value map picks the bitmap
 * by that number. The distance driven, the last angle and the first-point flag are members, but
 * every build starts them afresh.
 */
#include "drivetest/CLogTraceLayer.h"

#include "afx/core/ProductCaption.h"
#include "basekit/config/CSystemConfig.h"
#include "basekit/geo/GeoMath.h"
#include "bitsym/CBitSym.h"
#include "feedsource/IDataStream.h"
#include "feedsource/ILogFile.h"
#include "layers/TableDescBuilder.h"
#include "layers/ViewAccess.h"
#include "molib/render/CMoGroupRenderer.h"
#include "molib/render/CMoValueMapRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kLongitudeIE = 2379;
constexpr int kLatitudeIE = 2380;
constexpr int kDistanceIE = 2381;
constexpr int kHeadingIE = 2386;
// Map angles go up to and including 360, so there is one picture more than the 24 steps of 15
// degrees: heading 0 is angle 90 and picture 6, heading 90 is angle 360 and picture 24.
constexpr int kPictureCount = 25;
constexpr int kFirstPicture = 2088;
// Every point sits this far north and east of its position.
constexpr double kDisplacementMetres = 50.0;
const char* const kPictureField = "PICTURE";

// A position: both values there and set; in the outdoor scenes also a real one.
bool IsPosition(int scene, float lon, float lat)
{
    // -255 marks a value that is not set. NaN is unequal to everything, so the comparison alone
    // would let it through.
    if (lon == -255.0f || lat == -255.0f || !std::isfinite(lon) || !std::isfinite(lat))
        return false;
    return (scene != 0 && scene != 2) || (IsValidLont(lon) && IsValidLati(lat));
}

// What the trace reads of every message, in MessageID order, read a column at a time; NaN where a
// message has no value.
struct TraceColumns {
    explicit TraceColumns(IDataStream& stream)
        : lon(stream.GetIEValues(kLongitudeIE)), lat(stream.GetIEValues(kLatitudeIE)),
          distance(stream.GetIEValues(kDistanceIE)), heading(stream.GetIEValues(kHeadingIE)),
          count(std::min({lon.size(), lat.size(), distance.size(), heading.size()}))
    {}
    std::vector<float> lon, lat, distance, heading;
    // The shortest column sets the row count, so no index runs past the end of another. It must
    // stay declared after the columns, since members are initialised in declaration order and this
    // one uses their sizes.
    std::size_t count;
};

}  // namespace

CLogTraceLayer::CLogTraceLayer(CGeopane* view) : CMapLayerBase(view)
{
    m_strValueField = "";
    m_strSecondField = "12";
}

int CLogTraceLayer::BuildTableDesc()
{
    m_tableDesc.SetSymbolType(21);
    TableDescBuilder table(m_tableDesc);
    table.Integer(kPictureField, 8);
    m_strValueField = kPictureField;
    return 1;
}

bool CLogTraceLayer::BuildTrace()
{
    const struct_LogTraceSetting& setting = g_systemConfig.GetLogTraceInfo();
    m_nAngleStep = setting.nAngleStep;
    m_nDistanceStep = setting.nDistanceStep;
    m_fDistance = 0;
    m_fLastAngle = 0;
    m_bFirst = 1;
    if (!m_pSource || m_pSource->GetStreams().empty())
        return false;
    IDataStream* stream = m_pSource->GetStreams().begin()->second;
    if (!stream || !stream->GetMessageCursor())
        return false;
    // The old points go before the positions are checked, so a log without positions leaves an
    // empty layer and not the previous trace.
    const moLib::CMoMapLayer layer = GetMapLayer();
    if (layer.IsEmpty() || !DeleteAllRecords())
        return false;
    const TraceColumns columns(*stream);
    const int scene = ViewAccess::GetScene(m_pView);
    bool anyPosition = false;
    for (std::size_t row = 0; row < columns.count && !anyPosition; ++row)
        anyPosition = IsPosition(scene, columns.lon[row], columns.lat[row]);
    if (!anyPosition) {
        ViewAccess::RemoveLegendLayer(m_pView, m_strLayerName);
        ViewAccess::MessageBox(m_pView, "日志中无有效的经纬度信息,无法生成路测轨迹!", kProductCaption, MB_ICONWARNING);
        return false;
    }
    moLib::CMoPoint point;
    if (!point.CreateDispatch("MapObjects2.Point"))
        throw CString("创建点失败");
    moLib::CMoRecordset records = layer.GetRecords();
    moLib::CMoFields fields = records.GetFields();
    moLib::CMoField shape = fields.Item("Shape");
    moLib::CMoField picture = fields.Item(kPictureField);
    const double east = MeterToLon(kDisplacementMetres);
    const double north = MeterToLat(kDisplacementMetres);
    records.SetAutoFlush(FALSE);
    for (std::size_t row = 0; row < columns.count; ++row) {
        const float lon = columns.lon[row];
        const float lat = columns.lat[row];
        const float distance = columns.distance[row];
        // Written as a negated test so that a NaN distance is rejected too. A row that covers no
        // distance places nothing, even if its heading changed.
        if (!IsPosition(scene, lon, lat) || !(distance > 0))
            continue;
        // A heading that is missing or no direction places nothing and does not move the trace on.
        const float heading = columns.heading[row];
        const std::optional<int> pictureNumber = PictureOfHeading(heading);
        if (!pictureNumber)
            continue;
        const auto angle = static_cast<float>(MapAngleOf(heading));
        // Added before the thinning test, so rows that get no arrow still count towards the next
        // one.
        m_fDistance += distance;
        // The shorter way round the circle, in whole degrees: from 350 to 10 the difference is
        // 340, which becomes a turn of 20.
        int turn = std::abs(static_cast<int>(angle - m_fLastAngle));
        if (turn >= 180)
            turn = 360 - turn;
        // An arrow is due when either step is reached, and the first usable row always gets one.
        // With a distance step of 50, three rows of 20 give 60 and place an arrow; the extra 10 is
        // dropped by the reset below. A step of 0 places every usable row.
        if (!m_bFirst && turn < m_nAngleStep && m_fDistance < static_cast<float>(m_nDistanceStep))
            continue;
        point.SetX(lon + east);
        point.SetY(lat + north);
        records.AddNew();
        shape.SetValue(point);
        picture.SetValue(*pictureNumber);
        records.Update();
        // The state moves on only when an arrow is placed, so a slow bend adds up against the last
        // arrow and not against the previous row.
        m_fLastAngle = angle;
        m_bFirst = 0;
        m_fDistance = 0;
    }
    records.SetAutoFlush(TRUE);
    records.StopEditing();
    ReportWriteFailure();
    InitRender();
    return true;
}

void CLogTraceLayer::InitRender()
{
    moLib::CMoMapLayer layer = GetMapLayer();
    if (layer.IsEmpty())
        return;
    moLib::CMoValueMapRenderer values;
    if (!values.CreateDispatch("MapObjects2.ValueMapRenderer")) {
        ViewAccess::MessageBox(m_pView, "创建vmRenderer失败!", kProductCaption, MB_ICONSTOP);
        return;
    }
    moLib::CMoGroupRenderer group;
    if (!group.CreateDispatch("MapObjects2.GroupRenderer")) {
        ViewAccess::MessageBox(m_pView, "创建GroupRenderer失败!", kProductCaption, MB_ICONSTOP);
        return;
    }
    values.SetField(kPictureField);
    values.SetSymbolType(moLib::CMoSymbol(layer.GetSymbol()).GetSymbolType());
    values.SetValueCount(kPictureCount);
    // The values are texts, \"0\" to \"24\", matching the numbers BuildTrace writes to the field.
    // A failure inside the loop returns before SetRenderer, so the layer keeps the renderer it
    // had.
    for (int i = 0; i < kPictureCount; ++i) {
        CString text;
        text.Format("%d", i);
        values.SetValue(i, text);
        bitsym::CBitSym bitmap;
        if (!bitmap.CreateDispatch(bitsym::kProgID)) {
            ViewAccess::MessageBox(m_pView, "创建BitSym失败!", kProductCaption, MB_ICONSTOP);
            return;
        }
        bitmap.SetBitmapNumber(kFirstPicture + i);
        moLib::CMoSymbol symbol = values.GetSymbol(i);
        symbol.SetCustom(bitmap.GetDispatch());
        symbol.SetSize(bitsym::kPictureSize);
    }
    group.Add(values.GetDispatch());
    layer.SetRenderer(group.GetDispatch());
    layer.SetVisible(TRUE);
}
