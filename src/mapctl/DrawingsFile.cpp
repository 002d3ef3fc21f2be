/*
 * Turns the stored drawings into XML and back through one CMarkupMSXML, whose current position is
 * the state the helpers share and move. Reading loads the document and, section by section, goes
 * down from the root and makes shapes of the elements; writing loads the same way, swaps the given
 * sections inside the loaded document and saves it whole. Numbers pass ReadNumber on the way in
 * and FormatNumber on the way out, and both refuse what is no drawing coordinate. A failed load
 * with an empty problem text counts as no file; with a filled one, the file must be renamed before
 * anything is saved.
 */
#include "mapctl/DrawingsFile.h"

#include "afx/core/UserDataFolder.h"
#include "basekit/io/FileAside.h"
#include "basekit/xml/CMarkupMSXML.h"
#include "mapctl/DrawingCoordinates.h"
#include "molib/geometry/PathData.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <span>
#include <string_view>
#include <system_error>

namespace {

constexpr const char* kRoot = "MAPTOOL";
constexpr const char* kUnreadableSuffix = ".unreadable";

// Arguments in order: the path, the reason it could not be read, the new name.
constexpr const char* kKeptAside = "绘图文件 %s 无法读取（%s），已改名为 %s 保留。";
// Arguments in order: the path, the reason it could not be read, the reason it could not be
// renamed.
constexpr const char* kNotKeptAside = "绘图文件 %s 无法读取（%s），也无法改名保留（%s）。";
constexpr const char* kNotSaved = "绘图无法保存，原有文件保持不变：\n%s";

// The attribute as a number: 0 when missing, NaN when it is no drawing coordinate.
double ReadNumber(const CMarkupMSXML& xml, const char* name)
{
    const CString text = xml.GetAttrib(name);
    // A view into text, so text has to outlive it; trimming moves the ends of the view and copies
    // nothing.
    std::string_view digits(text.GetString(), static_cast<std::size_t>(text.GetLength()));
    while (!digits.empty() && (digits.front() == ' ' || digits.front() == '\t'))
        digits.remove_prefix(1);
    while (!digits.empty() && (digits.back() == ' ' || digits.back() == '\t'))
        digits.remove_suffix(1);
    // An attribute of blanks alone ends here too and counts as missing.
    if (digits.empty())
        return 0.0;
    // from_chars accepts a minus sign but no plus, so "+12.5" is cut to "12.5" first.
    if (digits.front() == '+')
        digits.remove_prefix(1);
    double value = 0.0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text must be used up: "12.5m" stops at the m and gives NaN. "1e10" parses but lies
    // beyond the limit of 1e9, so it gives NaN as well.
    if (error != std::errc() || end != digits.data() + digits.size() || !IsDrawingCoordinate(value))
        return std::numeric_limits<double>::quiet_NaN();
    return value;
}

// The given attributes as numbers; false when one of them is no drawing coordinate.
template <std::size_t N>
bool ReadNumbers(const CMarkupMSXML& xml, const char* const (&names)[N], double (&values)[N])
{
    for (std::size_t i = 0; i < N; ++i) {
        values[i] = ReadNumber(xml, names[i]);
        // Stops at the first bad number and leaves the later values unset, so callers may use the
        // array only after true.
        if (std::isnan(values[i]))
            return false;
    }
    return true;
}

// Fixed point with eight decimals, as "%.8f" in the C locale; nullopt for a number that is no
// drawing coordinate.
std::optional<CString> FormatNumber(double value)
{
    if (!IsDrawingCoordinate(value))
        return std::nullopt;
    // Ample room: the longest result, "-1000000000.00000000", has 20 characters. The range check
    // above is what keeps the length bounded.
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 8);
    if (error != std::errc())
        return std::nullopt;
    // to_chars writes no terminating zero, so the length is passed along. 116.5 becomes
    // "116.50000000".
    return CString(buffer, static_cast<int>(end - buffer));
}

