#include "platform/qt/form_window.h"

#include "platform/forms/application.h"
#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "platform/forms/menu.h"
#include "platform/qt/control_view.h"
#include "platform/qt/key_codes.h"
#include "platform/qt/pictures.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_host.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>

#include <algorithm>

namespace qthost {

namespace {

int depthOf(const forms::Control& c)
{
    int depth = 0;
    for (const forms::Control* up = c.container(); up; up = up->container())
        ++depth;
    return depth;
}

} // namespace

FormWindow::FormWindow(QtHost& h, forms::Form& form) : QWidget(nullptr), host(h), model(form)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    setObjectName(qstr(form.name()));
    // The menu bar is made when the form has menus (buildMenus): most forms have none.
    clientArea = new QWidget(this);
    clientArea->setObjectName(QStringLiteral("client"));
    clientArea->setAutoFillBackground(true);
    clientArea->installEventFilter(this);
    // The form's MouseMove comes while no button is held too, as for its controls.
    clientArea->setMouseTracking(true);

    QtHost::Mirror mirror(host);
    // The form's colours before its controls: their widgets take them as they are made,
    // instead of each being given them again when the form's change.
    updateForm(forms::Prop::Colors);
    // Containers before what they hold.
    std::vector<forms::Control*> controls = form.controls();
    std::stable_sort(controls.begin(), controls.end(), [](forms::Control* a, forms::Control* b) {
        return depthOf(*a) < depthOf(*b);
    });
    for (forms::Control* c : controls)
        addControl(*c);
    // The menu tree is built once, when all its items are known.
    menusBuilt = true;
    buildMenus();
    restack();
    for (auto p : {forms::Prop::Style, forms::Prop::Text, forms::Prop::Picture,
                   forms::Prop::Enabled, forms::Prop::Geometry})
        updateForm(p);
}

FormWindow::~FormWindow() = default;

ControlView* FormWindow::view(const forms::Control& c) const
{
    auto it = views.find(&c);
    return it == views.end() ? nullptr : it->second.get();
}

namespace {

// Whether a container above the control is hidden (a page not turned to).
bool insideHiddenContainer(const forms::Control& c)
{
    for (const forms::Control* k = c.container(); k; k = k->container())
        if (!k->visible())
            return true;
    return false;
}

} // namespace

// A control inside a hidden container gets its widget when the container first shows, or when
// its widget is asked for: the pages of a window that shows one at a time cost nothing until
// they are turned to. Its properties are all written then, as for a control made with the
// window. A hidden control on a shown page has its widget at once.
void FormWindow::addControl(forms::Control& c)
{
    if (gone)
        return;
    if (dynamic_cast<forms::Menu*>(&c)) {
        if (menusBuilt)
            buildMenus();
        return;
    }
    if (views.count(&c) || std::find(waiting.begin(), waiting.end(), &c) != waiting.end())
        return;
    if (insideHiddenContainer(c)) {
        waiting.push_back(&c);
        return;
    }
    if (makeView(c) && isVisible())
        restack();
}

bool FormWindow::makeView(forms::Control& c)
{
    // A container still waiting goes first: the widget is made inside the container's.
    if (forms::Control* container = c.container()) {
        const auto it = std::find(waiting.begin(), waiting.end(), container);
        if (it != waiting.end()) {
            waiting.erase(it);
            makeView(*container);
        }
    }
    QtHost::Mirror mirror(host);
    auto v = makeControlView(host, *this, c);
    if (!v)
        return false;
    v->updateAll();
    views.emplace(&c, std::move(v));
    return true;
}

ControlView* FormWindow::madeView(const forms::Control& c)
{
    if (ControlView* v = view(c))
        return v;
    const auto it = std::find(waiting.begin(), waiting.end(), &c);
    if (gone || it == waiting.end())
        return nullptr;
    forms::Control& control = **it;
    waiting.erase(it);
    if (!makeView(control))
        return nullptr;
    restack();
    updateTabOrder();
    return view(control);
}

void FormWindow::makeShownViews()
{
    bool made = false;
    for (std::size_t i = 0; i < waiting.size();) {
        forms::Control* c = waiting[i];
        if (insideHiddenContainer(*c)) {
            ++i;
            continue;
        }
        waiting.erase(waiting.begin() + static_cast<std::ptrdiff_t>(i));
        made = makeView(*c) || made;
        i = 0; // what it holds may come earlier in the list
    }
    if (made) {
        restack();
        updateTabOrder();
    }
}

