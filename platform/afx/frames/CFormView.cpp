/*
 * Builds a scrolling view's controls from a dialog template and fills them before the first
 * update.
 */
#include "afx/frames/CFormView.h"

#include <QWidget>

#include "afx/dialogs/DialogBuilder.h"
#include "afx/resources/ResourceRegistry.h"

IMPLEMENT_DYNAMIC(CFormView, CScrollView)

BEGIN_MESSAGE_MAP(CFormView, CScrollView)
ON_WM_CREATE()
END_MESSAGE_MAP()

CFormView::CFormView(UINT nIDTemplate) : m_nIDTemplate(nIDTemplate) {}

int CFormView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CScrollView::OnCreate(lpcs) == -1)
        return -1;
    // A form without its template cannot show anything: creation fails.
    const afx::DialogTemplate* page = afx::FindDialogTemplate(m_nIDTemplate);
    if (!page)
        return -1;
    // Widget and dialog units must share the template's font, since the units turn the template's
    // measures into pixels; with another font, controls and scroll size would not fit the text.
    const QFont font = afx::DialogUnits::TemplateFont(*page);
    m_hWnd->setFont(font);
    const afx::DialogUnits units(font);
    afx::BuildDialogControls(*page, units, m_hWnd);
    const QRect size = units.ToPixels(page->rect);
    SetScrollSizes(MM_TEXT, CSize(size.width(), size.height()));
    return 0;
}

void CFormView::OnInitialUpdate()
{
    // FALSE copies from members to controls.
    UpdateData(FALSE);
    CScrollView::OnInitialUpdate();
}
