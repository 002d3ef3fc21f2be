// Pilot pollution over a scanner stream of 1,000,000 messages with 16 scan entries (a sample
// project of 3,000 sites) from its log to a picture, each quill as a whole process
// (WholeProcess.h) with the TD-SCDMA cells shown: the host's analysis made and its layer shown
// with every point's lines, against the same stream's PCCPCH_RSCP_Scan_1 shown. The pair runs
// three times in turn; the best run of each counts, to its picture and to its end.
//   bench_pilot_pollution_picture [messages] [work folder]

#include "make-project/SampleProject.h"

#include "WholeProcess.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
constexpr const char* kScanner = "TD-SCDMA_Drive_Scanner";

// With the TD-SCDMA cells shown.
std::vector<std::string> Quill(const fs::path& project, const fs::path& log, const fs::path& screenshot,
                               const std::vector<std::string>& shown)
{
    std::vector<std::string> more = {"--cells", "TD-SCDMA"};
    more.insert(more.end(), shown.begin(), shown.end());
    return QuillPicture(QUILL_PROGRAM, project, log.string(), more, screenshot);
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc > 2 && std::string(argv[1]) == "--run")
        return RunAndReport(argv + 2);
    const int messages = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const fs::path folder = argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path() / "geopane_bench_pilot_pollution";
    const fs::path project = folder / ("scanner_" + std::to_string(messages));
    const fs::path log = project / "Logs" / "TD-SCDMA_Drive.csv";
    if (!fs::exists(log)) {
        SampleProjectOptions options;
        options.sites = 3000;
        options.messages = messages;
        options.scanEntries = 16;
        options.gsmLog = options.lteLog = false;
        SampleProject::Make(project.string(), options);
    }
    std::printf("log: %d messages and as many scanned, %.1f MB\n", messages,
                static_cast<double>(fs::file_size(log)) / 1e6);
    const auto [polluted, shown] = BestOfThree(
        Quill(project, log, folder / "pilot-pollution.png", {"--analysis", std::string("pilot-pollution:") + kScanner}),
        Quill(project, log, folder / "shown.png", {"--show", std::string(kScanner) + ":PCCPCH_RSCP_Scan_1"}));
    std::printf("pilot pollution: picture %.3f s, end %.3f s, %.1f MB peak; parameter shown: picture %.3f s, end "
                "%.3f s, %.1f MB peak\n",
                polluted.pictureSeconds, polluted.seconds, polluted.peakMB, shown.pictureSeconds, shown.seconds,
                shown.peakMB);
    std::printf("ratio pilot pollution / parameter shown to the picture: %.3f (goal <= 1.3)\n",
                polluted.pictureSeconds / shown.pictureSeconds);
    std::printf("ratio pilot pollution / parameter shown to the end: %.3f (goal <= 1.3)\n",
                polluted.seconds / shown.seconds);
    return 0;
}
