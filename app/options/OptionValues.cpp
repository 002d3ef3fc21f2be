/*
 * Turns networks and cells named on the command line into checked values, and stores options as
 * steps to be run later. A cell goes from text to NamedCell through CellNamed, into the texts of a
 * step through CellValues, and back through CellOfValues when the step runs. The way back checks
 * nothing, so it must be given only values that the way in has accepted.
 */
#include "options/OptionValues.h"

#include <charconv>
#include <string_view>

#include "QuillOptions.h"
#include "QuillSession.h"
#include "basekit/naming/ProtocolNames.h"

const CellNetwork* CellNetworkNamed(const GivenOption& given, const std::string& name, std::string& error)
{
    const int protocol = Protocol::CodeOfName(name);
    // The lookup is tried for an unknown name too. Only after it fails does the code tell the two
    // cases apart: a name with no protocol, or a known protocol without cell tables.
    if (const CellNetwork* network = QuillSession::CellNetworkOf(protocol))
        return network;
    error = std::string(given.row->name) + " 的网络 ";
    error += name;
    error += protocol == Protocol::kNone ? " 未知" : " 没有小区表";
    error += "，可用的网络：";
    error += QuillSession::CellNetworkNames();
    return nullptr;
}

namespace {

// A number written in decimal digits alone, within int.
std::optional<int> DecimalNumber(std::string_view text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    // from_chars would take a leading minus sign, so the first character must be a digit. This
    // also keeps a typed LAC from being -255, the mark for none given.
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return std::nullopt;
    const auto [stop, problem] = std::from_chars(text.data(), end, value);
    // A number above int is reported as out of range, and one with other characters after it, such
    // as "12a", stops before the end.
    if (problem != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<NamedCell> CellNamed(const GivenOption& given, const std::string& text, std::string& error)
{
    const std::size_t first = text.find(':');
    const std::size_t second = first == std::string::npos ? first : text.find(':', first + 1);
    // For "GSM:20011:5000" the colons are at 3 and 9, so five characters from 4 give "20011".
    // Without a second colon the length wraps to a huge count, and substr cuts it at the end of
    // the text.
    const std::optional<int> ci = first == std::string::npos
                                      ? std::nullopt
                                      : DecimalNumber(std::string_view(text).substr(first + 1, second - first - 1));
    // A second colon with nothing after it is not the same as no LAC: the empty text is no number,
    // so "GSM:20011:" is refused.
    const std::optional<int> lac = second == std::string::npos
                                       ? std::optional<int>(-255)
                                       : DecimalNumber(std::string_view(text).substr(second + 1));
    if (!ci || !lac) {
        error = std::string(given.row->name) +
                " 的小区应为 网络:CI 或 网络:CI:LAC（如 TD-SCDMA:10011、GSM:20011:5000），而不是 " + text;
        return std::nullopt;
    }
    const CellNetwork* network = CellNetworkNamed(given, text.substr(0, first), error);
    if (!network)
        return std::nullopt;
    return NamedCell{network, *ci, *lac};
}

std::vector<CString> CellValues(const NamedCell& cell)
{
    return {cell.network->name, std::to_string(cell.ci), std::to_string(cell.lac)};
}

NamedCell CellOfValues(const std::vector<CString>& values)
{
    // std::stoi throws on text that is no number; the values here were written by std::to_string
    // in CellValues, in the same order.
    return {&CellNetworkOfName(values[0]), std::stoi(values[1].str()), std::stoi(values[2].str())};
}

const CellNetwork& CellNetworkOfName(const CString& name)
{
    // Dereferences the lookup unchecked, so a name without cell tables must not get here.
    return *QuillSession::CellNetworkOf(Protocol::CodeOfName(name.str()));
}

bool AddStep(const GivenOption& given, QuillOptions& options, std::vector<CString> values)
{
    // The step refers to the option's row, which is how its run function is found later; the rows
    // are constants that live as long as the program. Steps are appended, so they stand in the
    // order in which they were kept.
    options.steps.push_back({given.row, std::move(values), {given.modifiers.begin(), given.modifiers.end()}});
    return true;
}
