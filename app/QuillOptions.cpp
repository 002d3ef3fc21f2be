/*
 * Turns the command line into QuillOptions by walking the arguments once and handing each option,
 * with its arguments and modifiers, to the keep function of its row. What an option needs from the
 * others is checked only after the walk, so --window may come after the options that depend on it.
 * StepsInRunOrder later arranges the kept steps for the map window.
 */
#include "QuillOptions.h"

#include <algorithm>
#include <string_view>

#include "QuillOptionTable.h"

namespace {

bool IsOption(std::string_view arg)
{
    // A single dash does not count, so a value with a leading minus, such as a negative longitude,
    // can be an argument.
    return arg.starts_with("--");
}

const QuillOptionRow* RowNamed(std::span<const QuillOptionRow* const> rows, std::string_view name)
{
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const QuillOptionRow* r) { return r->name == name; });
    return row == rows.end() ? nullptr : *row;
}

// The row's arguments that follow args[at]; at moves to the last one. False when one is missing.
bool TakeArguments(const std::vector<std::string>& args, size_t& at, const QuillOptionRow& row,
                   std::vector<std::string>& arguments)
{
    if (row.list) {
        while (at + 1 < args.size() && !IsOption(args[at + 1]))
            arguments.push_back(args[++at]);
        return !arguments.empty();
    }
    for (int i = 0; i < row.arguments; ++i) {
        const size_t next = at + 1 + static_cast<size_t>(i);
        if (next >= args.size() || IsOption(args[next]) || args[next].empty())
            return false;
        arguments.push_back(args[next]);
    }
    // Moves only once all arguments are there. With three arguments and at on 0, at becomes 3, and
    // the caller's ++i goes on with args[4].
    at += static_cast<size_t>(row.arguments);
    return true;
}

bool IsModifierOf(const QuillOptionRow& row, std::string_view arg)
{
    return std::find(row.modifiers.begin(), row.modifiers.end(), arg) != row.modifiers.end();
}

// The first option, in the order given, that needs what the command line lacks: a project, then
// a map window; false with its usage error.
bool HasWhatEachNeeds(const std::vector<const QuillOptionRow*>& given, const QuillOptions& options, std::string& error)
{
    // The pointer to member picks which of the two needs is looked up, so one loop serves both.
    const auto firstNeeding = [&](const char* QuillOptionRow::*need) -> const char* {
        for (const QuillOptionRow* row : given)
            if (row->*need)
                return row->*need;
        return nullptr;
    };
    const char* lack = options.project.IsEmpty() ? firstNeeding(&QuillOptionRow::needsProject) : nullptr;
    if (!lack && options.window.IsEmpty())
        lack = firstNeeding(&QuillOptionRow::needsWindow);
    if (lack)
        error = lack;
    return !lack;
}

}  // namespace

std::optional<QuillOptions> ParseQuillOptions(const std::vector<std::string>& args, std::string& error)
{
    return ParseQuillOptions(args, QuillOptionTable(), error);
}

std::optional<QuillOptions> ParseQuillOptions(const std::vector<std::string>& args,
                                              std::span<const QuillOptionRow* const> rows, std::string& error)
{
    QuillOptions options;
    std::vector<const QuillOptionRow*> given;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--help" || args[i] == "-h") {
            // Returns before HasWhatEachNeeds, so help is given even when a project or window is
            // lacking.
            options.help = true;
            return options;
        }
        const QuillOptionRow* row = RowNamed(rows, args[i]);
        if (!row) {
            error = "未知参数 " + args[i];
            return std::nullopt;
        }
        if (row->once && std::find(given.begin(), given.end(), row) != given.end()) {
            error = args[i] + " 只能给一次";
            return std::nullopt;
        }
        GivenOption option{row, {}, {}};
        if (!TakeArguments(args, i, *row, option.arguments)) {
            error = std::string(row->name) + row->missing;
            return std::nullopt;
        }
        // Modifiers count only directly after the arguments; anywhere else they are looked up as
        // options in their own right.
        while (i + 1 < args.size() && IsModifierOf(*row, args[i + 1]))
            option.modifiers.push_back(args[++i]);
        if (!row->keep(option, options, error))
            return std::nullopt;
        given.push_back(row);
    }
    if (!HasWhatEachNeeds(given, options, error))
        return std::nullopt;
    return options;
}

std::vector<const MapStep*> StepsInRunOrder(const QuillOptions& options)
{
    // The pointers refer into options.steps, so options must outlive the result and its steps must
    // not change meanwhile.
    std::vector<const MapStep*> order;
    for (const MapStep& step : options.steps)
        order.push_back(&step);
    // The sort has to be stable: steps with stages Events, Cells, Events run as Cells, first
    // Events, second Events.
    std::stable_sort(order.begin(), order.end(),
                     [](const MapStep* a, const MapStep* b) { return a->row->stage < b->row->stage; });
    return order;
}

std::string QuillUsage()
{
    std::string usage = kQuillSynopsis;
    usage += "\n\n";
    for (const QuillOptionRow* row : QuillOptionTable()) {
        usage += row->usage;
        usage += '\n';
    }
    return usage + "  -h, --help            显示本用法后结束";
}
