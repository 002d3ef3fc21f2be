#include "StreamTreeDock.h"

#include <QAction>
#include <QHeaderView>
#include <QMimeData>
#include <QTreeWidget>

#include "afx/core/GlobalMemory.h"
#include "afx/transfer/COleDataSource.h"
#include "basekit/transfer/LegendDropRecord.h"
#include "feedsource/IDataStream.h"
#include "feedsource/ILogFile.h"
#include "feedsource/IServiceManager.h"
#include "feedsource/stream/CDataStream.h"

#include <cstring>

namespace {

// The drop record kinds of the tree's items: a measured parameter and a stream's events.
constexpr int kParameterKind = 12;
constexpr int kEventsKind = 15;
constexpr int kKindRole = Qt::UserRole;
constexpr int kStreamRole = Qt::UserRole + 1;

// Drags its parameter and event items as the host's drop records, which a map window's legend
// shows as layers.
class DataTreeWidget : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;

protected:
    QStringList mimeTypes() const override
    {
        COleDataSource probe;
        probe.CacheGlobalData(CF_HDROP, GlobalAlloc(GHND, 1));
        return probe.CreateMimeData()->formats();
    }

    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override
    {
        std::vector<LegendDropRecord> records;
        for (const QTreeWidgetItem* item : items) {
            const int kind = item->data(0, kKindRole).toInt();
            if (kind == 0)
                continue;
            LegendDropRecord record;
            record.kind = kind;
            record.stream = CString(item->data(0, kStreamRole).toString().toUtf8().constData());
            record.param = CString(item->text(0).toUtf8().constData());
            records.push_back(record);
        }
        if (records.empty())
            return nullptr;
        const std::vector<unsigned char> bytes = WriteLegendDropBlock(records);
        HGLOBAL block = GlobalAlloc(GHND, bytes.size());
        std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
        GlobalUnlock(block);
        COleDataSource data;
        data.CacheGlobalData(CF_HDROP, block);
        return data.CreateMimeData().release();
    }
};

// The log item an item stands under (itself for a log item).
QTreeWidgetItem* LogItemOf(QTreeWidgetItem* item)
{
    while (item && item->parent())
        item = item->parent();
    return item;
}

QTreeWidgetItem* DraggableItem(QTreeWidgetItem* parent, const QString& text, int kind, const CString& stream)
{
    auto* item = new QTreeWidgetItem(parent, {text});
    item->setData(0, kKindRole, kind);
    item->setData(0, kStreamRole, stream.ToQString());
    item->setFlags(item->flags() | Qt::ItemIsDragEnabled);
    return item;
}

}  // namespace

StreamTreeDock::StreamTreeDock(QWidget* parent)
    : QDockWidget(QStringLiteral("数据"), parent), m_tree(new DataTreeWidget(this)),
      m_closeLog(new QAction(QStringLiteral("关闭日志(&C)"), m_tree))
{
    setObjectName(QStringLiteral("dataTree"));
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    m_tree->setColumnCount(3);
    m_tree->setHeaderLabels({QStringLiteral("名称"), QStringLiteral("网络"), QStringLiteral("消息数")});
    m_tree->header()->setStretchLastSection(false);
    m_tree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_tree->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_tree->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    m_tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_tree->setDragEnabled(true);
    m_tree->setDragDropMode(QAbstractItemView::DragOnly);
    setWidget(m_tree);
    setMinimumWidth(320);
    m_closeLog->setEnabled(false);
    m_tree->addAction(m_closeLog);
    m_tree->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(m_tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { m_closeLog->setEnabled(current != nullptr); });
    connect(m_closeLog, &QAction::triggered, this, [this] {
        if (QTreeWidgetItem* log = LogItemOf(m_tree->currentItem()))
            emit LogCloseChosen(log->toolTip(0));
    });
    connect(m_tree, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        if (!item)
            return;
        const int kind = item->data(0, kKindRole).toInt();
        if (!item->parent())
            emit LogChosen(item->toolTip(0));
        else if (kind == kEventsKind)
            emit StreamChosen(item->data(0, kStreamRole).toString());
        else if (kind == kParameterKind)
            emit ParameterChosen(item->data(0, kStreamRole).toString(), item->text(0));
    });
}

void StreamTreeDock::Show(IServiceManager& services)
{
    m_tree->clear();
    for (const auto& [path, log] : services.GetLogFileList()) {
        auto* logItem = new QTreeWidgetItem(m_tree, {log->GetDisplayName().ToQString()});
        logItem->setToolTip(0, path.ToQString());
        for (const auto& [name, stream] : log->GetStreams()) {
            auto* streamItem = new QTreeWidgetItem(logItem, {name.ToQString(), stream->GetProtocolName().ToQString(),
                                                             QString::number(stream->GetMessageCount())});
            // Long names (a scanner's numbered parameters) are cut off in the narrow tree: the
            // tooltips give them whole.
            streamItem->setToolTip(0, name.ToQString());
            // The parameters the stream carries, in the log's column order, then its events.
            if (const auto* data = dynamic_cast<const CDataStream*>(stream)) {
                for (size_t i = 0; i < data->Data().ColumnCount(); ++i) {
                    const QString parameterName = QString::fromStdString(data->Data().Column(i).Name());
                    QTreeWidgetItem* parameter = DraggableItem(streamItem, parameterName, kParameterKind, name);
                    parameter->setToolTip(0, parameterName + QStringLiteral("\n双击在当前地图窗口中显示"));
                }
            }
            DraggableItem(streamItem, QStringLiteral("事件"), kEventsKind, name);
        }
        logItem->setExpanded(true);
    }
    // Drawn anew at once: the view's own repaint waits for its delayed layout, and after a map
    // window closed with a log the rows that went were seen to stay on the screen.
    m_tree->viewport()->update();
}
