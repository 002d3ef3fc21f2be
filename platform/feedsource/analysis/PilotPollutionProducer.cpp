#include "feedsource/analysis/PilotPollutionProducer.h"

#include "feedsource/IDataStream.h"
#include "feedsource/analysis/CScanAnalysisSubject.h"
#include "feedsource/analysis/HeardPilots.h"
#include "feedsource/analysis/StreamSamples.h"

ProducerOutput PilotPollutionProducer::Produce(IDataStream& stream)
{
    ProducerOutput output;
    ISubject* view = stream.GetSubject(IDataStream::kStreamViewSubject);
    if (!view || !IDataStream::IsScannerKind(stream.GetStreamType()))
        return output;
    const HeardPilotReader reader(stream, HeardPilotReader::Source::ScannedPilots);
    std::vector<ScanRecord> records;
    ForEachSample(*view, [&] {
        const std::vector<HeardPilot> pilots = reader.Read(*view);
        if (pilots.empty() || pilots.front().level < kMinLevel)
            return;
        ScanRecord record{view->GetCurMessageID(), pilots.front().Text(), {}};
        for (size_t i = 1;
             i < pilots.size() && pilots[i].level >= kMinLevel && pilots.front().level - pilots[i].level <= kWindow;
             ++i)
            record.cells.push_back(pilots[i].Text());
        if (static_cast<int>(record.cells.size()) >= kMinPolluters)
            records.push_back(std::move(record));
    });
    auto subject = std::make_unique<CScanAnalysisSubject>(stream, kSubjectType, kSubjectType, std::move(records));
    subject->SetName("PilotPollutionProducer");
    output.subject = std::move(subject);
    return output;
}
