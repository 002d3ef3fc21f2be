// The layer base's column road: a subject's records added from the columns it holds, with the
// values and the skipping of the record road, written as one batch.
#include "layers/CMapLayerBase.h"

#include "feedsource/log/LogStreamData.h"
#include "feedsource/stream/IRecordColumns.h"
#include "layers/RepeatedPositions.h"
#include "layers/ViewAccess.h"
#include "listenkit/ISubject.h"
#include "molib/core/DrawingThreads.h"
#include "molib/data/table/AttributeColumn.h"

#include <algorithm>
#include <cmath>

namespace {

// A row's number as GetFieldDouble reads it: false when the column has none there.
bool ReadNumber(const LogColumn* column, std::size_t row, double& value)
{
    // A null column counts as NAN, so a missing column and a missing value take the same way out.
    // On false, value keeps what the caller put in it, which the number fill in AddColumnRecords
    // relies on for its default.
    const double number = column ? column->Number(row) : NAN;
    if (std::isnan(number))
        return false;
    value = number;
    return true;
}

}  // namespace

// The empty test makes AddColumnRecords return false before it changes anything, so a layer
// without a test of its own adds nothing by columns.
CMapLayerBase::ColumnRowTest CMapLayerBase::MakeColumnRowTest(const LogStreamData&)
{
    return {};
}

const LogStreamData* CMapLayerBase::GetColumnsOf(ISubject* subject)
{
    // The cast gives null for a null subject as well as for one that has no columns.
    const auto* source = dynamic_cast<const IRecordColumns*>(subject);
    return source ? source->GetRecordColumns() : nullptr;
}

// No fills by default: each field then gets its planned read or stays null.
CMapLayerBase::OwnColumnFills CMapLayerBase::MakeOwnColumnFills(const LogStreamData&, const std::vector<std::uint32_t>&)
{
    return {};
}

