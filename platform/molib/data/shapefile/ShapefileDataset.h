#pragma once
// A shapefile set held in memory: its feature table, its files and when changes reach them.

#include "molib/data/shapefile/BackgroundSetWrite.h"
#include "molib/data/shapefile/DbfFieldMapping.h"
#include "molib/data/shapefile/ShapefilePaths.h"
#include "molib/data/table/FeatureTable.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace moLib {

// With automatic flushing on (the default) every stored record is written to the files at once
// (a deletion rewrites the set, since a shapefile cannot drop a record in place). With it off,
// changes stay in memory until it is switched on again or StopEditing, which write the whole set.
// FlushInBackground writes the whole set on a thread of its own instead, once the windows are
// drawn: the table is read there while the caller goes on reading it, and whatever changes the
// table, writes the files or opens them again in this process waits for that write first.
// After ReleaseFiles the data set no longer writes and is not updatable.
class ShapefileDataset {
public:
    // nullptr and error set when the set cannot be read.
    [[nodiscard]] static std::shared_ptr<ShapefileDataset> Open(const ShapefilePaths& paths, std::string& error);
    // An empty set; nullptr and error on failure. A set that was not there is written at once and
    // marked new until its first save has ended (NewSetMark.h); one that was there is replaced by
    // the first write of the new one (its files keep what they held until then).
    [[nodiscard]] static std::shared_ptr<ShapefileDataset> Create(const ShapefilePaths& paths, short kind,
                                                                  const std::vector<DbfFieldSpec>& fields,
                                                                  std::string& error);

    ~ShapefileDataset();
    ShapefileDataset(const ShapefileDataset&) = delete;
    ShapefileDataset& operator=(const ShapefileDataset&) = delete;

    // For reading, also while the files are written in the background.
    [[nodiscard]] FeatureTable& Table() noexcept { return *m_table; }
    [[nodiscard]] const FeatureTable& Table() const noexcept { return *m_table; }
    // For changing: waits for a write in the background first.
    [[nodiscard]] FeatureTable& TableToChange();
    // The file title as text: the .shp name without folder and extension (a GBK name decoded).
    [[nodiscard]] std::string Name() const;
    [[nodiscard]] const ShapefilePaths& Paths() const noexcept { return m_paths; }
    // Shapes of the files read as null shapes: a coordinate was no usable number (ShapefileReader.h).
    [[nodiscard]] std::size_t SkippedShapes() const noexcept { return m_skippedShapes; }

    [[nodiscard]] bool IsUpdatable() const noexcept { return !m_released && m_readOnlyErrorNumber == 0; }
    // Why the files could not be written when the set was opened or made, which keeps it from
    // being updatable: the system's error number (EACCES, EROFS, ...) of its folder or its .shp,
    // and that path; 0 and empty when they could be.
    [[nodiscard]] int ReadOnlyErrorNumber() const noexcept { return m_readOnlyErrorNumber; }
    [[nodiscard]] const std::string& ReadOnlyPath() const noexcept { return m_readOnlyPath; }
    [[nodiscard]] bool GetAutoFlush() const noexcept { return m_autoFlush; }
    // Switching it on writes what is pending; false when that write failed.
    bool SetAutoFlush(bool on);
    // Writes pending changes; false when that failed (the old files stay, the changes stay pending).
    bool StopEditing();
    // Switches automatic flushing on and writes what is pending in the background.
    void FlushInBackground();
    // Waits until a write in the background has ended (its outcome then in GetLastError).
    void WaitForWrite();

    void RecordStored(std::uint32_t feature);
    // Records deleted, or added many at once: the whole set is written.
    void RecordDeleted();
    void RecordsAdded() { RecordDeleted(); }

    // Writes what is pending, then never touches the files again.
    void ReleaseFiles();
    // Why the last write that has ended failed; empty after a good one. The changes it did not
    // write stay pending until a write succeeds. None of these three waits for a write in the
    // background.
    [[nodiscard]] const std::string& GetLastError();
    // The system's error number (errno) of the file operation that made the last write fail; 0
    // when none did.
    [[nodiscard]] int GetLastErrorNumber();
    // True once after every write that failed: whoever tells the user takes it, so that a
    // failure is told once however many callers check.
    [[nodiscard]] bool TakeUntoldFailure();

private:
    ShapefileDataset(ShapefilePaths paths, std::unique_ptr<FeatureTable> table);
    bool WriteAll();
    // Runs a write (which returns why it failed, empty when it did not) and keeps its outcome.
    template <class Write>
    bool Record(Write&& write);
    void Keep(const SetWriteOutcome& outcome);
    // The outcome of a write in the background kept, waiting for it or only once it has ended.
    void Settle();
    void SettleIfEnded();

    ShapefilePaths m_paths;
    std::unique_ptr<FeatureTable> m_table;
    int m_readOnlyErrorNumber = 0;
    std::string m_readOnlyPath;
    bool m_autoFlush = true;
    bool m_pending = false;  // changes not yet in the files
    bool m_released = false;
    std::string m_error;
    int m_errorNumber = 0;
    bool m_failureUntold = false;
    // The set is new and its mark is still beside it.
    bool m_newSetMarked = false;
    std::size_t m_skippedShapes = 0;
    std::unique_ptr<BackgroundSetWrite> m_background;
};

}  // namespace moLib
