#pragma once
// What the cell modification dialog shows and accepts, per protocol: the order of its rows, the
// names that cannot be edited, the record read back from the rows and the checks of the edits.

#include "afx/core/CString.h"
#include "forgeworks/CellParamRecord.h"

#include <map>
#include <optional>
#include <vector>

namespace cellmodify {

using Rows = std::map<CString, CString>;  // field name -> trimmed text

// The protocol's preferred names that the subject has, in their order, then the subject's others.
[[nodiscard]] std::vector<CString> RowOrder(int protocol, const std::vector<CString>& subjectNames);
[[nodiscard]] bool IsReadOnly(const CString& name);
// "CellParameterID"/"UARFCN" (protocol 1), "BSIC"/"BCCH" (2), empty for the others.
[[nodiscard]] CString CodeField(int protocol);
[[nodiscard]] CString ChannelField(int protocol);

// The record of the rows: an empty text is -255; only rows that exist are read.
[[nodiscard]] CellParamRecord ReadBackRecord(int protocol, const Rows& rows);

struct Refusal {
    CString name;
    CString message;
};

// The rows changed from those shown, each checked in the dialog's row order (names), so that
// the first refused value is the uppermost: the code 0-127 (its Sync_dl row follows it as the
// code / 4), the channel 1-16382, Azimuth 0-360, BeamWidth 0-360, Indoor 0 or 1; a cleared or
// non-numeric value of these is refused. changed tells whether any row differs.
[[nodiscard]] std::optional<Refusal> CheckChanges(int protocol, const std::vector<CString>& names, const Rows& shown,
                                                  Rows& current, bool& changed);

}  // namespace cellmodify
