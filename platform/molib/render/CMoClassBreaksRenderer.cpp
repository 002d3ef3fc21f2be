#include "molib/render/CMoClassBreaksRenderer.h"

#include "molib/core/Factory.h"
#include "molib/render/FeatureRenderer.h"
#include "molib/render/LayerDrawing.h"
#include "molib/render/SymbolList.h"
#include "molib/search/ValueComparison.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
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
    case FieldValueType::Text: return ParseNumber(value.text);
    default: return std::nullopt;
    }
}

// The class of a number: the index of the first break, in list order, that it lies below (the
// count of breaks when there is none). The first break above a value is also the first whose
// running maximum is above it, and the running maxima are sorted, so a binary search finds it.
class BreakIndex {
public:
    explicit BreakIndex(const std::vector<double>& breaks)
    {
        m_maxima.reserve(breaks.size());
        double highest = -std::numeric_limits<double>::infinity();
        for (const double value : breaks) {
            // A NaN break has no value below it: it never raises the maximum.
            if (value > highest)
                highest = value;
            m_maxima.push_back(highest);
        }
    }

    // number: not NaN.
    [[nodiscard]] std::int32_t ClassOf(double number) const
    {
        return static_cast<std::int32_t>(std::upper_bound(m_maxima.begin(), m_maxima.end(), number) - m_maxima.begin());
    }

private:
    std::vector<double> m_maxima;
};

class ClassBreaksObject : public FeatureRenderer {
public:
    ClassBreaksObject() { symbols.Resize(1); }

    [[nodiscard]] std::string_view GetProgID() const override { return ProgID::ClassBreaksRenderer; }

    [[nodiscard]] LPDISPATCH Choose(const FieldValue& value) const
    {
        const std::optional<double> number = NumberOf(value);
        if (!number || std::isnan(*number))
            return nullptr;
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
        const BreakIndex index(breaks);
        // Kept from frame to frame: a large layer's redraw then touches no fresh memory.
        thread_local std::vector<double> numbers;
        thread_local std::vector<std::int32_t> classes;
        drawing.NumbersOf(field, numbers);
        classes.resize(numbers.size());
        for (std::size_t i = 0; i < numbers.size(); ++i)
            classes[i] = std::isnan(numbers[i]) ? -1 : index.ClassOf(numbers[i]);
        std::vector<LPDISPATCH> classSymbols;
        for (long i = 0; i < symbols.Count(); ++i)
            classSymbols.push_back(symbols.At(i).GetDispatch());
        drawing.DrawClasses(classSymbols, classes);
    }
};

const FactoryRegistration registration{std::string(ProgID::ClassBreaksRenderer),
                                       [] { return std::make_shared<ClassBreaksObject>(); }};

ClassBreaksObject& Of(CDispatchObject& object)
{
    return static_cast<ClassBreaksObject&>(object);
}

} // namespace

BOOL CMoClassBreaksRenderer::CreateDispatch(const char* progID)
{
    return CreateAccepted(progID, {ProgID::ClassBreaksRenderer});
}

void CMoClassBreaksRenderer::AttachDispatch(LPDISPATCH object)
{
    AttachAccepted(object, {ProgID::ClassBreaksRenderer});
}

CString CMoClassBreaksRenderer::GetField() const { return CString(Of(Object()).field); }
void CMoClassBreaksRenderer::SetField(const char* field) { Of(Object()).field = field ? field : ""; }
long CMoClassBreaksRenderer::GetSymbolType() const { return Of(Object()).symbols.Type(); }
void CMoClassBreaksRenderer::SetSymbolType(long type) { Of(Object()).symbols.SetType(type); }
long CMoClassBreaksRenderer::GetBreakCount() const { return static_cast<long>(Of(Object()).breaks.size()); }

void CMoClassBreaksRenderer::SetBreakCount(long count)
{
    ClassBreaksObject& renderer = Of(Object());
    renderer.breaks.resize(static_cast<std::size_t>(std::max(count, 0L)), 0.0);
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

CMoSymbol CMoClassBreaksRenderer::GetSymbol(long index) const { return Of(Object()).symbols.At(index); }

CMoSymbol CMoClassBreaksRenderer::SymbolFor(const FieldValue& value) const
{
    return CMoSymbol(Of(Object()).Choose(value));
}

} // namespace moLib
