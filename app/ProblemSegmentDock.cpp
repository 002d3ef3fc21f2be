/*
 * Fills a two-level tree from the analysis and turns an activated segment into a signal. Each
 * segment item carries its category and number, so the dock keeps no pointer to the analysis after
 * Show. The refresh button only emits a signal; the list changes when Show is called again.
 */
#include "ProblemSegmentDock.h"

#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "feedsource/analysis/CAutomaticCoverageAnalysisData.h"

namespace {

// The categories' names, in category order.
const char* const kCategoryNames[CAutomaticCoverageAnalysisData::kCategories] = {
    "弱覆盖", "过覆盖", "强干扰", "针尖覆盖", "下行无主覆盖", "漏加同频邻区", "室内信号泄漏"};

constexpr int kCategoryRole = Qt::UserRole;
constexpr int kSegmentRole = Qt::UserRole + 1;

}  // namespace

ProblemSegmentDock::ProblemSegmentDock(QWidget* parent)
    : QDockWidget(QStringLiteral("问题路段"), parent), m_tree(new QTreeWidget)
{
    setObjectName(QStringLiteral("ProblemSegments"));
    m_tree->setHeaderLabels({QStringLiteral("问题类别 / 路段"), QStringLiteral("路段数")});
    auto* refresh = new QPushButton(QStringLiteral("刷新"));
    // Made without a parent: the layout gives the button and the tree to body, and setWidget gives
    // body to the dock, which then owns them all.
    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(refresh);
    layout->addWidget(m_tree);
    setWidget(body);
    connect(refresh, &QPushButton::clicked, this, &ProblemSegmentDock::RefreshChosen);
    connect(m_tree, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        // A category item has no segment data, so activating one emits nothing.
        const QVariant segment = item->data(0, kSegmentRole);
        if (segment.isValid())
            emit SegmentChosen(item->data(0, kCategoryRole).toInt(), segment.toInt());
    });
}

void ProblemSegmentDock::Show(CAutomaticCoverageAnalysisData* analysis)
{
    m_tree->clear();
    if (!analysis)
        return;
    for (int category = 0; category < CAutomaticCoverageAnalysisData::kCategories; ++category) {
        const int count = analysis->GetSegmentCount(category);
        auto* item = new QTreeWidgetItem(m_tree, {QString::fromUtf8(kCategoryNames[category]), QString::number(count)});
        // Segments are numbered from 1: a count of 3 gives 1, 2 and 3, and the signal carries that
        // same number.
        for (int segment = 1; segment <= count; ++segment) {
            auto* child = new QTreeWidgetItem(item, {QStringLiteral("路段 %1").arg(segment)});
            child->setData(0, kCategoryRole, category);
            child->setData(0, kSegmentRole, segment);
        }
    }
}
