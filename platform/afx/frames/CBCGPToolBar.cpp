/*
 * Builds a row of command buttons from a toolbar resource, paints it and turns mouse input into
 * WM_COMMAND messages. Layout stores a rectangle in each button, and painting, hit testing and the
 * reported size read those rectangles, so a change to the buttons, their widths or their hidden
 * state has to end in Layout. The Qt widget holds no state of its own: it looks up its bar and
 * passes on the index from HitTest, where -1 means nothing and -2 the customise arrow. At idle the
 * command target is asked about the visible buttons, and its answers become the style bits that
 * PaintBar and PressButton read.
 */
#include "afx/frames/CBCGPToolBar.h"

#include <QEvent>
#include <QHelpEvent>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWidget>

#include "afx/core/CCmdUI.h"
#include "afx/frames/CBCGPStatusBar.h"
#include "afx/frames/CFrameWnd.h"
#include "afx/resources/ResourceImages.h"
#include "afx/resources/ResourceRegistry.h"

IMPLEMENT_DYNAMIC(CBCGPToolBar, CControlBar)
IMPLEMENT_DYNAMIC(CToolBar, CBCGPToolBar)

BEGIN_MESSAGE_MAP(CBCGPToolBar, CControlBar)
ON_WM_CREATE()
ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

constexpr int kMargin = 2;
constexpr int kCustomizeWidth = 12;

// The bar's surface: paints the buttons and turns clicks and hovering into commands,
// tooltips and fly-by prompts.
class ToolBarWidget : public QWidget {
public:
    explicit ToolBarWidget(QWidget* parent) : QWidget(parent)
    {
        // Without tracking, Qt sends move events only while a mouse button is down, and hovering
        // would neither highlight a button nor show its prompt.
        setMouseTracking(true);
        setAttribute(Qt::WA_Hover);
    }

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::ToolTip) {
            auto* help = static_cast<QHelpEvent*>(e);
            if (CBCGPToolBar* bar = Bar()) {
                const int index = bar->HitTest(CPoint(help->pos().x(), help->pos().y()));
                // The test for a negative index covers both empty space and the customise arrow,
                // which has no tip.
                if (index >= 0 && !bar->GetButton(index)->m_strTip.IsEmpty()) {
                    QToolTip::showText(help->globalPos(), bar->GetButton(index)->m_strTip.ToQString(), this);
                    return true;
                }
            }
            // A tip still showing from a neighbouring button is taken down, and ignoring the event
            // lets Qt offer it to the parent widget.
            QToolTip::hideText();
            e->ignore();
            return true;
        }
        // No mouse move arrives once the pointer is outside, so leaving has to clear the highlight
        // and bring back the status text itself.
        if (e->type() == QEvent::Leave) {
            if (CBCGPToolBar* bar = Bar())
                bar->ShowFlyby(-1);
        }
        return QWidget::event(e);
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        if (CBCGPToolBar* bar = Bar())
            bar->PaintBar(painter);
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (CBCGPToolBar* bar = Bar())
            bar->ShowFlyby(bar->HitTest(CPoint(e->position().toPoint().x(), e->position().toPoint().y())));
    }
    // The command runs on release, for the button under the pointer at that moment, so dragging
    // off the bar before letting go cancels it.
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() != Qt::LeftButton)
            return;
        if (CBCGPToolBar* bar = Bar()) {
            const QPoint p = e->position().toPoint();
            const int index = bar->HitTest(CPoint(p.x(), p.y()));
            if (index >= 0)
                bar->PressButton(index);
            else if (index == -2)
                ShowCustomizeMenu(*bar, e->globalPosition().toPoint());
        }
    }

