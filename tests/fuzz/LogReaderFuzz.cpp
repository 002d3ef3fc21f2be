// Fuzz body of the drive-test log reader: any bytes are read into streams or
// reported as issues, and every stored value reads back without failing.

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const FuzzCatalog catalog;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const LogReadResult result = LogFileReader::ReadText(text, "fuzz.csv", catalog);
    for (const auto& stream : result.streams) {
        long previous = -1;
        for (int id : stream->MessageIds()) {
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
