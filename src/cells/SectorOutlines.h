#pragma once
// The sectors of many cells made a batch at a time on several threads, with the coordinates
// sector::Outline gives each, kept flat until the batch's features take them; the room of one
// batch is used again by the next.

#include "cells/SectorShape.h"
#include "molib/data/table/ArcOutlines.h"
#include "molib/data/table/ShapeBuffer.h"

#include <cstdint>
#include <functional>
#include <vector>

class SectorOutlines {
public:
    // cell(i) gives the sector of cell i; it is called on several threads at once.
    explicit SectorOutlines(std::function<sector::Cell(std::size_t)> cell) : m_cell(std::move(cell)) {}

    // The outlines of the cells [begin, end) in place of the last batch's.
    void Make(std::size_t begin, std::size_t end);
    // Of a cell of the batch: nothing is left of its sector, a null shape.
    [[nodiscard]] bool IsEmpty(std::size_t cell) const;
    // The outline of a cell of the batch as a polygon, a null shape when it is empty; valid until
    // the next Make.
    [[nodiscard]] moLib::ShapeView View(std::size_t cell) const;
    // The outline as kept by its discs (sector::Discs), when that saves room; valid until the next
    // Make.
    [[nodiscard]] moLib::KeptOutline Kept(std::size_t cell) const;

private:
    // The outlines of the cells [first, first + cells), one after the other.
    struct Run {
        std::size_t first = 0;
        std::vector<double> x;
        std::vector<double> y;
        std::vector<std::uint32_t> partStarts;  // of each outline, from its first point
        std::vector<std::uint32_t> pointEnds;  // per cell, counted from the run's first point
        std::vector<std::uint32_t> partEnds;
        moLib::ArcOutlines arcs;
        std::vector<std::uint32_t> kept;  // per cell, its number in arcs
    };
    [[nodiscard]] const Run& RunOf(std::size_t cell) const;

    std::function<sector::Cell(std::size_t)> m_cell;
    std::vector<Run> m_runs;
};
