/*
 * Drives the XML class through its cursor: FindElem and AddElem choose the current element,
 * IntoElem makes it the parent for the next calls, and OutOfElem makes that parent current again.
 * Searches only run forward, so a test calls ResetPos before looking for something earlier.
 * Documents come from files or from text. Those that are malformed or nested too deeply must be
 * refused with a reason and leave an empty object that can be used again.
 */
#include "basekit/xml/CMarkupMSXML.h"

#include "afx/core/Gbk.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Writes the bytes exactly as given, so a test decides the encoding itself. A failed ASSERT here
// leaves only this helper, and the calling test goes on.
void WriteBytes(const QString& path, const std::string& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// The drawings file the map window keeps: a root, sections, elements with attributes.
TEST(Markup, DrawingsFileRoundTrip)
{
    QTemporaryDir dir;
    const CString path = CString::FromQString(dir.filePath("SimpleToolDraw.xml"));
    // Line breaks, quotes and markup characters in one attribute value. An XML parser turns raw
    // line breaks in attributes into blanks, so they survive only if they are written as character
    // references.
    const CString text = "第一行\n第二行\r\n第三行 \"引号\" <&>";
    {
        CMarkupMSXML xml;
        EXPECT_FALSE(xml.Load(path));  // missing: an empty document
        ASSERT_TRUE(xml.AddElem("MAPTOOL"));
        // A document has one root, so a second element at the top level is refused.
        EXPECT_FALSE(xml.AddElem("SECOND_ROOT"));
        ASSERT_TRUE(xml.IntoElem());
        ASSERT_TRUE(xml.AddElem("DRAWTEXT"));
        ASSERT_TRUE(xml.IntoElem());
        ASSERT_TRUE(xml.AddElem("TEXT"));
        xml.SetAttrib("TextLeft", 121.123456789012);
        xml.SetAttrib("text", text);
        // DRAWTEXT is current again after this, so POLYGON becomes its sibling and not its child.
        ASSERT_TRUE(xml.OutOfElem());
        ASSERT_TRUE(xml.AddElem("POLYGON"));
        ASSERT_TRUE(xml.IntoElem());
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(xml.AddElem("VERTEX"));
            xml.AddAttrib("VertexPosX", i);
        }
        ASSERT_TRUE(xml.OutOfElem());
        ASSERT_TRUE(xml.OutOfElem());
        // The two calls above climbed from POLYGON's children to the top level, and there is
        // nothing further to leave.
        EXPECT_FALSE(xml.OutOfElem());
        ASSERT_TRUE(xml.Save(path));
    }
    CMarkupMSXML xml;
    ASSERT_TRUE(xml.Load(path));
    ASSERT_TRUE(xml.FindElem("MAPTOOL"));
    ASSERT_TRUE(xml.IntoElem());
    ASSERT_TRUE(xml.FindElem("POLYGON"));  // found after skipping DRAWTEXT
    ASSERT_TRUE(xml.IntoElem());
    int vertices = 0;
    // Each FindElem moves on to the next match. The counter rises inside the comparison, so the
    // expected values are 0, 1 and 2.
    while (xml.FindElem("VERTEX"))
        EXPECT_EQ(xml.GetAttrib("VertexPosX"), CString(std::to_string(vertices++)));
    EXPECT_EQ(vertices, 3);
    ASSERT_TRUE(xml.OutOfElem());
    EXPECT_FALSE(xml.FindElem("DRAWTEXT"));  // only forward from the current element
    xml.ResetPos();
    ASSERT_TRUE(xml.FindElem("MAPTOOL"));
    ASSERT_TRUE(xml.IntoElem());
    ASSERT_TRUE(xml.FindElem("DRAWTEXT"));
    ASSERT_TRUE(xml.IntoElem());
    ASSERT_TRUE(xml.FindElem("TEXT"));
    EXPECT_EQ(xml.GetAttrib("text"), text);
    // The number has 15 significant digits; formatting with the usual six would bring back
    // 121.123.
    EXPECT_EQ(std::stod(xml.GetAttrib("TextLeft").str()), 121.123456789012);
    EXPECT_EQ(xml.GetAttrib("missing"), "");
}

TEST(Markup, RemoveElemReplacesASection)
{
    CMarkupMSXML xml;
    ASSERT_TRUE(xml.SetDoc("<MAPTOOL><LINE/><RECT a=\"1\"/><ELLIPSE/></MAPTOOL>"));
    ASSERT_TRUE(xml.FindElem("MAPTOOL"));
    ASSERT_TRUE(xml.IntoElem());
    ASSERT_TRUE(xml.FindElem("RECT"));
    ASSERT_TRUE(xml.RemoveElem());
    // After a removal the preceding sibling is current. AddElem inserts behind it, which puts the
    // new RECT between LINE and ELLIPSE.
    EXPECT_EQ(xml.GetTagName(), "LINE");
    ASSERT_TRUE(xml.AddElem("RECT"));  // lands where the old one was
    xml.SetAttrib("a", "2");
    ASSERT_TRUE(xml.FindElem());
    EXPECT_EQ(xml.GetTagName(), "ELLIPSE");
    xml.ResetPos();
    ASSERT_TRUE(xml.FindElem("MAPTOOL"));
    ASSERT_TRUE(xml.IntoElem());
    ASSERT_TRUE(xml.FindElem("RECT"));
    EXPECT_EQ(xml.GetAttrib("a"), "2");
    // A single RECT is left: the old one is gone and the new one was not added twice.
    EXPECT_FALSE(xml.FindElem("RECT"));
}