private:
    // Returns null when no toolbar is registered for this widget, and the event handlers then do
    // nothing for the bar.
    CBCGPToolBar* Bar() const
    {
        return dynamic_cast<CBCGPToolBar*>(CWnd::FromHandlePermanent(const_cast<ToolBarWidget*>(this)));
    }

    static void ShowCustomizeMenu(CBCGPToolBar& bar, const QPoint& at)
    {
        QMenu menu;
        for (int i = 0; i < bar.GetCount(); ++i) {
            CBCGPToolbarButton* button = bar.GetButton(i);
            // Separators get no entry, but i still counts them, so the index captured below is the
            // button's real one.
            if (button->IsSeparator())
                continue;
            QAction* action = menu.addAction(button->m_strTip.IsEmpty() ? button->m_strText.ToQString()
                                                                        : button->m_strTip.ToQString());
            action->setCheckable(true);
            // The check mark is set before the signal is connected; in the other order, filling
            // the menu would already call SetButtonVisible.
            action->setChecked(!button->IsHidden());
            QObject::connect(action, &QAction::toggled, &menu, [&bar, i](bool on) { bar.SetButtonVisible(i, on); });
        }
        // exec returns only when the menu has closed, so the local menu and the bar reference in
        // the handlers stay valid while entries are toggled.
        menu.exec(at);
    }
};

}  // namespace

CBCGPToolBar::CBCGPToolBar() = default;

CBCGPToolBar::~CBCGPToolBar() = default;

QWidget* CBCGPToolBar::CreateWidget(const CREATESTRUCT&, QWidget* parent)
{
    return new ToolBarWidget(parent);
}

BOOL CBCGPToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateEx(pParentWnd, TBSTYLE_FLAT, dwStyle, CRect(1, 1, 1, 1), nID);
}

BOOL CBCGPToolBar::CreateEx(CWnd* pParentWnd, DWORD, DWORD dwStyle, CRect, UINT nID)
{
    if (!pParentWnd)
        return FALSE;
    // The bar's own style bits are kept here, while WS_CHILD and WS_VISIBLE go to the window
    // below.
    m_dwStyle =
        dwStyle & (CBRS_ALIGN_ANY | CBRS_BORDER_ANY | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_GRIPPER | CBRS_SIZE_DYNAMIC);
    const DWORD windowStyle = (dwStyle & (WS_CHILD | WS_VISIBLE)) | WS_CHILD;
    if (!CWnd::CreateEx(0, nullptr, nullptr, windowStyle, CRect(0, 0, 100, 24), pParentWnd, nID))
        return FALSE;
    if (auto* frame = dynamic_cast<CFrameWnd*>(pParentWnd))
        frame->AddControlBar(this);
    return TRUE;
}

int CBCGPToolBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    return CControlBar::OnCreate(lpCreateStruct) == -1 ? -1 : 0;
}

void CBCGPToolBar::OnSize(UINT nType, int cx, int cy)
{
    CControlBar::OnSize(nType, cx, cy);
    Layout();
}

BOOL CBCGPToolBar::LoadToolBar(UINT uiResID, UINT, UINT, BOOL, UINT, UINT, UINT)
{
    const afx::ToolbarResource* resource = afx::FindToolbar(uiResID);
    // Both checks come before anything is cleared, so a failed load leaves the present buttons in
    // place.
    if (!resource || !m_hWnd)
        return FALSE;
    m_buttons.clear();
    m_images.clear();
    m_imageSize = CSize(resource->buttonWidth, resource->buttonHeight);
    // Counts pictures, not items: button, separator, button get image 0, none and 1. The same
    // number is the position in m_images.
    int image = 0;
    for (UINT id : resource->items) {
        auto button = std::make_unique<CBCGPToolbarButton>();
        button->m_nID = id;
        if (id == afx::ToolbarResource::kSeparator) {
            button->m_nStyle = TBBS_SEPARATOR;
        }
        else {
            button->m_iImage = image;
            m_images.push_back(afx::ToolbarButtonImage(*resource, image));
            ++image;
            // An id without a string leaves both texts empty, and the button then shows neither a
            // tooltip nor a prompt.
            if (const std::string* text = afx::FindStringResource(id)) {
                const afx::CommandStrings strings = afx::SplitCommandString(*text);
                button->m_strText = strings.prompt.c_str();
                button->m_strTip = strings.tooltip.c_str();
            }
        }
        m_buttons.push_back(std::move(button));
    }
    Layout();
    return TRUE;
}

CSize CBCGPToolBar::ButtonSize() const
{
    // Images of 16×16 give buttons of 24×23, and with the margins a bar 27 pixels high.
    return CSize(m_imageSize.cx + 8, m_imageSize.cy + 7);
}

