/*
 * Paints the picture in one pass at fixed pixel coordinates, emblem on the left and text on the
 * right, and needs a running QGuiApplication because it draws text with fonts.
 */
#include "PageHeader.h"

#include "afx/core/ProductCaption.h"

#include <QFont>
#include <QPainter>

namespace icons {

QImage PageHeaderImage()
{
    QImage image(1437, 560, QImage::Format_RGB888);
    image.fill(QColor(255, 255, 255));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QColor ink(24, 60, 112);
    // A band of the network's colours on the left, like sectors of one site.
    const QColor sectors[] = {QColor(214, 68, 52), QColor(48, 140, 72), QColor(40, 96, 176)};
    for (int i = 0; i < 3; ++i) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(sectors[i]);
        // Qt counts pie angles in sixteenths of a degree, counter-clockwise from three o'clock.
        // Each slice spans 60 degrees: i = 0 runs from 60 to 120, centred straight up, then 180 to
        // 240 and 300 to 360, with equal gaps between them.
        painter.drawPie(QRect(40, 80, 400, 400), (90 + 120 * i - 30) * 16, 60 * 16);
    }
    painter.setBrush(ink);
    painter.drawEllipse(QPoint(240, 280), 24, 24);

    painter.setPen(ink);
    QFont caption("WenQuanYi Micro Hei");
    caption.setPixelSize(110);
    caption.setBold(true);
    painter.setFont(caption);
    painter.drawText(QRect(500, 90, 900, 160), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(kProductCaption));
    QFont title("WenQuanYi Micro Hei");
    title.setPixelSize(84);
    painter.setFont(title);
    painter.drawText(QRect(500, 270, 900, 130), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8("路测地图"));
    painter.fillRect(QRect(500, 430, 897, 14), ink);
    return image;
}

}  // namespace icons
