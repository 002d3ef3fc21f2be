/*
 * Builds the Qt widget for a control description and sets it up as a control. CreateControlWidget
 * lets MakeWidget choose by kind, then gives the widget its id, styles, text and state, and wires
 * its notifications at the end. The CREATESTRUCT form fills in a description and takes the same
 * path, with a kind that the style functions can supply. Registered makers sit in one shared map
 * and are asked only for kinds that MakeWidget does not build itself. Geometry is not set on this
 * path; PlaceControlWidget does that.
 */
#include "afx/controls/ControlFactory.h"

#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <map>

#include "afx/controls/CheckBoxWidget.h"
#include "afx/controls/ComboBoxWidget.h"
#include "afx/controls/ControlNotifications.h"
#include "afx/controls/RadioButtonWidget.h"
#include "afx/core/Constants.h"
#include "afx/resources/ResourceImages.h"
#include "afx/window/WidgetText.h"
#include "afx/window/WindowRegistry.h"

namespace afx {
namespace {

std::map<ControlKind, ControlWidgetMaker>& Makers()
{
    // A function-local static is built on first use, so makers can be registered even while other
    // static objects are being initialized.
    static std::map<ControlKind, ControlWidgetMaker> makers;
    return makers;
}

Qt::ScrollBarPolicy ScrollPolicy(DWORD style, DWORD bar)
{
    return (style & bar) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
}

QWidget* MakeEdit(DWORD style, QWidget* parent)
{
    if (style & ES_MULTILINE) {
        auto* edit = new QPlainTextEdit(parent);
        // Without ES_AUTOHSCROLL a multi-line edit wraps its lines at the control's width.
        edit->setLineWrapMode((style & ES_AUTOHSCROLL) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
        edit->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        edit->setReadOnly(style & ES_READONLY);
        edit->setTabChangesFocus(true);
        edit->setVerticalScrollBarPolicy(ScrollPolicy(style, WS_VSCROLL));
        edit->setHorizontalScrollBarPolicy(ScrollPolicy(style, WS_HSCROLL));
        if (!(style & WS_BORDER))
            edit->setFrameShape(QFrame::NoFrame);
        return edit;
    }
    auto* edit = new QLineEdit(parent);
    edit->setFrame(style & WS_BORDER);
    edit->setReadOnly(style & ES_READONLY);
    // With both bits set neither comparison below matches, and the text is left-aligned.
    const DWORD align = style & (ES_CENTER | ES_RIGHT);
    edit->setAlignment((align == ES_CENTER  ? Qt::AlignHCenter
                        : align == ES_RIGHT ? Qt::AlignRight
                                            : Qt::AlignLeft) |
                       Qt::AlignVCenter);
    if (style & ES_PASSWORD)
        edit->setEchoMode(QLineEdit::Password);
    // The pattern also accepts the empty text, so the field can be cleared; the validator is a
    // child of the edit and is deleted with it.
    if (style & ES_NUMBER)
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    return edit;
}

QWidget* MakeLabel(ControlKind kind, DWORD style, QWidget* parent)
{
    auto* label = new QLabel(parent);
    // Plain text keeps angle brackets in a caption from being read as rich text markup.
    label->setTextFormat(Qt::PlainText);
    const Qt::Alignment horizontal = kind == ControlKind::CenterText  ? Qt::AlignHCenter
                                     : kind == ControlKind::RightText ? Qt::AlignRight
                                                                      : Qt::AlignLeft;
    label->setAlignment(horizontal | ((style & SS_CENTERIMAGE) ? Qt::AlignVCenter : Qt::AlignTop));
    // SS_SIMPLE and SS_LEFTNOWORDWRAP keep the text from wrapping; the other types wrap at the
    // label's width.
    const DWORD type = style & SS_TYPEMASK;
    label->setWordWrap(type != SS_SIMPLE && type != SS_LEFTNOWORDWRAP);
    return label;
}

QWidget* MakeFrame(DWORD style, QWidget* parent)
{
    auto* frame = new QFrame(parent);
    switch (style & SS_TYPEMASK) {
    case SS_ETCHEDHORZ: frame->setFrameStyle(QFrame::HLine | QFrame::Sunken); break;
    case SS_ETCHEDVERT: frame->setFrameStyle(QFrame::VLine | QFrame::Sunken); break;
    case SS_ETCHEDFRAME: frame->setFrameStyle(QFrame::Box | QFrame::Sunken); break;
    case SS_BLACKRECT:
    case SS_GRAYRECT:
    case SS_WHITERECT: {
        const DWORD type = style & SS_TYPEMASK;
        QPalette palette = frame->palette();
        palette.setColor(QPalette::Window, type == SS_BLACKRECT  ? Qt::black
                                           : type == SS_GRAYRECT ? Qt::gray
                                                                 : Qt::white);
        frame->setPalette(palette);
        // The palette colour shows only with this on, as a child widget otherwise lets its
        // parent's background through.
        frame->setAutoFillBackground(true);
        break;
    }
    default: frame->setFrameStyle(QFrame::Box | QFrame::Plain); break;
    }
    return frame;
}

QWidget* MakePicture(const DialogControl& control, QWidget* parent)
{
    auto* label = new QLabel(parent);
    if ((control.style & SS_TYPEMASK) == SS_ICON) {
        // The icon is shown at the first size it offers; a null icon has no sizes, and the label
        // then stays empty.
        const QIcon icon = LoadIconResource(control.imageId);
        const QList<QSize> sizes = icon.availableSizes();
        if (!sizes.isEmpty())
            label->setPixmap(icon.pixmap(sizes.first()));
    }
    else {
        // A null image gives a null pixmap, so the label shows nothing.
        label->setPixmap(QPixmap::fromImage(LoadBitmapResource(control.imageId)));
    }
    return label;
}

QWidget* MakeButton(const DialogControl& control, QWidget* parent)
{
    const DWORD type = control.style & BS_TYPEMASK;
    switch (control.kind) {
    case ControlKind::CheckBox:
    case ControlKind::ThreeState: return new CheckBoxWidget(type, parent);
    case ControlKind::RadioButton: return new RadioButtonWidget(type != BS_RADIOBUTTON, parent);
    case ControlKind::GroupBox: return new QGroupBox(parent);
    default: {
        // Both push button kinds land here; what makes the button the default one is the style's
        // type, not the kind.
        auto* button = new QPushButton(parent);
        button->setDefault(type == BS_DEFPUSHBUTTON);
        return button;
    }
    }
}

QWidget* MakeCombo(DWORD style, QWidget* parent)
{
    // CBS_DROPDOWNLIST (3) is the bits of CBS_SIMPLE (1) and CBS_DROPDOWN (2) together, so the
    // test below compares the whole value; a bare & would make a CBS_DROPDOWN box not editable.
    auto* combo = new ComboBoxWidget(parent);
    // A simple combo box (list always shown) is given as an editable one.
    combo->SetEditable((style & CBS_DROPDOWNLIST) != CBS_DROPDOWNLIST);
    // Keeps Enter in the edit field from adding the typed text to the list as a new item.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setDuplicatesEnabled(true);
    if (style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE))
        combo->SetOwnerDraw();
    return combo;
}

QWidget* MakeList(DWORD style, QWidget* parent)
{
    auto* list = new QListWidget(parent);
    // The order of the tests settles combined bits: LBS_NOSEL goes before the others, and extended
    // selection before multiple.
    if (style & LBS_NOSEL)
        list->setSelectionMode(QAbstractItemView::NoSelection);
    else if (style & LBS_EXTENDEDSEL)
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    else if (style & LBS_MULTIPLESEL)
        list->setSelectionMode(QAbstractItemView::MultiSelection);
    else
        list->setSelectionMode(QAbstractItemView::SingleSelection);
    if (!(style & WS_BORDER))
        list->setFrameShape(QFrame::NoFrame);
    return list;
}

QWidget* MakeWidget(const DialogControl& control, QWidget* parent)
{
    switch (control.kind) {
    case ControlKind::Edit: return MakeEdit(control.style, parent);
    case ControlKind::PushButton:
    case ControlKind::DefPushButton:
    case ControlKind::CheckBox:
    case ControlKind::ThreeState:
    case ControlKind::RadioButton:
    case ControlKind::GroupBox: return MakeButton(control, parent);
    case ControlKind::LeftText:
    case ControlKind::CenterText:
    case ControlKind::RightText: return MakeLabel(control.kind, control.style, parent);
    case ControlKind::Frame: return MakeFrame(control.style, parent);
    case ControlKind::Picture: return MakePicture(control, parent);
    case ControlKind::ComboBox: return MakeCombo(control.style, parent);
    case ControlKind::ListBox: return MakeList(control.style, parent);
    default: break;
    }
    // A maker may return null; the plain widget below then takes its place, so the caller gets a
    // widget in either case.
    if (auto maker = Makers().find(control.kind); maker != Makers().end()) {
        if (QWidget* widget = maker->second(control, parent))
            return widget;
    }
    // Kinds without a widget of their own yet (custom window classes among them).
    return new QWidget(parent);
}

bool TakesFocus(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Edit:
    case ControlKind::PushButton:
    case ControlKind::DefPushButton:
    case ControlKind::CheckBox:
    case ControlKind::ThreeState:
    case ControlKind::RadioButton:
    case ControlKind::ComboBox:
    case ControlKind::ListBox: return true;
    default: return false;
    }
}

}  // namespace

