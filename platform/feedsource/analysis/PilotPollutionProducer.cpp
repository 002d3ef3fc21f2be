#include "feedsource/analysis/PilotPollutionProducer.h"

#include "feedsource/IDataStream.h"
#include "feedsource/analysis/CScanAnalysisSubject.h"
#include "feedsource/analysis/HeardCells.h"

ProducerOutput PilotPollutionProducer::Produce(IDataStream& stream)
{
    ProducerOutput output;
    ISubject* view = stream.GetSubject(1);
    if (!view || (stream.GetStreamType() != 11 && stream.GetStreamType() != 14))
        return output;
    const HeardCellReader reader(stream, HeardCellReader::Source::ScannedPilots);
    std::vector<ScanRecord> records;
    view->BeginIteration();
    view->MoveFirst();
    for (int more = view->IsEmpty() ? 0 : 1; more; more = view->MoveNext(1)) {
        const std::vector<HeardCell> pilots = reader.Read(*view);
        if (pilots.empty() || pilots.front().level < kMinLevel)
            continue;
        ScanRecord record{view->GetCurMessageID(), pilots.front().Text(), {}};
        for (size_t i = 1; i < pilots.size() && pilots[i].level >= kMinLevel &&
                           pilots.front().level - pilots[i].level <= kWindow;
             ++i)
            record.cells.push_back(pilots[i].Text());
        if (static_cast<int>(record.cells.size()) >= kMinPolluters)
            records.push_back(std::move(record));
    }
    view->EndIteration();
    auto subject = std::make_unique<CScanAnalysisSubject>(stream, kSubjectType, kSubjectType, std::move(records));
    subject->SetName("PilotPollutionProducer");
    output.subject = std::move(subject);
    return output;
}
