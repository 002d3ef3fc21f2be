// Commands of the map window, chosen as its buttons and menu items choose them.
#include "options/OptionRows.h"

#include <cctype>
#include <cstdlib>

#include "QuillMainWindow.h"
#include "QuillOptions.h"
#include "UserReport.h"
#include "options/OptionValues.h"

namespace {

// Each id a whole number from 1 to 65535, written in decimal digits alone.
bool KeepCommands(const GivenOption& given, QuillOptions& options, std::string& error)
{
    std::vector<CString> ids;
    for (const std::string& text : given.arguments) {
        char* end = nullptr;
        const unsigned long id = std::strtoul(text.c_str(), &end, 10);
        if (text.empty() || *end != '\0' || !std::isdigit(static_cast<unsigned char>(text[0])) || id == 0 ||
            id > 0xFFFF) {
            error = "--command 的命令号 " + text + " 不是 1 到 65535 的整数";
            return false;
        }
        ids.emplace_back(text);
    }
    return AddStep(given, options, std::move(ids));
}

// A command that the map window refused or that failed, as its message said, fails the step;
// the other commands still run.
bool SendCommands(QuillMainWindow& window, const CString& mapName, const MapStep& step, CString* error)
{
    CString refused;
    for (const CString& id : step.values) {
        const int told = UserReport::RefusalsTold();
        window.SendMapCommand(mapName, static_cast<UINT>(std::strtoul(id.GetString(), nullptr, 10)));
        if (UserReport::RefusalsTold() != told)
            refused += (refused.IsEmpty() ? "" : " ") + id;
    }
    if (refused.IsEmpty())
        return true;
    if (error)
        error->Format("地图窗口 %s 的命令 %s 未能执行", mapName.GetString(), refused.GetString());
    return false;
}

}  // namespace

const QuillOptionRow kCommandOption{
    .name = "--command",
    .list = true,
    .missing = " 缺少命令号",
    .needsWindow = "--command 需要 --window",
    .keep = KeepCommands,
    .stage = StepStage::Interaction,
    .run = SendCommands,
    .usage = "  --command ID...       依次执行地图窗口的命令（工具栏按钮或菜单项的命令号，如 32627 比例尺）\n"
             "                        （需要 --window；在 --show、--events、--trace 和 --route 之后进行，\n"
             "                        与 --stream、--click 和 --close-log 按给出的顺序）",
};
