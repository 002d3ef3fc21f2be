// Drive-test logs of 1,000,000 messages from their files to a picture with one parameter shown,
// each quill as a whole process (WholeProcess.h), every ratio measured in this run:
// - a TD-SCDMA log of 37 columns (8 neighbours heard) read on every core and shown by columns,
//   against the serial road (--serial-log: the log read on one thread and its samples added
//   record by record), and the peak memory of the shown parameter per message over the empty map
//   window's;
// - an LTE log of 36 columns, its parameter shown against the log only loaded: the time to the
//   picture, and to the end of the process (the shown layer's files written behind the picture
//   are on disk by then), on a quiet disk and on one that another writer keeps busy.
// Each pair runs in turn (three times, five for the LTE log); the best run counts.
//   bench_log_to_picture [messages] [work folder]

#include "make-project/SampleProject.h"

#include "BusyDisk.h"
#include "WholeProcess.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
constexpr const char* kTdStream = "TD-SCDMA_Drive";
constexpr const char* kTdParameter = "PCCPCH_RSCP";
constexpr const char* kLteStream = "LTE_Drive";
constexpr const char* kLteParameter = "PBCH_RSRP";
constexpr int kLteRuns = 5;
constexpr std::size_t kBusyMegabytes = 4000;

std::vector<std::string> Quill(const fs::path& project, const std::string& log, const fs::path& screenshot,
                               const std::vector<std::string>& more)
{
    return QuillPicture(QUILL_PROGRAM, project, log, more, screenshot);
}

// The project with one drive log of the stream's network, made when its log is missing; the log's path.
std::string DriveProject(const fs::path& project, const char* stream, int messages, bool lte)
{
    const std::string log = (project / "Logs" / (std::string(stream) + ".csv")).string();
    if (!fs::exists(log)) {
        SampleProjectOptions options;
        options.messages = messages;
        options.neighbours = 8;
        options.scanEntries = 0;
        options.gsmLog = false;
        options.tdLog = !lte;
        options.lteLog = lte;
        SampleProject::Make(project.string(), options);
    }
    std::printf("%s log: %d messages, %.1f MB\n", stream, messages, static_cast<double>(fs::file_size(log)) / 1e6);
    return log;
}

void PrintShownAgainstLoaded(const char* disk, const Run& shown, const Run& loaded)
{
    std::printf("%s: shown: picture %.3f s, end %.3f s; loaded only: picture %.3f s, end %.3f s\n", disk,
                shown.pictureSeconds, shown.seconds, loaded.pictureSeconds, loaded.seconds);
    std::printf("%s: ratio shown / loaded only to the picture: %.3f (goal <= 1.3)\n", disk,
                shown.pictureSeconds / loaded.pictureSeconds);
    std::printf("%s: ratio shown / loaded only to the end, files on disk: %.3f (goal <= 1.6)\n", disk,
                shown.seconds / loaded.seconds);
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc > 2 && std::string(argv[1]) == "--run")
        return RunAndReport(argv + 2);
    const int messages = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const fs::path folder = argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path() / "geopane_bench_picture";

    const fs::path project = folder / ("drive_" + std::to_string(messages));
    const std::string log = DriveProject(project, kTdStream, messages, false);
    const std::string shown = std::string(kTdStream) + ":" + kTdParameter;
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
    std::printf("peak memory per message over the empty window: %.0f bytes (goal <= 200); loaded only: %.0f bytes\n",
                (columns.peakMB - empty.peakMB) * 1e6 / messages, (loaded.peakMB - empty.peakMB) * 1e6 / messages);

    const fs::path lteProject = folder / ("lte_" + std::to_string(messages));
    const std::string lteLog = DriveProject(lteProject, kLteStream, messages, true);
    const std::vector<std::string> lteShown =
        Quill(lteProject, lteLog, folder / "lte_shown.png", {"--show", std::string(kLteStream) + ":" + kLteParameter});
    const std::vector<std::string> lteLoaded = Quill(lteProject, lteLog, folder / "lte_loaded.png", {});
    const auto [quietShown, quietLoaded] = BestOf(kLteRuns, lteShown, lteLoaded);
    PrintShownAgainstLoaded("quiet disk", quietShown, quietLoaded);
    const BusyDisk busy(folder / "busy_disk", kBusyMegabytes);
    const auto [busyShown, busyLoaded] = BestOf(kLteRuns, lteShown, lteLoaded);
    PrintShownAgainstLoaded("busy disk", busyShown, busyLoaded);
    return 0;
}
