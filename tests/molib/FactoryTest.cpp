/*
 * Follows a ProgID from its registration through the factory into a typed wrapper, and checks that
 * wrappers share the object made. The probe object and its wrapper stand in for the engine's
 * classes. Factory state is static, so a failure set in one test would reach the next unless
 * cleared.
 */
#include "molib/core/Factory.h"
#include "molib/core/CMoDispatch.h"

#include <gtest/gtest.h>

namespace {

using moLib::Factory;

struct ProbeObject final : moLib::CDispatchObject {
    std::string_view GetProgID() const override { return "Test.Probe"; }
};

// A typed wrapper as the engine's classes are built: it accepts its own ProgID only.
class ProbeWrapper : public moLib::CMoDispatch {
public:
    BOOL CreateDispatch(const char* progID) { return CreateAccepted(progID, {"Test.Probe"}); }
    void AttachDispatch(LPDISPATCH object) { AttachAccepted(object, {"Test.Probe"}); }
};

// Constructed at namespace scope, so the creator is in place before the tests look the ProgID up.
const moLib::FactoryRegistration probeRegistration{"Test.Probe", [] { return std::make_shared<ProbeObject>(); }};

class FactoryTest : public testing::Test {
protected:
    // Runs even when an ASSERT ends the test early, so no failure switch leaks out.
    void TearDown() override { Factory::ClearFailures(); }
};

TEST_F(FactoryTest, CreatesOnlyItsOwnKindAndSharesOnCopy)
{
    ProbeWrapper a;
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(a.GetDispatch(), nullptr);
    EXPECT_FALSE(a.CreateDispatch("Test.Unknown"));
    EXPECT_FALSE(a.CreateDispatch(nullptr));
    ASSERT_TRUE(a.CreateDispatch("Test.Probe"));
    ASSERT_TRUE(a);

    ProbeWrapper b = a;
    EXPECT_TRUE(b.IsSameObject(a));
    ProbeWrapper c;
    c.AttachDispatch(a.GetDispatch());
    EXPECT_TRUE(c.IsSameObject(a));
    a.ReleaseDispatch();
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_NE(b.GetDispatch(), nullptr);  // the object lives on in the other wrappers
}

TEST_F(FactoryTest, FailureSwitchFailsOnlyTheNamedCreationUntilCleared)
{
    ASSERT_TRUE(Factory::IsRegistered("Test.Probe"));
    Factory::FailCreation("Test.Probe");
    ProbeWrapper w;
    // The ProgID is registered and accepted by the wrapper, so only the switch can cause this
    // failure.
    EXPECT_FALSE(w.CreateDispatch("Test.Probe"));
    EXPECT_TRUE(w.IsEmpty());
    EXPECT_EQ(Factory::Create("Test.Probe"), nullptr);
    Factory::ClearFailures();
    EXPECT_TRUE(w.CreateDispatch("Test.Probe"));

    // After a count of creations that still succeed.
    Factory::FailCreation("Test.Probe", 2);
    EXPECT_NE(Factory::Create("Test.Probe"), nullptr);
    EXPECT_NE(Factory::Create("Test.Probe"), nullptr);
    // With a count of 2, the third creation fails and so does the fourth: the switch stays on once
    // reached.
    EXPECT_EQ(Factory::Create("Test.Probe"), nullptr);
    EXPECT_EQ(Factory::Create("Test.Probe"), nullptr);
    Factory::ClearFailures();
}

}  // namespace
