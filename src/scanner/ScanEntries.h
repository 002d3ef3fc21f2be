#pragma once
// The numbered entries of a scanner sample (entry i from 1: the channel, code and level the
// scanner heard one cell at, under the network row's scan prefixes), and the line from a sample
// to the cell a channel and code name there.

#include "afx/core/CString.h"
#include "layers/CellLineRecord.h"

#include <optional>
#include <vector>

class LayerManagerServices;

// The field names of entries 1 to count, made once: entry i is at index i - 1.
struct ScanEntryNames {
    explicit ScanEntryNames(int count);
    // "prefix_entry".
    static CString Of(const char* prefix, int entry);

    std::vector<CString> channel, code, level;
};

// start ended at the drawn point of the cell of that code and channel nearest (lon, lat) (the
// TD-SCDMA cells, whose channels and codes scanners read), its length the distance to the cell's
// position; none when no such cell is found or no visible cell layer draws it.
std::optional<CellLineRecord> ScannedCellLine(LayerManagerServices& manager, CellLineRecord start, double lon,
                                              double lat, int code, int channel);
