#include "QuillOptions.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>

#include "QuillSession.h"
#include "afx/window/Screenshot.h"
#include "basekit/naming/ProtocolNames.h"

namespace {

bool IsOption(std::string_view arg)
{
    return arg.starts_with("--");
}

// The network of a cell table by its name, compared without regard to case; null with the reason.
const CellNetwork* CellNetworkNamed(const std::string& option, const std::string& name, std::string& error)
{
    const int protocol = Protocol::CodeOfName(name);
    if (const CellNetwork* network = QuillSession::CellNetworkOf(protocol))
        return network;
    error = option + " 的网络 ";
    error += name;
    error += protocol == Protocol::kNone ? " 未知" : " 没有小区表";
    error += "，可用的网络：";
    error += QuillSession::CellNetworkNames();
    return nullptr;
}

// STREAM:PARAMETER, split at the last colon (stream names may hold one); false with the reason.
bool ParseShow(const std::string& text, ParameterShow& show, std::string& error)
{
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) {
        error = "--show 的参数应为 数据流:参数，而不是 " + text;
        return false;
    }
    show.stream = text.substr(0, colon).c_str();
    show.parameter = text.substr(colon + 1).c_str();
    return true;
}

}  // namespace

std::optional<QuillOptions> ParseQuillOptions(const std::vector<std::string>& args, std::string& error)
{
    QuillOptions options;
    auto single = [&](size_t& i, CString& target) {
        const std::string& option = args[i];
        if (!target.IsEmpty()) {
            error = option + " 只能给一次";
            return false;
        }
        if (i + 1 >= args.size() || IsOption(args[i + 1]) || args[i + 1].empty()) {
            error = option + " 缺少参数";
            return false;
        }
        target = args[++i].c_str();
        return true;
    };
    auto list = [&](size_t& i, std::vector<CString>& target) {
        const std::string& option = args[i];
        const size_t before = target.size();
        while (i + 1 < args.size() && !IsOption(args[i + 1]))
            target.emplace_back(args[++i].c_str());
        if (target.size() == before) {
            error = option + " 缺少文件";
            return false;
        }
        return true;
    };
    // An option followed by a network and one more argument (a file, a condition), both given;
    // keep receives them.
    auto networkWith = [&](size_t& i, const char* missing, const auto& keep) {
        const auto given = [&](size_t at) { return at < args.size() && !IsOption(args[at]) && !args[at].empty(); };
        if (!given(i + 1) || !given(i + 2)) {
            error = args[i] + missing;
            return false;
        }
        const CellNetwork* network = CellNetworkNamed(args[i], args[i + 1], error);
        if (!network)
            return false;
        keep(network, CString(args[i + 2].c_str()));
        i += 2;
        return true;
    };
    auto networkLayer = [&](size_t& i, std::vector<const CellNetwork*>& target) {
        if (i + 1 >= args.size() || IsOption(args[i + 1]) || args[i + 1].empty()) {
            error = args[i] + " 缺少网络";
            return false;
        }
        const CellNetwork* network = CellNetworkNamed(args[i], args[i + 1], error);
        if (!network)
            return false;
        if (std::find(target.begin(), target.end(), network) == target.end())
            target.push_back(network);
        ++i;
        return true;
    };
    auto commands = [&](size_t& i) {
        const size_t before = options.commands.size();
        while (i + 1 < args.size() && !IsOption(args[i + 1])) {
            const std::string& text = args[++i];
            char* end = nullptr;
            const unsigned long id = std::strtoul(text.c_str(), &end, 10);
            if (text.empty() || *end != '\0' || !std::isdigit(static_cast<unsigned char>(text[0])) || id == 0 ||
                id > 0xFFFF) {
                error = "--command 的命令号 " + text + " 不是 1 到 65535 的整数";
                return false;
            }
            options.commands.push_back(static_cast<UINT>(id));
        }
        if (options.commands.size() == before) {
            error = "--command 缺少命令号";
            return false;
        }
        return true;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        bool ok = false;
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            return options;
        }
        if (arg == "--project")
            ok = single(i, options.project);
        else if (arg == "--window")
            ok = single(i, options.window);
        else if (arg == "--screenshot")
            ok = single(i, options.screenshot);
        else if (arg == "--print-map")
            ok = single(i, options.printMap);
        else if (arg == "--log")
            ok = list(i, options.logs);
        else if (arg == "--map")
            ok = list(i, options.maps);
        else if (arg == "--save")
            ok = options.save = true;
        else if (arg == "--import-cells" || arg == "--replace-cells")
            ok = networkWith(i, " 缺少网络或文件", [&](const CellNetwork* network, const CString& file) {
                options.cellImports.push_back({network, file, arg == "--replace-cells"});
            });
        else if (arg == "--command")
            ok = commands(i);
        else if (arg == "--events") {
            CString stream;
            ok = single(i, stream);
            if (ok)
                options.eventStreams.push_back(stream);
        } else if (arg == "--trace") {
            CString log;
            ok = single(i, log);
            if (ok)
                options.traceLogs.push_back(log);
        } else if (arg == "--route") {
            const auto given = [&](size_t at) { return at < args.size() && !IsOption(args[at]) && !args[at].empty(); };
            ok = given(i + 1) && given(i + 2) && given(i + 3);
            if (ok) {
                options.routes.push_back({args[i + 1].c_str(), args[i + 2].c_str(), args[i + 3].c_str()});
                i += 3;
            } else {
                error = "--route 缺少点文件、线文件或数据流";
            }
        } else if (arg == "--show") {
            CString text;
            ParameterShow show;
            ok = single(i, text) && ParseShow(text.str(), show, error);
            if (ok)
                options.shows.push_back(show);
        }
        else if (arg == "--cell-query")
            ok = networkWith(i, " 缺少网络或条件", [&](const CellNetwork* network, const CString& condition) {
                options.cellQueries.push_back({network, condition});
            });
        else if (arg == "--cells")
            ok = networkLayer(i, options.cellLayers);
        else if (arg == "--sites")
            ok = networkLayer(i, options.siteLayers);
        else
            error = "未知参数 " + std::string(arg);
        if (!ok)
            return std::nullopt;
    }
    const bool screenshot = !options.screenshot.IsEmpty();
    const bool printMap = !options.printMap.IsEmpty();
    if (options.project.IsEmpty() && (!options.maps.empty() || !options.window.IsEmpty() || screenshot || printMap)) {
        error = "--window、--map、--print-map 和 --screenshot 需要 --project";
        return std::nullopt;
    }
    if (options.project.IsEmpty() && options.save) {
        error = "--save 需要 --project";
        return std::nullopt;
    }
    if (options.project.IsEmpty() && !options.cellImports.empty()) {
        error = std::string(options.cellImports.front().replace ? "--replace-cells" : "--import-cells") + " 需要 --project";
        return std::nullopt;
    }
    if ((!options.shows.empty() || !options.eventStreams.empty() || !options.traceLogs.empty() ||
         !options.routes.empty()) &&
        options.window.IsEmpty()) {
        error = "--show、--events、--trace 和 --route 需要 --window";
        return std::nullopt;
    }
    if ((!options.cellLayers.empty() || !options.siteLayers.empty() || !options.cellQueries.empty()) &&
        options.window.IsEmpty()) {
        error = "--cells、--sites 和 --cell-query 需要 --window";
        return std::nullopt;
    }
    if (!options.commands.empty() && options.window.IsEmpty()) {
        error = "--command 需要 --window";
        return std::nullopt;
    }
    if (screenshot && options.window.IsEmpty()) {
        error = "--screenshot 需要 --window";
        return std::nullopt;
    }
    if (screenshot && !afx::ScreenshotFormatOf(options.screenshot)) {
        error = "--screenshot " + options.screenshot.str() + " 的扩展名应为 .png、.jpg、.jpeg 或 .bmp（PNG、JPEG 或 BMP 图片）";
        return std::nullopt;
    }
    if (printMap && options.window.IsEmpty()) {
        error = "--print-map 需要 --window";
        return std::nullopt;
    }
    return options;
}
