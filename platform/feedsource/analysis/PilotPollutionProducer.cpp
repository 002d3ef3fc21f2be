/*
 * Finds the samples in which several strong pilots compete, and lists them in a scan analysis
 * subject. Produce picks one of two routes, by columns or by the view subject, and both hand each
 * sample's sorted pilots to PollutionOf, which alone holds the rule. The column route splits the
 * rows into stretches that threads work through independently; joining their results in stretch
 * order restores the row order the subject's lookups need.
 */
#include "feedsource/analysis/PilotPollutionProducer.h"

#include "feedsource/IDataStream.h"
#include "feedsource/analysis/CScanAnalysisSubject.h"
#include "feedsource/analysis/HeardPilots.h"
#include "feedsource/analysis/StreamSamples.h"
#include "feedsource/log/LogStreamData.h"
#include "feedsource/log/ReadingThreads.h"
#include "feedsource/stream/IRecordColumns.h"

#include <algorithm>
#include <optional>
#include <thread>

namespace {

// Below this many rows a stream is analysed on the calling thread: threads would cost more.
constexpr size_t kRowsForThreads = 16'384;
// The size aimed at, not the exact one: 20,000 rows round up to 3 stretches, of 6,666, 6,667 and
// 6,667 rows.
constexpr size_t kRowsPerStretch = 8'192;

// The record of a sample whose pilots (strongest first) pollute it; none when they do not.
std::optional<ScanRecord> PollutionOf(int messageId, const std::vector<HeardPilot>& pilots)
{
    using Rule = PilotPollutionProducer;
    // The front pilot is the strongest, so if it is too weak they all are.
    if (pilots.empty() || pilots.front().level < Rule::kMinLevel)
        return std::nullopt;
    // The count starts with the main cell and stops at the first pilot that fails, which is enough
    // because the levels only fall. For -70, -72, -75, -76 and -77 it ends at 4: -76 is exactly 6
    // below and still counts, -77 does not.
    size_t polluters = 1;
    while (polluters < pilots.size() && pilots[polluters].level >= Rule::kMinLevel &&
           pilots.front().level - pilots[polluters].level <= Rule::kWindow)
        ++polluters;
    // The main cell is taken off again, so the 4 of that example are 3 polluters, just enough.
    if (static_cast<int>(polluters - 1) < Rule::kMinPolluters)
        return std::nullopt;
    ScanRecord record{messageId, pilots.front().Text(), {}};
    record.cells.reserve(polluters - 1);
    for (size_t i = 1; i < polluters; ++i)
        record.cells.push_back(pilots[i].Text());
    return record;
}

// Sample by sample through the stream-view subject.
std::vector<ScanRecord> PollutedSamples(ISubject& view, const HeardPilotReader& reader)
{
    std::vector<ScanRecord> records;
    ForEachSample(view, [&] {
        if (std::optional<ScanRecord> record = PollutionOf(view.GetCurMessageID(), reader.Read(view)))
            records.push_back(std::move(*record));
    });
    return records;
}

// Row by row through the stream's columns, stretches of rows on several threads at once, the
// stretches' records then joined in row order.
std::vector<ScanRecord> PollutedRows(const LogStreamData& data, const HeardPilotReader& reader)
{
    // Shared by all the threads, which only read from it.
    const HeardPilotColumns columns(reader, data);
    const size_t rows = data.RowCount();
    const size_t stretches = rows < kRowsForThreads ? 1 : (rows + kRowsPerStretch - 1) / kRowsPerStretch;
    // Each stretch writes to its own vector, so the threads need no lock and the order in which
    // they finish does not matter.
    std::vector<std::vector<ScanRecord>> found(stretches);
    const auto analyse = [&](size_t stretch) {
        // One stretch's end is computed as the next one's begin, so no row is skipped or read
        // twice.
        const size_t begin = rows * stretch / stretches;
        const size_t end = rows * (stretch + 1) / stretches;
        // Local to the call, so threads do not share it, and reused from row to row to save
        // allocations.
        std::vector<HeardPilot> pilots;
        for (size_t row = begin; row < end; ++row) {
            columns.Read(row, pilots);
            if (std::optional<ScanRecord> record = PollutionOf(data.MessageIds()[row], pilots))
                found[stretch].push_back(std::move(*record));
        }
    };
    if (stretches == 1) {
        analyse(0);
        return std::move(found.front());
    }
    // The calling thread takes stretches too.
    const unsigned helpers = std::max(1u, std::thread::hardware_concurrency()) - 1;
    // With 3 stretches at most 2 helpers are asked for, as the calling thread works on one itself.
    ReadingThreads threads(static_cast<unsigned>(std::min<size_t>(helpers, stretches - 1)));
    threads.ForEach(stretches, analyse);
    size_t total = 0;
    for (const std::vector<ScanRecord>& stretch : found)
        total += stretch.size();
    std::vector<ScanRecord> records;
    records.reserve(total);
    // Stretches are joined by index, so MessageIDs keep the order of the rows.
    for (std::vector<ScanRecord>& stretch : found)
        std::move(stretch.begin(), stretch.end(), std::back_inserter(records));
    return records;
}

}  // namespace

ProducerOutput PilotPollutionProducer::Produce(IDataStream& stream)
{
    ProducerOutput output;
    ISubject* view = stream.GetSubject(IDataStream::kStreamViewSubject);
    if (!view || !IDataStream::IsScannerKind(stream.GetStreamType()))
        return output;
    const HeardPilotReader reader(stream, HeardPilotReader::Source::ScannedPilots);
    // The view need not offer columns: a failed cast or a null answer both lead to the
    // sample-by-sample route.
    const auto* source = dynamic_cast<const IRecordColumns*>(view);
    const LogStreamData* columns = source ? source->GetRecordColumns() : nullptr;
    std::vector<ScanRecord> records = columns ? PollutedRows(*columns, reader) : PollutedSamples(*view, reader);
    auto subject = std::make_unique<CScanAnalysisSubject>(stream, kSubjectType, kSubjectType, std::move(records));
    subject->SetName("PilotPollutionProducer");
    output.subject = std::move(subject);
    return output;
}
