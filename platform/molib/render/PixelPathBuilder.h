#pragma once
// Builds a pixel path from map points part by part; a non-finite point ends the run it is in.

#include <QPainterPath>

namespace moLib {

class MapTransform;

class PixelPathBuilder {
public:
    explicit PixelPathBuilder(const MapTransform& transform);

    void Add(double x, double y);
    // Ends the current part; closed parts (polygon rings) get their closing edge.
    void EndPart(bool closed);
    [[nodiscard]] const QPainterPath& Path() const noexcept { return m_path; }

private:
    const MapTransform& m_transform;
    QPainterPath m_path;
    bool m_open = false;
};

}  // namespace moLib
