#pragma once
// Picture types of CMap1::ExportMap.

namespace moLib {

enum ExportTypeConstants : long {
    moExportEMF = 0,
    moExportBMP = 1,
};

}  // namespace moLib
