#pragma once
// A button control: push button, check box, radio button or group box, by its BS_* style.
// Keeps no data of its own (see CEdit.h).

#include "afx/window/CWnd.h"

class CButton : public CWnd {
    DECLARE_DYNAMIC(CButton)
public:
    CButton() = default;

    using CWnd::Create;
    virtual BOOL Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetCheck() const;  // BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE
    void SetCheck(int nCheck);
    // The check state with BST_PUSHED (0x0004) and BST_FOCUS (0x0008) added.
    UINT GetState() const;
    void SetState(BOOL bHighlight);
    UINT GetButtonStyle() const;
    // Changes the kind between push and default push (the look of the default button);
    // other kinds keep their widget.
    void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE);

protected:
    QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parent) override;
};

constexpr UINT BST_PUSHED = 0x0004;
constexpr UINT BST_FOCUS = 0x0008;
