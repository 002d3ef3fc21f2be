/*
 * Places a combo box or line edit over a cell and carries its result back into the list. The open
 * functions create the widget, tie a filter object to it and let Place show it. Key, focus and
 * choice events then end in Commit or Cancel, and m_done lets only the first of them count.
 */
#include "afx/controls/list/InPlaceCellEditor.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include "afx/controls/list/CListCtrlEx.h"
#include "afx/controls/list/ListViewWidget.h"

namespace {

// Current finds the open editor among the viewport's children by this name; no other record of it
// is kept.
const char* const kEditorName = "geopaneCellEditor";

}  // namespace

// The editor is the parent, so deleting the widget deletes this object too. The persistent index
// follows the cell when rows are inserted or removed above it.
InPlaceCellEditor::InPlaceCellEditor(ListViewWidget* list, QWidget* editor, int row, int column)
    : QObject(editor), m_list(list), m_editor(editor), m_cell(list->model()->index(row, column))
{
    editor->installEventFilter(this);
}

QWidget* InPlaceCellEditor::Current(const ListViewWidget* list)
{
    for (QWidget* child : list->viewport()->findChildren<QWidget*>(kEditorName, Qt::FindDirectChildrenOnly)) {
        if (!child->property("closing").toBool())
            return child;
    }
    return nullptr;
}

void InPlaceCellEditor::Place(ListViewWidget* list, QWidget* editor, int row, int column)
{
    if (QWidget* previous = Current(list)) {
        // Marked at once, because deletion waits for the event loop and Current would still find
        // the old editor until then.
        previous->setProperty("closing", true);
        previous->deleteLater();
    }
    editor->setObjectName(kEditorName);
    const QRect cell = list->CellRect(row, column, column == 0 ? LVIR_LABEL : LVIR_BOUNDS);
    // CellRect counts from the list's corner, but the editor is a child of the viewport. With the
    // viewport at y 24, a cell at y 44 goes to y 20.
    editor->setGeometry(cell.translated(-list->viewport()->pos()));
    editor->show();
    editor->setFocus();
}

void InPlaceCellEditor::OpenChoices(ListViewWidget* list, int row, int column, const QStringList& choices)
{
    auto* combo = new QComboBox(list->viewport());
    combo->addItems(choices);
    // A cell text that is not among the choices gives -1, and the box opens with nothing selected.
    combo->setCurrentIndex(static_cast<int>(choices.indexOf(list->Row(row)->text(column))));
    auto* editor = new InPlaceCellEditor(list, combo, row, column);
    QObject::connect(combo, &QComboBox::activated, editor,
                     [editor, combo](int index) { editor->Commit(combo->itemText(index)); });
    Place(list, combo, row, column);
    combo->showPopup();
}

void InPlaceCellEditor::OpenEdit(ListViewWidget* list, int row, int column)
{
    auto* edit = new QLineEdit(list->Row(row)->text(column), list->viewport());
    edit->selectAll();
    new InPlaceCellEditor(list, edit, row, column);
    Place(list, edit, row, column);
}

bool InPlaceCellEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_editor || m_done)
        return false;
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            Cancel();
            return true;
        }
        if (auto* edit = qobject_cast<QLineEdit*>(m_editor); edit && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            Commit(edit->text());
            return true;
        }
    }
    else if (event->type() == QEvent::FocusOut) {
        // Leaving an edit keeps what was typed; a choice list closes only when its own
        // drop-down is not what took the focus.
        if (auto* edit = qobject_cast<QLineEdit*>(m_editor))
            Commit(edit->text());
        else if (auto* combo = qobject_cast<QComboBox*>(m_editor); combo && !combo->view()->isVisible())
            Cancel();
    }
    // Other events, focus loss included, still reach the widget's own handling.
    return false;
}

void InPlaceCellEditor::Cancel()
{
    // Set before the focus moves: handing it to the list sends the editor a FocusOut, which would
    // otherwise commit after Escape.
    m_done = true;
    m_editor->setProperty("closing", true);
    m_editor->deleteLater();
    m_list->setFocus();
}

void InPlaceCellEditor::Commit(const QString& text)
{
    if (m_done)
        return;
    // Closing first means the parent's handler no longer finds this editor open. Deletion is
    // deferred, so the members stay usable below.
    Cancel();
    // The row was removed while the editor was open, so there is no cell to write to and the
    // parent is not told.
    if (!m_cell.isValid())
        return;
    const int row = m_cell.row();
    const int column = m_cell.column();
    m_list->Row(row)->setText(column, text);
    if (CWnd* parent = CWnd::FromHandle(m_list->parentWidget()))
        parent->SendMessage(WM_CELL_EDITED, static_cast<WPARAM>(row), static_cast<LPARAM>(column));
}