// The numbers as FormatNumber writes them; nullopt when one of them cannot be written.
std::optional<std::vector<CString>> FormatNumbers(std::span<const double> values)
{
    std::vector<CString> texts;
    texts.reserve(values.size());
    for (const double value : values) {
        std::optional<CString> text = FormatNumber(value);
        if (!text)
            return std::nullopt;
        texts.push_back(std::move(*text));
    }
    return texts;
}

// Adds an element whose attributes names hold values; nothing, and false, when one of the
// values cannot be written.
bool AddElement(CMarkupMSXML& xml, const char* element, std::span<const char* const> names,
                std::span<const double> values)
{
    // Every value is formatted before the element is added, so a refused shape leaves no
    // half-filled element in the document.
    const std::optional<std::vector<CString>> texts = FormatNumbers(values);
    if (!texts)
        return false;
    xml.AddElem(element);
    // Counts by names but indexes the formatted values, so values must be at least as long as
    // names.
    for (std::size_t i = 0; i < names.size(); ++i)
        xml.SetAttrib(names[i], (*texts)[i]);
    return true;
}

// The reader and the writer of a kind share one of these arrays. The position of a name fixes the
// index of its value, here 0 left, 1 top, 2 right, 3 bottom; reordering one means reordering the
// number arrays on both sides.
constexpr const char* kTextSides[] = {"TextLeft", "TextTop", "TextRight", "TextBottom"};
constexpr const char* kLineEnds[] = {"StartPointX", "StartPointY", "EndPointX", "EndPointY"};
constexpr const char* kRectSides[] = {"Left", "Top", "Right", "Bottom"};
constexpr const char* kVertex[] = {"VertexPosX", "VertexPosY"};
constexpr const char* kEllipseSides[] = {"EllipseLeft", "EllipseTop", "EllipseRight", "EllipseBottom"};

moLib::CMoRectangle RectangleFrom(const double (&sides)[4])
{
    moLib::CMoRectangle rect = moLib::CMoRectangle::Make(0, 0, 0, 0);
    rect.SetLeft(sides[0]);
    rect.SetTop(sides[1]);
    rect.SetRight(sides[2]);
    rect.SetBottom(sides[3]);
    return rect;
}

// Walks the elements named element of the current level; read handles the current one.
template <class Read>
void ForEachElement(CMarkupMSXML& xml, const char* element, Read read)
{
    // FindElem goes on from the current element to the next match on the same level. A read that
    // steps into an element must therefore step out again before it returns.
    while (xml.FindElem(element))
        read();
}

std::vector<StoredTextBox> ReadTexts(CMarkupMSXML& xml)
{
    std::vector<StoredTextBox> texts;
    ForEachElement(xml, "TEXT", [&] {
        double sides[4];
        if (ReadNumbers(xml, kTextSides, sides))
            texts.push_back({sides[0], sides[1], sides[2], sides[3], xml.GetAttrib("text")});
    });
    return texts;
}

std::vector<moLib::CMoLine> ReadLines(CMarkupMSXML& xml)
{
    std::vector<moLib::CMoLine> lines;
    ForEachElement(xml, "LINE", [&] {
        double ends[4];
        if (!ReadNumbers(xml, kLineEnds, ends))
            return;
        moLib::PathData path;
        // The four numbers make one part of two points: 1, 2, 3, 4 is the line from (1, 2) to (3,
        // 4).
        path.AddPart(ends);
        lines.push_back(moLib::CMoLine::Make(std::move(path)));
    });
    return lines;
}

std::vector<moLib::CMoRectangle> ReadRects(CMarkupMSXML& xml)
{
    std::vector<moLib::CMoRectangle> rects;
    ForEachElement(xml, "RECT", [&] {
        double sides[4];
        if (ReadNumbers(xml, kRectSides, sides))
            rects.push_back(RectangleFrom(sides));
    });
    return rects;
}

