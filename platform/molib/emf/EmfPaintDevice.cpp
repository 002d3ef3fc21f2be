/*
 * Presents a picture of fixed pixel size and resolution to QPainter and passes the drawing to an
 * EmfPaintEngine, which the device owns and which also holds the resulting file bytes.
 */
#include "molib/emf/EmfPaintDevice.h"

#include "molib/emf/EmfPaintEngine.h"

#include <cmath>

namespace moLib::emf {

EmfPaintDevice::EmfPaintDevice(const QSize& size, int dpiX, int dpiY)
    : m_size(size), m_dpiX(dpiX), m_dpiY(dpiY), m_engine(std::make_unique<EmfPaintEngine>())
{}

// Defined here because unique_ptr needs the complete EmfPaintEngine to delete it.
EmfPaintDevice::~EmfPaintDevice() = default;

QPaintEngine* EmfPaintDevice::paintEngine() const
{
    return m_engine.get();
}

const QByteArray& EmfPaintDevice::File() const
{
    return m_engine->File();
}

int EmfPaintDevice::metric(PaintDeviceMetric metric) const
{
    // Millimetres are rounded to the nearest whole: 96 pixels at 96 dpi are 25.4, reported as 25.
    const auto millimetres = [](int pixels, int dpi) { return static_cast<int>(std::lround(pixels * 25.4 / dpi)); };
    switch (metric) {
    case PdmWidth: return m_size.width();
    case PdmHeight: return m_size.height();
    case PdmWidthMM: return millimetres(m_size.width(), m_dpiX);
    case PdmHeightMM: return millimetres(m_size.height(), m_dpiY);
    case PdmNumColors: return 0xFFFFFF;
    case PdmDepth: return 24;
    case PdmDpiX:
    case PdmPhysicalDpiX: return m_dpiX;
    case PdmDpiY:
    case PdmPhysicalDpiY: return m_dpiY;
    case PdmDevicePixelRatio: return 1;
    // The ratio of 1 in Qt's fixed-point scale, which has to agree with the unscaled metric.
    case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
    default: return QPaintDevice::metric(metric);
    }
}

}  // namespace moLib::emf