void FormWindow::restack()
{
    // Three layers, each in declaration order: what is drawn on the form, then the frames and
    // picture boxes, then the other windowed controls. A box that lies over a frame's area
    // without belonging to it stays above the frame, where it can be seen and clicked.
    enum class Layer { Drawn, Container, Windowed };
    const auto layerOf = [](const ControlView& v) {
        if (v.windowless())
            return Layer::Drawn;
        return v.control()->isContainer() ? Layer::Container : Layer::Windowed;
    };
    // A control the program brought in front (zOrder) stays above all three.
    for (Layer layer : {Layer::Drawn, Layer::Container, Layer::Windowed}) {
        for (forms::Control* c : model.controls()) {
            ControlView* v = view(*c);
            if (v && v->widget() && layerOf(*v) == layer && !c->inFront())
                v->widget()->raise();
        }
    }
    for (forms::Control* c : model.controls()) {
        ControlView* v = view(*c);
        if (v && v->widget() && c->inFront())
            v->widget()->raise();
    }
}

void FormWindow::removeControl(forms::Control& c)
{
    if (auto* m = dynamic_cast<forms::Menu*>(&c)) {
        menuActions.erase(m);
        menuPopups.erase(m);
        buildMenus();
        return;
    }
    waiting.erase(std::remove(waiting.begin(), waiting.end(), &c), waiting.end());
    auto it = views.find(&c);
    if (it == views.end())
        return;
    it->second->detach();
    // A handler of this very control may be running inside the view: it goes later.
    it->second.release()->deleteLater();
    views.erase(it);
}

void FormWindow::updateControl(forms::Control& c, forms::Prop p)
{
    if (gone)
        return;
    if (auto* m = dynamic_cast<forms::Menu*>(&c)) {
        if (p == forms::Prop::Items)
            buildMenus();
        else
            updateMenu(*m);
        return;
    }
    if (ControlView* v = view(c))
        v->update(p);
    if (p == forms::Prop::Visible && !waiting.empty())
        makeShownViews();
}

void FormWindow::detach()
{
    gone = true;
    for (auto& [control, v] : views) {
        v->detach();
        v.release()->deleteLater(); // a handler may be running inside one of them
    }
    views.clear();
    waiting.clear();
    hide();
}

