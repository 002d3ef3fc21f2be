/*
 * Checks that the link between an observer and a subject stays the same on both sides, whichever
 * side attaches, detaches or is destroyed first. Small fakes count the calls they get, so a test
 * triggers a notification and then reads the counters. The later tests change the links or notify
 * again from inside a notification, and check what a subject answers for data it does not offer.
 */
#include "listenkit/CObserver.h"
#include "listenkit/ISubject.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// An observer that counts its notifications and can run a reaction inside them.
class CountingObserver : public CObserver {
public:
    void Update(ISubject* pSubject) override
    {
        // Counted before the reaction runs, so a call counts even if the reaction causes further
        // notifications.
        ++updates;
        if (onUpdate)
            onUpdate(pSubject);
    }
    void UpdatePosition(ISubject*) override { ++positions; }

    int updates = 0;
    int positions = 0;
    std::function<void(ISubject*)> onUpdate;
};

// A subject with three records keyed 10, 20, 30.
class KeyedSubject : public ISubject {
public:
    int LocateRecord(int nKey) override
    {
        // An unknown key returns 0 before current is touched, so a failed selection leaves the
        // earlier record in place.
        if (nKey != 10 && nKey != 20 && nKey != 30)
            return 0;
        current = nKey;
        return 1;
    }
    int GetCurMessageID() override { return current; }
    int current = -1;
};

TEST(Observer, AttachIsIdempotentFromEitherSide)
{
    KeyedSubject subject;
    CountingObserver observer;
    observer.Attach(&subject);
    observer.Attach(&subject);
    // The same link made from the subject's side must be recognised too, or the one Notify below
    // would count twice.
    subject.Attach(&observer);
    ASSERT_EQ(subject.GetObservers().size(), 1u);
    ASSERT_EQ(observer.GetSubjects().size(), 1u);
    EXPECT_EQ(observer.GetSubject(), &subject);

    subject.Notify();
    EXPECT_EQ(observer.updates, 1);

    // Detaching on the subject's side must also clear the observer's own list.
    subject.Detach(&observer);
    EXPECT_TRUE(observer.GetSubjects().empty());
    EXPECT_EQ(observer.GetSubject(), nullptr);
    subject.Notify();
    EXPECT_EQ(observer.updates, 1);
}

TEST(Observer, DestroyedObserverLeavesNoDanglingPointer)
{
    KeyedSubject first, second;
    {
        CountingObserver observer;
        observer.Attach(&first);
        observer.Attach(&second);
        EXPECT_EQ(observer.GetSubject(), &first);
    }
    EXPECT_TRUE(first.GetObservers().empty());
    EXPECT_TRUE(second.GetObservers().empty());
    first.Notify();  // would touch freed memory under the sanitizers otherwise
}

TEST(Observer, DestroyedSubjectIsForgottenByItsObservers)
{
    CountingObserver observer;
    {
        KeyedSubject subject;
        observer.Attach(&subject);
    }
    EXPECT_EQ(observer.GetSubject(), nullptr);
}

TEST(Observer, NotificationCausedWhileNotifyingIsDropped)
{
    KeyedSubject subject;
    CountingObserver reacting, other;
    // If the nested Notify went through, it would call this reaction again and recurse without
    // end.
    reacting.onUpdate = [](ISubject* pSubject) { pSubject->Notify(); };
    reacting.Attach(&subject);
    other.Attach(&subject);

    subject.Notify();
    EXPECT_EQ(reacting.updates, 1);
    EXPECT_EQ(other.updates, 1);
    EXPECT_FALSE(subject.IsNotifying());
}

TEST(Observer, ObserverDetachedDuringNotificationIsNotTold)
{
    KeyedSubject subject;
    CountingObserver first;
    auto second = std::make_unique<CountingObserver>();
    // Destroys the second observer while the subject is still going through its list; only the
    // first may remain attached afterwards.
    first.onUpdate = [&](ISubject*) { second.reset(); };
    first.Attach(&subject);
    second->Attach(&subject);

    subject.Notify();
    EXPECT_EQ(first.updates, 1);
    EXPECT_EQ(subject.GetObservers().size(), 1u);
}

TEST(Observer, SelectRecordTellsEveryObserverButTheSender)
{
    KeyedSubject subject;
    CountingObserver sender, other;
    sender.Attach(&subject);
    other.Attach(&subject);

    EXPECT_EQ(subject.SelectRecord(20, &sender), 1);
    EXPECT_EQ(subject.GetCurMessageID(), 20);
    EXPECT_EQ(sender.positions, 0);
    EXPECT_EQ(other.positions, 1);

    EXPECT_EQ(subject.SetCurMessage(99, &sender), 0);  // unknown record: nobody is told
    EXPECT_EQ(subject.GetCurMessageID(), 20);
    EXPECT_EQ(other.positions, 1);
}

TEST(Observer, ReadersAKindDoesNotOfferReportNotRead)
{
    KeyedSubject subject;
    // Starting values that no reader would plausibly write, so an output overwritten despite the 0
    // result shows up.
    double value = 7.0;
    CString text = "kept";
    EXPECT_EQ(subject.GetCurFieldValue("RxLev", value), 0);
    EXPECT_EQ(subject.GetFieldText("CI", text), 0);
    EXPECT_EQ(value, 7.0);
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(subject.GetCellList(), nullptr);
    EXPECT_EQ(subject.IsEmpty(), 1);
    EXPECT_EQ(subject.IsLastRecord(), 1);
}

}  // namespace
