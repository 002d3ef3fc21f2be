#pragma once
// Helpers around the control's layer collection and recordset fields, used by every layer.
// What fails here is thrown as a CString, the text for the user, and nothing else is thrown:
// callers catch const CString&.

#include "afx/core/CString.h"
#include "molib/data/wrappers/CMoFields.h"
#include "molib/data/wrappers/CMoLayers.h"

namespace moLib {
class CMap1Ex;
}

// The layer type of the collection's item at index (0 vector, otherwise image); -1 when there is
// no layer there.
short GetLayerType(const moLib::CMoLayers& layers, short index);

// Adds the shapefile at path as a layer on top of the map's layers, with colour as its symbol's
// colour unless it is -1 and renderer as its renderer unless it is null. Every failure throws and
// adds nothing: the data connection or the layer cannot be made, the folder cannot be connected,
// or (naming the file and why) the data set cannot be opened or the map refuses the layer.
void AddLayer(moLib::CMap1Ex* map, CString path, long colour, LPDISPATCH renderer);

// Sets the value of the current record's field name (between AddNew or Edit and Update); a name
// the recordset does not have is ignored.
void SetFieldValue(const moLib::CMoFields& fields, const char* name, long value);
void SetFieldValue(const moLib::CMoFields& fields, const char* name, double value);
void SetFieldValue(const moLib::CMoFields& fields, const char* name, bool value);
void SetFieldValue(const moLib::CMoFields& fields, const char* name, const CString& text);
// Spelled out so that a literal is a text and not a bool.
void SetFieldValue(const moLib::CMoFields& fields, const char* name, const char* text);
void SetFieldValue(const moLib::CMoFields& fields, const char* name, LPDISPATCH shape);
