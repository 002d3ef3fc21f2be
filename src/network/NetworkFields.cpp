/*
 * Holds the record field names of three networks in one constant table and finds rows by protocol
 * code or by name. The Find functions return null when nothing fits, while SampleTableFields and
 * DualStreamRecordFields always return a row, falling back on GSM.
 */
#include "network/NetworkFields.h"

#include <array>
#include <cstring>

namespace {

// Values are matched to the members of NetworkFields by position. Most are plain strings, so a
// member added or moved in the struct needs the same change in every row, or names shift into the
// wrong member without a compile error.
constexpr std::array<NetworkFields, 3> kNetworkFields = {{
    {TDSCDMA,
     Protocol::kTdScdmaName,
     "CI",
     "LAC",
     "CellParameterID",
     "UARFCN",
     "PCCPCH_RSCP",
     "NborUARFCN_",
     "NborCellParameterID_",
     "NborPCCPCHRSCP_",
     "NborUARFCN",
     "NborPCCPCHRSCP_0",
     "NborCellParameterID_0",
     "NborUARFCN_0",
     32,
     "CI",
     nullptr,
     "UARFCN_Scan",
     "CellParameterID_Scan",
     "PCCPCH_RSCP_Scan"},
    {GSM,         Protocol::kGsmName, "GSM_CI",     "GSM_LAC",  "BSIC",        "BCCH",       "RxLev",
     "NborBCCH_", "NborBSIC_",        "NborRxLev_", "NborBCCH", "NborRxLev_0", "NborBSIC_0", "NborBCCH_0",
     6,           "GSM_CI",           "GSM_LAC",    nullptr,    nullptr,       nullptr},
    {LTE,         Protocol::kLteName,
     "LTEServCI", "LAC",
     "Cell_ID",   "EARFCN_DL",
     "PBCH_RSRP", nullptr,
     nullptr,     nullptr,
     "NCellFreq", "NCellRSRP_0",
     "NCellID_0", "NCellFreq_0",
     32,          "CI",
     nullptr,     nullptr,
     nullptr,     nullptr},
}};

// Dereferences unchecked, so it may be called only with a protocol that has a row.
const NetworkFields& RowOf(ProtocolTypeEnum protocol)
{
    return *FindNetworkFields(protocol);
}

}  // namespace

std::span<const NetworkFields> GetAllNetworkFields()
{
    return kNetworkFields;
}

const NetworkFields* FindNetworkFields(int protocol)
{
    for (const NetworkFields& fields : kNetworkFields)
        if (fields.protocol == protocol)
            return &fields;
    return nullptr;
}

const NetworkFields* FindNetworkFieldsByName(const char* name)
{
    for (const NetworkFields& fields : kNetworkFields)
        if (std::strcmp(fields.name, name) == 0)
            return &fields;
    return nullptr;
}

const NetworkFields* FindNeighbourFields(int protocol)
{
    // LTE has a row but no neighbour channel prefix, so it gives null here just like an unknown
    // protocol.
    const NetworkFields* fields = FindNetworkFields(protocol);
    return fields && fields->neighbourChannel ? fields : nullptr;
}

const NetworkFields& SampleTableFields(int protocol)
{
    const NetworkFields* fields = FindNetworkFields(protocol);
    return fields ? *fields : RowOf(GSM);
}

const NetworkFields& DualStreamRecordFields(int recordProtocol)
{
    // LTE records get the GSM row too, although LTE has one of its own.
    return RowOf(recordProtocol == TDSCDMA ? TDSCDMA : GSM);
}
