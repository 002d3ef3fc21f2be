/*
 * Emulates the open, empty, set, get and close calls over QClipboard, with one static
 * ClipboardState for the process. SetClipboardData stores its own copy of the data and then
 * publishes everything put so far. GetClipboardData reads from the system clipboard, so it also
 * sees other programs' data, and remembers the handles it gives out. EmptyClipboard and
 * CloseClipboard free those handles.
 */
#include "afx/transfer/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <map>

#include "afx/gdi/CGdiObject.h"
#include "afx/gdi/GdiObjectData.h"
#include "afx/transfer/MimeFormats.h"

namespace {

struct ClipboardState {
    bool open = false;
    HWND owner = nullptr;
    // What this process has put since it last emptied the clipboard.
    QImage image;
    // Bytes by format for everything except CF_BITMAP and CF_DIB, which share the single image
    // above.
    std::map<UINT, QByteArray> blocks;
    bool hasImage = false;
    // Handles given out by GetClipboardData, one per format, freed when the clipboard is emptied
    // or closed: asking again for a format gives the same handle.
    HBITMAP bitmap = nullptr;
    std::map<UINT, HGLOBAL> memory;
};

ClipboardState& State()
{
    static ClipboardState state;
    return state;
}

void FreeHandedOut(ClipboardState& state)
{
    if (state.bitmap) {
        // GetClipboardData marked the bitmap as stock so that DeleteObject spares it; the mark
        // must go first, or this DeleteObject would spare it too.
        state.bitmap->stock = false;
        DeleteObject(state.bitmap);
        state.bitmap = nullptr;
    }
    for (const auto& [format, block] : state.memory)
        GlobalFree(block);
    state.memory.clear();
}

QClipboard* SystemClipboard()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

// setMimeData replaces the whole clipboard content, so each call rebuilds all the formats put
// since the last EmptyClipboard. Sending only the newest would lose the earlier ones.
void Publish(const ClipboardState& state)
{
    QClipboard* clipboard = SystemClipboard();
    if (!clipboard)
        return;
    auto data = std::make_unique<QMimeData>();
    if (state.hasImage)
        data->setImageData(state.image);
    for (const auto& [format, bytes] : state.blocks) {
        // PutFormat takes a memory block, so the stored bytes are wrapped in a temporary one and
        // freed right after.
        HGLOBAL block = afx::BlockOf(bytes);
        afx::PutFormat(*data, format, block);
        GlobalFree(block);
    }
    clipboard->setMimeData(data.release());
}

}  // namespace

BOOL OpenClipboard(HWND hWndNewOwner)
{
    ClipboardState& state = State();
    // Opening fails without a GUI application, which is why the calls that require an open
    // clipboard use SystemClipboard() without a null check.
    if (state.open || !SystemClipboard())
        return FALSE;
    state.open = true;
    state.owner = hWndNewOwner;
    return TRUE;
}

BOOL CloseClipboard()
{
    ClipboardState& state = State();
    if (!state.open)
        return FALSE;
    FreeHandedOut(state);
    state.open = false;
    return TRUE;
}

BOOL EmptyClipboard()
{
    ClipboardState& state = State();
    if (!state.open)
        return FALSE;
    FreeHandedOut(state);
    // The stored copies are cleared along with the system clipboard; otherwise the next Publish
    // would bring the old formats back.
    state.image = QImage();
    state.hasImage = false;
    state.blocks.clear();
    SystemClipboard()->clear();
    return TRUE;
}

HANDLE SetClipboardData(UINT uFormat, HANDLE hMem)
{
    ClipboardState& state = State();
    if (!state.open || !hMem)
        return nullptr;
    if (uFormat == CF_BITMAP) {
        auto bitmap = static_cast<HBITMAP>(hMem);
        if (bitmap->kind != GdiKind::Bitmap)
            return nullptr;
        // The image is copied because the bitmap may be deleted just below.
        state.image = bitmap->bitmap.copy();
        state.hasImage = true;
        // The clipboard owns what it is given; a bitmap an object still owns stays with it.
        if (!bitmap->owner)
            DeleteObject(bitmap);
    }
    else {
        auto block = static_cast<HGLOBAL>(hMem);
        // Tries the conversion on a scratch object first. If it fails, nothing is stored or freed,
        // and the block stays with the caller.
        QMimeData probe;
        if (!afx::PutFormat(probe, uFormat, block))
            return nullptr;
        if (uFormat == CF_DIB) {
            // A DIB goes into the same slot as a bitmap, so whichever of the two is put last is
            // the one published.
            state.image = afx::ImageOf(probe);
            state.hasImage = true;
        }
        else {
            state.blocks[uFormat] = afx::BytesOf(block);
        }
        GlobalFree(block);
    }
    Publish(state);
    // For a memory block this is only a sign of success: the block was freed above and must not be
    // used.
    return hMem;
}

HANDLE GetClipboardData(UINT uFormat)
{
    ClipboardState& state = State();
    const QMimeData* data = state.open ? SystemClipboard()->mimeData() : nullptr;
    if (!data || !afx::HasFormat(*data, uFormat))
        return nullptr;
    if (uFormat == CF_BITMAP) {
        if (!state.bitmap) {
            state.bitmap = afx::MakeBitmapHandle(afx::ImageOf(*data));
            if (state.bitmap)
                state.bitmap->stock = true;  // the clipboard's: callers' DeleteObject leaves it
        }
        return state.bitmap;
    }
    if (const auto given = state.memory.find(uFormat); given != state.memory.end())
        return given->second;
    HGLOBAL block = afx::GetFormatBlock(*data, uFormat);
    // Only a real block is remembered, so a failed read is tried again on the next call.
    if (block)
        state.memory.emplace(uFormat, block);
    return block;
}

BOOL IsClipboardFormatAvailable(UINT format)
{
    // Works without opening the clipboard, and answers FALSE when there is no GUI application.
    QClipboard* clipboard = SystemClipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    return data && afx::HasFormat(*data, format) ? TRUE : FALSE;
}
