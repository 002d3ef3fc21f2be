/*
 * Asks for a channel and a code, each behind its own check box. Opening the dialog unticks both
 * boxes and disables both edits; a click on a box then sets its edit's state through FollowBox. OK
 * passes the channel and then the code through ReadValue, and the getters see new values only
 * after both have passed.
 */
#include "cells/CFreqCodeSetDialog.h"

#include "afx/core/ProductCaption.h"
#include "afx/dataexchange/DDX.h"
#include "afx/dialogs/MessageBox.h"

#include <cctype>
#include <cstdlib>

namespace {
constexpr UINT kTemplateId = 2117;
constexpr int kEditChannel = 3221;
constexpr int kEditCode = 3222;
constexpr int kCheckChannel = 3223;
constexpr int kCheckCode = 3224;
// Five characters hold the largest channel, 16382, and three the largest code, 127, so typed text
// stays far below what std::atol can overflow on.
constexpr int kChannelChars = 5;
constexpr int kCodeChars = 3;

void FollowBox(CButton& box, CEdit& edit)
{
    edit.Clear();
    edit.EnableWindow(box.GetCheck() == BST_CHECKED);
}
}  // namespace

BEGIN_MESSAGE_MAP(CFreqCodeSetDialog, CDialog)
ON_BN_CLICKED(kCheckChannel, &CFreqCodeSetDialog::OnCheckChannel)
ON_BN_CLICKED(kCheckCode, &CFreqCodeSetDialog::OnCheckCode)
END_MESSAGE_MAP()

CFreqCodeSetDialog::CFreqCodeSetDialog(CWnd* pParent) : CDialog(kTemplateId, pParent) {}

void CFreqCodeSetDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kCheckChannel, m_checkChannel);
    DDX_Control(pDX, kCheckCode, m_checkCode);
    DDX_Control(pDX, kEditChannel, m_editChannel);
    DDX_Control(pDX, kEditCode, m_editCode);
}

BOOL CFreqCodeSetDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_editChannel.LimitText(kChannelChars);
    m_editCode.LimitText(kCodeChars);
    m_checkChannel.SetCheck(BST_UNCHECKED);
    m_checkCode.SetCheck(BST_UNCHECKED);
    m_editChannel.EnableWindow(FALSE);
    m_editCode.EnableWindow(FALSE);
    return TRUE;
}

void CFreqCodeSetDialog::OnCheckChannel()
{
    FollowBox(m_checkChannel, m_editChannel);
}

void CFreqCodeSetDialog::OnCheckCode()
{
    FollowBox(m_checkCode, m_editCode);
}

bool CFreqCodeSetDialog::ReadValue(CButton& box, CEdit& edit, int low, int high, const char* message, int& value)
{
    // Stored before the tests, so an unticked box succeeds with -255 whatever its edit holds.
    value = -255;
    if (box.GetCheck() != BST_CHECKED)
        return true;
    CString text;
    edit.GetWindowText(text);
    text.Trim();
    // A leading number is read as it stands ("12ab" is 12); no digit at all is no number.
    const long number = std::atol(text.GetString());
    // The first-character test turns down "abc", which std::atol reads as 0, a valid code; it also
    // refuses any sign, so "-5" and "+5" both fail.
    if (text.IsEmpty() || !std::isdigit(static_cast<unsigned char>(text[0])) || number < low || number > high) {
        MessageBox(message, kProductCaption, MB_ICONERROR);
        edit.SetFocus();
        return false;
    }
    value = static_cast<int>(number);
    return true;
}

void CFreqCodeSetDialog::OnOK()
{
    // Locals take the values first, so a refused code leaves both members as they were even when
    // the channel was good. The || stops at the first refusal, so one message at most is shown.
    int channel = -255;
    int code = -255;
    if (!ReadValue(m_checkChannel, m_editChannel, 1, 16382, "主频点值应为1～16382之间的整数!", channel) ||
        !ReadValue(m_checkCode, m_editCode, 0, 127, "扰码值应为0～127之间的整数!", code))
        return;
    m_nChannel = channel;
    m_nCode = code;
    CDialog::OnOK();
}
