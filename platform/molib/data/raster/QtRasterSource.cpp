#include "molib/data/raster/RasterSource.h"

#include <QImage>
#include <QImageReader>
#include <QString>

namespace moLib {

namespace {

class QtRasterSource : public RasterSource {
public:
    [[nodiscard]] QImage Read(const std::string& path, std::string& error) const override
    {
        // Scanned background maps are large: up to 1 GiB of decoded pixels (Qt's default is 256 MiB).
        constexpr int allocationLimitMiB = 1024;
        QImageReader reader(QString::fromStdString(path));
        reader.setAllocationLimit(allocationLimitMiB);
        // Rasters are drawn as they are stored; a rotation tag would move them off their world file.
        reader.setAutoTransform(false);
        QImage image = reader.read();
        if (image.isNull())
            error = reader.errorString().toStdString();
        return image;
    }
};

} // namespace

const RasterSource& DefaultRasterSource()
{
    static const QtRasterSource source;
    return source;
}

} // namespace moLib
