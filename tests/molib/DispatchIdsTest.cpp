// The members that keep numeric properties by dispatch id take exactly the ids the crosswalk
// gives them, keep each value apart, and refuse the other ids of their object.
#include <gtest/gtest.h>

#include "molib/control/CMap1.h"
#include "molib/core/DispatchIds.h"
#include "molib/render/CMoLabelPlacer.h"

#include <stdexcept>
#include <string_view>

using namespace moLib;

namespace {

// Sets every id of the object's rows in the crosswalk through setProperty: the rows that name
// member must be accepted and read back as set, the others refused. Returns how many were accepted.
template <typename Set, typename Get>
int CheckKeptProperties(DispatchObject object, std::string_view member, Set setProperty, Get getProperty)
{
    int accepted = 0;
    for (const DispatchMember& row : kDispatchMembers) {
        if (row.object != object)
            continue;
        const short value = static_cast<short>(row.dispid + 100);
        if (row.member.find(member) == std::string_view::npos) {
            EXPECT_THROW(setProperty(row.dispid, value), std::invalid_argument) << row.dispid;
            continue;
        }
        ++accepted;
        try {
            setProperty(row.dispid, value);
            EXPECT_EQ(getProperty(row.dispid), value) << row.dispid;
        }
        catch (const std::invalid_argument&) {
            ADD_FAILURE() << "refused " << row.dispid;
        }
    }
    EXPECT_THROW(setProperty(99, 1), std::invalid_argument);
    return accepted;
}

TEST(DispatchIdsTest, TheMapControlKeepsExactlyItsStartupProperties)
{
    CMap1 map;
    const int accepted = CheckKeptProperties(
        DispatchObject::MapControl, "CMap1::SetProperty", [&](long id, short value) { map.SetProperty(id, value); },
        [&](long id) { return map.GetProperty(id); });
    EXPECT_EQ(accepted, 3);
}

TEST(DispatchIdsTest, TheLabelPlacerKeepsExactlyItsTwoNumbers)
{
    CMoLabelPlacer labels;
    ASSERT_TRUE(labels.CreateDispatch("MapObjects2.LabelPlacer"));
    const int accepted = CheckKeptProperties(
        DispatchObject::LabelPlacer, "CMoLabelPlacer::SetProperty",
        [&](long id, short value) { labels.SetProperty(id, value); }, [&](long id) { return labels.GetProperty(id); });
    EXPECT_EQ(accepted, 2);
}

}  // namespace
