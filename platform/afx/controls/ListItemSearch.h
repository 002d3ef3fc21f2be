#pragma once
// Internal: the item searches and sorted insertion shared by combo boxes and list boxes.
//
// Searches run as the system's controls run them: from the item after startAfter to the
// end, then round from the first item up to startAfter; startAfter -1 (or any index
// outside the list) searches the whole list from the first item. Both ignore case.

#include <functional>

class QString;

namespace afx {

enum class ItemMatch {
    Prefix,  // FindString, SelectString: the item starts with the text
    Exact,  // FindStringExact: the whole item equals the text
};

using ItemText = std::function<QString(int)>;

// The index of the first matching item, -1 when none matches.
int FindListItem(int count, const ItemText& itemText, int startAfter, const QString& text, ItemMatch match);

// Where a sorted list takes a new item: after every item that does not sort after it,
// comparing without case (equal items keep the order they were added in).
int SortedInsertIndex(int count, const ItemText& itemText, const QString& text);

// GetLBText/GetText into a caller's buffer: the UTF-8 bytes and a zero; the byte count.
int CopyItemText(const QString& text, char* buffer);

}  // namespace afx