std::vector<moLib::CMoPolygon> ReadPolygons(CMarkupMSXML& xml)
{
    std::vector<moLib::CMoPolygon> polygons;
    ForEachElement(xml, "POLYGON", [&] {
        std::vector<double> xy;
        bool finite = true;
        xml.IntoElem();
        ForEachElement(xml, "VERTEX", [&] {
            double vertex[2];
            // ReadNumbers stands left of the && so that it runs for every vertex; once finite is
            // false it stays false. One bad vertex drops the whole polygon, as leaving out a
            // single corner would change its outline.
            finite = ReadNumbers(xml, kVertex, vertex) && finite;
            xy.insert(xy.end(), vertex, vertex + 2);
        });
        // Needed even when a vertex was bad: otherwise the outer loop would look for the next
        // POLYGON among the vertices of this one.
        xml.OutOfElem();
        // All vertices form one part. A POLYGON element without vertices still gives a polygon.
        if (finite)
            polygons.push_back(moLib::CMoPolygon::Make(moLib::PathData(std::move(xy), {0})));
    });
    return polygons;
}

std::vector<moLib::CMoEllipse> ReadEllipses(CMarkupMSXML& xml)
{
    std::vector<moLib::CMoEllipse> ellipses;
    ForEachElement(xml, "ELLIPSE", [&] {
        double sides[4];
        if (!ReadNumbers(xml, kEllipseSides, sides))
            return;
        moLib::CMoEllipse ellipse = moLib::CMoEllipse::Make(sides[0], sides[1], sides[2], sides[3]);
        ellipse.SetLeft(sides[0]);
        ellipse.SetTop(sides[1]);
        ellipse.SetRight(sides[2]);
        ellipse.SetBottom(sides[3]);
        ellipses.push_back(std::move(ellipse));
    });
    return ellipses;
}

// Reads section into target when the root holds it; the position is back on the root's level.
template <class T, class Read>
void ReadSection(CMarkupMSXML& xml, const char* section, std::optional<T>& target, Read read)
{
    // The section read before left the position deep in the document. Starting from the top each
    // time lets the sections stand in the file in whatever order.
    xml.ResetPos();
    // Each step depends on the one before it; if one fails, target stays nullopt, and the caller
    // takes the section as absent.
    if (!xml.FindElem(kRoot) || !xml.IntoElem() || !xml.FindElem(section) || !xml.IntoElem())
        return;
    target = read(xml);
}

void WriteTexts(CMarkupMSXML& xml, const std::vector<StoredTextBox>& texts)
{
    for (const StoredTextBox& box : texts) {
        const double sides[] = {box.left, box.top, box.right, box.bottom};
        // The text goes to the element just added. After a refused box the current element would
        // be another one, and its text would be overwritten.
        if (AddElement(xml, "TEXT", kTextSides, sides))
            xml.SetAttrib("text", box.text);
    }
}

void WriteLines(CMarkupMSXML& xml, const std::vector<moLib::CMoLine>& lines)
{
    for (const moLib::CMoLine& line : lines) {
        const moLib::PathData& path = line.GetPathData();
        // Without two points there are no ends to store, so the element gets no attributes;
        // ReadLines takes missing ones as 0.
        if (path.GetPartCount() == 0 || path.GetPointCount(0) < 2) {
            xml.AddElem("LINE");
            continue;
        }
        // The format holds two ends per line, so only the first two points of the first part are
        // kept.
        const moLib::Vertex start = path.GetPoint(0, 0);
        const moLib::Vertex end = path.GetPoint(0, 1);
        const double ends[] = {start.x, start.y, end.x, end.y};
        AddElement(xml, "LINE", kLineEnds, ends);
    }
}