// False means that nothing was touched, and the records still have to be added some other way.
// True means that the batch was handled, even when no row passed and no feature was added.
bool CMapLayerBase::AddColumnRecords(moLib::CMoRecordset& records, moLib::CMoFields& fields, ISubject* subject)
{
    const LogStreamData* columns = GetColumnsOf(subject);
    const ColumnRowTest test = columns ? MakeColumnRowTest(*columns) : ColumnRowTest();
    // A null columns pointer leaves the test empty too, so columns can be used unchecked from here
    // on.
    if (!test)
        return false;
    // Either column may be null. ReadNumber then fails for each row and no row is taken, which is
    // why the later direct uses of longitude and latitude, made just for taken rows, need no
    // check.
    const LogColumn* longitude = columns->ColumnByName("Longitude");
    const LogColumn* latitude = columns->ColumnByName("Latitude");
    const char scene = ViewAccess::GetScene(m_pView);
    // The layer's test and the usable positions, on stretches of rows at once.
    const std::size_t count = columns->RowCount();
    const int parts = moLib::DrawingPartsFor(count);
    // One list for each part, so the parts fill theirs at the same time without a lock.
    std::vector<std::vector<std::uint32_t>> taken(static_cast<std::size_t>(parts));
    moLib::ForDrawingRanges(count, parts, [&](std::size_t begin, std::size_t end, int part) {
        std::vector<std::uint32_t>& stretch = taken[static_cast<std::size_t>(part)];
        test(begin, end, stretch);
        std::erase_if(stretch, [&](std::uint32_t row) {
            double lon = 0.0;
            double lat = 0.0;
            return !ReadNumber(longitude, row, lon) || !ReadNumber(latitude, row, lat) ||
                   !IsUsablePosition(scene, lon, lat);
        });
    });
    // The repeated positions left out, then the rows and placed points of the features in order,
    // their stretches at once.
    const auto position = [&](std::uint32_t row) {
        return SamplePosition{longitude->Number(row), latitude->Number(row)};
    };
    // The comparison starts from the last location of the previous load, so a subject that goes on
    // at the same spot adds no second feature there. This has to come before the counting below,
    // since it shortens the lists.
    const SamplePosition last = DropRepeatedPositions(
        taken, {m_dLastLon, m_dLastLat}, position,
        [](const SamplePosition& a, const SamplePosition& b) { return IsSamePosition(a.lon, a.lat, b.lon, b.lat); });
    // Running totals give each part its own range in rows: lists of 3, 0 and 2 rows make starts 0,
    // 3, 3, 5, so the third part writes rows 3 and 4, and 5 is the feature count.
    std::vector<std::size_t> starts(taken.size() + 1, 0);
    for (std::size_t part = 0; part < taken.size(); ++part)
        starts[part + 1] = starts[part] + taken[part].size();
    const std::size_t features = starts.back();
    std::vector<std::uint32_t> rows(features);
    std::vector<FeatureIndex> indexParts(taken.size());
    const ValueArray<int>& messageIds = columns->MessageIds();
    // The shift goes into the drawn points and the index, not into the first point or last
    // location. Those stay as read, because new positions are compared with them unshifted.
    const auto [shiftX, shiftY] = PlacementShift();
    moLib::RunDrawingParts(parts, [&](int part) {
        std::vector<std::uint32_t>& stretch = taken[static_cast<std::size_t>(part)];
        FeatureIndex& index = indexParts[static_cast<std::size_t>(part)];
        index.Reserve(stretch.size());
        for (std::size_t i = 0, at = starts[static_cast<std::size_t>(part)]; i < stretch.size(); ++i, ++at) {
            const std::uint32_t row = stretch[i];
            rows[at] = row;
            // The index must hold the same shifted point as the feature, as LineFromFeature starts
            // its lines there.
            index.Insert(messageIds[row], longitude->Number(row) + shiftX, latitude->Number(row) + shiftY);
        }
        stretch = {};
    });
    // The parts are joined in their order, which keeps the index in the order of the features.
    m_featureIndex.Append(indexParts);
    if (features > 0) {
        // -255 marks a first point that is not set yet; DeleteFeatures puts it back. A later batch
        // therefore keeps the first point of the earlier one.
        if (m_dFirstX == -255.0 || m_dFirstY == -255.0)
            SetFirstPoint(longitude->Number(rows.front()), latitude->Number(rows.front()));
        SetLastLocation(last.lon, last.lat);
    }
    // The read or the layer's own fill of each field by its place; fields without either stay
    // null, as a new record leaves them.
    const OwnColumnFills own = MakeOwnColumnFills(*columns, rows);
    std::vector<const FieldReadPlan::Read*> readOfField;
    std::vector<const std::function<void(moLib::AttributeColumn&)>*> ownOfField;
    const auto place = [](std::size_t field, auto& byField) -> auto& {
        // Grows the table just far enough: field 4 in an empty table makes five entries, of which
        // the other four are null.
        byField.resize(std::max(byField.size(), field + 1), nullptr);
        return byField[field];
    };
    for (const FieldReadPlan::Read& read : m_fieldReads.For(m_tableDesc.GetFieldNames(), fields)) {
        // A read whose target field is not in the records gets -1 and is left out.
        const int field = read.target.IsEmpty() ? -1 : read.target.GetIndex();
        if (field >= 0)
            place(static_cast<std::size_t>(field), readOfField) = &read;
    }
    for (const auto& [name, fill] : own) {
        const moLib::CMoField target = fields.Item(name.GetString());
        if (const int field = target.IsEmpty() ? -1 : target.GetIndex(); field >= 0)
            place(static_cast<std::size_t>(field), ownOfField) = &fill;
    }
    const auto point = [&](std::size_t feature) {
        const std::uint32_t row = rows[feature];
        return std::pair(longitude->Number(row) + shiftX, latitude->Number(row) + shiftY);
    };
    // The layer's own fill wins over a planned read of the same field. Whatever fills a column
    // here has to supply one value for each entry of rows, in that order.
    records.AppendPoints(rows.size(), point, [&](int field, moLib::AttributeColumn& values) {
        const auto index = static_cast<std::size_t>(field);
        if (index < ownOfField.size() && ownOfField[index]) {
            (*ownOfField[index])(values);
            return;
        }
        const FieldReadPlan::Read* read = index < readOfField.size() ? readOfField[index] : nullptr;
        if (!read)
            return;
        const LogColumn* column = columns->ColumnByName(read->source.str());
        if (!read->text) {
            values.AppendNumbers(rows.size(), [&](std::size_t feature) {
                // A number that is missing is stored as -255 and not as null, because ReadNumber
                // leaves value alone when it fails.
                double value = -255.0;
                ReadNumber(column, rows[feature], value);
                return value;
            });
            return;
        }
        // An empty text stores what a null does, in a column of any kind.
        for (const std::uint32_t row : rows) {
            if (column && column->HasValue(row))
                values.Append(CString(column->Format(row)));
            else
                values.AppendNull();
        }
    });
    return true;
}
