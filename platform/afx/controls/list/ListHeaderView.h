#pragma once
// Internal: the header of a report list. It asks the header's window object for its
// height (HDM_LAYOUT, which a subclass may answer with a taller header) and lets it draw
// the items that carry HDF_OWNERDRAW (CHeaderCtrl::DrawItem), and it keeps the items'
// header formats and parameters. GetHeaderCtrl hands out the window object that
// subclassed the header, else one the header view keeps for itself.

#include <QHeaderView>
#include <QMap>
#include <memory>

#include "afx/controls/list/HeaderDefs.h"

class CHeaderCtrl;

class ListHeaderView : public QHeaderView {
public:
    explicit ListHeaderView(QWidget* parent);
    ~ListHeaderView() override;

    CHeaderCtrl* HeaderCtrl();
    int Format(int section) const;
    void SetFormat(int section, int format);
    LPARAM Param(int section) const { return m_params.value(section, 0); }
    void SetParam(int section, LPARAM param) { m_params[section] = param; }
    // The height the header has without a subclass's layout.
    int StandardHeight() const { return QHeaderView::sizeHint().height(); }

    QSize sizeHint() const override;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    CHeaderCtrl* Subclass() const;

    QMap<int, int> m_formats;
    QMap<int, LPARAM> m_params;
    std::unique_ptr<CHeaderCtrl> m_ownCtrl;
};
