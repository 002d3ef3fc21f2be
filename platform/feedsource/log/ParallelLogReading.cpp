#include "feedsource/log/ParallelLogReading.h"

#include "feedsource/log/LogBlockCutter.h"
#include "feedsource/log/LogLineLimit.h"
#include "feedsource/log/LogParser.h"
#include "feedsource/log/ReadingThreads.h"

#include <algorithm>
#include <deque>
#include <optional>

namespace {
struct PendingBlock {
    LogBlock block;
    int section = 0;  // the section its rows are being read apart for; 0 when they are not
    std::future<LogRowPart> part;
};

// Starts reading the block's rows apart for the parser's section.
void ReadApart(PendingBlock& pending, LogParser& parser, ReadingThreads& threads)
{
    pending.section = 0;
    pending.part = {};
    if (pending.block.overlong || !parser.ReadingRows())
        return;
    pending.section = parser.SectionCount();
    pending.part = threads.Run([part = parser.Rows().NewPart(), block = pending.block]() mutable {
        part.Read(block.Text(), -1);
        return std::move(part);
    });
}

// Joins rows read from text to the parser's section: those read apart when given, else read now.
// textEnd: the offset in the source where text ends.
size_t JoinRows(LogParser& parser, std::string_view text, std::future<LogRowPart>* apart, size_t textEnd,
                size_t totalBytes)
{
    LogSectionRows& rows = parser.Rows();
    std::optional<LogRowPart> part;
    if (apart)
        part = apart->get();
    if (!part || !rows.Joins(*part)) {
        part.emplace(rows.NewPart());
        part->Read(text, rows.LastMessageId());
    }
    const size_t read = part->BytesRead();
    const size_t partEnd = textEnd - text.size() + read;
    rows.Join(std::move(*part), totalBytes > partEnd ? totalBytes - partEnd : 0);
    return read;
}

// Feeds the lines from `at` to the parser one by one, until its rows begin or the text ends.
size_t FeedLines(LogParser& parser, std::string_view text, size_t at)
{
    do {
        const size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        if (line.size() > LogLineLimit::kMaxLineBytes)
            parser.FeedOverlongLine();
        else
            parser.FeedLine(line);
        at = std::min(end + 1, text.size());
    } while (at < text.size() && !parser.ReadingRows() && !parser.Stopped());
    return at;
}

void FeedBlock(PendingBlock& pending, LogParser& parser, size_t totalBytes)
{
    if (pending.block.overlong) {
        parser.FeedOverlongLine();
        return;
    }
    const std::string_view text = pending.block.Text();
    const bool readApart = pending.section != 0 && pending.section == parser.SectionCount();
    // Rows are joined as parts only, so that they reach the stream in order.
    for (size_t at = 0; at < text.size() && !parser.Stopped();) {
        if (parser.ReadingRows())
            at += JoinRows(parser, text.substr(at), at == 0 && readApart ? &pending.part : nullptr,
                           pending.block.offset + text.size(), totalBytes);
        if (at < text.size())
            at = FeedLines(parser, text, at);  // from a key line, up to the rows of the next section
    }
}
}  // namespace

namespace ParallelLogReading {
void Feed(LogBlockCutter& blocks, LogParser& parser, ReadingThreads& readers, size_t totalBytes)
{
    // A few blocks more than threads: a thread that ends finds the next block waiting, and the
    // blocks read and not joined yet hold little memory.
    const size_t ahead = readers.Count() > 0 ? readers.Count() + 2 : 0;
    std::deque<PendingBlock> pending;
    bool more = true;
    while (!parser.Stopped()) {
        while (more && parser.ReadingRows() && pending.size() < ahead) {
            PendingBlock next;
            more = blocks.Next(next.block);
            if (more) {
                ReadApart(next, parser, readers);
                pending.push_back(std::move(next));
            }
        }
        if (pending.empty()) {
            PendingBlock next;
            if (!more || !blocks.Next(next.block))
                break;
            pending.push_back(std::move(next));
        }
        PendingBlock head = std::move(pending.front());
        pending.pop_front();
        const int section = parser.SectionCount();
        FeedBlock(head, parser, totalBytes);
        if (parser.SectionCount() == section && parser.ReadingRows())
            continue;
        // The blocks read ahead were read for a section that has ended.
        for (PendingBlock& stale : pending)
            ReadApart(stale, parser, readers);
    }
}
}  // namespace ParallelLogReading
