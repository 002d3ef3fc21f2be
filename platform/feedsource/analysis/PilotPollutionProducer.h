#pragma once
// Pilot pollution of a scanner stream (kinds 11 and 14). In each sample the
// strongest scanned pilot is the main cell; the other pilots heard at
// kMinLevel or above and within kWindow of it pollute the sample when there are
// at least kMinPolluters of them (the usual drive-test rule: more than three
// strong pilots of similar level). The subject lists the polluted samples with
// their polluters, strongest first. A stream that offers its columns is read by
// them, stretches of rows on several threads; any other sample by sample: both
// give the same records in the same order.

#include "feedsource/IProducer.h"

class PilotPollutionProducer : public IProducer {
public:
    static constexpr int kSubjectType = 16;
    static constexpr double kMinLevel = -85.0;  // dBm
    static constexpr double kWindow = 6.0;  // dB below the main cell
    static constexpr int kMinPolluters = 3;

    int GetSubjectType() const override { return kSubjectType; }
    ProducerOutput Produce(IDataStream& stream) override;
};
