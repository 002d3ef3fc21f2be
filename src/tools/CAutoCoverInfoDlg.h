#pragma once
// The automatic coverage verify tool's window (dialog 2122): a list of rows as parameter and
// value, in one of two modes: the serving cell's configuration (1) or a problem segment (2). A
// mode sets the window's title, the widths of the window, list and columns, and the row names;
// the values are filled by name. Modeless, shown without taking the focus.

#include "afx/controls/list/CListCtrl.h"
#include "afx/dialogs/CDialog.h"

#include <map>

class CAutoCoverInfoDlg : public CDialog {
public:
    enum { IDD = 2122 };

    explicit CAutoCoverInfoDlg(CWnd* parent = nullptr);

    // Makes the window from the plug-in's own template, hidden until it is shown.
    using CDialog::Create;
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr) override;

    // Nothing when the mode is the current one; a mode other than 1 and 2 leaves an empty list.
    void SetMode(int mode);
    // Each row's value by its name; a row the map lacks gets an empty text.
    void SetValues(const std::map<CString, CString>& values);

    [[nodiscard]] int GetMode() const noexcept { return m_nMode; }
    [[nodiscard]] CListCtrl& GetList() noexcept { return m_list; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

private:
    CListCtrl m_list;
    int m_nMode = 0;
    std::map<CString, int> m_rowIndexes;
};
