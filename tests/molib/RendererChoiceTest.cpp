// Renderers through their symbol choice on hand-made values: value map, class breaks, group.
#include <gtest/gtest.h>

#include "molib/render/CMoClassBreaksRenderer.h"
#include "molib/render/CMoGroupRenderer.h"
#include "molib/render/CMoLabelPlacer.h"
#include "molib/render/CMoValueMapRenderer.h"
#include "molib/symbols/CMoTextSymbol.h"

#include <limits>
#include <stdexcept>

using namespace moLib;

namespace {

// The index of the renderer's symbol that value chooses; -1 for the default, -2 for none.
template <typename Renderer>
int ChosenIndex(const Renderer& renderer, long symbols, const FieldValue& value, const CMoSymbol& fallback = {})
{
    // Symbols are told apart by object identity, so two that look alike still give different
    // indexes. The count passed as symbols must not exceed what the renderer has, because
    // GetSymbol throws past the end. A result of -3 means a symbol that is neither listed nor the
    // fallback; no case expects it, so it fails the check.
    const CMoSymbol chosen = renderer.SymbolFor(value);
    if (!chosen)
        return -2;
    for (long i = 0; i < symbols; ++i) {
        if (chosen.IsSameObject(renderer.GetSymbol(i)))
            return static_cast<int>(i);
    }
    return chosen.IsSameObject(fallback) ? -1 : -3;
}

TEST(RendererChoice, ValueMapMatchesTextsAndFallsBackToTheDefault)
{
    CMoValueMapRenderer renderer;
    ASSERT_TRUE(renderer.CreateDispatch("MapObjects2.ValueMapRenderer"));
    // The type is set before the count, and the symbols made afterwards are expected to have it,
    // as is the default symbol.
    renderer.SetSymbolType(moLineSymbol);
    renderer.SetValueCount(3);
    renderer.SetValue(0, "3");
    renderer.SetValue(1, "12");
    renderer.SetValue(2, "3");  // a repeat: the first symbol stands
    EXPECT_EQ(renderer.GetSymbol(2).GetSymbolType(), moLineSymbol);
    EXPECT_EQ(renderer.GetDefaultSymbol().GetSymbolType(), moLineSymbol);

    const CMoSymbol fallback = renderer.GetDefaultSymbol();
    // The match is on exact text: the double 12.0 is compared as "12" and finds index 1, while "3
    // " with its trailing space finds nothing. Null takes the default too.
    const struct {
        FieldValue value;
        int expected;
    } cases[] = {
        {FieldValue::Long(3), 0},       {FieldValue::Text("12"), 1},  {FieldValue::Double(12.0), 1},
        {FieldValue::Text("-255"), -1}, {FieldValue::Text("3 "), -1}, {FieldValue::Null(), -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChosenIndex(renderer, 3, c.value, fallback), c.expected) << c.expected;

    // Switching the default off affects only values without a match, which now get no symbol; 12
    // still finds index 1.
    renderer.SetUseDefault(FALSE);
    EXPECT_EQ(ChosenIndex(renderer, 3, FieldValue::Text("-255")), -2);
    EXPECT_EQ(ChosenIndex(renderer, 3, FieldValue::Long(12)), 1);
    EXPECT_THROW((void)renderer.GetValue(3), std::out_of_range);
}

TEST(RendererChoice, ClassBreaksAreClosedBelowAndOpenAbove)
{
    CMoClassBreaksRenderer renderer;
    ASSERT_TRUE(renderer.CreateDispatch("MapObjects2.ClassBreaksRenderer"));
    EXPECT_EQ(ChosenIndex(renderer, 1, FieldValue::Long(5)), 0);  // no breaks: one class
    renderer.SetBreakCount(3);
    renderer.SetBreak(0, -90);
    renderer.SetBreak(1, -80);
    renderer.SetBreak(2, -70);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A value equal to a break belongs to the class above it, so -90 gives 1 and -70 gives 3.
    // Numeric text is read with its spaces ignored, whereas other text, NaN and null get no
    // symbol, as there is no default to fall back on.
    const struct {
        FieldValue value;
        int expected;
    } cases[] = {
        {FieldValue::Double(-100), 0}, {FieldValue::Long(-90), 1},     {FieldValue::Double(-85.5), 1},
        {FieldValue::Long(-80), 2},    {FieldValue::Text(" -75 "), 2}, {FieldValue::Double(-70), 3},
        {FieldValue::Long(0), 3},      {FieldValue::Text("abc"), -2},  {FieldValue::Double(nan), -2},
        {FieldValue::Null(), -2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChosenIndex(renderer, 4, c.value), c.expected) << c.expected;
    // Three breaks make four symbols, so index 4 is the first invalid one.
    EXPECT_THROW((void)renderer.GetSymbol(4), std::out_of_range);
}

TEST(RendererChoice, ClassBreaksOutOfOrderTakeTheFirstBreakAbove)
{
    CMoClassBreaksRenderer renderer;
    ASSERT_TRUE(renderer.CreateDispatch("MapObjects2.ClassBreaksRenderer"));
    // The breaks are searched in list order: 7 is below 10 and stops at index 0, while 12 passes
    // 10 and 5 and stops at 20, index 2. Symbol 1 cannot be reached, since a value under 5 is
    // already under 10.
    renderer.SetBreakCount(3);
    renderer.SetBreak(0, 10);
    renderer.SetBreak(1, 5);
    renderer.SetBreak(2, 20);
    EXPECT_EQ(ChosenIndex(renderer, 4, FieldValue::Long(3)), 0);
    EXPECT_EQ(ChosenIndex(renderer, 4, FieldValue::Long(7)), 0);
    EXPECT_EQ(ChosenIndex(renderer, 4, FieldValue::Long(12)), 2);
    EXPECT_EQ(ChosenIndex(renderer, 4, FieldValue::Long(25)), 3);
}

TEST(RendererChoice, GroupHoldsRenderersOnly)
{
    CMoGroupRenderer group;
    ASSERT_TRUE(group.CreateDispatch("MapObjects2.GroupRenderer"));
    CMoValueMapRenderer values;
    ASSERT_TRUE(values.CreateDispatch("MapObjects2.ValueMapRenderer"));
    CMoLabelPlacer labels;
    ASSERT_TRUE(labels.CreateDispatch("MapObjects2.LabelPlacer"));
    const CMoTextSymbol text = labels.GetDefaultSymbol();

    // A refused object returns -1 and takes no place, so the first renderer accepted afterwards
    // still gets index 0.
    EXPECT_EQ(group.Add(text.GetDispatch()), -1);
    EXPECT_EQ(group.Add(nullptr), -1);
    EXPECT_EQ(group.Add(values.GetDispatch()), 0);
    EXPECT_EQ(group.Add(labels.GetDispatch()), 1);
    EXPECT_EQ(group.GetCount(), 2);
    // Removing index 0 moves the label placer from 1 to 0, and the out-of-range removal changes
    // nothing. Item gives null past the end, where GetSymbol and GetValue of the other renderers
    // throw.
    group.Remove(0);
    group.Remove(5);
    EXPECT_EQ(group.GetCount(), 1);
    EXPECT_EQ(group.Item(0), labels.GetDispatch());
    EXPECT_EQ(group.Item(1), nullptr);
    EXPECT_THROW(labels.SetProperty(4, 1), std::invalid_argument);
}

}  // namespace
