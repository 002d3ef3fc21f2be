#pragma once
// The host's command line:
//   quill [--project DIR [--import-cells NETWORK FILE]... [--replace-cells NETWORK FILE]... [--log FILE...] [--map FILE...]
//          [--window NAME [--cells NETWORK]... [--sites NETWORK]... [--cell-query NETWORK CONDITION]...
//           [--show STREAM:PARAMETER]... [--events STREAM]... [--trace LOG]... [--route POINT.shp LINE.shp STREAM]...
//           [--command ID...]] [--save]] [--print-map OUT.pdf] [--screenshot OUT.png]
//   quill --help
// --log and --map take every following argument up to the next option and may repeat;
// --import-cells takes a network and a cell table and may repeat, and so does --replace-cells, whose
// table takes the place of the network's cells in the project; --cells shows a network's cells
// in the map window, --sites their sites, and both may repeat (a network given twice is shown once);
// --cell-query (repeatable) shows the network's cells that meet a condition alone. With --screenshot the host
// runs without a display: it opens the project, imports the cell tables, opens the logs and the
// map window, writes a picture of the main window in the format its extension names (.png,
// .jpg or .jpeg, .bmp, in any case; another extension is a usage error) and ends; with --print-map it prints the map window
// into a PDF file (before the screenshot, when both are given) and ends. Cell tables imported without --window
// and --screenshot are imported without a display too, and the run ends there. --show (repeatable)
// shows a loaded stream's parameter on the map window, --events (repeatable) a stream's events and
// --trace (repeatable) a loaded log's trace. --save stores the open map windows (with their layers
// and drawings) in the project without a display, as the project menu's save does, before the map
// is printed or a screenshot taken; the run then ends. --help (or -h) asks for the usage and
// nothing else.

#include <optional>
#include <string>
#include <vector>

#include "afx/core/CString.h"

struct CellNetwork;

// A cell table to import into the project database.
struct CellImport {
    const CellNetwork* network;  // one of QuillSession::CellNetworks()
    CString file;
    bool replace = false;  // the table's cells take the place of the network's cells
};

// A stream without positions placed along a predefined drive route (its point and line files).
struct RouteSpread {
    CString pointFile;
    CString lineFile;
    CString stream;
};

// A cell element query: the network's cells that meet the condition, alone on the map window.
struct CellQuery {
    const CellNetwork* network;
    CString condition;
};

// A stream's parameter to show on the map window.
struct ParameterShow {
    CString stream;
    CString parameter;
};

struct QuillOptions {
    CString project;
    std::vector<CellImport> cellImports;
    std::vector<const CellNetwork*> cellLayers;  // each once, in the order given
    std::vector<const CellNetwork*> siteLayers;
    std::vector<CellQuery> cellQueries;
    std::vector<CString> logs;
    std::vector<CString> maps;
    CString window;
    std::vector<ParameterShow> shows;
    std::vector<CString> eventStreams;
    std::vector<CString> traceLogs;
    std::vector<RouteSpread> routes;
    CString printMap;
    // Commands of the map window, chosen in order once it shows.
    std::vector<UINT> commands;
    CString screenshot;
    bool save = false;
    bool help = false;

    // Runs without a display: to print the map, to write the screenshot, to save the project, or
    // to import cell tables and end.
    bool Headless() const
    {
        return !printMap.IsEmpty() || !screenshot.IsEmpty() || save || (!cellImports.empty() && window.IsEmpty());
    }
};

// args are the arguments after the program name; nullopt with the reason on a usage error.
// --help ends the parse: what came before it was valid, what follows is not looked at.
std::optional<QuillOptions> ParseQuillOptions(const std::vector<std::string>& args, std::string& error);

inline constexpr const char* kQuillUsage =
    "usage: quill [--project DIR [--import-cells NETWORK FILE]... [--replace-cells NETWORK FILE]...\n"
    "                    [--log FILE...] [--map FILE...]\n"
    "                    [--window NAME [--cells NETWORK]... [--sites NETWORK]... [--cell-query NETWORK CONDITION]...\n"
    "                     [--show STREAM:PARAMETER]... [--events STREAM]... [--trace LOG]... [--route POINT.shp LINE.shp STREAM]...\n"
    "                     [--command ID...]] [--save]]\n"
    "                    [--print-map OUT.pdf] [--screenshot OUT.png]\n"
    "       quill --help\n"
    "\n"
    "  --project DIR         打开项目文件夹\n"
    "  --import-cells NETWORK FILE\n"
    "                        把小区表 FILE（CSV）导入项目数据库，可重复；NETWORK 是网络名\n"
    "                        （如 TD-SCDMA、GSM、LTE，不分大小写）。没有 --window 和\n"
    "                        --screenshot 时不显示窗口，导入后结束；表中的行全部被拒绝时以失败结束\n"
    "  --replace-cells NETWORK FILE\n"
    "                        用小区表 FILE 替换项目数据库中网络 NETWORK 的全部小区，可重复；\n"
    "                        没有导入任何小区时原有的小区保持不变并以失败结束\n"
    "  --log FILE...         打开日志文件\n"
    "  --map FILE...         把地图文件加到地图窗口；不显示窗口时，有文件无法打开则照常画出其余的，\n"
    "                        最后以失败结束\n"
    "  --window NAME         打开这个名称的地图窗口\n"
    "  --cells NETWORK       在地图窗口中显示项目数据库中这个网络的小区，可重复\n"
    "  --sites NETWORK       在地图窗口中显示这个网络小区所在的基站及其名称，可重复\n"
    "  --cell-query NETWORK CONDITION\n"
    "                        小区元素查询：在地图窗口中只显示这个网络满足条件 CONDITION 的小区\n"
    "                        （如 \"CI = 101\"），可重复（需要 --window）\n"
    "  --print-map OUT.pdf   不显示窗口，把地图窗口打印到 PDF 文件后结束（需要 --project 和 --window），\n"
    "                        OUT.pdf 不能覆盖的文件与 OUT.png 相同\n"
    "  --show STREAM:PARAMETER\n"
    "                        在地图窗口中按参数 PARAMETER 显示已打开的数据流 STREAM 的采样点，\n"
    "                        可重复（需要 --window）\n"
    "  --command ID...       依次执行地图窗口的命令（工具栏按钮或菜单项的命令号，如 32627 比例尺）\n"
    "  --save                不显示窗口，保存项目（地图窗口的位置、图层与绘图）后结束（需要 --project）\n"
    "  --events STREAM       在地图窗口中显示已打开的数据流 STREAM 的事件，可重复（需要 --window）\n"
    "  --trace LOG           在地图窗口中显示已打开的日志 LOG 的路测轨迹，可重复（需要 --window）\n"
    "  --route POINT.shp LINE.shp STREAM\n"
    "                        把预定义测试路线（点文件和线文件）放到地图窗口，并把数据流 STREAM 的\n"
    "                        采样点沿路线均匀分布（需要 --window；在 --show 和 --events 之前进行）\n"
    "  --screenshot OUT.png  不显示窗口，把主窗口存为图片后结束（需要 --project 和 --window）；图片格式\n"
    "                        由扩展名决定（不分大小写）：.png 为 PNG，.jpg 或 .jpeg 为 JPEG，.bmp 为 BMP；\n"
    "                        OUT.png 不能是本次打开的日志、导入的小区表、地图文件及其同名附属文件，\n"
    "                        也不能是项目文件夹本身、project.json 或 Data/、Map/ 中的文件；\n"
    "                        已存在的 OUT.png 必须是普通文件（不能是文件夹、命名管道或设备）\n"
    "  -h, --help            显示本用法后结束";
