/*
 * Routes each cell lookup to the project's data mapper, choosing the GSM call or the general one
 * by protocol. The identity, position and neighbour lookups pass through MapperFor, which turns
 * away other technologies before a mapper is fetched. Preparing the lookups and checking for
 * neighbour relations take the mapper directly.
 */
#include "network/CellLookups.h"

#include "basekit/SystemState.h"
#include "forgeworks/CFactory.h"
#include "forgeworks/IDBMapper.h"
#include "network/ProtocolTypeEnum.h"

namespace {

// The mapper's answer of success.
constexpr int kFound = 1;

// The mapper for a lookup among the cells of a technology it keeps them for; null for any other
// technology, which is then never asked about.
IDBMapper* MapperFor(int protocol)
{
    if (protocol != TDSCDMA && protocol != GSM && protocol != LTE)
        return nullptr;
    return CFactory::Instance()->CreateDBMapper();
}

}  // namespace

bool FindCellByCI(int protocol, int CI, int LAC, CellParamRecord& cell)
{
    IDBMapper* mapper = MapperFor(protocol);
    if (!mapper)
        return false;
    // Only the GSM call passes LAC on, as a GSM cell is identified by the pair.
    const int answer = protocol == GSM ? mapper->GetGsmCellByCIAndLAC(CI, LAC, cell) : mapper->GetCellByCI(CI, cell);
    return answer == kFound;
}

bool FindCellByFreqCode(int protocol, double longitude, double latitude, int code, int channel, int& CI, int& LAC)
{
    // The state is tested first, so an idle system answers false without reaching the mapper.
    return g_eSysState != SYS_STATE_IDLE &&
           FindNearestCellByFreqCode(protocol, longitude, latitude, code, channel, CI, LAC);
}

bool FindNearestCellByFreqCode(int protocol, double longitude, double latitude, int code, int channel, int& CI,
                               int& LAC)
{
    IDBMapper* mapper = MapperFor(protocol);
    if (!mapper)
        return false;
    // The mapper takes the area code before the identity.
    const int answer = protocol == GSM ? mapper->FindNearestGsmCell(longitude, latitude, code, channel, LAC, CI)
                                       : mapper->FindNearestCell(longitude, latitude, code, channel, LAC, CI);
    return answer == kFound;
}

bool FindNeighbourCellByFreqCode(int protocol, int servingCI, int servingLAC, int code, int channel, int& CI, int& LAC)
{
    IDBMapper* mapper = MapperFor(protocol);
    // The mapper fills these locals, and the caller's CI and LAC are assigned only after success,
    // so a failed lookup leaves them as they were. The mapper takes the area code first here as
    // well.
    int foundLac = -255;
    int foundCi = -255;
    if (!mapper || !mapper->FindNeighbourByFreqCode(servingCI, servingLAC, code, channel, foundLac, foundCi, protocol))
        return false;
    CI = foundCi;
    LAC = foundLac;
    return true;
}

void PrepareCellLookups(bool neighbourRelations)
{
    // Without a mapper there is nothing to prepare and the call does nothing. It has to finish
    // before the threads that share the lookups start.
    if (IDBMapper* mapper = CFactory::Instance()->CreateDBMapper())
        mapper->PrepareCellLookups(neighbourRelations);
}

bool HasNeighbourRelations(int protocol)
{
    // This bypasses MapperFor, so a protocol outside the three is still answered, by the GSM
    // table.
    IDBMapper* mapper = CFactory::Instance()->CreateDBMapper();
    return mapper && mapper->CheckTable(protocol == TDSCDMA || protocol == LTE ? "tbl_AdjCell" : "tbl_AdjCell_GSM");
}
