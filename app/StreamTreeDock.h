#pragma once
// The data tree beside the map windows: one item per loaded log, under it its streams
// with their network and message count, under each stream its parameters.

#include <QDockWidget>

class IServiceManager;
class QTreeWidget;

class StreamTreeDock : public QDockWidget {
    Q_OBJECT
public:
    explicit StreamTreeDock(QWidget* parent);

    // Rebuilds the tree from the logs the services hold now.
    void Show(IServiceManager& services);
    QTreeWidget* Tree() const { return m_tree; }

private:
    QTreeWidget* m_tree;
};
