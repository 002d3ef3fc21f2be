#include "legend/CSymbolCombo.h"

namespace {
constexpr int kFirstSymbol = 33;
constexpr int kLastSymbol = 63;
}  // namespace

void CSymbolCombo::FillSymbols()
{
    ResetContent();
    for (int code = kFirstSymbol; code <= kLastSymbol; ++code) {
        CString text;
        text.Format("%d", code);
        AddString(text);
    }
}
