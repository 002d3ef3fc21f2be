/*
 * Stores with each point the numbers of the cells behind its value as one text field, and draws a
 * selected point's lines from that text. AddOwnFields sizes the field, and AppendOwnColumn or
 * OwnFieldValue writes the list. On selection, StoredCells reads it back through SplitCellIndexes,
 * and both line builders pick their cells from it. Writing and reading share m_strSeparator, so it
 * must not change between storing a table and selecting a point.
 */
#include "coverage/CMultiCellCoverageLayer.h"

#include "layers/TableDescBuilder.h"
#include "molib/data/table/AttributeColumn.h"

#include <algorithm>
#include <cstdlib>

CMultiCellCoverageLayer::CMultiCellCoverageLayer(CGeopane* view, MapLayerTypeEnum type) : CCoverageLayer(view, type) {}

void CMultiCellCoverageLayer::AddOwnFields(TableDescBuilder& table)
{
    // Wide enough for the longest list, every cell of the sample: a field of fixed width in each
    // of a million records is better not wider.
    int width = 0;
    // Counts the digits of every number plus a separator each: with 11 neighbours and "#", ten
    // numbers take 2 characters and two take 3, which makes 26. Numbers are taken to have at most
    // two digits.
    for (int number = 0; number <= m_nNborFieldCount; ++number)
        width += (number < 10 ? 1 : 2) + m_strSeparator.GetLength();
    table.Text(kCellListField, width);
    if (m_strValueField == kCellCountField)
        table.Integer(kCellCountField, 12);
}

std::vector<CString> CMultiCellCoverageLayer::OwnFieldNames()
{
    // The order here must match the places in OwnFieldValue and AppendOwnColumn: 0 is the value, 1
    // the list.
    return {m_strValueField, kCellListField};
}

moLib::AttributeValue CMultiCellCoverageLayer::OwnFieldValue(std::size_t place, const SamplePoint& point)
{
    if (place == 0)
        return point.value;
    return point.cells.Text(m_strSeparator);
}

void CMultiCellCoverageLayer::AppendOwnColumn(std::size_t place, const std::vector<std::uint32_t>& rows,
                                              moLib::AttributeColumn& values)
{
    if (place == 0) {
        CCoverageLayer::AppendOwnColumn(place, rows, values);
        return;
    }
    // Once per point of a whole stream: one buffer, no text object per point. A list is ASCII and
    // cut to the field's width, as a text set on the field is.
    const std::string separator = m_strSeparator.str();
    std::string text;
    for (const std::uint32_t row : rows) {
        text.clear();
        ColumnPointOf(row).cells.AppendText(text, separator);
        values.AppendText(std::string_view(text).substr(0, static_cast<std::size_t>(std::max(values.Width(), 0))));
    }
}

void CMultiCellCoverageLayer::SplitCellIndexes(CString text, const CString& separator, std::vector<int>& out)
{
    out.clear();
    int start = 0;
    while (start <= text.GetLength()) {
        int end = separator.IsEmpty() ? -1 : text.Find(separator.GetString(), start);
        if (end < 0)
            end = text.GetLength();
        if (end > start)
            out.push_back(std::atoi(text.Mid(start, end - start).GetString()));
        // Steps on by at least one character, so the loop ends even with an empty separator, where
        // the whole text is one piece. "0#3#12#" gives 0, 3 and 12; the empty piece after the last
        // "#" is skipped.
        start = end + std::max(separator.GetLength(), 1);
    }
}

std::optional<std::vector<int>> CMultiCellCoverageLayer::StoredCells(int messageId)
{
    const moLib::CMoRecordset record = RecordOfMessage(messageId);
    if (record.IsEmpty())
        return std::nullopt;
    std::vector<int> cells;
    SplitCellIndexes(record.GetFields().Item(kCellListField).GetValueAsString(), m_strSeparator, cells);
    return cells;
}

void CMultiCellCoverageLayer::BuildServingLines(int messageId, std::vector<CellLineRecord>& lines)
{
    lines.clear();
    const std::optional<std::vector<int>> cells = StoredCells(messageId);
    if (cells && std::find(cells->begin(), cells->end(), 0) != cells->end())
        MakeServingLines(messageId, lines);
}

void CMultiCellCoverageLayer::BuildNeighbourLines(int messageId, std::vector<CellLineRecord>& lines)
{
    lines.clear();
    const std::optional<std::vector<int>> cells = StoredCells(messageId);
    if (!cells)
        return;
    std::vector<int> indexes;
    // Number 0 is the serving cell and has no field index, so a stored "0#3#" leaves only index 2.
    for (const int number : *cells)
        if (number > 0)
            indexes.push_back(number - 1);
    MakeNeighbourLines(messageId, indexes, lines, 0);
}
