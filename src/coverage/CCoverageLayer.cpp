// The coverage layer base: its table by network, the load of the samples its rule accepts and the
// values it reads of them.
#include "coverage/CCoverageLayer.h"

#include "basekit/geo/GeoMath.h"
#include "basekit/project/CProject.h"
#include "feedsource/IDataStream.h"
#include "layers/TableDescBuilder.h"
#include "listenkit/ISubject.h"

#include <algorithm>
#include <string>
#include <type_traits>
#include <variant>

namespace {

CString MapNameOf(const char* ieName)
{
    return g_project->GetMapNameByIEName(ieName);
}

// The IE's id; -255 for an IE the project does not know, so that no id counted on from it
// reaches a real IE.
int IEIdOf(const char* ieName)
{
    const int id = g_project->GetIEID(ieName);
    return id < 0 ? -255 : id;
}

}  // namespace

CCoverageLayer::CCoverageLayer(CGeopane* view) : CMapLayerBase(view)
{
    // Level fields are read through the neighbour readers too.
    m_neighbourFields = NeighbourFieldRule({"RSCP", "RxLev"});
    m_nRenderMode = 1;
}

CCoverageLayer::CCoverageLayer(CGeopane* view, MapLayerTypeEnum type) : CCoverageLayer(view)
{
    m_pKind = FindCoverageKind(type);
    if (m_pKind) {
        m_strCaption = m_pKind->caption;
        m_nRenderMode = m_pKind->renderMode;
        if (m_pKind->valueField)
            m_strValueField = m_pKind->valueField;
    }
}

const NetworkFields& CCoverageLayer::Fields()
{
    return SampleTableFields(GetProtocolType());
}

const NetCoverThresholds& CCoverageLayer::Thresholds()
{
    // Only the analyses of the table read thresholds; any other layer gets GSM's.
    static const CoverageKind kOutsideTheTable{MapLayerNoCheck, "", 1, nullptr, GSM, 0, false, false};
    return CoverageThresholds(m_pKind ? *m_pKind : kOutsideTheTable, GetProtocolType());
}

CString CCoverageLayer::GetValueField()
{
    if (m_strValueField.IsEmpty())
        m_strValueField = MapNameOf(Fields().servingLevel);
    return m_strValueField;
}

int CCoverageLayer::BuildTableDesc()
{
    const NetworkFields& fields = Fields();
    // Beyond its network's block the numbered neighbour IEs of one neighbour field run into the
    // next field's: a stream never counts more neighbours than the block holds.
    m_nNborFieldCount = 0;
    if (const IDataStream* stream = GetLayerStream())
        m_nNborFieldCount = std::clamp(stream->GetFieldCount(fields.neighbourCountPrefix), 0, fields.neighbourBlock);
    m_ieIds = {IEIdOf(fields.servingLevel),
               IEIdOf(fields.code),
               IEIdOf(fields.channel),
               IEIdOf(fields.firstNeighbourLevel),
               IEIdOf(fields.firstNeighbourCode),
               IEIdOf(fields.firstNeighbourChannel)};
    m_tableDesc.SetSymbolType(21);
    {
        TableDescBuilder table(m_tableDesc);
        table.Integer(MapNameOf("MessageID"), 8);
        table.Integer(MapNameOf(fields.cellId), 12);
        if (fields.sampleArea)
            table.Integer(MapNameOf(fields.sampleArea), 12);
        table.Integer(MapNameOf(fields.code), 12);
        table.Integer(MapNameOf(fields.channel), 12);
        // GSM's level is kept as a whole number under its own name.
        if (fields.protocol == GSM)
            table.Integer(fields.servingLevel, 12);
        else
            table.Double(MapNameOf(fields.servingLevel), 15);
        table.Double(MapNameOf("Longitude"), 15);
        table.Double(MapNameOf("Latitude"), 15);
        table.Text(kLabelField, 256);
        AddOwnFields(table);
    }
    GetValueField();
    m_ownFields.Name(m_tableDesc.GetFieldNames(), OwnFieldNames());
    return 1;
}

void CCoverageLayer::AddOwnFields(TableDescBuilder&) {}

std::vector<CString> CCoverageLayer::OwnFieldNames()
{
    return {};
}