// With 16×16 images, a button, a default separator and a button span 2 to 26, 26 to 34 and 34 to
// 58. The customise arrow, if enabled, takes 58 to 70.
void CBCGPToolBar::Layout()
{
    const CSize size = ButtonSize();
    int x = kMargin;
    for (auto& button : m_buttons) {
        if (button->IsHidden()) {
            // A hidden button keeps its place in the order but gets an empty rectangle and does
            // not move x on, so its neighbours close up.
            button->m_rect = CRect(x, kMargin, x, kMargin + size.cy);
            continue;
        }
        const int width = button->IsSeparator() ? button->m_separatorWidth : size.cx;
        button->m_rect = CRect(x, kMargin, x + width, kMargin + size.cy);
        x += width;
    }
    // The rectangle is set even without the arrow, with no width, because CalcFixedLayout takes
    // its right edge as the end of the row.
    m_customizeRect = m_customize ? CRect(x, kMargin, x + kCustomizeWidth, kMargin + size.cy)
                                  : CRect(x, kMargin, x, kMargin + size.cy);
    if (m_hWnd) {
        m_hWnd->setMinimumHeight(size.cy + 2 * kMargin);
        m_hWnd->update();
    }
}

CSize CBCGPToolBar::CalcFixedLayout(BOOL, BOOL)
{
    // For a row ending at 58 this gives a width of 60, or 72 with the customise arrow. It reads
    // what the last Layout stored.
    return CSize(m_customizeRect.right + kMargin, ButtonSize().cy + 2 * kMargin);
}

UINT CBCGPToolBar::GetItemID(int nIndex) const
{
    const CBCGPToolbarButton* button = GetButton(nIndex);
    return button ? button->m_nID : 0;
}

int CBCGPToolBar::CommandToIndex(UINT nIDFind) const
{
    for (int i = 0; i < GetCount(); ++i) {
        if (m_buttons[static_cast<std::size_t>(i)]->m_nID == nIDFind)
            return i;
    }
    return -1;
}

void CBCGPToolBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    const CBCGPToolbarButton* button = GetButton(nIndex);
    *lpRect = button ? static_cast<RECT>(button->m_rect) : RECT{0, 0, 0, 0};
}

CBCGPToolbarButton* CBCGPToolBar::GetButton(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return nullptr;
    return m_buttons[static_cast<std::size_t>(nIndex)].get();
}

void CBCGPToolBar::SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage)
{
    CBCGPToolbarButton* button = GetButton(nIndex);
    if (!button)
        return;
    button->m_nID = nID;
    button->m_nStyle = nStyle;
    // The last argument has two meanings: a width for a separator, where a negative one becomes 0,
    // and an index into m_images for a button.
    if (nStyle & TBBS_SEPARATOR)
        button->m_separatorWidth = std::max(iImage, 0);
    else
        button->m_iImage = iImage;
    Layout();
}

UINT CBCGPToolBar::GetButtonStyle(int nIndex) const
{
    const CBCGPToolbarButton* button = GetButton(nIndex);
    return button ? button->m_nStyle : 0;
}

void CBCGPToolBar::SetButtonStyle(int nIndex, UINT nStyle)
{
    // The idle update sets every button's style each time the event loop waits: a style that
    // stays repaints nothing (each repaint of a bar in an MDI area weighs it against every
    // window above).
    if (CBCGPToolbarButton* button = GetButton(nIndex); button && button->m_nStyle != nStyle) {
        // The exclusive or leaves just the bits that differ. Going from 0x0800 to 0x2800 leaves
        // TBBS_HIDDEN, so positions are worked out again; switching TBBS_DISABLED leaves nothing
        // after the mask, and a repaint is enough.
        const bool layout = (button->m_nStyle ^ nStyle) & (TBBS_SEPARATOR | TBBS_HIDDEN);
        button->m_nStyle = nStyle;
        if (layout)
            Layout();
        else if (m_hWnd)
            m_hWnd->update();
    }
}

void CBCGPToolBar::EnableCustomizeButton(BOOL bEnable, int, const CString&, BOOL)
{
    // Only the on/off flag has an effect; the command, the text and the quick-customise flag are
    // ignored.
    m_customize = bEnable;
    Layout();
}

