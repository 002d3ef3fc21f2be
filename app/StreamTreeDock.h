#pragma once
// The data tree beside the map windows: one item per loaded log, under it its streams
// with their network and message count, under each stream its parameters, which can be opened
// to show them on the map.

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

signals:
    // A parameter item was opened (double-clicked, or Enter).
    void ParameterChosen(const QString& stream, const QString& parameter);

private:
    QTreeWidget* m_tree;
};
