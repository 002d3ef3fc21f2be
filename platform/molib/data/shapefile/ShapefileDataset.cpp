#include "molib/data/shapefile/ShapefileDataset.h"

#include "molib/data/shapefile/FileFailure.h"
#include "molib/data/shapefile/ShapefileReader.h"
#include "molib/data/shapefile/ShapefileWriter.h"
#include "molib/data/shapefile/TextCodec.h"

#include <unistd.h>

namespace moLib {

namespace {

std::string FolderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

}  // namespace

ShapefileDataset::ShapefileDataset(ShapefilePaths paths, std::unique_ptr<FeatureTable> table)
    : m_paths(std::move(paths)), m_table(std::move(table))
{
    m_writable = ::access(FolderOf(m_paths.shp).c_str(), W_OK) == 0 && ::access(m_paths.shp.c_str(), W_OK) == 0;
}

std::shared_ptr<ShapefileDataset> ShapefileDataset::Open(const ShapefilePaths& paths, std::string& error)
{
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
    error = WriteShapefileSet(*table, paths);
    if (!error.empty())
        return nullptr;
    return std::shared_ptr<ShapefileDataset>(new ShapefileDataset(ShapefilePaths::Beside(paths.shp), std::move(table)));
}

std::string ShapefileDataset::Name() const
{
    const auto slash = m_paths.shp.find_last_of('/');
    const std::string file = slash == std::string::npos ? m_paths.shp : m_paths.shp.substr(slash + 1);
    return Utf8OrGbkText(file.substr(0, file.size() - 4));
}

template <class Write>
bool ShapefileDataset::Record(Write&& write)
{
    const FileFailureScope failure;
    m_error = write();
    m_errorNumber = m_error.empty() ? 0 : failure.ErrorNumber();
    m_failureUntold = m_failureUntold || !m_error.empty();
    return m_error.empty();
}

bool ShapefileDataset::WriteAll()
{
    m_table->Compact();
    if (!Record([&] { return WriteShapefileSet(*m_table, m_paths); }))
        return false;
    m_paths = ShapefilePaths::Beside(m_paths.shp);
    m_pending = false;
    return true;
}

bool ShapefileDataset::SetAutoFlush(bool on)
{
    const bool wasOff = !m_autoFlush;
    m_autoFlush = on;
    if (on && wasOff)
        return StopEditing();
    return true;
}

bool ShapefileDataset::StopEditing()
{
    if (!m_pending || m_released)
        return true;
    return WriteAll();
}

void ShapefileDataset::RecordStored(std::uint32_t feature)
{
    if (m_released)
        return;
    if (!m_autoFlush || m_pending || m_table->HasDeleted()) {
        m_pending = true;
        if (m_autoFlush)
            WriteAll();
        return;
    }
    if (!Record([&] { return WriteShapefileRecord(*m_table, m_paths, feature); }))
        m_pending = true;  // the next whole write brings the files up to date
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
