#pragma once
// Base of pens, brushes, fonts and bitmaps: one GDI object handle, owned by this object
// unless it is a stock object or a temporary wrapper made by FromHandle.

#include "afx/core/CObject.h"
#include "afx/gdi/GdiTypes.h"

class CGdiObject : public CObject {
    DECLARE_DYNAMIC(CGdiObject)
public:
    CGdiObject() = default;
    ~CGdiObject() override;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ m_hObject = nullptr;
    operator HGDIOBJ() const { return m_hObject; }
    HGDIOBJ GetSafeHandle() const { return m_hObject; }

    // The object of a handle: the one that owns it, else a wrapper kept with the handle
    // for its lifetime. Null for a null handle.
    static CGdiObject* FromHandle(HGDIOBJ hObject);

    // Takes ownership of a handle (a stock handle stays shared).
    BOOL Attach(HGDIOBJ hObject);
    // Gives up the handle without deleting it; the caller deletes it with ::DeleteObject.
    HGDIOBJ Detach();
    BOOL DeleteObject();
    BOOL CreateStockObject(int nIndex);
    // Copies LOGPEN, LOGBRUSH, LOGFONT or BITMAP into lpObject; returns bytes written.
    int GetObject(int nCount, void* lpObject) const;
    UINT GetObjectType() const;

protected:
    // Replaces the current handle by a new one this object owns.
    BOOL Adopt(HGDIOBJ hObject);

private:
    bool m_owns = false;
};

// Object types (GetObjectType).
constexpr UINT OBJ_PEN = 1;
constexpr UINT OBJ_BRUSH = 2;
constexpr UINT OBJ_FONT = 6;
constexpr UINT OBJ_BITMAP = 7;
constexpr UINT OBJ_PAL = 5;

HGDIOBJ GetStockObject(int nIndex);
// Deletes a handle no object owns (after Detach or from a Create... call); stock handles stay.
BOOL DeleteObject(HGDIOBJ hObject);
int GetObject(HGDIOBJ hObject, int nCount, void* lpObject);
