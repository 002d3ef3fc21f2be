/*
 * Makes a QLineEdit or a QPlainTextEdit answer the same edit calls, trying one cast and then the
 * other. Two forms of the text are in play: the widget's, with "\n" and UTF-16 indexes, and the
 * callers', with "\r\n" and UTF-8 byte positions. ShownIndex converts positions on the way in and
 * CodePosition on the way out, so the code between them works on shown indexes. The line calls
 * take their lines from afx::EditLines, which are also given in shown indexes.
 */
#include "afx/controls/CEdit.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <algorithm>
#include <cstring>

#include "afx/controls/ControlFactory.h"
#include "afx/controls/EditLines.h"
#include "afx/controls/TextPositions.h"
#include "afx/core/Utf8.h"

IMPLEMENT_DYNAMIC(CEdit, CWnd)

namespace {

// The text the code sees has "\r\n" where a multi-line edit shows a line break; positions
// the code passes count bytes of that text.
QString CodeText(const QString& shown)
{
    QString text = shown;
    return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

int CodePosition(const QString& shown, int index)
{
    // Each break before the index adds one "\r". In "é\nb" the index 2 of "b" becomes 3 in
    // "é\r\nb", which is byte offset 4 because "é" takes two bytes.
    const int breaks = static_cast<int>(shown.left(index).count(QLatin1Char('\n')));
    return afx::ByteOffsetFromUtf16Index(CodeText(shown), index + breaks);
}

int ShownIndex(const QString& shown, int position)
{
    const QString code = CodeText(shown);
    const int codeIndex = afx::Utf16IndexFromByteOffset(code, position);
    // Each "\r\n" before the index is one shown character; an index between the two is before it.
    int index = 0;
    // For "a\r\nb" position 3 gives index 2: "a" and "\n" count, "\r" is skipped. Position 2,
    // between "\r" and "\n", gives 1. A "\r" without "\n" still counts as a character.
    for (int i = 0; i < codeIndex; ++i) {
        if (code.at(i) == QLatin1Char('\r') && i + 1 < code.size() && code.at(i + 1) == QLatin1Char('\n'))
            continue;
        ++index;
    }
    return index;
}

QString ShownText(QWidget* widget)
{
    if (auto* line = qobject_cast<QLineEdit*>(widget))
        return line->text();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
        return plain->toPlainText();
    return {};
}

// Selection as (anchor-independent) start and end indexes of the shown text.
std::pair<int, int> ShownSelection(QWidget* widget)
{
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        // selectionStart is -1 when nothing is selected, so the caret stands in for both ends.
        if (!line->hasSelectedText())
            return {line->cursorPosition(), line->cursorPosition()};
        const int start = line->selectionStart();
        return {start, start + static_cast<int>(line->selectedText().size())};
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
        const QTextCursor cursor = plain->textCursor();
        return {cursor.selectionStart(), cursor.selectionEnd()};
    }
    return {0, 0};
}

int CaretIndex(QWidget* widget)
{
    if (auto* line = qobject_cast<QLineEdit*>(widget))
        return line->cursorPosition();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
        return plain->textCursor().position();
    return 0;
}

// The shown line holding a shown index; the last line for indexes past the end.
int LineOf(const std::vector<afx::EditLine>& lines, int index)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool last = i + 1 == lines.size();
        if (last || index < lines[i + 1].start)
            return static_cast<int>(i);
    }
    return 0;
}

}  // namespace

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("EDIT", nullptr, dwStyle, rect, pParentWnd, nID);
}

QWidget* CEdit::CreateWidget(const CREATESTRUCT& cs, QWidget* parent)
{
    return afx::CreateControlWidget(afx::ControlKind::Edit, cs, parent);
}

void CEdit::LimitText(int nChars)
{
    // A negative count becomes 0, meaning no limit; cast directly it would turn into a huge
    // unsigned number.
    SetLimitText(static_cast<UINT>(std::max(nChars, 0)));
}

void CEdit::SetLimitText(UINT nMax)
{
    // QLineEdit's own maximum; multi-line edits keep no limit of their own here.
    if (auto* line = qobject_cast<QLineEdit*>(m_hWnd))
        line->setMaxLength(nMax == 0 ? 32767 : static_cast<int>(std::min<UINT>(nMax, 0x7FFFFFFF)));
}

UINT CEdit::GetLimitText() const
{
    if (auto* line = qobject_cast<QLineEdit*>(m_hWnd))
        return static_cast<UINT>(line->maxLength());
    // Also the answer for multi-line edits, whose limit SetLimitText does not store.
    return 0;
}

