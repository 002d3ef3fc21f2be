// Cell tables imported into the project database before the logs and the map window, which then
// find the cells.
#include "options/OptionRows.h"

#include "QuillOptions.h"
#include "options/OptionValues.h"

namespace {

// The flag is a template argument, so the two rows below share one body and each still names a
// function of its own.
template <bool replace>
bool KeepImport(const GivenOption& given, QuillOptions& options, std::string& error)
{
    const CellNetwork* network = CellNetworkNamed(given, given.arguments[0], error);
    // Nothing is stored for an unknown network. The entry goes to cellImports instead of the map
    // steps, and ScreenshotTargetRefusal reads the same list to keep an output from overwriting a
    // table being imported.
    if (network)
        options.cellImports.push_back({network, given.arguments[1].c_str(), replace});
    return network != nullptr;
}

}  // namespace

// No stage and no run, unlike the rows that add a map step: keep only records the import.
const QuillOptionRow kImportCellsOption{
    .name = "--import-cells",
    .arguments = 2,
    .missing = " 缺少网络或文件",
    .needsProject = "--import-cells 需要 --project",
    .keep = KeepImport<false>,
    .usage = "  --import-cells NETWORK FILE\n"
             "                        把小区表 FILE（CSV）导入项目数据库，可重复；NETWORK 是网络名\n"
             "                        （如 TD-SCDMA、GSM、LTE，不分大小写）。没有 --window 和\n"
             "                        --screenshot 时不显示窗口，导入后结束；表中的行全部被拒绝时以失败结束",
};

const QuillOptionRow kReplaceCellsOption{
    .name = "--replace-cells",
    .arguments = 2,
    .missing = " 缺少网络或文件",
    .needsProject = "--replace-cells 需要 --project",
    .keep = KeepImport<true>,
    .usage = "  --replace-cells NETWORK FILE\n"
             "                        用小区表 FILE 替换项目数据库中网络 NETWORK 的全部小区，可重复；\n"
             "                        没有导入任何小区时原有的小区保持不变并以失败结束",
};
