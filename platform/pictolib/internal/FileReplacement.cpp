#include "pictolib/internal/FileReplacement.h"

#include "pictolib/internal/Outcome.h"

#include <QSaveFile>
#include <QString>

#include <cstdio>

namespace pictolib {

struct ReplacementFile::File {
    explicit File(const char* path) : file(QString::fromUtf8(path)) {}
    QSaveFile file;
    bool failed = false;
};

ReplacementFile::ReplacementFile(const char* path) : m_file(std::make_unique<File>(path))
{
    m_file->failed = !m_file->file.open(QIODevice::WriteOnly);
}

ReplacementFile::~ReplacementFile()
{
    if (m_file->file.isOpen())
        m_file->file.cancelWriting();
}

bool ReplacementFile::Open() const
{
    return !m_file->failed;
}

bool ReplacementFile::Write(const void* data, std::size_t size)
{
    const auto count = static_cast<qint64>(size);
    if (!m_file->failed && m_file->file.write(static_cast<const char*>(data), count) != count)
        m_file->failed = true;
    return !m_file->failed;
}

bool ReplacementFile::Seek(std::int64_t offset, int origin)
{
    QSaveFile& file = m_file->file;
    const qint64 base = origin == SEEK_CUR ? file.pos() : origin == SEEK_END ? file.size() : 0;
    if (!m_file->failed && !file.seek(base + offset))
        m_file->failed = true;
    return !m_file->failed;
}

std::int64_t ReplacementFile::Tell() const
{
    return m_file->file.pos();
}

bool ReplacementFile::Commit()
{
    QSaveFile& file = m_file->file;
    if (m_file->failed || !file.commit()) {
        const std::string why = file.errorString().toStdString();
        if (file.isOpen())
            file.cancelWriting();
        return Report(PIC_ERR_WRITE, why);
    }
    return Report(PIC_OK);
}

}  // namespace pictolib
