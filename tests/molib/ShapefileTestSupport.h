#pragma once
// Helpers of the shapefile tests: temporary folders, copies of the sets in tests/data, ogrinfo.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <cstdlib>
#include <string>

inline std::string TestDataDir()
{
    const char* root = std::getenv("GEOPANE_TESTDATA");
    return std::string(root ? root : "") + "/shapefiles";
}

// Copies folder/title.* into target; returns the copied .shp path.
inline std::string CopySet(const std::string& folder, const std::string& title, const QString& target)
{
    QDir source(QString::fromStdString(folder));
    std::string shp;
    for (const QFileInfo& file : source.entryInfoList({QString::fromStdString(title) + ".*"}, QDir::Files)) {
        const QString copy = target + "/" + file.fileName();
        QFile::copy(file.filePath(), copy);
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        if (file.suffix().compare("shp", Qt::CaseInsensitive) == 0)
            shp = copy.toStdString();
    }
    return shp;
}

// Puts x and y into a record (from 0) of a .shp of point records (28 bytes each, as
// mexico/cities.shp holds them): coordinates another program wrote.
inline void SetPointCoordinates(const std::string& shp, int record, double x, double y)
{
    QFile file(QString::fromStdString(shp));
    if (!file.open(QIODevice::ReadWrite) || !file.seek(100 + 28 * qint64{record} + 12))
        return;
    file.write(reinterpret_cast<const char*>(&x), sizeof x);
    file.write(reinterpret_cast<const char*>(&y), sizeof y);
}

// Output of "ogrinfo -al -so <shp>" (or -al for the features), run without a shell.
inline QString RunOgrInfo(const std::string& shp, bool features)
{
    QProcess process;
    QStringList arguments{"-ro", "-al"};
    if (!features)
        arguments << "-so";
    arguments << QString::fromStdString(shp);
    process.start("ogrinfo", arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}
