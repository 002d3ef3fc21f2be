#pragma once
// The geometry of every feature of a layer, in flat arrays.

#include "molib/data/table/ArcOutlines.h"
#include "molib/data/table/ShapeBuffer.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace moLib {

// Point layers keep one x,y pair per feature (slot i is feature i). Other kinds keep, per
// feature, a run of parts and, per part, a run of points in the shared coordinate arrays; a shape
// replaced by a larger one moves to the end and its old run stays unused until Compact(). A
// polygon appended as kept by its discs (a cell's sector) keeps its parts so and its points by
// the discs (ArcOutlines.h), in about a quarter of the room; replaced, it gets runs of points.
// Z and M values are kept only for files that carry them, so rewriting such a file keeps them.
class ShapeColumn {
public:
    ShapeColumn(short kind, bool hasZ, bool hasM);

    [[nodiscard]] short Kind() const noexcept { return m_kind; }
    [[nodiscard]] bool HasZ() const noexcept { return m_hasZ; }
    [[nodiscard]] bool HasM() const noexcept { return m_hasM; }
    [[nodiscard]] std::size_t Size() const noexcept { return m_size; }

    void Reserve(std::size_t features, std::size_t points, std::size_t parts);
    // Of every feature, unused runs of replaced shapes among them.
    [[nodiscard]] std::size_t PointCount() const noexcept { return m_x.size() + m_arcPoints; }
    // Appends a feature; a null view or a view of another kind appends a null shape. A polygon
    // that outlines keep (ArcOutlines.h) is kept so in a layer without Z and M: kept, when given,
    // names the shape in them.
    void Append(const ShapeView& shape, const KeptOutline* kept = nullptr);
    // Point kind only: appends count point features, feature i at point(i) = (x, y).
    void AppendPoints(std::size_t count, const std::function<std::pair<double, double>(std::size_t)>& point);
    void Replace(std::size_t feature, const ShapeView& shape);
    // Inline: the drawing asks it of every feature.
    [[nodiscard]] bool IsNull(std::size_t feature) const noexcept
    {
        return IsPointKind() ? m_null[feature] != 0 : m_featurePoints[feature].count == 0;
    }

    // Valid until the next change of the column. Point features view their own slot. A polygon
    // kept by its discs is made again on every view, in room of the calling thread: its view is
    // valid until that thread has viewed four more such polygons.
    [[nodiscard]] ShapeView View(std::size_t feature) const noexcept;
    // Point kind only: every feature's coordinates and null flag (1 for a null shape), for
    // loops over many points. Valid until the next change of the column.
    struct PointArrays {
        std::span<const double> x;
        std::span<const double> y;
        std::span<const std::uint8_t> null;
    };
    [[nodiscard]] PointArrays Points() const noexcept { return {m_x, m_y, m_null}; }
    // Z and M of the feature's points (empty when the column keeps none).
    [[nodiscard]] std::span<const double> Z(std::size_t feature) const noexcept;
    [[nodiscard]] std::span<const double> M(std::size_t feature) const noexcept;

    // Keeps the features whose keep[i] is true, in order, and drops unused runs.
    void Compact(const std::vector<bool>& keep);

    // Appends a feature read from a file with its Z and M values (either span may be empty).
    void AppendRead(const ShapeView& shape, std::span<const double> z, std::span<const double> m);

private:
    struct Run {
        std::uint32_t first = 0;
        std::uint32_t count = 0;
    };
    [[nodiscard]] bool IsPointKind() const noexcept { return m_kind == moShapeTypePoint; }
    void PushPoints(const ShapeView& shape, std::span<const double> z, std::span<const double> m);
    void AppendRuns(const ShapeView& shape, std::span<const double> z, std::span<const double> m);
    // Appends a polygon kept by its discs under number, with the parts of shape.
    void AppendArcs(const ShapeView& shape, std::uint32_t number);
    // The number of the feature's polygon kept by its discs; ArcOutlines::kNotKept for the others.
    [[nodiscard]] std::uint32_t ArcsOf(std::size_t feature) const noexcept
    {
        return feature < m_arcsOf.size() ? m_arcsOf[feature] : ArcOutlines::kNotKept;
    }
    // Records how the feature being appended keeps its points.
    void NoteArcs(std::uint32_t number);

    short m_kind;
    bool m_hasZ;
    bool m_hasM;
    std::size_t m_size = 0;
    std::vector<double> m_x;
    std::vector<double> m_y;
    std::vector<double> m_z;
    std::vector<double> m_m;
    std::vector<std::uint8_t> m_null;  // point kind only: 1 for a null shape
    // Other kinds: per feature its parts and its points; part starts count from the feature's
    // first point, so a view needs no translation.
    std::vector<Run> m_featureParts;
    std::vector<Run> m_featurePoints;
    std::vector<std::uint32_t> m_partStart;
    // The polygons kept by their discs, and each feature's number there; empty while there is
    // none. Their points are not in the coordinate arrays.
    ArcOutlines m_arcs;
    std::vector<std::uint32_t> m_arcsOf;
    std::size_t m_arcPoints = 0;
};

}  // namespace moLib
