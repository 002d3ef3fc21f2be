// The drawings file: every kind of shape and multi-line texts survive a save and a load, files of
// today's layout and files in GBK are read, bad input is skipped without losing the rest, other
// sections of a newer version stay, and a save that cannot be finished leaves the old file.
#include <gtest/gtest.h>

#include "../../support/FileSizeLimit.h"
#include "../../support/TestFiles.h"
#include "afx/core/Gbk.h"
#include "mapctl/CMap1Ex.h"
#include "mapctl/DrawingsFile.h"
#include "molib/geometry/PathData.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace moLib;

namespace {

CMoLine Line(double x1, double y1, double x2, double y2)
{
    PathData path;
    const double xy[] = {x1, y1, x2, y2};
    path.AddPart(xy);
    return CMoLine::Make(std::move(path));
}

CMoPolygon Polygon(std::vector<double> xy) { return CMoPolygon::Make(PathData(std::move(xy), {0})); }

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
    EXPECT_TRUE(bytes.contains(R"(<LINE StartPointX="116.30000000" StartPointY="39.90000000" EndPointX="116.40000000" EndPointY="39.95000000")"));
    EXPECT_TRUE(bytes.indexOf("DRAWTEXT") < bytes.indexOf("DRAWLINE"));
    EXPECT_TRUE(bytes.indexOf("DRAWPOLYGON") < bytes.indexOf("DRAWELLIPSE"));
}

TEST_F(DrawingsFileTest, TodaysLayoutInGbkWithAndWithoutDeclarationIsRead)
{
    const std::string text = R"(<MAPTOOL><DRAWTEXT><TEXT TextLeft="1.00000000" TextTop="2.00000000" TextRight="3.00000000" TextBottom="1.00000000" text="基站&#10;北区"/></DRAWTEXT>)"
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
    ASSERT_TRUE(WriteTestFile(path.ToQString(),
                              R"(<MAPTOOL><DRAWLINE><LINE StartPointX="nan" StartPointY="1" EndPointX="2" EndPointY="2"/>)"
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

TEST_F(DrawingsFileTest, ASaveThatCannotFinishLeavesTheOldFile)
{
    const CString path = PathOf("SimpleToolDraw.xml");
    ASSERT_TRUE(WriteDrawingsFile(path, EveryKind()));
    const QByteArray before = ReadTestFile(path.ToQString());
    DrawingsFileContent many;
    many.lines = std::vector<CMoLine>(2000, Line(1, 2, 3, 4));
    EXPECT_FALSE([&] {
        const FileSizeLimit limit(static_cast<rlim_t>(before.size()) + 100);
        return WriteDrawingsFile(path, many);
    }());
    EXPECT_EQ(ReadTestFile(path.ToQString()), before);
    // Only the old file is there: no temporary file is left beside it.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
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

}  // namespace
