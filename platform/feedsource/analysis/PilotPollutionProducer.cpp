#include "feedsource/analysis/PilotPollutionProducer.h"

#include "feedsource/IDataStream.h"
#include "feedsource/analysis/CScanAnalysisSubject.h"
#include "feedsource/analysis/HeardPilots.h"
#include "feedsource/analysis/StreamSamples.h"

ProducerOutput PilotPollutionProducer::Produce(IDataStream& stream)
{
    ProducerOutput output;
    if (!stream.GetSubject(IDataStream::kStreamViewSubject) || !IDataStream::IsScannerKind(stream.GetStreamType()))
        return output;
    const SampleRows rows(stream);
    const HeardPilotReader reader(stream, rows, HeardPilotReader::Source::ScannedPilots);
    std::vector<ScanRecord> records =
        JudgeByStretches<ScanRecord>(rows.Count(), [&](std::size_t begin, std::size_t end, std::vector<ScanRecord>& found) {
            std::vector<HeardPilot> pilots;
            for (std::size_t row = begin; row < end; ++row) {
                reader.Read(row, pilots);
                if (pilots.empty() || pilots.front().level < kMinLevel)
                    continue;
                ScanRecord record{rows.MessageId(row), pilots.front().Text(), {}};
                for (size_t i = 1; i < pilots.size() && pilots[i].level >= kMinLevel &&
                                   pilots.front().level - pilots[i].level <= kWindow;
                     ++i)
                    record.cells.push_back(pilots[i].Text());
                if (static_cast<int>(record.cells.size()) >= kMinPolluters)
                    found.push_back(std::move(record));
            }
        });
    auto subject = std::make_unique<CScanAnalysisSubject>(stream, kSubjectType, kSubjectType, std::move(records));
    subject->SetName("PilotPollutionProducer");
    output.subject = std::move(subject);
    return output;
}
