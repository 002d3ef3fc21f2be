#pragma once
// A picture surface that a QPainter draws into as an enhanced metafile (EMF). Paint it with one
// QPainter; once the painter has ended, File() holds the complete metafile.

#include <QByteArray>
#include <QPaintDevice>
#include <QSize>

#include <memory>

namespace moLib::emf {

class EmfPaintEngine;

class EmfPaintDevice final : public QPaintDevice {
public:
    // size in pixels at dpi dots per inch (the frame in 0.01 mm and text sizes follow from it).
    EmfPaintDevice(const QSize& size, int dpiX, int dpiY);
    ~EmfPaintDevice() override;

    [[nodiscard]] QPaintEngine* paintEngine() const override;
    [[nodiscard]] const QByteArray& File() const;

protected:
    [[nodiscard]] int metric(PaintDeviceMetric metric) const override;

private:
    QSize m_size;
    int m_dpiX;
    int m_dpiY;
    std::unique_ptr<EmfPaintEngine> m_engine;
};

}  // namespace moLib::emf
