#pragma once
// Reader of our resource table files (UTF-8 text, one statement per line).
//
//   // comment to the end of the line
//   dialog 3118 "图层偏移设置" 0 0 200 90 style DS_MODALFRAME|WS_POPUP|WS_CAPTION font 9 "宋体"
//     group   -1   "偏移量 (单位：米)" 7 7 186 50
//     ltext   -1   "水平方向："  14 20 40 8
//     edit    3155 ""          60 18 60 12 style ES_AUTOHSCROLL
//     defpush 1    "确定"       30 70 50 14
//     custom  3200 ""          0 0 10 10 class "MapControl"
//     picture 3201 ""          0 0 10 10 image 230 style SS_ICON
//   end
//   strings
//     32608 "选择\n选择"
//   end
//   menu 3120
//     popup "文件(&F)"
//       item 32622 "打开地图(&O)...\tCtrl+O"
//       separator
//       item 32631 "打印(&P)" grayed checked
//       popup "子菜单" ... end
//     end
//   end
//   accelerators 1007
//     "O"     32622 ctrl     // a character; with virtkey a virtual key
//     VK_F5   32623          // a VK_ name or number is a virtual key
//     VK_LEFT 32700 shift alt
//   end
//   toolbar 3102 size 16 15 bitmap 3102   // size defaults to 16 16, bitmap to the toolbar id
//     button 32622
//     separator
//   end
//   bitmap 3102 "toolbar3102.png"
//   icon   230  "app.png"
//   cursor 2001 "pan.png" hotspot 8 8
//
// Control kinds: push defpush check check3 radio group ltext ctext rtext frame
// picture edit combo list report tree progress slider spin tab datetime custom.
// Control lines: kind id "text" x y cx cy [style E] [exstyle E] [class "name"] [image id].
// Style expressions: style names (WS_, WS_EX_, DS_, ES_, BS_, SS_, CBS_,
// LBS_, LVS_, TVS_, PBS_, TBS_, UDS_, TCS_, DTS_) and decimal or 0x numbers
// joined by '|'; ~NAME removes a bit (e.g. ~WS_VISIBLE). Strings take the C
// escapes \n \t \r \\ \" and UTF-8 as it stands.
//
// A table with an error is refused as a whole and the reader carries on with
// the next one: unknown keywords or control kinds, bad numbers, unknown style
// names, unterminated strings, a duplicate id of the same table kind, a
// duplicate control id in one dialog (IDC_STATIC apart), a missing "end".

#include "afx/resources/ResourceTables.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace afx {

// The bytes of a module file by its path ("src/res/toolbar.png"), nullopt when
// the module has no such file.
using ResourceFileLookup = std::function<std::optional<std::string_view>(std::string_view path)>;

// Adds the tables of one file to tables (so several files of one module check
// their ids against each other) and appends "<fileName>:<line>: <problem>" to
// errors for every refused table or string. Image file names are taken
// relative to fileName's folder; with files given, an image whose file is
// missing is refused and the others get their bytes. Never throws.
void ParseResourceText(std::string_view text, std::string_view fileName, ResourceTables& tables,
                       std::vector<std::string>& errors, const ResourceFileLookup& files = {});

}  // namespace afx
