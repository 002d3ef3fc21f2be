/*
 * Picks a feature's symbol by looking up the text of its field value in a list of values. The
 * entries of values and symbols pair up by position, and MakeIndex turns the two lists into a hash
 * map for Choose. Draw builds that map once per drawing, whereas SymbolFor builds it for a single
 * value. The map holds plain pointers to symbols the list owns, so it is made for one use and not
 * stored across changes to the lists.
 */
#include "molib/render/CMoValueMapRenderer.h"

#include "molib/core/Factory.h"
#include "molib/render/FeatureRenderer.h"
#include "molib/render/LayerDrawing.h"
#include "molib/render/SymbolList.h"
#include "molib/search/ValueComparison.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace moLib {
namespace {

class ValueMapObject : public FeatureRenderer {
public:
    ValueMapObject() { defaultSymbol = CMoSymbol::Make(); }

    [[nodiscard]] std::string_view GetProgID() const override { return ProgID::ValueMapRenderer; }

    // Value text -> symbol, the first of a repeated value.
    using Index = std::unordered_map<std::string, LPDISPATCH>;

    [[nodiscard]] Index MakeIndex() const
    {
        Index index;
        // emplace leaves an existing key alone, which is what makes the first entry win: with
        // values A, B, A the text A gives Symbol(0), and Symbol(2) is not reached.
        for (std::size_t i = 0; i < values.size(); ++i)
            index.emplace(values[i], symbols.At(static_cast<long>(i)).GetDispatch());
        return index;
    }

    [[nodiscard]] LPDISPATCH Choose(const Index& index, const FieldValue& value) const
    {
        // A value that has no text skips the lookup and is treated like one that is not in the
        // list: it gets the default symbol, or none when the default is off.
        if (const std::optional<std::string> text = ValueText(value)) {
            if (const auto it = index.find(*text); it != index.end())
                return it->second;
        }
        return useDefault ? defaultSymbol.GetDispatch() : nullptr;
    }

    [[nodiscard]] std::size_t Checked(long index) const
    {
        if (index < 0 || index >= static_cast<long>(values.size()))
            throw std::out_of_range("value map renderer: value index " + std::to_string(index) + " out of range");
        return static_cast<std::size_t>(index);
    }

    std::string field;
    std::vector<std::string> values;
    SymbolList symbols;
    CMoSymbol defaultSymbol;
    bool useDefault = true;

protected:
    void Draw(LayerDrawing& drawing) const override
    {
        const Index index = MakeIndex();
        // A whole-number field repeats few values over many features: each is made text and
        // looked up once.
        std::unordered_map<std::int64_t, LPDISPATCH> byWholeNumber;
        drawing.DrawClassified(field, [&](const FieldValue& value) {
            // Only whole numbers go through the cache, whose key is longValue; other types are
            // looked up afresh for each feature.
            if (value.type != FieldValueType::Long)
                return Choose(index, value);
            const auto [known, added] = byWholeNumber.try_emplace(value.longValue, nullptr);
            // The test is on added, not on the pointer, because null is a valid stored answer
            // meaning draw nothing. For the values 5, 5, 7 Choose runs twice.
            if (added)
                known->second = Choose(index, value);
            return known->second;
        });
    }
};

const FactoryRegistration registration{std::string(ProgID::ValueMapRenderer),
                                       [] { return std::make_shared<ValueMapObject>(); }};

ValueMapObject& Of(CDispatchObject& object)
{
    return static_cast<ValueMapObject&>(object);
}

}  // namespace

BOOL CMoValueMapRenderer::CreateDispatch(const char* progID)
{
    return CreateAccepted(progID, {ProgID::ValueMapRenderer});
}

void CMoValueMapRenderer::AttachDispatch(LPDISPATCH object)
{
    AttachAccepted(object, {ProgID::ValueMapRenderer});
}

CString CMoValueMapRenderer::GetField() const
{
    return CString(Of(Object()).field);
}
void CMoValueMapRenderer::SetField(const char* field)
{
    Of(Object()).field = field ? field : "";
}
long CMoValueMapRenderer::GetSymbolType() const
{
    return Of(Object()).symbols.Type();
}

void CMoValueMapRenderer::SetSymbolType(long type)
{
    ValueMapObject& renderer = Of(Object());
    renderer.symbols.SetType(type);
    // The default symbol lives outside the list, so SetType does not reach it and it has to be
    // switched separately.
    renderer.defaultSymbol.SetSymbolType(type);
}

long CMoValueMapRenderer::GetValueCount() const
{
    return static_cast<long>(Of(Object()).values.size());
}

void CMoValueMapRenderer::SetValueCount(long count)
{
    ValueMapObject& renderer = Of(Object());
    renderer.symbols.Resize(count);
    // The length is taken from the symbol list after its resize, not from count, so both lists
    // agree whatever Resize makes of a count such as -1. Added values start as empty text.
    renderer.values.resize(static_cast<std::size_t>(renderer.symbols.Count()));
}

CString CMoValueMapRenderer::GetValue(long index) const
{
    const ValueMapObject& renderer = Of(Object());
    return CString(renderer.values[renderer.Checked(index)]);
}

void CMoValueMapRenderer::SetValue(long index, const char* value)
{
    ValueMapObject& renderer = Of(Object());
    // Null is stored as empty text. Repeated values are accepted here; which of them counts is
    // settled when the index is built.
    renderer.values[renderer.Checked(index)] = value ? value : "";
}

CMoSymbol CMoValueMapRenderer::GetSymbol(long index) const
{
    return Of(Object()).symbols.At(index);
}
CMoSymbol CMoValueMapRenderer::GetDefaultSymbol() const
{
    return Of(Object()).defaultSymbol;
}
BOOL CMoValueMapRenderer::GetUseDefault() const
{
    return Of(Object()).useDefault ? TRUE : FALSE;
}
void CMoValueMapRenderer::SetUseDefault(BOOL useDefault)
{
    Of(Object()).useDefault = useDefault != FALSE;
}

CMoSymbol CMoValueMapRenderer::SymbolFor(const FieldValue& value) const
{
    const ValueMapObject& renderer = Of(Object());
    // Each call indexes the whole value list, so the cost grows with the number of values; Draw
    // avoids this by reusing one index for its features.
    return CMoSymbol(renderer.Choose(renderer.MakeIndex(), value));
}

}  // namespace moLib
