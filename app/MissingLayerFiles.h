#pragma once
// The files of a saved layer that are not there: a layer opens only with all of them.

#include <vector>

#include "afx/core/CString.h"

// The file itself when it does not exist; for a shapefile also its .shx and .dbf when they are
// missing, named in the case of the .shp's extension, as the writer of the set names them.
std::vector<CString> MissingLayerFiles(const CString& file);
