// The layer manager's network-wide line layer: built from the IE layer and the event layer of
// every stream that has one shown, while the system state says "loading", and taken away again.
#include "support/CellLayerFixture.h"

#include "basekit/SystemState.h"
#include "basekit/naming/LayerName.h"
#include "basekit/progress/CProgressWnd.h"
#include "drivetest/CEventLayer.h"
#include "drivetest/CIELayer.h"
#include "feedsource/CServiceManager.h"
#include "feedsource/log/ParametersColumnCatalog.h"
#include "layers/SystemStateDuringLoad.h"

#include <QFile>

#include <algorithm>
#include <set>

namespace {

constexpr const char* kWindow = "地图窗口";

// GSM samples of cell 501, each with an event.
std::string Samples(const char* stream)
{
    return std::string("#StreamName=") + stream +
           "\n#Network=GSM\n"
           "MessageID,Longitude,Latitude,GSM_CI,GSM_LAC,BCCH,BSIC,RxLev,Event\n"
           "1,121.480,31.235,501,5000,60,7,-70,掉话\n"
           "2,121.481,31.236,501,5000,60,7,-72,呼叫建立\n"
           "3,121.482,31.237,501,5000,60,7,-74,掉话\n";
}

class MapMgrNetLinesTest : public CellLayerFixture {
protected:
    void SetUp() override
    {
        CellLayerFixture::SetUp();
        Import(std::string("SiteName,CellName,CI,LAC,BCCH,BSIC,Band") + kPlacement +
                   "G1,G1_1,501,5000,60,7,GSM900,1,1,121.47,31.23,0,65\n",
               CellSchema::kGsmCellTable, 2);
        ASSERT_NE(Show("地图窗口-Network-Cell_GSM", 2), nullptr);
        for (const char* stream : {"A", "B", "C"})
            OpenLog(stream);
        view->InitServiceMgr(&services);
    }
    void TearDown() override
    {
        basekit::testing::SetProgressSilent(false);
        view->InitServiceMgr(nullptr);
        CellLayerFixture::TearDown();
    }

    void OpenLog(const char* stream)
    {
        const QString path = projectDir.filePath(QString(stream) + ".csv");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Samples(stream).c_str());
        file.close();
        std::vector<LogIssue> issues;
        ASSERT_NE(services.OpenLog(path.toStdString(), issues), nullptr);
    }
    // The layer of the stream's parameter or event, made and fed as the host does.
    template <class Layer>
    Layer* ShowOf(const char* stream, const char* param, MapLayerTypeEnum type)
    {
        const CString name = ConstructLayerName(kWindow, stream, param, type);
        IObserver* observer = view->GetObserver(name, type);
        if (!observer)
            return nullptr;
        ISubject* subject = services.GetDataStream(stream)->GetSubject(IDataStream::kStreamViewSubject);
        subject->Attach(observer);
        observer->Update(subject);
        return dynamic_cast<Layer*>(view->GetMapMgr().GetLayer(name));
    }

    CParameters table = MakeDefaultIETable();
    CServiceManager services{std::make_shared<ParametersColumnCatalog>(table), {}};
};

TEST_F(MapMgrNetLinesTest, TheStreamsWithAShownLayerFeedItWhileTheStateSaysLoadingAndTheSetGoesWithTheLayer)
{
    CMapMgr& manager = view->GetMapMgr();
    // A: its parameter and two events, one of them hidden; B: nothing shown; C: one event.
    auto* samples = ShowOf<CIELayer>("A", "RxLev", MapLayerIE);
    auto* calls = ShowOf<CEventLayer>("A", "呼叫建立", MapLayerEvent);
    auto* drops = ShowOf<CEventLayer>("A", "掉话", MapLayerEvent);
    auto* otherDrops = ShowOf<CEventLayer>("C", "掉话", MapLayerEvent);
    ASSERT_TRUE(samples && calls && drops && otherDrops);
    calls->GetMapLayer().SetVisible(FALSE);

    // What the layers named for their streams give, each on its own.
    std::vector<NetLineRecord> expected;
    {
        const SystemStateDuringLoad searching;
        samples->BuildFullNetLines(expected);
        drops->BuildFullNetLines(expected);
        otherDrops->BuildFullNetLines(expected);
        std::vector<NetLineRecord> hidden;
        calls->BuildFullNetLines(hidden);
        ASSERT_FALSE(hidden.empty()) << "the hidden layer would add lines";
    }

    std::vector<int> states;
    basekit::testing::SetProgressSilent(true, [&](const CString&) { states.push_back(g_eSysState); });
    const int before = g_eSysState;
    manager.SetStreamName("A");
    manager.RefreshLineCellLayer(TRUE, TRUE);
    EXPECT_EQ(manager.GetNetLineStreams(), (std::set<CString>{"A", "C"}));
    EXPECT_EQ(manager.GetStreamName(), CString("A"));
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(std::count(states.begin(), states.end(), SYS_STATE_LOADING), static_cast<long>(states.size()));
    EXPECT_EQ(g_eSysState, before);

    const CString name = ConstructLayerName(kWindow, "A", "", MapLayerNetLine);
    ASSERT_TRUE(manager.IsNetLineLayer(name));
    EXPECT_EQ(manager.GetMapLayer(name).GetRecords().GetCount(), static_cast<long>(expected.size()));

    // Taken away while another stream is current: the layer and the set go.
    manager.SetStreamName("C");
    manager.RefreshLineCellLayer(FALSE, FALSE);
    EXPECT_FALSE(manager.IsLayerInMap(name));
    EXPECT_FALSE(manager.HasNetLineLayer());
    EXPECT_TRUE(manager.GetNetLineStreams().empty());
}

}  // namespace
