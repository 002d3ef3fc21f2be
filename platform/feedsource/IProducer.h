#pragma once
// Analyses the host runs on a stream. A producer is given to a stream
// (IDataStream::AddProducer) and run through the stream's runner
// (IDataStream::GetProducerRunner); the stream then answers the subject the
// producer made for its subject type, and the statistics it made for that
// subject's statistics key.

#include "feedsource/analysis/CStatResult.h"
#include "listenkit/ISubject.h"

#include <memory>

class IDataStream;

struct ProducerOutput {
    std::unique_ptr<ISubject> subject;
    std::unique_ptr<CStatResult> statistics;  // null for analyses without statistics
};

class IProducer {
public:
    virtual ~IProducer() = default;
    // The kind of subject the producer makes.
    virtual int GetSubjectType() const = 0;
    // Analyses the stream; an empty output when the stream is not one it analyses.
    virtual ProducerOutput Produce(IDataStream& stream) = 0;
};

class IProducerRunner {
public:
    virtual ~IProducerRunner() = default;
    // Runs a producer given to the runner's stream; 1 when the stream then has its subject.
    virtual int Run(IProducer* pProducer) = 0;
};
