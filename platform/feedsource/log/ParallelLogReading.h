#pragma once
// Feeds a log's blocks to a parser with the rows of its sections read apart on several threads
// and joined in order, so that the parser ends as if it had read every line itself: the same
// streams, rows, problems and line numbers. Key lines and headers are read in order; blocks are
// read ahead only while rows are read, and a block read for a section that has ended by the time
// it is joined is read again for the section that follows.

#include <cstddef>

class LogBlockCutter;
class LogParser;
class ReadingThreads;

namespace ParallelLogReading {
// Blocks are read apart on the threads, which also gather the rows (LogParser::SetThreads); with
// none, every block is read on the calling thread. totalBytes: of the source, counted as the
// blocks' offsets are, to make room for a section's rows at once; 0 when not known.
void Feed(LogBlockCutter& blocks, LogParser& parser, ReadingThreads& threads, size_t totalBytes);
}  // namespace ParallelLogReading
