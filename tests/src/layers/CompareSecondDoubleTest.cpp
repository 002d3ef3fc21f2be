// The sort predicate on the value of (key, value) records: an ordered comparison.
#include <gtest/gtest.h>

#include "layers/CompareSecondDouble.h"

#include <limits>
#include <utility>

namespace {

TEST(CompareSecondDoubleTest, SmallerValueFirstAndNoOrderWithANumberThatIsNone)
{
    using Record = std::pair<int, double>;
    const double none = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double a;
        double b;
        bool less;
    };
    const Case cases[] = {
        {-80.5, -70.0, true}, {-70.0, -80.5, false}, {3.0, 3.0, false}, {none, 1.0, false}, {1.0, none, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompareSecondDouble(Record{2, c.a}, Record{1, c.b}), c.less) << c.a << " " << c.b;
}

}  // namespace
