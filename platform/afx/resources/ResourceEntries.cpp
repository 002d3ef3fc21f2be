/*
 * Reads one dialog control or one accelerator from a tokenized line. Both readers take the fixed
 * fields first, in order, and then loop over optional words until the line is used up, refusing a
 * word they don't know. Values that depend on those options, such as the final style or the key
 * code, are settled only after the loop, so options may come in any order.
 */
#include "afx/resources/ResourceEntries.h"

#include "afx/core/Constants.h"
#include "afx/resources/ResourceSymbols.h"

namespace afx {
namespace {

constexpr DWORD kChildVisible = WS_CHILD | WS_VISIBLE;

// Ties a keyword of the table text to its control kind and to the style bits the control starts
// from.
struct ControlKindInfo {
    std::string_view keyword;
    ControlKind kind;
    DWORD impliedStyle;
};

constexpr ControlKindInfo kControlKinds[] = {
    {"push", ControlKind::PushButton, kChildVisible | WS_TABSTOP | BS_PUSHBUTTON},
    {"defpush", ControlKind::DefPushButton, kChildVisible | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {"check", ControlKind::CheckBox, kChildVisible | WS_TABSTOP | BS_AUTOCHECKBOX},
    {"check3", ControlKind::ThreeState, kChildVisible | WS_TABSTOP | BS_AUTO3STATE},
    {"radio", ControlKind::RadioButton, kChildVisible | BS_AUTORADIOBUTTON},
    {"group", ControlKind::GroupBox, kChildVisible | BS_GROUPBOX},
    {"ltext", ControlKind::LeftText, kChildVisible | SS_LEFT},
    {"ctext", ControlKind::CenterText, kChildVisible | SS_CENTER},
    {"rtext", ControlKind::RightText, kChildVisible | SS_RIGHT},
    {"frame", ControlKind::Frame, kChildVisible},
    {"picture", ControlKind::Picture, kChildVisible},
    {"edit", ControlKind::Edit, kChildVisible | WS_TABSTOP | WS_BORDER},
    {"combo", ControlKind::ComboBox, kChildVisible | WS_TABSTOP},
    {"list", ControlKind::ListBox, kChildVisible | WS_TABSTOP | WS_BORDER | LBS_NOTIFY},
    {"report", ControlKind::ReportList, kChildVisible | WS_TABSTOP},
    {"tree", ControlKind::Tree, kChildVisible | WS_TABSTOP},
    {"progress", ControlKind::Progress, kChildVisible},
    {"slider", ControlKind::Slider, kChildVisible | WS_TABSTOP},
    {"spin", ControlKind::Spin, kChildVisible},
    {"tab", ControlKind::Tab, kChildVisible | WS_TABSTOP},
    {"datetime", ControlKind::DateTime, kChildVisible | WS_TABSTOP},
    {"custom", ControlKind::Custom, kChildVisible},
};

// Matches the whole keyword with regard to case. Null means the keyword is unknown, and the caller
// must check for it.
const ControlKindInfo* FindControlKind(std::string_view keyword)
{
    for (const ControlKindInfo& info : kControlKinds)
        if (info.keyword == keyword)
            return &info;
    return nullptr;
}

}  // namespace

DialogControl ReadDialogControl(ResourceStatement& line)
{
    std::string keyword = line.Word("control kind");
    const ControlKindInfo* info = FindControlKind(keyword);
    // The code below dereferences info at once, so it relies on Fail leaving by an exception.
    if (!info)
        line.Fail("unknown control kind " + Quoted(keyword));
    DialogControl control;
    control.kind = info->kind;
    // IDC_STATIC is the lower bound so that controls nobody refers to can carry it; the dialog
    // reader exempts it from its duplicate check.
    control.id = static_cast<int>(line.Integer("control id", IDC_STATIC, 0xFFFF));
    control.text = line.Text("control text");
    control.rect = line.Rect();
    // Holds the line's own style changes until the loop is over. If the option is repeated, the
    // last one replaces the earlier ones.
    StyleBits style;
    while (!line.AtEnd()) {
        // The class and image options are tied to their kinds: "image" on a push button, say, ends
        // in the last branch and is refused.
        std::string option = line.Word("option");
        if (option == "style")
            style = line.Style();
        else if (option == "exstyle")
            control.exStyle = line.Style().Apply(0);
        else if (option == "class" && control.kind == ControlKind::Custom)
            control.className = line.Text("class name");
        else if (option == "image" && control.kind == ControlKind::Picture)
            control.imageId = line.Id("image id");
        else
            line.Fail("unexpected " + Quoted(option));
    }
    // Can be tested only after the loop, as the class is an option and may stand after others.
    if (control.kind == ControlKind::Custom && control.className.empty())
        line.Fail("custom control " + std::to_string(control.id) + " has no class");
    // The changes go on top of the bits implied by the kind, so a line needs to name only what
    // differs. Extended styles have no implied bits and start from 0.
    control.style = style.Apply(info->impliedStyle);
    return control;
}

AcceleratorEntry ReadAcceleratorEntry(ResourceStatement& line)
{
    AcceleratorEntry entry;
    char character = 0;
    // A quoted key is a character, a bare word is a virtual key. An empty keyword tells the quoted
    // form.
    if (line.Keyword().empty()) {
        std::string text = line.Text("key");
        if (text.size() != 1 || static_cast<unsigned char>(text[0]) > 0x7F)
            line.Fail("key " + Quoted(text) + " is not one ASCII character");
        character = text[0];
    }
    else {
        std::string name = line.Word("key");
        std::optional<WORD> key = LookupVirtualKeyName(name);
        if (!key) {
            // A word that is no key name may still be a number from 1 to 255, which is taken as
            // the key code itself: 112 gives key 112.
            std::optional<long long> number = ParseResourceInteger(name);
            if (!number || *number < 1 || *number > 0xFF)
                line.Fail("unknown key " + Quoted(name));
            key = static_cast<WORD>(*number);
        }
        entry.key = *key;
        entry.virtualKey = true;
    }
    entry.command = line.Id("command id");
    while (!line.AtEnd()) {
        std::string flag = line.Word("modifier");
        if (flag == "ctrl")
            entry.modifiers |= kAccelControl;
        else if (flag == "shift")
            entry.modifiers |= kAccelShift;
        else if (flag == "alt")
            entry.modifiers |= kAccelAlt;
        else if (flag == "virtkey")
            entry.virtualKey = true;
        else
            line.Fail("unexpected " + Quoted(flag));
    }
    // The key of the quoted form is set this late because a "virtkey" flag further along the line
    // changes it.
    if (character) {
        // Virtual keys of letters are their capitals.
        bool letter = character >= 'a' && character <= 'z';
        // "a" with virtkey gives 97 - 97 + 65 = 65; without it the key stays 97. Digits and other
        // characters keep their code in both cases.
        entry.key = static_cast<WORD>(entry.virtualKey && letter ? character - 'a' + 'A' : character);
    }
    return entry;
}

}  // namespace afx
