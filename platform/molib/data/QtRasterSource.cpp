#include "molib/data/RasterSource.h"

#include <QImage>
#include <QImageReader>
#include <QString>

namespace moLib {

namespace {

class QtRasterSource : public RasterSource {
public:
    [[nodiscard]] QImage Read(const std::string& path) const override
    {
        QImageReader reader(QString::fromStdString(path));
        // Rasters are drawn as they are stored; a rotation tag would move them off their world file.
        reader.setAutoTransform(false);
        return reader.read();
    }
};

} // namespace

const RasterSource& DefaultRasterSource()
{
    static const QtRasterSource source;
    return source;
}

} // namespace moLib
