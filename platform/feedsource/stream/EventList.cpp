/*
 * Searches a separated list of event names in place, with At and WithId each giving FindName its
 * own test for a match.
 */
#include "feedsource/stream/EventList.h"

#include "basekit/csv/CsvLine.h"

namespace {
// Calls visit(name) for each non-empty name until it returns true; that name is returned.
template <typename Visit>
std::string_view FindName(std::string_view text, Visit visit)
{
    while (!text.empty()) {
        const size_t separator = text.find(EventList::kSeparator);
        const std::string_view name = TrimmedField(text.substr(0, separator));
        // Empty names never reach visit, so they take no index: in "A;;B", At(1) gives B.
        if (!name.empty() && visit(name))
            return name;
        // Needed to end the loop: npos + 1 wraps to 0 and would remove nothing.
        if (separator == std::string_view::npos)
            break;
        text.remove_prefix(separator + 1);
    }
    return {};
}
}  // namespace

namespace EventList {
std::string_view At(std::string_view text, size_t index)
{
    size_t seen = 0;
    return FindName(text, [&](std::string_view) { return seen++ == index; });
}

std::string_view WithId(std::string_view text, int eventId, const EventIdOf& idOf)
{
    // Calling an empty std::function would throw.
    if (!idOf)
        return {};
    return FindName(text, [&](std::string_view name) { return idOf(name) == eventId; });
}
}  // namespace EventList
