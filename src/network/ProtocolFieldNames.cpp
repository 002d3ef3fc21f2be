#include "network/ProtocolFieldNames.h"

#include "basekit/project/CProject.h"
#include "network/ProtocolTypeEnum.h"

#include <string>

namespace {

struct ProtocolFields {
    int protocol;
    const char* channel;
    const char* code;
    const char* ci;
    const char* lac;
    const char* servLevel;
    // Prefixes of the numbered neighbour fields, completed by the index; null when the
    // technology has none.
    const char* nborChannel;
    const char* nborCode;
    const char* nborLevel;
};

constexpr ProtocolFields kProtocolFields[] = {
    {TDSCDMA, "UARFCN", "CellParameterID", "CI", "LAC", "PCCPCH_RSCP", "NborUARFCN_", "NborCellParameterID_",
     "NborPCCPCHRSCP_"},
    {GSM, "BCCH", "BSIC", "GSM_CI", "GSM_LAC", "RxLev", "NborBCCH_", "NborBSIC_", "NborRxLev_"},
    {LTE, "EARFCN_DL", "Cell_ID", "LTEServCI", "LAC", "PBCH_RSRP", nullptr, nullptr, nullptr},
};

const ProtocolFields* FieldsOf(int protocol)
{
    for (const ProtocolFields& fields : kProtocolFields)
        if (fields.protocol == protocol)
            return &fields;
    return nullptr;
}

// The technology's fields when it has numbered neighbour fields.
const ProtocolFields* NborFieldsOf(int protocol)
{
    const ProtocolFields* fields = FieldsOf(protocol);
    return fields && fields->nborChannel ? fields : nullptr;
}

// The two names of the technology's row in the given members; false, with nothing set, when the
// technology has no row.
bool NamePair(int protocol, const char* ProtocolFields::*first, const char* ProtocolFields::*second, CString& a,
              CString& b)
{
    const ProtocolFields* fields = FieldsOf(protocol);
    if (!fields)
        return false;
    a = fields->*first;
    b = fields->*second;
    return true;
}

CString Numbered(const char* prefix, int index)
{
    CString name(prefix);
    name += std::to_string(index).c_str();
    return name;
}

CString MapName(const CString& ieName)
{
    return g_sysProject->GetMapNameByIEName(ieName);
}

}  // namespace

bool GetFreqCodeFieldNames(int protocol, CString& channel, CString& code)
{
    return NamePair(protocol, &ProtocolFields::channel, &ProtocolFields::code, channel, code);
}

bool GetFreqCodeMapNames(int protocol, CString& channel, CString& code)
{
    if (!GetFreqCodeFieldNames(protocol, channel, code))
        return false;
    channel = MapName(channel);
    code = MapName(code);
    return true;
}

bool GetCellIdFieldNames(int protocol, CString& ci, CString& lac)
{
    return NamePair(protocol, &ProtocolFields::ci, &ProtocolFields::lac, ci, lac);
}

bool GetNborFreqCodeFieldNames(int protocol, int index, CString& channel, CString& code)
{
    const ProtocolFields* fields = NborFieldsOf(protocol);
    if (!fields)
        return false;
    channel = Numbered(fields->nborChannel, index);
    code = Numbered(fields->nborCode, index);
    return true;
}

bool GetNborLevelFieldName(int protocol, int index, CString& name)
{
    const ProtocolFields* fields = NborFieldsOf(protocol);
    if (!fields)
        return false;
    name = Numbered(fields->nborLevel, index);
    return true;
}

bool GetServLevelFieldName(int protocol, CString& name)
{
    const ProtocolFields* fields = FieldsOf(protocol);
    if (!fields)
        return false;
    name = fields->servLevel;
    return true;
}

bool GetServLevelMapName(int protocol, CString& name)
{
    if (!GetServLevelFieldName(protocol, name))
        return false;
    name = MapName(name);
    return true;
}
