// Fuzz body of the drive-test log reader: any bytes are read into streams or
// reported as issues, every stored value reads back without failing, and the
// reading in blocks (of a size the input picks) gives what the serial one gives.

#include "feedsource/log/LogFileReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// A few columns with IE ids, one of them text; the rest are unknown and kept by name.
class FuzzCatalog : public ILogColumnCatalog {
public:
    LogColumnSpec Describe(std::string_view name) const override
    {
        if (name == "Longitude")
            return {2379, false};
        if (name == "Latitude")
            return {2380, false};
        if (name == "CI")
            return {146, false};
        if (name == "PCCPCH_RSCP")
            return {499, false};
        if (name == "SiteName")
            return {40002, true};
        return {-1, true};
    }
    std::string NameOf(int) const override { return {}; }
};

bool SameReading(const LogReadResult& a, const LogReadResult& b)
{
    if (a.streams.size() != b.streams.size() || a.issues.size() != b.issues.size())
        return false;
    for (size_t i = 0; i < a.issues.size(); ++i)
        if (a.issues[i].line != b.issues[i].line || a.issues[i].message != b.issues[i].message ||
            a.issues[i].count != b.issues[i].count)
            return false;
    for (size_t s = 0; s < a.streams.size(); ++s) {
        const LogStreamData& x = *a.streams[s];
        const LogStreamData& y = *b.streams[s];
        if (x.Header().name != y.Header().name || x.MessageIds().Values() != y.MessageIds().Values() ||
            x.ColumnCount() != y.ColumnCount())
            return false;
        for (size_t c = 0; c < x.ColumnCount(); ++c) {
            if (x.Column(c).Name() != y.Column(c).Name() || x.Column(c).Kind() != y.Column(c).Kind())
                return false;
            for (size_t row = 0; row < x.RowCount(); ++row)
                if (x.Column(c).Format(row) != y.Column(c).Format(row))
                    return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const FuzzCatalog catalog;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const LogReadResult result = LogFileReader::ReadText(text, "fuzz.csv", catalog);
    LogReadOptions serial;
    serial.parallel = false;
    LogReadOptions blocks;
    blocks.blockBytes = size > 0 ? 1 + data[0] % 64 : 1;
    blocks.threads = 1;
    if (!SameReading(result, LogFileReader::ReadText(text, "fuzz.csv", catalog, serial)) ||
        !SameReading(result, LogFileReader::ReadText(text, "fuzz.csv", catalog, blocks)))
        std::abort();
    for (const auto& stream : result.streams) {
        long previous = -1;
        for (int id : stream->MessageIds().Values()) {
            if (id <= previous)
                std::abort();  // MessageIDs must strictly increase
            previous = id;
        }
        for (size_t c = 0; c < stream->ColumnCount(); ++c) {
            const LogColumn& column = stream->Column(c);
            for (size_t row = 0; row < stream->RowCount(); ++row)
                (void)column.Format(row);
        }
    }
    for (const LogIssue& issue : result.issues)
        if (issue.line < 0 || issue.message.empty())
            std::abort();
    return 0;
}
