// The IE layer: its table by technology, its path and render mode, and the names of the serving
// and numbered neighbour fields.
#include "drivetest/CIELayer.h"

#include "basekit/naming/LayerName.h"
#include "basekit/project/CProject.h"
#include "feedsource/IDataStream.h"
#include "layers/TableDescBuilder.h"
#include "network/NetworkFields.h"

#include <array>

namespace {

// A serving field and the prefix of its numbered neighbour fields; no serving field for the
// neighbour-only prefixes.
struct NeighbourField {
    const char* serving;
    const char* prefix;
};

constexpr std::array<NeighbourField, 8> kTdNeighbourFields = {{
    {"CellParameterID", "NborCellParameterID_"},
    {"UARFCN", "NborUARFCN_"},
    {"PCCPCH_RSCP", "NborPCCPCHRSCP_"},
    {"PathLoss", "NborPathLoss_"},
    {"Rs", "NborRn_"},
    {"UTRACarrierRSSI", "NborCarrierRSSI_"},
    {"", "NborISCP_"},
    {"", "NborQoffset_"},
}};

constexpr std::array<NeighbourField, 12> kOtherNeighbourFields = {{
    {"BCCH", "NborBCCH_"},
    {"BSIC", "NborBSIC_"},
    {"RxLev", "NborRxLev_"},
    {"C1", "NborC1_"},
    {"C2", "NborC2_"},
    {"C31", "NborC31_"},
    {"C32", "NborC32_"},
    {"MsTxPowerMaxCCH", "NborMsTxPowerMaxCCH_"},
    {"CR_Hyst", "NborCR_Hyst_"},
    {"CR_Offset", "NborCR_Offset_"},
    {"Penalty_time", "NborPenalty_time_"},
    {"Temp_offset", "NborTemp_offset_"},
}};

// The rows of the protocol's table; TD-SCDMA has its own, every other protocol the GSM rows.
template <class Visit>
auto WithNeighbourFields(int protocol, Visit visit)
{
    return protocol == TDSCDMA ? visit(kTdNeighbourFields) : visit(kOtherNeighbourFields);
}

// The field up to and including its last underscore; empty without one.
CString PrefixOf(const CString& field)
{
    const int underscore = field.ReverseFind('_');
    return underscore < 0 ? CString() : field.Left(underscore + 1);
}

CString MapNameOf(const char* ieName)
{
    return g_project->GetMapNameByIEName(ieName);
}

}  // namespace

CIELayer::CIELayer(CGeopane* view) : CMapLayerBase(view)
{
    m_strValueField = "";
    m_strSecondField = "";
}

CIELayer::~CIELayer()
{
    m_mapBestLineCache.clear();
    m_vecBestLine.clear();
}

BOOL CIELayer::SetLayerPath(CString path)
{
    if (!CMapLayerBase::SetLayerPath(path))
        return FALSE;
    m_nRenderMode = g_project->GetIEValueTypeByName(GetParamByLayerName(m_strLayerName));
    return TRUE;
}

BOOL CIELayer::CreateMapLayer()
{
    // Without the IE's definition the layer has no field to show and no range to test.
    const CString ie = GetLayerParam();
    if (!g_project->GetIEByName(ie) || g_sysProject->GetMapNameByIEName(ie).IsEmpty()) {
        ShowError("参数\"" + ie + "\"在项目中没有定义，无法创建图层\"" + m_strLayerName + "\"！");
        return FALSE;
    }
    return CMapLayerBase::CreateMapLayer();
}

int CIELayer::BuildTableDesc()
{
    const NetworkFields& fields = SampleTableFields(GetProtocolType());
    const CString ie = GetLayerParam();
    TableDescBuilder table(m_tableDesc);
    table.Integer(MapNameOf("MessageID"), 8);
    const CString ieField = g_sysProject->GetMapNameByIEName(ie);
    if (ie.Find(fields.code) >= 0 || ie.Find(fields.channel) >= 0)
        table.Integer(ieField, 12);
    else
        table.Double(ieField, 24, 9);
    // A fixed field that is also the IE's own field would stand twice in the table.
    const auto fixed = [&](const CString& name, bool integer) {
        if (name == ieField)
            return;
        if (integer)
            table.Integer(name, 12);
        else
            table.Double(name, 15);
    };
    fixed(MapNameOf(fields.sampleCellId), true);
    if (fields.sampleArea)
        fixed(MapNameOf(fields.sampleArea), true);
    fixed(MapNameOf(fields.code), true);
    fixed(MapNameOf(fields.channel), true);
    if (fields.protocol != GSM) {
        if (ie != fields.servingLevel)
            fixed(MapNameOf(fields.servingLevel), false);
    }
    else {
        // The GSM table keeps its level names as they are and adds the sub-block's level.
        if (ie != fields.servingLevel)
            fixed(fields.servingLevel, false);
        if (ie != "RxLev_Sub")
            fixed("RxLevSub", false);
    }
    fixed(MapNameOf("Longitude"), false);
    fixed(MapNameOf("Latitude"), false);
    table.Text(kLabelField, 256);

    if (const IDataStream* stream = GetLayerStream())
        m_nNborFieldCount = stream->GetFieldCount(fields.neighbourCountPrefix);
    return TRUE;
}

CString CIELayer::GetNeighbourFieldPrefix(CString field)
{
    return WithNeighbourFields(GetProtocolType(), [&](const auto& rows) {
        for (const NeighbourField& row : rows) {
            if (*row.serving && field == row.serving)
                return CString(row.prefix);
        }
        const CString prefix = PrefixOf(field);
        for (const NeighbourField& row : rows) {
            if (!prefix.IsEmpty() && prefix == row.prefix)
                return prefix;
        }
        return CString();
    });
}

CString CIELayer::GetServingFieldName(CString field)
{
    const CString prefix = PrefixOf(field);
    if (prefix.IsEmpty())
        return field;
    return WithNeighbourFields(GetProtocolType(), [&](const auto& rows) {
        for (const NeighbourField& row : rows) {
            if (prefix == row.prefix)
                return CString(row.serving);
        }
        return field;
    });
}
