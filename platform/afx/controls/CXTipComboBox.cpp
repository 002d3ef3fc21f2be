/*
 * Gives the combo box its tips on both ways it gets a widget, making one or being attached to one;
 * Install ignores a box that already has them, so the two may overlap.
 */
#include "afx/controls/CXTipComboBox.h"

#include <QComboBox>

#include "afx/controls/ComboTipFilter.h"

IMPLEMENT_DYNAMIC(CXTipComboBox, CComboBox)

CXTipComboBox::CXTipComboBox() = default;
CXTipComboBox::~CXTipComboBox() = default;

QWidget* CXTipComboBox::CreateWidget(const CREATESTRUCT& cs, QWidget* parent)
{
    QWidget* widget = CComboBox::CreateWidget(cs, parent);
    ComboTipFilter::Install(qobject_cast<QComboBox*>(widget));
    return widget;
}

void CXTipComboBox::PreSubclassWindow()
{
    ComboTipFilter::Install(qobject_cast<QComboBox*>(m_hWnd));
}
