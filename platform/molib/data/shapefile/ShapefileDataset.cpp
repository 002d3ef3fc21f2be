#include "molib/data/shapefile/ShapefileDataset.h"

#include "molib/data/shapefile/FileFailure.h"
#include "molib/data/shapefile/NewSetMark.h"
#include "molib/data/shapefile/ShapefileReader.h"
#include "molib/data/shapefile/ShapefileWriter.h"
#include "molib/data/shapefile/TextCodec.h"

#include <cerrno>
#include <unistd.h>

namespace moLib {

namespace {

std::string FolderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

std::string StemOf(const ShapefilePaths& paths)
{
    return paths.shp.substr(0, paths.shp.size() - 4);
}

}  // namespace

ShapefileDataset::ShapefileDataset(ShapefilePaths paths, std::unique_ptr<FeatureTable> table)
    : m_paths(std::move(paths)), m_table(std::move(table))
{
    for (const std::string& path : {FolderOf(m_paths.shp), m_paths.shp}) {
        if (::access(path.c_str(), W_OK) != 0) {
            m_readOnlyErrorNumber = errno;
            m_readOnlyPath = path;
            return;
        }
    }
}

ShapefileDataset::~ShapefileDataset()
{
    Settle();
    // The files hold the whole table: whatever its first save was, it has ended.
    if (m_newSetMarked && !m_pending && m_error.empty())
        RemoveNewSetMark(StemOf(m_paths));
}

std::shared_ptr<ShapefileDataset> ShapefileDataset::Open(const ShapefilePaths& paths, std::string& error)
{
    WaitForSetWrites(StemOf(paths));
    ShapefileReadResult read = ReadShapefileSet(paths);
    if (!read.table) {
        error = read.error;
        return nullptr;
    }
    std::shared_ptr<ShapefileDataset> data(new ShapefileDataset(paths, std::move(read.table)));
    data->m_skippedShapes = read.skippedShapes;
    return data;
}

std::shared_ptr<ShapefileDataset> ShapefileDataset::Create(const ShapefilePaths& paths, short kind,
                                                           const std::vector<DbfFieldSpec>& fields, std::string& error)
{
    std::vector<AttributeColumn> columns;
    for (const DbfFieldSpec& field : fields)
        columns.emplace_back(field.def, field.width, field.decimals);
    auto table = std::make_unique<FeatureTable>(kind, false, false, std::move(columns));
    table->FinishLoad();
    const bool isNew = !FileExists(paths.shp) && !paths.shxExists && !paths.dbfExists;
    const bool prjMade = !paths.prjExists;
    // A set already there keeps its files until the new one's first content replaces them whole:
    // emptied now, it would lose what it held should this process die or its first write fail.
    // The write is tried all the same, so that a folder or disk that cannot take it fails now.
    if (!isNew) {
        error = TryShapefileSetWrite(*table, paths);
        if (!error.empty())
            return nullptr;
        std::shared_ptr<ShapefileDataset> data(new ShapefileDataset(paths, std::move(table)));
        data->m_pending = true;
        return data;
    }
    error = WriteShapefileSet(*table, paths);
    if (!error.empty())
        return nullptr;
    std::shared_ptr<ShapefileDataset> data(new ShapefileDataset(ShapefilePaths::Beside(paths.shp), std::move(table)));
    // Until its first content is written, the empty set is a leftover should this process die.
    data->m_newSetMarked = isNew && PutNewSetMark(data->m_paths, prjMade);
    return data;
}

std::string ShapefileDataset::Name() const
{
    const auto slash = m_paths.shp.find_last_of('/');
    const std::string file = slash == std::string::npos ? m_paths.shp : m_paths.shp.substr(slash + 1);
    return Utf8OrGbkText(file.substr(0, file.size() - 4));
}

FeatureTable& ShapefileDataset::TableToChange()
{
    Settle();
    return *m_table;
}

const std::string& ShapefileDataset::GetLastError()
{
    SettleIfEnded();
    return m_error;
}

int ShapefileDataset::GetLastErrorNumber()
{
    SettleIfEnded();
    return m_errorNumber;
}

bool ShapefileDataset::TakeUntoldFailure()
{
    SettleIfEnded();
    return std::exchange(m_failureUntold, false);
}

void ShapefileDataset::Keep(const SetWriteOutcome& outcome)
{
    m_error = outcome.error;
    m_errorNumber = outcome.error.empty() ? 0 : outcome.errorNumber;
    m_failureUntold = m_failureUntold || !outcome.error.empty();
    if (!outcome.error.empty())
        m_pending = true;  // the next whole write brings the files up to date
    else if (std::exchange(m_newSetMarked, false))
        RemoveNewSetMark(StemOf(m_paths));
}

void ShapefileDataset::Settle()
{
    if (!m_background)
        return;
    const SetWriteOutcome outcome = m_background->Wait();
    m_background.reset();
    Keep(outcome);
    if (outcome.error.empty())
        m_paths = ShapefilePaths::Beside(m_paths.shp);
}

void ShapefileDataset::SettleIfEnded()
{
    if (m_background && m_background->HasEnded())
        Settle();
}

void ShapefileDataset::WaitForWrite()
{
    Settle();
}

template <class Write>
bool ShapefileDataset::Record(Write&& write)
{
    const FileFailureScope failure;
    std::string error = write();
    const int errorNumber = failure.ErrorNumber();
    Keep({std::move(error), errorNumber});
    return m_error.empty();
}

bool ShapefileDataset::WriteAll()
{
    Settle();
    m_table->Compact();
    m_pending = false;
    if (!Record([&] { return WriteShapefileSet(*m_table, m_paths); }))
        return false;
    m_paths = ShapefilePaths::Beside(m_paths.shp);
    return true;
}

bool ShapefileDataset::SetAutoFlush(bool on)
{
    const bool wasOff = !m_autoFlush;
    m_autoFlush = on;
    // A batch that changed nothing leaves a write behind the picture to run when it was to.
    if (on && wasOff && m_pending)
        return StopEditing();
    return true;
}

bool ShapefileDataset::StopEditing()
{
    Settle();
    if (!m_pending || m_released)
        return true;
    return WriteAll();
}

void ShapefileDataset::FlushInBackground()
{
    Settle();
    m_autoFlush = true;
    if (!m_pending || m_released)
        return;
    m_table->Compact();
    m_pending = false;
    // The table stays as it is until the write has ended: every change settles it first.
    m_background = std::make_unique<BackgroundSetWrite>(
        StemOf(m_paths), [table = m_table.get(), paths = m_paths]() -> SetWriteOutcome {
            const FileFailureScope failure;
            std::string error = WriteShapefileSet(*table, paths);
            return {std::move(error), failure.ErrorNumber()};
        });
}

void ShapefileDataset::RecordStored(std::uint32_t feature)
{
    Settle();
    if (m_released)
        return;
    if (!m_autoFlush || m_pending || m_table->HasDeleted()) {
        m_pending = true;
        if (m_autoFlush)
            WriteAll();
        return;
    }
    (void)Record([&] { return WriteShapefileRecord(*m_table, m_paths, feature); });
}

void ShapefileDataset::RecordDeleted()
{
    if (m_released)
        return;
    m_pending = true;
    if (m_autoFlush)
        WriteAll();
}

void ShapefileDataset::ReleaseFiles()
{
    StopEditing();
    m_released = true;
}

}  // namespace moLib
