// The cell layer's load by columns: the rows of a cell subject held in memory read column by
// column, the sectors made on several threads, the features added at once and written behind the
// first picture.
#include "cells/CCellLayer.h"

#include "basekit/progress/CProgressWnd.h"
#include "basekit/project/CProject.h"
#include "cells/CellPlacement.h"
#include "cells/CellRowSet.h"
#include "cells/SectorOutlines.h"
#include "forgeworks/query/IQueryRowReader.h"
#include "layers/RecordLabel.h"
#include "listenkit/ISubject.h"
#include "molib/core/DrawingThreads.h"
#include "molib/data/table/AttributeColumn.h"
#include "network/ProtocolTypeEnum.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <span>

namespace {

// The cells whose sectors are made and added at once.
constexpr std::size_t kCellsPerBatch = 8'192;

// The placement of a row as AddCellRecord reads it; the first column that cannot be read is
// given, else null.
const char* ReadRowPlacement(const IQueryRowReader& rows, std::span<const int> columns, std::size_t row,
                             CellPlacement& cell)
{
    return ReadCellPlacement(
        [&](std::size_t column, double& value) { return rows.RowFieldValue(row, columns[column], value) != 0; }, cell);
}

// What the placement of a row comes to, in a byte: drawn, a problem that leaves it out, or the
// column that cannot be read.
enum class Placed : std::uint8_t { Drawn, Position, Azimuth, Carriers, MissingColumn };

Placed PlacedOf(const IQueryRowReader& rows, std::span<const int> columns, std::size_t row)
{
    CellPlacement cell;
    if (const char* missing = ReadRowPlacement(rows, columns, row, cell))
        return static_cast<Placed>(
            static_cast<std::size_t>(Placed::MissingColumn) +
            static_cast<std::size_t>(std::find(std::begin(kPlacementColumns), std::end(kPlacementColumns), missing) -
                                     std::begin(kPlacementColumns)));
    switch (CheckCellPlacement(cell)) {
    case CellPlacementProblem::Position: return Placed::Position;
    case CellPlacementProblem::Azimuth: return Placed::Azimuth;
    case CellPlacementProblem::Carriers: return Placed::Carriers;
    case CellPlacementProblem::None: break;
    }
    return Placed::Drawn;
}

// One field's values: numbers, or texts where the field's IE is one of texts, as SetCellFields
// writes them.
void FillField(moLib::AttributeColumn& values, const FieldReadPlan::Read& read, int column, const IQueryRowReader& rows,
               std::span<const std::uint32_t> cells)
{
    if (!read.text) {
        values.AppendNumbers(cells.size(), [&](std::size_t i) {
            double value = -255.0;
            rows.RowFieldValue(cells[i], column, value);
            return value;
        });
        return;
    }
    for (const std::uint32_t row : cells) {
        double value = -255.0;
        if (read.numericTarget && rows.RowFieldValue(row, column, value)) {
            values.Append(value);
            continue;
        }
        CString text;
        rows.RowFieldText(row, column, text);
        values.Append(text);
    }
}

}  // namespace

bool CCellLayer::TakeCellRow(const CellRowSet&, std::size_t)
{
    return true;
}

int CCellLayer::FindCellColumn(const IQueryRowReader& rows, const CString& name)
{
    return rows.FindColumn(name);
}

CCellLayer::RowNumbers CCellLayer::OwnFieldNumbers(const CString&, const CellRowSet&)
{
    return {};
}