void CEdit::SetSel(int nStartChar, int nEndChar, BOOL)
{
    const QString shown = ShownText(m_hWnd);
    if (nStartChar == -1) {
        // No selection: the caret stays where the selection started.
        const int caret = ShownSelection(m_hWnd).first;
        if (auto* line = qobject_cast<QLineEdit*>(m_hWnd))
            line->setCursorPosition(caret);
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(m_hWnd)) {
            QTextCursor cursor = plain->textCursor();
            // Moving without KeepAnchor brings the anchor along, which is what ends the selection.
            cursor.setPosition(caret);
            plain->setTextCursor(cursor);
        }
        return;
    }
    const int start = ShownIndex(shown, nStartChar);
    // Any negative end means the end of the text, so 0 and -1 select everything. If the end lies
    // before the start, the selection runs backwards with the caret at the end position.
    const int end = nEndChar < 0 ? static_cast<int>(shown.size()) : ShownIndex(shown, nEndChar);
    if (auto* line = qobject_cast<QLineEdit*>(m_hWnd)) {
        line->setSelection(start, end - start);
    }
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(m_hWnd)) {
        QTextCursor cursor = plain->textCursor();
        // The first move sets anchor and caret together, the second moves the caret alone, and the
        // range between them is the selection. textCursor hands out a copy, so nothing shows until
        // setTextCursor.
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        plain->setTextCursor(cursor);
        plain->ensureCursorVisible();
    }
}

void CEdit::SetSel(DWORD dwSelection, BOOL bNoScroll)
{
    // Going through short keeps the sign of each half: 0xFFFF0000 becomes start 0 and end -1 and
    // selects everything. As plain WORDs the end would be 65535.
    SetSel(static_cast<short>(LOWORD(dwSelection)), static_cast<short>(HIWORD(dwSelection)), bNoScroll);
}

DWORD CEdit::GetSel() const
{
    int start = 0;
    int end = 0;
    GetSel(start, end);
    // Each half keeps 16 bits; for positions above 65535 use the overload with two int references.
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end)));
}

void CEdit::GetSel(int& nStartChar, int& nEndChar) const
{
    const QString shown = ShownText(m_hWnd);
    const auto [start, end] = ShownSelection(m_hWnd);
    nStartChar = CodePosition(shown, start);
    nEndChar = CodePosition(shown, end);
}

void CEdit::ReplaceSel(LPCTSTR lpszNewText, BOOL)
{
    QString text = QString::fromUtf8(lpszNewText ? lpszNewText : "");
    if (auto* line = qobject_cast<QLineEdit*>(m_hWnd)) {
        // Replaces the selected text, or inserts at the caret when nothing is selected.
        line->insert(text);
    }
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(m_hWnd)) {
        // The opposite of CodeText: the widget must hold a bare "\n" for each break, or the index
        // conversions would not match its text.
        plain->insertPlainText(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
}

void CEdit::Clear()
{
    // An empty replacement deletes the selection and leaves the rest of the text.
    ReplaceSel("");
}

BOOL CEdit::SetReadOnly(BOOL bReadOnly)
{
    if (auto* line = qobject_cast<QLineEdit*>(m_hWnd))
        line->setReadOnly(bReadOnly);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(m_hWnd))
        plain->setReadOnly(bReadOnly);
    else
        return FALSE;
    // Keeps the style bits in step with the widget, for code that looks for ES_READONLY. It is
    // reached only when one of the casts succeeded.
    ModifyStyle(bReadOnly ? 0 : ES_READONLY, bReadOnly ? ES_READONLY : 0);
    return TRUE;
}

int CEdit::GetLineCount() const
{
    // An edit without text still counts as one line.
    return std::max(1, static_cast<int>(afx::EditLines(m_hWnd).size()));
}

int CEdit::LineIndex(int nLine) const
{
    const auto lines = afx::EditLines(m_hWnd);
    if (lines.empty())
        return -1;
    const int line = nLine < 0 ? LineOf(lines, CaretIndex(m_hWnd)) : nLine;
    // A line number past the end answers -1, unlike LineOf, which settles on the last line.
    if (line >= static_cast<int>(lines.size()))
        return -1;
    return CodePosition(ShownText(m_hWnd), lines[static_cast<std::size_t>(line)].start);
}

int CEdit::LineLength(int nLine) const
{
    const auto lines = afx::EditLines(m_hWnd);
    if (lines.empty())
        return 0;
    const QString shown = ShownText(m_hWnd);
    // Here nLine is a byte position, not a line number, so it has to be converted before the line
    // can be looked up.
    const int index = nLine < 0 ? CaretIndex(m_hWnd) : ShownIndex(shown, nLine);
    const afx::EditLine& line = lines[static_cast<std::size_t>(LineOf(lines, index))];
    return static_cast<int>(shown.mid(line.start, line.length).toUtf8().size());
}

int CEdit::GetLine(int nIndex, LPTSTR lpszBuffer) const
{
    // The caller must store the buffer's capacity in its first WORD before the call; the text then
    // overwrites it. Copying the bytes avoids reading a char buffer as a WORD, which may be
    // misaligned.
    WORD size = 0;
    std::memcpy(&size, lpszBuffer, sizeof size);
    return GetLine(nIndex, lpszBuffer, size);
}

int CEdit::GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const
{
    const auto lines = afx::EditLines(m_hWnd);
    if (nIndex < 0 || nIndex >= static_cast<int>(lines.size()) || nMaxLength <= 0)
        return 0;
    const afx::EditLine& line = lines[static_cast<std::size_t>(nIndex)];
    // The limit counts UTF-8 bytes. As no terminator is written, the returned size is the caller's
    // only sign of where the text ends.
    const std::string text = afx::TruncateUtf8(ShownText(m_hWnd).mid(line.start, line.length).toStdString(),
                                               static_cast<std::size_t>(nMaxLength));
    std::memcpy(lpszBuffer, text.data(), text.size());
    return static_cast<int>(text.size());
}
