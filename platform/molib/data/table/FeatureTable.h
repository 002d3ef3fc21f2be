#pragma once
// The features of one vector data set in memory: geometry, attributes and their indexes.

#include "molib/data/table/AttributeColumn.h"
#include "molib/data/table/EqualityIndex.h"
#include "molib/data/table/FeatureBox.h"
#include "molib/data/table/RecordCursor.h"
#include "molib/data/table/ShapeColumn.h"
#include "molib/data/table/SpatialIndex.h"
#include "molib/search/IRowAccessor.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace moLib {

// Features are numbered by their slot. Deleting marks a slot; Compact() drops the marked slots,
// renumbers the rest in order and updates every cursor made by MakeCursor. The R-tree and
// the hash indexes are built on first use and kept current by Append, Replace and Delete.
// What others derive from the features stays true while the table's change stamp stays.
class FeatureTable : public IRowAccessor {
public:
    FeatureTable(short kind, bool hasZ, bool hasM, std::vector<AttributeColumn> columns);
    ~FeatureTable() override;
    FeatureTable(const FeatureTable&) = delete;
    FeatureTable& operator=(const FeatureTable&) = delete;

    [[nodiscard]] short Kind() const noexcept { return m_shapes.Kind(); }
    [[nodiscard]] const ShapeColumn& Shapes() const noexcept { return m_shapes; }
    [[nodiscard]] const AttributeColumn& Column(int field) const { return m_columns.at(field); }
    // Field names compare ignoring ASCII case, as DBF names do; -1 when there is none.
    [[nodiscard]] int FindField(std::string_view name) const noexcept;

    [[nodiscard]] int GetFieldCount() const override { return static_cast<int>(m_columns.size()); }
    [[nodiscard]] std::string_view GetFieldName(int field) const override;
    [[nodiscard]] FieldValue GetValue(std::size_t row, int field) const override;

    [[nodiscard]] std::size_t SlotCount() const noexcept { return m_deleted.size(); }
    [[nodiscard]] std::size_t LiveCount() const noexcept { return m_live; }
    [[nodiscard]] bool IsDeleted(std::size_t feature) const noexcept { return m_deleted[feature] != 0; }
    [[nodiscard]] FeatureBox BoxOf(std::size_t feature) const;
    // Extent of the live features with a shape; empty when there is none.
    [[nodiscard]] FeatureBox Extent() const;
    // Changes whenever a feature is added, changed, deleted or renumbered, or the table is
    // loaded; no two tables ever have the same stamp.
    [[nodiscard]] std::uint64_t ChangeStamp() const noexcept { return m_stamp; }

    // Room for that many more features, so that appending them moves no stored values; points:
    // of the shapes of lines and polygons, when the caller knows about how many.
    void Reserve(std::size_t more, std::size_t points = 0);
    // values: one per field.
    std::uint32_t Append(const ShapeView& shape, std::span<const AttributeValue> values);
    // Changes the shape when shape is given and each field whose changed[field] is set.
    void Replace(std::uint32_t feature, const ShapeView* shape, std::span<const AttributeValue> values,
                 const std::vector<bool>& changed);
    void Delete(std::uint32_t feature);
    // Sets field of each of the live features[i] that values[i] holds a value for, as Replace of
    // that field alone would one by one.
    void SetField(int field, std::span<const std::uint32_t> features,
                  std::span<const std::optional<AttributeValue>> values);
    // Appends count point features, feature i at point(i) = (x, y), filled column by column:
    // fill(field, column) appends to each field's column a value per feature in order
    // (AttributeColumn::Append), and what it leaves out is null. The shapes and the fields' columns
    // are filled at once on several threads, one column by one thread: point and fill must be safe
    // to call so. The first new feature.
    std::uint32_t AppendPoints(std::size_t count, const std::function<std::pair<double, double>(std::size_t)>& point,
                               const std::function<void(int field, AttributeColumn& column)>& fill);
    // The same for features of any kind: shape(i) gives feature i's shape, asked for once each in
    // order of i on one thread, and viewed until the next call; a view of another kind than the
    // layer's appends a null shape. kept(i), when given, names that shape in outlines that keep it
    // in less room (ShapeColumn::Append).
    std::uint32_t AppendShapes(std::size_t count, const std::function<ShapeView(std::size_t)>& shape,
                               const std::function<void(int field, AttributeColumn& column)>& fill,
                               const std::function<KeptOutline(std::size_t)>& kept = {});

    // Bulk loading from a file: fill the columns, then FinishLoad() once.
    [[nodiscard]] ShapeColumn& LoadShapes() noexcept { return m_shapes; }
    [[nodiscard]] AttributeColumn& LoadColumn(int field) { return m_columns.at(field); }
    void FinishLoad();

    // Features whose box overlaps area, ascending.
    void Candidates(const FeatureBox& area, std::vector<std::uint32_t>& out);
    // The hash index of the field, built on first use.
    [[nodiscard]] const EqualityIndex& Equality(int field);

    // A cursor over every feature, or over the given features when found is set.
    [[nodiscard]] std::shared_ptr<RecordCursor> MakeCursor(std::optional<std::vector<std::uint32_t>> found);
    [[nodiscard]] bool HasDeleted() const noexcept { return m_live != m_deleted.size(); }
    void Compact();

private:
    [[nodiscard]] FeatureBox ComputeBox(std::size_t feature) const;
    // Extent of the live features with a shape among count from first, on several threads.
    [[nodiscard]] FeatureBox ExtentOf(std::size_t first, std::size_t count) const;
    // Throws std::length_error when that many more features would pass the numbering's limit.
    void CheckRoomFor(std::size_t more) const;
    // count features appended: appendShapes() appends their shapes, while on other threads fill
    // appends their values, then the bookkeeping (Appended). The first new feature.
    std::uint32_t AppendFeatures(std::size_t count, const std::function<void()>& appendShapes,
                                 const std::function<void(int field, AttributeColumn& column)>& fill);
    // The bookkeeping of count features from first whose shapes and values were appended.
    void Appended(std::uint32_t first, std::size_t count);
    void IndexFeature(std::uint32_t feature);
    void UnindexFeature(std::uint32_t feature);
    // A stamp no table had before.
    void Stamp() noexcept;

    ShapeColumn m_shapes;
    std::vector<AttributeColumn> m_columns;
    std::vector<std::uint8_t> m_deleted;
    std::vector<FeatureBox> m_boxes;  // non-point kinds only
    std::size_t m_live = 0;
    mutable std::optional<FeatureBox> m_extent;
    std::unique_ptr<SpatialIndex> m_spatial;
    std::map<int, std::unique_ptr<EqualityIndex>> m_equality;
    std::vector<std::weak_ptr<RecordCursor>> m_cursors;
    std::uint64_t m_stamp = 0;
};

}  // namespace moLib
