// A network of 300,000 cells (100,000 three-sector sites, a fifth of them multi-carrier), each a
// ratio measured in this run:
// - the cell table imported into a new project database (CellTableImporter, and quill
//   --import-cells as a whole process) against "sqlite3 NEW.db .import --csv" of the same CSV;
// - quill opening the project in a map window that shows no cell, against quill opening a
//   project of 120 cells the same way;
// - quill showing the 300,000 cells in the map window: its time and its peak memory per shown cell
//   (the whole process's peak over the cells), and the same for the 120-cell project's window.
// Every process runs three times, in turn with the one it is compared with; the best run counts.
// A process is started by a fresh copy of this program (WholeProcess.h).
//   bench_cells_at_scale [sites] [work folder]

#include "basekit/db/SqliteConnection.h"
#include "forgeworks/db/CellSchema.h"
#include "forgeworks/db/CellTableImporter.h"
#include "forgeworks/db/ProjectDatabase.h"

#include "WholeProcess.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
constexpr const char* kNetwork = "TD-SCDMA";
constexpr const char* kWindow = "Map_1";

double Seconds(const std::chrono::steady_clock::time_point& start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A TD-SCDMA cell table of three sectors per site over a city of about 1 x 0.7 degrees.
void WriteCells(const fs::path& path, int sites)
{
    std::mt19937 random(5);
    std::uniform_real_distribution<double> rx(116.0, 117.0), ry(39.6, 40.3);
    std::ofstream out(path, std::ios::binary);
    out << "SiteName,CellName,CI,LAC,UARFCN,CellParameterID,CalCarrNum,CalCarrIn,Longitude,Latitude,Azimuth,"
           "BeamWidth,AtnHeight,AtnDowntilt\n";
    char line[256];
    for (int site = 0; site < sites; ++site) {
        const double x = std::round(rx(random) * 1e6) / 1e6;
        const double y = std::round(ry(random) * 1e6) / 1e6;
        const bool carriers = site % 5 == 0;
        for (int sector = 0; sector < 3; ++sector) {
            const int ci = site * 3 + sector + 1;
            std::snprintf(line, sizeof line, "S%d,C%d,%d,%d,%d,%d,%d,%d,%.6f,%.6f,%d,65,%d,%d\n", site, ci, ci,
                          1 + site / 500, 10055 + 8 * (ci % 3), ci % 128, carriers ? 3 : 1, carriers ? sector + 1 : 1,
                          x, y, carriers ? 0 : 120 * sector, 30 + sector, 3 + ci % 4);
            out << line;
        }
    }
}

std::vector<std::string> QuillWindow(const fs::path& project, const fs::path& screenshot, bool cells)
{
    std::vector<std::string> args = {QUILL_PROGRAM, "--project", project.string(), "--window", kWindow};
    if (cells)
        args.insert(args.end(), {"--cells", kNetwork});
    args.insert(args.end(), {"--screenshot", screenshot.string()});
    return args;
}

// A new project folder whose database holds the cells of the CSV.
void MakeProject(const fs::path& project, const fs::path& csv)
{
    fs::remove_all(project);
    fs::create_directories(project);
    const Run run =
        RunProcess({QUILL_PROGRAM, "--project", project.string(), "--import-cells", kNetwork, csv.string()});
    if (!run.ok)
        std::printf("the project %s was not made\n", project.c_str());
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc > 2 && std::string(argv[1]) == "--run")
        return RunAndReport(argv + 2);
    const int sites = argc > 1 ? std::atoi(argv[1]) : 100000;
    const fs::path folder = argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path() / "geopane_bench_cells";
    fs::create_directories(folder);
    const fs::path csv = folder / "cells.csv", smallCsv = folder / "cells_120.csv";
    WriteCells(csv, sites);
    WriteCells(smallCsv, 40);
    const int cells = 3 * sites;
    std::printf("cells: %d (%.1f MB of CSV)\n", cells, static_cast<double>(fs::file_size(csv)) / 1e6);
    const fs::path sqliteDb = folder / "sqlite.db";
    const std::vector<std::string> sqlite = {"sqlite3", sqliteDb.string(), ".import --csv " + csv.string() + " cells"};

    const fs::path quillProject = folder / "quill_import";
    const auto [quillImport, sqliteImport] = BestOfThree(
        {QUILL_PROGRAM, "--project", quillProject.string(), "--import-cells", kNetwork, csv.string()}, sqlite, [&] {
            fs::remove_all(quillProject);
            fs::create_directories(quillProject);
            fs::remove(sqliteDb);
        });
    std::printf("quill --import-cells: %.3f s, sqlite3 .import: %.3f s\n", quillImport.seconds, sqliteImport.seconds);
    std::printf("ratio quill --import-cells / sqlite3 .import: %.3f\n", quillImport.seconds / sqliteImport.seconds);

    // Opening the project: a window without cells, against the same for 120 cells.
    const fs::path large = folder / "project", small = folder / "project_120";
    MakeProject(large, csv);
    MakeProject(small, smallCsv);
    const auto [openLarge, openSmall] =
        BestOfThree(QuillWindow(large, folder / "open.png", false), QuillWindow(small, folder / "open_120.png", false));
    std::printf("open, no cell shown: %d cells %.3f s %.1f MB, 120 cells %.3f s %.1f MB\n", cells, openLarge.seconds,
                openLarge.peakMB, openSmall.seconds, openSmall.peakMB);
    std::printf("ratio open %d / open 120: %.3f (goal <= 1.2)\n", cells, openLarge.seconds / openSmall.seconds);

    // Showing every cell.
    const auto [showLarge, showSmall] =
        BestOfThree(QuillWindow(large, folder / "show.png", true), QuillWindow(small, folder / "show_120.png", true));
    std::printf("show: %d cells %.3f s %.1f MB peak, 120 cells %.3f s %.1f MB peak\n", cells, showLarge.seconds,
                showLarge.peakMB, showSmall.seconds, showSmall.peakMB);
    std::printf("peak memory per shown cell: %.0f bytes (goal <= 1000); over the window without cells: %.0f bytes\n",
                showLarge.peakMB * 1e6 / cells, (showLarge.peakMB - openLarge.peakMB) * 1e6 / cells);

    // The import in this process, against sqlite3 importing the same CSV into a new database.
    const fs::path importDb = folder / "import.db";
    const auto fresh = [&] {
        fs::remove(importDb);
        fs::remove(sqliteDb);
    };
    double importBest = 1e9, sqliteBest = 1e9;
    for (int i = 0; i < 3; ++i) {
        fresh();
        const auto start = std::chrono::steady_clock::now();
        {
            const std::unique_ptr<SqliteConnection> db = ProjectDatabase::Open(importDb.string());
            const CellImportReport report =
                CellTableImporter::ImportFile(*db, csv.string(), *CellSchema::FindCellTable(CellSchema::kCellTable), 1);
            if (report.imported != cells)
                std::printf("imported %d cells\n", report.imported);
        }
        importBest = std::min(importBest, Seconds(start));
        const Run run = RunProcess(sqlite);
        if (!run.ok)
            std::printf("sqlite3 failed\n");
        sqliteBest = std::min(sqliteBest, run.seconds);
    }
    std::printf("import: %.3f s, sqlite3 .import: %.3f s (best of 3)\n", importBest, sqliteBest);
    std::printf("ratio import / sqlite3 .import: %.3f (goal <= 1.5)\n", importBest / sqliteBest);

    return 0;
}
