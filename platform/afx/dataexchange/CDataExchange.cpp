/*
 * Runs one pass of a window's data exchange and turns a rejected value into a FALSE answer.
 * UpdateData keeps the exchange object on its stack and hands it to DoDataExchange, whose steps
 * look up their controls through PrepareCtrl or PrepareEditCtrl. The exception thrown by Fail
 * leaves that call at once, so the steps after it do not run.
 */
#include "afx/dataexchange/CDataExchange.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include "afx/window/CWnd.h"

void AfxThrowUserException()
{
    throw CUserException();
}

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
{}

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    CWnd* control = m_pDlgWnd ? m_pDlgWnd->GetDlgItem(nIDC) : nullptr;
    m_idLastControl = control ? control->m_hWnd : nullptr;
    m_bEditLastControl = FALSE;
    return m_idLastControl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND control = PrepareCtrl(nIDC);
    // Set after PrepareCtrl, which clears the flag.
    m_bEditLastControl = control != nullptr;
    return control;
}

void CDataExchange::Fail()
{
    if (m_bSaveAndValidate && m_idLastControl) {
        m_idLastControl->setFocus(Qt::OtherFocusReason);
        if (m_bEditLastControl) {
            if (auto* line = qobject_cast<QLineEdit*>(m_idLastControl))
                line->selectAll();
            else if (auto* plain = qobject_cast<QPlainTextEdit*>(m_idLastControl))
                plain->selectAll();
        }
    }
    AfxThrowUserException();
}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange exchange(this, bSaveAndValidate);
    try {
        DoDataExchange(&exchange);
    }
    catch (const CUserException&) {
        // Members stored before the failing step keep their new values.
        return FALSE;
    }
    return TRUE;
}
