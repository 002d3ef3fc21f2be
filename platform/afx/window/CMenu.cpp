/*
 * Keeps menus as trees of MenuData and shows them through a QMenu built for the occasion. A CMenu
 * either owns its tree, after LoadMenu, CreateMenu or Attach, or is a view of a tree held
 * elsewhere, as made by GetSubMenu and FromHandle; only an owner deletes. Most access to single
 * items goes through Locate, by position or by command id. TrackPopupMenu first lets the owner
 * window update the items, then runs the QMenu or asks the test chooser, and finally returns or
 * posts the chosen id.
 */
#include "afx/window/CMenu.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QWidget>

#include "afx/resources/ResourceRegistry.h"
#include "afx/window/CWnd.h"

namespace afx::testing {
namespace {
// An empty hook tests as false in TrackPopupMenu, which then shows the real menu.
PopupMenuChooser& chooser()
{
    static PopupMenuChooser hook;
    return hook;
}
}  // namespace

void SetPopupMenuChooser(PopupMenuChooser hook)
{
    chooser() = std::move(hook);
}

}  // namespace afx::testing

namespace {

// Copies the whole tree, popups included, so later changes to the menu do not reach the resource
// and it can be loaded again unchanged.
void CopyItems(const std::vector<afx::MenuItem>& from, MenuData& to)
{
    for (const afx::MenuItem& item : from) {
        MenuItemData data;
        data.id = item.id;
        data.text = CString(item.text.c_str());
        data.flags =
            (item.separator ? MF_SEPARATOR : 0) | (item.grayed ? MF_GRAYED : 0) | (item.checked ? MF_CHECKED : 0);
        if (item.popup) {
            data.flags |= MF_POPUP;
            data.popup = std::make_unique<MenuData>();
            CopyItems(item.items, *data.popup);
        }
        to.items.push_back(std::move(data));
    }
}

MenuItemData MakeItem(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    MenuItemData item;
    // Keeps only the item's kind and state. MF_BYPOSITION describes the call, not the item, so
    // 0x0408 is stored as 0x0008.
    item.flags = nFlags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR | MF_POPUP);
    if (nFlags & MF_POPUP) {
        // A popup item takes over the menu handle passed as its id.
        auto* popup = reinterpret_cast<MenuData*>(nIDNewItem);
        // Only the items move into the new MenuData. The one passed in is left empty, so a CMenu
        // that still holds it then counts 0 items.
        item.popup = std::make_unique<MenuData>();
        if (popup)
            item.popup->items = std::move(popup->items);
    }
    else if (!(nFlags & MF_SEPARATOR)) {
        item.id = static_cast<UINT>(nIDNewItem);
    }
    item.text = lpszNewItem ? lpszNewItem : "";
    return item;
}

// '&' marks mnemonics and a tab precedes the accelerator text in both worlds.
QString DisplayText(const CString& text)
{
    return text.ToQString();
}

// Fills the QMenu recursively. A triggered command writes its id to chosen, which the actions hold
// by reference, so that variable must outlive the QMenu.
void BuildQMenu(const MenuData& data, QMenu& menu, UINT& chosen)
{
    for (const MenuItemData& item : data.items) {
        if (item.flags & MF_SEPARATOR) {
            menu.addSeparator();
        }
        else if (item.popup) {
            QMenu* sub = menu.addMenu(DisplayText(item.text));
            sub->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
            BuildQMenu(*item.popup, *sub, chosen);
        }
        else {
            QAction* action = menu.addAction(DisplayText(item.text));
            action->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
            // setChecked has no effect on an action that is not checkable, so this has to come
            // first.
            action->setCheckable(item.flags & MF_CHECKED);
            action->setChecked(item.flags & MF_CHECKED);
            const UINT id = item.id;
            QObject::connect(action, &QAction::triggered, &menu, [&chosen, id] { chosen = id; });
        }
    }
}

// A menu is announced before its submenus, and the item count is read again on each round, so
// submenus that a handler appends are announced too. index is the position within the parent menu,
// 0 for the outermost.
void NotifyInitPopup(const CMenu& menu, UINT index, CWnd& owner)
{
    owner.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(&menu), MAKELPARAM(static_cast<WORD>(index), 0));
    for (UINT i = 0; i < menu.GetMenuItemCount(); ++i) {
        if (CMenu* sub = menu.GetSubMenu(static_cast<int>(i)))
            NotifyInitPopup(*sub, i, owner);
    }
}

}  // namespace

CMenu::CMenu() = default;

