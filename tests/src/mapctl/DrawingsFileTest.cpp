// The drawings file: every kind of shape and multi-line texts survive a save and a load, files of
// today's layout and files in GBK are read, bad input is skipped without losing the rest, other
// sections of a newer version stay, a file that cannot be read is kept aside before a save,
// coordinates no drawing has are never written, and a save that cannot be finished leaves the
// old file and says why.
#include <gtest/gtest.h>

#include "../../support/FileSizeLimit.h"
#include "../../support/TestFiles.h"
#include "afx/core/Gbk.h"
#include "afx/dialogs/MessageBox.h"
#include "mapctl/CMap1Ex.h"
#include "mapctl/DrawingsFile.h"
#include "molib/geometry/PathData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>
#include <limits>
#include <string>

using namespace moLib;

namespace {

CMoLine Line(double x1, double y1, double x2, double y2)
{
    PathData path;
    const double xy[] = {x1, y1, x2, y2};
    path.AddPart(xy);
    return CMoLine::Make(std::move(path));
}

CMoPolygon Polygon(std::vector<double> xy)
{
    return CMoPolygon::Make(PathData(std::move(xy), {0}));
}

DrawingsFileContent EveryKind()
{
    DrawingsFileContent content;
    content.texts = std::vector<StoredTextBox>{{116.1, 39.9, 116.2, 39.8, "第一行\n第二行\r\n三"}, {1, 2, 3, 1, ""}};
    content.lines = std::vector<CMoLine>{Line(116.3, 39.9, 116.4, 39.95), Line(-0.5, 0.0, 0.5, 0.0)};
    CMoRectangle rect = CMoRectangle::Make(0, 0, 0, 0);
    rect.SetLeft(1);
    rect.SetTop(2);
    rect.SetRight(3);
    rect.SetBottom(1);
    content.rects = std::vector<CMoRectangle>{rect};
    content.polygons = std::vector<CMoPolygon>{Polygon({0, 0, 1, 0, 1, 1}), Polygon({})};
    content.ellipses = std::vector<CMoEllipse>{CMoEllipse::Make(10, 20, 12, 21)};
    return content;
}

// A drawings file of count lines, as the program writes them.
std::string LinesFile(int count)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<MAPTOOL>\n  <DRAWLINE>\n";
    for (int i = 0; i < count; ++i)
        text += "    <LINE StartPointX=\"116." + std::to_string(10000000 + i) +
                "\" StartPointY=\"39.90000000\" EndPointX=\"116.40000000\" EndPointY=\"39.95000000\" />\n";
    return text + "  </DRAWLINE>\n</MAPTOOL>\n";
}

std::string Nested(int levels)
{
    std::string text = "<MAPTOOL><DRAWLINE>";
    for (int i = 0; i < levels; ++i)
        text += "<LINE>";
    for (int i = 0; i < levels; ++i)
        text += "</LINE>";
    return text + "</DRAWLINE></MAPTOOL>";
}

// The message boxes shown while it lives, answered OK.
class MessageRecorder {
public:
    MessageRecorder()
    {
        afx::testing::SetMessageBoxHook([this](const afx::testing::MessageBoxRecord& box) {
            texts.push_back(box.text);
            return IDOK;
        });
    }
    ~MessageRecorder() { afx::testing::SetMessageBoxHook({}); }
    std::vector<CString> texts;
};

bool Contains(const CString& text, const char* part)
{
    return text.Find(part) != -1;
}

class DrawingsFileTest : public ::testing::Test {
protected:
    CString PathOf(const char* name) const { return CString::FromQString(folder.filePath(QString::fromUtf8(name))); }
    QTemporaryDir folder;
};

