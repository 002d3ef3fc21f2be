#include "pictolib/internal/FileReplacement.h"

#include "pictolib/internal/Outcome.h"

#include <QSaveFile>
#include <QString>

namespace pictolib {

bool ReplaceFileWith(const char* path, std::string_view bytes)
{
    QSaveFile file(QString::fromUtf8(path));
    const auto size = static_cast<qint64>(bytes.size());
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), size) != size || !file.commit())
        return Report(PIC_ERR_WRITE, file.errorString().toStdString());
    return Report(PIC_OK);
}

}  // namespace pictolib
