/*
 * Small read-only queries on the parsed tables; the pointers they return point into the table's
 * own vectors and last only while those are unchanged.
 */
#include "afx/resources/ResourceTables.h"

#include <algorithm>

namespace afx {

const DialogControl* DialogTemplate::FindControl(int controlId) const
{
    auto it = std::find_if(controls.begin(), controls.end(),
                           [controlId](const DialogControl& control) { return control.id == controlId; });
    return it == controls.end() ? nullptr : &*it;
}

CommandStrings SplitCommandString(std::string_view text)
{
    // Only the first line break splits: "a\nb\nc" gives prompt "a" and tooltip "b\nc".
    std::size_t lineBreak = text.find('\n');
    if (lineBreak == std::string_view::npos)
        return {std::string(text), {}};
    return {std::string(text.substr(0, lineBreak)), std::string(text.substr(lineBreak + 1))};
}

const MenuItem* MenuResource::Popup(std::size_t position) const
{
    // Positions count separators and plain items too, and these give null.
    if (position >= items.size() || !items[position].popup)
        return nullptr;
    return &items[position];
}

int ToolbarResource::ButtonCount() const
{
    return static_cast<int>(std::count_if(items.begin(), items.end(), [](UINT id) { return id != kSeparator; }));
}

}  // namespace afx
