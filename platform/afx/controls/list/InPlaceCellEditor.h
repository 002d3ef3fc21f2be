#pragma once
// Internal: an editor over one cell of a report list, either a drop-down list of choices
// or a one-line edit. Picking a choice, or Enter in (or leaving) the edit, puts the text
// into the cell and sends WM_CELL_EDITED (wParam row, lParam column) to the list's parent;
// Escape leaves the cell as it was. One editor at a time: opening one closes the last.

#include <QObject>
#include <QPersistentModelIndex>
#include <QStringList>

#include "afx/core/Types.h"

class ListViewWidget;
class QWidget;

class InPlaceCellEditor : public QObject {
public:
    static void OpenChoices(ListViewWidget* list, int row, int column, const QStringList& choices);
    static void OpenEdit(ListViewWidget* list, int row, int column);
    // The editor open on the list, null when none.
    static QWidget* Current(const ListViewWidget* list);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    InPlaceCellEditor(ListViewWidget* list, QWidget* editor, int row, int column);
    static void Place(ListViewWidget* list, QWidget* editor, int row, int column);
    void Commit(const QString& text);
    void Cancel();

    ListViewWidget* m_list;
    QWidget* m_editor;
    QPersistentModelIndex m_cell;
    bool m_done = false;
};
