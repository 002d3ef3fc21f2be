// The neighbour advice of a TD cell: the lines of each kind of advice from the neighbour
// optimisation's statistics, the sectors in the layer's own colour, also labelled and reopened,
// and the hand edits that withdraw or add an advice, logged as changes of the relations and shown
// when the tool is left.
#include "support/FakeServices.h"
#include "support/LayerTestSupport.h"
#include "support/NeighbourChecksFixture.h"
#include "support/ReopenedLayers.h"

#include "afx/controls/list/CListCtrl.h"
#include "afx/dialogs/CDialog.h"
#include "afx/dialogs/DialogTesting.h"
#include "checks/CNeighborAdviceLayer.h"
#include "feedsource/analysis/CStatResult.h"
#include "forgeworks/query/CQuerySubject.h"
#include "listenkit/IObserver.h"
#include "mapmgr/LayerFactory.h"
#include "view/MapCommandIds.h"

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

// The advised cells' sectors are drawn in the advice layer's own colour over the cell layer's,
// also once its setting's labels are applied (after the layer control dialog) and once the layer
// reopens with its saved window.
TEST_F(NeighbourAdviceTest, TheAdvisedSectorsKeepTheLayersOwnColourLabelledAndReopened)
{
    Manager().OptimizeNeighbours(101, -255);
    ASSERT_NE(Advice(), nullptr);
    const COLORREF colour = moLib::CMoSymbol(Advice()->GetMapLayer().GetSymbol()).GetColor();
    const QColor own(GetRValue(colour), GetGValue(colour), GetBValue(colour));
    // The pixels of that colour: the sectors', but where the advice's lines cross them.
    const auto shown = [&] {
        view->GetMapPtr()->SetExtent(moLib::CMoRectangle::Make(121.465, 31.226, 121.505, 31.234));
        Redraw();
        const QImage picture = view->GetMapWnd()->GetSafeHwnd()->grab().toImage();
        int count = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                count += picture.pixelColor(x, y) == own ? 1 : 0;
        return count;
    };
    const int made = shown();
    EXPECT_GT(made, 100);
    Manager().ApplyAllLayerSettings();
    EXPECT_EQ(shown(), made);
    ReopenWithoutLogs(*view);
    ASSERT_NE(Advice(), nullptr);
    EXPECT_GE(shown(), made);
    EXPECT_TRUE(boxes.empty()) << boxes.front().GetString();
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

// Shift-clicks of the optimisation tool withdraw an advice (logged as the relation deleted) or
// add one by hand (added); a change undone leaves the log, a refused edit writes nothing, and
// leaving the tool shows the rows once.
TEST_F(NeighbourAdviceTest, AdviceEditsAreLoggedAndShownWhenTheToolIsLeft)
{
    CCellInfoStatResult td(101, 2.5);
    td.AddOptAdvice({"保持邻区关系", -255, 102, "TD-SCDMA"});
    td.AddOptAdvice({"删除邻区关系", -255, 103, "TD-SCDMA"});
    CCellInfoStatResult gsm(102, 1.0);
    gsm.AddOptAdvice({"保持邻区关系", 5000, 501, "GSM"});
    m_stream.statistics.SetNCellOptStatResult({td, gsm});
    Command(kCmdMapNBorCellOptimization);
    ClickAt(Centre(1, 101));
    ASSERT_NE(Advice(), nullptr);

    using Log = std::vector<NCellModifyRecord>;
    const NCellModifyRecord deleted103{101, -255, 103, -255, 1, 1};
    const NCellModifyRecord added104{101, -255, 104, -255, 1, 0};
    const NCellModifyRecord added502{102, -255, 502, 5000, 3, 0};
    const NCellModifyRecord deleted501{102, -255, 501, 5000, 3, 1};
    const struct {
        int serving, ci, lac;
        Log log;
    } edits[] = {
        {101, 103, -255, {deleted103}},
        {101, 104, -255, {deleted103, added104}},
        {101, 501, 5000, {deleted103, added104}},  // a LAC does not fit a TD-SCDMA advice
        {102, 502, 5000, {deleted103, added104, added502}},
        {102, 501, 5000, {deleted103, added104, added502, deleted501}},
        {101, 104, -255, {deleted103, added502, deleted501}},  // the hand advice withdrawn again
        {999, 104, -255, {deleted103, added502, deleted501}},  // no statistics for the cell
    };
    for (const auto& edit : edits) {
        Manager().EditNeighborAdvice(edit.serving, edit.ci, edit.lac);
        EXPECT_EQ(Manager().GetNCellModifyLog(), edit.log) << edit.serving << " " << edit.ci;
    }
    // The advice layer of another stream is not the current stream's: nothing is edited.
    Manager().SetStreamName("另一数据流");
    Manager().EditNeighborAdvice(101, 102, -255);
    Manager().SetStreamName("");
    EXPECT_EQ(Manager().GetNCellModifyLog().size(), 3u);
    EXPECT_EQ(Advice()->EditRelation(101, 102, -255), 1) << "the advice of 102 was still there";

    // A Shift-click on a neighbour with the tool is such an edit too.
    ClickAt(Centre(1, 103), true);
    EXPECT_EQ(Manager().GetNCellModifyLog(), (Log{added502, deleted501}));
    std::vector<std::vector<CString>> shown;
    afx::testing::SetModalDriver([&](CDialog& dialog) {
        auto* list = static_cast<CListCtrl*>(dialog.GetDlgItem(3204));
        for (int row = 0; list && row < list->GetItemCount(); ++row)
            shown.push_back({list->GetItemText(row, 1), list->GetItemText(row, 6), list->GetItemText(row, 7),
                             list->GetItemText(row, 12), list->GetItemText(row, 13)});
    });
    Command(kCmdMapToolsArrow);
    afx::testing::SetModalDriver(nullptr);
    using Row = std::vector<CString>;
    EXPECT_EQ(shown,
              (std::vector<Row>{{"102", "502", "5000", "添加", "TDGSM"}, {"102", "501", "5000", "删除", "TDGSM"}}));
    EXPECT_TRUE(Manager().GetNCellModifyLog().empty());
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
