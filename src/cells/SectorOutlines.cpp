/*
 * Computes the outlines of a batch of cells in parallel and serves them by cell number. Make
 * splits the batch into runs, each filled by one part of the work, holding its outlines end to end
 * in flat arrays. RunOf finds the run of a cell, and View and Kept read from it without copying
 * coordinates. Both take the cell's number as given to Make, not its place in the batch.
 */
#include "cells/SectorOutlines.h"

#include "molib/core/DrawingThreads.h"

#include <algorithm>

namespace {

// Outlines are costly enough that a batch pays to be split among every thread, a few parts each.
constexpr int kPartsPerThread = 4;

}  // namespace

void SectorOutlines::Make(std::size_t begin, std::size_t end)
{
    const std::size_t count = end - begin;
    const int threads = moLib::DrawingThreadCount();
    // With 8 threads, 100 cells make 32 runs and 3 cells make 3; an empty batch still has one.
    // Runs that remain keep the capacity of their arrays.
    m_runs.resize(static_cast<std::size_t>(
        std::clamp<std::size_t>(count, 1, static_cast<std::size_t>(threads) * kPartsPerThread)));
    // Each part writes just the run of its own number, so the threads need no lock.
    moLib::ForDrawingRanges(count, static_cast<int>(m_runs.size()), [&](std::size_t from, std::size_t to, int part) {
        Run& run = m_runs[static_cast<std::size_t>(part)];
        run.first = begin + from;
        for (auto* values : {&run.x, &run.y})
            values->reserve((to - from) * sector::kUsualOutlinePoints);
        run.x.clear();
        run.y.clear();
        run.partStarts.clear();
        run.pointEnds.clear();
        run.partEnds.clear();
        run.arcs.Clear();
        run.kept.clear();
        for (std::size_t i = begin + from; i < begin + to; ++i) {
            const sector::Cell cell = m_cell(i);
            const moLib::PathData outline = sector::Outline(cell);
            const std::vector<double>& xy = outline.Coordinates();
            for (std::size_t k = 0; k + 1 < xy.size(); k += 2) {
                run.x.push_back(xy[k]);
                run.y.push_back(xy[k + 1]);
            }
            if (!outline.IsEmpty()) {
                for (const std::int32_t start : outline.PartStarts())
                    run.partStarts.push_back(static_cast<std::uint32_t>(start));
            }
            // The points of this outline begin where the previous cell's ended; arcs gets that
            // stretch alone.
            const std::size_t first = run.pointEnds.empty() ? 0 : run.pointEnds.back();
            // An empty outline still adds an entry here and to both end arrays, since they are
            // indexed by the cell's place in the run.
            run.kept.push_back(outline.IsEmpty() ? moLib::ArcOutlines::kNotKept
                                                 : run.arcs.Keep(std::span(run.x).subspan(first),
                                                                 std::span(run.y).subspan(first), sector::Discs(cell)));
            // Outlines of 5, 0 and 7 points give ends 5, 5, 12: the second cell is empty, and the
            // third has points 5 to 11.
            run.pointEnds.push_back(static_cast<std::uint32_t>(run.x.size()));
            run.partEnds.push_back(static_cast<std::uint32_t>(run.partStarts.size()));
        }
    });
}

const SectorOutlines::Run& SectorOutlines::RunOf(std::size_t cell) const
{
    // Runs of no cells share their first with the next run: the last run starting at or before
    // the cell holds it.
    const auto after = std::upper_bound(m_runs.begin(), m_runs.end(), cell,
                                        [](std::size_t i, const Run& run) { return i < run.first; });
    // The cell must belong to the last batch: one before its begin would have no run to step back
    // to.
    return *(after - 1);
}

moLib::KeptOutline SectorOutlines::Kept(std::size_t cell) const
{
    const Run& run = RunOf(cell);
    return {&run.arcs, run.kept[cell - run.first]};
}

bool SectorOutlines::IsEmpty(std::size_t cell) const
{
    return View(cell).IsNull();
}

moLib::ShapeView SectorOutlines::View(std::size_t cell) const
{
    const Run& run = RunOf(cell);
    const std::size_t i = cell - run.first;
    const std::size_t firstPoint = i == 0 ? 0 : run.pointEnds[i - 1];
    const std::size_t firstPart = i == 0 ? 0 : run.partEnds[i - 1];
    // Equal start and end mean that the cell added no points.
    if (run.pointEnds[i] == firstPoint)
        return {};
    // Part starts count from the outline's own first point, so they fit the coordinate spans cut
    // here without shifting.
    return {moLib::moShapeTypePolygon, std::span(run.partStarts).subspan(firstPart, run.partEnds[i] - firstPart),
            std::span(run.x).subspan(firstPoint, run.pointEnds[i] - firstPoint),
            std::span(run.y).subspan(firstPoint, run.pointEnds[i] - firstPoint)};
}
