// The layer base's lines to cells: symbols from the line setting, lines computed once per record,
// and their drawing on the overlay by the flags of each serving line and the neighbour count.
#include "support/MapMgrTestSupport.h"

#include "basekit/config/CSystemConfig.h"
#include "molib/geometry/CMoRectangle.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

namespace {

// A layer whose records have the lines the test gives, counting how often they are computed;
// it draws its serving and neighbour lines whenever the overlay is drawn.
class LinedLayer : public SampleLayer {
public:
    using SampleLayer::SampleLayer;

    void BuildServingLines(int key, std::vector<CellLineRecord>& lines) override
    {
        ++builds;
        if (const auto found = serving.find(key); found != serving.end())
            lines = found->second;
    }
    void ShowCellLines() override
    {
        ClearLines();
        for (const auto& [key, lines] : serving)
            GetServingLines(key, m_vecServingLines);
        m_vecNeighbourLines = neighbours;
        DrawServingLines();
        DrawNeighbourLines(1);
    }
    int GetNeighbourLineCount() override { return neighbourCount; }

    std::map<int, std::vector<CellLineRecord>> serving;
    std::vector<CellLineRecord> neighbours;
    int neighbourCount = -1;
    int builds = 0;
};

CellLineRecord Line(double y, int flag1, int flag2)
{
    CellLineRecord line;
    line.dFromX = 116.0;
    line.dFromY = y;
    line.dToX = 117.0;
    line.dToY = y;
    line.nFirstFlag = flag1;
    line.nSecondFlag = flag2;
    return line;
}

class LayerCellLinesTest : public MapMgrTest {
protected:
    void SetUp() override
    {
        MapMgrTest::SetUp();
        struct_LineSetting setting;
        // Solid lines of distinct colours, wide enough to hit.
        const COLORREF colours[5] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF};
        for (int i = 0; i < 5; ++i) {
            setting.crLineColor[i] = colours[i];
            setting.nLineWidth[i] = 5;
            setting.nLineStyle[i] = 0;
        }
        g_systemConfig.SetLineInfo(setting);
    }
    void TearDown() override
    {
        g_systemConfig.SetLineInfo(m_saved);
        MapMgrTest::TearDown();
    }

    // The overlay drawn over a white map of the area 116..117 x 39..40; the colour where a line at
    // that latitude passes.
    QColor ColourOnLine(double y)
    {
        moLib::CMap1Ex* map = view->GetMapPtr();
        map->SetExtent(moLib::CMoRectangle::Make(116.0, 39.0, 117.0, 40.0));
        QImage image(view->GetMapWnd()->m_hWnd->size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            map->DrawOverlay(painter);
        }
        float x = 0;
        float py = 0;
        map->FromMapPoint(moLib::CMoPoint::Make(116.25, y), &x, &py);
        return image.pixelColor(static_cast<int>(x), static_cast<int>(py));
    }

private:
    struct_LineSetting m_saved = g_systemConfig.GetLineInfo();
};

TEST_F(LayerCellLinesTest, ServingLinesTakeTheSymbolOfTheirFlagsAndNeighbourLinesTheirCount)
{
    LinedLayer* layer = AddLayer<LinedLayer>("lined", MapLayerIE);
    ASSERT_NE(layer, nullptr);
    struct Case {
        int flag1;
        int flag2;
        QColor colour;
    };
    // Both flags 0: symbol 2 drawn, then symbol 3 over it.
    const Case cases[] = {{1, 1, Qt::red}, {1, 0, Qt::green}, {0, 1, Qt::blue}, {0, 0, Qt::blue}};
    for (int i = 0; i < 4; ++i)
        layer->serving[i + 1] = {Line(39.1 + 0.1 * i, cases[i].flag1, cases[i].flag2)};
    for (int i = 0; i < 3; ++i)
        layer->neighbours.push_back(Line(39.6 + 0.1 * i, 1, 1));
    layer->neighbourCount = 2;
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ColourOnLine(39.1 + 0.1 * i), cases[i].colour) << i;
    EXPECT_EQ(ColourOnLine(39.6), QColor(Qt::yellow));
    EXPECT_EQ(ColourOnLine(39.7), QColor(Qt::yellow));
    EXPECT_EQ(ColourOnLine(39.8), QColor(Qt::white)) << "beyond the neighbour count";
    layer->neighbourCount = -1;
    EXPECT_EQ(ColourOnLine(39.8), QColor(Qt::yellow)) << "-1 draws all";

    // A new line setting reaches the existing symbols.
    struct_LineSetting setting = g_systemConfig.GetLineInfo();
    setting.crLineColor[0] = 0x000000;
    g_systemConfig.SetLineInfo(setting);
    EXPECT_EQ(ColourOnLine(39.1), QColor(Qt::red));
    Manager().RefreshLineCellSymbol();
    EXPECT_EQ(ColourOnLine(39.1), QColor(Qt::black));
}

TEST_F(LayerCellLinesTest, LinesAreComputedOncePerRecordUntilTheCacheIsCleared)
{
    LinedLayer* layer = AddLayer<LinedLayer>("cached", MapLayerIE);
    ASSERT_NE(layer, nullptr);
    layer->serving[7] = {Line(39.5, 1, 1)};
    std::vector<CellLineRecord> lines{Line(39.0, 1, 1)};
    layer->GetServingLines(7, lines);
    layer->GetServingLines(7, lines);
    EXPECT_EQ(layer->builds, 1);
    EXPECT_EQ(lines.size(), 3u) << "appended, not replaced";
    layer->GetServingLines(8, lines);
    layer->GetServingLines(8, lines);
    EXPECT_EQ(layer->builds, 2) << "an empty result is kept too";
    Manager().RemoveAllLineCell();
    layer->GetServingLines(7, lines);
    EXPECT_EQ(layer->builds, 3);

    CellLineRecord measured;
    measured.dLength = 150.26;
    EXPECT_EQ(CMapLayerBase::FormatLineLabel(measured), CString("150.3(m)"));
}

}  // namespace
