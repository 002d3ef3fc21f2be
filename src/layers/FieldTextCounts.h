#pragma once
// How many records of a layer hold each text of one field, the texts as the field gives them
// (CMoField::GetValueAsString): what the unique-value renderer and its legend count.

#include "afx/core/CString.h"
#include "molib/data/wrappers/CMoMapLayer.h"

#include <map>

// Text -> number of records, in text order; empty when the layer has no such field. A numeric
// field is read in one pass over its numbers and each distinct number made text once.
[[nodiscard]] std::map<CString, long> CountFieldTexts(const moLib::CMoMapLayer& layer, const CString& field);
