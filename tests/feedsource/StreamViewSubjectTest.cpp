/*
 * Loads one short log from text and checks that the different ways to read a stream give the same
 * answers. Values are read through the stream view subject by name and by id, through the message
 * records, as whole columns and through the message cursor. The log has gaps on purpose, because
 * each reader has its own way to report a missing value. The last tests write values through a
 * record and check how a selection reaches observers.
 */
#include "LogFixture.h"

#include "feedsource/IDataStream.h"
#include "feedsource/IMessageCursor.h"
#include "feedsource/IMessageRecord.h"
#include "listenkit/CObserver.h"
#include "listenkit/ISubject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {
// Message 20 has its last five fields empty, from PCCPCH_RSCP to Note, and serves as the record
// with gaps. Message 10 has two events in one field, parted by a semicolon.
const char* const kLog =
    "#StreamName=UE1\n#Network=TD-SCDMA\n"
    "MessageID,Longitude,Latitude,CI,UARFCN,CellParameterID,PCCPCH_RSCP,NborUARFCN_0,NborPCCPCHRSCP_0,Event,Note\n"
    "10,121.4712345,31.2298765,10001,10055,12,-75.5,10063,-82,掉话;切换成功,first\n"
    "20,121.4800000,31.2300000,10002,10063,13,,,,,\n"
    "30,121.4900000,31.2400000,10003,10071,14,-95,10055,-99,呼叫建立,\n";

// An IE under both its keys; the test fails if a name and an id lead to different columns.
struct Field {
    const char* name;
    int id;
};

// Names and ids of the built-in IE table reach the same values, on every record.
TEST(StreamViewSubject, ReadersByNameAndByIdAgree)
{
    const auto log = LogFromText(kLog);
    ISubject* subject = log->GetStreams().begin()->second->GetSubject(1);
    ASSERT_TRUE(subject);
    const Field fields[] = {{"Longitude", 2379},    {"Latitude", 2380},         {"CI", 146},
                            {"UARFCN", 147},        {"CellParameterID", 140},   {"PCCPCH_RSCP", 499},
                            {"NborUARFCN_0", 1173}, {"NborPCCPCHRSCP_0", 1205}, {"MessageID", 1}};
    subject->BeginIteration();
    subject->MoveFirst();
    for (int record = 0; record < 3; ++record, subject->MoveNext(1)) {
        for (const Field& f : fields) {
            SCOPED_TRACE(std::string(f.name) + " record " + std::to_string(record));
            // The start values differ from -255, so the check in the else branch proves that
            // ReadValueByID wrote its result.
            double byName = -1, byNbor = -1, byId = -1, byValueId = -1, read = -1;
            const int found = subject->GetIEValue(f.name, byName);
            EXPECT_EQ(subject->GetNborValue(f.name, byNbor), found);
            EXPECT_EQ(subject->GetIEValueByID(f.id, byId), found);
            EXPECT_EQ(subject->GetValueByID(f.id, byValueId), found);
            EXPECT_EQ(subject->ReadValueByID(f.id, read), found);
            if (found) {
                EXPECT_EQ(byName, byId);
                EXPECT_EQ(byNbor, byId);
                EXPECT_EQ(byValueId, byId);
                EXPECT_EQ(read, byId);
            }
            else {
                // For a missing value ReadValueByID still fills in -255. The other readers are
                // checked only for their return value, so a caller should look at that first.
                EXPECT_EQ(read, -255.0);
            }
        }
    }
    subject->EndIteration();
}

TEST(StreamViewSubject, ReadsPositionsExactlyAndTextsAsWritten)
{
    const auto log = LogFromText(kLog);
    ISubject* subject = log->GetStreams().begin()->second->GetSubject(1);
    ASSERT_EQ(subject->LocateRecord(10), 1);
    double longitude = 0;
    ASSERT_EQ(subject->GetIEValue("Longitude", longitude), 1);
    // The comparison is exact: near 121 a float has steps of about 0.0000076, so a position that
    // passed through a float on its way would fail here.
    EXPECT_EQ(longitude, 121.4712345);
    CString text;
    EXPECT_EQ(subject->GetIEText("PCCPCH_RSCP", text), 1);
    EXPECT_EQ(text, "-75.5");
    EXPECT_EQ(subject->GetNborText("Note", text), 1);
    EXPECT_EQ(text, "first");
    EXPECT_EQ(subject->GetIEText("NoSuchField", text), 0);
    ASSERT_EQ(subject->LocateRecord(20), 1);
    // An empty field is answered like an unknown one, with 0.
    EXPECT_EQ(subject->GetIEText("PCCPCH_RSCP", text), 0);
    EXPECT_EQ(subject->LocateRecord(25), 0);
    EXPECT_EQ(subject->GetCurMessageID(), 20);
}

// The values of an IE read a column at a time are those the message records read one by one:
// positions (doubles), identities (integers), measurements (floats) with gaps, and an IE the
// stream lacks.
TEST(StreamViewSubject, ColumnReadsAgreeWithRecordReads)
{
    const auto log = LogFromText(kLog);
    IDataStream* stream = log->GetStreams().begin()->second;
    for (const int id : {2379, 2380, 146, 499, 1173, 1205, 9999}) {
        SCOPED_TRACE(id);
        const std::vector<float> values = stream->GetIEValues(id);
        // A column has one value per message, gaps included; without that the row numbers would
        // not match the message map.
        ASSERT_EQ(values.size(), stream->GetMessageMap().size());
        std::size_t row = 0;
        for (const auto& [messageId, record] : stream->GetMessageMap()) {
            float value = 0;
            if (record->GetIEValue(id, value))
                EXPECT_EQ(values[row], value);
            else
                EXPECT_TRUE(std::isnan(values[row]));
            // The row must advance for gaps too, since it follows the order of the message map.
            ++row;
        }
    }
    // Two fixed values guard against both ways of reading being wrong alike: row 1 is message 20
    // with its empty level, and row 2 is message 30 with CI 10003.
    EXPECT_TRUE(std::isnan(stream->GetIEValues(499)[1]));
    EXPECT_EQ(stream->GetIEValues(146)[2], 10003.0f);
}

