#pragma once
// A polygon shapefile read back through GDAL, as other GIS programs read it: ogrinfo must read it
// without a word on standard error, and its GeoJSON translation by ogr2ogr must hold valid polygons
// (spatialite's ST_IsValid) whose rings are closed, outer rings clockwise and holes
// counter-clockwise, as the shapefile format asks and GeoJSON keeps them.

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <string>
#include <vector>

struct GdalPolygons {
    QStringList problems;  // one line each; empty when GDAL found nothing to say
    std::vector<int> rings;  // per feature, its rings in all its polygons
};

namespace gdalpolygons {

struct ToolRun {
    int exitCode = -1;
    QString output;
    QString errors;
};

inline ToolRun Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    ToolRun run;
    if (!process.waitForFinished(60000))
        return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = QString::fromUtf8(process.readAllStandardOutput());
    run.errors = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Twice the signed area of a GeoJSON ring: positive counter-clockwise.
inline double TwiceSignedArea(const QJsonArray& ring)
{
    double twice = 0.0;
    for (qsizetype i = 0; i + 1 < ring.size(); ++i) {
        const QJsonArray a = ring[i].toArray();
        const QJsonArray b = ring[i + 1].toArray();
        twice += a[0].toDouble() * b[1].toDouble() - b[0].toDouble() * a[1].toDouble();
    }
    return twice;
}

// The problems of one polygon's rings; the count of its rings goes to rings.
inline void CheckPolygon(const QJsonArray& polygon, int feature, QStringList& problems, int& rings)
{
    for (qsizetype r = 0; r < polygon.size(); ++r, ++rings) {
        const QJsonArray ring = polygon[r].toArray();
        const QString where = QStringLiteral("feature %1 ring %2: ").arg(feature).arg(r);
        if (ring.size() < 4) {
            problems << where + QStringLiteral("%1 positions").arg(ring.size());
            continue;
        }
        if (ring.first() != ring.last())
            problems << where + "not closed";
        const double area = TwiceSignedArea(ring);
        if (r == 0 && area >= 0)
            problems << where + "outer ring not clockwise";
        if (r > 0 && area <= 0)
            problems << where + "hole not counter-clockwise";
    }
}

}  // namespace gdalpolygons

inline GdalPolygons ReadPolygonsThroughGdal(const QString& shp)
{
    using namespace gdalpolygons;
    GdalPolygons result;
    const ToolRun info = Run("ogrinfo", {"-ro", "-al", "-q", shp});
    if (info.exitCode != 0 || !info.errors.isEmpty())
        result.problems << "ogrinfo: " + info.errors.trimmed();
    const QTemporaryDir folder;
    const QString json = folder.filePath("polygons.geojson");
    const ToolRun translated = Run("ogr2ogr", {"-f", "GeoJSON", "-nln", "polygons", json, shp});
    if (translated.exitCode != 0 || !translated.errors.isEmpty())
        result.problems << "ogr2ogr: " + translated.errors.trimmed();
    QFile file(json);
    if (!file.open(QIODevice::ReadOnly)) {
        result.problems << "no GeoJSON";
        return result;
    }
    const QJsonArray features = QJsonDocument::fromJson(file.readAll()).object()["features"].toArray();
    for (qsizetype f = 0; f < features.size(); ++f) {
        const QJsonObject geometry = features[f].toObject()["geometry"].toObject();
        const QString type = geometry["type"].toString();
        int rings = 0;
        if (type == "Polygon") {
            CheckPolygon(geometry["coordinates"].toArray(), static_cast<int>(f), result.problems, rings);
        }
        else if (type == "MultiPolygon") {
            for (const QJsonValue polygon : geometry["coordinates"].toArray())
                CheckPolygon(polygon.toArray(), static_cast<int>(f), result.problems, rings);
        }
        else {
            result.problems << QStringLiteral("feature %1: geometry %2").arg(f).arg(type);
        }
        result.rings.push_back(rings);
    }
    const ToolRun validity = Run("ogrinfo", {"-ro", "-q", json, "-dialect", "SQLite", "-sql",
                                             "SELECT ST_IsValidReason(geometry) AS reason FROM polygons"});
    const qsizetype valid = validity.output.count("reason (String) = Valid Geometry");
    if (validity.exitCode != 0 || valid != features.size())
        result.problems << "not valid: " + validity.output.trimmed() + validity.errors.trimmed();
    return result;
}
