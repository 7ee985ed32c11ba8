#include "platform/qt/control_view.h"

#include "platform/forms/application.h"
#include "platform/forms/control.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/qt/form_window.h"
#include "platform/qt/key_codes.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_host.h"
#include "platform/vb/codepage.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>

namespace qthost {

namespace {

// Whether neither the widget nor any widget above it in its window was given a font: its font
// is then the application's own for its kind of widget.
bool inheritsUnsetFont(const QWidget& widget)
{
    for (const QWidget* w = &widget; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (w->testAttribute(Qt::WA_SetFont))
            return false;
    return true;
}

} // namespace

ControlView::ControlView(QtHost& h, FormWindow& w, forms::Control& c)
    : host(h), window(w), model(&c)
{
}

ControlView::~ControlView()
{
    if (view)
        view->removeEventFilter(this);
}

void ControlView::setWidget(QWidget* w)
{
    view = w;
    QString name = qstr(model->name());
    if (model->index() >= 0)
        name += u'(' + QString::number(model->index()) + u')';
    w->setObjectName(name);
    // Labels, frames and pictures never take the focus; picture buttons only with Tab; a
    // control out of the tab order takes it only by a click; the others by a click and with
    // Tab, also where the widget would not by itself (a scroll bar, a picture box).
    if (!model->canTakeFocus())
        w->setFocusPolicy(Qt::NoFocus);
    else if (!model->focusOnPress())
        w->setFocusPolicy(model->tabStop() ? Qt::TabFocus : Qt::NoFocus);
    else if (!model->tabStop())
        w->setFocusPolicy(Qt::ClickFocus);
    else if ((w->focusPolicy() & Qt::StrongFocus) != Qt::StrongFocus)
        w->setFocusPolicy(Qt::StrongFocus);
    // MouseMove comes while no button is held too, as the programs expect (the main window's
    // toolbar shows its tooltips from it).
    w->setMouseTracking(true);
    watch(w);
}

void ControlView::watch(QWidget* w)
{
    w->installEventFilter(this);
}

void ControlView::detach()
{
    detaching();
    model = nullptr;
    if (view) {
        // Nothing the widget signals from now on reaches this view.
        disconnect();
        for (QObject* child : view->findChildren<QObject*>())
            QObject::disconnect(child, nullptr, this, nullptr);
        QObject::disconnect(view.data(), nullptr, this, nullptr);
        view->hide();
        view->deleteLater();
    }
}

void ControlView::act(const std::function<void()>& action)
{
    if (!model || host.mirroring())
        return;
    host.act(model->form(), action);
}

void ControlView::updateAll()
{
    using forms::Prop;
    writingAll = true;
    for (Prop p :
         {Prop::Geometry, Prop::Font, Prop::Colors, Prop::Style, Prop::Items, Prop::Layout,
          Prop::Text, Prop::Value, Prop::Cells, Prop::Picture, Prop::Enabled, Prop::Visible})
        update(p);
    writingAll = false;
    if (!model || !view)
        return;
    QtHost::Mirror mirror(host);
    const QSignalBlocker blocker(view.data());
    allUpdated();
}

void ControlView::update(forms::Prop p)
{
    if (!model || !view)
        return;
    QtHost::Mirror mirror(host);
    const QSignalBlocker blocker(view.data());
    switch (p) {
    case forms::Prop::Geometry: {
        const forms::Rect& r = model->rect();
        view->setGeometry(host.scale().toPixels(r.left, r.top, r.width, r.height));
        break;
    }
    case forms::Prop::Visible:
        view->setVisible(model->visible());
        break;
    case forms::Prop::ZOrder:
        view->raise();
        break;
    case forms::Prop::Enabled:
        view->setEnabled(model->enabled());
        break;
    case forms::Prop::Font: {
        // A widget that would only be given the font it already inherits keeps inheriting it:
        // setting it anyway makes Qt lay out its text and size it once more for nothing.
        const QFont font = qfont(model->font());
        if (inheritsUnsetFont(*view) && view->font() == font)
            break;
        // What a container holds keeps its own font when the container's changes.
        for (forms::Control* c :
             model->isContainer() ? model->form().controls() : std::vector<forms::Control*>{}) {
            ControlView* held = c->container() == model ? window.view(*c) : nullptr;
            if (held && held->widget() && !held->widget()->testAttribute(Qt::WA_SetFont))
                held->widget()->setFont(qfont(c->font()));
        }
        view->setFont(font);
        break;
    }
    case forms::Prop::Colors: {
        QPalette pal = view->palette();
        const QColor fore = qcolor(model->foreColor());
        pal.setColor(QPalette::WindowText, fore);
        pal.setColor(QPalette::Text, fore);
        pal.setColor(QPalette::ButtonText, fore);
        if (paintsBackground()) {
            const QColor back = qcolor(model->backColor());
            pal.setColor(QPalette::Base, back);
            pal.setColor(QPalette::Window, back);
        }
        view->setPalette(pal);
        break;
    }
    case forms::Prop::Style: {
        // Setting a tip tells the widget even when it is the one it has: most controls have none.
        const QString tip = qstr(model->toolTipText());
        if (tip != view->toolTip())
            view->setToolTip(tip);
        break;
    }
    default:
        break;
    }
    updateOwn(p);
}

bool ControlView::eventFilter(QObject* watched, QEvent* event)
{
    if (!model || host.mirroring())
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
        // While the program brings another window to the front, the focus the window system
        // moves into this one is not the person's: handing it to the model would activate
        // this form again and the two windows would pull the focus back and forth.
        if (auto* w = qobject_cast<QWidget*>(watched);
            w && host.activationPendingElsewhere(w->window()))
            return false;
        if (model->form().app().focusedControl() != model && model->canTakeFocus())
            act([this] { model->userFocus(); });
        return false;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return keyEvent(watched, event);
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        if (auto* w = qobject_cast<QWidget*>(watched))
            return mouseEvent(w, event);
        return false;
    default:
        return false;
    }
}

bool ControlView::keyEvent(QObject* watched, QEvent* event)
{
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched->property("ambResending").toBool())
        return false;
    const int code = keyCode(key->key());
    const int shift = shiftState(key->modifiers());
    if (event->type() == QEvent::KeyRelease) {
        if (code != 0 && !key->isAutoRepeat())
            act([this, code, shift] { model->userKeyUp(code, shift); });
        return false;
    }
    bool swallowed = false;
    int replaced = 0;
    const int ascii =
        key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab ? 0 : keyAscii(*key);
    act([&] {
        if (code != 0 && model->userKeyDown(code, shift) == 0) {
            swallowed = true;
            return;
        }
        if (ascii == 13 || ascii == 27) {
            // Enter and Escape go to the form's default and cancel buttons when it has them.
            for (forms::Control* c : model->form().controls()) {
                auto* b = dynamic_cast<forms::CommandButton*>(c);
                if (b && b != model && b->shownOnScreen() && b->effectivelyEnabled() &&
                    ((ascii == 13 && b->isDefault()) || (ascii == 27 && b->isCancel()))) {
                    swallowed = true;
                    b->click();
                    return;
                }
            }
        }
        if (ascii != 0) {
            const int left = model->userKeyPress(ascii);
            if (left == 0)
                swallowed = true;
            else if (left != ascii)
                replaced = left;
        }
    });
    if (!model || swallowed)
        return true;
    if (replaced != 0) {
        // A handler changed the character: the widget receives the new one instead.
        const QString text(QChar(
            static_cast<char16_t>(vb::cp1252CodePoint(static_cast<unsigned char>(replaced)))));
        QKeyEvent resent(QEvent::KeyPress, replaced == 13 ? Qt::Key_Return : 0, key->modifiers(),
                         text);
        resent.setAccepted(false);
        QObject* target = watched;
        // The property marks the event so that this filter lets it through.
        target->setProperty("ambResending", true);
        QCoreApplication::sendEvent(target, &resent);
        target->setProperty("ambResending", false);
        return true;
    }
    return false;
}