QWidget* CreateControlWidget(const DialogControl& control, QWidget* parent)
{
    QWidget* widget = MakeWidget(control, parent);
    WindowRegistry::SetControlId(widget, control.id);
    WindowRegistry::SetStyle(widget, control.style);
    WindowRegistry::SetExStyle(widget, control.exStyle);
    // Without WS_TABSTOP the control still takes the focus on a click, but Tab passes it by.
    // Labels, frames and pictures keep the policy their widget came with.
    if (TakesFocus(control.kind))
        widget->setFocusPolicy((control.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    if (!control.text.empty())
        SetWidgetText(widget, control.text.c_str());
    widget->setEnabled(!(control.style & WS_DISABLED));
    // Showing a widget that has no parent would open it as a window of its own, so it is left
    // hidden for the caller to show.
    if (parent)
        widget->setVisible(control.style & WS_VISIBLE);
    // Wired last: making the control is no user action.
    WireControlNotifications(widget, control.kind, control.style);
    return widget;
}

QWidget* CreateControlWidget(ControlKind kind, const CREATESTRUCT& cs, QWidget* parent)
{
    DialogControl control;
    control.kind = kind;
    control.id = 0;
    // A null name counts as empty text, which the call below then does not set.
    control.text = cs.lpszName ? cs.lpszName : "";
    control.style = static_cast<DWORD>(cs.style);
    control.exStyle = cs.dwExStyle;
    return CreateControlWidget(control, parent);
}

ControlKind ButtonKindFromStyle(DWORD style)
{
    // The mask strips the other style bits first; a type without a case here, BS_PUSHBUTTON among
    // them, becomes a push button.
    switch (style & BS_TYPEMASK) {
    case BS_DEFPUSHBUTTON: return ControlKind::DefPushButton;
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX: return ControlKind::CheckBox;
    case BS_3STATE:
    case BS_AUTO3STATE: return ControlKind::ThreeState;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return ControlKind::RadioButton;
    case BS_GROUPBOX: return ControlKind::GroupBox;
    default: return ControlKind::PushButton;
    }
}

ControlKind StaticKindFromStyle(DWORD style)
{
    // Types outside the text and picture cases become a frame, which MakeFrame then draws by the
    // same bits: SS_ETCHEDHORZ goes through the default here and ends as a sunken horizontal line.
    switch (style & SS_TYPEMASK) {
    case SS_LEFT:
    case SS_SIMPLE:
    case SS_LEFTNOWORDWRAP: return ControlKind::LeftText;
    case SS_CENTER: return ControlKind::CenterText;
    case SS_RIGHT: return ControlKind::RightText;
    case SS_ICON:
    case SS_BITMAP: return ControlKind::Picture;
    default: return ControlKind::Frame;
    }
}

void RegisterControlWidgetMaker(ControlKind kind, ControlWidgetMaker maker)
{
    // Registering a kind again replaces its earlier maker; widgets already made stay as they are.
    Makers()[kind] = std::move(maker);
}

void PlaceControlWidget(QWidget* widget, QRect rect)
{
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        const int lineHeight = combo->sizeHint().height();
        // One line of the rectangle is the closed box itself: a height of 200 with lines of 20
        // gives 200 / 20 - 1 = 9 rows. A height of 20 would give 0, so at least one row is kept.
        // The height has to be read before the next line shortens it.
        combo->setMaxVisibleItems(std::max(1, rect.height() / lineHeight - 1));
        rect.setHeight(lineHeight);
    }
    widget->setGeometry(rect);
}

}  // namespace afx
