#include "forgeworks/db/KeyedTableRead.h"

#include "basekit/db/SqliteConnection.h"
#include "basekit/db/SqliteStatement.h"
#include "basekit/db/SqliteTransaction.h"
#include "forgeworks/query/QueryRows.h"

#include <algorithm>
#include <exception>
#include <thread>
#include <vector>

namespace {

// Beyond this the parts wait for the file more than they gain.
constexpr std::size_t kMostParts = 8;

std::shared_ptr<const QueryRows> ReadWhole(const SqliteConnection& db, const std::string& select,
                                           const std::string& order)
{
    SqliteStatement statement(db, select + order);
    return QueryRows::ReadAll(statement);
}

}  // namespace

std::shared_ptr<const QueryRows> ReadKeyedTable(SqliteConnection& db, const std::string& path, std::string_view table,
                                                std::string_view key, std::size_t rowsPerPart)
{
    const std::string select = "SELECT * FROM " + std::string(table);
    const std::string order = " ORDER BY " + std::string(key);
    // Inside a transaction of the caller's the parts might not see what it changed.
    if (path.empty() || path == ":memory:" || db.InTransaction())
        return ReadWhole(db, select, order);
    // The read lock is taken by the first statement and held until the transaction ends.
    SqliteTransaction locked(db, SqliteTransaction::Kind::Deferred);
    SqliteStatement range(db, "SELECT min(" + std::string(key) + "), max(" + std::string(key) + "), count(*) FROM " +
                                  std::string(table));
    range.Step();
    const auto count = static_cast<std::size_t>(range.ColumnInt(2));
    const std::size_t parts = std::min({kMostParts, count / std::max<std::size_t>(rowsPerPart, 1),
                                        static_cast<std::size_t>(std::max(1u, std::thread::hardware_concurrency()))});
    if (parts < 2)
        return ReadWhole(db, select, order);
    // Parts of equal key spans: the keys of a cell table run with few gaps.
    const std::int64_t low = range.ColumnInt(0);
    const std::int64_t high = range.ColumnInt(1);
    const auto startOf = [&](std::size_t part) {
        return low + static_cast<std::int64_t>(static_cast<double>(high - low + 1) * static_cast<double>(part) /
                                               static_cast<double>(parts));
    };
    std::vector<QueryRows> read;
    for (std::size_t part = 0; part < parts; ++part)
        read.emplace_back(std::vector<std::string>());
    std::vector<std::exception_ptr> failures(parts);
    std::vector<std::thread> threads;
    for (std::size_t part = 0; part < parts; ++part) {
        threads.emplace_back([&, part] {
            try {
                const SqliteConnection own(path, SqliteConnection::OpenMode::ReadOnlyOneThread);
                SqliteStatement statement(own, select + " WHERE " + std::string(key) + " >= ? AND " + std::string(key) +
                                                   " < ?" + order);
                statement.BindAll({startOf(part), part + 1 == parts ? high + 1 : startOf(part + 1)});
                read[part] = QueryRows::Read(statement);
            }
            catch (...) {
                failures[part] = std::current_exception();
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    // A part that could not be read (the file gone from under its name) leaves the read to db.
    if (std::any_of(failures.begin(), failures.end(), [](const std::exception_ptr& failure) { return failure; }))
        return ReadWhole(db, select, order);
    return QueryRows::Joined(std::move(read));
}
