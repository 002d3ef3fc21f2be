// The layer base's update road: a subject's records become point features (or are skipped),
// their fields are read by IE type, the feature index follows, and a layer opened from its file
// indexes and renders on its first update.
#include "support/LayerTestSupport.h"

#include "basekit/geo/GeoMath.h"
#include "basekit/progress/CProgressWnd.h"
#include "molib/geometry/CMoShape.h"

#include <cmath>

namespace {

using Record = TableSubject::Record;

// The layer's features in record order: MessageID and position of each.
struct Feature {
    // The defaulted equality compares the doubles exactly, so an expected position must be the
    // very value that the layer's text parses to, plus any offset computed the same way.
    long id;
    double x;
    double y;
    bool operator==(const Feature&) const = default;
};

std::vector<Feature> Features(CMapLayerBase& layer)
{
    std::vector<Feature> features;
    moLib::CMoRecordset records = layer.GetMapLayer().GetRecords();
    // Fetched once before the loop: the fields follow the recordset's cursor, so each MoveNext
    // changes what Item returns.
    const moLib::CMoFields fields = records.GetFields();
    for (records.MoveFirst(); !records.GetEOF(); records.MoveNext()) {
        const moLib::CMoPoint point = fields.Item("Shape").GetShape().AsPoint();
        features.push_back({std::get<long>(fields.Item("MessageID").GetValue()), point.GetX(), point.GetY()});
    }
    return features;
}

// The texts of the sample fields of every feature.
std::vector<std::vector<CString>> FieldTexts(CMapLayerBase& layer)
{
    // One row per feature, its texts in the order of kSampleFields. Expected rows have to list
    // their values in that same order.
    std::vector<std::vector<CString>> rows;
    moLib::CMoRecordset records = layer.GetMapLayer().GetRecords();
    const moLib::CMoFields fields = records.GetFields();
    for (records.MoveFirst(); !records.GetEOF(); records.MoveNext()) {
        std::vector<CString>& row = rows.emplace_back();
        for (const char* name : kSampleFields)
            row.push_back(fields.Item(name).GetValueAsString());
    }
    return rows;
}

// A null text leaves the field out of the record altogether, which is a different case from a
// field whose text can't be used, such as "nan".
Record At(int id, const char* lon, const char* lat)
{
    Record record{id, {}};
    if (lon)
        record.values["Longitude"] = lon;
    if (lat)
        record.values["Latitude"] = lat;
    return record;
}

class LayerUpdateTest : public LayerWindowTest {};

TEST_F(LayerUpdateTest, RecordsWithoutAUsablePositionOrAtTheLastOneAreSkippedByScene)
{
    // 20 repeats 10; 40 returns to it; 50 is off the globe; 60 has no longitude; 70 a NaN one,
    // 90 an infinite latitude; 80 is the receivers' "no fix" (0, 0).
    const std::vector<Record> records = {
        At(10, "121.47", "31.23"), At(20, "121.47", "31.23"), At(30, "121.48", "31.24"),
        At(40, "121.47", "31.23"), At(50, "500", "31.25"),    At(60, nullptr, "31.26"),
        At(70, "nan", "31.27"),    At(80, "0", "0"),          At(90, "121.49", "inf"),
    };
    struct Case {
        int scene;
        std::vector<Feature> features;
        std::pair<double, double> last;
    };
    // 20 is dropped because it repeats the point just before it. 40 has the same position as 10
    // but follows 30, so it stays: a point is compared with the last one kept, not with all
    // earlier ones.
    const std::vector<Feature> outdoor = {{10, 121.47, 31.23}, {30, 121.48, 31.24}, {40, 121.47, 31.23}};
    // Scene 1 has no globe or "no fix" check, so 50 at longitude 500 and 80 at (0, 0) become
    // features, and the last location is then (0, 0). The repeated, missing, NaN and infinite
    // positions are skipped there as well.
    const Case cases[] = {
        {0, outdoor, {121.47, 31.23}},
        {2, outdoor, {121.47, 31.23}},
        {1, {{10, 121.47, 31.23}, {30, 121.48, 31.24}, {40, 121.47, 31.23}, {50, 500, 31.25}, {80, 0, 0}}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // Set before the layer is filled, since the scene decides which records Update accepts.
        view->SetScene(static_cast<char>(c.scene));
        CString name;
        name.Format("scene%d", c.scene);
        SampleLayer* layer = MakeLayer(name);
        ASSERT_NE(layer, nullptr);
        TableSubject subject(records);
        layer->Update(&subject);
        EXPECT_EQ(Features(*layer), c.features);
        EXPECT_EQ(layer->FirstPoint(), std::make_pair(121.47, 31.23));
        EXPECT_EQ(layer->LastLocation(), c.last);
        // No record 35 exists, so the index falls back to 30. This shows that the index was built
        // from the kept features in each scene.
        moLib::CMoPoint found = layer->GetFeatureByKey(35);
        ASSERT_FALSE(found.IsEmpty());
        EXPECT_EQ(std::make_pair(found.GetX(), found.GetY()), std::make_pair(121.48, 31.24));
    }
}

TEST_F(LayerUpdateTest, ASubjectWithoutPositionsAddsNothingAndTheClosingStepsStillRun)
{
    SampleLayer* layer = MakeLayer("nopositions");
    ASSERT_NE(layer, nullptr);
    // Gives the legend something to lose. Without these entries, the zero count that InitData sees
    // below would prove nothing.
    layer->AddLegendEntries();
    // The first record has neither coordinate and the second has a longitude without a latitude.
    // Neither may become a feature.
    TableSubject subject({{1, {{"CellName", "A"}}}, {2, {{"Longitude", "121.4"}}}});
    layer->Update(&subject);
    EXPECT_EQ(layer->initDataCalls, 1);
    EXPECT_EQ(layer->legendEntriesSeenByInitData, 0u);  // emptied before the records are loaded
    EXPECT_TRUE(Features(*layer).empty());
    // With an empty index there is no first feature to fall back to, so the lookup gives an empty
    // point.
    EXPECT_TRUE(layer->GetFeatureByKey(1).IsEmpty());
    // No point was accepted, so the first point still holds -255, the same value that a failed
    // read gives.
    EXPECT_EQ(layer->FirstPoint(), std::make_pair(-255.0, -255.0));
    // The stale entry shows that GetColorLegend empties the list it is handed instead of adding to
    // it.
    std::vector<LegendEntry> colours{{"stale", 1}};
    layer->GetColorLegend(colours);
    EXPECT_TRUE(colours.empty());
}

TEST_F(LayerUpdateTest, FieldsAreReadByTheirIeTypeFromARealStreamAndTheLabelFieldIsLeftAlone)
{
    // The second row leaves the level, the cell name and the note empty to make those reads fail.
    // Both rows fill CUST_LABEL, so a layer that copied it from the log would show the text where
    // an empty one is expected.
    LogSubject log("#StreamName=UE1\n#Network=TD-SCDMA\n"
                   "MessageID,Longitude,Latitude,PCCPCH_RSCP,CellName,Note,CUST_LABEL\n"
                   "10,121.47,31.23,-75.5,小区A,first,from the log\n"
                   "20,121.48,31.24,,,,from the log\n");
    SampleLayer* layer = MakeLayer("stream");
    ASSERT_NE(layer, nullptr);
    // Must come before the notification, because the offset is added while the points are being
    // loaded.
    layer->SetOffset(1000.0, -500.0);
    // The host's road: the observer attached to the stream's subject, the subject notifying.
    log.Subject()->Attach(layer->GetObserver());
    log.Subject()->Notify();
    ASSERT_EQ(layer->initDataCalls, 1);
    // An integer IE, a double IE under its map name, a text IE, a field that is no IE (read as
    // text); failed reads give -255 and empty texts.
    const std::vector<std::vector<CString>> expected = {
        {"10", "-75.5", "小区A", "first", ""},
        {"20", "-255", "", "", ""},
    };
    EXPECT_EQ(FieldTexts(*layer), expected);
    // The offset moves every point, and the index holds the moved points.
    const double dx = MeterToLon(1000.0);
    const double dy = MeterToLat(-500.0);
    // Built with the same additions that the layer performs, so the exact comparison in Feature
    // holds without a tolerance.
    const std::vector<Feature> moved = {{10, 121.47 + dx, 31.23 + dy}, {20, 121.48 + dx, 31.24 + dy}};
    EXPECT_EQ(Features(*layer), moved);
    const moLib::CMoPoint second = layer->GetFeatureByKey(20);
    EXPECT_EQ(std::make_pair(second.GetX(), second.GetY()), std::make_pair(moved[1].x, moved[1].y));
    // The map now shows the layer.
    const moLib::CMoRectangle extent = view->GetMapPtr()->GetExtent();
    EXPECT_TRUE(extent.IsPointIn(layer->GetFeatureByKey(10)));
    EXPECT_TRUE(extent.IsPointIn(second));
}

// A layer that reads the levels through the neighbour readers too, as the coverage layers do.
class LevelReadingLayer : public SampleLayer {
public:
    explicit LevelReadingLayer(CGeopane* view) : SampleLayer(view)
    {
        // Replaces the rule of the base layer, so it has to run after the base constructor. The
        // two names add level fields to those read through the neighbour readers.
        m_neighbourFields = NeighbourFieldRule({"RSCP", "RxLev"});
    }
};

TEST_F(LayerUpdateTest, NeighbourFieldsAreReadThroughTheNeighbourReadersAsTheLayersRuleSays)
{
    SampleLayer drivetest(view);
    LevelReadingLayer levels(view);
    struct Case {
        const char* name;
        bool drivetest;  // read through the neighbour readers by a drive-test layer
        bool levels;  // by a layer that adds the levels
    };
    // Containing a level name is not enough: PCCPCH_RSCP_Scan_1 holds RSCP but is a scanner's
    // field and stays with the plain readers, while NborPCCPCHRSCP_0 and RxLev_Sub go to the
    // neighbour readers once levels are added.
    const Case cases[] = {
        {"NborBCCH_3", true, true},
        {"NborUARFCN_0", true, true},
        {"NborCellParameterID_2", true, true},
        {"NborBSIC_1", true, true},
        {"ScanNborBCCH_3", false, false},  // a scanner's own field
        {"RxLev", false, true},
        {"NborPCCPCHRSCP_0", false, true},
        {"PCCPCH_RSCP_Scan_1", false, false},
        {"RxLev_Sub", false, true},
        {"Longitude", false, false},
        {"NCellFreq_0", false, false},  // LTE neighbours have no neighbour readers
        {"", false, false},
    };
    for (const Case& c : cases) {
        // The cast gives both pointers one type, without which the braced list has no element type
        // to deduce.
        for (SampleLayer* layer : {&drivetest, static_cast<SampleLayer*>(&levels)}) {
            // A fresh subject for each layer and name, so that its list of reads holds just the
            // two made below. MoveFirst puts it on its single record before anything is read.
            TableSubject subject({Record{1, {}}});
            subject.MoveFirst();
            double value = 0;
            CString text;
            layer->GetFieldDouble(&subject, c.name, value);
            layer->GetFieldText(&subject, c.name, text);
            // The subject logs a read through a neighbour reader with "nbor " in front. For RxLev
            // the drive-test layer must log "value:RxLev" and the layer with levels "nbor
            // value:RxLev". The values read don't matter here.
            const std::string prefix = (layer == &drivetest ? c.drivetest : c.levels) ? "nbor " : "";
            EXPECT_EQ(subject.reads, (std::vector<std::string>{prefix + "value:" + c.name, prefix + "text:" + c.name}))
                << (layer == &drivetest ? "drive-test rule" : "rule with levels");
        }
    }
}

TEST_F(LayerUpdateTest, ALoadShowsTheCaptionItIsGiven)
{
    class CaptionedLayer : public SampleLayer {
    public:
        using SampleLayer::SampleLayer;
        void InitData(ISubject* subject) override { LoadSubjectPoints(subject, "初始化最强小区覆盖图层..."); }
    };
    // Built by hand because MakeLayer returns a SampleLayer, whose InitData would not pass this
    // caption.
    auto owned = std::make_unique<CaptionedLayer>(view);
    ASSERT_TRUE(owned->SetLayerPathInMapFolder("captioned") && owned->CreateMapLayer());
    // Taken before the pointer moves into the fixture's list. The move hands over ownership and
    // leaves the layer at the same address, so the reference stays valid.
    CaptionedLayer& layer = *owned;
    layers.push_back(std::move(owned));
    std::vector<CString> texts;
    basekit::testing::SetProgressSilent(true, [&](const CString& text) { texts.push_back(text); });
    TableSubject subject({At(1, "121.1", "31.1")});
    layer.Update(&subject);
    // Switched back before the test ends, as the callback refers to the local list of texts.
    basekit::testing::SetProgressSilent(false);
    // A load of a single record reports the caption twice, and both times it must be the one given
    // to LoadSubjectPoints.
    EXPECT_EQ(texts, (std::vector<CString>{"初始化最强小区覆盖图层...", "初始化最强小区覆盖图层..."}));
    EXPECT_EQ(Features(layer).size(), 1u);
}

TEST_F(LayerUpdateTest, ALayerOpenedFromItsFileIndexesAndRendersOnItsFirstUpdateAndLoadsOnTheNext)
{
    SampleLayer* written = MakeLayer("reopened");
    ASSERT_NE(written, nullptr);
    TableSubject subject({At(10, "121.47", "31.23"), At(20, "121.48", "31.24"), At(30, "121.49", "31.25")});
    written->Update(&subject);
    // Kept before the layer leaves the map, which it must do before a second layer opens the same
    // file.
    const CString path = written->LayerPath();
    written->RemoveFromMap();
    ASSERT_FALSE(written->IsInMap());

    SampleLayer reopened(view);
    ASSERT_TRUE(reopened.SetLayerPath(path));
    ASSERT_TRUE(reopened.OpenMapLayer(path));
    // Flag 0 marks a layer whose features came from its file. The first Update then indexes and
    // renders them and sets the flag to 1, and the next Update takes the usual road through
    // InitData.
    EXPECT_EQ(reopened.LoadFlag(), 0);
    EXPECT_FALSE(reopened.OpenMapLayer(path)) << "already on the map";
    reopened.Update(&subject);
    EXPECT_EQ(reopened.initDataCalls, 0);
    EXPECT_EQ(reopened.initRenderCalls, 1);
    EXPECT_EQ(reopened.LoadFlag(), 1);
    // InitData has not run yet, so this answer, 25 falling back to 20, can come only from an index
    // built out of the features in the file.
    const moLib::CMoPoint found = reopened.GetFeatureByKey(25);
    ASSERT_FALSE(found.IsEmpty());
    EXPECT_EQ(std::make_pair(found.GetX(), found.GetY()), std::make_pair(121.48, 31.24));
    reopened.Update(&subject);
    EXPECT_EQ(reopened.initDataCalls, 1);
    EXPECT_EQ(reopened.initRenderCalls, 1);
    // This layer lives on the stack and not in the fixture's list, so the test takes it off the
    // map itself before it is destroyed.
    reopened.RemoveFromMap();
}

TEST_F(LayerUpdateTest, AReadPlanAnswersTheNamesItIsGivenAlsoWhileALoadHoldsItsOwnList)
{
    SampleLayer* layer = MakeLayer("plans");
    ASSERT_NE(layer, nullptr);
    const moLib::CMoFields fields = layer->GetMapLayer().GetRecords().GetFields();
    FieldReadPlan plan;
    const auto targets = [&](const std::vector<CString>& names) {
        std::vector<CString> found;
        // Names without a read in the plan drop out of the result, which is how CUST_LABEL goes
        // missing from the answers for the held list.
        for (FieldReadPlan::Read& read : plan.For(names, fields))
            found.push_back(read.target.GetName());
        return found;
    };
    using Names = std::vector<CString>;
    const Names held = {"MessageID", "Note", "CUST_LABEL"};
    Names other = {"CellName"};
    EXPECT_EQ(targets(other), Names{"CellName"});
    // The list keeps its address and its size and changes only in content. A plan that recognised
    // it by either of those would still answer CellName.
    other[0] = "Note";  // the same list, changed
    EXPECT_EQ(targets(other), Names{"Note"});
    {
        const FieldReadPlan::Hold hold(plan, held);
        // The second round asks for the held list again after other lists have been answered, so
        // those answers must not have disturbed it. Growing and shrinking the other list in
        // between checks that its changes are still noticed during the hold.
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            EXPECT_EQ(targets(held), (Names{"MessageID", "Note"}));
            EXPECT_EQ(targets(other), Names{"Note"});
            other.push_back("MessageID");
            EXPECT_EQ(targets(other), (Names{"Note", "MessageID"}));
            other.pop_back();
        }
    }
    // The hold ended with its scope. A changed list must still get a new answer afterwards, not
    // one left over from the load.
    other[0] = "CellName";
    EXPECT_EQ(targets(other), Names{"CellName"});
}

}  // namespace