void WriteRects(CMarkupMSXML& xml, const std::vector<moLib::CMoRectangle>& rects)
{
    for (const moLib::CMoRectangle& rect : rects) {
        const double sides[] = {rect.GetLeft(), rect.GetTop(), rect.GetRight(), rect.GetBottom()};
        AddElement(xml, "RECT", kRectSides, sides);
    }
}

void WritePolygons(CMarkupMSXML& xml, const std::vector<moLib::CMoPolygon>& polygons)
{
    for (const moLib::CMoPolygon& polygon : polygons) {
        const moLib::PathData& path = polygon.GetPathData();
        // One flat list x0, y0, x1, y1 and so on, from the first part only. A polygon without
        // parts gives an empty list, which is not a refusal: it is written as an element without
        // vertices.
        const std::optional<std::vector<CString>> xy =
            FormatNumbers(path.GetPartCount() == 0 ? std::span<const double>() : path.PartCoordinates(0));
        if (!xy)
            continue;
        xml.AddElem("POLYGON");
        if (path.GetPartCount() == 0)
            continue;
        xml.IntoElem();
        // Takes the list in pairs: six numbers give i = 0, 2 and 4, three vertices. The bound also
        // keeps [i + 1] inside the list.
        for (std::size_t i = 0; i + 1 < xy->size(); i += 2) {
            xml.AddElem("VERTEX");
            xml.SetAttrib(kVertex[0], (*xy)[i]);
            xml.SetAttrib(kVertex[1], (*xy)[i + 1]);
        }
        // Back beside the POLYGON, so that the next one is added after it and not inside it.
        xml.OutOfElem();
    }
}

void WriteEllipses(CMarkupMSXML& xml, const std::vector<moLib::CMoEllipse>& ellipses)
{
    for (const moLib::CMoEllipse& ellipse : ellipses) {
        const double sides[] = {ellipse.GetLeft(), ellipse.GetTop(), ellipse.GetRight(), ellipse.GetBottom()};
        AddElement(xml, "ELLIPSE", kEllipseSides, sides);
    }
}

// Puts a fresh section at the end of the root in place of the old one and writes its elements. A
// damaged file may hold the section twice: every copy goes, since the readers take the first one
// and a stale copy before the fresh one would hide it.
template <class T, class Write>
void WriteSection(CMarkupMSXML& xml, const char* section, const std::optional<T>& shapes, Write write)
{
    // nullopt and an empty vector differ: the first leaves the old section alone, the second
    // replaces it with an empty one, which is how the last shape of a kind disappears from the
    // file.
    if (!shapes)
        return;
    xml.ResetPos();
    xml.FindElem(kRoot);
    xml.IntoElem();
    while (xml.FindElem(section))
        xml.RemoveElem();
    // Without a name FindElem steps over every remaining child; the empty loop thus moves to the
    // last one, and AddElem puts the section behind it.
    while (xml.FindElem()) {
    }
    xml.AddElem(section);
    xml.IntoElem();
    write(xml, *shapes);
}

// Loads the file when it holds drawings; otherwise false, with the reason in problem when the
// file is there.
bool LoadDrawings(CMarkupMSXML& xml, const CString& path, CString& problem)
{
    // problem stays empty, so callers treat an empty path like a file that does not exist.
    if (path.IsEmpty())
        return false;
    CString reason;
    if (xml.Load(path, &reason)) {
        // On success the position is on the root. XML that loads but has another root is
        // unreadable here too, with a reason of its own.
        if (xml.FindElem(kRoot))
            return true;
        reason.Format("没有根元素 %s", kRoot);
    }
    std::error_code error;
    // The error_code overload does not throw, and a failed query counts as no file. A file that is
    // simply missing leaves problem empty, and WriteDrawingsFile relies on that to start a new one
    // without renaming.
    if (std::filesystem::exists(std::filesystem::path(path.GetString()), error))
        problem = reason;
    return false;
}

void Tell(CString* message, const CString& text)
{
    // Callers that want no text pass null.
    if (message)
        *message = text;
}

}  // namespace

