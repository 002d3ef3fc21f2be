#pragma once
// How the cell layers read their own features: a cell table column's field name in the layer's
// shapefile, and whole numbers out of its fields.

#include "afx/core/CString.h"
#include "cells/CellKey.h"
#include "molib/data/wrappers/CMoFields.h"

// The field of a cell table column: the map name of the IE of that name, else the column name.
[[nodiscard]] CString CellFieldName(const CString& column);
// The field's value as a whole number (a text that holds one counts); -255 for anything else.
[[nodiscard]] int CellFieldInt(const moLib::CMoField& field);
// The key the map tools know the current feature of a cell layer by, told by the layer's
// protocol: (CI, LAC) on GSM, (CellSynIndex, -255) on WCDMA and CDMA, (CI, -255) otherwise.
[[nodiscard]] CellKey CellKeyOf(const moLib::CMoFields& fields, int protocol);
