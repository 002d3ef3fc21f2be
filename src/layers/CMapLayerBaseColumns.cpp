// The layer base's column road: a subject's records added from the columns it holds, with the
// values and the skipping of the record road, written as one batch.
#include "layers/CMapLayerBase.h"

#include "feedsource/log/LogStreamData.h"
#include "feedsource/stream/IRecordColumns.h"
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
    const double number = column ? column->Number(row) : NAN;
    if (std::isnan(number))
        return false;
    value = number;
    return true;
}

}  // namespace

CMapLayerBase::ColumnRowTest CMapLayerBase::MakeColumnRowTest(const LogStreamData&)
{
    return {};
}

bool CMapLayerBase::FillOwnColumn(const CString&, moLib::AttributeColumn&, const std::vector<std::uint32_t>&)
{
    return false;
}

void CMapLayerBase::ColumnRowsAdded(const LogStreamData&, const std::vector<std::uint32_t>&) {}

bool CMapLayerBase::AddColumnRecords(moLib::CMoRecordset& records, moLib::CMoFields& fields, ISubject* subject)
{
    const auto* source = dynamic_cast<const IRecordColumns*>(subject);
    const LogStreamData* columns = source ? source->GetRecordColumns() : nullptr;
    const ColumnRowTest test = columns ? MakeColumnRowTest(*columns) : ColumnRowTest();
    if (!test)
        return false;
    const LogColumn* longitude = columns->ColumnByName("Longitude");
    const LogColumn* latitude = columns->ColumnByName("Latitude");
    const char scene = ViewAccess::GetScene(m_pView);
    // The layer's test and the usable positions, on stretches of rows at once; a position that
    // repeats the last one added is then left out in order.
    const std::size_t count = columns->RowCount();
    const int parts = moLib::DrawingPartsFor(count);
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
    std::vector<std::uint32_t> rows;
    std::size_t candidates = 0;
    for (const std::vector<std::uint32_t>& stretch : taken)
        candidates += stretch.size();
    rows.reserve(candidates);
    for (std::vector<std::uint32_t>& stretch : taken) {
        for (const std::uint32_t row : stretch) {
            const double lon = longitude->Number(row);
            const double lat = latitude->Number(row);
            if (IsLastLocation(lon, lat))
                continue;
            rows.push_back(row);
            const auto [x, y] = PlacedPoint(lon, lat);
            m_featureIndex.Insert(columns->MessageIds()[row], x, y);
            if (m_dFirstX == -255.0 || m_dFirstY == -255.0)
                SetFirstPoint(lon, lat);
            SetLastLocation(lon, lat);
        }
        stretch = {};
    }
    ColumnRowsAdded(*columns, rows);
    // The name of each field by its place, for the fields the layer fills itself.
    std::vector<CString> nameOfField;
    for (const CString& name : m_tableDesc.GetFieldNames()) {
        const moLib::CMoField field = fields.Item(name.GetString());
        const int place = field.IsEmpty() ? -1 : field.GetIndex();
        if (place < 0)
            continue;
        nameOfField.resize(std::max(nameOfField.size(), static_cast<std::size_t>(place) + 1));
        nameOfField[static_cast<std::size_t>(place)] = name;
    }
    // The read of each field by its place; fields without one stay null, as a new record leaves them.
    std::vector<const FieldReadPlan::Read*> readOfField;
    for (const FieldReadPlan::Read& read : m_fieldReads.For(m_tableDesc.GetFieldNames(), fields)) {
        const int field = read.target.IsEmpty() ? -1 : read.target.GetIndex();
        if (field < 0)
            continue;
        readOfField.resize(std::max(readOfField.size(), static_cast<std::size_t>(field) + 1), nullptr);
        readOfField[static_cast<std::size_t>(field)] = &read;
    }
    const auto point = [&](std::size_t feature) {
        const std::uint32_t row = rows[feature];
        return PlacedPoint(longitude->Number(row), latitude->Number(row));
    };
    records.AppendPoints(rows.size(), point, [&](int field, moLib::AttributeColumn& values) {
        const auto place = static_cast<std::size_t>(field);
        if (place < nameOfField.size() && !nameOfField[place].IsEmpty() &&
            FillOwnColumn(nameOfField[place], values, rows))
            return;
        const FieldReadPlan::Read* read = place < readOfField.size() ? readOfField[place] : nullptr;
        if (!read)
            return;
        const LogColumn* column = columns->ColumnByName(read->source.str());
        if (!read->text) {
            values.AppendNumbers(rows.size(), [&](std::size_t feature) {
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
