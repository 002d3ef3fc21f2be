/*
 * Collects memory blocks as MIME data and offers them to a drag or the clipboard. Blocks go into
 * m_data through CacheGlobalData; DoDragDrop and SetClipboard each send out a fresh copy from
 * CreateMimeData. Qt takes ownership of that copy, so the source keeps its own data and can be
 * used again.
 */
#include "afx/transfer/COleDataSource.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDrag>
#include <QMimeData>
#include <QWidget>

#include "afx/transfer/DragDropHooks.h"
#include "afx/transfer/MimeFormats.h"

IMPLEMENT_DYNAMIC(COleDataSource, CObject)

namespace {

afx::DragDropHook& Hook()
{
    static afx::DragDropHook hook;
    return hook;
}

Qt::DropActions ToQtActions(DWORD effects)
{
    Qt::DropActions actions;
    if (effects & DROPEFFECT_COPY)
        actions |= Qt::CopyAction;
    if (effects & DROPEFFECT_MOVE)
        actions |= Qt::MoveAction;
    if (effects & DROPEFFECT_LINK)
        actions |= Qt::LinkAction;
    return actions;
}

DROPEFFECT FromQtAction(Qt::DropAction action)
{
    switch (action) {
    case Qt::CopyAction: return DROPEFFECT_COPY;
    // TargetMoveAction means the target itself moved the data; callers see it as a plain move.
    case Qt::MoveAction:
    case Qt::TargetMoveAction: return DROPEFFECT_MOVE;
    case Qt::LinkAction: return DROPEFFECT_LINK;
    default: return DROPEFFECT_NONE;
    }
}

}  // namespace

namespace afx {

void SetDragDropHook(DragDropHook hook)
{
    Hook() = std::move(hook);
}

}  // namespace afx

COleDataSource::COleDataSource() : m_data(std::make_unique<QMimeData>()) {}

COleDataSource::~COleDataSource() = default;

void COleDataSource::CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, void* /*lpFormatEtc*/)
{
    // A null handle is skipped, leaving data already stored under the format in place.
    if (!hGlobal)
        return;
    afx::PutFormat(*m_data, cfFormat, hGlobal);
    GlobalFree(hGlobal);
}

void COleDataSource::Empty()
{
    m_data = std::make_unique<QMimeData>();
}

std::unique_ptr<QMimeData> COleDataSource::CreateMimeData() const
{
    // Only an image, text and the private application/x-geopane- formats are carried over; another
    // MIME type in m_data would be dropped.
    auto copy = std::make_unique<QMimeData>();
    if (m_data->hasImage())
        copy->setImageData(m_data->imageData());
    if (m_data->hasText())
        copy->setText(m_data->text());
    for (const QString& format : m_data->formats()) {
        if (format.startsWith(QLatin1String("application/x-geopane-")))
            copy->setData(format, m_data->data(format));
    }
    return copy;
}

DROPEFFECT COleDataSource::DoDragDrop(DWORD dwEffects, LPCRECT /*lpRectStartDrag*/, COleDropSource* /*pDropSource*/)
{
    // The hook replaces the whole drag, so no widget or cursor is needed when it is set.
    if (Hook())
        return Hook()(*this, dwEffects);
    // QDrag needs a source widget: the one under the cursor, or else the active window.
    QWidget* source = QApplication::widgetAt(QCursor::pos());
    if (!source)
        source = QApplication::activeWindow();
    if (!source)
        return DROPEFFECT_NONE;
    // Qt deletes the drag object itself, and setMimeData takes over the released data, so neither
    // is freed here.
    auto* drag = new QDrag(source);
    drag->setMimeData(CreateMimeData().release());
    const Qt::DropActions allowed = ToQtActions(dwEffects);
    // Copy is proposed whenever it is offered: COPY | MOVE gives CopyAction, while MOVE alone
    // gives IgnoreAction and leaves the default to Qt.
    const Qt::DropAction preferred = (dwEffects & DROPEFFECT_COPY) ? Qt::CopyAction : Qt::IgnoreAction;
    return FromQtAction(drag->exec(allowed, preferred));
}

void COleDataSource::SetClipboard()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::clipboard()->setMimeData(CreateMimeData().release());
}
