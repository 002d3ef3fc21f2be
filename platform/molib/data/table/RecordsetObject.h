#pragma once
// The engine object behind a recordset and its fields: cursor, edit buffer and data set.

#include "molib/core/CDispatchObject.h"
#include "molib/data/shapefile/ShapefileDataset.h"
#include "molib/data/table/AttributeValue.h"
#include "molib/data/table/RecordCursor.h"
#include "molib/data/table/ShapeBuffer.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace moLib {

enum EditModeConstants : long {
    moEditNone = 0,
    moEditInProgress = 1,
    moEditAdd = 2,
};

// Field values set between AddNew or Edit and Update go to the buffer; Update stores them.
// The buffer keeps its capacity, so a bulk insert does not allocate per record.
class RecordsetObject : public CDispatchObject {
public:
    RecordsetObject(std::shared_ptr<ShapefileDataset> data, std::shared_ptr<RecordCursor> cursor);
    [[nodiscard]] std::string_view GetProgID() const override { return "MapObjects2.Recordset"; }

    [[nodiscard]] ShapefileDataset& Data() noexcept { return *m_data; }
    // For reading; changes go through the data set's TableToChange.
    [[nodiscard]] FeatureTable& Table() noexcept { return m_data->Table(); }

    // The current feature, or -1 at the end or on a removed record.
    [[nodiscard]] long Current() const;
    [[nodiscard]] bool AtEnd() const;
    void MoveFirst();
    void MoveNext();
    void MoveLast();
    [[nodiscard]] long Count() const;
    // The recordset walks every feature of its table, not those a search found.
    [[nodiscard]] bool WalksAllFeatures() const noexcept { return m_cursor->allFeatures; }
    // Calls use(feature) for every live feature the recordset walks, in its order; the cursor
    // stays where it is.
    template <typename Use>
    void ForEachFeature(const Use& use) const
    {
        const FeatureTable& table = m_data->Table();
        const auto useLive = [&](std::uint32_t feature) {
            if (!table.IsDeleted(feature))
                use(feature);
        };
        if (!m_cursor->allFeatures) {
            std::ranges::for_each(m_cursor->features, useLive);
            return;
        }
        for (std::size_t slot = 0; slot < table.SlotCount(); ++slot)
            useLive(static_cast<std::uint32_t>(slot));
    }

    [[nodiscard]] long EditMode() const noexcept { return m_editMode; }
    void AddNew();
    void Edit();
    void Update();
    void CancelUpdate() noexcept { m_editMode = moEditNone; }
    void Delete();
    // FeatureTable::AppendPoints on the layer; the cursor ends on the last feature added. Nothing
    // when the data set is not updatable.
    void AppendPoints(std::size_t count, const std::function<std::pair<double, double>(std::size_t)>& point,
                      const std::function<void(int field, AttributeColumn& column)>& fill);
    // FeatureTable::AppendShapes, as AppendPoints.
    void AppendShapes(std::size_t count, const std::function<ShapeView(std::size_t)>& shape,
                      const std::function<void(int field, AttributeColumn& column)>& fill,
                      const std::function<KeptOutline(std::size_t)>& kept = {});

    // FeatureTable::SetField of the live features the recordset walks with what value gives for
    // each, asked for on several threads at once; the data set told, as of records added at
    // once, when any was set. Nothing when the data set is not updatable.
    void SetField(int field, const std::function<std::optional<AttributeValue>(std::uint32_t feature)>& value);

    // Value of a field of the current record (the buffer while editing); null at the end.
    [[nodiscard]] AttributeValue Value(int field) const;
    // Inline: bulk inserts set every field of every record through it.
    void SetValue(int field, const AttributeValue& value)
    {
        if (m_editMode == moEditNone || field < 0 || static_cast<std::size_t>(field) >= m_values.size())
            return;
        m_values[static_cast<std::size_t>(field)] = value;
        m_changed[static_cast<std::size_t>(field)] = true;
    }
    // The shape of the current record (null view at the end).
    [[nodiscard]] ShapeView Shape() const;
    // The buffer to fill with the new shape of the record being edited (null when not editing).
    [[nodiscard]] ShapeBuffer* EditShape();

private:
    [[nodiscard]] std::size_t Limit() const;
    [[nodiscard]] long FeatureAt(std::size_t position) const;
    void SkipDeleted();
    void ResetBuffer();
    // The cursor on the last of the features appended from first on, and the data set told.
    void Appended(std::uint32_t first);

    std::shared_ptr<ShapefileDataset> m_data;
    std::shared_ptr<RecordCursor> m_cursor;
    long m_editMode = moEditNone;
    std::vector<AttributeValue> m_values;
    std::vector<bool> m_changed;
    ShapeBuffer m_shape;
    bool m_shapeChanged = false;
};

}  // namespace moLib
