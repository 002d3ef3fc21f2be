// The host's analyses on the map window: a stream's pilot pollution or neighbour optimisation
// shown, the host's current record moved, a problem segment of the automatic coverage chosen.
#include <charconv>
#include <cstdlib>
#include <optional>
#include <string>

#include "QuillMainWindow.h"
#include "QuillOptions.h"
#include "options/OptionRows.h"
#include "options/OptionValues.h"

namespace {

// The analyses by their names on the command line and their producers' subject types.
struct AnalysisName {
    const char* name;
    // Kept as decimal text in the step's first value by KeepAnalysis and turned back into a number
    // by ShowAnalysis.
    int key;
};
constexpr AnalysisName kAnalyses[] = {{"pilot-pollution", 16}, {"neighbour-optimisation", 21}};

// A whole number written in decimal digits (a sign allowed); none for anything else.
std::optional<int> WholeNumber(const std::string& text)
{
    int number = 0;
    // from_chars takes a leading minus but no plus sign and no blank, so "-5" is a number while
    // "+5" and " 5" are not.
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Three ways to fail: no digits or a value too large for int sets failure, and trailing text
    // leaves end short of the last character, as the x in "12x" does.
    if (failure != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return number;
}

// TEXT split at its first colon (after it, for --record, the message id: stream names may hold
// colons, so --record splits at the last).
bool Split(const std::string& text, bool last, std::string& before, std::string& after)
{
    // With last set, "a:b:7" gives "a:b" and "7"; without it, "a" and "b:7".
    const size_t colon = last ? text.rfind(':') : text.find(':');
    // Both sides must hold something: ":7", "a:" and a text without a colon are refused, and
    // before and after stay as they were.
    if (colon == std::string::npos || colon == 0 || colon + 1 == text.size())
        return false;
    before = text.substr(0, colon);
    after = text.substr(colon + 1);
    return true;
}

// Stores two values, the analysis key and then the stream: "pilot-pollution:S1" becomes "16" and
// "S1". ShowAnalysis reads them by these positions, so both functions must change together.
bool KeepAnalysis(const GivenOption& given, QuillOptions& options, std::string& error)
{
    std::string kind;
    std::string stream;
    // A text that doesn't split and a name missing from kAnalyses both fall through to the one
    // error below; only a match leaves the loop early.
    if (Split(given.arguments[0], false, kind, stream))
        for (const AnalysisName& analysis : kAnalyses)
            if (kind == analysis.name)
                return AddStep(given, options, {CString(std::to_string(analysis.key)), CString(stream)});
    error =
        "--analysis 的参数应为 pilot-pollution:数据流 或 neighbour-optimisation:数据流，而不是 " + given.arguments[0];
    return false;
}

// The values stand in the order KeepAnalysis stored them, while the window takes the stream before
// the key.
bool ShowAnalysis(QuillMainWindow& window, const CString& mapName, const MapStep& step, CString* error)
{
    return window.ShowAnalysis(mapName, step.values[1], std::atoi(step.values[0].GetString()), error);
}

bool KeepRecord(const GivenOption& given, QuillOptions& options, std::string& error)
{
    std::string stream;
    std::string id;
    // The id is checked here and stored as text. SelectRecord converts it with atoi, which can't
    // report a bad number, so this test has to stay in front of it.
    if (Split(given.arguments[0], true, stream, id) && WholeNumber(id))
        return AddStep(given, options, {CString(stream), CString(id)});
    error = "--record 的参数应为 数据流:MessageID，而不是 " + given.arguments[0];
    return false;
}

// The map name goes unused: the record is chosen by stream and id alone.
bool SelectRecord(QuillMainWindow& window, const CString&, const MapStep& step, CString* error)
{
    return window.SelectRecord(step.values[0], std::atoi(step.values[1].GetString()), error);
}

// Both halves must be whole numbers. As the split is at the first colon, "1:2:3" leaves "2:3" for
// the segment and is refused.
bool KeepSegment(const GivenOption& given, QuillOptions& options, std::string& error)
{
    std::string category;
    std::string segment;
    if (Split(given.arguments[0], false, category, segment) && WholeNumber(category) && WholeNumber(segment))
        return AddStep(given, options, {CString(category), CString(segment)});
    error = "--segment 的参数应为 问题类别(0-6):路段编号，而不是 " + given.arguments[0];
    return false;
}

bool SelectSegment(QuillMainWindow& window, const CString&, const MapStep& step, CString* error)
{
    // Category first, then segment, as KeepSegment stored them; both are known to parse by now.
    return window.SelectSegment(std::atoi(step.values[0].GetString()), std::atoi(step.values[1].GetString()), error);
}

}  // namespace

const QuillOptionRow kAnalysisOption{
    .name = "--analysis",
    .arguments = 1,
    .needsWindow = "--analysis 需要 --window",
    .keep = KeepAnalysis,
    .stage = StepStage::Interaction,
    .run = ShowAnalysis,
    .usage = "  --analysis pilot-pollution:STREAM | neighbour-optimisation:STREAM\n"
             "                        对已打开的数据流 STREAM 做导频污染分析或邻区优化分析，并在地图窗口中\n"
             "                        显示结果图层；可重复（需要 --window）",
};

const QuillOptionRow kRecordOption{
    .name = "--record",
    .arguments = 1,
    .needsWindow = "--record 需要 --window",
    .keep = KeepRecord,
    .stage = StepStage::Interaction,
    .run = SelectRecord,
    .usage = "  --record STREAM:MESSAGEID\n"
             "                        把数据流 STREAM 中 MessageID 为 MESSAGEID 的记录设为当前记录，显示它的\n"
             "                        图层随之定位；可重复（需要 --window）",
};

const QuillOptionRow kSegmentOption{
    .name = "--segment",
    .arguments = 1,
    .needsWindow = "--segment 需要 --window",
    .keep = KeepSegment,
    .stage = StepStage::Interaction,
    .run = SelectSegment,
    .usage = "  --segment CATEGORY:N  在当前数据流的覆盖自动化分析中选中问题类别 CATEGORY（0 弱覆盖、1 过覆盖、\n"
             "                        2 强干扰、3 针尖覆盖、4 下行无主覆盖、5 漏加同频邻区、6 室内信号泄漏）的\n"
             "                        第 N 个问题路段（需要 --window）",
};
