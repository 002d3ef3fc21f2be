#include "molib/render/SquareOutlines.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace moLib {
namespace {

// A side filled through the painter costs about as much as this many pixels of the pass.
constexpr long long kPassPixelsPerSide = 64;

bool IsWholePixelShift(const QTransform& transform)
{
    return transform.type() <= QTransform::TxTranslate && transform.dx() == std::round(transform.dx()) &&
           transform.dy() == std::round(transform.dy());
}

// Whether an image of the squares drawn at a whole pixel leaves the same pixels as the fills.
bool CanDrawAsImage(QPainter& painter, const QColor& colour)
{
    return colour.alpha() == 255 && painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster &&
           painter.device() && IsWholePixelShift(painter.worldTransform()) &&
           IsWholePixelShift(painter.deviceTransform()) &&
           painter.compositionMode() == QPainter::CompositionMode_SourceOver && painter.opacity() == 1.0;
}

QPoint CornerOf(const QPoint& centre, const SquareOutline& outline)
{
    return centre - QPoint(outline.side / 2, outline.side / 2);
}

void FillEach(QPainter& painter, std::span<const QPoint> centres, const SquareOutline& outline)
{
    const QBrush brush(outline.colour);
    const int side = outline.side;
    const int width = outline.lineWidth;
    for (const QPoint& centre : centres) {
        const QPoint corner = CornerOf(centre, outline);
        painter.fillRect(QRect(corner.x(), corner.y(), side, width), brush);
        painter.fillRect(QRect(corner.x(), corner.y() + side - width, side, width), brush);
        painter.fillRect(QRect(corner.x(), corner.y(), width, side), brush);
        painter.fillRect(QRect(corner.x() + side - width, corner.y(), width, side), brush);
    }
}

// The pixels of a box that squares' sides cover. Along each row, a horizontal side adds 1 where
// it starts and takes 1 away past its end; down each column, a vertical side adds 1 on its first
// row and takes 1 away on the row past its last. Summed along the rows and down the columns, a
// pixel is covered where either sum is not zero. A square costs a few additions whatever its size.
class Coverage {
public:
    explicit Coverage(const QRect& box)
        : m_box(box), m_width(box.width()), m_height(box.height()),
          m_across(static_cast<std::size_t>(m_width + 1) * static_cast<std::size_t>(m_height)),
          m_down(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height + 1))
    {}

    void Add(const QPoint& corner, const SquareOutline& outline)
    {
        const int left = corner.x() - m_box.left();
        const int top = corner.y() - m_box.top();
        const int side = outline.side;
        const int first = std::max(left, 0);
        const int last = std::min(left + side, m_width);
        const int upper = std::max(top, 0);
        const int lower = std::min(top + side, m_height);
        if (first >= last || upper >= lower)
            return;
        for (int k = 0; k < outline.lineWidth; ++k) {
            for (const int row : {top + k, top + side - outline.lineWidth + k}) {
                if (row >= 0 && row < m_height) {
                    std::int32_t* line = m_across.data() + static_cast<std::size_t>(row) * (m_width + 1);
                    ++line[first];
                    --line[last];
                }
            }
            for (const int column : {left + k, left + side - outline.lineWidth + k}) {
                if (column >= 0 && column < m_width) {
                    ++m_down[static_cast<std::size_t>(upper) * m_width + column];
                    --m_down[static_cast<std::size_t>(lower) * m_width + column];
                }
            }
        }
    }

    // The covered pixels in colour, the others transparent.
    [[nodiscard]] QImage Image(QRgb colour) const
    {
        QImage image(m_width, m_height, QImage::Format_ARGB32_Premultiplied);
        std::vector<std::int32_t> columns(static_cast<std::size_t>(m_width), 0);
        for (int y = 0; y < m_height; ++y) {
            auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(y));
            const std::int32_t* across = m_across.data() + static_cast<std::size_t>(y) * (m_width + 1);
            const std::int32_t* down = m_down.data() + static_cast<std::size_t>(y) * m_width;
            std::int32_t row = 0;
            for (int x = 0; x < m_width; ++x) {
                row += across[x];
                columns[static_cast<std::size_t>(x)] += down[x];
                pixels[x] = (row | columns[static_cast<std::size_t>(x)]) != 0 ? colour : 0;
            }
        }
        return image;
    }

private:
    QRect m_box;
    int m_width;
    int m_height;
    std::vector<std::int32_t> m_across;
    std::vector<std::int32_t> m_down;
};

// The squares' box within the painter's device, in the painter's coordinates.
QRect BoxOf(QPainter& painter, std::span<const QPoint> centres, const SquareOutline& outline)
{
    const auto [left, right] = std::minmax_element(centres.begin(), centres.end(),
                                                   [](const QPoint& a, const QPoint& b) { return a.x() < b.x(); });
    const auto [top, bottom] = std::minmax_element(centres.begin(), centres.end(),
                                                   [](const QPoint& a, const QPoint& b) { return a.y() < b.y(); });
    const QRect squares(CornerOf(QPoint(left->x(), top->y()), outline),
                        CornerOf(QPoint(right->x(), bottom->y()), outline) +
                            QPoint(outline.side - 1, outline.side - 1));
    const QTransform shift = painter.worldTransform();
    const QRect device(-static_cast<int>(shift.dx()), -static_cast<int>(shift.dy()), painter.device()->width(),
                       painter.device()->height());
    return squares & device;
}

}  // namespace

void DrawSquareOutlines(QPainter& painter, std::span<const QPoint> centres, const SquareOutline& outline)
{
    if (centres.empty() || outline.lineWidth < 1 || 2 * outline.lineWidth > outline.side)
        return;
    if (!CanDrawAsImage(painter, outline.colour))
        return FillEach(painter, centres, outline);
    const QRect box = BoxOf(painter, centres, outline);
    if (box.isEmpty())
        return;
    const long long area = static_cast<long long>(box.width()) * box.height();
    if (area > static_cast<long long>(centres.size()) * 4 * kPassPixelsPerSide)
        return FillEach(painter, centres, outline);
    Coverage coverage(box);
    for (const QPoint& centre : centres)
        coverage.Add(CornerOf(centre, outline), outline);
    painter.drawImage(box.topLeft(), coverage.Image(outline.colour.rgba()));
}

}  // namespace moLib
