/*
 * Names the numbered scan fields, reads level texts from a stream's columns, and turns a channel
 * and code heard at a position into a line to a cell. For a line, the nearest matching cell is
 * looked up first, then its end is taken from the object's own map, from the memo behind it, or
 * from the manager and the cell table. Failed look-ups are remembered too, so a cell that was not
 * drawn when first asked for stays so in that memo.
 */
#include "scanner/ScanEntries.h"

#include "basekit/geo/GeoMath.h"
#include "feedsource/log/LogStreamData.h"
#include "layers/LayerManagerServices.h"
#include "network/CellLookups.h"
#include "network/NetworkFields.h"
#include "network/ProtocolTypeEnum.h"

#include <cstdint>
#include <mutex>
#include <string>

ScanEntryNames::ScanEntryNames(int count)
{
    const NetworkFields& fields = *FindNetworkFields(TDSCDMA);
    for (int entry = 1; entry <= count; ++entry) {
        channel.push_back(Of(fields.scanChannel, entry));
        code.push_back(Of(fields.scanCode, entry));
        level.push_back(Of(fields.scanLevel, entry));
    }
}

CString ScanEntryNames::Of(const char* prefix, int entry)
{
    return CString(std::string(prefix) + "_" + std::to_string(entry));
}

ScanLevelColumns::ScanLevelColumns(const LogStreamData& data, const ScanEntryNames& names) : m_data(data)
{
    for (std::size_t i = 0; i < names.level.size(); ++i)
        m_entries.push_back({data.ColumnByName(names.code[i].str()), data.ColumnByName(names.channel[i].str()),
                             data.ColumnByName(names.level[i].str())});
}

CString ScanLevelColumns::Of(int messageId, int code, int channel) const
{
    const long row = m_data.RowOfMessage(messageId);
    if (row < 0)
        return CString();
    const auto at = static_cast<std::size_t>(row);
    // A missing column, a text column or a row without a value reads as no number (NaN).
    const auto equals = [at](const LogColumn* column, int value) { return column && column->Number(at) == value; };
    // The numbers are compared exactly, so a code of 10.5 does not match 10. A matching entry
    // without a level is passed over, and a later entry of the same cell can still answer.
    for (const Entry& entry : m_entries)
        if (equals(entry.code, code) && equals(entry.channel, channel) && entry.level && entry.level->HasValue(at))
            return CString(entry.level->Format(at));
    return CString();
}

namespace {

long long CellKey(int lac, int ci)
{
    // The LAC fills the high 32 bits and the CI the low ones: LAC 1 and CI 2 give 4294967298. The
    // unsigned cast keeps a negative CI from spreading its sign into the LAC's half.
    return (static_cast<long long>(lac) << 32) ^ static_cast<std::uint32_t>(ci);
}

}  // namespace

CellEndMemo::CellEnd CellEndMemo::Of(LayerManagerServices& manager, int lac, int ci)
{
    const long long key = CellKey(lac, ci);
    {
        // This shared lock ends with its block, because a shared_mutex cannot be upgraded and
        // taking the exclusive lock while holding it would deadlock.
        const std::shared_lock reading(m_lock);
        if (const auto found = m_ends.find(key); found != m_ends.end())
            return found->second;
    }
    const std::unique_lock writing(m_lock);
    // Another thread may have added the cell between the two locks, so the insertion checks again.
    // The look-ups below run under the exclusive lock, which keeps a second thread from reading a
    // half-filled end.
    const auto [found, added] = m_ends.try_emplace(key);
    if (!added)
        return found->second;
    CellEnd& end = found->second;
    if (const moLib::CMoPoint cell = manager.FindCellShape(lac, ci); !cell.IsEmpty()) {
        end.drawn = true;
        end.x = cell.GetX();
        end.y = cell.GetY();
    }
    CellParamRecord record;
    if (FindCellByCI(TDSCDMA, ci, lac, record)) {
        end.placed = true;
        end.lon = record.Longitude;
        end.lat = record.Latitude;
    }
    return end;
}

// Without a shared memo the object's own one stands in, so LineTo has no null case to handle.
ScannedCellLines::ScannedCellLines(LayerManagerServices& manager, CellEndMemo* shared)
    : m_manager(manager), m_shared(shared ? shared : &m_own)
{}

std::optional<CellLineRecord> ScannedCellLines::LineTo(CellLineRecord start, double lon, double lat, int code,
                                                       int channel)
{
    const std::optional<std::pair<int, int>> cell = CellAt(lon, lat, code, channel);
    if (!cell)
        return std::nullopt;
    const auto [lac, ci] = *cell;
    // The object's own map answers repeated cells without touching the memo's lock.
    auto [found, added] = m_ends.try_emplace(CellKey(lac, ci));
    if (added)
        found->second = m_shared->Of(m_manager, lac, ci);
    const CellEndMemo::CellEnd& end = found->second;
    if (!end.drawn)
        return std::nullopt;
    start.dToX = end.x;
    start.dToY = end.y;
    // The length runs to the cell's position, not to the drawn point where the line ends, so the
    // two can differ.
    start.dLength = end.placed ? CalDistance(start.dFromX, start.dFromY, end.lon, end.lat) : 0.0;
    return start;
}

std::optional<std::pair<int, int>> ScannedCellLines::CellAt(double lon, double lat, int code, int channel)
{
    int ci = -255;
    int lac = -255;
    // The look-up fills CI before LAC, while the returned pair has LAC first.
    if (!FindNearestCellByFreqCode(TDSCDMA, lon, lat, code, channel, ci, lac))
        return std::nullopt;
    return std::pair{lac, ci};
}

std::optional<CellLineRecord> ScannedCellLine(LayerManagerServices& manager, CellLineRecord start, double lon,
                                              double lat, int code, int channel)
{
    // The temporary object starts with an empty memo, so a caller with many lines should keep one
    // ScannedCellLines instead.
    return ScannedCellLines(manager).LineTo(start, lon, lat, code, channel);
}
