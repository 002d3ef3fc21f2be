#pragma once
// A view whose page is a dialog template: its controls are made when the view is created
// and exchange their values through DoDataExchange like a dialog's.

#include "afx/frames/CScrollView.h"

class CFormView : public CScrollView {
    DECLARE_DYNAMIC(CFormView)
public:
    explicit CFormView(UINT nIDTemplate);

    UINT GetTemplateId() const { return m_nIDTemplate; }
    void OnInitialUpdate() override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    DECLARE_MESSAGE_MAP()

    UINT m_nIDTemplate;
};
