/*
 * Works out which stretches of an edit's text appear as separate lines, as UTF-16 start and
 * length. A QLineEdit gives one line; a QPlainTextEdit is walked paragraph by paragraph, and
 * wrapped paragraphs are laid out afresh in a temporary QTextLayout.
 */
#include "afx/controls/EditLines.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace afx {
namespace {

// A hidden widget hears of its size only when shown; its viewport needs it now.
void SendPendingResize(QWidget* widget)
{
    if (!widget->testAttribute(Qt::WA_PendingResizeEvent))
        return;
    // Cleared first so that showing the widget later does not deliver the same resize again.
    widget->setAttribute(Qt::WA_PendingResizeEvent, false);
    QResizeEvent resize(widget->size(), QSize());
    QCoreApplication::sendEvent(widget, &resize);
}

}  // namespace

std::vector<EditLine> EditLines(QWidget* edit)
{
    if (auto* line = qobject_cast<QLineEdit*>(edit))
        return {EditLine{0, static_cast<int>(line->text().size())}};
    auto* plain = qobject_cast<QPlainTextEdit*>(edit);
    if (!plain)
        return {};
    // Must come before the viewport width is read, or a widget not yet shown would wrap at an
    // outdated width.
    SendPendingResize(plain);
    QTextDocument* document = plain->document();
    const bool wraps = plain->lineWrapMode() != QPlainTextEdit::NoWrap;
    const qreal width = plain->viewport()->width() - 2 * document->documentMargin();
    QTextOption option = document->defaultTextOption();
    option.setWrapMode(plain->wordWrapMode());
    std::vector<EditLine> lines;
    int offset = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        // An empty paragraph still counts as a line, of length 0.
        if (!wraps || text.isEmpty()) {
            lines.push_back({offset, static_cast<int>(text.size())});
        }
        else {
            QTextLayout layout(text, plain->font());
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine shown = layout.createLine(); shown.isValid(); shown = layout.createLine()) {
                // The width is kept at 1 or more, since margins can exceed a very narrow viewport.
                shown.setLineWidth(std::max<qreal>(width, 1));
                lines.push_back({offset + shown.textStart(), shown.textLength()});
            }
            layout.endLayout();
        }
        // The extra 1 stands for the paragraph break: "ab", an empty paragraph and "cd" give the
        // lines {0,2}, {3,0} and {4,2}.
        offset += static_cast<int>(text.size()) + 1;
    }
    return lines;
}

}  // namespace afx
