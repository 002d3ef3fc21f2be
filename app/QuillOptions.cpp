#include "QuillOptions.h"

#include <string_view>

namespace {

bool IsOption(std::string_view arg)
{
    return arg.starts_with("--");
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
        else if (arg == "--log")
            ok = list(i, options.logs);
        else if (arg == "--map")
            ok = list(i, options.maps);
        else
            error = "未知参数 " + std::string(arg);
        if (!ok)
            return std::nullopt;
    }
    if (options.project.IsEmpty() && (!options.maps.empty() || !options.window.IsEmpty() || options.Headless())) {
        error = "--window、--map 和 --screenshot 需要 --project";
        return std::nullopt;
    }
    if (options.Headless() && options.window.IsEmpty()) {
        error = "--screenshot 需要 --window";
        return std::nullopt;
    }
    return options;
}
