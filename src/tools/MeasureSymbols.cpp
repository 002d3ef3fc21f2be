/*
 * Creates line, point and text symbols as COM objects by their ProgIDs and sets their look. The
 * line and point makers share MakeSymbol and differ only in type number and failure text. A failed
 * creation goes to FailMeasureObject, which does not return.
 */
#include "tools/MeasureSymbols.h"

#include "afx/dialogs/MessageBox.h"

namespace {
constexpr long kLineSymbolType = 1;
constexpr long kPointSymbolType = 0;
constexpr short kMeasureSymbolSize = 2;
constexpr long kLabelPoints = 9;
constexpr short kBold = 700;

moLib::CMoSymbol MakeSymbol(long type, COLORREF colour, const char* failure)
{
    moLib::CMoSymbol symbol;
    if (!symbol.CreateDispatch("MapObjects2.Symbol"))
        FailMeasureObject(failure);
    // Reached only with a created object, since FailMeasureObject throws.
    symbol.SetSymbolType(type);
    symbol.SetStyle(0);
    symbol.SetSize(kMeasureSymbolSize);
    symbol.SetColor(colour);
    return symbol;
}
}  // namespace

void FailMeasureObject(const char* text)
{
    AfxMessageBox(text);
    // The pointer itself is thrown, not a copy of the text, so a handler must catch const char*
    // and the text must outlive the unwinding, as a string literal does.
    throw text;
}

moLib::CMoSymbol MakeMeasureLineSymbol(COLORREF colour)
{
    return MakeSymbol(kLineSymbolType, colour, "创建Symbol失败！");
}

moLib::CMoSymbol MakeMeasurePointSymbol(COLORREF colour)
{
    return MakeSymbol(kPointSymbolType, colour, "创建Symbol!");
}

moLib::CMoTextSymbol MakeMeasureTextSymbol(const char* failure)
{
    moLib::CMoTextSymbol symbol;
    if (!symbol.CreateDispatch("MapObjects2.TextSymbol"))
        FailMeasureObject(failure);
    moLib::CMoFont font;
    font.SetName("Arial");
    font.SetSize(kLabelPoints);
    font.SetWeight(kBold);
    font.SetCharset(0);
    font.SetItalic(FALSE);
    font.SetUnderline(FALSE);
    font.SetStrikethrough(FALSE);
    symbol.SetFont(font.GetFontDispatch());
    symbol.SetColor(0);
    symbol.SetHorizontalAlignment(moLib::moAlignLeft);
    symbol.SetVerticalAlignment(moLib::moAlignTop);
    return symbol;
}
