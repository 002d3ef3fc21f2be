/*
 * Holds the features of a layer as parallel arrays of shapes, attribute columns, deletion flags
 * and boxes, all addressed by feature number. Appending fills shapes and columns first, then
 * Appended brings flags, boxes, extent and indexes up to date. Replace takes a feature out of the
 * indexes before changing it and puts it back after. Delete only sets a flag; Compact later
 * removes the rows, renumbers the rest and moves the open cursors along. The extent and the
 * indexes are made on first use, and changes to the contents renew the stamp.
 */
#include "molib/data/table/FeatureTable.h"

#include "molib/core/DrawingThreads.h"
#include "molib/data/table/ShapeBuffer.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cctype>
#include <stdexcept>

namespace moLib {

namespace {

// Fewer features are measured on one thread.
constexpr std::size_t kBoxesPerPart = 512;

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    // The sizes are compared first because std::equal reads b for as long as a lasts. The casts
    // matter as well: std::tolower is undefined for negative char values, which bytes outside
    // ASCII may have.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

FeatureTable::FeatureTable(short kind, bool hasZ, bool hasM, std::vector<AttributeColumn> columns)
    : m_shapes(kind, hasZ, hasM), m_columns(std::move(columns))
{
    Stamp();
}

FeatureTable::~FeatureTable() = default;

// Gives the first match, or -1 when no column has the name.
int FeatureTable::FindField(std::string_view name) const noexcept
{
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        if (EqualsIgnoringCase(m_columns[i].Def().name.str(), name))
            return static_cast<int>(i);
    }
    return -1;
}

std::string_view FeatureTable::GetFieldName(int field) const
{
    return m_columns.at(field).Def().name.str();
}

FieldValue FeatureTable::GetValue(std::size_t row, int field) const
{
    const AttributeColumn& column = m_columns.at(field);
    // A deleted row reads as null whatever its columns still hold. The field is range-checked by
    // at(), the row is not.
    if (m_deleted[row] || column.IsNull(row))
        return FieldValue::Null();
    switch (column.Def().type) {
    case moLong: return FieldValue::Long(column.LongAt(row));
    case moDouble: return FieldValue::Double(column.DoubleAt(row));
    case moBoolean: return FieldValue::Bool(column.BoolAt(row) != 0);
    // Texts and dates are both kept as text.
    default: return FieldValue::Text(column.TextAt(row));
    }
}

FeatureBox FeatureTable::ComputeBox(std::size_t feature) const
{
    return FeatureBox::Of(m_shapes.View(feature));
}

// Point layers leave m_boxes empty, since a point's box is just its coordinate, so it must not be
// indexed for them.
FeatureBox FeatureTable::BoxOf(std::size_t feature) const
{
    return Kind() == moShapeTypePoint ? ComputeBox(feature) : m_boxes[feature];
}

// Kept until a shape is replaced or a feature deleted, as either may shrink it; appending only
// widens it.
FeatureBox FeatureTable::Extent() const
{
    if (!m_extent)
        m_extent = ExtentOf(0, m_deleted.size());
    return *m_extent;
}

FeatureBox FeatureTable::ExtentOf(std::size_t first, std::size_t count) const
{
    const int parts = DrawingPartsFor(count);
    std::vector<FeatureBox> extents(static_cast<std::size_t>(parts));
    ForDrawingRanges(count, parts, [&](std::size_t begin, std::size_t end, int part) {
        // Each part widens its own box, so the threads need no lock. Minimum and maximum do not
        // depend on how the range was split.
        FeatureBox& extent = extents[static_cast<std::size_t>(part)];
        // The ranges count from 0, so first has to be added to get feature numbers.
        for (std::size_t i = first + begin; i < first + end; ++i) {
            if (!m_deleted[i])
                extent.Add(BoxOf(i));
        }
    });
    FeatureBox extent;
    for (const FeatureBox& part : extents)
        extent.Add(part);
    return extent;
}

// Updates only the indexes that exist already. Nulls are left out of the equality indexes, and
// UnindexFeature makes the same test so that the two stay in step.
void FeatureTable::IndexFeature(std::uint32_t feature)
{
    if (m_spatial)
        m_spatial->Insert(feature, BoxOf(feature));
    for (auto& [field, index] : m_equality) {
        if (!m_columns[field].IsNull(feature))
            index->Insert(feature);
    }
}

// Must run while the shape, box and values are still those the feature was indexed with, because
// the entries are looked up through them.
void FeatureTable::UnindexFeature(std::uint32_t feature)
{
    if (m_spatial)
        m_spatial->Remove(feature, BoxOf(feature));
    for (auto& [field, index] : m_equality) {
        if (!m_columns[field].IsNull(feature))
            index->Erase(feature);
    }
}

void FeatureTable::Stamp() noexcept
{
    // Shared by every table, so that a stamp also tells one table from another.
    static std::atomic<std::uint64_t> last{0};
    m_stamp = ++last;
}

void FeatureTable::Reserve(std::size_t more, std::size_t points)
{
    // more is added to the features present, while the stores take totals.
    const std::size_t features = m_deleted.size() + more;
    // A point is one coordinate; the coordinates of other kinds are as many as the caller says.
    m_shapes.Reserve(features, Kind() == moShapeTypePoint ? features : m_shapes.PointCount() + points, features);
    // The length of the texts to come is not known here, so no bytes are reserved for them.
    for (AttributeColumn& column : m_columns)
        column.Reserve(features, 0);
    m_deleted.reserve(features);
    if (Kind() != moShapeTypePoint)
        m_boxes.reserve(features);
}

void FeatureTable::CheckRoomFor(std::size_t more) const
{
    // The two highest 32-bit numbers are kept free because EqualityIndex uses them to mark empty
    // and erased slots. Subtracting from the limit avoids the overflow that adding more to the
    // size could cause.
    if (more > UINT32_MAX - 2 - m_deleted.size())
        throw std::length_error("a layer holds at most 4 billion features");
}

// Call it after the shapes and all columns hold the new rows: boxes are measured from the shapes,
// and the indexes read the columns.
void FeatureTable::Appended(std::uint32_t first, std::size_t count)
{
    // Comes first because ExtentOf reads the flags of the new features.
    m_deleted.resize(m_deleted.size() + count, 0);
    m_live += count;
    Stamp();
    // Points keep no boxes: without an index made yet only the extent, if made, grows.
    if (Kind() == moShapeTypePoint && !m_spatial && m_equality.empty()) {
        if (m_extent)
            m_extent->Add(ExtentOf(first, count));
        return;
    }
    if (Kind() != moShapeTypePoint) {
        // Polygons kept by their discs are made again to be measured: on every thread, as a
        // batch of a few thousand costs milliseconds.
        const std::size_t at = m_boxes.size();
        // Resized before the threads start, so that each writes to elements that already exist and
        // do not move.
        m_boxes.resize(at + count);
        ForDrawingRanges(count, count < kBoxesPerPart ? 1 : DrawingThreadCount(),
                         [&](std::size_t begin, std::size_t end, int) {
                             for (std::size_t i = begin; i < end; ++i)
                                 m_boxes[at + i] = ComputeBox(first + i);
                         });
    }
    // One feature at a time, as the extent and the indexes are shared.
    for (std::uint32_t feature = first; feature < first + count; ++feature) {
        if (m_extent)
            m_extent->Add(BoxOf(feature));
        IndexFeature(feature);
    }
}

std::uint32_t FeatureTable::Append(const ShapeView& shape, std::span<const AttributeValue> values)
{
    // Checked before anything is stored, so a full table stays unchanged when this throws.
    CheckRoomFor(1);
    const auto feature = static_cast<std::uint32_t>(m_deleted.size());
    m_shapes.Append(shape);
    // Columns beyond the given values get null, which keeps every column as long as the shapes;
    // surplus values are ignored.
    for (std::size_t i = 0; i < m_columns.size(); ++i)
        m_columns[i].Append(i < values.size() ? values[i] : AttributeValue());
    Appended(feature, 1);
    return feature;
}

std::uint32_t FeatureTable::AppendPoints(std::size_t count,
                                         const std::function<std::pair<double, double>(std::size_t)>& point,
                                         const std::function<void(int field, AttributeColumn& column)>& fill)
{
    if (Kind() != moShapeTypePoint) {
        // One buffer serves all the points. That works because AppendShapes stores each view
        // before it asks for the next.
        ShapeBuffer shape;
        return AppendShapes(
            count,
            [&](std::size_t i) {
                const auto [x, y] = point(i);
                shape.SetPoint(x, y);
                return shape.View();
            },
            fill);
    }
    return AppendFeatures(
        count, [&] { m_shapes.AppendPoints(count, point); }, fill);
}

std::uint32_t FeatureTable::AppendShapes(std::size_t count, const std::function<ShapeView(std::size_t)>& shape,
                                         const std::function<void(int field, AttributeColumn& column)>& fill,
                                         const std::function<KeptOutline(std::size_t)>& kept)
{
    return AppendFeatures(
        count,
        [&] {
            for (std::size_t i = 0; i < count; ++i) {
                const ShapeView view = shape(i);
                const KeptOutline outline = kept ? kept(i) : KeptOutline();
                m_shapes.Append(view, &outline);
            }
        },
        fill);
}

// fill may run on several threads at once, for different fields, and alongside appendShapes, so
// the callbacks must not share unguarded state. fill may append at most count values to its
// column.
std::uint32_t FeatureTable::AppendFeatures(std::size_t count, const std::function<void()>& appendShapes,
                                           const std::function<void(int field, AttributeColumn& column)>& fill)
{
    CheckRoomFor(count);
    const auto first = static_cast<std::uint32_t>(m_deleted.size());
    Reserve(count);
    // Part 0 appends the shapes, part f + 1 the column of field f: each touches only its own.
    RunDrawingParts(static_cast<int>(m_columns.size()) + 1, [&](int part) {
        if (part == 0) {
            appendShapes();
            return;
        }
        AttributeColumn& column = m_columns[static_cast<std::size_t>(part - 1)];
        fill(part - 1, column);
        // Pads what fill left out. With first 100, count 10 and a column now at 107, three nulls
        // bring it to 110.
        if (column.Size() < first + count)
            column.AppendNulls(first + count - column.Size());
    });
    Appended(first, count);
    return first;
}

void FeatureTable::Replace(std::uint32_t feature, const ShapeView* shape, std::span<const AttributeValue> values,
                           const std::vector<bool>& changed)
{
    // at() throws for an unknown feature; a deleted one is left alone.
    if (m_deleted.at(feature))
        return;
    Stamp();
    UnindexFeature(feature);
    if (shape) {
        m_shapes.Replace(feature, *shape);
        if (Kind() != moShapeTypePoint)
            m_boxes[feature] = ComputeBox(feature);
        // The old shape may have been the one at the edge, so the extent cannot simply be widened.
        m_extent.reset();
    }
    for (std::size_t i = 0; i < m_columns.size() && i < values.size(); ++i) {
        // A field with no entry in changed keeps its value.
        if (i < changed.size() && changed[i])
            m_columns[i].Set(feature, values[i]);
    }
    IndexFeature(feature);
}

// An entry without a value leaves that feature as it is, while an entry holding an empty
// AttributeValue stores null. The spatial index is not touched, as no shape changes.
void FeatureTable::SetField(int field, std::span<const std::uint32_t> features,
                            std::span<const std::optional<AttributeValue>> values)
{
    AttributeColumn& column = m_columns.at(field);
    Stamp();
    // Made again from the new values on its next use.
    m_equality.erase(field);
    for (std::size_t i = 0; i < features.size() && i < values.size(); ++i) {
        if (values[i])
            column.Set(features[i], *values[i]);
    }
}

// The shape and values stay in place, so the other features keep their numbers until Compact.
void FeatureTable::Delete(std::uint32_t feature)
{
    if (m_deleted.at(feature))
        return;
    Stamp();
    UnindexFeature(feature);
    m_deleted[feature] = 1;
    --m_live;
    m_extent.reset();
}

// Completes a table whose shapes and columns were filled without the append methods. All features
// start as live, and whatever was derived from earlier contents is dropped.
void FeatureTable::FinishLoad()
{
    const std::size_t count = m_shapes.Size();
    // Checked before any state is set, as a shorter column would shift or lack values for the
    // rows.
    for (const AttributeColumn& column : m_columns) {
        if (column.Size() != count)
            throw std::logic_error("columns of a loaded table differ in length");
    }
    m_deleted.assign(count, 0);
    m_live = count;
    Stamp();
    if (Kind() != moShapeTypePoint) {
        m_boxes.resize(count);
        for (std::size_t i = 0; i < count; ++i)
            m_boxes[i] = ComputeBox(i);
    }
    m_extent.reset();
    m_spatial.reset();
    m_equality.clear();
}

// Adds to out in ascending feature order and leaves the entries already there untouched. The first
// call builds the spatial index, so it changes the table.
void FeatureTable::Candidates(const FeatureBox& area, std::vector<std::uint32_t>& out)
{
    if (!m_spatial)
        m_spatial = std::make_unique<SpatialIndex>(m_shapes, m_boxes, m_deleted);
    const std::size_t first = out.size();
    m_spatial->Query(area, out);
    const auto begin = out.begin() + static_cast<std::ptrdiff_t>(first);
    // A large answer comes into order faster through one bit per slot than by sorting it.
    if (out.size() - first <= m_deleted.size() / 64) {
        std::sort(begin, out.end());
        return;
    }
    std::vector<std::uint64_t> bits((m_deleted.size() + 63) / 64);
    // Feature 130 sets bit 2 of word 2.
    for (auto it = begin; it != out.end(); ++it)
        bits[*it >> 6] |= std::uint64_t{1} << (*it & 63);
    out.resize(first);
    for (std::size_t word = 0; word < bits.size(); ++word) {
        // rest & (rest - 1) clears the lowest set bit, so the loop runs once per feature found,
        // from low to high.
        for (std::uint64_t rest = bits[word]; rest != 0; rest &= rest - 1)
            out.push_back(static_cast<std::uint32_t>(word * 64 + static_cast<std::size_t>(std::countr_zero(rest))));
    }
}

// The reference holds until SetField on this field, FinishLoad or Compact drops the index.
// Appending and replacing update it in place.
const EqualityIndex& FeatureTable::Equality(int field)
{
    auto& index = m_equality[field];
    if (!index) {
        std::vector<std::uint32_t> features;
        features.reserve(m_live);
        for (std::size_t i = 0; i < m_deleted.size(); ++i) {
            if (!m_deleted[i] && !m_columns.at(field).IsNull(i))
                features.push_back(static_cast<std::uint32_t>(i));
        }
        index = std::make_unique<EqualityIndex>(m_columns[field], features);
    }
    return *index;
}

// The caller owns the cursor; the table keeps a weak reference just so that Compact can renumber
// it. Without a found list the cursor covers all features.
std::shared_ptr<RecordCursor> FeatureTable::MakeCursor(std::optional<std::vector<std::uint32_t>> found)
{
    // Clearing expired entries on each call keeps the list from growing with every search.
    std::erase_if(m_cursors, [](const std::weak_ptr<RecordCursor>& cursor) { return cursor.expired(); });
    auto cursor = std::make_shared<RecordCursor>();
    if (found) {
        cursor->allFeatures = false;
        cursor->features = std::move(*found);
    }
    m_cursors.push_back(cursor);
    return cursor;
}

namespace {

// Renumbers one cursor: kept[i] is the new number of old feature i, or kGone. before[i] counts
// the kept features below old feature i.
void Renumber(RecordCursor& cursor, const std::vector<std::uint32_t>& kept, const std::vector<std::uint32_t>& before,
              std::uint32_t kGone)
{
    // Here the position is itself a feature number. If 1 and 3 of five features go, before is 0,
    // 1, 1, 2, 2: a cursor on 3 moves to 2, the new number of old feature 4, and onRemoved records
    // that its own feature is gone.
    if (cursor.allFeatures) {
        const std::size_t p = cursor.position;
        if (p < kept.size()) {
            cursor.onRemoved = cursor.onRemoved || kept[p] == kGone;
            cursor.position = before[p];
        }
        else {
            // A cursor past the end stays past it, at the number of kept features: 2 + 1 = 3 in
            // that example.
            cursor.position = before.empty() ? 0 : before.back() + (kept.back() != kGone ? 1 : 0);
        }
        return;
    }
    // Here the position is an index into the found list. With the same deletions, the list 1, 2, 4
    // becomes 1, 2 in new numbers; a cursor at index 0 stays there with onRemoved set, now facing
    // old feature 2.
    std::vector<std::uint32_t> features;
    std::size_t position = cursor.features.size();
    for (std::size_t i = 0; i < cursor.features.size(); ++i) {
        if (i == cursor.position)
            position = features.size();
        const std::uint32_t feature = cursor.features[i];
        if (feature < kept.size() && kept[feature] != kGone)
            features.push_back(kept[feature]);
        else if (i == cursor.position)
            cursor.onRemoved = true;
    }
    cursor.position = cursor.position < cursor.features.size() ? position : features.size();
    cursor.features = std::move(features);
}

}  // namespace

void FeatureTable::Compact()
{
    // With nothing deleted, the numbers, the indexes and the stamp stay as they are.
    if (!HasDeleted())
        return;
    constexpr std::uint32_t kGone = UINT32_MAX;
    std::vector<std::uint32_t> renumber(m_deleted.size(), kGone);
    std::vector<std::uint32_t> before(m_deleted.size());
    std::vector<bool> keep(m_deleted.size());
    std::uint32_t next = 0;
    for (std::size_t i = 0; i < m_deleted.size(); ++i) {
        // Recorded before next advances, so it counts only the kept features below i.
        before[i] = next;
        keep[i] = !m_deleted[i];
        if (keep[i])
            renumber[i] = next++;
    }
    m_shapes.Compact(keep);
    for (AttributeColumn& column : m_columns)
        column.Compact(keep);
    if (!m_boxes.empty()) {
        std::size_t out = 0;
        for (std::size_t i = 0; i < m_boxes.size(); ++i) {
            // Moving within the same array works because out never passes i.
            if (keep[i])
                m_boxes[out++] = m_boxes[i];
        }
        m_boxes.resize(out);
    }
    m_deleted.assign(next, 0);
    m_live = next;
    Stamp();
    // The indexes hold old feature numbers and are made again on next use. The extent can stay, as
    // it covered live features only.
    m_spatial.reset();
    m_equality.clear();
    std::erase_if(m_cursors, [](const std::weak_ptr<RecordCursor>& cursor) { return cursor.expired(); });
    for (const auto& weak : m_cursors) {
        if (auto cursor = weak.lock())
            Renumber(*cursor, renumber, before, kGone);
    }
}

}  // namespace moLib
