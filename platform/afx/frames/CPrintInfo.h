#pragma once
// State of one print job, handed to a view's printing overrides.

#include <memory>

#include "afx/core/CString.h"
#include "afx/core/Point.h"

class QPrinter;

struct CPrintInfo {
    UINT GetMinPage() const { return m_nMinPage; }
    UINT GetMaxPage() const { return m_nMaxPage; }
    void SetMinPage(UINT nMinPage) { m_nMinPage = nMinPage; }
    void SetMaxPage(UINT nMaxPage) { m_nMaxPage = nMaxPage; }
    UINT GetFromPage() const { return m_nFromPage; }
    UINT GetToPage() const { return m_nToPage; }

    BOOL m_bPreview = FALSE;
    BOOL m_bDirect = FALSE;  // print without the dialog
    BOOL m_bContinuePrinting = TRUE;
    UINT m_nCurPage = 1;
    UINT m_nNumPreviewPages = 1;
    CString m_strPageDesc;
    CRect m_rectDraw;  // printable page area in device units, set per page
    void* m_lpUserData = nullptr;

    // The range the user asked for (0xFFFF: unknown last page).
    UINT m_nMinPage = 1;
    UINT m_nMaxPage = 0xFFFF;
    UINT m_nFromPage = 1;
    UINT m_nToPage = 0xFFFF;

    // The printer the print dialog chose (set by DoPreparePrinting).
    std::shared_ptr<QPrinter> m_printer;
};
