// Closing a loaded log while the map window shows it, as the data tree's close item does.
#include "options/OptionRows.h"

#include "QuillMainWindow.h"
#include "QuillOptions.h"
#include "options/OptionValues.h"

namespace {

bool KeepLog(const GivenOption& given, QuillOptions& options, std::string&)
{
    return AddStep(given, options, {given.arguments[0].c_str()});
}

bool CloseLog(QuillMainWindow& window, const CString&, const MapStep& step, CString* error)
{
    return window.CloseLog(step.values[0], error);
}

}  // namespace

const QuillOptionRow kCloseLogOption{
    .name = "--close-log",
    .arguments = 1,
    .needsWindow = "--close-log 需要 --window",
    .keep = KeepLog,
    .stage = StepStage::Interaction,
    .run = CloseLog,
    .usage = "  --close-log LOG       关闭已打开的日志 LOG（路径或文件名）：地图窗口先移去显示它的图层，\n"
             "                        图层全部移去的地图窗口随之关闭；可重复（需要 --window）",
};
