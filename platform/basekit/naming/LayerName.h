#pragma once
// Layer names: how a map window names the layers it shows, and how a layer's stream and
// parameter are read back out of its name.
//
// Grammar (components joined by "-"):
//   stream layer   Window "-" Stream "-" Param          the text is a parameter (IE, event, producer)
//   kind layer     Window "-" Stream "-" Kind ["_" Tech] the text is empty or a technology
//   image layer    Window "-" Image                      type 7
// Window is the map window's title without its "Map_" prefix (the host titles its windows
// "Map_<name>"). Kind is a fixed word per layer type ("Cell" for cell layers, "LogTrace",
// "NetLine", ...); Tech is one of GSM, LTE, WCDMA, CDMA, so cell layers end in "-Cell",
// "-Cell_GSM" or "-Cell_LTE", and a caller may append "_GSM" to a kind layer's name.
// Stream may contain "-"; a "-" inside Window, Param or Image becomes "_", which keeps the
// parse unambiguous. For every name ConstructLayerName returns, GetStreamByLayerName and
// GetParamByLayerName give back its stream and its (so adjusted) text exactly; the text of a
// kind layer is its Tech. The parameter of a stream layer is the text after the last "-".

#include "afx/core/CString.h"

CString ConstructLayerName(const CString& strWindowTitle, const CString& strStream, const CString& strText,
                           int nLayerType);
CString GetStreamByLayerName(const CString& strLayerName);
CString GetParamByLayerName(const CString& strLayerName);

// The legend names a layer by its full name: names built for a window and names of files
// opened from disk share one name space, and only the full name is unambiguous both ways.
CString LayerToLegend(const CString& strLayerName, const CString& strMapName);
CString LegendToLayer(const CString& strLegendName, const CString& strMapName);