// An index asked of one message. When found is 0, name is not used as the expected text.
struct EventCase {
    int messageId;
    int index;
    int found;
    const char* name;
};

TEST(StreamViewSubject, EventsBySlotAndByProjectEventId)
{
    // Gives the project's id for an event name, or -1 if it has none. 呼叫建立 gets -1 here, so the
    // test reaches it only by its slot.
    const auto log = LogFromText(kLog, [](std::string_view name) {
        return name == "切换成功" ? 9 : name == "掉话" ? 6 : -1;
    });
    ISubject* subject = log->GetStreams().begin()->second->GetSubject(1);
    // Indexes from 20 up are the slots of a message's events and the small ones are project ids.
    // In message 10, 20 and 6 both give 掉话, while 21 and 9 both give 切换成功.
    const EventCase cases[] = {
        {10, 20, 1, "掉话"}, {10, 21, 1, "切换成功"}, {10, 22, 0, ""}, {10, 29, 0, ""},         {10, 9, 1, "切换成功"},
        {10, 6, 1, "掉话"},  {10, 3, 0, ""},          {20, 20, 0, ""}, {30, 20, 1, "呼叫建立"},
    };
    for (const EventCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.messageId) + "/" + std::to_string(c.index));
        ASSERT_EQ(subject->LocateRecord(c.messageId), 1);
        // The preset text shows that a failed lookup leaves the caller's string as it was.
        CString name("unchanged");
        EXPECT_EQ(subject->GetEventName(c.index, name), c.found);
        EXPECT_EQ(name, c.found ? CString(c.name) : CString("unchanged"));
    }
}

// A value written through a message record is seen by every reader; a new IE gets a column.
TEST(StreamViewSubject, WrittenValuesReachEveryReader)
{
    const auto log = LogFromText("#StreamName=Route\n#RouteBased=1\n#HasPosition=0\nMessageID,CI\n1,10\n2,11\n");
    IDataStream* stream = log->GetStreams().begin()->second;
    EXPECT_EQ(stream->IsRouteBased(), 1);
    ISubject* subject = stream->GetSubject(1);
    ASSERT_EQ(subject->LocateRecord(2), 1);
    double value = 0;
    EXPECT_EQ(subject->GetIEValue("Longitude", value), 0);  // asked before the column exists
    const auto& messages = stream->GetMessageMap();
    ASSERT_EQ(messages.size(), 2u);
    // The log has no Longitude column, so this write has to create one. Message 1 then has a gap
    // in it, as the checks below show.
    messages.at(2)->SetIEValue(2379, 121.5f);
    messages.at(2)->SetIEValue(146, 99.0f);
    float stored = 0;
    EXPECT_EQ(messages.at(2)->GetIEValue(2379, stored), 1);
    EXPECT_EQ(stored, 121.5f);
    EXPECT_EQ(messages.at(1)->GetIEValue(2379, stored), 0);
    EXPECT_EQ(subject->GetIEValue("Longitude", value), 1);
    // 121.5 is exact as a float, so it can be compared as a double without a tolerance.
    EXPECT_EQ(value, 121.5);
    EXPECT_EQ(subject->GetValueByID(146, value), 1);
    EXPECT_EQ(value, 99.0);
    IMessageCursor* cursor = stream->GetMessageCursor();
    ASSERT_EQ(cursor->MoveToMessage(2), 1);
    EXPECT_EQ(cursor->GetIEText(2379), "121.5");
    ASSERT_EQ(cursor->MoveToMessage(1), 1);
    EXPECT_EQ(cursor->GetIEText(2379), "");
    // For the same gap GetIEString gives the text -255 where GetIEText gives an empty one.
    EXPECT_EQ(cursor->GetIEString(2379), "-255");
}

class RecordingObserver : public CObserver {
public:
    void UpdatePosition(ISubject* subject) override { positions.push_back(subject->GetCurMessageID()); }
    std::vector<int> positions;
};

TEST(StreamViewSubject, SelectRecordMakesItCurrentAndTellsTheOtherObservers)
{
    const auto log = LogFromText(kLog);
    ISubject* subject = log->GetStreams().begin()->second->GetSubject(1);
    RecordingObserver sender, other;
    subject->Attach(&sender);
    subject->Attach(&other);
    // Attached twice, yet told once: the single 30 expected below would otherwise appear twice.
    subject->Attach(&other);
    EXPECT_EQ(subject->GetCurMessageID(), -1);
    EXPECT_EQ(subject->SelectRecord(30, &sender), 1);
    // There is no message 31, so the selection fails, observers hear nothing and 30 stays current.
    EXPECT_EQ(subject->SelectRecord(31, &sender), 0);
    EXPECT_EQ(other.positions, std::vector<int>{30});
    EXPECT_TRUE(sender.positions.empty());
    // An iteration does not move the host's current record.
    subject->BeginIteration();
    subject->MoveFirst();
    EXPECT_EQ(subject->GetCurMessageID(), 10);
    subject->EndIteration();
    EXPECT_EQ(subject->GetCurMessageID(), 30);
}
}  // namespace
