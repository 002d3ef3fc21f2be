#include "ScreenshotTarget.h"

#include <QDir>
#include <QFileInfo>

#include "ProjectLock.h"
#include "QuillOptions.h"
#include "afx/core/FileKind.h"
#include "basekit/project/CProject.h"

namespace {

// The path with its links, "." and ".." resolved, also when the file does not exist yet: then
// its folder is resolved and its name kept.
QString RealPath(const CString& path)
{
    const QFileInfo info(path.ToQString());
    if (info.exists())
        return info.canonicalFilePath();
    const QFileInfo folder(info.absolutePath());
    const QString base = folder.exists() ? folder.canonicalFilePath() : QDir::cleanPath(folder.absoluteFilePath());
    return base + QLatin1Char('/') + info.fileName();
}

bool IsInside(const QString& path, const QString& folder)
{
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

// Another extension on the same name in the same folder: roads.dbf beside roads.shp.
bool IsCompanion(const QString& path, const QString& map)
{
    const QFileInfo a(path);
    const QFileInfo b(map);
    return a.absolutePath() == b.absolutePath() && a.completeBaseName() == b.completeBaseName();
}

// The reason the output of option at path may not be written; empty when it may.
std::string OutputRefusal(const QuillOptions& options, const QString& option, const CString& path)
{
    if (path.IsEmpty())
        return {};
    const QString given = option + QLatin1Char(' ') + path.ToQString();
    const QString target = RealPath(path);
    for (const CString& log : options.logs) {
        if (RealPath(log) == target)
            return QStringLiteral("%1 是本次打开的日志 %2，不能覆盖").arg(given, log.ToQString()).toStdString();
    }
    for (const CellImport& cells : options.cellImports) {
        if (RealPath(cells.file) == target)
            return QStringLiteral("%1 是本次导入的小区表 %2，不能覆盖")
                .arg(given, cells.file.ToQString())
                .toStdString();
    }
    for (const CString& map : options.maps) {
        const QString real = RealPath(map);
        if (real == target)
            return QStringLiteral("%1 是本次打开的地图文件 %2，不能覆盖").arg(given, map.ToQString()).toStdString();
        if (IsCompanion(target, real))
            return QStringLiteral("%1 与地图文件 %2 同名，是它的附属文件，不能覆盖")
                .arg(given, map.ToQString())
                .toStdString();
    }
    if (!options.project.IsEmpty()) {
        const QString project = RealPath(options.project);
        const QString projectFile = project + QLatin1Char('/') + QString::fromUtf8(CProject::kProjectFileName);
        // A file renamed over the lock file would let a second run take a lock of its own.
        const QString lockFile = project + QLatin1Char('/') + QString::fromUtf8(ProjectLock::kFileName);
        if (target == project || target == projectFile || target == lockFile ||
            IsInside(target, project + QStringLiteral("/Data")) || IsInside(target, project + QStringLiteral("/Map")))
            return QStringLiteral(
                       "%1 属于项目 %2（项目文件夹本身、project.json、%3、Data/ 和 Map/ 中的文件都不能覆盖）")
                .arg(given, options.project.ToQString(), QString::fromUtf8(ProjectLock::kFileName))
                .toStdString();
    }
    if (const std::string problem = afx::OutputTargetProblem(path.str()); !problem.empty())
        return QStringLiteral("%1：%2").arg(given, QString::fromStdString(problem)).toStdString();
    return {};
}

}  // namespace

std::string ScreenshotTargetRefusal(const QuillOptions& options)
{
    std::string refusal = OutputRefusal(options, QStringLiteral("--print-map"), options.printMap);
    return refusal.empty() ? OutputRefusal(options, QStringLiteral("--screenshot"), options.screenshot) : refusal;
}