CString GetDrawingsFilePath()
{
    const CString folder = afx::GetUserDataFolder();
    // Without this check an empty folder would give "/Analysis/SimpleToolDraw.xml", a path at the
    // root of the file system.
    if (folder.IsEmpty())
        return {};
    CString path = folder;
    path += "/Analysis/SimpleToolDraw.xml";
    return path;
}

std::optional<DrawingsFileContent> ReadDrawingsFile(const CString& path, CString* problem)
{
    CMarkupMSXML xml;
    CString reason;
    if (!LoadDrawings(xml, path, reason)) {
        // Assigned even when reason is empty, so a missing file clears whatever text the caller's
        // string held. After a successful read the string is not touched.
        if (problem)
            *problem = reason;
        return std::nullopt;
    }
    DrawingsFileContent content;
    ReadSection(xml, "DRAWTEXT", content.texts, ReadTexts);
    ReadSection(xml, "DRAWLINE", content.lines, ReadLines);
    ReadSection(xml, "DRAWRECT", content.rects, ReadRects);
    ReadSection(xml, "DRAWPOLYGON", content.polygons, ReadPolygons);
    ReadSection(xml, "DRAWELLIPSE", content.ellipses, ReadEllipses);
    return content;
}

bool KeepUnreadableDrawingsFile(const CString& path, const CString& reason, CString* message)
{
    CString failure;
    const std::optional<CString> kept = basekit::RenameAside(path, kUnreadableSuffix, &failure);
    CString text;
    if (kept)
        text.Format(kKeptAside, path.GetString(), reason.GetString(), kept->GetString());
    else
        text.Format(kNotKeptAside, path.GetString(), reason.GetString(), failure.GetString());
    Tell(message, text);
    // The text goes out in both cases; only the return value tells whether the path is free for a
    // new file.
    return kept.has_value();
}

bool WriteDrawingsFile(const CString& path, const DrawingsFileContent& content, CString* message)
{
    CString text;
    if (path.IsEmpty()) {
        text.Format(kNotSaved, "用户数据文件夹无法使用");
        Tell(message, text);
        return false;
    }
    std::error_code error;
    // The error is not looked at: if the folder could not be made, Save below fails and supplies
    // the text for the user.
    std::filesystem::create_directories(std::filesystem::path(path.GetString()).parent_path(), error);
    CMarkupMSXML xml;
    CString problem;
    CString keptAside;
    if (!LoadDrawings(xml, path, problem)) {
        // What cannot be read is renamed, never written over: the file then holds this save alone.
        if (!problem.IsEmpty() && !KeepUnreadableDrawingsFile(path, problem, &keptAside)) {
            text.Format(kNotSaved, keptAside.GetString());
            Tell(message, text);
            return false;
        }
        // Clears what the failed load may have left, such as a document with another root, so that
        // MAPTOOL becomes the only root. WriteSection needs that root to be there.
        xml.SetDoc(CString());
        xml.AddElem(kRoot);
    }
    WriteSection(xml, "DRAWTEXT", content.texts, WriteTexts);
    WriteSection(xml, "DRAWLINE", content.lines, WriteLines);
    WriteSection(xml, "DRAWRECT", content.rects, WriteRects);
    WriteSection(xml, "DRAWPOLYGON", content.polygons, WritePolygons);
    WriteSection(xml, "DRAWELLIPSE", content.ellipses, WriteEllipses);
    CString failure;
    if (xml.Save(path, &failure)) {
        // keptAside is empty unless a file was renamed, so an ordinary save clears message.
        Tell(message, keptAside);
        return true;
    }
    text.Format(kNotSaved, failure.GetString());
    // The rename has already happened even though the save failed, so the user is told both.
    if (!keptAside.IsEmpty())
        text += "\n" + keptAside;
    Tell(message, text);
    return false;
}
