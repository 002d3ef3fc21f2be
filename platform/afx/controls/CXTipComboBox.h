#pragma once
// A combo box that shows the full text of an item too long for it as a tip, over the
// drop-down list and over the closed box (ComboTipFilter).

#include "afx/controls/CComboBox.h"

class CXTipComboBox : public CComboBox {
    DECLARE_DYNAMIC(CXTipComboBox)
public:
    CXTipComboBox();
    ~CXTipComboBox() override;

protected:
    QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parent) override;
    void PreSubclassWindow() override;
};
