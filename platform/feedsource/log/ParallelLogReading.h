#pragma once
// Feeds a log's blocks to a parser with the rows of its sections read apart on several threads
// and joined in order, so that the parser ends as if it had read every line itself: the same
// streams, rows, problems and line numbers. Key lines and headers are read in order; blocks are
// read ahead only while rows are read, and a block read for a section that has ended by the time
// it is joined is read again for the section that follows.

class LogBlockCutter;
class LogParser;

namespace ParallelLogReading
{
// threads: how many blocks are read apart at once; 1 reads every block on the calling thread.
void Feed(LogBlockCutter& blocks, LogParser& parser, unsigned threads);
}