void CCoverageLayer::InitData(ISubject* subject)
{
    // A layer opened from its file may draw by another field of it (OpenMapLayer).
    if (subject && m_pKind)
        m_strValueField = m_pKind->valueField ? m_pKind->valueField : "";
    if (subject && LoadSubjectPoints(subject, m_strCaption))
        ClearLineCache();
    // What the column road kept of the rows is of no use once their points are made.
    m_pSampleColumns.reset();
    m_columnPoints = {};
}

BOOL CCoverageLayer::OpenMapLayer(CString path)
{
    if (!CMapLayerBase::OpenMapLayer(path))
        return FALSE;
    const CMapLayerSetting* setting = g_project->GetMapLayerSettingByName(m_strLayerName);
    const std::vector<CString> fields = GetMapLayerFieldNames();
    const auto holds = [&fields](const CString& field) { return std::ranges::find(fields, field) != fields.end(); };
    if (setting && !holds(m_strValueField) && holds(setting->GetColorRenderName()))
        m_strValueField = setting->GetColorRenderName();
    return TRUE;
}

long CCoverageLayer::ExpectedPoints(ISubject* subject)
{
    return m_pKind && m_pKind->mostSamples ? subject->GetRecordCount() : 0;
}

void CCoverageLayer::AddRecord(moLib::CMoRecordset& records, moLib::CMoFields& fields, ISubject* subject)
{
    static const CString longitude("Longitude");
    static const CString latitude("Latitude");
    double lon = -255.0;
    double lat = -255.0;
    if (!GetFieldDouble(subject, longitude, lon) || !GetFieldDouble(subject, latitude, lat))
        return;
    if (!IsValidLont(lon) || !IsValidLati(lat) || IsLastLocation(lon, lat) || subject->GetCurMessageID() < 0)
        return;
    m_dSampleLon = lon;
    m_dSampleLat = lat;
    if (QualifiesRecord(subject))
        AddPointRecord(records, fields, subject, lon, lat);
}

bool CCoverageLayer::QualifiesRecord(ISubject* subject)
{
    const std::optional<SamplePoint> point =
        PointOfSample(SampleReading(subject, m_ieIds, Fields(), m_dSampleLon, m_dSampleLat));
    if (point)
        m_recordPoint = *point;
    return point.has_value();
}

std::optional<SamplePoint> CCoverageLayer::PointOfSample(const SampleReading&)
{
    return std::nullopt;
}

void CCoverageLayer::AddPointShape(moLib::CMoFields& fields, ISubject* subject, double lon, double lat)
{
    CMapLayerBase::AddPointShape(fields, subject, lon, lat);
    PointAdded(subject->GetCurMessageID(), m_recordPoint);
}

void CCoverageLayer::PointAdded(int, const SamplePoint&) {}

void CCoverageLayer::SetRecordFields(moLib::CMoFields& fields, const std::vector<CString>& names, ISubject* subject)
{
    if (m_ownFields.IsEmpty()) {
        CMapLayerBase::SetRecordFields(fields, names, subject);
        return;
    }
    CMapLayerBase::SetRecordFields(fields, m_ownFields.Others(), subject);
    WriteOwnFields(m_ownFields.In(fields));
}

void CCoverageLayer::WriteOwnFields(std::vector<moLib::CMoField>& targets)
{
    for (std::size_t place = 0; place < targets.size(); ++place) {
        std::visit(
            [&](const auto& value) {
                if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::monostate>)
                    targets[place].SetNull();
                else
                    targets[place].SetValue(value);
            },
            OwnFieldValue(place, m_recordPoint));
    }
}

moLib::AttributeValue CCoverageLayer::OwnFieldValue(std::size_t, const SamplePoint&)
{
    return {};
}

moLib::CMoRecordset CCoverageLayer::RecordOfMessage(int messageId)
{
    moLib::CMoMapLayer layer = GetMapLayer();
    if (layer.IsEmpty())
        return {};
    const std::string expression = "MessageID = " + std::to_string(messageId);
    moLib::CMoRecordset found = layer.SearchExpression(expression.c_str());
    return found.IsEmpty() || found.GetEOF() ? moLib::CMoRecordset() : found;
}

void CCoverageLayer::AddCell(int, int, int) {}
