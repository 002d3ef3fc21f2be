#pragma once
// Internal: the widget of a dialog. Qt's own ways of closing a dialog (Escape reaching
// QDialog, accept/reject) become the commands the system's dialogs send instead,
// IDCANCEL and IDOK, so that they run through the dialog's message map.

#include <QDialog>

namespace afx {

class DialogWidget : public QDialog {
public:
    using QDialog::QDialog;

    void accept() override;
    void reject() override;

private:
    void SendCommand(int id);
};

}  // namespace afx
