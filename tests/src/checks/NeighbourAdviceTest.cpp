// The neighbour advice of a TD cell: the lines of each kind of advice from the neighbour
// optimisation's statistics, and the hand edits that withdraw or add an advice.
#include "support/FakeServices.h"
#include "support/LayerTestSupport.h"
#include "support/NeighbourChecksFixture.h"

#include "checks/CNeighborAdviceLayer.h"
#include "feedsource/analysis/CStatResult.h"
#include "forgeworks/query/CQuerySubject.h"
#include "listenkit/IObserver.h"
#include "mapmgr/LayerFactory.h"

namespace {

// A stream whose statistics are those of a neighbour optimisation.
class AdvisedStream : public FakeStream {
public:
    AdvisedStream() : FakeStream("UE", "TD-SCDMA", 1, 2) {}
    CStatResult* GetStatResult(int) override { return &statistics; }
    CStatResult statistics;
};

class OptimisationSubject : public CQuerySubject {
public:
    explicit OptimisationSubject(IDataStream* stream) : m_stream(stream) {}
    IDataStream* GetDataStream() const override { return m_stream; }

private:
    IDataStream* m_stream;
};

class NeighbourAdviceTest : public NeighbourChecksFixture {
protected:
    // Serving cell 101 with a neighbour radius of 2.5 km: keep 102, delete 103, create 104, and an
    // advice without CI.
    void SetUp() override
    {
        NeighbourChecksFixture::SetUp();
        CCellInfoStatResult serving(101, 2.5);
        serving.AddOptAdvice({"保持邻区关系", -255, 102, "TD-SCDMA"});
        serving.AddOptAdvice({"删除邻区关系", -255, 103, "TD-SCDMA"});
        serving.AddOptAdvice({"建立邻区关系", -255, 104, "TD-SCDMA"});
        serving.AddOptAdvice({"建立邻区关系", -255, -255, "TD-SCDMA"});
        m_stream.statistics.SetNCellOptStatResult({serving});
        // The neighbour optimisation's layer (a sample layer of its type), its subject attached as
        // the host attaches it.
        const ScopedLayerMakerForTesting sample(MapLayerNeighborOptimize,
                                                [](CGeopane* owner) { return std::make_unique<SampleLayer>(owner); });
        ASSERT_TRUE(Manager().CreateLayer("optimize", MapLayerNeighborOptimize));
        Manager().FindLayer("optimize")->GetObserver()->Attach(&m_subject);
        boxes.clear();
    }

    CNeighborAdviceLayer* Advice()
    {
        const CString name = ConstructLayerName("地图窗口", "", "", MapLayerNeighborAdvice);
        return dynamic_cast<CNeighborAdviceLayer*>(Manager().GetRegistryLayer(LayerRegistryEnum::NeighborAdvice, name));
    }
    // Pixels of the colour around the point a third of the way from the serving cell to b.
    int PixelsToward(const moLib::CMoPoint& b, QColor colour)
    {
        Redraw();
        const moLib::CMoPoint a = Centre(1, 101);
        const QImage picture = view->GetMapWnd()->GetSafeHwnd()->grab().toImage();
        float px = 0, py = 0;
        view->GetMapPtr()->FromMapPoint(
            moLib::CMoPoint::Make(a.GetX() + (b.GetX() - a.GetX()) / 3, a.GetY() + (b.GetY() - a.GetY()) / 3), &px,
            &py);
        int count = 0;
        for (int y = int(py) - 4; y <= int(py) + 4; ++y)
            for (int x = int(px) - 4; x <= int(px) + 4; ++x)
                count += picture.pixelColor(x, y) == colour ? 1 : 0;
        return count;
    }

    AdvisedStream m_stream;
    OptimisationSubject m_subject{&m_stream};
};

TEST_F(NeighbourAdviceTest, EachKindOfAdviceIsALineOfItsColourToTheServingCell)
{
    Manager().OptimizeNeighbours(101, -255);
    CNeighborAdviceLayer* advice = Advice();
    ASSERT_NE(advice, nullptr);
    view->GetMapPtr()->SetExtent(moLib::CMoRectangle::Make(121.45, 31.15, 121.53, 31.29));
    EXPECT_GT(PixelsToward(Centre(1, 102), QColor(0, 0, 255)), 0);
    EXPECT_GT(PixelsToward(Centre(1, 103), QColor(255, 0, 0)), 0);
    EXPECT_GT(PixelsToward(Centre(1, 104), QColor(0, 255, 0)), 0);
    // Three drawable advice, the circle of the radius in metres.
    EXPECT_EQ(advice->GetItems().size(), 3u);
    EXPECT_DOUBLE_EQ(advice->GetNeighbourRadius(), 2500.0);
    // The neighbours and the serving cell as features.
    EXPECT_EQ(advice->GetMapLayer().GetRecords().GetCount(), 4);

    // A hand edit withdraws the advice of an advised neighbour, then adds one by hand; a LAC does
    // not fit a TD-SCDMA serving cell.
    EXPECT_EQ(advice->EditRelation(101, 104, -255), 1);
    EXPECT_EQ(advice->EditRelation(101, 501, 5000), -1);
    EXPECT_EQ(advice->EditRelation(999, 104, -255), -1);
    advice->LoadAdvice();
    EXPECT_EQ(PixelsToward(Centre(1, 104), QColor(0, 255, 0)), 0);
    Manager().EditNeighborAdvice(101, 104, -255);
    EXPECT_GT(PixelsToward(Centre(1, 104), QColor(0xD5, 0, 0xD5)), 0);
    EXPECT_EQ(advice->EditRelation(101, 104, -255), 1);

    // GSM cells get no advice.
    Manager().OptimizeNeighbours(501, 5000);
    EXPECT_EQ(boxes, std::vector<CString>{"该功能目前不支持GSM小区!"});
}

TEST_F(NeighbourAdviceTest, AGsmServingCellsAdviceTakesLacsAndAManualTdAdviceIsDrawn)
{
    CCellInfoStatResult gsm(102, 1.0);
    gsm.AddOptAdvice({"保持邻区关系", 5000, 501, "GSM"});
    CCellInfoStatResult bare(104, 1.0);
    m_stream.statistics.SetNCellOptStatResult({gsm, bare});
    Manager().OptimizeNeighbours(104, -255);
    CNeighborAdviceLayer* advice = Advice();
    ASSERT_NE(advice, nullptr);
    // Decided per serving cell: 102's neighbours are GSM cells, so an edit needs a LAC.
    EXPECT_EQ(advice->EditRelation(102, 502, -255), -1);
    EXPECT_EQ(advice->EditRelation(102, 502, 5000), 0);
    // A serving cell without advice takes a manual TD-SCDMA advice, which is drawn.
    EXPECT_EQ(advice->EditRelation(104, 101, -255), 0);
    advice->LoadAdvice();
    Redraw();
    EXPECT_EQ(advice->GetItems().size(), 1u);
}

}  // namespace
