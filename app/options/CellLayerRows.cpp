// The project's cells on the map window: a network's cells, its sites, and the cells that meet a
// condition.
#include "options/OptionRows.h"

#include <algorithm>

#include "QuillMainWindow.h"
#include "QuillOptions.h"
#include "QuillSession.h"
#include "options/OptionValues.h"

namespace {

// One text for all three rows, so whichever of these options lacks its window, the message names
// them together.
constexpr const char* kNeedsWindow = "--cells、--sites 和 --cell-query 需要 --window";

// A network given twice is shown once.
bool KeepNetworkLayer(const GivenOption& given, QuillOptions& options, std::string& error)
{
    const CellNetwork* network = CellNetworkNamed(given, given.arguments[0], error);
    if (!network)
        return false;
    const CString name = network->name;
    // A duplicate has the same row and the same network name. The row is compared first, so
    // values.front() is read only from steps this function added, which hold one value. "--cells
    // GSM" and "--sites GSM" differ in their row and both stay.
    const bool shown = std::any_of(options.steps.begin(), options.steps.end(), [&](const MapStep& step) {
        return step.row == given.row && step.values.front() == name;
    });
    // A repeated network counts as success and adds no step; otherwise the result is that of
    // AddStep.
    return shown || AddStep(given, options, {name});
}

template <NetworkLayerKind kind>
bool ShowNetworkLayer(QuillMainWindow& window, const CString& mapName, const MapStep& step, CString* error)
{
    // The step holds just the network's name, so the network is looked up again from it when the
    // step runs.
    return window.ShowNetworkLayer(mapName, CellNetworkOfName(step.values[0]), kind, error);
}

// Unlike KeepNetworkLayer, this doesn't look for duplicates: one network may be queried with
// several conditions, and each adds a step.
bool KeepCellQuery(const GivenOption& given, QuillOptions& options, std::string& error)
{
    const CellNetwork* network = CellNetworkNamed(given, given.arguments[0], error);
    // The condition is stored as given, without a check here; an unknown network ends the
    // expression before AddStep is reached.
    return network && AddStep(given, options, {network->name, given.arguments[1].c_str()});
}

bool ShowCellQuery(QuillMainWindow& window, const CString& mapName, const MapStep& step, CString* error)
{
    return window.ShowCellQuery(mapName, CellNetworkOfName(step.values[0]), step.values[1], error);
}

}  // namespace

const QuillOptionRow kCellsOption{
    .name = "--cells",
    .arguments = 1,
    .missing = " 缺少网络",
    .needsWindow = kNeedsWindow,
    .keep = KeepNetworkLayer,
    .stage = StepStage::Cells,
    .run = ShowNetworkLayer<NetworkLayerKind::Cells>,
    .usage = "  --cells NETWORK       在地图窗口中显示项目数据库中这个网络的小区，可重复",
};

// Shares keep with --cells; the stage and the kind given to ShowNetworkLayer set the two apart.
const QuillOptionRow kSitesOption{
    .name = "--sites",
    .arguments = 1,
    .missing = " 缺少网络",
    .needsWindow = kNeedsWindow,
    .keep = KeepNetworkLayer,
    .stage = StepStage::Sites,
    .run = ShowNetworkLayer<NetworkLayerKind::Sites>,
    .usage = "  --sites NETWORK       在地图窗口中显示这个网络小区所在的基站及其名称，可重复",
};

const QuillOptionRow kCellQueryOption{
    .name = "--cell-query",
    .arguments = 2,
    .missing = " 缺少网络或条件",
    .needsWindow = kNeedsWindow,
    .keep = KeepCellQuery,
    .stage = StepStage::CellQueries,
    .run = ShowCellQuery,
    .usage = "  --cell-query NETWORK CONDITION\n"
             "                        小区元素查询：在地图窗口中只显示这个网络满足条件 CONDITION 的小区\n"
             "                        （如 \"CI = 101\"），可重复（需要 --window）",
};
