#include "forgeworks/db/CellTableNetwork.h"

#include "basekit/csv/CsvLine.h"
#include "basekit/naming/ProtocolNames.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <strings.h>

namespace {
struct Marker {
    const char* text;
    int protocol;
};

// Columns of one network's cells alone (those that two networks share, such as UARFCN, say nothing).
constexpr std::array kColumnMarkers{
    Marker{"BCCH", Protocol::kGsm},
    Marker{"BSIC", Protocol::kGsm},
    Marker{"Band", Protocol::kGsm},
    Marker{"HCS", Protocol::kGsm},
    Marker{"PSC", Protocol::kWcdma},
    Marker{"SID", Protocol::kCdma},
    Marker{"NID", Protocol::kCdma},
    Marker{"BID", Protocol::kCdma},
    Marker{"CellParameterID", Protocol::kTdScdma},
    Marker{"Sync_dl", Protocol::kTdScdma},
    Marker{"S_UARFCN1", Protocol::kTdScdma},
    Marker{"S_UARFCN2", Protocol::kTdScdma},
    Marker{"CellSynID", Protocol::kTdScdma},
    Marker{"TAC", Protocol::kLte},
    Marker{"CellPhyID", Protocol::kLte},
};

// Words of a file name (in upper case) that name a network; "TD" is the usual short form.
constexpr std::array kNameMarkers{
    Marker{"TDSCDMA", Protocol::kTdScdma}, Marker{"TD", Protocol::kTdScdma}, Marker{"GSM", Protocol::kGsm},
    Marker{"WCDMA", Protocol::kWcdma},     Marker{"CDMA", Protocol::kCdma},  Marker{"LTE", Protocol::kLte},
};

// Of the counts per network, the one network counted most often; kNone for none or a tie.
int Leader(const std::map<int, int>& counts)
{
    int leader = Protocol::kNone;
    int most = 0;
    bool tie = false;
    for (const auto& [protocol, count] : counts) {
        if (count > most) {
            leader = protocol;
            most = count;
            tie = false;
        }
        else if (count == most) {
            tie = true;
        }
    }
    return tie ? Protocol::kNone : leader;
}

int SuggestByColumns(const std::vector<std::string_view>& columns)
{
    std::map<int, int> counts;
    for (std::string_view column : columns) {
        column = TrimmedField(column);
        for (const Marker& marker : kColumnMarkers)
            if (column.size() == std::char_traits<char>::length(marker.text) &&
                strncasecmp(column.data(), marker.text, column.size()) == 0)
                ++counts[marker.protocol];
    }
    return Leader(counts);
}

// A word names a network when it is the network's marker, alone or followed by digits (GSM900).
int NetworkOfWord(const std::string& word)
{
    for (const Marker& marker : kNameMarkers) {
        const std::string_view text = marker.text;
        if (word.starts_with(text) && std::all_of(word.begin() + static_cast<std::ptrdiff_t>(text.size()), word.end(),
                                                  [](unsigned char c) { return std::isdigit(c) != 0; }))
            return marker.protocol;
    }
    return Protocol::kNone;
}

int SuggestByName(std::string_view fileName)
{
    std::string name;
    for (const char c : fileName)
        name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The one network name with a hyphen in it; elsewhere a hyphen parts words.
    for (std::size_t at = name.find("TD-SCDMA"); at != std::string::npos; at = name.find("TD-SCDMA", at))
        name.erase(at + 2, 1);
    std::map<int, int> counts;
    std::string word;
    const auto endWord = [&] {
        if (const int protocol = NetworkOfWord(word); protocol != Protocol::kNone)
            ++counts[protocol];
        word.clear();
    };
    for (const char c : name) {
        if (static_cast<unsigned char>(c) < 0x80 && std::isalnum(static_cast<unsigned char>(c)) != 0)
            word += c;
        else
            endWord();
    }
    endWord();
    return Leader(counts);
}

// The header line of a regular file, from the first kilobytes; empty when there is none.
std::string HeaderLine(const std::string& path)
{
    constexpr std::size_t kHeaderBytes = 64 * 1024;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return {};
    std::ifstream file(path, std::ios::binary);
    std::string start(kHeaderBytes, '\0');
    file.read(start.data(), static_cast<std::streamsize>(start.size()));
    start.resize(static_cast<std::size_t>(file.gcount()));
    if (start.starts_with("\xEF\xBB\xBF"))
        start.erase(0, 3);
    std::size_t from = 0;
    while (from < start.size()) {
        const std::size_t end = std::min(start.find('\n', from), start.size());
        const std::string_view line = WithoutCarriageReturn(std::string_view(start).substr(from, end - from));
        if (!TrimmedField(line).empty())
            return std::string(line);
        from = end + 1;
    }
    return {};
}
}  // namespace

namespace CellTableNetwork {
int Suggest(const std::vector<std::string_view>& columns, std::string_view fileName)
{
    const int byColumns = SuggestByColumns(columns);
    return byColumns != Protocol::kNone ? byColumns : SuggestByName(fileName);
}

int SuggestForFile(const std::string& path)
{
    CsvLine header;
    const std::string line = HeaderLine(path);
    const bool split = header.Split(line);
    return Suggest(split ? header.Fields() : std::vector<std::string_view>(),
                   std::filesystem::path(path).stem().string());
}
}  // namespace CellTableNetwork
