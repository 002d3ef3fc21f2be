#pragma once
// Internal: the widget of a tree control. It holds all of the tree's state (items with
// their data, images, state images and row heights, image lists, the drop highlight), so
// every CTreeCtrl view of the widget agrees, and it sends the tree's notifications to its
// parent window: NM_CLICK, NM_DBLCLK, NM_RCLICK, NM_CUSTOMDRAW, TVN_SELCHANGED,
// TVN_BEGINDRAG, TVN_KEYDOWN, TVN_ITEMEXPANDED.
//
// Coordinates handed in and out are the control's client coordinates (the widget's own),
// also on the custom-draw DC; the item view paints in its viewport, which sits inside.
//
// A click on a check box is told to the parent (NM_CLICK) while the box still shows its
// old state; the box flips afterwards unless the handler set the check itself.

#include <QTreeWidget>

#include "afx/controls/tree/TreeViewDefs.h"

class CImageList;

class TreeViewWidget : public QTreeWidget {
public:
    TreeViewWidget(DWORD style, QWidget* parent);

    static QTreeWidgetItem* Item(HTREEITEM h) { return reinterpret_cast<QTreeWidgetItem*>(h); }
    static HTREEITEM Handle(const QTreeWidgetItem* item)
    {
        return reinterpret_cast<HTREEITEM>(const_cast<QTreeWidgetItem*>(item));
    }

    QTreeWidgetItem* InsertItem(const TVITEMEX& item, HTREEITEM parent, HTREEITEM insertAfter);
    void DeleteItem(QTreeWidgetItem* item);
    void DeleteAllItems();

    // Item fields as TVITEMEX names them (mask selects; TVIF_STATE uses stateMask).
    void GetItem(QTreeWidgetItem* item, TVITEMEX& out) const;
    void SetItem(QTreeWidgetItem* item, const TVITEMEX& in);
    UINT GetState(QTreeWidgetItem* item, UINT mask) const;
    void SetState(QTreeWidgetItem* item, UINT state, UINT mask);
    static LPARAM GetData(const QTreeWidgetItem* item);

    // The selected (caret) item and the drop highlight; null clears.
    void SelectItem(QTreeWidgetItem* item);
    QTreeWidgetItem* SelectedItem() const;
    void SetDropHilite(QTreeWidgetItem* item);
    QTreeWidgetItem* DropHilite() const { return m_dropHilite; }

    // Hit test at a client point: TVHT_* flags and the item (null when none).
    UINT HitTest(QPoint client, QTreeWidgetItem** hitItem) const;
    // The item's row (whole width) or its label, in client coordinates; empty when the item
    // is not shown (collapsed away).
    QRect ItemRect(QTreeWidgetItem* item, bool textOnly) const;

    CImageList* SetImageList(CImageList* list, int kind);
    CImageList* ImageList(int kind) const { return kind == TVSIL_STATE ? m_stateImages : m_normalImages; }
    void SetStandardRowHeight(int height);
    int StandardRowHeight() const;
    bool HasCheckBoxes() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // Adds the dotted lines of TVS_HASLINES to the style's expand buttons.
    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;

private:
    friend class TreeItemDelegate;
    struct RowColours {
        QColor text;
        QColor back;
    };

    QPoint ToClient(QPoint viewportPoint) const;
    QPoint ToViewport(QPoint clientPoint) const;
    // The item's cell as its delegate lays it out (viewport coordinates).
    QStyleOptionViewItem ItemOption(QTreeWidgetItem* item) const;
    QRect LabelRect(QTreeWidgetItem* item) const;  // viewport coordinates
    QRect CheckRect(QTreeWidgetItem* item) const;
    QRect IconRect(QTreeWidgetItem* item) const;
    bool IsUnder(const QTreeWidgetItem* item, const QTreeWidgetItem* ancestor) const;
    void ForgetItem(const QTreeWidgetItem* item);
    void ToggleCheck(QTreeWidgetItem* item);
    LRESULT SendSimpleNotify(UINT code);
    void SendSelectionChanged();
    void SendExpanded(QTreeWidgetItem* item, UINT action);
    void FillItemRecord(QTreeWidgetItem* item, TVITEM& out) const;
    LRESULT SendCustomDraw(QPainter* painter, DWORD stage, QTreeWidgetItem* item, const QRect& rowRect,
                           RowColours* colours) const;

    CImageList* m_normalImages = nullptr;
    CImageList* m_stateImages = nullptr;
    QTreeWidgetItem* m_dropHilite = nullptr;
    QTreeWidgetItem* m_lastSelected = nullptr;  // itemOld of the next TVN_SELCHANGED
    QTreeWidgetItem* m_pressedItem = nullptr;
    QPoint m_pressPoint;
    UINT m_pressHit = 0;
    UINT m_selectAction = TVC_UNKNOWN;
    bool m_dragStarted = false;
    bool m_afterDoubleClick = false;
    bool m_programmaticExpand = false;
    int m_rowHeight = 0;  // 0: the natural height of the font
    // Per-paint custom-draw state: what the pre-paint answer asked for, and the colours
    // the owner chose for the row being drawn.
    mutable LRESULT m_paintRequest = 0;
    mutable const RowColours* m_rowColours = nullptr;
};

// The widget of a tree control, for the dialog-template factory and CTreeCtrl::Create.
QWidget* CreateTreeViewWidget(DWORD style, QWidget* parent);