bool ControlView::mouseEvent(QWidget* watched, QEvent* event)
{
    auto* mouse = static_cast<QMouseEvent*>(event);
    const TwipsScale& s = host.scale();
    const QPoint pos = watched->mapTo(view.data(), mouse->position().toPoint());
    const int x = s.toTwips(pos.x());
    const int y = s.toTwips(pos.y());
    const int shift = shiftState(mouse->modifiers());
    const int button = mouseButtons(mouse->button());
    if (!forwardsMouse())
        return false;
    if (!clickable()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            act([=, this] { model->userMouseDown(button, shift, x, y); });
            break;
        case QEvent::MouseButtonRelease:
            act([=, this] { model->userMouseUp(button, shift, x, y); });
            break;
        case QEvent::MouseMove:
            act([=, this] { model->userMouseMove(mouseButtons(mouse->buttons()), shift, x, y); });
            break;
        default:
            break;
        }
        return false;
    }
    // A clickable widget: the press is the control's userPress (MouseDown, and the pressed
    // look the program gives it), the release its userRelease (MouseUp, then the control's own
    // effect and Click when it comes up over the control), so the widget does neither itself.
    // The second press of a double click is userDoublePress: DblClick, and no second Click.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const int topBefore = model->top();
        pressedHere = true;
        if (event->type() == QEvent::MouseButtonDblClick)
            act([=, this] { model->userDoublePress(button, shift, x, y); });
        else
            act([=, this] { model->userPress(button, shift, x, y); });
        if (model)
            pressShownByModel(model->pressed() && model->top() != topBefore);
        return false;
    }
    case QEvent::MouseButtonRelease: {
        if (!pressedHere)
            return false;
        pressedHere = false;
        const bool inside = view->rect().contains(pos);
        if (auto* b = qobject_cast<QAbstractButton*>(view.data()))
            b->setDown(false);
        act([=, this] { model->userRelease(button, shift, x, y, inside); });
        if (model) {
            pressShownByModel(false);
            update(forms::Prop::Value);
        }
        return true;
    }
    case QEvent::MouseMove:
        act([=, this] { model->userMouseMove(mouseButtons(mouse->buttons()), shift, x, y); });
        return false;
    default:
        return false;
    }
}

QWidget* containerWidget(FormWindow& window, forms::Control* container)
{
    if (container) {
        if (ControlView* v = window.view(*container); v && v->widget())
            return v->widget();
    }
    return window.client();
}

} // namespace qthost
