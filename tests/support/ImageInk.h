#pragma once
// What a picture drawn on white holds: where its ink is and how much of it there is.

#include <QImage>
#include <QRect>

// A pixel is ink when its grey is below `greyBelow` (by default: every pixel that is not white).
inline QRect InkBox(const QImage& image, int greyBelow = 255)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < greyBelow)
                box |= QRect(x, y, 1, 1);
    return box;
}

inline int InkPixels(const QImage& image, int greyBelow = 255)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qGray(image.pixel(x, y)) < greyBelow ? 1 : 0;
    return count;
}
