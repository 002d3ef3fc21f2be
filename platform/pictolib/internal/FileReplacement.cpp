/*
 * Wraps a QSaveFile so that output goes to a temporary file and reaches the target only at Commit.
 * The constructor refuses unsuitable targets and opens the temporary file. The first failure sets
 * a flag that makes later writes, seeks and the commit fail too, so a caller may check just the
 * last step.
 */
#include "pictolib/internal/FileReplacement.h"

#include "afx/core/FileKind.h"
#include "pictolib/internal/Outcome.h"

#include <QSaveFile>
#include <QString>

#include <cstdio>

namespace pictolib {

struct ReplacementFile::File {
    explicit File(const char* path) : file(QString::fromUtf8(path)) {}
    QSaveFile file;
    std::string refusal;  // why the target is not replaced at all
    bool failed = false;
};

ReplacementFile::ReplacementFile(const char* path) : m_file(std::make_unique<File>(path))
{
    // A folder, FIFO or device in the target's place is never renamed over.
    m_file->refusal = afx::OutputTargetProblem(path);
    // The refusal is tested first, so a refused target is never opened.
    m_file->failed = !m_file->refusal.empty() || !m_file->file.open(QIODevice::WriteOnly);
    if (m_file->failed)
        Report(PIC_ERR_WRITE, m_file->refusal.empty() ? m_file->file.errorString().toStdString() : m_file->refusal);
}

ReplacementFile::~ReplacementFile()
{
    // A successful commit closes the file, so only an uncommitted one is cancelled here.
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
    // A short write counts as a failure, not just an error return.
    if (!m_file->failed && m_file->file.write(static_cast<const char*>(data), count) != count)
        m_file->failed = true;
    return !m_file->failed;
}

bool ReplacementFile::Seek(std::int64_t offset, int origin)
{
    QSaveFile& file = m_file->file;
    // Other origins count from 0. SEEK_END with -4 in a 100-byte file goes to 96.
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
        // A refused target was never opened, so QSaveFile has no error text for it.
        const std::string why = m_file->refusal.empty() ? file.errorString().toStdString() : m_file->refusal;
        if (file.isOpen())
            file.cancelWriting();
        return Report(PIC_ERR_WRITE, why);
    }
    return Report(PIC_OK);
}

}  // namespace pictolib
