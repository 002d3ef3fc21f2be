#pragma once
// The breaks of a class-breaks renderer from an IE's classes, with one symbol per break.

#include "basekit/project/CSegment.h"
#include "molib/render/CMoClassBreaksRenderer.h"

#include <functional>
#include <map>

// Break 0 is the first class's lower bound and every class adds a break at its upper bound, so
// the classes follow each other without gaps; the last break lies just above the last upper
// bound, so that a value on it takes the last class. A class whose upper bound repeats the one
// before adds no break and no symbol, and each following class keeps the symbol of its own range.
// classSymbol(symbol, class) styles the symbol of each class that adds a break. Answers the
// number of breaks: symbols 0 (below the first class) and that number (above the last) are the
// caller's out-of-range symbols. Without classes there is no break.
long SetSegmentBreaks(moLib::CMoClassBreaksRenderer& renderer, const std::map<int, CSegment*>& classes,
                      const std::function<void(moLib::CMoSymbol symbol, const CSegment& segment)>& classSymbol);
