/*
 * Builds the rows of the neighbour modification log as texts ready to show or export. NCellLogRow
 * derives the network of both cells from the record's protocol, looks each cell up in the project,
 * and fills the columns from left to right. A row carries no column keys, so its order of
 * appending has to match kNCellLogColumns.
 */
#include "checks/NCellModifyLogTable.h"

#include "network/CellLookups.h"
#include "network/ProtocolTypeEnum.h"

namespace checks {

namespace {

constexpr const char* kNone = " --";
// A TD-SCDMA CI is the RNC's id times 65536 plus the cell's.
constexpr int kCellIdsPerRnc = 65536;
constexpr int kTdGsmRecord = 3;

CString Number(int value)
{
    CString text;
    text.Format("%d", value);
    return text;
}

// The identity columns of one cell: CI, LAC (GSM), RNCID and CellID (TD-SCDMA).
void AppendIdentity(std::vector<CString>& row, int protocol, int ci, int lac)
{
    row.push_back(Number(ci));
    row.push_back(protocol == GSM ? Number(lac) : CString(kNone));
    // The RNC and cell numbers are split from the CI: 131075 gives RNCID 2 and CellID 3.
    row.push_back(protocol == TDSCDMA ? Number(ci / kCellIdsPerRnc) : CString(kNone));
    row.push_back(protocol == TDSCDMA ? Number(ci % kCellIdsPerRnc) : CString(kNone));
}

}  // namespace

const std::array<NCellLogColumn, 14> kNCellLogColumns = {{
    {"\n主小区名", 85},
    {"\n主小区CI", 60},
    {"主小区\n LAC", 45},
    {"主小区\nRNCID", 45},
    {"主小区\nCellID", 45},
    {"\n邻小区名", 85},
    {"\n邻小区CI", 60},
    {"邻小区\n LAC", 45},
    {"邻小区\nRNCID", 45},
    {"邻小区\nCellID", 45},
    {"邻区\n频点", 45},
    {"邻区\n扰码", 35},
    {"调整\n措施", 40},
    {"小区\n制式", 35},
}};

std::optional<std::vector<CString>> NCellLogRow(const NCellModifyRecord& record)
{
    if (record.protocol < TDSCDMA || record.protocol > kTdGsmRecord)
        return std::nullopt;
    // Protocol 3 mixes the networks: the serving cell is looked up as TD-SCDMA and its neighbour
    // as GSM, while 1 and 2 use one network for both.
    const int servingProtocol = record.protocol == GSM ? GSM : TDSCDMA;
    const int neighbourProtocol = record.protocol == TDSCDMA ? TDSCDMA : GSM;
    CellParamRecord serving;
    CellParamRecord neighbour;
    const bool servingKnown = FindCellByCI(servingProtocol, record.ci1, record.lac1, serving);
    const bool neighbourKnown = FindCellByCI(neighbourProtocol, record.ci2, record.lac2, neighbour);
    std::vector<CString> row;
    CString servingName = servingKnown ? serving.CellName : CString(kNone);
    // The site name is added only where the cell name does not contain it already, so that it is
    // not shown twice.
    if (servingKnown && servingName.Find(serving.SiteName) < 0)
        servingName += serving.SiteName;
    row.push_back(servingName);
    AppendIdentity(row, servingProtocol, record.ci1, record.lac1);
    row.push_back(neighbourKnown ? neighbour.CellName : CString(kNone));
    AppendIdentity(row, neighbourProtocol, record.ci2, record.lac2);
    row.push_back(neighbourKnown ? Number(neighbour.Channel) : CString(kNone));
    row.push_back(neighbourKnown ? Number(neighbour.Code) : CString(kNone));
    row.push_back(record.action != 0 ? "删除" : "添加");
    row.push_back(record.protocol == GSM ? "GSM" : record.protocol == kTdGsmRecord ? "TDGSM" : "TD");
    return row;
}

}  // namespace checks
