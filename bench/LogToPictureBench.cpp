// A drive-test log of 1,000,000 messages and 37 columns (a TD-SCDMA drive hearing 8 neighbours) from
// its file to a picture with one parameter shown, each quill as a whole process (WholeProcess.h),
// every ratio measured in this run:
// - the log read on every core and shown by columns, against the serial road (--serial-log: the
//   log read on one thread and its samples added record by record);
// - the parameter shown, against the log only loaded;
// - the peak memory of the shown parameter per message over the empty map window's.
// Each pair runs three times in turn; the best run counts.
//   bench_log_to_picture [messages] [work folder]

#include "make-project/SampleProject.h"

#include "WholeProcess.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
constexpr const char* kStream = "TD-SCDMA_Drive";
constexpr const char* kParameter = "PCCPCH_RSCP";

std::vector<std::string> Quill(const fs::path& project, const std::string& log, const fs::path& screenshot,
                               const std::vector<std::string>& more)
{
    return QuillPicture(QUILL_PROGRAM, project, log, more, screenshot);
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc > 2 && std::string(argv[1]) == "--run")
        return RunAndReport(argv + 2);
    const int messages = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const fs::path folder = argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path() / "geopane_bench_picture";
    const fs::path project = folder / ("drive_" + std::to_string(messages));
    const std::string log = (project / "Logs" / (std::string(kStream) + ".csv")).string();
    if (!fs::exists(log)) {
        SampleProjectOptions options;
        options.messages = messages;
        options.neighbours = 8;
        options.scanEntries = 0;
        options.gsmLog = options.lteLog = false;
        SampleProject::Make(project.string(), options);
    }
    std::printf("log: %d messages, %.1f MB\n", messages, static_cast<double>(fs::file_size(log)) / 1e6);
    const std::string shown = std::string(kStream) + ":" + kParameter;
    const auto [columns, serial] =
        BestOfThree(Quill(project, log, folder / "shown.png", {"--show", shown}),
                    Quill(project, log, folder / "serial.png", {"--serial-log", "--show", shown}));
    const auto [loaded, empty] =
        BestOfThree(Quill(project, log, folder / "loaded.png", {}), Quill(project, "", folder / "empty.png", {}));
    std::printf("shown: %.3f s %.1f MB peak; serial road: %.3f s %.1f MB peak\n", columns.seconds, columns.peakMB,
                serial.seconds, serial.peakMB);
    std::printf("loaded only: %.3f s %.1f MB peak; empty window: %.3f s %.1f MB peak\n", loaded.seconds, loaded.peakMB,
                empty.seconds, empty.peakMB);
    std::printf("ratio shown / serial road: %.3f (goal <= 0.45)\n", columns.seconds / serial.seconds);
    std::printf("ratio shown / loaded only: %.3f (goal <= 1.3)\n", columns.seconds / loaded.seconds);
    std::printf("peak memory per message over the empty window: %.0f bytes (goal <= 200); loaded only: %.0f bytes\n",
                (columns.peakMB - empty.peakMB) * 1e6 / messages, (loaded.peakMB - empty.peakMB) * 1e6 / messages);
    return 0;
}
