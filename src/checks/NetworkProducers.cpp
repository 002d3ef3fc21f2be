/*
 * Holds the table that ties each check producer's name to the data mapper call filling its
 * subject. A caller finds a row by name or walks all rows, prepares a ProducerRun as the row's
 * flags ask, and calls fill with the mapper and the subject. The rows keep no state: what a check
 * depends on arrives in the run. The neighbour checks come first, then the channel and code checks
 * as pairs of query and verification.
 */
#include "checks/NetworkProducers.h"

#include "forgeworks/IDBMapper.h"
#include "network/ProtocolTypeEnum.h"

#include <array>

namespace checks {

namespace {

// The data mapper's kinds of the channel and code checks: a query and its verification each.
enum CodeCheck : int {
    kFreqAndCPIQuery = 46,
    kFreqAndCPIVerify = 47,
    kFreqAndDownCPIQuery = 48,
    kFreqAndDownCPIVerify = 49,
    kFreqAndCustomCPIQuery = 50,
    kFreqAndCustomCPIVerify = 51,
    kSameCodeQuery = 52,
    kSameCodeVerify = 53,
};
// The relation kinds of the neighbour lists of the two networks.
constexpr int kTdRelation = 21;
// The same number as kFreqAndCustomCPIVerify, but passed to LoadNeighbourCells as a relation kind;
// the two must not be merged or swapped.
constexpr int kGsmRelation = 51;

CString CellFilter(const ProducerRun& run)
{
    // A GSM cell is selected by CI and LAC together, any other by its CI alone.
    CString filter;
    if (run.protocol == GSM)
        filter.Format("CI = %d AND LAC = %d", run.ci, run.lac);
    else
        filter.Format("CI = %d", run.ci);
    return filter;
}

// As a template, each kind yields a plain function with the signature of NetworkProducer::fill,
// which could not hold a lambda capturing the kind.
template <int Kind>
void CodeQuery(IDBMapper& mapper, ISubject* subject, const ProducerRun& run)
{
    // Channel and code pass through unchanged; the run's defaults of -255 ask for any.
    mapper.LoadCodeQuery(subject, Kind, run.channel, run.code);
}

// The three flags of a row are relations, readsCell and asksChannelAndCode, in that order. The
// table has static storage, so the pointers and spans handed out below stay valid after the
// functions return.
constexpr std::array kProducers = {
    NetworkProducer{kLonelyProducer, "CellSynIndex", true, false, false,
                    [](IDBMapper& mapper, ISubject* subject, const ProducerRun& run) {
                        mapper.LoadLonelyCells(0, subject, run.protocol);
                    }},
    NetworkProducer{kUnilateralProducer, "AdjCellSynIndex", true, false, false,
                    [](IDBMapper& mapper, ISubject* subject, const ProducerRun& run) {
                        mapper.LoadUnilateralNeighbours(0, subject, run.protocol);
                    }},
    NetworkProducer{kNeighbourQueryProducer, "CellSynIndex", true, false, false,
                    [](IDBMapper& mapper, ISubject* subject, const ProducerRun& run) {
                        mapper.LoadNeighbourCells(0, subject, run.protocol,
                                                  run.protocol == GSM ? kGsmRelation : kTdRelation, CellFilter(run));
                    }},
    NetworkProducer{kTdGsmVerifyProducer, "CellSynIndex", false, false, false,
                    [](IDBMapper& mapper, ISubject* subject, const ProducerRun& run) {
                        CString filter;
                        filter.Format("CI = %d", run.ci);
                        mapper.LoadTDGSMNeighbourVerify(subject, filter);
                    }},
    NetworkProducer{
        kTdGsmQueryProducer, "AdjCellSynIndex", false, false, false,
        [](IDBMapper& mapper, ISubject* subject, const ProducerRun&) { mapper.LoadTDGSMNeighbourQuery(subject); }},
    NetworkProducer{"NetworkFreqAndCPIQueryProducer", "INDEX", false, false, true, &CodeQuery<kFreqAndCPIQuery>},
    NetworkProducer{"NetworkFreqAndCPIVerifyProducer", "INDEX", false, true, false,
                    [](IDBMapper& mapper, ISubject* subject, const ProducerRun& run) {
                        mapper.LoadCodeVerify(subject, kFreqAndCPIVerify, run.cell.Channel, run.cell.Code, run.ci);
                    }},
    NetworkProducer{"NetworkFreqAndDownCPIQueryProducer", "INDEX", false, false, false,
                    &CodeQuery<kFreqAndDownCPIQuery>},
    NetworkProducer{"NetworkFreqAndDownCPIVerifyProducer", "INDEX", false, true, false,
                    [](IDBMapper& mapper, ISubject* subject, const ProducerRun& run) {
                        // Sync_dl goes where the channel and code verification above passes Code.
                        mapper.LoadCodeVerify(subject, kFreqAndDownCPIVerify, run.cell.Channel, run.cell.Sync_dl,
                                              run.ci);
                    }},
    NetworkProducer{"NetworkFreqAndCustomCPIQueryProducer", "INDEX", false, false, false,
                    &CodeQuery<kFreqAndCustomCPIQuery>},
    NetworkProducer{"NetworkFreqAndCustomCPIVerifyProducer", "INDEX", false, true, false,
                    [](IDBMapper& mapper, ISubject* subject, const ProducerRun& run) {
                        // The cell's code stands for its group unless the project has one for it.
                        int group = run.cell.Code;
                        mapper.GetCustomCPIGroup(run.cell.Code, group);
                        // No channel is given here: -255 takes its place, so that only the group
                        // and the cell's CI are passed on.
                        mapper.LoadCodeVerify(subject, kFreqAndCustomCPIVerify, -255, group, run.ci);
                    }},
    NetworkProducer{"NetworkSameCodeQueryProducer", "INDEX", false, false, false, &CodeQuery<kSameCodeQuery>},
    NetworkProducer{"NetworkSameCodeVerifyProducer", "INDEX", false, true, false,
                    [](IDBMapper& mapper, ISubject* subject, const ProducerRun& run) {
                        mapper.LoadCodeVerify(subject, kSameCodeVerify, -255, run.cell.Code, run.ci);
                    }},
};

}  // namespace

const NetworkProducer* FindNetworkProducer(const CString& name)
{
    for (const NetworkProducer& producer : kProducers) {
        if (name == producer.name)
            return &producer;
    }
    return nullptr;
}

std::span<const NetworkProducer> NetworkProducers()
{
    return kProducers;
}

}  // namespace checks
