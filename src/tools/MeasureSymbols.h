#pragma once
// The symbols of the measuring tools' overlays: their lines, point marks and labels. Each maker
// shows its message and throws it (const char*) when the object cannot be created.

#include "afx/core/Types.h"
#include "molib/symbols/CMoSymbol.h"
#include "molib/symbols/CMoTextSymbol.h"

// A solid line two pixels wide; "创建Symbol失败！" when it cannot be made.
moLib::CMoSymbol MakeMeasureLineSymbol(COLORREF colour);
// A point mark two pixels wide; "创建Symbol!" when it cannot be made.
moLib::CMoSymbol MakeMeasurePointSymbol(COLORREF colour);
// Black bold Arial of 9 points hanging right of and below its anchor; failure (the tool's own
// message) when it cannot be made.
moLib::CMoTextSymbol MakeMeasureTextSymbol(const char* failure);
// Shows text and throws it.
[[noreturn]] void FailMeasureObject(const char* text);
