// Files dragged onto the map control: DragOver with its states and effect, DragDrop, and what Qt
// is told to do with the drag.
#include <gtest/gtest.h>

#include "TestMapWindow.h"
#include "molib/control/CMap1.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <string>
#include <vector>

using namespace moLib;

namespace {

// Records every drag event as one line; accepts with acceptEffect while acceptDrags is set.
class DragRecorder : public IMapEvents {
public:
    void OnDragOver(const std::vector<CString>& files, long x, long y, short state, long* effect) override
    {
        events.push_back(Line(state == DragState::Enter   ? "enter"
                              : state == DragState::Over  ? "over"
                              : state == DragState::Leave ? "leave"
                                                          : "?",
                              files, x, y) +
                         " effect=" + std::to_string(*effect));
        if (acceptDrags)
            *effect = acceptEffect;
    }
    void OnDragDrop(const std::vector<CString>& files, long x, long y) override
    {
        events.push_back(Line("drop", files, x, y));
    }

    static std::string Line(const char* what, const std::vector<CString>& files, long x, long y)
    {
        std::string line = std::string(what) + " " + std::to_string(x) + "," + std::to_string(y);
        for (const CString& file : files)
            line += " " + file.str();
        return line;
    }

    std::vector<std::string> events;
    bool acceptDrags = true;
    long acceptEffect = DropEffect::Copy;
};

class MapDragDropTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OpenTestMapWindow(map);
        map.SetEventSink(&recorder);
        // Two local files (one with a Chinese name) and a web address that is not a file.
        files.setUrls({QUrl::fromLocalFile("/data/maps/roads.shp"), QUrl("https://example.org/plan.bmp"),
                       QUrl::fromLocalFile(QString::fromUtf8("/data/maps/楼层.bmp"))});
    }

    QWidget* Widget() { return map.GetWidget(); }

    bool Enter(QPoint at, Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction)
    {
        QDragEnterEvent event(at, actions, &files, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Widget(), &event);
        return event.isAccepted();
    }
    // The action Qt would use for the move; IgnoreAction when the move was refused.
    Qt::DropAction Move(QPoint at, Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction)
    {
        QDragMoveEvent event(at, actions, &files, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Widget(), &event);
        return event.isAccepted() ? event.dropAction() : Qt::IgnoreAction;
    }
    bool Drop(QPoint at)
    {
        QDropEvent event(QPointF(at), Qt::CopyAction | Qt::MoveAction, &files, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Widget(), &event);
        return event.isAccepted();
    }
    void Leave()
    {
        QDragLeaveEvent event;
        QApplication::sendEvent(Widget(), &event);
    }

    CMap1 map;
    DragRecorder recorder;
    QMimeData files;
    const std::string paths = " /data/maps/roads.shp /data/maps/楼层.bmp";
};

TEST_F(MapDragDropTest, AcceptedDragRaisesEnterOverAndDropWithTheLocalFiles)
{
    EXPECT_TRUE(Enter({10, 20}));
    EXPECT_EQ(Move({10, 20}), Qt::CopyAction);
    EXPECT_EQ(Move({150, 60}), Qt::CopyAction);
    EXPECT_TRUE(Drop({151, 61}));
    const std::vector<std::string> expected{
        "enter 10,20" + paths + " effect=0",
        "over 10,20" + paths + " effect=0",
        "over 150,60" + paths + " effect=0",
        "drop 151,61" + paths,
    };
    EXPECT_EQ(recorder.events, expected);
}

TEST_F(MapDragDropTest, RefusedDragDropsNothingAndLeaveEndsIt)
{
    recorder.acceptDrags = false;
    // The enter is taken whatever the answer so that the moves still reach the owner.
    EXPECT_TRUE(Enter({5, 5}));
    EXPECT_EQ(Move({6, 7}), Qt::IgnoreAction);
    EXPECT_FALSE(Drop({6, 7}));

    // The owner changes its mind at another position, then the pointer leaves: the leave carries
    // the drag's files although Qt's leave event has none.
    recorder.acceptDrags = true;
    EXPECT_TRUE(Enter({5, 5}));
    EXPECT_EQ(Move({100, 50}), Qt::CopyAction);
    Leave();
    EXPECT_FALSE(Drop({100, 50}));  // a drop after the leave is not the owner's
    ASSERT_EQ(recorder.events.size(), 5u);
    EXPECT_EQ(recorder.events[0], "enter 5,5" + paths + " effect=0");
    EXPECT_EQ(recorder.events[1], "over 6,7" + paths + " effect=0");
    EXPECT_EQ(recorder.events[2], "enter 5,5" + paths + " effect=0");
    EXPECT_EQ(recorder.events[3], "over 100,50" + paths + " effect=0");
    EXPECT_EQ(recorder.events[4].rfind("leave ", 0), 0u) << recorder.events[4];
    EXPECT_NE(recorder.events[4].find(paths + " effect=0"), std::string::npos) << recorder.events[4];
}

TEST_F(MapDragDropTest, EffectsMapToQtActionsThatTheSourceOffers)
{
    struct Case {
        long effect;
        Qt::DropActions offered;
        Qt::DropAction expected;
    };
    const Case cases[] = {
        {DropEffect::Copy, Qt::CopyAction | Qt::MoveAction, Qt::CopyAction},
        {DropEffect::Move, Qt::CopyAction | Qt::MoveAction, Qt::MoveAction},
        {DropEffect::Link, Qt::LinkAction, Qt::LinkAction},
        {DropEffect::Move, Qt::CopyAction, Qt::IgnoreAction},  // not offered by the source
        {42, Qt::CopyAction, Qt::IgnoreAction},  // not an effect
    };
    for (const Case& c : cases) {
        recorder.acceptEffect = c.effect;
        Enter({1, 1}, c.offered);
        EXPECT_EQ(Move({2, 2}, c.offered), c.expected) << "effect " << c.effect;
        Leave();
    }
}

TEST_F(MapDragDropTest, DragWithoutFilesReachesTheOwnerWithAnEmptyList)
{
    files.clear();
    files.setText("not a file");
    recorder.acceptDrags = false;
    Enter({3, 4});
    Move({3, 4});
    Leave();
    ASSERT_EQ(recorder.events.size(), 3u);
    EXPECT_EQ(recorder.events[0], "enter 3,4 effect=0");
}

}  // namespace
