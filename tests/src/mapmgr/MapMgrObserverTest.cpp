// The layer manager's producer observers: what a producer's notification tells the manager.
#include <gtest/gtest.h>

#include "listenkit/ISubject.h"
#include "mapmgr/CMapMgr.h"
#include "mapmgr/CMapMgrObserver.h"

#include <string>
#include <vector>

namespace {

// A manager that records what its observers tell it.
class RecordingMapMgr : public CMapMgr {
public:
    // The base gets no window, which is enough here because the three calls an observer may make
    // are overridden below. The advice answer is fixed for the manager's lifetime.
    explicit RecordingMapMgr(BOOL hasAdvice) : CMapMgr(nullptr), m_bHasAdvice(hasAdvice) {}

    void OnProducerUpdate(CString producerName, int kind) override
    {
        // Name and kind go into one string, so a single comparison checks both and their order
        // among other calls.
        calls.push_back("update " + std::string(producerName.GetString()) + " " + std::to_string(kind));
    }
    // Records the request in place of refreshing a layer, so the test sees whether it was made and
    // when.
    void RefreshNeighborOptimizeLayer() override { calls.push_back("optimise"); }
    BOOL HasNeighborAdviceLayer() override { return m_bHasAdvice; }

    std::vector<std::string> calls;

private:
    BOOL m_bHasAdvice;
};

// The observer passes on each producer's name with its own kind. A request to refresh the optimise
// layer follows only if the name is exactly NetworkNeighbourCellQueryProducer and the manager has
// an advice layer.
TEST(MapMgrObserverTest, AProducerNotificationReachesTheManagerWithTheObserversKind)
{
    struct Case {
        const char* producer;
        int kind;
        BOOL hasAdvice;
        std::vector<std::string> calls;
    };
    // The first row has an advice layer but another producer, the second the right producer
    // without an advice layer. The third meets both conditions and fixes the order: update first,
    // then optimise.
    const std::vector<Case> cases = {
        {"NetworkLonelyCellVerifyProducer", 1, TRUE, {"update NetworkLonelyCellVerifyProducer 1"}},
        {"NetworkNeighbourCellQueryProducer", 2, FALSE, {"update NetworkNeighbourCellQueryProducer 2"}},
        {"NetworkNeighbourCellQueryProducer", 7, TRUE, {"update NetworkNeighbourCellQueryProducer 7", "optimise"}},
        // The producer name is compared exactly.
        {"networkneighbourcellqueryproducer", 1, TRUE, {"update networkneighbourcellqueryproducer 1"}},
        {"NetworkNeighbourCellQueryProducer2", 1, TRUE, {"update NetworkNeighbourCellQueryProducer2 1"}},
    };
    for (const Case& c : cases) {
        // A new manager for each row keeps recorded calls from running into the next comparison.
        RecordingMapMgr manager(c.hasAdvice);
        CMapMgrObserver observer(c.kind);
        observer.SetOwner(&manager);
        ISubject producer;
        producer.SetName(c.producer);
        // Notify reaches the observers attached to the producer, so this has to come first.
        producer.Attach(&observer);
        producer.Notify();
        EXPECT_EQ(manager.calls, c.calls) << c.producer << " kind " << c.kind;
        EXPECT_EQ(observer.GetKind(), c.kind);
    }
}

TEST(MapMgrObserverTest, WithoutAnOwnerAndOnTheSecondNotificationNothingHappens)
{
    RecordingMapMgr manager(TRUE);
    ISubject producer;
    producer.SetName("NetworkNeighbourCellQueryProducer");

    CMapMgrObserver unowned(1);
    producer.Attach(&unowned);
    // No manager can hear this call; the step passes if the observer returns without using its
    // missing owner.
    producer.Notify();

    CMapMgrObserver owned(2);
    owned.SetOwner(&manager);
    // With this owner and producer an ordinary update would record both "update" and "optimise",
    // so an empty list shows that the position notification is ignored.
    owned.UpdatePosition(&producer);
    // A null subject has no name to pass on, so it must be dropped before the manager is told.
    owned.Update(nullptr);
    EXPECT_TRUE(manager.calls.empty());
}

TEST(MapMgrObserverTest, TheManagerOwnsOneProducerObserverPerTechnology)
{
    RecordingMapMgr manager(FALSE);
    // A technology without an observer gives null, so callers have to check before attaching.
    EXPECT_EQ(manager.GetProducerObserver(WCDMA), nullptr);
    for (const int protocol : {TDSCDMA, GSM, LTE}) {
        CMapMgrObserver* observer = manager.GetProducerObserver(protocol);
        ASSERT_NE(observer, nullptr);
        ISubject producer;
        producer.SetName("NetworkSameCodeQueryProducer");
        producer.Attach(observer);
        producer.Notify();
    }
    // The kinds follow the loop's order: TDSCDMA gives 1, GSM 2 and LTE 7. No "optimise" appears,
    // since the manager has no advice layer and the producer is a different one.
    EXPECT_EQ(manager.calls, (std::vector<std::string>{"update NetworkSameCodeQueryProducer 1",
                                                       "update NetworkSameCodeQueryProducer 2",
                                                       "update NetworkSameCodeQueryProducer 7"}));
}

}  // namespace
