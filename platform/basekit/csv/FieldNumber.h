#pragma once
// Numbers in the fields of files we read: the whole text must be one finite
// number in the C locale (fast_float); a leading '+' is accepted.

#include <string_view>

bool ParseFieldNumber(std::string_view text, double& value);