void CCellLayer::LoadCellRows(const CellRowSet& rows)
{
    if (!BeginCellLoad())
        return;
    const std::size_t count = rows.Size();
    CProgressWnd progress;
    progress.GoModal();
    progress.SetText(LoadText(rows.Parts() == 0 ? nullptr : rows.SubjectAt(0)));
    progress.SetRange(0, static_cast<int>(count), 1);

    // The rows AddCellRecord takes, in order, and what it tells of the others.
    int placementColumns[std::size(kPlacementColumns)];
    for (std::size_t i = 0; i < std::size(kPlacementColumns); ++i)
        placementColumns[i] = rows.FindColumn(kPlacementColumns[i]);
    const auto placementOf = [&](std::size_t row) {
        CellPlacement cell;
        (void)ReadRowPlacement(rows, placementColumns, row, cell);
        return cell;
    };
    std::vector<std::uint32_t> cells;
    cells.reserve(count);
    for (std::size_t part = 0, row = 0; part < rows.Parts(); ++part) {
        // Each subject's rows under its own text, as the record road shows them.
        if (const CString text = LoadText(rows.SubjectAt(part)); text != progress.GetText())
            progress.SetText(text);
        for (; row < rows.PartEnd(part); ++row) {
            if (TakeCellRow(rows, row))
                cells.push_back(static_cast<std::uint32_t>(row));
        }
    }
    // How each row taken is placed, found on several threads; then told and kept in row order.
    std::vector<Placed> placed(cells.size());
    moLib::ForDrawingRanges(cells.size(), [&](std::size_t begin, std::size_t end, int) {
        for (std::size_t i = begin; i < end; ++i)
            placed[i] = PlacedOf(rows, placementColumns, cells[i]);
    });
    std::size_t drawn = 0;
    std::optional<std::uint32_t> lastRead;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        switch (placed[i]) {
        case Placed::Drawn: cells[drawn++] = cells[i]; break;
        case Placed::Position: m_loadReport.LeftOut(CellPlacementProblem::Position); break;
        case Placed::Azimuth: m_loadReport.LeftOut(CellPlacementProblem::Azimuth); break;
        case Placed::Carriers: m_loadReport.LeftOut(CellPlacementProblem::Carriers); break;
        default:
            m_loadReport.MissingColumn(kPlacementColumns[static_cast<std::size_t>(placed[i]) -
                                                         static_cast<std::size_t>(Placed::MissingColumn)]);
            continue;
        }
        lastRead = cells[i];
    }
    placed = {};
    cells.resize(drawn);
    // The placement read last stays in the members, as a load record by record leaves it; the
    // first cell drawn is the layer's first point and the last its last location.
    if (lastRead)
        KeepPlacement(placementOf(*lastRead));
    if (!cells.empty()) {
        const CellPlacement first = placementOf(cells.front());
        const CellPlacement last = placementOf(cells.back());
        if (m_dFirstX == -255.0 || m_dFirstY == -255.0)
            SetFirstPoint(first.longitude, first.latitude);
        SetLastLocation(last.longitude, last.latitude);
    }

    // Each field's read and the column it reads, by the field's place.
    moLib::CMoRecordset records = GetMapLayer().GetRecords();
    moLib::CMoFields fields = records.GetFields();
    std::vector<std::pair<const FieldReadPlan::Read*, int>> readOfField;
    std::vector<RowNumbers> ownOfField;
    for (long field = 0; field < fields.GetCount(); ++field)
        ownOfField.push_back(OwnFieldNumbers(fields.Item(field).GetName(), rows));
    for (const FieldReadPlan::Read& read : m_cellReads.For(m_tableDesc.GetFieldNames(), fields)) {
        const int field = read.target.IsEmpty() ? -1 : read.target.GetIndex();
        if (field < 0)
            continue;
        readOfField.resize(std::max(readOfField.size(), static_cast<std::size_t>(field) + 1), {nullptr, -1});
        readOfField[static_cast<std::size_t>(field)] = {&read, rows.FindColumn(read.source)};
    }
    const int ci = rows.FindColumn("CI");
    const int lac = GetProtocolType() == GSM ? rows.FindColumn("LAC") : -1;
    SectorOutlines outlines([&](std::size_t i) { return SectorOf(placementOf(cells[i])); });
    std::vector<std::pair<CellPlacement, CellKey>> reported;
    records.SetAutoFlush(FALSE);
    // No room for points: the sectors are kept by their discs.
    records.Reserve(static_cast<long>(cells.size()));
    // A batch of sectors at a time: the outlines of all cells are not held twice.
    for (std::size_t begin = 0; begin < cells.size(); begin += kCellsPerBatch) {
        const std::span<const std::uint32_t> batch =
            std::span(cells).subspan(begin, std::min(kCellsPerBatch, cells.size() - begin));
        outlines.Make(begin, begin + batch.size());
        // The batch's placements and identities read on several threads, told in order.
        reported.resize(batch.size());
        moLib::ForDrawingRanges(batch.size(), moLib::DrawingThreadCount(), [&](std::size_t from, std::size_t to, int) {
            for (std::size_t i = from; i < to; ++i) {
                double cellCI = -255.0;
                double cellLAC = -255.0;
                rows.RowFieldValue(batch[i], ci, cellCI);
                rows.RowFieldValue(batch[i], lac, cellLAC);
                reported[i] = {placementOf(batch[i]), {static_cast<int>(cellCI), static_cast<int>(cellLAC)}};
            }
        });
        for (std::size_t i = 0; i < batch.size(); ++i)
            m_loadReport.Drawn(reported[i].first, reported[i].second, outlines.IsEmpty(begin + i));
        records.AppendShapes(
            batch.size(), [&](std::size_t i) { return outlines.View(begin + i); },
            [&](int field, moLib::AttributeColumn& values) {
                const auto place = static_cast<std::size_t>(field);
                if (place < ownOfField.size() && ownOfField[place]) {
                    values.AppendNumbers(batch.size(), [&](std::size_t i) { return ownOfField[place](batch[i]); });
                    return;
                }
                if (place < readOfField.size() && readOfField[place].first)
                    FillField(values, *readOfField[place].first, readOfField[place].second, rows, batch);
            },
            [&](std::size_t i) { return outlines.Kept(begin + i); });
    }
    if (const CMapLayerSetting* setting = g_project->GetMapLayerSettingByName(m_strLayerName)) {
        RecordLabel labels(*setting, records);
        if (labels.Labels() && !labels.Blank())
            labels.WriteAll(records);
    }
    records.FlushInBackground();
    progress.SetPos(static_cast<int>(count));
    EndCellLoad();
}
