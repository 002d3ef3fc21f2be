// A table read in parts of its key range on several connections gives what one ordered read of
// the whole table gives: every value of every kind, the columns whose kinds change from part to
// part too, in key order.

#include "forgeworks/db/KeyedTableRead.h"

#include "basekit/db/SqliteConnection.h"
#include "basekit/db/SqliteStatement.h"
#include "basekit/db/SqliteTransaction.h"
#include "forgeworks/query/QueryRows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

class KeyedTableReadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = (fs::temp_directory_path() / ("keyed_read_" + std::to_string(::getpid()) + ".db")).string();
        fs::remove(path);
        db = std::make_unique<SqliteConnection>(path, SqliteConnection::OpenMode::Create);
        db->ExecuteFixed("CREATE TABLE cells (key INTEGER PRIMARY KEY, small INTEGER, wide INTEGER, number DOUBLE, "
                         "name VARCHAR(20), mixed, late INTEGER, empty INTEGER)");
        SqliteTransaction write(*db, SqliteTransaction::Kind::Write);
        SqliteStatement insert(*db, "INSERT INTO cells VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        // Keys with gaps, inserted out of order; each column's kinds change along the keys.
        for (int i = 0; i < 700; ++i) {
            const std::int64_t key = (i * 263) % 700 * 3 + 5;
            const SqlValue null;
            insert.Reset();
            insert.BindAll({key, i % 11 == 0 ? null : SqlValue(std::int64_t{i - 350}),
                            key > 1500 ? SqlValue(std::int64_t{1} << 40 | key) : SqlValue(key),
                            i % 7 == 0 ? null : SqlValue(i * 0.25), SqlValue("站" + std::to_string(key % 13)),
                            key < 600    ? SqlValue(std::string("x"))
                            : key < 1400 ? SqlValue(key)
                                         : SqlValue(1.5),
                            key < 1800 ? null : SqlValue(key), null});
            insert.Step();
        }
        write.Commit();
    }

    void TearDown() override
    {
        db.reset();
        fs::remove(path);
    }

    // The rows of one ordered read of the whole table, value by value.
    std::vector<std::vector<SqlValue>> Whole() const
    {
        SqliteStatement statement(*db, "SELECT * FROM cells ORDER BY key");
        std::vector<std::vector<SqlValue>> rows;
        while (statement.Step()) {
            rows.emplace_back();
            for (int c = 0; c < statement.ColumnCount(); ++c)
                rows.back().push_back(statement.Column(c));
        }
        return rows;
    }

    static void ExpectRows(const QueryRows& read, const std::vector<std::vector<SqlValue>>& whole)
    {
        ASSERT_EQ(read.RowCount(), whole.size());
        ASSERT_EQ(read.ColumnCount(), 8u);
        EXPECT_EQ(read.ColumnName(5), "mixed");
        for (std::size_t r = 0; r < whole.size(); ++r) {
            for (std::size_t c = 0; c < whole[r].size(); ++c)
                ASSERT_EQ(read.ValueAt(r, c), whole[r][c]) << "row " << r << ", column " << c;
        }
    }

    std::string path;
    std::unique_ptr<SqliteConnection> db;
};

TEST_F(KeyedTableReadTest, PartsGiveTheWholeTableInKeyOrder)
{
    const std::vector<std::vector<SqlValue>> whole = Whole();
    // One part (too few rows for two), two, and as many as the machine allows.
    for (const std::size_t rowsPerPart : {1000u, 350u, 60u, 1u}) {
        SCOPED_TRACE(rowsPerPart);
        ExpectRows(*ReadKeyedTable(*db, path, "cells", "key", rowsPerPart), whole);
    }
}

TEST_F(KeyedTableReadTest, InsideATransactionTheCallersConnectionReadsWhatItChanged)
{
    SqliteTransaction write(*db, SqliteTransaction::Kind::Write);
    db->ExecuteFixed("DELETE FROM cells WHERE key < 1000");
    ExpectRows(*ReadKeyedTable(*db, path, "cells", "key", 60), Whole());
    EXPECT_LT(Whole().size(), 700u);
}

TEST_F(KeyedTableReadTest, AnEmptyTableHasNoRows)
{
    db->ExecuteFixed("DELETE FROM cells");
    const auto read = ReadKeyedTable(*db, path, "cells", "key", 1);
    EXPECT_EQ(read->RowCount(), 0u);
    EXPECT_EQ(read->ColumnCount(), 8u);
}

}  // namespace
