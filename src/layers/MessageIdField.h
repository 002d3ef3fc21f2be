#pragma once
// The "MessageID" field that ties a layer's features to the records of their subject.

#include "molib/data/wrappers/CMoField.h"

#include <optional>

inline constexpr const char* kMessageIdField = "MessageID";

// The message id of the record the field stands on; none for a record without a number there.
std::optional<long> MessageIdOf(const moLib::CMoField& field);
