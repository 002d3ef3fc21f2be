#pragma once
// The numbered entries of a scanner sample (entry i from 1: the channel, code and level the
// scanner heard one cell at, under the network row's scan prefixes), and the line from a sample
// to the cell a channel and code name there.

#include "afx/core/CString.h"
#include "layers/CellLineRecord.h"

#include <optional>
#include <shared_mutex>
#include <unordered_map>
#include <utility>
#include <vector>

class LayerManagerServices;
class LogColumn;
class LogStreamData;

// The field names of entries 1 to count, made once: entry i is at index i - 1.
struct ScanEntryNames {
    explicit ScanEntryNames(int count);
    // "prefix_entry".
    static CString Of(const char* prefix, int entry);

    std::vector<CString> channel, code, level;
};

// The level texts of a stream's scan entries read straight from its columns, as its stream-view
// subject reads them; reading changes nothing, so several threads may read at once.
class ScanLevelColumns {
public:
    ScanLevelColumns(const LogStreamData& data, const ScanEntryNames& names);
    // The level text of the first entry with that code and channel and a level in the sample of
    // messageId; empty when there is none.
    CString Of(int messageId, int code, int channel) const;

private:
    struct Entry {
        const LogColumn* code;
        const LogColumn* channel;
        const LogColumn* level;
    };
    const LogStreamData& m_data;
    std::vector<Entry> m_entries;
};

// The drawn points and positions of cells found so far, shared by the ScannedCellLines of
// several threads: looked up under its lock, found once.
class CellEndMemo {
public:
    struct CellEnd {
        bool drawn = false;
        double x = 0, y = 0;  // the drawn point
        bool placed = false;
        double lon = 0, lat = 0;  // the cell's position
    };
    // The end of the cell of that LAC and CI, found through the manager when first asked for.
    CellEnd Of(LayerManagerServices& manager, int lac, int ci);

private:
    std::shared_mutex m_lock;
    std::unordered_map<long long, CellEnd> m_ends;  // by LAC and CI
};

// The lines from samples to the cells that a channel and code name there, each cell's drawn
// point and position found once and then reused. One object serves one thread; with a shared
// memo the objects of several threads may make lines at once (the data mapper's cell look-ups
// prepared).
class ScannedCellLines {
public:
    explicit ScannedCellLines(LayerManagerServices& manager, CellEndMemo* shared = nullptr);

    // start ended at the drawn point of the cell of that code and channel nearest (lon, lat) (the
    // TD-SCDMA cells, whose channels and codes scanners read, found also while no log is loaded),
    // its length the distance to the cell's position (0 when it has none); none when no such cell
    // is found or no visible cell layer draws it.
    std::optional<CellLineRecord> LineTo(CellLineRecord start, double lon, double lat, int code, int channel);
    // The LAC and CI of the cell LineTo ends that line at, drawn or not; none when no cell of that
    // code and channel is found.
    static std::optional<std::pair<int, int>> CellAt(double lon, double lat, int code, int channel);

private:
    LayerManagerServices& m_manager;
    CellEndMemo* m_shared;
    CellEndMemo m_own;
    std::unordered_map<long long, CellEndMemo::CellEnd> m_ends;  // this thread's, by LAC and CI
};

// ScannedCellLines::LineTo of a single line.
std::optional<CellLineRecord> ScannedCellLine(LayerManagerServices& manager, CellLineRecord start, double lon,
                                              double lat, int code, int channel);
