/*
 * Walks the live features of a table with a shared cursor and changes them through an edit buffer.
 * AddNew or Edit opens the buffer, and Update hands it to the table and then tells the data set;
 * without an open edit Update does nothing, and moving the cursor drops what was not stored.
 * Deleting only marks a slot, so the moves step over marked slots and the current record is looked
 * up afresh each time. Bulk appends and SetField go past the buffer and tell the data set once, at
 * the end.
 */
#include "molib/data/table/RecordsetObject.h"

#include "molib/core/DrawingThreads.h"

#include <algorithm>
#include <span>

namespace moLib {

namespace {

// The features whose new values SetField holds at once.
constexpr std::size_t kSetFieldBlock = 16'384;

}  // namespace

RecordsetObject::RecordsetObject(std::shared_ptr<ShapefileDataset> data, std::shared_ptr<RecordCursor> cursor)
    : m_data(std::move(data)), m_cursor(std::move(cursor))
{
    SkipDeleted();
}

// One past the last position. It is worked out anew on each use, since the table can gain slots
// while the recordset is open.
std::size_t RecordsetObject::Limit() const
{
    return m_cursor->allFeatures ? m_data->Table().SlotCount() : m_cursor->features.size();
}

long RecordsetObject::FeatureAt(std::size_t position) const
{
    if (position >= Limit())
        return -1;
    return static_cast<long>(m_cursor->allFeatures ? position : m_cursor->features[position]);
}

void RecordsetObject::SkipDeleted()
{
    const FeatureTable& table = m_data->Table();
    // The limit is tested first: from there on FeatureAt gives -1, which as an unsigned index
    // would read far outside the table's marks.
    while (m_cursor->position < Limit() && table.IsDeleted(static_cast<std::size_t>(FeatureAt(m_cursor->position))))
        ++m_cursor->position;
}

long RecordsetObject::Current() const
{
    // The position already holds the feature after the dropped one, which becomes the current
    // record only with MoveNext.
    if (m_cursor->onRemoved)
        return -1;
    const long feature = FeatureAt(m_cursor->position);
    return feature >= 0 && !m_data->Table().IsDeleted(static_cast<std::size_t>(feature)) ? feature : -1;
}

bool RecordsetObject::AtEnd() const
{
    return m_cursor->position >= Limit();
}

void RecordsetObject::MoveFirst()
{
    m_editMode = moEditNone;
    m_cursor->position = 0;
    m_cursor->onRemoved = false;
    SkipDeleted();
}

void RecordsetObject::MoveNext()
{
    m_editMode = moEditNone;
    // When slot 2 was current and dropped, the old slot 3 is now slot 2 and the position is still
    // 2. A step here would skip that feature, so only the flag is cleared.
    if (m_cursor->onRemoved)
        m_cursor->onRemoved = false;
    else if (m_cursor->position < Limit())
        ++m_cursor->position;
    SkipDeleted();
}

void RecordsetObject::MoveLast()
{
    m_editMode = moEditNone;
    m_cursor->onRemoved = false;
    const FeatureTable& table = m_data->Table();
    std::size_t position = Limit();
    // The last slots may be marked: with 5 slots of which 3 and 4 are deleted, this stops at 2.
    // With no live feature left, the cursor goes to the end.
    while (position > 0) {
        --position;
        if (!table.IsDeleted(static_cast<std::size_t>(FeatureAt(position)))) {
            m_cursor->position = position;
            return;
        }
    }
    m_cursor->position = Limit();
}

long RecordsetObject::Count() const
{
    const FeatureTable& table = m_data->Table();
    if (m_cursor->allFeatures)
        return static_cast<long>(table.LiveCount());
    long count = 0;
    for (std::uint32_t feature : m_cursor->features)
        count += table.IsDeleted(feature) ? 0 : 1;
    return count;
}

void RecordsetObject::ResetBuffer()
{
    const int fields = m_data->Table().GetFieldCount();
    // Values of an earlier edit can remain in m_values. They are read only where m_changed is set
    // or in an add, for which AddNew nulls them first.
    m_values.resize(static_cast<std::size_t>(fields));
    m_changed.assign(static_cast<std::size_t>(fields), false);
    m_shapeChanged = false;
}

void RecordsetObject::AddNew()
{
    if (!m_data->IsUpdatable())
        return;
    ResetBuffer();
    for (AttributeValue& value : m_values)
        value = std::monostate();
    m_shape.Clear();
    m_editMode = moEditAdd;
}

void RecordsetObject::Edit()
{
    if (!m_data->IsUpdatable() || Current() < 0)
        return;
    // Nothing is copied from the table: until a field is set, Value still reads it from there.
    ResetBuffer();
    m_editMode = moEditInProgress;
}

void RecordsetObject::Update()
{
    if (m_editMode == moEditNone)
        return;
    FeatureTable& table = m_data->TableToChange();
    if (m_editMode == moEditAdd) {
        const std::uint32_t feature = table.Append(m_shape.View(), m_values);
        if (m_cursor->allFeatures) {
            m_cursor->position = feature;
        }
        else {
            // The new feature has the highest slot, so adding it at the end keeps the found list
            // ascending.
            m_cursor->features.push_back(feature);
            m_cursor->position = m_cursor->features.size() - 1;
        }
        m_cursor->onRemoved = false;
        m_editMode = moEditNone;
        m_data->RecordStored(feature);
    }
    else if (m_editMode == moEditInProgress && Current() >= 0) {
        const auto feature = static_cast<std::uint32_t>(Current());
        const ShapeView shape = m_shape.View();
        // A null pointer keeps the stored shape, and m_changed keeps the fields that were not set.
        table.Replace(feature, m_shapeChanged ? &shape : nullptr, m_values, m_changed);
        m_editMode = moEditNone;
        m_data->RecordStored(feature);
    }
}

void RecordsetObject::AppendPoints(std::size_t count,
                                   const std::function<std::pair<double, double>(std::size_t)>& point,
                                   const std::function<void(int field, AttributeColumn& column)>& fill)
{
    if (m_data->IsUpdatable())
        Appended(m_data->TableToChange().AppendPoints(count, point, fill));
}

void RecordsetObject::AppendShapes(std::size_t count, const std::function<ShapeView(std::size_t)>& shape,
                                   const std::function<void(int field, AttributeColumn& column)>& fill,
                                   const std::function<KeptOutline(std::size_t)>& kept)
{
    if (m_data->IsUpdatable())
        Appended(m_data->TableToChange().AppendShapes(count, shape, fill, kept));
}

void RecordsetObject::SetField(int field,
                               const std::function<std::optional<AttributeValue>(std::uint32_t feature)>& value)
{
    if (!m_data->IsUpdatable())
        return;
    // The live features are listed first so that blocks can be cut from the list: 40,000 features
    // make blocks of 16,384, 16,384 and 7,232.
    std::vector<std::uint32_t> features;
    ForEachFeature([&](std::uint32_t feature) { features.push_back(feature); });
    // A block of values at a time: the values of all features are not held at once.
    std::vector<std::optional<AttributeValue>> values;
    bool changed = false;
    for (std::size_t begin = 0; begin < features.size(); begin += kSetFieldBlock) {
        const std::span<const std::uint32_t> block =
            std::span(features).subspan(begin, std::min(kSetFieldBlock, features.size() - begin));
        // Emptied for each block, so that no value of the block before is stored on other
        // features.
        values.assign(block.size(), std::nullopt);
        // Values cost a microsecond or so each: a block is worth every thread.
        ForDrawingRanges(block.size(), DrawingThreadCount(), [&](std::size_t from, std::size_t to, int) {
            for (std::size_t i = from; i < to; ++i)
                values[i] = value(block[i]);
        });
        // Records that stay as they were wait for no write of the files.
        if (std::none_of(values.begin(), values.end(), [](const auto& set) { return set.has_value(); }))
            continue;
        // Stored once the whole block is computed: value sees the features of its own block
        // unchanged, but those of earlier blocks already set.
        m_data->TableToChange().SetField(field, block, values);
        changed = true;
    }
    if (changed)
        m_data->RecordsAdded();
}

void RecordsetObject::Appended(std::uint32_t first)
{
    m_editMode = moEditNone;
    const std::size_t end = m_data->Table().SlotCount();
    // Nothing was appended: the cursor stays and the data set is not told, though a pending edit
    // is dropped.
    if (end == first)
        return;
    if (m_cursor->allFeatures) {
        m_cursor->position = end - 1;
    }
    else {
        // A found list {2, 5} on a table of 10 slots that gains 3 becomes {2, 5, 10, 11, 12}, with
        // the position at 4.
        for (std::size_t feature = first; feature < end; ++feature)
            m_cursor->features.push_back(static_cast<std::uint32_t>(feature));
        m_cursor->position = m_cursor->features.size() - 1;
    }
    m_cursor->onRemoved = false;
    m_data->RecordsAdded();
}

void RecordsetObject::Delete()
{
    const long feature = Current();
    if (!m_data->IsUpdatable() || feature < 0)
        return;
    m_editMode = moEditNone;
    // The cursor stays on the marked slot, so Current gives -1 and AtEnd stays false until the
    // next move.
    m_data->TableToChange().Delete(static_cast<std::uint32_t>(feature));
    m_data->RecordDeleted();
}

AttributeValue RecordsetObject::Value(int field) const
{
    // In an add every field comes from the buffer, null where not set; in an edit only the changed
    // ones do.
    if (m_editMode != moEditNone && field >= 0 && static_cast<std::size_t>(field) < m_changed.size() &&
        (m_changed[static_cast<std::size_t>(field)] || m_editMode == moEditAdd))
        return m_values[static_cast<std::size_t>(field)];
    const long feature = Current();
    // In an add this is reached only for a field number outside the buffer, which gives null and
    // not a value of the record under the cursor.
    if (feature < 0 || m_editMode == moEditAdd)
        return {};
    return m_data->Table().Column(field).Get(static_cast<std::size_t>(feature));
}

ShapeView RecordsetObject::Shape() const
{
    if (m_editMode == moEditAdd || (m_editMode == moEditInProgress && m_shapeChanged))
        return m_shape.View();
    const long feature = Current();
    return feature < 0 ? ShapeView() : m_data->Table().Shapes().View(static_cast<std::size_t>(feature));
}

ShapeBuffer* RecordsetObject::EditShape()
{
    if (m_editMode == moEditNone)
        return nullptr;
    // Asking for the buffer is enough to have Update store it. After Edit it may still hold an
    // earlier shape, so the caller has to fill it whole.
    m_shapeChanged = true;
    return &m_shape;
}

}  // namespace moLib
