// What the loaded logs show on the map window: a stream's parameter and events, a log's trace,
// and a stream spread along a predefined drive route.
#include "options/OptionRows.h"

#include "QuillMainWindow.h"
#include "QuillOptions.h"
#include "options/OptionValues.h"

namespace {

// Shared by the rows of the four options it names.
constexpr const char* kNeedsWindow = "--show、--events、--trace 和 --route 需要 --window";

bool KeepArguments(const GivenOption& given, QuillOptions& options, std::string&)
{
    // Copies the arguments unchecked and in their given order. The run functions read them by
    // position, so values[0] is the stream for --events and the log for --trace.
    return AddStep(given, options, {given.arguments.begin(), given.arguments.end()});
}

// STREAM:PARAMETER, split at the last colon (stream names may hold one).
bool KeepShow(const GivenOption& given, QuillOptions& options, std::string& error)
{
    const std::string& text = given.arguments[0];
    // For "A:1:P" the last colon is at 3, which gives the stream "A:1" and the parameter "P". A
    // parameter name that holds a colon would therefore be split in the wrong place.
    const size_t colon = text.rfind(':');
    // Refuses a text without a colon, with nothing before it or with nothing after it, so both
    // values of the step are non-empty.
    if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) {
        error = "--show 的参数应为 数据流:参数，而不是 " + text;
        return false;
    }
    return AddStep(given, options, {text.substr(0, colon), text.substr(colon + 1)});
}

bool ShowParameter(QuillMainWindow& window, const CString& mapName, const MapStep& step, CString* error)
{
    // values[0] is the stream and values[1] the parameter, as KeepShow split them.
    return window.ShowParameter(mapName, step.values[0], step.values[1], error);
}

bool ShowEvents(QuillMainWindow& window, const CString& mapName, const MapStep& step, CString* error)
{
    return window.ShowEvents(mapName, step.values[0], error);
}

bool ShowTrace(QuillMainWindow& window, const CString& mapName, const MapStep& step, CString* error)
{
    return window.ShowTrace(mapName, step.values[0], error);
}

bool ShowRoute(QuillMainWindow& window, const CString& mapName, const MapStep& step, CString* error)
{
    // The three values are the point file, the line file and the stream, in the order of the usage
    // text. Reading them by index relies on the row's count of three arguments.
    return window.ShowRoute(mapName, {step.values[0], step.values[1], step.values[2]}, error);
}

}  // namespace

// The stage, and not just the place on the command line, sets these rows apart: --show, --events,
// --trace and --route each have a stage of their own, while the steps that act on the shown map
// share Interaction.
const QuillOptionRow kShowOption{
    .name = "--show",
    .arguments = 1,
    .needsWindow = kNeedsWindow,
    .keep = KeepShow,
    .stage = StepStage::Parameters,
    .run = ShowParameter,
    .usage = "  --show STREAM:PARAMETER\n"
             "                        在地图窗口中按参数 PARAMETER 显示已打开的数据流 STREAM 的采样点，\n"
             "                        可重复（需要 --window）",
};

const QuillOptionRow kEventsOption{
    .name = "--events",
    .arguments = 1,
    .needsWindow = kNeedsWindow,
    .keep = KeepArguments,
    .stage = StepStage::Events,
    .run = ShowEvents,
    .usage = "  --events STREAM       在地图窗口中显示已打开的数据流 STREAM 的事件，可重复（需要 --window）",
};

const QuillOptionRow kTraceOption{
    .name = "--trace",
    .arguments = 1,
    .needsWindow = kNeedsWindow,
    .keep = KeepArguments,
    .stage = StepStage::Traces,
    .run = ShowTrace,
    .usage = "  --trace LOG           在地图窗口中显示已打开的日志 LOG 的路测轨迹，可重复（需要 --window）",
};

// Of the rows here, this one alone takes more than one argument, so its message for a short list
// names all three. Its steps carry the Routes stage because, as the usage says, routes are laid
// before --show and --events are carried out.
const QuillOptionRow kRouteOption{
    .name = "--route",
    .arguments = 3,
    .missing = " 缺少点文件、线文件或数据流",
    .needsWindow = kNeedsWindow,
    .keep = KeepArguments,
    .stage = StepStage::Routes,
    .run = ShowRoute,
    .usage = "  --route POINT.shp LINE.shp STREAM\n"
             "                        把预定义测试路线（点文件和线文件）放到地图窗口，并把数据流 STREAM 的\n"
             "                        采样点沿路线均匀分布（需要 --window；在 --show 和 --events 之前进行）",
};
