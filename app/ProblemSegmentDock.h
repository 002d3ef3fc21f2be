#pragma once
// The list of the automatic coverage analysis's problem segments beside the map windows: under
// each of the seven categories (with its count) its segments; opening a segment chooses it in the
// analysis, and the problem layers of that category follow. It shows the analysis of the active
// stream as it is when refreshed (its button, a change of the active stream, or the analysis made
// anew).

#include <QDockWidget>

class CAutomaticCoverageAnalysisData;
class QTreeWidget;

class ProblemSegmentDock : public QDockWidget {
    Q_OBJECT
public:
    explicit ProblemSegmentDock(QWidget* parent);

    // Rebuilds the list from the analysis; empty without one.
    void Show(CAutomaticCoverageAnalysisData* analysis);
    QTreeWidget* Tree() const { return m_tree; }

signals:
    // A segment item was opened.
    void SegmentChosen(int category, int segment);
    // The refresh button was pressed.
    void RefreshChosen();

private:
    QTreeWidget* m_tree;
};
