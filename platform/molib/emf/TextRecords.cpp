#include "molib/emf/TextRecords.h"

#include "molib/emf/EmfConstants.h"
#include "molib/emf/LogicalUnits.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPoint>
#include <QRect>

namespace moLib::emf {
namespace {

constexpr int kFaceNameUnits = 32;  // LOGFONTW's face name, terminator included
constexpr int kFullNameUnits = 64;  // the panose form's full name
constexpr int kStyleNameUnits = 32;
constexpr std::uint32_t kTextFieldsSize = 76;  // the record up to its string

// A fixed-size UTF-16 field, cut to leave room for the terminator.
void FixedString(EmfFields& record, const QString& text, int units)
{
    const QString cut = text.left(units - 1);
    for (const QChar unit : cut)
        record.U16(unit.unicode());
    for (qsizetype i = cut.size(); i < units; ++i)
        record.U16(0);
}

}  // namespace

QByteArray FontDefinition(const QFont& font, int emHeight, int escapement)
{
    EmfFields fields;
    fields.I32(-emHeight).I32(0).I32(escapement).I32(escapement);
    fields.I32(font.weight());
    fields.U8(font.italic() ? 1 : 0).U8(font.underline() ? 1 : 0).U8(font.strikeOut() ? 1 : 0);
    fields.U8(kDefaultCharset);
    fields.U8(0).U8(0).U8(0).U8(0);  // default precisions, quality, pitch and family
    FixedString(fields, font.family(), kFaceNameUnits);
    // The panose form (as GDI writes it): full and style names, then zeroed version, match and
    // panose fields.
    FixedString(fields, QString(), kFullNameUnits);
    FixedString(fields, QString(), kStyleNameUnits);
    for (int i = 0; i < 6; ++i)
        fields.U32(0);
    for (int i = 0; i < 12; ++i)
        fields.U8(0);
    return fields.Data();
}

std::vector<int> RunAdvances(const QString& text, const QFontMetricsF& metrics, double runWidth, double scaleX)
{
    std::vector<double> widths(static_cast<std::size_t>(text.size()), 0.0);
    double total = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        widths[static_cast<std::size_t>(i)] = metrics.horizontalAdvance(text.mid(i, pair ? 2 : 1));
        total += widths[static_cast<std::size_t>(i)];
        if (pair)
            ++i;
    }
    const double stretch = total > 0 ? runWidth / total : 1.0;
    std::vector<int> advances;
    advances.reserve(widths.size());
    double along = 0;
    int placed = 0;
    for (const double width : widths) {
        along += width * stretch;
        const int next = ToLogical(along * scaleX);
        advances.push_back(next - placed);
        placed = next;
    }
    return advances;
}

EmfRecord TextRecord(const QString& text, const QPoint& origin, const std::vector<int>& advances, const QRect& bounds)
{
    const auto count = static_cast<std::uint32_t>(text.size());
    const std::uint32_t stringBytes = (count * 2 + 3) / 4 * 4;
    EmfRecord record(EMR_EXTTEXTOUTW);
    record.Bounds(bounds);
    record.U32(kGraphicsModeCompatible).F32(0).F32(0);
    record.I32(origin.x()).I32(origin.y());
    record.U32(count).U32(kTextFieldsSize);
    record.U32(0);  // no options: no clipping, no opaque box
    record.Rect(0, 0, -1, -1);  // so no rectangle
    record.U32(kTextFieldsSize + stringBytes);
    for (const QChar unit : text)
        record.U16(unit.unicode());
    record.Align();
    for (const int advance : advances)
        record.I32(advance);
    return record;
}

}  // namespace moLib::emf
