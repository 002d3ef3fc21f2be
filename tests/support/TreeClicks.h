#pragma once
// Mouse clicks on a tree control as a user makes them, with the cursor where the handler reads it.

#include <QApplication>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <optional>
#include <utility>

#include "afx/controls/tree/CTreeCtrl.h"
#include "afx/window/Keyboard.h"

namespace tree_clicks {

// Clicks at a client point of the tree.
inline void ClickAt(CTreeCtrl& tree, CPoint client, Qt::MouseButton button = Qt::LeftButton)
{
    QWidget* viewport = static_cast<QTreeWidget*>(tree.GetWidget())->viewport();
    const QPoint local = viewport->mapFrom(tree.GetWidget(), QPoint(client.x, client.y));
    const QPoint global = viewport->mapToGlobal(local);
    afx::testing::SetCursorPosition(std::make_pair(global.x(), global.y()));
    QTest::mouseClick(viewport, button, Qt::NoModifier, local);
}

// The centre of the item's check box, found by hit testing along its row.
inline CPoint StateIconPoint(CTreeCtrl& tree, HTREEITEM item)
{
    CRect row;
    tree.GetItemRect(item, &row, FALSE);
    for (int x = row.left; x < row.right; ++x) {
        UINT flags = 0;
        if (tree.HitTest(CPoint(x, row.CenterPoint().y), &flags) == item && (flags & TVHT_ONITEMSTATEICON))
            return CPoint(x + 3, row.CenterPoint().y);
    }
    ADD_FAILURE() << "no state icon";
    return CPoint(0, 0);
}

inline CPoint LabelPoint(CTreeCtrl& tree, HTREEITEM item)
{
    CRect label;
    tree.GetItemRect(item, &label, TRUE);
    return label.CenterPoint();
}

}  // namespace tree_clicks
