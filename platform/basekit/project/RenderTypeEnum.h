#pragma once

// How a layer draws the classes of its render field, as its setting stores it: not at all, by
// colour or by size.
enum RenderTypeEnum : int {
    RENDER_NONE = 0,
    RENDER_BY_COLOR = 1,
    RENDER_BY_SIZE = 2,
};
