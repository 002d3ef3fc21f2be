/*
 * Connects a window's Qt drag events to the virtual drop operations of a COleDropTarget. Register
 * installs a DropEventFilter on the window's widget and enters the target in two static maps, one
 * from widget to target for FromWindow and one from target to widget for Revoke. The filter
 * translates each event, limits the target's answer to what the source allows, and remembers that
 * effect for the drop. SimulateDrop makes the same calls directly on the registered target,
 * without Qt events.
 */
#include "afx/transfer/COleDropTarget.h"

#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QWidget>
#include <map>

#include "afx/transfer/COleDataObject.h"
#include "afx/transfer/COleDataSource.h"
#include "afx/transfer/DragDropHooks.h"
#include "afx/window/CWnd.h"
#include "afx/window/InputTranslation.h"

IMPLEMENT_DYNAMIC(COleDropTarget, CObject)

namespace {

std::map<QWidget*, COleDropTarget*>& Targets()
{
    static std::map<QWidget*, COleDropTarget*> targets;
    return targets;
}

// The widget each target registered on; it may be gone by the time the target is revoked.
struct Registration {
    // Serves only as the key into Targets and is not dereferenced, since the widget may be
    // destroyed. The QPointer beside it turns null in that case and tells whether the widget can
    // still be touched.
    QWidget* key;
    QPointer<QWidget> widget;
};

std::map<const COleDropTarget*, Registration>& Registrations()
{
    static std::map<const COleDropTarget*, Registration> registrations;
    return registrations;
}

// The effect a target chose, within what the source allows.
DROPEFFECT Allowed(DROPEFFECT chosen, DROPEFFECT allowed)
{
    // The scroll bit is a hint rather than an operation, so it is removed: COPY | SCROLL against
    // COPY | MOVE leaves COPY, and MOVE against COPY alone leaves DROPEFFECT_NONE.
    return chosen & allowed & ~DROPEFFECT_SCROLL;
}

DROPEFFECT FromQtActions(Qt::DropActions actions)
{
    DROPEFFECT effects = DROPEFFECT_NONE;
    if (actions & Qt::CopyAction)
        effects |= DROPEFFECT_COPY;
    if (actions & Qt::MoveAction)
        effects |= DROPEFFECT_MOVE;
    if (actions & Qt::LinkAction)
        effects |= DROPEFFECT_LINK;
    return effects;
}

Qt::DropAction ToQtAction(DROPEFFECT effect)
{
    // Qt takes a single action, so when several bits are set move wins over copy, and copy over
    // link.
    if (effect & DROPEFFECT_MOVE)
        return Qt::MoveAction;
    if (effect & DROPEFFECT_COPY)
        return Qt::CopyAction;
    if (effect & DROPEFFECT_LINK)
        return Qt::LinkAction;
    return Qt::IgnoreAction;
}

}  // namespace

// Turns the Qt drag events of the registered window into the target's operations.
class DropEventFilter : public QObject {
public:
    explicit DropEventFilter(COleDropTarget* target) : m_target(target) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        CWnd* wnd = m_target->GetWindow();
        if (!wnd || watched != wnd->m_hWnd)
            return false;
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both event types.
            auto* drag = static_cast<QDragMoveEvent*>(event);
            // The data object lives on the stack and borrows the event's data, so a target must
            // not keep the pointer after its operation returns.
            COleDataObject data;
            data.Attach(drag->mimeData());
            const DWORD keys = afx::MouseFlags(drag->buttons(), drag->modifiers());
            const CPoint point(drag->position().toPoint().x(), drag->position().toPoint().y());
            const DROPEFFECT chosen = event->type() == QEvent::DragEnter
                                          ? m_target->OnDragEnter(wnd, &data, keys, point)
                                          : m_target->OnDragOver(wnd, &data, keys, point);
            // Kept for the Drop event, which uses this stored effect instead of asking the target
            // again.
            m_effect = Allowed(chosen, FromQtActions(drag->possibleActions()));
            if (m_effect == DROPEFFECT_NONE) {
                drag->ignore();
            }
            else {
                drag->setDropAction(ToQtAction(m_effect));
                drag->accept();
            }
            // Consumes the event whether it was accepted or refused, so the widget's own drag
            // handlers do not run.
            return true;
        }
        case QEvent::DragLeave: m_target->OnDragLeave(wnd); return true;
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            COleDataObject data;
            data.Attach(drop->mimeData());
            const CPoint point(drop->position().toPoint().x(), drop->position().toPoint().y());
            // OnDrop is called only if the last enter or over left an effect. It receives the
            // whole effect, while Qt is told the single action ToQtAction picks from it.
            if (m_effect != DROPEFFECT_NONE && m_target->OnDrop(wnd, &data, m_effect, point)) {
                drop->setDropAction(ToQtAction(m_effect));
                drop->accept();
            }
            else {
                drop->ignore();
            }
            return true;
        }
        default: return false;
        }
    }

