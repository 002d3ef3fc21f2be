// FindNearestCell over 30,000 cells against a scan of every cell; a subject
// loop reading 10 fields by name over 1,000,000 records against a plain loop
// over the same columns.

#include "basekit/project/DefaultIETable.h"
#include "feedsource/log/LogFileReader.h"
#include "feedsource/log/ParametersColumnCatalog.h"
#include "feedsource/stream/CDataStream.h"
#include "feedsource/stream/CLogFile.h"
#include "forgeworks/mapper/CellCatalog.h"
#include "listenkit/ISubject.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

namespace {
constexpr int kCells = 30000;
constexpr int kRecords = 1000000;
// The query list is this long and gets reused cyclically, so the number of timed iterations does
// not depend on it.
constexpr size_t kQueries = 4096;

// A TD-SCDMA network of 10,000 three-sector sites, 500 m apart, with three carriers and 128 codes in reuse.
const CellCatalog& Network()
{
    // Built on the first call and kept for the whole run, so both searches work on the very same
    // cells.
    static const CellCatalog catalog = [] {
        std::vector<CachedCell> cells;
        // For 30,000 cells this is 100 + 1 = 101 sites per row, so the 10,000 sites fill rows 0 to
        // 98 and leave one site in row 99.
        const int side = static_cast<int>(std::sqrt(kCells / 3.0)) + 1;
        for (int site = 0; static_cast<int>(cells.size()) < kCells; ++site) {
            for (int sector = 0; sector < 3 && static_cast<int>(cells.size()) < kCells; ++sector) {
                CachedCell cell;
                // Site 33, sector 2 gets CI 332, LAC 1, channel 10071 and code (231 % 32) * 4 + 2
                // = 30. The factor 10 keeps the CIs of neighbouring sites apart.
                cell.record.CI = site * 10 + sector;
                cell.record.LAC = site / 30;
                cell.record.Longitude = 121.0 + (site % side) * 0.0052;
                cell.record.Latitude = 31.0 + (site / side) * 0.0045;
                cell.record.Channel = 10055 + 8 * sector;
                // Since 7 and 32 share no factor, 32 consecutive sites get 32 different code
                // groups before the pattern repeats. Sectors of one site differ in the last term.
                cell.record.Code = ((site * 7) % 32) * 4 + sector;
                // Must be taken before the push_back, so that it equals the cell's own position in
                // the vector.
                cell.cellSynIndex = static_cast<int>(cells.size());
                cells.push_back(cell);
            }
        }
        return CellCatalog::FromCells(std::move(cells), {});
    }();
    return catalog;
}

struct NearestQuery {
    double longitude, latitude;
    int code, channel;
};

// Queries 100 m off cells spread over the whole network, made before timing so that both searches pay only for
// the search.
const std::vector<NearestQuery>& Queries()
{
    static const std::vector<NearestQuery> queries = [] {
        const auto& cells = Network().Cells(CellFamily::TdLte);
        std::vector<NearestQuery> made;
        for (size_t i = 0; i < kQueries; ++i) {
            // The prime step scatters successive queries over the list: with 30,000 cells, i = 4
            // picks 31676 % 30000 = 1676. No cell is picked twice within the 4096 queries.
            const CellParamRecord& target = cells[(i * 7919) % cells.size()].record;
            made.push_back({target.Longitude + 0.001, target.Latitude - 0.001, target.Code, target.Channel});
        }
        return made;
    }();
    return queries;
}

// Taking the search as a template parameter lets the compiler inline the lambda, so both
// benchmarks share this loop without an indirect call in the timing.
template <typename Find>
void NearestQueries(benchmark::State& state, Find find)
{
    // Both statics are fetched before the loop, which keeps their construction out of the measured
    // time.
    const CellCatalog& catalog = Network();
    const std::vector<NearestQuery>& queries = Queries();
    size_t i = 0;
    for (auto _ : state) {
        const NearestQuery& q = queries[i++ % kQueries];
        benchmark::DoNotOptimize(find(catalog, q.longitude, q.latitude, q.code, q.channel));
    }
}

void BM_FindNearestCellIndexed(benchmark::State& state)
{
    NearestQueries(state, [](const CellCatalog& c, double x, double y, int code, int channel) {
        return c.Nearest(CellFamily::TdLte, x, y, code, channel);
    });
}
BENCHMARK(BM_FindNearestCellIndexed);

void BM_FindNearestCellLinearScan(benchmark::State& state)
{
    NearestQueries(state, [](const CellCatalog& c, double x, double y, int code, int channel) {
        return c.NearestByScan(CellFamily::TdLte, x, y, code, channel);
    });
}
BENCHMARK(BM_FindNearestCellLinearScan);

// The order is tied to the literal row text in Stream(), where the values follow MessageID in this
// sequence. Reordering or adding a name here means changing that text too.
const char* const kFields[] = {"Longitude",        "Latitude",    "CI",           "UARFCN",
                               "CellParameterID",  "PCCPCH_RSCP", "NborUARFCN_0", "NborCellParameterID_0",
                               "NborPCCPCHRSCP_0", "PCCPCH_CIR"};

CDataStream& Stream()
{
    static const CParameters table = MakeDefaultIETable();
    // The static log owns the stream whose reference is returned, so callers may hold it across
    // benchmarks. The table is declared first and therefore outlives the log.
    static std::unique_ptr<CLogFile> log = [] {
        auto catalog = std::make_shared<ParametersColumnCatalog>(table);
        std::string text = "MessageID";
        for (const char* field : kFields)
            text += std::string(",") + field;
        text += '\n';
        // Only MessageID and the last field vary: row 31 starts with 31 and ends with 31 % 30 = 1.
        for (int i = 0; i < kRecords; ++i)
            text += std::to_string(i) + ",121.4712345,31.2312345,10001,10055,12,-75.5,10063,13,-82.5," +
                    std::to_string(i % 30) + "\n";
        LogReadResult result = LogFileReader::ReadText(text, "bench.csv", *catalog);
        return CLogFile::FromResult("bench.csv", std::move(result), catalog, {});
    }();
    return static_cast<CDataStream&>(*log->GetStreams().begin()->second);
}

// The record loop of the layer loads, reading each field by name.
void BM_SubjectLoopTenFieldsByName(benchmark::State& state)
{
    ISubject* subject = Stream().GetSubject(IDataStream::kStreamViewSubject);
    // The names become CString once, outside the timing, so the loop pays for the reads and not
    // for building strings.
    const std::vector<CString> names(std::begin(kFields), std::end(kFields));
    for (auto _ : state) {
        double sum = 0;
        // Counts the moves after which IsLastRecord holds. The first such move makes n 1, which
        // still admits one more pass, so the record just reached is read too; the next makes it 2
        // and ends the loop. An empty stream starts at 2 so that this extra pass is not granted.
        int n = subject->IsEmpty() ? 2 : 0;
        subject->BeginIteration();
        // Each timed iteration has to rewind, because the previous one left the subject at its
        // end.
        subject->MoveFirst();
        while (subject->IsLastRecord() == 0 || n <= 1) {
            for (const CString& name : names) {
                double value = 0;
                // A field without a value adds nothing, matching the HasValue test of the plain
                // loop.
                if (subject->GetIEValue(name, value))
                    sum += value;
            }
            subject->MoveNext(1);
            if (subject->IsLastRecord())
                ++n;
        }
        subject->EndIteration();
        benchmark::DoNotOptimize(sum);
    }
    // Items are records, not field reads: 5 iterations report 5,000,000 items.
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_SubjectLoopTenFieldsByName)->Unit(benchmark::kMillisecond);

// The same values read straight from the columns.
void BM_PlainLoopTenColumns(benchmark::State& state)
{
    const LogStreamData& data = Stream().Data();
    // Names are resolved to columns once, before timing. The pointers are used unchecked below, so
    // every name in kFields must be a column of the stream.
    std::vector<const LogColumn*> columns;
    for (const char* field : kFields)
        columns.push_back(data.ColumnByName(field));
    for (auto _ : state) {
        double sum = 0;
        for (size_t row = 0; row < data.RowCount(); ++row)
            for (const LogColumn* column : columns)
                if (column->HasValue(row))
                    sum += column->Number(row);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_PlainLoopTenColumns)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
