#pragma once
// The sectors of many cells made at once on several threads, in the order of the cells, with the
// coordinates sector::Outline gives each, kept flat until they are taken one after the other.

#include "cells/SectorShape.h"
#include "molib/data/table/ShapeBuffer.h"

#include <cstdint>
#include <functional>
#include <vector>

class SectorOutlines {
public:
    // The outlines of cells 0 to count - 1, cell(i) giving the sector of cell i; cell is called
    // on several threads at once.
    SectorOutlines(std::size_t count, const std::function<sector::Cell(std::size_t)>& cell);

    // Nothing is left of the sector: a null shape. Asked before any cell is taken.
    [[nodiscard]] bool IsEmpty(std::size_t cell) const;
    // Of every outline, asked before any cell is taken.
    [[nodiscard]] std::size_t PointCount() const;
    // The outline of the cell as a polygon, a null shape when it is empty; valid until the next
    // call. Cells are taken in order, each once: what lies before the cell is given back.
    [[nodiscard]] moLib::ShapeView Take(std::size_t cell);

private:
    // The outlines of the cells [first, first + cells), one after the other.
    struct Run {
        std::size_t first = 0;
        std::vector<double> x;
        std::vector<double> y;
        std::vector<std::uint32_t> partStarts;  // of each outline, from its first point
        std::vector<std::uint32_t> pointEnds;  // per cell, counted from the run's first point
        std::vector<std::uint32_t> partEnds;
    };
    [[nodiscard]] const Run& RunOf(std::size_t cell) const;

    std::vector<Run> m_runs;
    std::size_t m_taking = 0;  // the run Take is in
};
