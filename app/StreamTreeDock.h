#pragma once
// The data tree beside the map windows: one item per loaded log, under it its streams
// with their network and message count, under each stream its parameters, which can be opened
// to show them on the map. Its context menu closes the log of the current item.

#include <QDockWidget>

class IServiceManager;
class QAction;
class QTreeWidget;

class StreamTreeDock : public QDockWidget {
    Q_OBJECT
public:
    explicit StreamTreeDock(QWidget* parent);

    // Rebuilds the tree from the logs the services hold now.
    void Show(IServiceManager& services);
    QTreeWidget* Tree() const { return m_tree; }
    // The context menu's item that closes the log of the current item; disabled without one.
    QAction* CloseLogAction() const { return m_closeLog; }

signals:
    // A parameter item was opened (double-clicked, or Enter).
    void ParameterChosen(const QString& stream, const QString& parameter);
    // A stream item was opened: its events are to be shown.
    void StreamChosen(const QString& stream);
    // A log item was opened (its path): its trace is to be shown.
    void LogChosen(const QString& log);
    // The log (its path) is to be closed.
    void LogCloseChosen(const QString& log);

private:
    QTreeWidget* m_tree;
    QAction* m_closeLog;
};
