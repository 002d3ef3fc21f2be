#include "mapctl/DrawingsFile.h"

#include "afx/core/UserDataFolder.h"
#include "basekit/xml/CMarkupMSXML.h"
#include "molib/geometry/PathData.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string_view>
#include <system_error>

namespace {

constexpr const char* kRoot = "MAPTOOL";

// The attribute as a number: 0 when missing, NaN when it is no finite number.
double ReadNumber(const CMarkupMSXML& xml, const char* name)
{
    const CString text = xml.GetAttrib(name);
    std::string_view digits(text.GetString(), static_cast<std::size_t>(text.GetLength()));
    while (!digits.empty() && (digits.front() == ' ' || digits.front() == '\t'))
        digits.remove_prefix(1);
    while (!digits.empty() && (digits.back() == ' ' || digits.back() == '\t'))
        digits.remove_suffix(1);
    if (digits.empty())
        return 0.0;
    if (digits.front() == '+')
        digits.remove_prefix(1);
    double value = 0.0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value))
        return std::numeric_limits<double>::quiet_NaN();
    return value;
}

// The given attributes as numbers; false when one of them is no finite number.
template <std::size_t N>
bool ReadNumbers(const CMarkupMSXML& xml, const char* const (&names)[N], double (&values)[N])
{
    for (std::size_t i = 0; i < N; ++i) {
        values[i] = ReadNumber(xml, names[i]);
        if (std::isnan(values[i]))
            return false;
    }
    return true;
}

// Fixed point with eight decimals, as "%.8f" in the C locale.
void WriteNumber(CMarkupMSXML& xml, const char* name, double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 8);
    xml.SetAttrib(name, CString(buffer, static_cast<int>(result.ptr - buffer)));
}

template <std::size_t N>
void WriteNumbers(CMarkupMSXML& xml, const char* const (&names)[N], const double (&values)[N])
{
    for (std::size_t i = 0; i < N; ++i)
        WriteNumber(xml, names[i], values[i]);
}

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
            finite = ReadNumbers(xml, kVertex, vertex) && finite;
            xy.insert(xy.end(), vertex, vertex + 2);
        });
        xml.OutOfElem();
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
    xml.ResetPos();
    if (!xml.FindElem(kRoot) || !xml.IntoElem() || !xml.FindElem(section) || !xml.IntoElem())
        return;
    target = read(xml);
}

void WriteTexts(CMarkupMSXML& xml, const std::vector<StoredTextBox>& texts)
{
    for (const StoredTextBox& box : texts) {
        xml.AddElem("TEXT");
        WriteNumbers(xml, kTextSides, {box.left, box.top, box.right, box.bottom});
        xml.SetAttrib("text", box.text);
    }
}

void WriteLines(CMarkupMSXML& xml, const std::vector<moLib::CMoLine>& lines)
{
    for (const moLib::CMoLine& line : lines) {
        xml.AddElem("LINE");
        const moLib::PathData& path = line.GetPathData();
        if (path.GetPartCount() == 0 || path.GetPointCount(0) < 2)
            continue;
        const moLib::Vertex start = path.GetPoint(0, 0);
        const moLib::Vertex end = path.GetPoint(0, 1);
        WriteNumbers(xml, kLineEnds, {start.x, start.y, end.x, end.y});
    }
}

void WriteRects(CMarkupMSXML& xml, const std::vector<moLib::CMoRectangle>& rects)
{
    for (const moLib::CMoRectangle& rect : rects) {
        xml.AddElem("RECT");
        WriteNumbers(xml, kRectSides, {rect.GetLeft(), rect.GetTop(), rect.GetRight(), rect.GetBottom()});
    }
}

void WritePolygons(CMarkupMSXML& xml, const std::vector<moLib::CMoPolygon>& polygons)
{
    for (const moLib::CMoPolygon& polygon : polygons) {
        xml.AddElem("POLYGON");
        const moLib::PathData& path = polygon.GetPathData();
        if (path.GetPartCount() == 0)
            continue;
        xml.IntoElem();
        const std::span<const double> xy = path.PartCoordinates(0);
        for (std::size_t i = 0; i + 1 < xy.size(); i += 2) {
            xml.AddElem("VERTEX");
            WriteNumbers(xml, kVertex, {xy[i], xy[i + 1]});
        }
        xml.OutOfElem();
    }
}

void WriteEllipses(CMarkupMSXML& xml, const std::vector<moLib::CMoEllipse>& ellipses)
{
    for (const moLib::CMoEllipse& ellipse : ellipses) {
        xml.AddElem("ELLIPSE");
        WriteNumbers(xml, kEllipseSides,
                     {ellipse.GetLeft(), ellipse.GetTop(), ellipse.GetRight(), ellipse.GetBottom()});
    }
}

// Puts a fresh section in the place of the old one (at the end when there was none) and
// writes its elements; the position is then on the root's level again.
template <class T, class Write>
void WriteSection(CMarkupMSXML& xml, const char* section, const std::optional<T>& shapes, Write write)
{
    if (!shapes)
        return;
    xml.ResetPos();
    xml.FindElem(kRoot);
    xml.IntoElem();
    if (xml.FindElem(section))
        xml.RemoveElem();
    else
        while (xml.FindElem()) {
        }
    xml.AddElem(section);
    xml.IntoElem();
    write(xml, *shapes);
}

}  // namespace

CString GetDrawingsFilePath()
{
    const CString folder = afx::GetUserDataFolder();
    if (folder.IsEmpty())
        return {};
    CString path = folder;
    path += "/Analysis/SimpleToolDraw.xml";
    return path;
}

std::optional<DrawingsFileContent> ReadDrawingsFile(const CString& path)
{
    CMarkupMSXML xml;
    if (path.IsEmpty() || !xml.Load(path) || !xml.FindElem(kRoot))
        return std::nullopt;
    DrawingsFileContent content;
    ReadSection(xml, "DRAWTEXT", content.texts, ReadTexts);
    ReadSection(xml, "DRAWLINE", content.lines, ReadLines);
    ReadSection(xml, "DRAWRECT", content.rects, ReadRects);
    ReadSection(xml, "DRAWPOLYGON", content.polygons, ReadPolygons);
    ReadSection(xml, "DRAWELLIPSE", content.ellipses, ReadEllipses);
    return content;
}

bool WriteDrawingsFile(const CString& path, const DrawingsFileContent& content)
{
    if (path.IsEmpty())
        return false;
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path.GetString()).parent_path(), error);
    CMarkupMSXML xml;
    // What cannot be read is not kept: the file then holds what this save writes.
    if (!xml.Load(path) || !xml.FindElem(kRoot)) {
        xml.SetDoc(CString());
        xml.AddElem(kRoot);
    }
    WriteSection(xml, "DRAWTEXT", content.texts, WriteTexts);
    WriteSection(xml, "DRAWLINE", content.lines, WriteLines);
    WriteSection(xml, "DRAWRECT", content.rects, WriteRects);
    WriteSection(xml, "DRAWPOLYGON", content.polygons, WritePolygons);
    WriteSection(xml, "DRAWELLIPSE", content.ellipses, WriteEllipses);
    return xml.Save(path) != FALSE;
}
