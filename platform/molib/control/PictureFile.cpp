#include "molib/control/PictureFile.h"

#include "afx/core/FileKind.h"

#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>

#include <functional>

namespace moLib {
namespace {

// Runs write on a temporary file beside path, which takes path's place only when write succeeds.
bool WriteThroughTemporary(const QString& path, const std::function<bool(QIODevice&)>& write)
{
    // A folder, FIFO or device in the target's place is never renamed over.
    if (!afx::OutputTargetProblem(path.toStdString()).empty())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!write(file)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace

bool WritePictureFile(const QImage& image, const QString& path, const PictureFormat& format)
{
    return WriteThroughTemporary(path, [&](QIODevice& file) {
        QImageWriter writer(&file, format.codec);
        writer.setQuality(format.quality);
        writer.setProgressiveScanWrite(format.progressive);
        // BMP and JPEG carry no alpha: the map is opaque anyway.
        return writer.write(image.convertToFormat(QImage::Format_RGB32));
    });
}

bool WritePictureFile(const QByteArray& encoded, const QString& path)
{
    return WriteThroughTemporary(path, [&](QIODevice& file) { return file.write(encoded) == encoded.size(); });
}

}  // namespace moLib
