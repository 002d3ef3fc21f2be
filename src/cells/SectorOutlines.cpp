#include "cells/SectorOutlines.h"

#include "molib/core/DrawingThreads.h"

#include <algorithm>

SectorOutlines::SectorOutlines(std::size_t count, const std::function<sector::Cell(std::size_t)>& cell)
{
    m_runs.resize(static_cast<std::size_t>(moLib::DrawingPartsFor(count)));
    moLib::ForDrawingRanges(count, static_cast<int>(m_runs.size()), [&](std::size_t begin, std::size_t end, int part) {
        Run& run = m_runs[static_cast<std::size_t>(part)];
        run.first = begin;
        run.pointEnds.reserve(end - begin);
        run.partEnds.reserve(end - begin);
        for (std::size_t i = begin; i < end; ++i) {
            const moLib::PathData outline = sector::Outline(cell(i));
            const std::vector<double>& xy = outline.Coordinates();
            for (std::size_t k = 0; k + 1 < xy.size(); k += 2) {
                run.x.push_back(xy[k]);
                run.y.push_back(xy[k + 1]);
            }
            if (!outline.IsEmpty()) {
                for (const std::int32_t start : outline.PartStarts())
                    run.partStarts.push_back(static_cast<std::uint32_t>(start));
            }
            run.pointEnds.push_back(static_cast<std::uint32_t>(run.x.size()));
            run.partEnds.push_back(static_cast<std::uint32_t>(run.partStarts.size()));
        }
    });
}

const SectorOutlines::Run& SectorOutlines::RunOf(std::size_t cell) const
{
    const auto after = std::upper_bound(m_runs.begin(), m_runs.end(), cell,
                                        [](std::size_t i, const Run& run) { return i < run.first; });
    return *(after - 1);
}

bool SectorOutlines::IsEmpty(std::size_t cell) const
{
    const Run& run = RunOf(cell);
    const std::size_t i = cell - run.first;
    return run.pointEnds[i] == (i == 0 ? 0 : run.pointEnds[i - 1]);
}

std::size_t SectorOutlines::PointCount() const
{
    std::size_t points = 0;
    for (const Run& run : m_runs)
        points += run.x.size();
    return points;
}

moLib::ShapeView SectorOutlines::Take(std::size_t cell)
{
    while (m_taking + 1 < m_runs.size() && cell >= m_runs[m_taking + 1].first) {
        Run& done = m_runs[m_taking++];
        const std::size_t first = done.first;
        done = Run();
        done.first = first;
    }
    const Run& run = m_runs[m_taking];
    const std::size_t i = cell - run.first;
    const std::size_t firstPoint = i == 0 ? 0 : run.pointEnds[i - 1];
    const std::size_t firstPart = i == 0 ? 0 : run.partEnds[i - 1];
    if (run.pointEnds[i] == firstPoint)
        return {};
    return {moLib::moShapeTypePolygon,
            std::span(run.partStarts).subspan(firstPart, run.partEnds[i] - firstPart),
            std::span(run.x).subspan(firstPoint, run.pointEnds[i] - firstPoint),
            std::span(run.y).subspan(firstPoint, run.pointEnds[i] - firstPoint)};
}