void FormWindow::updateForm(forms::Prop p)
{
    if (gone)
        return;
    QtHost::Mirror mirror(host);
    const TwipsScale& s = host.scale();
    switch (p) {
    case forms::Prop::Text:
        setWindowTitle(qstr(model.caption()));
        break;
    case forms::Prop::Geometry: {
        placing = true;
        const int menuHeight = menuBar && (menuBar->isVisible() || !menuBar->actions().isEmpty())
                                   ? menuBar->sizeHint().height()
                                   : 0;
        const QSize size(s.toPixels(model.scaleWidth()),
                         s.toPixels(model.scaleHeight()) + menuHeight);
        // A form's controls stand where the form places them: only a form that lays them out
        // again to its size (Resize) can use another size, and only its window can be resized
        // or maximised. Every other sizable window is given its size at the window manager
        // (its least and largest the same), which the window manager reads as a window that
        // cannot be resized nor maximised, so that it draws no maximise button that would only
        // add empty room; the window's flags alone do not take the button away.
        const bool sizable = model.borderStyle() == forms::BorderStyle::Sizable ||
                             model.borderStyle() == forms::BorderStyle::SizableToolWindow;
        if (model.borderStyle() == forms::BorderStyle::None || (sizable && model.Resize)) {
            setMinimumSize(0, 0);
            setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            resize(fitToScreen(size, menuHeight));
        } else if (sizable) {
            setFixedSize(fitToScreen(size, menuHeight));
        } else {
            setFixedSize(fitToScreen(fittedSize(size, menuHeight), menuHeight));
        }
        // Placed where the form says, as far as the window with its frame stays whole on the
        // screen's work area.
        QPoint at(s.toPixels(model.left()), s.toPixels(model.top()));
        if (const QScreen* shownOn = screen()) {
            const QRect area = shownOn->availableGeometry();
            const QSize frame = frameSize();
            at.setX(std::clamp(at.x(), area.left(),
                               std::max(area.left(), area.right() + 1 - frame.width())));
            at.setY(std::clamp(at.y(), area.top(),
                               std::max(area.top(), area.bottom() + 1 - frame.height())));
        }
        move(at);
        placeClient();
        placing = false;
        break;
    }
    case forms::Prop::Colors: {
        QPalette pal = clientArea->palette();
        pal.setColor(QPalette::Window, qcolor(model.backColor()));
        clientArea->setPalette(pal);
        if (scroller)
            scroller->setPalette(pal);
        break;
    }
    case forms::Prop::Picture:
        background = pictureBytes(model.picture());
        clientArea->update();
        break;
    case forms::Prop::Enabled:
        setEnabled(model.enabled());
        break;
    case forms::Prop::Style: {
        if (isVisible())
            break; // window flags cannot change on a shown window without hiding it
        Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint;
        if (model.controlBox())
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (model.minButton())
            flags |= Qt::WindowMinimizeButtonHint;
        // Only a form that lays its controls out again to its size (Resize) has a use for the
        // room a maximised window gives, and only its window offers the maximise button.
        if (model.maxButton() && model.borderStyle() == forms::BorderStyle::Sizable && model.Resize)
            flags |= Qt::WindowMaximizeButtonHint;
        if (model.borderStyle() == forms::BorderStyle::None)
            flags = Qt::Window | Qt::FramelessWindowHint;
        if (model.borderStyle() == forms::BorderStyle::FixedToolWindow ||
            model.borderStyle() == forms::BorderStyle::SizableToolWindow)
            flags |= Qt::Tool;
        if (model.staysBelow())
            flags |= Qt::WindowStaysOnBottomHint;
        setWindowFlags(flags);
        break;
    }
    case forms::Prop::Drawing:
        clientArea->update();
        break;
    case forms::Prop::Value:
        break;
    default:
        break;
    }
    if (model.mousePointer() == forms::MousePointer::Hourglass)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

void FormWindow::placeClient()
{
    const bool hasMenus = menuBar && !menuBar->actions().isEmpty();
    if (menuBar)
        menuBar->setVisible(hasMenus);
    const int menuHeight = hasMenus ? menuBar->sizeHint().height() : 0;
    if (hasMenus)
        menuBar->setGeometry(0, 0, width(), menuHeight);
    if (!scroller) {
        clientArea->setGeometry(0, menuHeight, width(), height() - menuHeight);
        return;
    }
    scroller->setGeometry(0, menuHeight, width(), height() - menuHeight);
    // The form's whole area, or the window's room where that is larger.
    const QSize view = scroller->maximumViewportSize();
    clientArea->resize(std::max(clientSize.width(), view.width()),
                       std::max(clientSize.height(), view.height()));
}

QSize FormWindow::roomOnScreen() const
{
    const QScreen* shownOn = screen();
    if (!shownOn)
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    const QSize area = shownOn->availableGeometry().size();
    // The frame the window manager drew around the window, or what it may draw before the
    // window is first shown.
    QSize frame = frameSize() - size();
    if (!isVisible() || frame.height() <= 0) {
        // A title bar of the window manager's bold font and thin edges.
        QFont font = QApplication::font("QMdiSubWindowTitleBar");
        font.setBold(true);
        frame = QSize(8, QFontMetrics(font).height() + 12);
    }
    return {std::max(1, area.width() - frame.width()), std::max(1, area.height() - frame.height())};
}

// A window larger than the screen is cut by it, and what lies beyond cannot be reached: it is
// given the screen's room instead, and its client area scrolls, the form's controls where the
// form places them.
QSize FormWindow::fitToScreen(QSize size, int menuHeight)
{
    clientSize = QSize(size.width(), size.height() - menuHeight);
    const QSize room = roomOnScreen();
    if (size.width() <= room.width() && size.height() <= room.height())
        return size;
    if (!scroller) {
        scroller = new QScrollArea(this);
        scroller->setObjectName(QStringLiteral("amb_form_scroll"));
        scroller->setFrameShape(QFrame::NoFrame);
        scroller->setWidgetResizable(false);
        scroller->setPalette(clientArea->palette());
        scroller->setWidget(clientArea);
        scroller->show();
        if (menuBar)
            menuBar->raise();
    }
    return {std::min(size.width(), room.width()), std::min(size.height(), room.height())};
}

// A window of fixed size grows to show its visible controls whole (Form::shownInnerSize).
QSize FormWindow::fittedSize(QSize size, int menuHeight) const
{
    const TwipsScale& s = host.scale();
    const forms::Size shown = model.shownInnerSize();
    return {std::max(size.width(), s.toPixels(shown.width)),
            std::max(size.height(), s.toPixels(shown.height) + menuHeight)};
}

void FormWindow::showForm(bool modal)
{
    if (gone)
        return;
    if (model.borderStyle() != forms::BorderStyle::Sizable &&
        model.borderStyle() != forms::BorderStyle::SizableToolWindow &&
        model.borderStyle() != forms::BorderStyle::None)
        updateForm(forms::Prop::Geometry);  // controls shown by the Load handler count too
    updateTabOrder();
    if (!isVisible())
        setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
    switch (model.windowState()) {
    case forms::WindowState::Minimized:
        showMinimized();
        break;
    case forms::WindowState::Maximized:
        showMaximized();
        break;
    default:
        show();
        break;
    }
    bringToFront();
}

void FormWindow::hideForm()
{
    hide();
}

void FormWindow::bringToFront()
{
    if (gone || !isVisible())
        return;
    host.activationRequested(this);
    raise();
    activateWindow();
}

void FormWindow::updateTabOrder()
{
    // Every control with a tab stop goes into the chain, hidden and disabled ones too: the
    // window passes over those itself, and one that a handler shows after the window opened
    // (a list filled on activation) then takes its place in the order.
    std::vector<forms::Control*> order;
    for (forms::Control* c : model.controls())
        if (c->canTakeFocus() && c->tabStop())
            order.push_back(c);
    std::stable_sort(order.begin(), order.end(), [](forms::Control* a, forms::Control* b) {
        return a->tabIndex() < b->tabIndex();
    });
    QWidget* previous = nullptr;
    for (forms::Control* c : order) {
        ControlView* v = view(*c);
        if (!v || !v->widget())
            continue;
        if (previous)
            QWidget::setTabOrder(previous, v->widget());
        previous = v->widget();
    }
}

void FormWindow::buildMenus()
{
    // The old tree goes with its bar entries: clear() alone would leave the popups alive.
    // Later, since a handler of one of its items may be running.
    if (!menuBar && model.menus().empty()) {
        placeClient();
        return;
    }
    if (!menuBar)
        menuBar = new QMenuBar(this);
    for (QAction* a : menuBar->actions())
        if (QMenu* popup = a->menu())
            popup->deleteLater();
    menuBar->clear();
    menuActions.clear();
    menuPopups.clear();
    // Items of a menu are added under their parent's popup, titles on the bar.
    std::function<void(forms::Menu&, QWidget*)> add = [&](forms::Menu& m, QWidget* parent) {
        QAction* action = nullptr;
        if (!m.items().empty()) {
            auto* popup = new QMenu(qstr(m.caption()), parent);
            action = popup->menuAction();
            menuPopups[&m] = popup;
            forms::Menu* menu = &m;
            connect(popup, &QMenu::aboutToShow, this, [this, menu] {
                if (!gone)
                    host.act(model, [menu] { menu->click(); });
            });
            for (forms::Menu* item : m.items())
                add(*item, popup);
        } else {
            action = new QAction(qstr(m.caption()), parent);
            action->setSeparator(m.isSeparator());
            forms::Menu* menu = &m;
            connect(action, &QAction::triggered, this, [this, menu] {
                if (!gone)
                    host.act(model, [menu] { menu->click(); });
            });
        }
        parent->addAction(action);
        menuActions[&m] = action;
        updateMenu(m, false);
    };
    for (forms::Menu* m : model.menus())
        add(*m, menuBar);
    placeClient();
}

void FormWindow::updateMenu(forms::Menu& m, bool place)
{
    auto it = menuActions.find(&m);
    if (it == menuActions.end() || !it->second)
        return;
    QAction* action = it->second;
    action->setText(qstr(m.caption()));
    action->setSeparator(m.isSeparator());
    action->setVisible(m.visible());
    action->setEnabled(m.enabled());
    action->setCheckable(m.checked());
    action->setChecked(m.checked());
    if (!m.shortcut().empty())
        action->setShortcut(QKeySequence(qstr(m.shortcut())));
    if (place && m.parentMenu() == nullptr)
        placeClient();
}

void FormWindow::closeEvent(QCloseEvent* event)
{
    if (gone) {
        event->accept();
        return;
    }
    // The model decides: QueryUnload and Unload may keep the window. When it unloads, the
    // host hides the window.
    event->ignore();
    host.act(model, [this] { model.userClose(); });
}

void FormWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || gone || host.mirroring() || !isActiveWindow())
        return;
    if (!host.activationByPerson(this)) {
        host.activatedByWindowSystem(this);
        return;
    }
    if (model.app().activeForm() != &model && model.app().acceptsInput(model))
        host.act(model, [this] { model.userActivate(); });
}

void FormWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeClient();
    if (placing || gone || host.mirroring() || !event->spontaneous())
        return;
    // The window shows the form's inner area (plus the menu bar); the model's size is the
    // outer one, so its own border and title allowance is added back.
    const TwipsScale& s = host.scale();
    const int width = s.toTwips(clientArea->width()) + (model.width() - model.scaleWidth());
    const int height = s.toTwips(clientArea->height()) + (model.height() - model.scaleHeight());
    host.act(model, [&] { model.userResize(width, height); });
}

void FormWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    if (placing || gone || host.mirroring() || !event->spontaneous())
        return;
    const TwipsScale& s = host.scale();
    const QPoint at = frameGeometry().topLeft();
    host.act(model, [&] { model.userMove(s.toTwips(at.x()), s.toTwips(at.y())); });
}

void FormWindow::paintDrawing(QPainter& painter) const
{
    const double k = host.scale().dotsPerInch() / 1440.0;
    auto at = [k](double x, double y) { return QPointF(x * k, y * k); };
    for (const forms::DrawOp& op : model.drawing()) {
        const QColor colour = qcolor(op.color);
        const QRectF area = QRectF(at(op.x1, op.y1), at(op.x2, op.y2)).normalized();
        QPen pen(colour);
        pen.setStyle(op.dotted ? Qt::DotLine : Qt::SolidLine);
        switch (op.kind) {
        case forms::DrawOp::Kind::FilledBox:
            if (!op.dotted) {
                painter.fillRect(area, colour);
                break;
            }
            // A dotted box fills its inside and dots its edge, what lay under it showing
            // between the dots.
            painter.fillRect(area.adjusted(1, 1, -1, -1), colour);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(area);
            break;
        case forms::DrawOp::Kind::Box:
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(area);
            break;
        case forms::DrawOp::Kind::Line:
            painter.setPen(pen);
            painter.drawLine(at(op.x1, op.y1), at(op.x2, op.y2));
            break;
        case forms::DrawOp::Kind::Text: {
            painter.setPen(colour);
            painter.setFont(qfont(op.font));
            const QPointF p = at(op.x1, op.y1);
            painter.drawText(QPointF(p.x(), p.y() + painter.fontMetrics().ascent()),
                             qstr(op.text));
            break;
        }
        }
    }
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == clientArea && event->type() == QEvent::Paint &&
        (!background.isNull() || !model.drawing().empty())) {
        QPainter painter(clientArea);
        if (!background.isNull())
            painter.drawPixmap(clientArea->rect(), background);
        else
            painter.fillRect(clientArea->rect(), clientArea->palette().window());
        paintDrawing(painter);
        return true;
    }
    if (watched == clientArea && !gone && !host.mirroring()) {
        // Clicks on the form itself, outside every control.
        if (event->type() == QEvent::MouseButtonRelease) {
            host.act(model, [this] { model.userClick(); });
        } else if (event->type() == QEvent::MouseMove &&
                   !clientArea->childAt(static_cast<QMouseEvent*>(event)->position().toPoint())) {
            // Only over the surface itself: a move a control passes on to its parent is the
            // control's.
            auto* mouse = static_cast<QMouseEvent*>(event);
            const TwipsScale& s = host.scale();
            const int x = s.toTwips(mouse->position().toPoint().x());
            const int y = s.toTwips(mouse->position().toPoint().y());
            const int buttons = mouseButtons(mouse->buttons());
            const int shift = shiftState(mouse->modifiers());
            host.act(model, [=, this] { model.userMouseMove(buttons, shift, x, y); });
        } else if (event->type() == QEvent::Leave) {
            host.act(model, [this] { model.userMouseLeave(); });
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace qthost
