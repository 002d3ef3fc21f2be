#pragma once
// The events of a message: the "Event" column holds their names separated by ';'.

#include <functional>
#include <string_view>

namespace EventList {
inline constexpr const char* kColumn = "Event";
inline constexpr char kSeparator = ';';

// Project event id of an event name, -1 when the project has none.
using EventIdOf = std::function<int(std::string_view name)>;

// The index-th event name (from 0), empty when there are fewer.
std::string_view At(std::string_view text, size_t index);
// The first event whose project id is eventId, empty when none.
std::string_view WithId(std::string_view text, int eventId, const EventIdOf& idOf);
}  // namespace EventList
