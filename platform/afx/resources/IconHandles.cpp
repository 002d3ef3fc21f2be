/*
 * Hands out icon handles that are pointers to cached IconTag objects. LoadIcon unpacks the id from
 * its pointer argument and passes it to LoadIconById, which owns the cache.
 */
#include "afx/resources/IconHandles.h"

#include <QIcon>
#include <map>
#include <memory>

#include "afx/resources/ResourceImages.h"

struct IconTag {
    QIcon icon;
};

HICON LoadIconById(UINT nIDResource)
{
    static std::map<UINT, std::unique_ptr<IconTag>> icons;
    auto found = icons.find(nIDResource);
    if (found != icons.end())
        return found->second.get();
    QIcon icon = afx::LoadIconResource(nIDResource);
    // A failed look-up is not cached, so the same id is tried again next time.
    if (icon.isNull())
        return nullptr;
    auto tag = std::make_unique<IconTag>(IconTag{icon});
    // Taken before the move; moving the unique_ptr leaves the tag at this address.
    HICON handle = tag.get();
    icons.emplace(nIDResource, std::move(tag));
    return handle;
}

HICON LoadIcon(HINSTANCE /*hInstance*/, LPCTSTR lpIconName)
{
    const auto id = reinterpret_cast<std::uintptr_t>(lpIconName);
    return id <= 0xFFFF ? LoadIconById(static_cast<UINT>(id)) : nullptr;
}

BOOL DestroyIcon(HICON hIcon)
{
    // Deleting here would leave the cache and other holders with a dangling pointer.
    return hIcon ? TRUE : FALSE;
}

namespace afx {

QIcon IconOfHandle(HICON hIcon)
{
    return hIcon ? hIcon->icon : QIcon();
}

}  // namespace afx