void CBCGPToolBar::SetButtonVisible(int nIndex, BOOL bVisible)
{
    if (CBCGPToolbarButton* button = GetButton(nIndex))
        SetButtonStyle(nIndex, bVisible ? button->m_nStyle & ~TBBS_HIDDEN : button->m_nStyle | TBBS_HIDDEN);
    // Showing or hiding a button changes the width the bar asks for, so the frame has to place its
    // bars again.
    if (CFrameWnd* frame = GetDockingFrame())
        frame->RecalcLayout();
}

int CBCGPToolBar::HitTest(const CPoint& point) const
{
    for (int i = 0; i < GetCount(); ++i) {
        const CBCGPToolbarButton& button = *m_buttons[static_cast<std::size_t>(i)];
        // PtInRect leaves out the right and bottom edges, so touching buttons do not overlap: with
        // the first spanning 2 to 26, x = 26 belongs to the next item.
        if (!button.IsHidden() && !button.IsSeparator() && button.m_rect.PtInRect(point))
            return i;
    }
    if (m_customize && m_customizeRect.PtInRect(point))
        return -2;
    return -1;
}

CWnd* CBCGPToolBar::CommandTarget() const
{
    // An owner that is a frame window comes first; otherwise commands and update requests go to
    // the frame the bar is docked in.
    if (CWnd* owner = GetOwner(); owner && owner->IsFrameWnd())
        return owner;
    return reinterpret_cast<CWnd*>(GetDockingFrame());
}

void CBCGPToolBar::PressButton(int nIndex)
{
    CBCGPToolbarButton* button = GetButton(nIndex);
    // The disabled bit is the one from the last idle update or SetButtonStyle call; a click on
    // such a button does nothing.
    if (!button || button->IsSeparator() || (button->m_nStyle & TBBS_DISABLED))
        return;
    // A zero high word and a zero lParam make this look like a menu command. The id is cut to 16
    // bits, and SendMessage returns only after the handler has finished.
    if (CWnd* target = CommandTarget())
        target->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(button->m_nID), 0), 0);
}

void CBCGPToolBar::ShowFlyby(int nIndex)
{
    // The highlight is set before the CBRS_FLYBY test, so bars without prompts still mark the
    // button under the pointer.
    m_hot = nIndex;
    if (m_hWnd)
        m_hWnd->update();
    if (!(m_dwStyle & CBRS_FLYBY))
        return;
    CFrameWnd* frame = GetDockingFrame();
    auto* status =
        frame ? dynamic_cast<CBCGPStatusBar*>(frame->GetDlgItem(static_cast<int>(AFX_IDW_STATUS_BAR))) : nullptr;
    if (!status)
        return;
    // Both -1 and -2 give no button here and so lead to the restoring branch.
    const CBCGPToolbarButton* button = nIndex >= 0 ? GetButton(nIndex) : nullptr;
    if (button && !button->m_strText.IsEmpty()) {
        // The text is saved only when a prompt first appears. With "Ready" in the pane, entering
        // the first button saves "Ready"; moving straight to a second one only replaces the
        // prompt, so leaving brings back "Ready" and not the first prompt.
        if (!m_flybyShown)
            m_flybySaved = status->GetPaneText(0);
        m_flybyShown = true;
        status->SetPaneText(0, button->m_strText, TRUE);
    }
    else if (m_flybyShown) {
        // This also runs on moving to a button without a prompt. The flag keeps later moves over
        // empty space from writing old text over what others have put in the pane.
        m_flybyShown = false;
        status->SetPaneText(0, m_flybySaved, TRUE);
    }
}

