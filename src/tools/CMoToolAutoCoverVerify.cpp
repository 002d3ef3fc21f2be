#include "tools/CMoToolAutoCoverVerify.h"

#include "molib/control/MousePointers.h"

namespace {

// A new symbol of the given kind; empty when it cannot be made.
moLib::CMoSymbol MakeSymbol(COLORREF colour, long type, short size, short style)
{
    moLib::CMoSymbol symbol;
    if (!symbol.CreateDispatch("MapObjects2.Symbol"))
        return symbol;
    symbol.SetColor(colour);
    symbol.SetSymbolType(type);
    symbol.SetSize(size);
    symbol.SetStyle(style);
    return symbol;
}

}  // namespace

CMoToolAutoCoverVerify::CMoToolAutoCoverVerify()
    : m_pointSymbol(MakeSymbol(0, moLib::moPointSymbol, 2, moLib::moCircleMarker)),
      m_lineSymbol(MakeSymbol(0, moLib::moLineSymbol, 2, moLib::moSolidLine)),
      m_fillSymbol(MakeSymbol(0xFFFFFF, moLib::moFillSymbol, 2, moLib::moTransparentFill))
{
    if (m_fillSymbol)
        m_fillSymbol.SetOutlineColor(0);
}

CString CMoToolAutoCoverVerify::GetToolName()
{
    return ToolName();
}

void CMoToolAutoCoverVerify::SetCursor()
{
    SetMapPointer(moLib::MousePointer::Cross);
}

void CMoToolAutoCoverVerify::DrawSelection(CDC* /*pDC*/) {}

CString CMoToolAutoCoverVerify::ToolName()
{
    static const CString sToolName("ToolAutoCoverVerify");
    return sToolName;
}

moLib::CMoToolEx* CMoToolAutoCoverVerify::CreateTool()
{
    return new CMoToolAutoCoverVerify;
}
