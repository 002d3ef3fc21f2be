#pragma once
// What a cell layer's name tells: its technology and the project database table it shows.
//
// Cell layers are named "...-Cell" (TD-SCDMA), "...-Cell_GSM", "...-Cell_LTE", "...-Cell_WCDMA"
// and "...-Cell_CDMA". WCDMA and CDMA layers are given their own protocols (4 and 5), so that
// their cells are looked up by CellSynIndex as the lookups of those networks expect, instead of
// counting as TD-SCDMA layers because their names hold "-Cell".

#include "afx/core/CString.h"

// 2, 7, 4, 5 or 1 by the name's "-Cell..." part, in that order of tests; 0 without one.
[[nodiscard]] int CellLayerProtocol(const CString& layerName);
// The technology part that makes a cell layer's name tell protocol (for the layer-name grammar):
// none for TD-SCDMA and for a protocol without cell layers of its own.
[[nodiscard]] CString CellLayerTechnology(int protocol);
// "tbl_Cell" with the suffix "_GSM", "_WCDMA" or "_CDMA" that the name holds; TD-SCDMA and LTE
// layers both show "tbl_Cell".
[[nodiscard]] CString CellTableOfLayer(const CString& layerName);
