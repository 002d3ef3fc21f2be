#pragma once
// The side file that marks a shapefile set as an output of the MapInfo conversion:
// "<set>.origin" beside the set's .shp, one line holding the path of the table it was converted
// from. A set of an output's name without this mark is someone else's: the conversion neither
// replaces nor removes it.

#include "afx/core/CString.h"

#include <optional>

namespace MapInfoOutputMark {

// Marks the set at shpPath (its files may not exist yet) as converted from tabPath; false when
// the mark cannot be written.
[[nodiscard]] bool Write(const CString& shpPath, const CString& tabPath);
// The table the set at shpPath was converted from; nullopt when the set carries no mark.
[[nodiscard]] std::optional<CString> Source(const CString& shpPath);
void Remove(const CString& shpPath);

}  // namespace MapInfoOutputMark
