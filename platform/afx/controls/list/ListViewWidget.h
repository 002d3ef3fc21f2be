#pragma once
// Internal: the widget of a report list (CListCtrl).
//
// A QTreeWidget without tree decoration: one top-level item is one row, its columns are
// the sub-items, and its header is the list's header. A tree widget was chosen over a
// table widget because a report row is one record (item data, state, check box belong to
// the row), selection works on whole rows, and there is no row header to hide.
//
// The widget holds all of the list's state (column formats, extended style, item data and
// states, the image lists), so every CListCtrl view of it agrees, and it sends the list's
// notifications to its parent: NM_CLICK, NM_DBLCLK, NM_RCLICK (NMITEMACTIVATE),
// LVN_ITEMCHANGED (NMLISTVIEW, for each row whose state changed, also by the program),
// LVN_COLUMNCLICK, LVN_KEYDOWN and NM_CUSTOMDRAW with item and sub-item stages.
// Coordinates are client coordinates of the control: the header lies at their top.

#include <QFont>
#include <QTreeWidget>
#include <functional>
#include <optional>

#include "afx/controls/CustomDraw.h"
#include "afx/controls/list/ListViewDefs.h"

class CImageList;

class ListViewWidget : public QTreeWidget {
public:
    ListViewWidget(DWORD style, QWidget* parent);

    // Row roles (column 0 of a row's item).
    static constexpr int DataRole = Qt::UserRole + 1;
    static constexpr int ImageRole = Qt::UserRole + 2;
    static constexpr int StateImageRole = Qt::UserRole + 3;
    static constexpr int NotifiedStateRole = Qt::UserRole + 4;  // state last told by LVN_ITEMCHANGED
    // Cell roles of the lists with per-cell editors (any column of a row's item).
    static constexpr int CellCheckRole = Qt::UserRole + 5;  // -1 or absent: no box, 0 unticked, 1 ticked
    static constexpr int CellChoicesRole = Qt::UserRole + 6;  // QStringList of a drop-down in the cell
    static constexpr int CellEditableRole = Qt::UserRole + 7;  // the cell takes an in-place edit
    static constexpr int RowReadOnlyRole = Qt::UserRole + 8;  // column 0: the row refuses in-place editors

    int ColumnFormat(int column) const;
    void SetColumnFormat(int column, int format);
    int InsertColumn(int column, const QString& heading, int format, int width);
    bool DeleteColumn(int column);

    QTreeWidgetItem* Row(int row) const { return topLevelItem(row); }
    int RowOf(const QTreeWidgetItem* item) const;
    int InsertRow(int row, const QString& text);
    bool DeleteRow(int row);
    void DeleteAllRows();

    UINT GetState(int row, UINT mask) const;
    void SetState(int row, UINT state, UINT mask);

    DWORD ExtendedStyle() const { return m_extendedStyle; }
    void SetExtendedStyle(DWORD style);
    CImageList* SetImageList(CImageList* list, int kind);

    // Hit test at a client point: LVHT_* flags, the row (-1) and the column (-1).
    UINT HitTest(QPoint client, int* row, int* column) const;
    // A cell's rectangle (column 0 with LVIR_BOUNDS: the whole row), client coordinates.
    QRect CellRect(int row, int column, int part) const;
    QPoint ToClient(QPoint viewportPoint) const;
    QPoint ToViewport(QPoint clientPoint) const;

    // Per-cell behaviour of the controls built on the list, run for a left click in a
    // cell: at the press (after the selection changed, before NM_CLICK; check boxes) and
    // after NM_CLICK went out when the button is released over the same cell (in-place
    // editors, which the parent's click handler may have allowed or refused).
    enum class CellClickPhase { Press, AfterClick };
    using CellClickHandler = std::function<void(int row, int column, CellClickPhase phase)>;
    void SetCellClickHandler(CellClickHandler handler) { m_cellClick = std::move(handler); }
    void SetKeepSelectionOnClick(bool keep) { m_keepSelection = keep; }

    // Custom draw of one cell, run by the delegate.
    struct CellLook {
        QColor text;
        QColor back;
        std::optional<QFont> font;
        bool skip = false;
    };
    CellLook AskCellLook(QPainter* painter, int row, int column, const QRect& cellRect) const;
    bool WantsSubItemDraw() const { return m_itemRequest & CDRF_NOTIFYSUBITEMDRAW; }
    const CellLook& RowLook() const { return m_rowLook; }
    CImageList* ImageList(int kind) const { return kind == LVSIL_STATE ? m_stateImages : m_smallImages; }

    void NotifyStateChanges(const QList<QTreeWidgetItem*>& items);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    UINT CurrentState(QTreeWidgetItem* item) const;
    // The cell as its delegate lays it out (viewport coordinates).
    QStyleOptionViewItem CellOption(const QModelIndex& index) const;
    LRESULT SendActivate(UINT code, QPoint client);
    LRESULT SendCustomDraw(QPainter* painter, DWORD stage, int row, int column, const QRect& rect,
                           CellLook* look) const;

    DWORD m_extendedStyle = 0;
    QList<int> m_formats;
    CImageList* m_smallImages = nullptr;
    CImageList* m_stateImages = nullptr;
    CellClickHandler m_cellClick;
    bool m_keepSelection = false;
    bool m_afterDoubleClick = false;
    int m_pressRow = -1;
    int m_pressColumn = -1;
    // Per-paint custom-draw state: the pre-paint answer, the answer for the row being drawn
    // and the colours chosen for it.
    mutable LRESULT m_paintRequest = 0;
    mutable LRESULT m_itemRequest = 0;
    mutable CellLook m_rowLook;
};

QWidget* CreateListViewWidget(DWORD style, QWidget* parent);
