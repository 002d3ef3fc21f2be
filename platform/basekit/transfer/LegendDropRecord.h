#pragma once
// The records the host's data tree drags onto a map window's legend, under the clipboard format
// CF_HDROP (which here travels as a private type that no file drop produces). A block is a
// sequence of fixed 1288-byte records ended by a byte 0 where the next record would begin.
//
// Record layout (little-endian; texts NUL-terminated within their fixed fields):
//   0 kind (int32) | 4 stream name | 259 parameter name | 514 floor plan path
//   | 769 route point path | 1024 route line path (255 bytes each) | 1279 alignment
//   | 1280 not read | 1284 item key (int32)

#include "afx/core/CString.h"

#include <cstddef>
#include <optional>
#include <vector>

struct LegendDropRecord {
    int kind = 0;
    CString stream;
    CString param;
    CString floorPlan;
    CString routePoints;
    CString routeLines;
    int key = 0;
};

inline constexpr std::size_t kLegendDropRecordSize = 1288;
inline constexpr std::size_t kLegendDropTextSize = 255;
// More records than a data tree can select in one drag mark a block as not the host's.
inline constexpr std::size_t kMaxLegendDropRecords = 256;

// The block of the records followed by its end byte; texts longer than a field holds (254
// bytes) are cut at a character boundary.
std::vector<unsigned char> WriteLegendDropBlock(const std::vector<LegendDropRecord>& records);
// The records of a block; nothing when it is not a well-formed block: no end byte, a record cut
// short, more than kMaxLegendDropRecords records, a text without its NUL inside its field or
// not valid UTF-8. A block that begins with its end byte holds no record.
std::optional<std::vector<LegendDropRecord>> ReadLegendDropBlock(const unsigned char* data, std::size_t size);
