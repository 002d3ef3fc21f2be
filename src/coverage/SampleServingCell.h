#pragma once
// The serving cell of a drive-test sample as the over-angle and over-distance layers find it in
// the project: by the identity the sample records while the line setting's channel-and-code
// switch of its network is off (the first switch for TD-SCDMA and LTE, the second for GSM), by
// the serving channel and code heard nearest the sample when the switch is on, for any other
// network, and when the identity is missing or names no cell.

#include "coverage/SampleReading.h"
#include "forgeworks/CellParamRecord.h"

#include <optional>

// The cell of the sample of that network; none when no cell is found.
std::optional<CellParamRecord> FindSampleServingCell(const SampleReading& sample, int protocol);
