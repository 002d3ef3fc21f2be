#pragma once
// Internal: the installed font families that stand for a face name the code or a
// dialog template asks for. Chinese faces (宋体, 黑体, ...) and the Windows dialog
// faces have no Linux counterpart and come out as the installed CJK font; any other
// face is kept, with the CJK font behind it for the characters it lacks.

#include <QStringList>
#include <string_view>

namespace afx {

QStringList FontFamiliesForFace(std::string_view face);

}  // namespace afx
