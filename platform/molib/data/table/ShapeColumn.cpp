/*
 * Keeps the shapes of one layer in shared arrays. Point kinds hold one coordinate and one null
 * flag per feature; other kinds hold a run of parts and a run of points per feature, each a first
 * index and a count. A polygon that comes with a kept outline stores only its parts, its point
 * count and an outline number, and View makes its points again on demand. Replace may leave unused
 * room in the arrays, which Compact drops by building a new column. The per-feature arrays must
 * grow together with m_size, as one index serves them all.
 */
#include "molib/data/table/ShapeColumn.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace moLib {

ShapeColumn::ShapeColumn(short kind, bool hasZ, bool hasM) : m_kind(kind), m_hasZ(hasZ), m_hasM(hasM) {}

// The counts are totals for the column, not additions to what it holds.
void ShapeColumn::Reserve(std::size_t features, std::size_t points, std::size_t parts)
{
    m_x.reserve(points);
    m_y.reserve(points);
    if (m_hasZ)
        m_z.reserve(points);
    if (m_hasM)
        m_m.reserve(points);
    if (IsPointKind()) {
        m_null.reserve(features);
    }
    else {
        m_featureParts.reserve(features);
        m_featurePoints.reserve(features);
        m_partStart.reserve(parts);
    }
}

void ShapeColumn::Append(const ShapeView& shape, const KeptOutline* kept)
{
    // An outline gives back x and y alone, so a layer with Z or M stores its points in full, as
    // does a shape without a kept outline. A null shape or one of another kind goes on to
    // AppendRead, which stores it as null.
    if (kept && kept->outlines && kept->number != ArcOutlines::kNotKept && m_kind == moShapeTypePolygon && !m_hasZ &&
        !m_hasM && !shape.IsNull() && shape.kind == m_kind) {
        // The outline is copied into this column's own outlines, and the number it has there is
        // stored, not the caller's.
        AppendArcs(shape, m_arcs.Copy(*kept->outlines, kept->number));
        return;
    }
    AppendRead(shape, {}, {});
}

// For point kinds only, as no runs are added. Each feature is one entry in m_x, which is what lets
// the other arrays be sized from it.
void ShapeColumn::AppendPoints(std::size_t count, const std::function<std::pair<double, double>(std::size_t)>& point)
{
    for (std::size_t i = 0; i < count; ++i) {
        const auto [x, y] = point(i);
        m_x.push_back(x);
        m_y.push_back(y);
    }
    if (m_hasZ)
        m_z.resize(m_x.size(), 0.0);
    if (m_hasM)
        m_m.resize(m_x.size(), 0.0);
    m_null.resize(m_x.size(), 0);
    m_size += count;
}

void ShapeColumn::AppendArcs(const ShapeView& shape, std::uint32_t number)
{
    // Runs hold 32-bit indexes, so the part array may not outgrow them. The test comes before the
    // arrays are touched.
    if (m_partStart.size() + shape.PartCount() > UINT32_MAX)
        throw std::length_error("layer geometry exceeds 4 billion points");
    m_featureParts.push_back(
        {static_cast<std::uint32_t>(m_partStart.size()), static_cast<std::uint32_t>(shape.PartCount())});
    // Part starts count from the shape's own first point, so they are copied without an offset.
    m_partStart.insert(m_partStart.end(), shape.partStarts.begin(), shape.partStarts.end());
    // The count alone: the points are made again from the discs.
    m_featurePoints.push_back({0, static_cast<std::uint32_t>(shape.x.size())});
    m_arcPoints += shape.x.size();
    NoteArcs(number);
    ++m_size;
}

// Call it before m_size is raised. The list stays empty until the first kept outline: if that is
// the fourth feature, three kNotKept entries are filled in first, then its number follows, making
// one entry per feature.
void ShapeColumn::NoteArcs(std::uint32_t number)
{
    if (number == ArcOutlines::kNotKept && m_arcsOf.empty())
        return;
    m_arcsOf.resize(m_size, ArcOutlines::kNotKept);
    m_arcsOf.push_back(number);
}

