/*
 * Searches and ordering over items that are reached only through a count and a text callback, plus
 * the copying of an item's text to a raw buffer.
 */
#include "afx/controls/ListItemSearch.h"

#include <QString>
#include <cstring>

namespace afx {

int FindListItem(int count, const ItemText& itemText, int startAfter, const QString& text, ItemMatch match)
{
    if (count <= 0)
        return -1;
    // With 5 items and startAfter 3 the order is 4, 0, 1, 2, 3; startAfter 4 gives first = 5,
    // which the modulo turns into 0.
    const int first = startAfter < 0 || startAfter >= count ? 0 : startAfter + 1;
    for (int step = 0; step < count; ++step) {
        const int index = (first + step) % count;
        const QString item = itemText(index);
        const bool found = match == ItemMatch::Exact ? item.compare(text, Qt::CaseInsensitive) == 0
                                                     : item.startsWith(text, Qt::CaseInsensitive);
        if (found)
            return index;
    }
    return -1;
}

int SortedInsertIndex(int count, const ItemText& itemText, const QString& text)
{
    // Binary search, so the items must already be in case-insensitive order. Adding "b" to "a",
    // "B", "b", "c" moves low to 3, behind both equal items.
    int low = 0;
    int high = count;
    while (low < high) {
        const int middle = (low + high) / 2;
        if (itemText(middle).compare(text, Qt::CaseInsensitive) <= 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

int CopyItemText(const QString& text, char* buffer)
{
    const QByteArray bytes = text.toUtf8();
    // A null buffer only asks for the length. Otherwise the buffer must hold one byte more than
    // the returned count.
    if (buffer) {
        std::memcpy(buffer, bytes.constData(), static_cast<std::size_t>(bytes.size()));
        buffer[bytes.size()] = '\0';
    }
    return static_cast<int>(bytes.size());
}

}  // namespace afx
