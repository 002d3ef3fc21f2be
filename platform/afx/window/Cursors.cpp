/*
 * Hands out cursor handles and applies them to widgets. Loading tries the standard shapes first,
 * then the resources, and keeps one QCursor per key in a cache that is never emptied, so handles
 * stay valid while the caches exist. SetCursor remembers the last handle for GetCursor and puts it
 * on a widget, while CWaitCursor works apart from both through Qt's stack of override cursors.
 */
#include "afx/window/Cursors.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>
#include <map>
#include <memory>

#include "afx/core/MessageStack.h"
#include "afx/resources/ResourceImages.h"
#include "afx/resources/ResourceRegistry.h"
#include "afx/window/CWnd.h"

namespace {

// The first cursor stored under a key stays, and later calls get the same pointer. Erasing or
// replacing an entry would leave callers with dangling handles.
HCURSOR Keep(std::map<std::uintptr_t, std::unique_ptr<QCursor>>& cache, std::uintptr_t key, const QCursor& cursor)
{
    auto& slot = cache[key];
    if (!slot)
        slot = std::make_unique<QCursor>(cursor);
    return slot.get();
}

std::map<std::uintptr_t, std::unique_ptr<QCursor>>& standardCursors()
{
    static std::map<std::uintptr_t, std::unique_ptr<QCursor>> cache;
    return cache;
}

// Kept apart from the standard cache because both use plain numbers as keys, and a resource id
// could equal a standard one.
std::map<std::uintptr_t, std::unique_ptr<QCursor>>& resourceCursors()
{
    static std::map<std::uintptr_t, std::unique_ptr<QCursor>> cache;
    return cache;
}

HCURSOR current = nullptr;

}  // namespace

HCURSOR LoadStandardCursor(LPCTSTR lpCursorName)
{
    static const std::map<std::uintptr_t, Qt::CursorShape> shapes = {
        {32512, Qt::ArrowCursor},     {32513, Qt::IBeamCursor},     {32514, Qt::WaitCursor},
        {32515, Qt::CrossCursor},     {32516, Qt::UpArrowCursor},   {32646, Qt::SizeAllCursor},
        {32642, Qt::SizeFDiagCursor}, {32643, Qt::SizeBDiagCursor}, {32644, Qt::SizeHorCursor},
        {32645, Qt::SizeVerCursor},   {32648, Qt::ForbiddenCursor}, {32649, Qt::PointingHandCursor},
        {32650, Qt::BusyCursor},      {32651, Qt::WhatsThisCursor},
    };
    // The name is a number carried in a pointer; it is never read as text.
    const auto key = reinterpret_cast<std::uintptr_t>(lpCursorName);
    auto it = shapes.find(key);
    if (it == shapes.end())
        return nullptr;
    return Keep(standardCursors(), key, QCursor(it->second));
}

HCURSOR LoadCursorById(UINT nID)
{
    if (!afx::FindCursor(nID))
        return nullptr;
    return Keep(resourceCursors(), nID, afx::LoadCursorResource(nID));
}

// Standard values win over resource ids: 32649 gives the pointing hand, while 101 goes on to the
// resources. A value above 0xFFFF cannot be an id and yields null.
HCURSOR LoadCursor(HINSTANCE, LPCTSTR lpCursorName)
{
    if (HCURSOR standard = LoadStandardCursor(lpCursorName))
        return standard;
    const auto id = reinterpret_cast<std::uintptr_t>(lpCursorName);
    return id <= 0xFFFF ? LoadCursorById(static_cast<UINT>(id)) : nullptr;
}

HCURSOR SetCursor(HCURSOR hCursor)
{
    HCURSOR previous = current;
    current = hCursor;
    // The window asking (WM_SETCURSOR) or the one under the mouse shows it.
    QWidget* target = nullptr;
    if (afx::CurrentMessage* message = afx::InnermostMessage(); message && message->wnd)
        target = message->wnd->m_hWnd;
    if (!target)
        target = QApplication::widgetAt(QCursor::pos());
    if (target) {
        // A null handle hides the pointer over the widget instead of going back to the inherited
        // cursor.
        if (hCursor)
            target->setCursor(*hCursor);
        else
            target->setCursor(Qt::BlankCursor);
    }
    return previous;
}

HCURSOR GetCursor()
{
    return current;
}

// Pushes onto the application's override stack and the destructor pops one entry, so nested
// objects must end in reverse order, as scopes do.
CWaitCursor::CWaitCursor()
{
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

CWaitCursor::~CWaitCursor()
{
    QApplication::restoreOverrideCursor();
}

// Replaces the top entry without pushing another, which keeps the destructor's single pop in
// balance.
void CWaitCursor::Restore()
{
    QApplication::changeOverrideCursor(QCursor(Qt::WaitCursor));
}
