/*
 * Sorts features into classes by the number in one field and supplies one symbol per class. The
 * wrapper's methods reach a ClassBreaksObject through Of(Object()) and read or change its field,
 * breaks and symbols. Draw and SymbolFor each build a BreakIndex from the breaks at the time of
 * the call, so a changed break needs no refresh step. The symbol list is kept one longer than the
 * break list, so the highest result of ClassOf still has a symbol.
 */
#include "molib/render/CMoClassBreaksRenderer.h"

#include "molib/core/Factory.h"
#include "molib/render/BreakIndex.h"
#include "molib/render/FeatureRenderer.h"
#include "molib/render/LayerDrawing.h"
#include "molib/render/SymbolList.h"
#include "molib/search/ValueComparison.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace moLib {
namespace {

std::optional<double> NumberOf(const FieldValue& value)
{
    switch (value.type) {
    case FieldValueType::Long: return static_cast<double>(value.longValue);
    case FieldValueType::Double: return value.doubleValue;
    case FieldValueType::Bool: return value.boolValue ? 1.0 : 0.0;
    // Text that does not parse gives no number and so no symbol, the same outcome as a null, which
    // falls to the default case.
    case FieldValueType::Text: return ParseNumber(value.text);
    default: return std::nullopt;
    }
}

class ClassBreaksObject : public FeatureRenderer {
public:
    // No breaks still make one class, so the list starts with one symbol.
    ClassBreaksObject() { symbols.Resize(1); }

    [[nodiscard]] std::string_view GetProgID() const override { return ProgID::ClassBreaksRenderer; }

    [[nodiscard]] LPDISPATCH Choose(const FieldValue& value) const
    {
        const std::optional<double> number = NumberOf(value);
        // NaN has to be stopped here because ClassOf requires a number that can be ordered.
        if (!number || std::isnan(*number))
            return nullptr;
        // With breaks 10, 5, 20 the running maxima are 10, 10, 20: the value 7 gives class 0, 12
        // gives class 2, and class 1 stays empty.
        return symbols.At(BreakIndex(breaks).ClassOf(*number)).GetDispatch();
    }

    [[nodiscard]] std::size_t Checked(long index) const
    {
        if (index < 0 || index >= static_cast<long>(breaks.size()))
            throw std::out_of_range("class breaks renderer: break index " + std::to_string(index) + " out of range");
        return static_cast<std::size_t>(index);
    }

    std::string field;
    std::vector<double> breaks;
    SymbolList symbols;

protected:
    void Draw(LayerDrawing& drawing) const override
    {
        std::vector<LPDISPATCH> classSymbols;
        // Position i must hold the symbol of class i, since BreakIndex yields bare positions; the
        // loop runs over the symbols, one more than the breaks.
        for (long i = 0; i < symbols.Count(); ++i)
            classSymbols.push_back(symbols.At(i).GetDispatch());
        drawing.DrawByBreaks(field, classSymbols, BreakIndex(breaks));
    }
};

const FactoryRegistration registration{std::string(ProgID::ClassBreaksRenderer),
                                       [] { return std::make_shared<ClassBreaksObject>(); }};

ClassBreaksObject& Of(CDispatchObject& object)
{
    return static_cast<ClassBreaksObject&>(object);
}

}  // namespace

BOOL CMoClassBreaksRenderer::CreateDispatch(const char* progID)
{
    return CreateAccepted(progID, {ProgID::ClassBreaksRenderer});
}

void CMoClassBreaksRenderer::AttachDispatch(LPDISPATCH object)
{
    AttachAccepted(object, {ProgID::ClassBreaksRenderer});
}

CString CMoClassBreaksRenderer::GetField() const
{
    return CString(Of(Object()).field);
}
void CMoClassBreaksRenderer::SetField(const char* field)
{
    Of(Object()).field = field ? field : "";
}
long CMoClassBreaksRenderer::GetSymbolType() const
{
    return Of(Object()).symbols.Type();
}
void CMoClassBreaksRenderer::SetSymbolType(long type)
{
    Of(Object()).symbols.SetType(type);
}
long CMoClassBreaksRenderer::GetBreakCount() const
{
    return static_cast<long>(Of(Object()).breaks.size());
}

void CMoClassBreaksRenderer::SetBreakCount(long count)
{
    ClassBreaksObject& renderer = Of(Object());
    renderer.breaks.resize(static_cast<std::size_t>(std::max(count, 0L)), 0.0);
    // Keeps the extra symbol in step with the breaks. Growing 10, 20 by one gives maxima 10, 20,
    // 20, so 25 moves from Symbol(2) to Symbol(3) until the new break is set.
    renderer.symbols.Resize(static_cast<long>(renderer.breaks.size()) + 1);
}

double CMoClassBreaksRenderer::GetBreak(long index) const
{
    const ClassBreaksObject& renderer = Of(Object());
    return renderer.breaks[renderer.Checked(index)];
}

void CMoClassBreaksRenderer::SetBreak(long index, double value)
{
    ClassBreaksObject& renderer = Of(Object());
    renderer.breaks[renderer.Checked(index)] = value;
}

CMoSymbol CMoClassBreaksRenderer::GetSymbol(long index) const
{
    // Not passed through Checked, which would refuse the last class: its index equals the break
    // count.
    return Of(Object()).symbols.At(index);
}

CMoSymbol CMoClassBreaksRenderer::SymbolFor(const FieldValue& value) const
{
    return CMoSymbol(Of(Object()).Choose(value));
}

}  // namespace moLib
