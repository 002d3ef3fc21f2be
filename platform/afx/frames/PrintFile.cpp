#include "afx/frames/PrintFile.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace afx {

namespace {

// A PDF that was written to its end: the cross-reference table where the trailer says it
// starts, and the end mark after it. Bytes lost anywhere before the table move it away from
// that offset; a document cut short has no trailer.
bool IsWholePdf(const QByteArray& pdf)
{
    if (!pdf.startsWith("%PDF-") || !pdf.trimmed().endsWith("%%EOF"))
        return false;
    const qsizetype trailer = pdf.lastIndexOf("startxref");
    if (trailer < 0)
        return false;
    bool number = false;
    const qlonglong table = pdf.mid(trailer + 9).simplified().split(' ').value(0).toLongLong(&number);
    return number && table >= 0 && table < trailer && pdf.mid(table, 4) == "xref";
}

// The mode a new file gets: what the process's umask leaves of rw for everyone.
mode_t NewFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

PrintFile::~PrintFile()
{
    if (!m_temporary.isEmpty())
        QFile::remove(m_temporary);
}

bool PrintFile::Begin(QPrinter& printer)
{
    m_target = printer.outputFileName();
    const QFileInfo target(m_target);
    // Hidden, and with the target's suffix, from which the printer takes its format.
    QString pattern =
        target.absolutePath() + QStringLiteral("/.") + target.completeBaseName() + QStringLiteral("~XXXXXX");
    if (!target.suffix().isEmpty())
        pattern += QLatin1Char('.') + target.suffix();
    QTemporaryFile file(pattern);
    file.setAutoRemove(false);
    if (!file.open())
        return false;
    m_temporary = file.fileName();
    file.close();
    printer.setOutputFileName(m_temporary);
    return true;
}

bool PrintFile::Commit(std::string& problem)
{
    const QByteArray target = QFile::encodeName(m_target);
    struct stat earlier {};
    const bool replaces = ::stat(target.constData(), &earlier) == 0;
    const auto fail = [&](const std::string& reason) {
        problem =
            "无法写入打印文件 " + m_target.toStdString() + "：" + reason + (replaces ? "，原有的文件保持不变" : "");
        return false;
    };
    QFile file(m_temporary);
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString().toStdString());
    if (!IsWholePdf(file.readAll()))
        return fail("文件没有写完整（磁盘空间可能不足）");
    // On the disk before it takes the place of the earlier file, with that file's mode.
    if (::fsync(file.handle()) != 0 || ::fchmod(file.handle(), replaces ? earlier.st_mode & 07777 : NewFileMode()) != 0)
        return fail(std::strerror(errno));
    file.close();
    if (std::rename(QFile::encodeName(m_temporary).constData(), target.constData()) != 0)
        return fail(std::strerror(errno));
    m_temporary.clear();
    return true;
}

}  // namespace afx