void ShapeColumn::AppendRead(const ShapeView& shape, std::span<const double> z, std::span<const double> m)
{
    // A null shape or one of another kind still takes a place, as a null, so that the features
    // after it keep their numbers.
    const bool usable = !shape.IsNull() && shape.kind == m_kind;
    if (IsPointKind()) {
        m_x.push_back(usable ? shape.x[0] : 0.0);
        m_y.push_back(usable ? shape.y[0] : 0.0);
        if (m_hasZ)
            m_z.push_back(usable && !z.empty() ? z[0] : 0.0);
        if (m_hasM)
            m_m.push_back(usable && !m.empty() ? m[0] : 0.0);
        m_null.push_back(usable ? 0 : 1);
    }
    else {
        // Empty runs go in first because AppendRuns fills the last ones; left empty, they mean a
        // null shape.
        m_featureParts.emplace_back();
        m_featurePoints.emplace_back();
        if (usable)
            AppendRuns(shape, z, m);
        NoteArcs(ArcOutlines::kNotKept);
    }
    ++m_size;
}

// Writes the runs of whichever feature is last in the run arrays; Replace swaps its feature there
// for this.
void ShapeColumn::AppendRuns(const ShapeView& shape, std::span<const double> z, std::span<const double> m)
{
    if (m_x.size() + shape.x.size() > UINT32_MAX || m_partStart.size() + shape.PartCount() > UINT32_MAX)
        throw std::length_error("layer geometry exceeds 4 billion points");
    Run& parts = m_featureParts.back();
    Run& points = m_featurePoints.back();
    parts = {static_cast<std::uint32_t>(m_partStart.size()), static_cast<std::uint32_t>(shape.PartCount())};
    points = {static_cast<std::uint32_t>(m_x.size()), static_cast<std::uint32_t>(shape.x.size())};
    m_partStart.insert(m_partStart.end(), shape.partStarts.begin(), shape.partStarts.end());
    PushPoints(shape, z, m);
}

void ShapeColumn::PushPoints(const ShapeView& shape, std::span<const double> z, std::span<const double> m)
{
    m_x.insert(m_x.end(), shape.x.begin(), shape.x.end());
    m_y.insert(m_y.end(), shape.y.begin(), shape.y.end());
    // Z is taken only when there is one per point, otherwise the new points get 0. The resize
    // relies on m_x having grown already.
    if (m_hasZ) {
        if (z.size() == shape.x.size())
            m_z.insert(m_z.end(), z.begin(), z.end());
        else
            m_z.resize(m_x.size(), 0.0);
    }
    if (m_hasM) {
        if (m.size() == shape.x.size())
            m_m.insert(m_m.end(), m.begin(), m.end());
        else
            m_m.resize(m_x.size(), 0.0);
    }
}

void ShapeColumn::Replace(std::size_t feature, const ShapeView& shape)
{
    const bool usable = !shape.IsNull() && shape.kind == m_kind;
    if (IsPointKind()) {
        m_x[feature] = usable ? shape.x[0] : 0.0;
        m_y[feature] = usable ? shape.y[0] : 0.0;
        // A ShapeView carries no Z or M, so a replaced shape has 0 for both.
        if (m_hasZ)
            m_z[feature] = 0.0;
        if (m_hasM)
            m_m[feature] = 0.0;
        m_null[feature] = usable ? 0 : 1;
        return;
    }
    Run& parts = m_featureParts[feature];
    Run& points = m_featurePoints[feature];
    if (ArcsOf(feature) != ArcOutlines::kNotKept) {
        // Its points are not in the arrays: it gets runs of its own (its kept outline unused).
        m_arcPoints -= points.count;
        m_arcsOf[feature] = ArcOutlines::kNotKept;
        // With both counts at 0 the new shape cannot pass for one that fits, and goes to the end
        // of the arrays.
        parts = {};
        points = {};
    }
    // The old points stay in the arrays unused. As the counts are now 0, a later shape for this
    // feature gets new room.
    if (!usable) {
        parts.count = 0;
        points.count = 0;
        return;
    }
    // Room left over is forgotten: 7 points written over 10 set the count to 7, so a later shape
    // of 9 moves to the end.
    if (shape.PartCount() <= parts.count && shape.x.size() <= points.count) {
        // Fits in the old runs: overwrite in place.
        std::copy(shape.partStarts.begin(), shape.partStarts.end(), m_partStart.begin() + parts.first);
        std::copy(shape.x.begin(), shape.x.end(), m_x.begin() + points.first);
        std::copy(shape.y.begin(), shape.y.end(), m_y.begin() + points.first);
        if (m_hasZ)
            std::fill_n(m_z.begin() + points.first, shape.x.size(), 0.0);
        if (m_hasM)
            std::fill_n(m_m.begin() + points.first, shape.x.size(), 0.0);
        parts.count = static_cast<std::uint32_t>(shape.PartCount());
        points.count = static_cast<std::uint32_t>(shape.x.size());
        return;
    }
    // Larger: move the feature's runs to the end (the vectors keep their order of features).
    std::swap(m_featureParts[feature], m_featureParts.back());
    std::swap(m_featurePoints[feature], m_featurePoints.back());
    AppendRuns(shape, {}, {});
    std::swap(m_featureParts[feature], m_featureParts.back());
    std::swap(m_featurePoints[feature], m_featurePoints.back());
}