private:
    COleDropTarget* m_target;
    DROPEFFECT m_effect = DROPEFFECT_NONE;  // of the last enter or over
};

COleDropTarget::COleDropTarget() = default;

COleDropTarget::~COleDropTarget()
{
    Revoke();
}

BOOL COleDropTarget::Register(CWnd* pWnd)
{
    // A target serves one window at a time; registering it again fails until Revoke has cleared
    // m_pWnd.
    if (!pWnd || !pWnd->m_hWnd || m_pWnd)
        return FALSE;
    m_pWnd = pWnd;
    m_filter = std::make_unique<DropEventFilter>(this);
    pWnd->m_hWnd->setAcceptDrops(true);
    pWnd->m_hWnd->installEventFilter(m_filter.get());
    // A second target registered on the same widget takes over this entry, so FromWindow finds the
    // latest one.
    Targets()[pWnd->m_hWnd] = this;
    Registrations()[this] = {pWnd->m_hWnd, pWnd->m_hWnd};
    return TRUE;
}

void COleDropTarget::Revoke()
{
    // Makes a repeated call harmless, including the destructor's call after an explicit Revoke.
    if (!m_pWnd)
        return;
    if (const auto found = Registrations().find(this); found != Registrations().end()) {
        // Null when the widget was destroyed first; then only the map entries and the filter are
        // left to clean up.
        if (QWidget* widget = found->second.widget) {
            widget->removeEventFilter(m_filter.get());
            widget->setAcceptDrops(false);
        }
        // The entry is erased only if it still points here, because another target may have
        // registered on the same widget since. The lookup uses the stored key, which works even
        // after the widget is gone.
        if (const auto target = Targets().find(found->second.key); target != Targets().end() && target->second == this)
            Targets().erase(target);
        Registrations().erase(found);
    }
    m_filter.reset();
    m_pWnd = nullptr;
}

COleDropTarget* COleDropTarget::FromWindow(CWnd* pWnd)
{
    if (!pWnd || !pWnd->m_hWnd)
        return nullptr;
    const auto found = Targets().find(pWnd->m_hWnd);
    return found == Targets().end() ? nullptr : found->second;
}

DROPEFFECT COleDropTarget::OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}
DROPEFFECT COleDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}
BOOL COleDropTarget::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint)
{
    return FALSE;
}
void COleDropTarget::OnDragLeave(CWnd*) {}

namespace afx {

// Plays a drag in the order enter, over, drop, and stops at the first refusal. With COPY allowed,
// a target answering MOVE on enter is cut to DROPEFFECT_NONE, so it gets OnDragLeave and neither
// OnDragOver nor OnDrop.
DROPEFFECT SimulateDrop(CWnd* pTarget, const COleDataSource& data, DWORD keyState, CPoint point, DROPEFFECT allowed)
{
    COleDropTarget* target = COleDropTarget::FromWindow(pTarget);
    if (!target)
        return DROPEFFECT_NONE;
    // Owns the data for the whole sequence, as the data object below only borrows it.
    const std::unique_ptr<QMimeData> mime = data.CreateMimeData();
    COleDataObject object;
    object.Attach(mime.get());
    DROPEFFECT effect = Allowed(target->OnDragEnter(pTarget, &object, keyState, point), allowed);
    if (effect != DROPEFFECT_NONE)
        effect = Allowed(target->OnDragOver(pTarget, &object, keyState, point), allowed);
    if (effect == DROPEFFECT_NONE) {
        target->OnDragLeave(pTarget);
        return DROPEFFECT_NONE;
    }
    return target->OnDrop(pTarget, &object, effect, point) ? effect : DROPEFFECT_NONE;
}

}  // namespace afx