TEST_F(DrawingsFileTest, EveryKindAndMultiLineTextsSurviveASaveAndALoad)
{
    const CString path = PathOf("Analysis/SimpleToolDraw.xml");
    ASSERT_TRUE(WriteDrawingsFile(path, EveryKind()));
    const std::optional<DrawingsFileContent> read = ReadDrawingsFile(path);
    ASSERT_TRUE(read);
    ASSERT_TRUE(read->texts && read->lines && read->rects && read->polygons && read->ellipses);
    ASSERT_EQ(read->texts->size(), 2u);
    EXPECT_EQ((*read->texts)[0].text, "第一行\n第二行\r\n三");
    EXPECT_DOUBLE_EQ((*read->texts)[0].left, 116.1);
    EXPECT_DOUBLE_EQ((*read->texts)[0].bottom, 39.8);
    ASSERT_EQ(read->lines->size(), 2u);
    EXPECT_EQ((*read->lines)[0].GetPathData().Coordinates(), (std::vector<double>{116.3, 39.9, 116.4, 39.95}));
    ASSERT_EQ(read->rects->size(), 1u);
    const CMoRectangle& rect = (*read->rects)[0];
    EXPECT_EQ(std::vector<double>({rect.GetLeft(), rect.GetTop(), rect.GetRight(), rect.GetBottom()}),
              std::vector<double>({1, 2, 3, 1}));
    ASSERT_EQ(read->polygons->size(), 2u);
    EXPECT_EQ((*read->polygons)[0].GetPathData().Coordinates(), (std::vector<double>{0, 0, 1, 0, 1, 1}));
    // A polygon without vertices comes back with one empty part.
    EXPECT_EQ((*read->polygons)[1].GetPathData().GetPartCount(), 1);
    EXPECT_EQ((*read->polygons)[1].GetPathData().GetPointCount(), 0);
    ASSERT_EQ(read->ellipses->size(), 1u);
    EXPECT_DOUBLE_EQ((*read->ellipses)[0].GetTop(), 21);
    EXPECT_DOUBLE_EQ((*read->ellipses)[0].GetLeft(), 10);

    // Coordinates are written with eight decimals, in the given layout.
    const QByteArray bytes = ReadTestFile(path.ToQString());
    EXPECT_TRUE(bytes.contains(
        R"(<LINE StartPointX="116.30000000" StartPointY="39.90000000" EndPointX="116.40000000" EndPointY="39.95000000")"));
    EXPECT_TRUE(bytes.indexOf("DRAWTEXT") < bytes.indexOf("DRAWLINE"));
    EXPECT_TRUE(bytes.indexOf("DRAWPOLYGON") < bytes.indexOf("DRAWELLIPSE"));
}

TEST_F(DrawingsFileTest, TodaysLayoutInGbkWithAndWithoutDeclarationIsRead)
{
    const std::string text =
        R"(<MAPTOOL><DRAWTEXT><TEXT TextLeft="1.00000000" TextTop="2.00000000" TextRight="3.00000000" TextBottom="1.00000000" text="基站&#10;北区"/></DRAWTEXT>)"
        R"(<DRAWPOLYGON><POLYGON><VERTEX VertexPosX="1" VertexPosY="1"/><VERTEX VertexPosX="2" VertexPosY="1"/><VERTEX VertexPosX="2" VertexPosY="3"/></POLYGON></DRAWPOLYGON></MAPTOOL>)";
    const std::string gbk = *afx::Utf8ToGbk(text);
    for (const std::string& declaration : {std::string(R"(<?xml version="1.0" encoding="GB2312"?>)"), std::string()}) {
        const CString path = PathOf("old.xml");
        ASSERT_TRUE(WriteTestFile(path.ToQString(), QByteArray::fromStdString(declaration + gbk)));
        const std::optional<DrawingsFileContent> read = ReadDrawingsFile(path);
        ASSERT_TRUE(read) << declaration;
        ASSERT_TRUE(read->texts);
        ASSERT_EQ(read->texts->size(), 1u);
        EXPECT_EQ((*read->texts)[0].text, "基站\n北区");
        ASSERT_TRUE(read->polygons);
        EXPECT_EQ((*read->polygons)[0].GetPathData().GetPointCount(), 3);
        // Sections the file lacks stay unset, so the map keeps its shapes of those kinds.
        EXPECT_FALSE(read->lines);
        EXPECT_FALSE(read->ellipses);
    }
}

