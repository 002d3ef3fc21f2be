/*
 * Looks up a system colour in two steps: RoleOf turns the index into a palette group and role, and
 * GetSysColor reads that entry from the application palette. The palette is fetched on each call
 * and nothing is cached here, so a changed palette shows up in the next call.
 */
#include "afx/gdi/SysColors.h"

#include <QGuiApplication>
#include <QPalette>

#include "afx/gdi/GdiQt.h"

namespace {

// The group is needed besides the role because greyed text is the Disabled variant of the same
// Text role that normal text uses.
struct SysColorRole {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

SysColorRole RoleOf(int index)
{
    // Several indexes may share one role where the palette draws no distinction, so different
    // COLOR_* values can give equal colours.
    switch (index) {
    case COLOR_WINDOW: return {QPalette::Active, QPalette::Base};
    case COLOR_WINDOWTEXT:
    case COLOR_MENUTEXT:
    case COLOR_CAPTIONTEXT: return {QPalette::Active, QPalette::Text};
    case COLOR_BTNFACE:
    case COLOR_MENU:
    case COLOR_SCROLLBAR:
    case COLOR_ACTIVEBORDER:
    case COLOR_INACTIVEBORDER: return {QPalette::Active, QPalette::Button};
    case COLOR_BTNTEXT: return {QPalette::Active, QPalette::ButtonText};
    case COLOR_BTNSHADOW: return {QPalette::Active, QPalette::Mid};
    case COLOR_BTNHIGHLIGHT: return {QPalette::Active, QPalette::Light};
    case COLOR_3DDKSHADOW:
    case COLOR_WINDOWFRAME: return {QPalette::Active, QPalette::Shadow};
    case COLOR_3DLIGHT: return {QPalette::Active, QPalette::Midlight};
    case COLOR_HIGHLIGHT:
    case COLOR_ACTIVECAPTION: return {QPalette::Active, QPalette::Highlight};
    case COLOR_HIGHLIGHTTEXT: return {QPalette::Active, QPalette::HighlightedText};
    case COLOR_GRAYTEXT:
    case COLOR_INACTIVECAPTIONTEXT: return {QPalette::Disabled, QPalette::Text};
    case COLOR_INFOBK: return {QPalette::Active, QPalette::ToolTipBase};
    case COLOR_INFOTEXT: return {QPalette::Active, QPalette::ToolTipText};
    case COLOR_APPWORKSPACE:
    case COLOR_INACTIVECAPTION: return {QPalette::Active, QPalette::Dark};
    // An unlisted index gets the window background instead of an error.
    default: return {QPalette::Active, QPalette::Window};
    }
}

}  // namespace

COLORREF GetSysColor(int nIndex)
{
    const SysColorRole role = RoleOf(nIndex);
    const QPalette palette = QGuiApplication::palette();
    return afx::ToColorRef(palette.color(role.group, role.role));
}