TEST(Markup, ReadsFilesDeclaredInGbk)
{
    QTemporaryDir dir;
    for (const char* encoding : {"GB2312", "gbk"}) {
        const std::string utf8 = std::string("<?xml version=\"1.0\" encoding=\"") + encoding +
                                 "\"?><MAPTOOL><TEXT text=\"小区覆盖\">说明</TEXT></MAPTOOL>";
        // The bytes have to match the encoding the declaration names, so the whole text is
        // converted before it is written.
        const std::optional<std::string> gbk = afx::Utf8ToGbk(utf8);
        ASSERT_TRUE(gbk);
        const QString file = dir.filePath(QString("gbk-%1.xml").arg(encoding));
        WriteBytes(file, *gbk);
        CMarkupMSXML xml;
        ASSERT_TRUE(xml.Load(CString::FromQString(file))) << encoding;
        ASSERT_TRUE(xml.FindElem("MAPTOOL"));
        ASSERT_TRUE(xml.IntoElem());
        ASSERT_TRUE(xml.FindElem("TEXT"));
        EXPECT_EQ(xml.GetAttrib("text"), "小区覆盖");
        EXPECT_EQ(xml.GetData(), "说明");
        // Written back as UTF-8 and read again the same.
        const CString copy = CString::FromQString(dir.filePath("copy.xml"));
        ASSERT_TRUE(xml.Save(copy));
        CMarkupMSXML again;
        ASSERT_TRUE(again.Load(copy));
        // The declaration must stand at the very start and name UTF-8, although the document was
        // loaded with a GBK one.
        EXPECT_EQ(again.GetDoc().Find(R"(<?xml version="1.0" encoding="UTF-8"?>)"), 0);
        ASSERT_TRUE(again.FindElem("MAPTOOL") && again.IntoElem() && again.FindElem("TEXT"));
        EXPECT_EQ(again.GetAttrib("text"), "小区覆盖");
    }
}

TEST(Markup, MalformedFileLoadsNothingAndSaysWhy)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("bad.xml");
    // LINE is opened but never closed, so the end tag of MAPTOOL does not match.
    WriteBytes(file, "<MAPTOOL><LINE></MAPTOOL>");
    CMarkupMSXML xml;
    CString reason;
    EXPECT_FALSE(xml.Load(CString::FromQString(file), &reason));
    EXPECT_FALSE(xml.FindElem("MAPTOOL"));
    EXPECT_NE(reason.Find("XML 格式错误"), -1) << reason.GetString();
    EXPECT_FALSE(xml.Load(CString::FromQString(dir.filePath("missing.xml")), &reason));
    // The reason of the earlier failure is replaced, not added to.
    EXPECT_EQ(reason, "文件不存在");
}

// Nesting up to the bound loads; deeper documents, as deep as 200,000 levels, are refused without
// recursing, from a file and from text, and the object stays usable.
TEST(Markup, DocumentsNestedBeyondTheBoundAreRefused)
{
    // Builds the given number of nested elements around an inner text.
    const auto nested = [](int levels, const char* inner) {
        std::string text;
        for (int i = 0; i < levels; ++i)
            text += "<a>";
        text += inner;
        for (int i = 0; i < levels; ++i)
            text += "</a>";
        return text;
    };
    QTemporaryDir dir;
    const QString file = dir.filePath("nested.xml");
    struct Case {
        std::string xml;
        bool loads;
    };
    // Text counts as one more level. With the bound of 16 named in the message, 16 empty elements
    // load and so do 15 around a text, but 16 around a text make 17 and are refused.
    const Case cases[] = {
        {nested(CMarkupMSXML::kMaxDepth, ""), true},
        {nested(CMarkupMSXML::kMaxDepth - 1, "text"), true},
        {nested(CMarkupMSXML::kMaxDepth, "text"), false},
        {nested(CMarkupMSXML::kMaxDepth + 1, ""), false},
        {nested(200000, ""), false},
    };
    for (const Case& c : cases) {
        WriteBytes(file, c.xml);
        CMarkupMSXML xml;
        CString reason;
        EXPECT_EQ(xml.Load(CString::FromQString(file), &reason) != FALSE, c.loads) << c.xml.size();
        EXPECT_EQ(xml.FindElem("a") != FALSE, c.loads);
        if (!c.loads) {
            EXPECT_EQ(reason, CString("元素嵌套超过 16 层"));
        }
        // The same object takes the document again as text, directly after a load that may have
        // been refused, and must reach the same verdict.
        EXPECT_EQ(xml.SetDoc(CString(c.xml)) != FALSE, c.loads);
        xml.ResetPos();
        ASSERT_EQ(xml.FindElem("a") != FALSE, c.loads);
        if (c.loads) {
            // Within the bound the whole tree can be removed and written.
            ASSERT_TRUE(xml.RemoveElem());
            EXPECT_TRUE(xml.Save(CString::FromQString(file)));
        }
    }
}

}  // namespace