TEST_F(DrawingsFileTest, BadInputIsSkippedOrRefusedAndOtherSectionsStay)
{
    const CString path = PathOf("bad.xml");
    // Truncated, not XML, or without the root: nothing is read.
    for (const char* refused : {"<MAPTOOL><DRAWLINE><LINE StartPointX=\"1", "garbage", "<OTHER/>"}) {
        ASSERT_TRUE(WriteTestFile(path.ToQString(), refused));
        EXPECT_FALSE(ReadDrawingsFile(path)) << refused;
    }
    // NaN, infinite or wordy coordinates drop their shape; unknown elements are passed over; a
    // missing attribute reads as 0.
    ASSERT_TRUE(WriteTestFile(
        path.ToQString(), R"(<MAPTOOL><DRAWLINE><LINE StartPointX="nan" StartPointY="1" EndPointX="2" EndPointY="2"/>)"
                          R"(<ARROW/><LINE StartPointX="1" StartPointY="1" EndPointX="2"/>)"
                          R"(<LINE StartPointX="inf" StartPointY="1" EndPointX="2" EndPointY="2"/>)"
                          R"(<LINE StartPointX="one" StartPointY="1" EndPointX="2" EndPointY="2"/></DRAWLINE>)"
                          R"(<DRAWSPLINE version="9"><SPLINE/></DRAWSPLINE></MAPTOOL>)"));
    std::optional<DrawingsFileContent> read = ReadDrawingsFile(path);
    ASSERT_TRUE(read && read->lines);
    ASSERT_EQ(read->lines->size(), 1u);
    EXPECT_EQ((*read->lines)[0].GetPathData().Coordinates(), (std::vector<double>{1, 1, 2, 0}));

    // A section of a newer version survives our save.
    DrawingsFileContent lines;
    lines.lines = std::vector<CMoLine>{Line(5, 5, 6, 6)};
    ASSERT_TRUE(WriteDrawingsFile(path, lines));
    EXPECT_TRUE(ReadTestFile(path.ToQString()).contains("<DRAWSPLINE version=\"9\">"));
    read = ReadDrawingsFile(path);
    ASSERT_TRUE(read && read->lines);
    EXPECT_EQ(read->lines->size(), 1u);
}

