#pragma once
// Makes a layer's empty shapefile set from its description and returns a map layer bound to it.

#include "afx/core/CString.h"
#include "molib/data/wrappers/CMoMapLayer.h"
#include "molib/data/wrappers/CMoTableDesc.h"

#include <functional>

class CLayerTableDesc;

// Every failure gives an empty layer and shows nothing; GetLastError then says why, for the
// caller's message. Creating a set replaces one of the same name; a failed creation leaves the
// folder as it was.
class CLayerCreator {
public:
    // A description without items makes nothing: a shapefile needs an attribute field.
    moLib::CMoMapLayer CreateLayer(CLayerTableDesc* desc);
    // The drive route's line set, with one long field "ID" (a shapefile needs an attribute field).
    moLib::CMoMapLayer CreateRouteLineLayer(CString& path);
    // The drive route's point set, with one long field "ID".
    moLib::CMoMapLayer CreateRoutePointLayer(CString& path);

    // Why the last creation failed, in words for the user; empty after a success.
    CString GetLastError() const { return m_strLastError; }

private:
    // The steps every creation shares; fill writes the set's attribute fields.
    moLib::CMoMapLayer Create(const CString& path, long shapeType,
                              const std::function<void(moLib::CMoTableDesc&)>& fill);
    void InitTableDesc(moLib::CMoTableDesc tableDesc, const CLayerTableDesc* desc);
    void InitLongField(moLib::CMoTableDesc& tableDesc, int index, const char* name, int type, int precision, int scale);
    void InitDoubleField(moLib::CMoTableDesc& tableDesc, int index, const char* name, int type, int precision,
                         int scale);
    // Length below 255 as given, else 254; the fourth argument is not used.
    void InitStringField(moLib::CMoTableDesc& tableDesc, int index, const char* name, int, int length);
    void InitDBTimeStameField(moLib::CMoTableDesc& tableDesc, int index, const char* name, int, int length);
    void OnInitRoutePointTabDesc(moLib::CMoTableDesc& tableDesc);

    CString m_strLastError;
};
