#pragma once
// Writes a picture of the map to a file without ever leaving half a file behind: the
// picture goes to a temporary file in the same folder, which replaces the target only once
// it is complete.

#include <QString>

class QByteArray;
class QImage;

namespace moLib {

struct PictureFormat {
    const char* codec;  // Qt's image format name: "BMP", "JPEG"
    int quality = -1;  // 0..100 for JPEG; -1: the codec's default
    bool progressive = false;
};

// False (and no file at path) when the folder cannot be written, the codec fails or something
// that is not a regular file (a folder, a FIFO, a device) is at path.
[[nodiscard]] bool WritePictureFile(const QImage& image, const QString& path, const PictureFormat& format);
// The same for a picture already encoded (a metafile).
[[nodiscard]] bool WritePictureFile(const QByteArray& encoded, const QString& path);

}  // namespace moLib
