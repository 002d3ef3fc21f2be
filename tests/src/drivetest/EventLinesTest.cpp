// The lines of event points: to the serving and neighbour cells drawn on the map, and the
// network-wide line records of every event with a level.
#include "basekit/naming/LayerName.h"
#include "drivetest/CEventLayer.h"
#include "feedsource/CServiceManager.h"
#include "feedsource/log/ParametersColumnCatalog.h"
#include "layers/SystemStateDuringLoad.h"
#include "support/CellLayerFixture.h"

#include <QFile>

namespace {

// The test imports two GSM cells, shows them on a cell layer and opens a log through the services
// that OpenStream hands to the view. An event layer attached to that stream then works out its
// lines from the records and the shapes of the drawn cells. The cells and the stream therefore
// have to be there before the lines are asked for.
class EventLinesTest : public CellLayerFixture {
protected:
    // The log opened by the host's services, which the view is given.
    IDataStream* OpenStream(const char* text)
    {
        const QString path = projectDir.filePath("events.csv");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        // The file is closed before OpenLog reads it, so that the whole text is on disk.
        file.close();
        std::vector<LogIssue> issues;
        ILogFile* log = services.OpenLog(path.toStdString(), issues);
        EXPECT_NE(log, nullptr);
        view->InitServiceMgr(&services);
        return log ? log->GetStreams().begin()->second : nullptr;
    }

    // The table is declared before the services because members are initialised in this order and
    // the catalog is built from it.
    CParameters table = MakeDefaultIETable();
    CServiceManager services{std::make_shared<ParametersColumnCatalog>(table), {}};
};

TEST_F(EventLinesTest, LinesGoToTheDrawnServingAndNeighbourCellsAndEveryEventWithALevelGivesANetLine)
{
    Import(std::string("SiteName,CellName,CI,LAC,BCCH,BSIC,Band") + kPlacement +
               "G1,G1_1,501,5000,60,7,GSM900,1,1,121.47,31.23,0,65\n"
               "G2,G2_1,502,5000,62,9,GSM900,1,1,121.50,31.23,0,65\n",
           CellSchema::kGsmCellTable, 2);
    CCellLayer* cells = Show("地图窗口-Network-Cell_GSM", 2);
    ASSERT_NE(cells, nullptr);
    // The three records differ in their level: the first has RxLev, the second only RxLev_Sub, the
    // third neither. Only the first names a neighbour, by channel 62 and code 9, which are those
    // of cell 502.
    IDataStream* stream = OpenStream("#StreamName=G1\n#Network=GSM\n"
                                     "MessageID,Longitude,Latitude,GSM_CI,GSM_LAC,BCCH,BSIC,RxLev,RxLev_Sub,"
                                     "NborBCCH_0,NborBSIC_0,Event\n"
                                     "1,121.480,31.235,501,5000,60,7,-70.2,,62,9,掉话\n"
                                     "2,121.481,31.236,501,5000,60,7,,-85.7,,,掉话\n"
                                     "3,121.482,31.237,501,5000,60,7,,,,,掉话\n");
    ASSERT_NE(stream, nullptr);
    // Not idle: the searches by channel and code run.
    const SystemStateDuringLoad notIdle;
    const CString name = ConstructLayerName("地图窗口", "G1", "掉话", MapLayerEvent);
    ASSERT_TRUE(view->GetMapMgr().CreateLayer(name, MapLayerEvent));
    auto* events = dynamic_cast<CEventLayer*>(view->GetMapMgr().GetLayer(name));
    ASSERT_NE(events, nullptr);
    ISubject* subject = stream->GetSubject(IDataStream::kStreamViewSubject);
    subject->Attach(events->GetObserver());
    subject->Notify();

    // The line ends are compared with the shapes on the cell layer, since that is where the lines
    // have to meet the drawing.
    const moLib::CMoPoint serving = cells->GetCellShape(501, 5000);
    const moLib::CMoPoint neighbour = cells->GetCellShape(502, 5000);
    ASSERT_FALSE(serving.IsEmpty() || neighbour.IsEmpty());
    std::vector<CellLineRecord> lines;
    events->GetServingLines(1, lines);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NEAR(lines[0].dFromX, 121.480, 1e-9);
    EXPECT_NEAR(lines[0].dToX, serving.GetX(), 1e-9);
    EXPECT_EQ(lines[0].nFirstFlag, 1);
    EXPECT_GT(lines[0].dLength, 0.0);
    lines.clear();
    events->GetNeighbourLines(1, lines);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NEAR(lines[0].dToX, neighbour.GetX(), 1e-9);

    // A GSM record without RxLev takes RxLev_Sub, truncated toward zero; one without either none.
    std::vector<NetLineRecord> netLines(1);
    // The vector starts with one entry and the lines are appended, so two new ones make three.
    // Record 1 gives -70 from -70.2, and record 2 gives -85 from -85.7, where rounding would give
    // -86.
    events->BuildFullNetLines(netLines);
    ASSERT_EQ(netLines.size(), 3u);
    EXPECT_EQ(netLines[1].nValue, -70);
    EXPECT_EQ(netLines[2].nValue, -85);
    EXPECT_NEAR(netLines[2].line.dToY, serving.GetY(), 1e-9);
}

}  // namespace
