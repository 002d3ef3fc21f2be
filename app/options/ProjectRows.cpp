// The options that set the run up and say what it leaves behind: the project, its logs and map
// files, the map window, and the outputs of a run without a display.
#include "options/OptionRows.h"

#include "QuillOptions.h"
#include "afx/window/Screenshot.h"

namespace {

// One message for the four options it names, shared by their rows, so it must change when one of
// them does.
constexpr const char* kNeedsProject = "--window、--map、--print-map 和 --screenshot 需要 --project";

// The member to fill is a template argument, so each use, such as KeepText<&QuillOptions::window>,
// is a function of its own with the plain signature that a row's keep takes.
template <CString QuillOptions::*text>
bool KeepText(const GivenOption& given, QuillOptions& options, std::string&)
{
    // A plain assignment: a second value would replace the first. The rows that use this are
    // marked once.
    options.*text = given.arguments[0].c_str();
    return true;
}

template <std::vector<CString> QuillOptions::*files>
bool KeepFiles(const GivenOption& given, QuillOptions& options, std::string&)
{
    // Files are appended, so an option given again adds to the earlier files, and their order is
    // kept.
    for (const std::string& file : given.arguments)
        (options.*files).emplace_back(file.c_str());
    return true;
}

bool KeepSave(const GivenOption&, QuillOptions& options, std::string&)
{
    // Only a flag is set and no step is added, so the place of the option among the others on the
    // command line leaves no trace here.
    options.save = true;
    return true;
}

bool KeepSerialRoad(const GivenOption&, QuillOptions& options, std::string&)
{
    options.serialRoad = true;
    return true;
}

bool KeepScreenshot(const GivenOption& given, QuillOptions& options, std::string& error)
{
    const CString path(given.arguments[0].c_str());
    // The format is settled from the path before anything is stored, so a wrong extension is told
    // while the options are read and options.screenshot keeps its earlier value.
    if (!afx::ScreenshotFormatOf(path)) {
        error = "--screenshot " + path.str() + " 的扩展名应为 .png、.jpg、.jpeg 或 .bmp（PNG、JPEG 或 BMP 图片）";
        return false;
    }
    options.screenshot = path;
    return true;
}

}  // namespace

// The rows here have no stage and no run function: their keep functions write straight into
// members of QuillOptions instead of adding steps for the map window.
const QuillOptionRow kProjectOption{
    .name = "--project",
    .arguments = 1,
    .once = true,
    .keep = KeepText<&QuillOptions::project>,
    .usage = "  --project DIR         打开项目文件夹",
};

// Not marked once, unlike --project: KeepFiles gathers the files of several --log options into one
// list.
const QuillOptionRow kLogOption{
    .name = "--log",
    .list = true,
    .missing = " 缺少文件",
    .keep = KeepFiles<&QuillOptions::logs>,
    .usage = "  --log FILE...         打开日志文件",
};

const QuillOptionRow kSerialLogOption{
    .name = "--serial-log",
    .once = true,
    .keep = KeepSerialRoad,
    .usage = "  --serial-log          用单个线程逐行读取日志，并逐条把采样点加到图层（以往的方式，\n"
             "                        供性能对比）",
};

// Has a project requirement but no window one, because map files can also be named when no window
// is given.
const QuillOptionRow kMapOption{
    .name = "--map",
    .list = true,
    .missing = " 缺少文件",
    .needsProject = kNeedsProject,
    .keep = KeepFiles<&QuillOptions::maps>,
    .usage = "  --map FILE...         把地图文件加到地图窗口；不显示窗口时，有文件无法打开则照常画出其余的，\n"
             "                        最后以失败结束",
};

const QuillOptionRow kWindowOption{
    .name = "--window",
    .arguments = 1,
    .once = true,
    .needsProject = kNeedsProject,
    .keep = KeepText<&QuillOptions::window>,
    .usage = "  --window NAME         打开这个名称的地图窗口",
};

// States both requirements. Each has its own message, so the user is told which of the two options
// is absent.
const QuillOptionRow kPrintMapOption{
    .name = "--print-map",
    .arguments = 1,
    .once = true,
    .needsProject = kNeedsProject,
    .needsWindow = "--print-map 需要 --window",
    .keep = KeepText<&QuillOptions::printMap>,
    .usage = "  --print-map OUT.pdf   不显示窗口，把地图窗口打印到 PDF 文件后结束（需要 --project 和 --window），\n"
             "                        OUT.pdf 不能覆盖的文件与 OUT.png 相同",
};

// Has its own message because the shared one does not name --save. It asks for no window, since
// what is saved is the project.
const QuillOptionRow kSaveOption{
    .name = "--save",
    .needsProject = "--save 需要 --project",
    .keep = KeepSave,
    .usage = "  --save                不显示窗口，保存项目（地图窗口的位置、图层与绘图）后结束（需要 --project）",
};

// KeepScreenshot is used in place of KeepText because the extension has to be checked; the path is
// otherwise stored in the same way.
const QuillOptionRow kScreenshotOption{
    .name = "--screenshot",
    .arguments = 1,
    .once = true,
    .needsProject = kNeedsProject,
    .needsWindow = "--screenshot 需要 --window",
    .keep = KeepScreenshot,
    .usage = "  --screenshot OUT.png  不显示窗口，把主窗口存为图片后结束（需要 --project 和 --window）；图片格式\n"
             "                        由扩展名决定（不分大小写）：.png 为 PNG，.jpg 或 .jpeg 为 JPEG，.bmp 为 BMP；\n"
             "                        OUT.png 不能是本次打开的日志、导入的小区表、地图文件及其同名附属文件，\n"
             "                        也不能是项目文件夹本身、project.json 或 Data/、Map/ 中的文件；\n"
             "                        已存在的 OUT.png 必须是普通文件（不能是文件夹、命名管道或设备）",
};
