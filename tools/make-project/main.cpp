// make-project: writes a deterministic sample project.
//   make-project --out DIR [--seed N] [--sites N] [--messages N] [--neighbours N] [--scan N]
//                [--networks td,gsm,lte]

#include "make-project/SampleProject.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {
// Gives 2 for a wrong command line, so that main can return the call itself; failures during the
// work end with 1 instead.
int Usage()
{
    std::fprintf(stderr, "usage: make-project --out DIR [--seed N] [--sites N] [--messages N] [--neighbours N] "
                         "[--scan N] [--networks td,gsm,lte]\n");
    return 2;
}

// The whole text must be a decimal number: "12" gives 12, while "", "12x" and "-3" throw, which
// main reports with exit status 1.
long Number(const char* text)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (!*text || *end || value < 0)
        throw std::invalid_argument(std::string("not a count: ") + text);
    return value;
}
}  // namespace

int main(int argc, char** argv)
{
    SampleProjectOptions options;
    std::string out;
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string_view arg = argv[i];
            // Every option takes a value, so a name in the last place ends in the usage text. The
            // test has to come before the read, which moves i on to the value.
            if (i + 1 >= argc)
                return Usage();
            const char* value = argv[++i];
            if (arg == "--out")
                out = value;
            else if (arg == "--seed")
                options.seed = static_cast<std::uint64_t>(Number(value));
            else if (arg == "--sites")
                options.sites = static_cast<int>(Number(value));
            else if (arg == "--messages")
                options.messages = static_cast<int>(Number(value));
            else if (arg == "--neighbours")
                options.neighbours = static_cast<int>(Number(value));
            else if (arg == "--scan")
                options.scanEntries = static_cast<int>(Number(value));
            else if (arg == "--networks") {
                const std::string_view list = value;
                // The names are searched as substrings, so "td,lte" sets the first and third flags
                // and clears the GSM one. Without this option the defaults keep all three logs.
                options.tdLog = list.find("td") != std::string_view::npos;
                options.gsmLog = list.find("gsm") != std::string_view::npos;
                options.lteLog = list.find("lte") != std::string_view::npos;
            }
            else
                return Usage();
        }
        if (out.empty())
            return Usage();
        const SampleProjectResult result = SampleProject::Make(out, options);
        std::printf("%d cells, %d neighbour relations\n", result.cells, result.relations);
        for (const std::string& log : result.logs)
            std::printf("%s\n", log.c_str());
        for (const std::string& problem : result.problems)
            std::fprintf(stderr, "%s\n", problem.c_str());
        // Refused rows do not undo the project: its counts and logs are printed first, and only
        // the exit status and stderr tell of the problems.
        return result.problems.empty() ? 0 : 1;
    }
    catch (const std::exception& error) {
        std::fprintf(stderr, "make-project: %s\n", error.what());
        return 1;
    }
}
