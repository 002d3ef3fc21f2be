// What the user does on the map window once it shows: a loaded stream made the active one, a cell
// clicked and a rectangle dragged with the current tool.
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string_view>

#include "QuillMainWindow.h"
#include "QuillOptions.h"
#include "QuillSession.h"
#include "options/OptionRows.h"
#include "options/OptionValues.h"

namespace {

bool KeepStream(const GivenOption& given, QuillOptions& options, std::string&)
{
    // The name is kept as given; whether such a stream is loaded is left to ActivateStream, whose
    // window call reports through its own error.
    return AddStep(given, options, {given.arguments[0].c_str()});
}

bool ActivateStream(QuillMainWindow& window, const CString& mapName, const MapStep& step, CString* error)
{
    return window.ActivateStream(mapName, step.values[0], error);
}

// The row below offers these two keys. ClickKeys counts whatever is not "--ctrl" as Shift, so a
// third key added here needs a case there too.
constexpr std::string_view kClickKeys[] = {"--ctrl", "--shift"};

// The cell as NETWORK, CI and LAC; one key at most.
bool KeepClick(const GivenOption& given, QuillOptions& options, std::string& error)
{
    // CellNamed has already written the error when it returns nothing, so the failure is passed on
    // as it is.
    const std::optional<NamedCell> cell = CellNamed(given, given.arguments[0], error);
    if (!cell)
        return false;
    if (given.modifiers.size() > 1) {
        error = "--click 后只能跟 --ctrl 和 --shift 中的一个";
        return false;
    }
    // The cell becomes three texts: network name, CI and LAC. An omitted LAC is written as -255,
    // so ClickCell finds three values either way.
    return AddStep(given, options, CellValues(*cell));
}

// The key mask of the click: 1 Shift, 2 Ctrl.
short ClickKeys(const MapStep& step)
{
    // With no key the mask stays 0, a plain click.
    short keys = 0;
    for (const CString& key : step.modifiers)
        keys |= key == "--ctrl" ? 2 : 1;
    return keys;
}

bool ClickCell(QuillMainWindow& window, const CString& mapName, const MapStep& step, CString* error)
{
    // Turns the three texts back into a cell. The network is looked up by name again, which
    // succeeds because KeepClick accepted that name.
    const NamedCell cell = CellOfValues(step.values);
    return window.ClickCell(mapName, *cell.network, cell.ci, cell.lac, ClickKeys(step), error);
}

constexpr std::string_view kDragKeys[] = {"--shift"};

// LON1,LAT1,LON2,LAT2: four numbers, longitudes from -180 to 180 and latitudes from -90 to 90.
bool KeepDrag(const GivenOption& given, QuillOptions& options, std::string& error)
{
    const std::string& text = given.arguments[0];
    std::vector<CString> corners;
    std::stringstream parts(text);
    std::string part;
    while (std::getline(parts, part, ',')) {
        char* end = nullptr;
        const double value = std::strtod(part.c_str(), &end);
        // The count of corners kept so far tells what comes next: at 0 and 2 a longitude, at 1 and
        // 3 a latitude. In "116,39.6,117,40.3" the 39.6 is read with one corner kept, so its limit
        // is 90.
        const double limit = corners.size() % 2 == 0 ? 180.0 : 90.0;
        // The range test is written as a negation so that NaN, which strtod reads from "nan", is
        // refused: both comparisons are false for it.
        if (part.empty() || *end != '\0' || !(value >= -limit && value <= limit)) {
            // Clearing makes the count check after the loop fail. Without it "1,2,3,4,x" would
            // pass, since four good corners are already kept when the 'x' is met.
            corners.clear();
            break;
        }
        corners.emplace_back(part.c_str());
    }
    // getline yields no empty part after a final comma, so "1,2,3,4," also gives four corners and
    // needs its own test. An empty text has no corners, and the first condition settles it before
    // back() is called.
    if (corners.size() != 4 || text.back() == ',') {
        error = "--drag 的 " + text + " 不是 经度1,纬度1,经度2,纬度2";
        return false;
    }
    return AddStep(given, options, std::move(corners));
}

bool Drag(QuillMainWindow& window, const CString& mapName, const MapStep& step, CString* error)
{
    // KeepDrag kept exactly four checked numbers, so the indexes 0 to 3 exist and strtod needs no
    // end check here.
    double corners[4] = {};
    for (std::size_t i = 0; i < 4; ++i)
        corners[i] = std::strtod(step.values[i].GetString(), nullptr);
    // The row's only modifier is --shift, so the presence of one means Shift; 1 is also the Shift
    // bit in ClickKeys.
    return window.DragOnMap(mapName, corners, step.modifiers.empty() ? 0 : 1, error);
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

const QuillOptionRow kDragOption{
    .name = "--drag",
    .arguments = 1,
    .needsWindow = "--drag 需要 --window",
    .modifiers = kDragKeys,
    .keep = KeepDrag,
    .stage = StepStage::Interaction,
    .run = Drag,
    .usage = "  --drag LON1,LAT1,LON2,LAT2 [--shift]\n"
             "                        以地图窗口当前的工具从 (LON1,LAT1) 向 (LON2,LAT2) 拖出矩形（度），\n"
             "                        后跟 --shift 时按住 Shift 键拖动；可重复（需要 --window）",
};
