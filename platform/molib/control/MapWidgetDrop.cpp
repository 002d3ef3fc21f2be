// Files dragged onto the map window from outside (a file manager, the desktop).

#include "molib/control/MapWidget.h"

#include "molib/control/CMap1.h"

#include <QCursor>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <utility>

namespace moLib {
namespace {

// The local files among the dragged items, in their order; other URLs are left out.
std::vector<CString> LocalFilesOf(const QMimeData* data)
{
    std::vector<CString> files;
    if (!data)
        return files;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            files.push_back(CString::FromQString(url.toLocalFile()));
    }
    return files;
}

Qt::DropAction ActionOf(long effect)
{
    switch (effect) {
    case DropEffect::Copy: return Qt::CopyAction;
    case DropEffect::Move: return Qt::MoveAction;
    case DropEffect::Link: return Qt::LinkAction;
    default: return Qt::IgnoreAction;
    }
}

long PixelOf(double coordinate)
{
    return static_cast<long>(coordinate);
}

}  // namespace

void MapWidget::AnswerDrag(QDragMoveEvent* event, short state)
{
    const QPointF at = event->position();
    const long effect = m_map.FireDragOver(m_dragFiles, PixelOf(at.x()), PixelOf(at.y()), state);
    const Qt::DropAction action = ActionOf(effect);
    // An effect the drag's source does not offer cannot be used: the drag is refused.
    if (action == Qt::IgnoreAction || !(event->possibleActions() & action)) {
        m_dragEffect = DropEffect::None;
        event->ignore();
        return;
    }
    m_dragEffect = effect;
    event->setDropAction(action);
    event->accept();
}

void MapWidget::dragEnterEvent(QDragEnterEvent* event)
{
    m_dragFiles = LocalFilesOf(event->mimeData());
    AnswerDrag(event, DragState::Enter);
    // Accepted whatever the owner answered, so that the moves follow and the owner may still
    // accept at another position; a refusal shows as the enter's ignored drop action.
    if (!event->isAccepted()) {
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
    }
}

void MapWidget::dragMoveEvent(QDragMoveEvent* event)
{
    AnswerDrag(event, DragState::Over);
}

void MapWidget::dragLeaveEvent(QDragLeaveEvent* event)
{
    const QPoint at = mapFromGlobal(QCursor::pos());
    (void)m_map.FireDragOver(m_dragFiles, at.x(), at.y(), DragState::Leave);
    m_dragFiles.clear();
    m_dragEffect = DropEffect::None;
    event->accept();
}

void MapWidget::dropEvent(QDropEvent* event)
{
    const long effect = m_dragEffect;
    m_dragEffect = DropEffect::None;
    if (effect == DropEffect::None) {
        event->ignore();
        m_dragFiles.clear();
        return;
    }
    const std::vector<CString> files = std::exchange(m_dragFiles, {});
    event->setDropAction(ActionOf(effect));
    event->accept();
    const QPointF at = event->position();
    m_map.FireDragDrop(files, PixelOf(at.x()), PixelOf(at.y()));
}

}  // namespace moLib