void CBCGPToolBar::PaintBar(QPainter& painter) const
{
    const QPalette palette = m_hWnd->palette();
    painter.fillRect(m_hWnd->rect(), palette.button());
    for (int i = 0; i < GetCount(); ++i) {
        const CBCGPToolbarButton& button = *m_buttons[static_cast<std::size_t>(i)];
        if (button.IsHidden())
            continue;
        const QRect r(button.m_rect.left, button.m_rect.top, button.m_rect.Width(), button.m_rect.Height());
        if (button.IsSeparator()) {
            // A wide separator is room for a control; only narrow ones draw a line.
            if (button.m_separatorWidth <= 8) {
                painter.setPen(palette.mid().color());
                painter.drawLine(r.center().x(), r.top() + 2, r.center().x(), r.bottom() - 2);
            }
            continue;
        }
        const bool checked = button.m_nStyle & TBBS_CHECKED;
        // A checked button keeps its frame all the time; an unchecked one gets it only under the
        // pointer.
        if (checked || i == m_hot) {
            painter.setPen(palette.shadow().color());
            painter.setBrush(checked ? palette.midlight() : palette.light());
            // An outline drawn with a one-pixel pen reaches one pixel past the rectangle's width
            // and height, so it is made smaller to stay inside the button.
            painter.drawRect(r.adjusted(0, 0, -1, -1));
        }
        // SetButtonInfo stores whatever index it is given, and a button starts with -1, so an
        // index out of range simply draws no picture.
        if (button.m_iImage >= 0 && static_cast<std::size_t>(button.m_iImage) < m_images.size()) {
            QImage image = m_images[static_cast<std::size_t>(button.m_iImage)];
            if (button.m_nStyle & TBBS_DISABLED)
                image = image.convertToFormat(QImage::Format_Grayscale8).convertToFormat(QImage::Format_ARGB32);
            // Centres the picture: 16×16 in a 24×23 button starts 4 pixels in and, as the division
            // rounds down, 3 pixels down.
            const QPoint at(r.left() + (r.width() - image.width()) / 2, r.top() + (r.height() - image.height()) / 2);
            painter.setOpacity(button.m_nStyle & TBBS_DISABLED ? 0.45 : 1.0);
            painter.drawImage(at, image);
            // The frames of later buttons and the customise arrow would otherwise be drawn faint
            // after a disabled button.
            painter.setOpacity(1.0);
        }
    }
    if (m_customize) {
        const QRect r(m_customizeRect.left, m_customizeRect.top, m_customizeRect.Width(), m_customizeRect.Height());
        painter.setPen(palette.buttonText().color());
        painter.setBrush(palette.buttonText());
        const QPoint c = r.center();
        // Three points around the centre form a small triangle pointing down.
        const QPoint arrow[] = {QPoint(c.x() - 3, c.y() - 1), QPoint(c.x() + 3, c.y() - 1), QPoint(c.x(), c.y() + 2)};
        painter.drawPolygon(arrow, 3);
    }
}

namespace {

// Update requests of one tool-bar button.
class ToolCmdUI : public CCmdUI {
public:
    explicit ToolCmdUI(CBCGPToolBar& bar) : m_bar(bar) {}
    void Enable(BOOL bOn) override
    {
        CCmdUI::Enable(bOn);
        // The present style is read first and one bit changed, so a check mark survives enabling
        // and disabling. SetButtonStyle then drops the call if nothing has changed.
        const UINT style = m_bar.GetButtonStyle(static_cast<int>(m_nIndex));
        m_bar.SetButtonStyle(static_cast<int>(m_nIndex), bOn ? style & ~TBBS_DISABLED : style | TBBS_DISABLED);
    }
    void SetCheck(int nCheck) override
    {
        const UINT style = m_bar.GetButtonStyle(static_cast<int>(m_nIndex));
        // Any value other than 0 shows as checked; there is no separate look for an undetermined
        // state.
        m_bar.SetButtonStyle(static_cast<int>(m_nIndex), nCheck ? style | TBBS_CHECKED : style & ~TBBS_CHECKED);
    }

private:
    CBCGPToolBar& m_bar;
};

}  // namespace

void CBCGPToolBar::OnIdleUpdate()
{
    // A hidden bar is skipped, so its buttons keep their last state until an idle pass after it is
    // shown again.
    if (!m_hWnd || m_hWnd->isHidden())
        return;
    auto* target = dynamic_cast<CCmdTarget*>(CommandTarget());
    if (!target)
        return;
    // Asks DoUpdate to disable a button whose command nobody handles, so that it is not offered
    // for clicking.
    const BOOL disableIfNoHandler = TRUE;
    for (int i = 0; i < GetCount(); ++i) {
        const CBCGPToolbarButton& button = *m_buttons[static_cast<std::size_t>(i)];
        if (button.IsSeparator() || button.IsHidden())
            continue;
        ToolCmdUI state(*this);
        state.m_nID = button.m_nID;
        // The index is how ToolCmdUI finds its button again when a handler calls Enable or
        // SetCheck, so it has to be set before DoUpdate.
        state.m_nIndex = static_cast<UINT>(i);
        state.m_pOther = this;
        state.DoUpdate(target, disableIfNoHandler);
    }
}
