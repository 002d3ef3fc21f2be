// Drawing work split into parts: every part runs once, failures come back to the caller, and a
// part that splits its own work does not wait for threads that are busy with it.
#include <gtest/gtest.h>

#include "molib/core/DrawingThreads.h"

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

using namespace moLib;

namespace {

TEST(DrawingThreads, EveryPartRunsOnceAndRangesCoverTheCountInOrder)
{
    // Zero parts must call nothing: the vector is then empty, so an index into it would be out of
    // range.
    for (const int parts : {0, 1, 2, 7, 64, 300}) {
        std::vector<std::atomic<int>> runs(static_cast<std::size_t>(parts));
        RunDrawingParts(parts, [&](int part) { ++runs[static_cast<std::size_t>(part)]; });
        for (int part = 0; part < parts; ++part)
            EXPECT_EQ(runs[static_cast<std::size_t>(part)], 1) << parts << " parts, part " << part;
    }
    const std::size_t count = 1'000'003;
    const int parts = DrawingPartsFor(count);
    std::vector<std::pair<std::size_t, std::size_t>> ranges(static_cast<std::size_t>(parts));
    // Parts may finish in any order, so each writes its range to its own slot and no lock is
    // needed.
    ForDrawingRanges(count, parts, [&](std::size_t begin, std::size_t end, int part) {
        ranges[static_cast<std::size_t>(part)] = {begin, end};
    });
    // Each range must begin where the one before it ended, and the last must end at the count, so
    // a gap, an overlap or a swapped pair fails here.
    std::size_t next = 0;
    for (const auto& [begin, end] : ranges) {
        EXPECT_EQ(begin, next);
        next = end;
    }
    EXPECT_EQ(next, count);
}

TEST(DrawingThreads, AFailingPartIsReportedAfterTheOthersHaveRun)
{
    std::atomic<int> ran = 0;
    const auto work = [&](int part) {
        if (part == 5)
            throw std::runtime_error("part 5 failed");
        // The pause makes it likely that other parts are still unfinished when part 5 throws, so a
        // call that returned early would count fewer than 31.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ++ran;
    };
    try {
        RunDrawingParts(32, work);
        FAIL() << "no exception";
    }
    catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "part 5 failed");
    }
    EXPECT_EQ(ran, 31);
}

TEST(DrawingThreads, PartsThatSplitTheirWorkRunItThemselves)
{
    std::atomic<int> inner = 0;
    std::atomic<int> splitInside = 0;
    RunDrawingParts(16, [&](int) {
        // Inside a part, even ten million items must stay one part on one thread, yet the nested
        // call still has to run its 8 parts each time.
        if (DrawingPartsFor(10'000'000) > 1 || DrawingThreadCount() > 1)
            ++splitInside;
        RunDrawingParts(8, [&](int) { ++inner; });
    });
    EXPECT_EQ(inner, 16 * 8);
    EXPECT_EQ(splitInside, 0);
}

}  // namespace
