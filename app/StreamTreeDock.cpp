#include "StreamTreeDock.h"

#include <QHeaderView>
#include <QTreeWidget>

#include "feedsource/IDataStream.h"
#include "feedsource/ILogFile.h"
#include "feedsource/IServiceManager.h"
#include "feedsource/stream/CDataStream.h"

StreamTreeDock::StreamTreeDock(QWidget* parent) : QDockWidget(QStringLiteral("数据"), parent), m_tree(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("dataTree"));
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    m_tree->setColumnCount(3);
    m_tree->setHeaderLabels({QStringLiteral("名称"), QStringLiteral("网络"), QStringLiteral("消息数")});
    m_tree->header()->setStretchLastSection(false);
    m_tree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_tree->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_tree->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    setWidget(m_tree);
    setMinimumWidth(320);
    connect(m_tree, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        // Parameters stand at the third level: log, stream, parameter.
        if (!item)
            return;
        if (!item->parent())
            emit LogChosen(item->toolTip(0));
        else if (!item->parent()->parent())
            emit StreamChosen(item->text(0));
        else
            emit ParameterChosen(item->parent()->text(0), item->text(0));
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
            // The parameters the stream carries, in the log's column order.
            if (const auto* data = dynamic_cast<const CDataStream*>(stream)) {
                for (size_t i = 0; i < data->Data().ColumnCount(); ++i) {
                    auto* parameter = new QTreeWidgetItem(streamItem, {QString::fromStdString(data->Data().Column(i).Name())});
                    parameter->setToolTip(0, QStringLiteral("双击在当前地图窗口中显示"));
                }
            }
        }
        logItem->setExpanded(true);
    }
}