ShapeView ShapeColumn::View(std::size_t feature) const noexcept
{
    // Static, because the returned view points to it after the call has ended.
    static constexpr std::uint32_t kSinglePart[1] = {0};
    if (IsPointKind()) {
        if (m_null[feature])
            return {};
        return {m_kind, kSinglePart, {&m_x[feature], 1}, {&m_y[feature], 1}};
    }
    const Run parts = m_featureParts[feature];
    const Run points = m_featurePoints[feature];
    if (points.count == 0)
        return {};
    if (const std::uint32_t arcs = ArcsOf(feature); arcs != ArcOutlines::kNotKept) {
        struct Made {
            std::vector<double> x;
            std::vector<double> y;
        };
        // Points made from an outline need storage that outlives the call. Each thread has five
        // rooms used in turn, so such a view holds until the fifth one after it on the same
        // thread: the sixth call writes over the room of the first.
        thread_local std::array<Made, 5> made;
        thread_local std::size_t next = 0;
        Made& room = made[next++ % made.size()];
        room.x.clear();
        room.y.clear();
        m_arcs.Make(arcs, room.x, room.y);
        return {m_kind, {m_partStart.data() + parts.first, parts.count}, room.x, room.y};
    }
    return {m_kind,
            {m_partStart.data() + parts.first, parts.count},
            {m_x.data() + points.first, points.count},
            {m_y.data() + points.first, points.count}};
}

std::span<const double> ShapeColumn::Z(std::size_t feature) const noexcept
{
    if (!m_hasZ)
        return {};
    if (IsPointKind())
        return {&m_z[feature], 1};
    // No outline case is needed: a layer with Z keeps none, so the run points into m_z. A null
    // shape gives an empty span here, but a null point gives one 0.
    const Run points = m_featurePoints[feature];
    return {m_z.data() + points.first, points.count};
}

std::span<const double> ShapeColumn::M(std::size_t feature) const noexcept
{
    if (!m_hasM)
        return {};
    if (IsPointKind())
        return {&m_m[feature], 1};
    const Run points = m_featurePoints[feature];
    return {m_m.data() + points.first, points.count};
}

// keep holds one flag per feature. The features that stay are renumbered in order, and room left
// unused by Replace is not copied.
void ShapeColumn::Compact(const std::vector<bool>& keep)
{
    ShapeColumn kept(m_kind, m_hasZ, m_hasM);
    std::size_t features = 0;
    std::size_t points = 0;
    std::size_t parts = 0;
    for (std::size_t i = 0; i < m_size; ++i) {
        if (!keep[i])
            continue;
        ++features;
        if (IsPointKind()) {
            ++points;
            continue;
        }
        parts += m_featureParts[i].count;
        // A kept outline has parts in the arrays but no points, so only its parts are counted.
        if (ArcsOf(i) == ArcOutlines::kNotKept)
            points += m_featurePoints[i].count;
    }
    kept.Reserve(features, points, parts);
    for (std::size_t i = 0; i < m_size; ++i) {
        if (!keep[i])
            continue;
        // The outline is copied as it is, under a new number; the view supplies just the parts and
        // the point count. The others go through AppendRead, which unlike Append takes their Z and
        // M along.
        if (const std::uint32_t arcs = ArcsOf(i); arcs != ArcOutlines::kNotKept)
            kept.AppendArcs(View(i), kept.m_arcs.Copy(m_arcs, arcs));
        else
            kept.AppendRead(View(i), Z(i), M(i));
    }
    *this = std::move(kept);
}

}  // namespace moLib