CMenu::~CMenu()
{
    DestroyMenu();
}

CMenu* CMenu::FromHandle(HMENU hMenu)
{
    // Handles without an owning object get one view each, kept for the process.
    static std::map<const MenuData*, std::unique_ptr<CMenu>> views;
    if (!hMenu)
        return nullptr;
    auto& view = views[hMenu];
    if (!view) {
        view = std::make_unique<CMenu>();
        view->m_hMenu = hMenu;
    }
    return view.get();
}

BOOL CMenu::LoadMenu(UINT nIDResource)
{
    const afx::MenuResource* resource = afx::FindMenu(nIDResource);
    // An object that already holds a menu refuses another, as CreateMenu and Attach do;
    // DestroyMenu or Detach must come first, or the old tree would be lost.
    if (!resource || m_hMenu)
        return FALSE;
    m_hMenu = new MenuData;
    m_owns = true;
    CopyItems(resource->items, *m_hMenu);
    return TRUE;
}

BOOL CMenu::CreateMenu()
{
    if (m_hMenu)
        return FALSE;
    m_hMenu = new MenuData;
    m_owns = true;
    return TRUE;
}

BOOL CMenu::CreatePopupMenu()
{
    return CreateMenu();
}

BOOL CMenu::DestroyMenu()
{
    if (!m_hMenu)
        return FALSE;
    // The cached views point into the tree, so they go before it. Their destructors also come
    // through here, but with m_owns false they delete nothing.
    m_subMenus.clear();
    if (m_owns)
        delete m_hMenu;
    m_hMenu = nullptr;
    m_owns = false;
    return TRUE;
}

// Takes ownership: the tree is deleted with this object, so the handle must not be a popup inside
// another menu, which would delete it as well.
BOOL CMenu::Attach(HMENU hMenu)
{
    if (m_hMenu || !hMenu)
        return FALSE;
    m_hMenu = hMenu;
    m_owns = true;
    return TRUE;
}

// Hands the tree over without deleting it. Pointers obtained from GetSubMenu end here, as the
// cached views are cleared.
HMENU CMenu::Detach()
{
    HMENU menu = m_hMenu;
    m_subMenus.clear();
    m_hMenu = nullptr;
    m_owns = false;
    return menu;
}

CMenu* CMenu::GetSubMenu(int nPos) const
{
    if (!m_hMenu || nPos < 0 || static_cast<std::size_t>(nPos) >= m_hMenu->items.size())
        return nullptr;
    MenuData* popup = m_hMenu->items[static_cast<std::size_t>(nPos)].popup.get();
    if (!popup)
        return nullptr;
    // One view per popup, keyed by its address, so repeated calls return the same object. The view
    // belongs to this CMenu, and the caller must not delete it.
    auto& sub = m_subMenus[popup];
    if (!sub) {
        sub = std::make_unique<CMenu>();
        sub->m_hMenu = popup;
    }
    return sub.get();
}

UINT CMenu::GetMenuItemCount() const
{
    // Without a menu the count is 0xFFFFFFFF, not 0, so a loop bounded by it needs a valid menu.
    return m_hMenu ? static_cast<UINT>(m_hMenu->items.size()) : 0xFFFFFFFFu;
}

UINT CMenu::GetMenuItemID(int nPos) const
{
    if (!m_hMenu || nPos < 0 || static_cast<std::size_t>(nPos) >= m_hMenu->items.size())
        return 0xFFFFFFFFu;
    const MenuItemData& item = m_hMenu->items[static_cast<std::size_t>(nPos)];
    return item.popup ? 0xFFFFFFFFu : item.id;
}

