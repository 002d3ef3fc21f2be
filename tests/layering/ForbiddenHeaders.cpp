/*
 * Matches header paths against one pattern per library and walks an include trace in order,
 * keeping the chain of headers that leads to the current one. A match records a copy of that
 * chain, and the headers nested beneath it are skipped until the trace comes back to its depth or
 * above.
 */
#include "ForbiddenHeaders.h"

#include <regex>

namespace layering {

namespace {

struct ForbiddenLibrary {
    std::string_view name;
    // The leading slash ties a match to the start of a path component: "/x/sqlite3.h" matches,
    // "/x/mysqlite3.h" does not.
    std::regex headers;  // searched in the header's path
};

const std::vector<ForbiddenLibrary>& ForbiddenLibraries()
{
    static const std::vector<ForbiddenLibrary> libraries = {
        {"Qt", std::regex("/(qt6|Qt[A-Z][A-Za-z]*)/")},      {"shapelib", std::regex("/shapefil\\.h$")},
        {"SQLite", std::regex("/sqlite3(ext)?\\.h$")},       {"Boost", std::regex("/boost/")},
        {"pugixml", std::regex("/pugi(xml|config)\\.hpp$")}, {"nlohmann-json", std::regex("/nlohmann/")},
        {"fast_float", std::regex("/fast_float/")},          {"xlsxwriter", std::regex("/xlsxwriter(\\.h$|/)")},
        {"FreeImage", std::regex("/FreeImage(Plus)?\\.h$")},
    };
    return libraries;
}

}  // namespace

std::optional<std::string_view> ForbiddenLibraryOf(std::string_view headerPath)
{
    for (const ForbiddenLibrary& library : ForbiddenLibraries()) {
        if (std::regex_search(headerPath.begin(), headerPath.end(), library.headers))
            return library.name;
    }
    return std::nullopt;
}

std::vector<ForbiddenReach> ForbiddenReaches(const IncludeTrace& trace)
{
    std::vector<ForbiddenReach> reaches;
    std::vector<std::string> chain;
    int insideForbiddenFrom = 0;  // depth of the forbidden header being skipped, 0 when none
    for (const IncludedHeader& header : trace.headers) {
        if (insideForbiddenFrom > 0 && header.depth > insideForbiddenFrom)
            continue;
        insideForbiddenFrom = 0;
        // Drops the headers the trace has left: after depths 1, 2, 3, a header at depth 2 keeps
        // only the first entry and becomes the second. Depth counts from 1.
        chain.resize(header.depth - 1);
        chain.push_back(header.path);
        if (const std::optional<std::string_view> library = ForbiddenLibraryOf(header.path)) {
            reaches.push_back({*library, chain});
            insideForbiddenFrom = header.depth;
        }
    }
    return reaches;
}

}  // namespace layering
