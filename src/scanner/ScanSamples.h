#pragma once
// The two readers of a scanner sample that ScannedValueOf reads (ScannedValue.h): a subject's
// current record read as a layer reads its fields (the record road), and a row of the stream's
// columns (the column road, called on several threads at once: the look-ups of the data mapper it
// makes take a lock). Both read entry i + 1 of the scan entries under the TD-SCDMA names, and
// its value under a prefix.

#include "afx/core/CString.h"
#include "feedsource/log/LogStreamData.h"
#include "scanner/ScanEntries.h"
#include "scanner/ScannedValue.h"

#include <cmath>
#include <cstddef>
#include <mutex>
#include <optional>
#include <vector>

class CMapLayerBase;
class IDataStream;
class ISubject;

// A channel and code ("UARFCN/CPI" split); -255 both when the text is not one.
struct ScannedCell {
    int channel = -255;
    int code = -255;
    static ScannedCell Parse(const CString& text);
};

// The serving cell of the scanner stream's message as the data mapper gives it; none when it
// gives none.
std::optional<ScannedCell> ServingCellOf(IDataStream* stream, int messageId);

class SubjectScanSample {
public:
    SubjectScanSample(CMapLayerBase& layer, ISubject* subject, const CString& prefix)
        : m_layer(layer), m_subject(subject), m_prefix(prefix)
    {}
    bool Entry(int i, double& channel, double& code) const;
    bool Value(int i, double& value) const;
    bool Position(double& lon, double& lat) const;
    bool NearestCell(double lon, double lat, int code, int channel, int& ci) const;
    std::optional<ScannedCell> ServingCell() const;

private:
    CMapLayerBase& m_layer;
    ISubject* m_subject;
    CString m_prefix;
};

// The columns of a stream's scan entries and position, found once per load.
struct ScanColumns {
    ScanColumns(const LogStreamData& data, const CString& prefix);
    std::vector<const LogColumn*> channel, code, value;
    const LogColumn* lon;
    const LogColumn* lat;
    const ValueArray<int>& messageIds;

    // A number of the row; false when the column has none there.
    static bool Read(const LogColumn* column, std::size_t row, double& number)
    {
        const double read = column ? column->Number(row) : NAN;
        if (std::isnan(read))
            return false;
        number = read;
        return true;
    }
    // The row's position is a real one (IsValidLont, IsValidLati).
    bool HasValidPosition(std::size_t row) const;
};

class RowScanSample {
public:
    RowScanSample(const ScanColumns& columns, std::size_t row, IDataStream* stream, std::mutex& mapperLock)
        : m_columns(columns), m_row(row), m_stream(stream), m_lock(mapperLock)
    {}
    bool Entry(int i, double& channel, double& code) const
    {
        const std::size_t entry = static_cast<std::size_t>(i);
        return entry < m_columns.channel.size() && ScanColumns::Read(m_columns.channel[entry], m_row, channel) &&
               ScanColumns::Read(m_columns.code[entry], m_row, code);
    }
    bool Value(int i, double& value) const
    {
        const std::size_t entry = static_cast<std::size_t>(i);
        return entry < m_columns.value.size() && ScanColumns::Read(m_columns.value[entry], m_row, value);
    }
    bool Position(double& lon, double& lat) const
    {
        return ScanColumns::Read(m_columns.lon, m_row, lon) && ScanColumns::Read(m_columns.lat, m_row, lat);
    }
    bool NearestCell(double lon, double lat, int code, int channel, int& ci) const;
    std::optional<ScannedCell> ServingCell() const;

private:
    const ScanColumns& m_columns;
    std::size_t m_row;
    IDataStream* m_stream;
    std::mutex& m_lock;
};
