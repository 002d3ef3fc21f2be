#pragma once
// One attribute field as a table description and a layer's table know it.

#include "afx/core/CString.h"

namespace moLib {

// Field type numbers of table descriptions and fields.
enum FieldTypeConstants : long {
    moLong = 3,
    moDouble = 5,
    moDate = 7,
    moString = 8,
    moBoolean = 11,
};

// Name in UTF-8; precision, length and scale as the description was given them (-1: not set).
struct FieldDef {
    CString name;
    long type = moLong;
    short precision = -1;
    short length = -1;
    short scale = -1;
};

}  // namespace moLib
