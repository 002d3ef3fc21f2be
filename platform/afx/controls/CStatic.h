#pragma once
// A static control: text (SS_LEFT/SS_CENTER/SS_RIGHT), frame, icon or bitmap, by its SS_* style.
// Keeps no data of its own (see CEdit.h).

#include "afx/window/CWnd.h"

class CStatic : public CWnd {
    DECLARE_DYNAMIC(CStatic)
public:
    CStatic() = default;

    using CWnd::Create;
    virtual BOOL Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xFFFF);

protected:
    QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parent) override;
};
