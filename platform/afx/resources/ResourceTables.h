#pragma once
// The data model of a resource module: dialog templates, strings, menus,
// accelerator tables, toolbars and images, as read from our own table files
// (src/res/*.res, see ResourceParser.h for the text format). Plain values,
// no Qt: the window layer builds widgets, menus and pixmaps from them.

#include "afx/core/Types.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

// HACCEL points at one of these (see afx::AcceleratorTable).
struct AcceleratorTableTag {};

namespace afx {

inline constexpr int IDC_STATIC = -1;

enum class ControlKind {
    PushButton,  // push
    DefPushButton,  // defpush
    CheckBox,  // check (toggles itself)
    ThreeState,  // check3 (toggles through three states)
    RadioButton,  // radio (auto radio button; WS_GROUP starts a group)
    GroupBox,  // group
    LeftText,  // ltext
    CenterText,  // ctext
    RightText,  // rtext
    Frame,  // frame (static frame or rectangle; SS_* bits say which)
    Picture,  // picture (bitmap or icon named by imageId; SS_ICON/SS_BITMAP)
    Edit,  // edit
    ComboBox,  // combo (CBS_SIMPLE/CBS_DROPDOWN/CBS_DROPDOWNLIST in the style)
    ListBox,  // list
    ReportList,  // report (list view)
    Tree,  // tree
    Progress,  // progress
    Slider,  // slider
    Spin,  // spin
    Tab,  // tab
    DateTime,  // datetime
    Custom,  // custom (className names the window class, e.g. the map control)
};

// A rectangle in dialog units.
struct DialogRect {
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
};

struct DialogControl {
    ControlKind kind = ControlKind::LeftText;
    int id = IDC_STATIC;  // IDC_STATIC may repeat within a dialog, other ids may not
    std::string text;  // UTF-8, '&' marks the mnemonic
    // WS_CHILD | WS_VISIBLE and the kind's usual bits, then the table's style
    // expression, which may remove implied bits with ~NAME. Usual bits: the
    // button type (BS_PUSHBUTTON, BS_DEFPUSHBUTTON, BS_AUTOCHECKBOX,
    // BS_AUTO3STATE, BS_AUTORADIOBUTTON, BS_GROUPBOX), the text alignment
    // (SS_LEFT, SS_CENTER, SS_RIGHT), WS_BORDER for edit, LBS_NOTIFY | WS_BORDER
    // for list, and WS_TABSTOP for push, defpush, check, check3, edit, combo,
    // list, report, tree, slider, tab and datetime.
    DWORD style = 0;
    DWORD exStyle = 0;
    DialogRect rect;
    std::string className;  // Custom only
    UINT imageId = 0;  // Picture only: bitmap or icon resource id
};

struct DialogTemplate {
    UINT id = 0;
    std::string caption;
    DWORD style = 0;
    DWORD exStyle = 0;
    DialogRect rect;
    int fontPointSize = 0;  // 0: no font given, the window layer's default
    std::string fontFace;
    std::vector<DialogControl> controls;  // in tab order

    // The first control with this id, null when none.
    const DialogControl* FindControl(int controlId) const;
};

// A string resource of a command holds "prompt\ntooltip".
struct CommandStrings {
    std::string prompt;
    std::string tooltip;  // empty when the text has no line break
};
CommandStrings SplitCommandString(std::string_view text);

struct MenuItem {
    std::string text;  // '&' marks the mnemonic, "\t" precedes the accelerator text
    UINT id = 0;  // 0 for separators and popups
    bool separator = false;
    bool popup = false;
    bool grayed = false;
    bool checked = false;
    std::vector<MenuItem> items;  // the popup's items
};

struct MenuResource {
    UINT id = 0;
    std::vector<MenuItem> items;  // top level: the menu bar's popups

    // The popup at a top-level position, null when there is none.
    const MenuItem* Popup(std::size_t position) const;
};

enum AcceleratorModifier : BYTE {
    kAccelShift = 0x04,
    kAccelControl = 0x08,
    kAccelAlt = 0x10,
};

struct AcceleratorEntry {
    WORD key = 0;  // virtual key (VK_*) when virtualKey, else the ASCII character
    bool virtualKey = false;
    BYTE modifiers = 0;  // AcceleratorModifier bits
    UINT command = 0;
};

// HACCEL is a const AcceleratorTable* (derived from the tag Types.h names).
struct AcceleratorTable : AcceleratorTableTag {
    UINT id = 0;
    std::vector<AcceleratorEntry> entries;
};

struct ToolbarResource {
    static constexpr UINT kSeparator = 0;  // ID_SEPARATOR

    UINT id = 0;
    int buttonWidth = 16;
    int buttonHeight = 16;
    UINT bitmapId = 0;  // image strip: one button image per non-separator item, left to right
    std::vector<UINT> items;  // command ids, kSeparator for separators

    int ButtonCount() const;  // items that are not separators
};

// A bitmap, icon or cursor: the bytes of a PNG or BMP file, decoded by the
// window layer (ResourceImages.h).
struct ImageResource {
    UINT id = 0;
    std::string fileName;  // as the table names it, relative to the table's folder
    std::string_view bytes;  // the embedded file; empty when parsed from text alone
    int hotSpotX = 0;  // cursors only
    int hotSpotY = 0;
};

struct ResourceTables {
    std::map<UINT, DialogTemplate> dialogs;
    std::map<UINT, std::string> strings;
    std::map<UINT, MenuResource> menus;
    std::map<UINT, AcceleratorTable> accelerators;
    std::map<UINT, ToolbarResource> toolbars;
    std::map<UINT, ImageResource> bitmaps;
    std::map<UINT, ImageResource> icons;
    std::map<UINT, ImageResource> cursors;
};

}  // namespace afx
