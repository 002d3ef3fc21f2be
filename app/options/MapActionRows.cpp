// What the user does on the map window once it shows: a loaded stream made the active one, and a
// cell clicked with the current tool.
#include <optional>
#include <string_view>

#include "QuillMainWindow.h"
#include "QuillOptions.h"
#include "QuillSession.h"
#include "options/OptionRows.h"
#include "options/OptionValues.h"

namespace {

bool KeepStream(const GivenOption& given, QuillOptions& options, std::string&)
{
    return AddStep(given, options, {given.arguments[0].c_str()});
}

bool ActivateStream(QuillMainWindow& window, const CString& mapName, const MapStep& step, CString* error)
{
    return window.ActivateStream(mapName, step.values[0], error);
}

constexpr std::string_view kClickKeys[] = {"--ctrl", "--shift"};

// The cell as NETWORK, CI and LAC; one key at most.
bool KeepClick(const GivenOption& given, QuillOptions& options, std::string& error)
{
    const std::optional<NamedCell> cell = CellNamed(given, given.arguments[0], error);
    if (!cell)
        return false;
    if (given.modifiers.size() > 1) {
        error = "--click 后只能跟 --ctrl 和 --shift 中的一个";
        return false;
    }
    return AddStep(given, options, CellValues(*cell));
}

// The key mask of the click: 1 Shift, 2 Ctrl.
short ClickKeys(const MapStep& step)
{
    short keys = 0;
    for (const CString& key : step.modifiers)
        keys |= key == "--ctrl" ? 2 : 1;
    return keys;
}

bool ClickCell(QuillMainWindow& window, const CString& mapName, const MapStep& step, CString* error)
{
    const NamedCell cell = CellOfValues(step.values);
    return window.ClickCell(mapName, *cell.network, cell.ci, cell.lac, ClickKeys(step), error);
}

}  // namespace

const QuillOptionRow kStreamOption{
    .name = "--stream",
    .arguments = 1,
    .needsWindow = "--stream 需要 --window",
    .keep = KeepStream,
    .stage = StepStage::Interaction,
    .run = ActivateStream,
    .usage = "  --stream NAME         把已打开的数据流 NAME 设为当前数据流，地图窗口随之选中它，其后的分析命令\n"
             "                        作用于它（需要 --window）",
};

const QuillOptionRow kClickOption{
    .name = "--click",
    .arguments = 1,
    .needsWindow = "--click 需要 --window",
    .modifiers = kClickKeys,
    .keep = KeepClick,
    .stage = StepStage::Interaction,
    .run = ClickCell,
    .usage = "  --click NETWORK:CI[:LAC] [--ctrl|--shift]\n"
             "                        以地图窗口当前的工具点击这个网络的小区（地图先以小区为中心；GSM 小区\n"
             "                        还要给 LAC），后跟 --ctrl 或 --shift 时按住 Ctrl 或 Shift 键点击；\n"
             "                        可重复（需要 --window）",
};