TEST_F(DrawingsFileTest, ASaveThatCannotFinishLeavesTheOldFileAndSaysWhy)
{
    const CString path = PathOf("SimpleToolDraw.xml");
    ASSERT_TRUE(WriteDrawingsFile(path, EveryKind()));
    const QByteArray before = ReadTestFile(path.ToQString());
    DrawingsFileContent many;
    many.lines = std::vector<CMoLine>(2000, Line(1, 2, 3, 4));
    CString message;
    EXPECT_FALSE([&] {
        const FileSizeLimit limit(static_cast<rlim_t>(before.size()) + 100);
        return WriteDrawingsFile(path, many, &message);
    }());
    EXPECT_EQ(ReadTestFile(path.ToQString()), before);
    EXPECT_TRUE(Contains(message, "绘图无法保存，原有文件保持不变") && Contains(message, "File too large"))
        << message.GetString();
    // Only the old file is there: no temporary file is left beside it.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// Deeply nested (where removing the old section recursed as deep as the file), cut short (a file
// of 2,000 lines), not XML, another root: refused with the reason, and kept under a new name by
// the next save instead of being written over. Sections the program does not know may nest a few
// levels and are read.
TEST_F(DrawingsFileTest, AFileThatCannotBeReadIsRefusedAndKeptAsideBeforeASave)
{
    const std::string lines = LinesFile(2000);
    struct Case {
        std::string bytes;
        const char* reason;
    };
    const Case cases[] = {
        {Nested(200000), "元素嵌套超过"},
        {lines.substr(0, lines.size() * 4 / 5), "XML 格式错误"},
        {"garbage", "XML 格式错误"},
        {"<OTHER/>", "没有根元素 MAPTOOL"},
    };
    const CString path = PathOf("SimpleToolDraw.xml");
    const QString aside = path.ToQString() + ".unreadable";
    DrawingsFileContent one;
    one.lines = std::vector<CMoLine>{Line(5, 5, 6, 6)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        ASSERT_TRUE(WriteTestFile(path.ToQString(), QByteArray::fromStdString(c.bytes)));
        CString problem;
        EXPECT_FALSE(ReadDrawingsFile(path, &problem));
        EXPECT_TRUE(Contains(problem, c.reason)) << problem.GetString();
        CString message;
        ASSERT_TRUE(WriteDrawingsFile(path, one, &message));
        EXPECT_EQ(ReadTestFile(aside), QByteArray::fromStdString(c.bytes));
        EXPECT_TRUE(Contains(message, "无法读取") && Contains(message, c.reason) &&
                    Contains(message, aside.toUtf8().constData()))
            << message.GetString();
        const std::optional<DrawingsFileContent> read = ReadDrawingsFile(path);
        ASSERT_TRUE(read && read->lines);
        EXPECT_EQ(read->lines->size(), 1u);
        ASSERT_TRUE(QFile::remove(aside));
    }

    // A second unreadable file does not replace the first one kept.
    for (const char* bytes : {"<MAPTOOL>", "<MAPTOOL><"}) {
        ASSERT_TRUE(WriteTestFile(path.ToQString(), bytes));
        ASSERT_TRUE(WriteDrawingsFile(path, one));
    }
    EXPECT_EQ(ReadTestFile(aside), "<MAPTOOL>");
    EXPECT_EQ(ReadTestFile(aside + "-2"), "<MAPTOOL><");

    // A missing file is no problem, and a few levels of a newer section are read.
    CString problem;
    EXPECT_FALSE(ReadDrawingsFile(PathOf("missing.xml"), &problem));
    EXPECT_TRUE(problem.IsEmpty());
    ASSERT_TRUE(WriteTestFile(path.ToQString(),
                              "<MAPTOOL><DRAWLINE/><DRAWSPLINE><A><B><C><D/></C></B></A></DRAWSPLINE></MAPTOOL>"));
    EXPECT_TRUE(ReadDrawingsFile(path, &problem));
    EXPECT_TRUE(problem.IsEmpty());
}

// Coordinates that are not finite or lie beyond any map (there the fixed-point text outgrew its
// buffer and stack bytes went into the file) are refused where shapes are made, left out by the
// writer and skipped by the reader; every number in the file has eight decimals.
TEST_F(DrawingsFileTest, CoordinatesNoDrawingHasAreNeitherAddedNorWrittenNorRead)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double refused[] = {1e300, -1e60, 2e9, nan, inf};
    DrawingsFileContent content;
    content.texts = std::vector<StoredTextBox>{{1, 2, 3, 1, "好"}};
    content.lines = std::vector<CMoLine>{Line(1, 2, 3, 4)};
    content.rects = std::vector<CMoRectangle>{CMoRectangle::Make(1, 1, 2, 2)};
    content.polygons = std::vector<CMoPolygon>{Polygon({0, 0, 1, 0, 1, 1})};
    content.ellipses = std::vector<CMoEllipse>{CMoEllipse::Make(1, 1, 2, 2)};
    CMap1Ex map;
    for (const double v : refused) {
        content.texts->push_back({1, v, 3, 1, "坏"});
        content.lines->push_back(Line(1, 2, v, 4));
        CMoRectangle rect = CMoRectangle::Make(1, 1, 2, 2);
        rect.SetBottom(v);
        content.rects->push_back(rect);
        content.polygons->push_back(Polygon({0, 0, v, 0, 1, 1}));
        CMoEllipse ellipse = CMoEllipse::Make(1, 1, 2, 2);
        ellipse.SetLeft(v);
        content.ellipses->push_back(ellipse);
        map.AddLine(content.lines->back());
        map.AddRect(rect);
        map.AddPolygon(content.polygons->back());
        map.AddEllipse(ellipse);
    }
    EXPECT_FALSE(map.GetDrawExtent()) << "no shape was added";

    const CString path = PathOf("SimpleToolDraw.xml");
    ASSERT_TRUE(WriteDrawingsFile(path, content));
    const QString text = QString::fromUtf8(ReadTestFile(path.ToQString()));
    const QRegularExpression number(QStringLiteral(R"re((\w+)="([^"]*)")re"));
    int numbers = 0;
    for (const QRegularExpressionMatch& match : number.globalMatch(text)) {
        if (match.captured(1) == QLatin1String("text") || match.captured(1) == QLatin1String("version") ||
            match.captured(1) == QLatin1String("encoding"))
            continue;
        ++numbers;
        EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^-?\d{1,10}\.\d{8}$)")).match(match.captured(2)).hasMatch())
            << match.captured(0).toStdString();
    }
    EXPECT_EQ(numbers, 4 + 4 + 4 + 6 + 4);
    std::optional<DrawingsFileContent> read = ReadDrawingsFile(path);
    ASSERT_TRUE(read && read->texts && read->lines && read->rects && read->polygons && read->ellipses);
    EXPECT_EQ(read->texts->size() + read->lines->size() + read->rects->size() + read->polygons->size() +
                  read->ellipses->size(),
              5u);

    // In the file, the same numbers drop their shapes.
    ASSERT_TRUE(WriteTestFile(
        path.ToQString(),
        R"(<MAPTOOL><DRAWTEXT><TEXT TextLeft="1e300" TextTop="2" TextRight="3" TextBottom="1" text="t"/>)"
        R"(<TEXT TextLeft="-2000000000" TextTop="2" TextRight="3" TextBottom="1" text="t"/></DRAWTEXT>)"
        R"(<DRAWRECT><RECT Left="1" Top="2" Right="3" Bottom="-1e60"/><RECT Left="1" Top="2" Right="3" Bottom="1"/></DRAWRECT></MAPTOOL>)"));
    read = ReadDrawingsFile(path);
    ASSERT_TRUE(read && read->texts && read->rects);
    EXPECT_TRUE(read->texts->empty());
    EXPECT_EQ(read->rects->size(), 1u);
}

TEST_F(DrawingsFileTest, TheMapControlSavesToAndLoadsFromTheUsersDataFolder)
{
    const CString path = GetDrawingsFilePath();
    ASSERT_FALSE(path.IsEmpty());
    EXPECT_TRUE(path.ToQString().endsWith(QStringLiteral("/Analysis/SimpleToolDraw.xml")));
    QFile::remove(path.ToQString());
    {
        CMap1Ex map;
        map.AddLine(Line(1, 1, 2, 2));
        map.AddPolygon(Polygon({0, 0, 4, 0, 4, 4}));
        map.SaveDraw();
    }
    CMap1Ex map;
    map.AddEllipse(CMoEllipse::Make(0, 0, 1, 1));
    map.LoadDraw();
    // Every section was written, so the ellipse the map had goes; the others come back.
    const CMoRectangle extent = map.GetDrawExtent();
    ASSERT_TRUE(extent);
    EXPECT_DOUBLE_EQ(extent.GetLeft(), 0);
    EXPECT_DOUBLE_EQ(extent.GetRight(), 4);
    EXPECT_DOUBLE_EQ(extent.GetTop(), 4);
    QFile::remove(path.ToQString());
}

// The map control tells of an unreadable file when it loads (and keeps its own shapes) and of a
// save that fails; a save that works says nothing.
TEST_F(DrawingsFileTest, TheMapControlTellsOfAnUnreadableFileAndOfAFailedSave)
{
    const CString path = GetDrawingsFilePath();
    ASSERT_FALSE(path.IsEmpty());
    const std::string nested = Nested(200000);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path.ToQString()).path()));
    ASSERT_TRUE(WriteTestFile(path.ToQString(), QByteArray::fromStdString(nested)));
    const QString aside = path.ToQString() + ".unreadable";
    QFile::remove(aside);
    MessageRecorder messages;
    CMap1Ex map;
    map.AddLine(Line(1, 1, 2, 2));
    map.LoadDraw();
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_TRUE(Contains(messages.texts[0], "元素嵌套超过") && Contains(messages.texts[0], aside.toUtf8().constData()))
        << messages.texts[0].GetString();
    EXPECT_EQ(ReadTestFile(aside).size(), static_cast<qsizetype>(nested.size()));
    EXPECT_TRUE(map.GetDrawExtent()) << "the map keeps its line";
    EXPECT_TRUE(map.SaveDraw());
    EXPECT_EQ(messages.texts.size(), 1u);

    for (int i = 0; i < 2000; ++i)
        map.AddLine(Line(1, 1, 2, 2));
    const QByteArray before = ReadTestFile(path.ToQString());
    EXPECT_FALSE([&] {
        const FileSizeLimit limit(static_cast<rlim_t>(before.size()) + 100);
        return map.SaveDraw();
    }());
    ASSERT_EQ(messages.texts.size(), 2u);
    EXPECT_TRUE(Contains(messages.texts[1], "绘图无法保存")) << messages.texts[1].GetString();
    EXPECT_EQ(ReadTestFile(path.ToQString()), before);
    QFile::remove(path.ToQString());
    QFile::remove(aside);
}

}  // namespace
