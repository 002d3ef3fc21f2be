#pragma once
// The drawings file: the map's stored drawings kept from one run to the next in one XML file of
// the user's own data folder. Root "MAPTOOL" with one section per kind of shape: "DRAWTEXT"
// ("TEXT": TextLeft, TextTop, TextRight, TextBottom, text), "DRAWLINE" ("LINE": StartPointX,
// StartPointY, EndPointX, EndPointY), "DRAWRECT" ("RECT": Left, Top, Right, Bottom),
// "DRAWPOLYGON" ("POLYGON" holding "VERTEX": VertexPosX, VertexPosY) and "DRAWELLIPSE"
// ("ELLIPSE": EllipseLeft, EllipseTop, EllipseRight, EllipseBottom); coordinates "%.8f".

#include "afx/core/CString.h"
#include "molib/geometry/CMoEllipse.h"
#include "molib/geometry/CMoLine.h"
#include "molib/geometry/CMoPolygon.h"
#include "molib/geometry/CMoRectangle.h"

#include <optional>
#include <vector>

// A text box as the file keeps it: its map rectangle and its text (line breaks kept).
struct StoredTextBox {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
    CString text;
};

// The sections of one file; a section the file lacks is nullopt, so that the reader's caller
// keeps the shapes of that kind it has, and the writer leaves it in the file as it is.
struct DrawingsFileContent {
    std::optional<std::vector<StoredTextBox>> texts;
    std::optional<std::vector<moLib::CMoLine>> lines;
    std::optional<std::vector<moLib::CMoRectangle>> rects;
    std::optional<std::vector<moLib::CMoPolygon>> polygons;
    std::optional<std::vector<moLib::CMoEllipse>> ellipses;
};

// "Analysis/SimpleToolDraw.xml" in the user's data folder; empty when that folder cannot be had.
[[nodiscard]] CString GetDrawingsFilePath();

// nullopt when the file is missing or cannot be read. For a file that is there but cannot be read
// (not XML, cut short, nested deeper than CMarkupMSXML::kMaxDepth, without the root "MAPTOOL")
// problem receives the reason. Elements of other names are skipped, and so is a shape with a
// coordinate that is not a drawing coordinate (DrawingCoordinates.h); a missing attribute reads
// as 0. Files in GBK are read.
[[nodiscard]] std::optional<DrawingsFileContent> ReadDrawingsFile(const CString& path, CString* problem = nullptr);

// Renames a drawings file that cannot be read (for reason) to path + ".unreadable" (or the next
// free name after it), so that no save destroys it; true when it was renamed. message receives
// the text for the user: where the file went, or why it could not be renamed.
bool KeepUnreadableDrawingsFile(const CString& path, const CString& reason, CString* message);

// Replaces the sections that content holds, in the order DRAWTEXT, DRAWLINE, DRAWRECT,
// DRAWPOLYGON, DRAWELLIPSE for a new file; whatever else the file holds stays. A file that is
// there but cannot be read is first kept as KeepUnreadableDrawingsFile keeps it, and a shape
// with a coordinate that is not a drawing coordinate is left out. The folder is made when
// missing; the file is replaced atomically, so a failed or interrupted write leaves the old one.
// False when nothing was written; message then receives why, for the user, and otherwise what
// became of an unreadable file (left empty when there is nothing to tell).
bool WriteDrawingsFile(const CString& path, const DrawingsFileContent& content, CString* message = nullptr);
