// Fuzz body of the zone import's names: the text of a source's "ZoneName" field, decoded as the
// shapefile reader decodes it in whatever encoding the source names, becomes the zones to
// import. Whatever the bytes, no two kept names clash, every kept name is one a zone may bear and
// reads back as written in the zone file's GBK, every name left out is told or loses to a later
// one it clashes with, and appending keeps the merged names as unique.
// Input layout: a byte choosing the source's .cpg, its DBF language byte, then one field per
// line; a line that begins with '=' names a zone the zone layer holds already.

#include "afx/core/Gbk.h"
#include "molib/data/shapefile/TextCodec.h"
#include "zones/ZoneImportNames.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::array<std::string_view, 7> kCodePages = {
    "", "GBK", "UTF-8", "CP1252", "BIG5", "UTF-16LE", "no such code page"};
// A DBF text field holds at most this many bytes.
constexpr std::size_t kFieldBytes = 254;

// The field's text as the reader keeps it: up to its first NUL, without trailing blanks.
std::string_view FieldText(std::string_view field)
{
    field = field.substr(0, std::min(field.size(), kFieldBytes));
    field = field.substr(0, field.find('\0'));
    while (!field.empty() && field.back() == ' ')
        field.remove_suffix(1);
    return field;
}

// The names of the records that the selection keeps, checked against its rules.
std::vector<CString> Selected(const std::vector<CString>& names)
{
    const ImportedZoneNames chosen = SelectImportedZoneNames(names);
    std::size_t previous = 0;
    std::vector<CString> kept;
    for (const std::size_t i : chosen.kept) {
        if (i >= names.size() || (!kept.empty() && i <= previous))
            std::abort();
        previous = i;
        kept.push_back(names[i]);
    }
    for (const RefusedZoneName& refused : chosen.refused)
        if (!refused.reason || !ZoneNameRefusal(refused.name))
            std::abort();
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const CString& name = kept[i];
        const auto gbk = afx::Utf8ToGbk(name.str());
        if (ZoneNameRefusal(name) || !gbk || gbk->size() > kFieldBytes || afx::GbkToUtf8(*gbk) != name.str())
            std::abort();
        for (std::size_t j = i + 1; j < kept.size(); ++j)
            if (ZoneNamesClash(name, kept[j]) || ZoneNamesClash(kept[j], name))
                std::abort();
    }
    // A name neither kept nor refused lost to a later kept one it clashes with.
    std::size_t next = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        while (next < chosen.kept.size() && chosen.kept[next] < i)
            ++next;
        if ((next < chosen.kept.size() && chosen.kept[next] == i) || ZoneNameRefusal(names[i]))
            continue;
        bool lost = false;
        for (std::size_t k = next; k < chosen.kept.size() && !lost; ++k)
            lost = ZoneNamesClash(names[i], names[chosen.kept[k]]);
        if (!lost)
            std::abort();
    }
    return kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const moLib::FileTextDecoder decoder(kCodePages[data[0] % kCodePages.size()], data[1]);
    const std::string_view text(reinterpret_cast<const char*>(data) + 2, size - 2);
    std::vector<CString> source;
    std::vector<CString> existing;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view field = text.substr(start, end - start);
        start = end + 1;
        const bool held = field.starts_with('=');
        if (held)
            field.remove_prefix(1);
        CString name(decoder.ToUtf8(FieldText(field)));
        if (!name.IsEmpty())  // a record without a name is no zone
            (held ? existing : source).push_back(std::move(name));
    }
    const std::vector<CString> imported = Selected(source);
    std::map<CString, int> current;
    for (const CString& name : Selected(existing))
        current[name] = 0;
    std::map<CString, int> zones;
    for (const CString& name : imported)
        zones[name] = 1;

    std::vector<CString> replaced;
    const std::map<CString, int> merged = MergeZones(current, zones, replaced);
    for (const auto& [name, from] : zones)
        if (merged.count(name) == 0 || merged.at(name) != from)
            std::abort();
    for (auto a = merged.begin(); a != merged.end(); ++a)
        for (auto b = std::next(a); b != merged.end(); ++b)
            if (ZoneNamesClash(a->first, b->first))
                std::abort();
    for (const auto& [name, zone] : current) {
        const bool gone = merged.count(name) == 0 || merged.at(name) != zone;
        if (gone != (std::find(replaced.begin(), replaced.end(), name) != replaced.end()) ||
            (gone && !HasClashingName(imported, name)))
            std::abort();
    }
    return 0;
}
