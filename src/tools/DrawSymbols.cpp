/*
 * Sets up two symbols, each on its own object from CMoSymbol::Make: a solid black line and a
 * transparent fill coloured white, both of size 1.
 */
#include "tools/DrawSymbols.h"

moLib::CMoSymbol MakeDrawLineSymbol()
{
    moLib::CMoSymbol symbol = moLib::CMoSymbol::Make();
    symbol.SetSymbolType(moLib::moLineSymbol);
    symbol.SetStyle(moLib::moSolidLine);
    symbol.SetSize(1);
    symbol.SetColor(0);
    return symbol;
}

moLib::CMoSymbol MakeDrawFillSymbol()
{
    moLib::CMoSymbol symbol = moLib::CMoSymbol::Make();
    symbol.SetSymbolType(moLib::moFillSymbol);
    symbol.SetStyle(moLib::moTransparentFill);
    symbol.SetSize(1);
    symbol.SetColor(0xFFFFFF);
    return symbol;
}
