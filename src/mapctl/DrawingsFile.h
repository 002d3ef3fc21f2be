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

// nullopt when the file is missing, not XML (truncated) or has no root "MAPTOOL". Elements of
// other names are skipped, and so is a shape with a coordinate that is not a finite number;
// a missing attribute reads as 0. Files in GBK are read.
[[nodiscard]] std::optional<DrawingsFileContent> ReadDrawingsFile(const CString& path);

// Replaces the sections that content holds, in the order DRAWTEXT, DRAWLINE, DRAWRECT,
// DRAWPOLYGON, DRAWELLIPSE for a new file; whatever else the file holds stays. The folder is
// made when missing; the file is replaced atomically, so a failed or interrupted write leaves
// the old one. False when it could not be written.
bool WriteDrawingsFile(const CString& path, const DrawingsFileContent& content);
