/*
 * Gives the same reading of a scanner sample from two sources: a subject's current record, through
 * the layer's field access, and a row of the stream's columns. Both number entries from 0 while
 * the field names count from 1, and both end in the same data mapper look-ups for the nearest and
 * the serving cell. The row reader takes the mapper lock around those look-ups, while its column
 * reads go without it.
 */
#include "scanner/ScanSamples.h"

#include "basekit/geo/GeoMath.h"
#include "basekit/util/Numbers.h"
#include "forgeworks/CFactory.h"
#include "forgeworks/IDBMapper.h"
#include "layers/CMapLayerBase.h"
#include "listenkit/ISubject.h"

namespace {

// The scan entries' names, made once.
const ScanEntryNames& EntryNames()
{
    // A local static is initialised once even when several threads arrive together.
    static const ScanEntryNames names(kCollectedScanEntries);
    return names;
}

IDBMapper* Mapper()
{
    return CFactory::Instance()->CreateDBMapper();
}

bool FindNearest(double lon, double lat, int code, int channel, int& ci)
{
    IDBMapper* mapper = Mapper();
    int lac = -255;
    // Any answer other than 1 counts as not found, as does having no mapper; the LAC is dropped.
    return mapper && mapper->FindNearestCell(lon, lat, code, channel, lac, ci) == 1;
}

}  // namespace

ScannedCell ScannedCell::Parse(const CString& text)
{
    short channel = -255;
    short code = -255;
    // A failed parse returns a fresh default, so a half-read channel or code cannot leak out.
    if (!ParseFreqCPI(text, channel, code))
        return {};
    return {channel, code};
}

std::optional<ScannedCell> ServingCellOf(IDataStream* stream, int messageId)
{
    IDBMapper* mapper = Mapper();
    CString text;
    if (!mapper || mapper->GetServingFreqCode(stream, messageId, text) != 1)
        return std::nullopt;
    // Text that does not parse still gives a cell, with -255 for both numbers; none is kept for a
    // mapper without an answer.
    return ScannedCell::Parse(text);
}

bool SubjectScanSample::Entry(int i, double& channel, double& code) const
{
    // i must lie from 0 to kCollectedScanEntries - 1; entry 0 reads the fields ending in "_1".
    const std::size_t entry = static_cast<std::size_t>(i);
    return m_layer.GetFieldDouble(m_subject, EntryNames().channel[entry], channel) &&
           m_layer.GetFieldDouble(m_subject, EntryNames().code[entry], code);
}

bool SubjectScanSample::Value(int i, double& value) const
{
    return m_layer.GetFieldDouble(m_subject, ScanEntryNames::Of(m_prefix.GetString(), i + 1), value);
}

bool SubjectScanSample::Position(double& lon, double& lat) const
{
    return m_layer.GetFieldDouble(m_subject, "Longitude", lon) && m_layer.GetFieldDouble(m_subject, "Latitude", lat);
}

bool SubjectScanSample::NearestCell(double lon, double lat, int code, int channel, int& ci) const
{
    return FindNearest(lon, lat, code, channel, ci);
}

std::optional<ScannedCell> SubjectScanSample::ServingCell() const
{
    return ServingCellOf(m_subject->GetDataStream(), m_subject->GetCurMessageID());
}

// The columns are held by pointer, so data must outlive this object.
ScanColumns::ScanColumns(const LogStreamData& data, const CString& prefix)
    : lon(data.ColumnByName("Longitude")), lat(data.ColumnByName("Latitude")), messageIds(data.MessageIds())
{
    for (std::size_t i = 0; i < EntryNames().channel.size(); ++i) {
        channel.push_back(data.ColumnByName(EntryNames().channel[i].str()));
        code.push_back(data.ColumnByName(EntryNames().code[i].str()));
        // The value column sits at the same index as its channel and code, which lets one i
        // address all three.
        value.push_back(data.ColumnByName(ScanEntryNames::Of(prefix.GetString(), static_cast<int>(i) + 1).str()));
    }
}

bool ScanColumns::HasValidPosition(std::size_t row) const
{
    double x = -255.0;
    double y = -255.0;
    return Read(lon, row, x) && Read(lat, row, y) && IsValidLont(x) && IsValidLati(y);
}

bool RowScanSample::NearestCell(double lon, double lat, int code, int channel, int& ci) const
{
    // The mutex is not recursive, so the caller must not already hold it; the samples of all
    // threads must be given the same one.
    const std::lock_guard hold(m_lock);
    return FindNearest(lon, lat, code, channel, ci);
}

std::optional<ScannedCell> RowScanSample::ServingCell() const
{
    const std::lock_guard hold(m_lock);
    return ServingCellOf(m_stream, m_columns.messageIds[m_row]);
}
