#pragma once
// The host producers whose subjects feed the check layers: one row per producer with the index
// field of its subject and how the data mapper fills it. The layer manager makes one subject per
// producer and protocol and runs the row's fill each time a check runs.

#include "afx/core/CString.h"
#include "forgeworks/CellParamRecord.h"

#include <span>

class IDBMapper;
class ISubject;

namespace checks {

// What a run passes to a producer: the protocol of the checked cells, the chosen cell (-255 for
// a network-wide check) and, for the verifications of channel and code, that cell's parameters.
struct ProducerRun {
    int protocol = 0;
    int ci = -255;
    int lac = -255;
    CellParamRecord cell;
    // The main channel and code the channel and code query looks for; -255 for any.
    int channel = -255;
    int code = -255;
};

struct NetworkProducer {
    const char* name;
    const char* indexField;
    // A check of neighbour relations: a relation edit makes its result stale.
    bool relations;
    // The run needs the chosen cell's parameters (ProducerRun::cell).
    bool readsCell;
    // The run asks for the channel and code it looks for.
    bool asksChannelAndCode;
    // The data mapper's call; its result is not looked at.
    void (*fill)(IDBMapper& mapper, ISubject* subject, const ProducerRun& run);
};

inline constexpr const char* kNeighbourQueryProducer = "NetworkNeighbourCellQueryProducer";
inline constexpr const char* kUnilateralProducer = "NetworkUnilateralCellVerifyProducer";
inline constexpr const char* kLonelyProducer = "NetworkLonelyCellVerifyProducer";
inline constexpr const char* kTdGsmVerifyProducer = "NetworkTDGSMNeighbourCellVerifyProducer";
inline constexpr const char* kTdGsmQueryProducer = "NetworkTDGSMNeighbourCellQueryProducer";

// The row of the name (exact, case-sensitive); null for any other name.
[[nodiscard]] const NetworkProducer* FindNetworkProducer(const CString& name);
// Every row.
[[nodiscard]] std::span<const NetworkProducer> NetworkProducers();

}  // namespace checks