// A position addresses this menu's own items, while a command id is sought through nested popups
// too and never matches a popup or separator. owner and index, when given, receive the place of
// the item and stay untouched on failure. The returned pointer is good only until the vector
// holding the item changes size.
MenuItemData* CMenu::Locate(UINT nItem, UINT nFlags, MenuData** owner, std::size_t* index) const
{
    if (!m_hMenu)
        return nullptr;
    if (nFlags & MF_BYPOSITION) {
        if (nItem >= m_hMenu->items.size())
            return nullptr;
        if (owner)
            *owner = m_hMenu;
        if (index)
            *index = nItem;
        return &m_hMenu->items[nItem];
    }
    // By command: the first item with the id, searching popups depth first.
    std::function<MenuItemData*(MenuData&)> search = [&](MenuData& data) -> MenuItemData* {
        for (std::size_t i = 0; i < data.items.size(); ++i) {
            MenuItemData& item = data.items[i];
            if (!item.popup && !(item.flags & MF_SEPARATOR) && item.id == nItem) {
                if (owner)
                    *owner = &data;
                if (index)
                    *index = i;
                return &item;
            }
            if (item.popup) {
                if (MenuItemData* found = search(*item.popup))
                    return found;
            }
        }
        return nullptr;
    };
    return search(*m_hMenu);
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    MenuItemData* item = Locate(nIDItem, nFlags);
    rString = item ? item->text : CString();
    return rString.GetLength();
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const
{
    MenuItemData* item = Locate(nID, nFlags);
    return item ? item->flags : 0xFFFFFFFFu;
}

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable)
{
    MenuItemData* item = Locate(nIDEnableItem, nEnable);
    if (!item)
        return 0xFFFFFFFFu;
    const UINT previous = item->flags & (MF_GRAYED | MF_DISABLED);
    // nEnable carries both the way to find the item and its new state, so only the two state bits
    // are taken from it. With flags 0x0009 (checked and grayed), MF_ENABLED leaves 0x0008 and the
    // call returns 0x0001.
    item->flags = (item->flags & ~(MF_GRAYED | MF_DISABLED)) | (nEnable & (MF_GRAYED | MF_DISABLED));
    return previous;
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck)
{
    MenuItemData* item = Locate(nIDCheckItem, nCheck);
    if (!item)
        return 0xFFFFFFFFu;
    const UINT previous = item->flags & MF_CHECKED;
    item->flags = (item->flags & ~MF_CHECKED) | (nCheck & MF_CHECKED);
    return previous;
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    MenuItemData* item = Locate(nPosition, nFlags);
    if (!item)
        return FALSE;
    *item = MakeItem(nFlags, nIDNewItem, lpszNewItem);
    return TRUE;
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    if (!m_hMenu)
        return FALSE;
    m_hMenu->items.push_back(MakeItem(nFlags, nIDNewItem, lpszNewItem));
    return TRUE;
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    if (!m_hMenu)
        return FALSE;
    MenuData* owner = m_hMenu;
    std::size_t index = m_hMenu->items.size();
    // Position beyond the end (or -1) appends, as the system does.
    if (!(nFlags & MF_BYPOSITION) || nPosition < m_hMenu->items.size()) {
        // By command, the new item goes in front of the one found, which may lie in a nested
        // popup; Locate then points owner and index there. An unknown id fails instead of
        // appending.
        if (!Locate(nPosition, nFlags, &owner, &index))
            return FALSE;
    }
    owner->items.insert(owner->items.begin() + static_cast<std::ptrdiff_t>(index),
                        MakeItem(nFlags, nIDNewItem, lpszNewItem));
    return TRUE;
}

BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags)
{
    MenuData* owner = nullptr;
    std::size_t index = 0;
    if (!Locate(nPosition, nFlags, &owner, &index))
        return FALSE;
    // A search by command never yields a popup, so a popup found here sits directly in this menu
    // and its view, if one was made, is in m_subMenus. Dropping the view keeps it from pointing at
    // deleted data.
    if (MenuData* popup = owner->items[index].popup.get())
        m_subMenus.erase(popup);
    owner->items.erase(owner->items.begin() + static_cast<std::ptrdiff_t>(index));
    return TRUE;
}

// Same effect as RemoveMenu: erasing the item also deletes the popup tree it holds.
BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags)
{
    return RemoveMenu(nPosition, nFlags);
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT)
{
    if (!m_hMenu || !pWnd)
        return FALSE;
    // The owner prepares the popup and each submenu (it may fill a submenu when it opens);
    // all of them are prepared before the menu shows.
    if (!(nFlags & TPM_NONOTIFY))
        NotifyInitPopup(*this, 0, *pWnd);
    // Declared before the QMenu, whose actions write to it. It stays 0 when the menu is dismissed
    // without a choice.
    UINT chosen = 0;
    if (afx::testing::chooser()) {
        chosen = afx::testing::chooser()(*this);
    }
    else {
        QMenu menu(pWnd->m_hWnd);
        BuildQMenu(*m_hMenu, menu, chosen);
        menu.exec(QPoint(x, y));
    }
    if (nFlags & TPM_RETURNCMD)
        return static_cast<BOOL>(chosen);
    // Posted, so the command is handled after this function has returned. Without TPM_RETURNCMD
    // the result is TRUE even when nothing was chosen.
    if (chosen)
        pWnd->PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(chosen), 0), 0);
    return TRUE;
}
