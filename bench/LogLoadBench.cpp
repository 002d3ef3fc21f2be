// Loading a drive-test log of 1,000,000 messages and 60 columns with the
// reader, its rows read on every core, against the serial reader and against
// "sqlite3 :memory: .import --csv" of the same rows, in the same run.
//   bench_log_load [messages] [work folder]

#include "basekit/project/DefaultIETable.h"
#include "feedsource/log/LogFileReader.h"
#include "feedsource/log/ParametersColumnCatalog.h"
#include "make-project/SampleProject.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {
double Seconds(const std::chrono::steady_clock::time_point& start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The same table without the "#key=value" lines, as sqlite3 imports it.
void WritePlainCsv(const std::string& log, const std::string& csv)
{
    std::ifstream in(log, std::ios::binary);
    std::ofstream out(csv, std::ios::binary);
    std::string line;
    while (std::getline(in, line))
        if (line.empty() || line.front() != '#')
            out << line << '\n';
}

// Imports the CSV into an in-memory database with the sqlite3 program, started without a
// shell. It runs in the CSV's folder and is handed the bare file name, so no character of
// the folder's path reaches the command's own parser. False when it cannot start, fails or
// takes longer than ten minutes.
bool ImportWithSqlite(const fs::path& csv)
{
    QProcess process;
    process.setWorkingDirectory(QString::fromStdString(csv.parent_path().string()));
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start("sqlite3", {":memory:", QString::fromStdString(".import --csv " + csv.filename().string() + " t")});
    return process.waitForFinished(600000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}
}  // namespace

int main(int argc, char** argv)
{
    const int messages = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const fs::path folder = argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path() / "geopane_bench_log";
    SampleProjectOptions options;
    options.messages = messages;
    options.neighbours = 16;  // 12 serving columns and 3 x 16 neighbour columns: 60 in all
    options.scanEntries = 0;
    options.gsmLog = options.lteLog = false;
    options.sites = 120;
    const std::string log = (folder / "Logs" / "TD-SCDMA_Drive.csv").string();
    if (!fs::exists(log)) {
        const auto start = std::chrono::steady_clock::now();
        SampleProject::Make(folder.string(), options);
        std::printf("generated %d messages in %.2f s\n", messages, Seconds(start));
    }
    const std::string csv = (folder / "plain.csv").string();
    WritePlainCsv(log, csv);
    std::printf("file: %.1f MB\n", static_cast<double>(fs::file_size(log)) / 1e6);

    const CParameters table = MakeDefaultIETable();
    const ParametersColumnCatalog catalog(table);
    // The best of three readings; every reading of the same log must give the same rows.
    const auto bestReading = [&](const char* name, const LogReadOptions& options) {
        double best = 1e9;
        size_t rows = 0, columns = 0;
        for (int run = 0; run < 3; ++run) {
            const auto start = std::chrono::steady_clock::now();
            const LogReadResult result = LogFileReader::ReadFile(log, catalog, options);
            best = std::min(best, Seconds(start));
            rows = result.streams.empty() ? 0 : result.streams[0]->RowCount();
            columns = result.streams.empty() ? 0 : result.streams[0]->ColumnCount();
            if (!result.issues.empty())
                std::printf("issues: %zu\n", result.issues.size());
        }
        std::printf("%s: %zu messages x %zu columns in %.3f s (best of 3)\n", name, rows, columns, best);
        return best;
    };
    LogReadOptions serial;
    serial.parallel = false;
    const double parallelBest = bestReading("reader", {});
    const double serialBest = bestReading("serial reader", serial);
    std::printf("threads: %u\n", std::thread::hardware_concurrency());

    double sqliteBest = 1e9;
    for (int run = 0; run < 3; ++run) {
        const auto start = std::chrono::steady_clock::now();
        if (!ImportWithSqlite(csv)) {
            std::printf("sqlite3 failed\n");
            return 1;
        }
        sqliteBest = std::min(sqliteBest, Seconds(start));
    }
    std::printf("sqlite3 .import: %.3f s (best of 3)\n", sqliteBest);
    std::printf("ratio reader / serial reader: %.3f (goal <= 0.35 on 8 cores or more)\n", parallelBest / serialBest);
    std::printf("ratio reader / sqlite3: %.3f (goal <= 0.07)\n", parallelBest / sqliteBest);
    std::printf("ratio serial reader / sqlite3: %.3f\n", serialBest / sqliteBest);
    return 0;
}
