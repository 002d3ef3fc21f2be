#pragma once
// A custom symbol that draws a picture: what a symbol's Custom slot draws in place of its
// marker. The kinds that fill it (event and trace bitmaps) derive from it, give their ProgID and
// hand over or load the picture.

#include "molib/core/CDispatchObject.h"

#include <QImage>
#include <QString>

namespace moLib {

class BitmapSymbol : public CDispatchObject {
public:
    void SetImage(QImage image) { m_image = std::move(image); }
    // Reads the picture from a file; an unreadable file leaves no picture and answers false.
    bool LoadImage(const QString& path);
    // Null while there is no picture; the symbol then draws its plain marker.
    [[nodiscard]] const QImage& Image() const noexcept { return m_image; }

private:
    QImage m_image;
};

}  // namespace moLib
