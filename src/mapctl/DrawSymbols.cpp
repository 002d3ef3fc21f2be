/*
 * Builds the line and fill symbols through one helper, so both get size 1 and differ in type,
 * style and colour alone.
 */
#include "mapctl/DrawSymbols.h"

namespace {
moLib::CMoSymbol MakeSymbol(long type, short style, COLORREF colour)
{
    moLib::CMoSymbol symbol = moLib::CMoSymbol::Make();
    symbol.SetSymbolType(type);
    symbol.SetStyle(style);
    symbol.SetSize(1);
    symbol.SetColor(colour);
    return symbol;
}
}  // namespace

moLib::CMoSymbol MakeDrawLineSymbol()
{
    return MakeSymbol(moLib::moLineSymbol, moLib::moSolidLine, 0);
}

moLib::CMoSymbol MakeDrawFillSymbol()
{
    return MakeSymbol(moLib::moFillSymbol, moLib::moTransparentFill, 0xFFFFFF);
}
