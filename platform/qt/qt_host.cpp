#include "platform/qt/qt_host.h"

#include "platform/forms/activation_focus.h"
#include "platform/forms/application.h"
#include "platform/forms/control.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/qt/control_view.h"
#include "platform/qt/form_window.h"
#include "platform/qt/italian.h"
#include "platform/qt/pictures.h"
#include "platform/qt/print_module.h"
#include "platform/qt/qt_convert.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QIdentityProxyModel>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <algorithm>
#include <dlfcn.h>
#include <utility>

namespace qthost {

namespace {

double screenDpi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInch() : 96;
}

QMessageBox::Icon qicon(forms::MsgIcon icon)
{
    switch (icon) {
    case forms::MsgIcon::Critical:
        return QMessageBox::Critical;
    case forms::MsgIcon::Question:
        return QMessageBox::Question;
    case forms::MsgIcon::Exclamation:
        return QMessageBox::Warning;
    case forms::MsgIcon::Information:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// The style's picture for a box's icon at the size and scale a box draws it: asked for once
// here, it is in Qt's caches when the box shows it.
void lookUpBoxIcon(QMessageBox::Icon icon)
{
    QStyle::StandardPixmap picture = QStyle::SP_MessageBoxInformation;
    switch (icon) {
    case QMessageBox::Information:
        break;
    case QMessageBox::Warning:
        picture = QStyle::SP_MessageBoxWarning;
        break;
    case QMessageBox::Critical:
        picture = QStyle::SP_MessageBoxCritical;
        break;
    case QMessageBox::Question:
        picture = QStyle::SP_MessageBoxQuestion;
        break;
    default:
        return;
    }
    QStyle* style = QApplication::style();
    const int size = style->pixelMetric(QStyle::PM_MessageBoxIconSize);
    (void)style->standardIcon(picture).pixmap(QSize(size, size), qApp->devicePixelRatio());
}

// The height a window manager's title bar and edges may add to a window: before a box is mapped
// Qt does not know its frame yet.
int frameAllowance()
{
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    return 2 * QFontMetrics(font).height() + 16;
}

// A message box no taller than the screen it is on: a text taller than the room the screen
// leaves scrolls inside the box, beside its icon, and the buttons stay shown below it. A box
// whose text fits is laid out as any other; the text, read through text(), stays whole.
class ScreenBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override
    {
        // The box lays itself out for its text here, then it is fitted to the screen.
        QMessageBox::showEvent(event);
        fitScreen();
        clearStatusWindow();
    }

private:
    void fitScreen();
    void clearStatusWindow();
    QScrollArea* scroll = nullptr;
};

// A box over a small window without a frame of its own (a program's status line, the PDF
// program's window) would hide it, or leave it showing cut around the box: the box stands
// under that window, or above it where the screen has no room below, whole on the screen.
void ScreenBox::clearStatusWindow()
{
    QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    const QScreen* shownOn = screen();
    if (!owner || !shownOn || !owner->isVisible() ||
        !(owner->windowFlags() & Qt::FramelessWindowHint))
        return;
    const QRect status = owner->frameGeometry();
    // The frame the window manager will draw around the box, known once it is mapped: its
    // title bar lies above the place the box is moved to.
    const int frame = std::max(frameGeometry().height() - height(), frameAllowance());
    QRect box(QPoint(x(), y() - frame), QSize(width(), height() + frame));
    if (!box.intersects(status))
        return;
    const QRect area = shownOn->availableGeometry();
    int top = status.bottom() + 1 + frame;
    if (top + height() > area.bottom() + 1)
        top = std::max(area.top() + frame, status.top() - height() - frame);
    const int left = std::clamp(status.center().x() - box.width() / 2, area.left(),
                                std::max(area.left(), area.right() + 1 - box.width()));
    move(left, top);
}

void ScreenBox::fitScreen()
{
    const QScreen* shownOn = screen();
    if (!shownOn)
        return;
    auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grid = qobject_cast<QGridLayout*>(layout());
    if (!label || !grid)
        return;
    // The box's own layout unwraps the text to measure it: a scrolled text is wrapped again.
    if (scroll)
        label->setWordWrap(true);
    const QRect area = shownOn->availableGeometry();
    // Twice the frame's room: a window manager may place the box lower than asked by about
    // its frame's height.
    const int frame = 2 * std::max(frameGeometry().height() - height(), frameAllowance());
    if (height() + frame <= area.height())
        return;
    // The room the text had, and what the rest of the box takes.
    QWidget* text = scroll ? static_cast<QWidget*>(scroll) : label;
    const int textWidth =
        scroll ? scroll->width() - scroll->verticalScrollBar()->sizeHint().width() : label->width();
    const int rest = height() - text->height();
    if (!scroll) {
        scroll = new QScrollArea(this);
        scroll->setObjectName(QStringLiteral("amb_msgbox_scroll"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        delete grid->replaceWidget(label, scroll);
        scroll->setWidget(label);
        // Made after the box was shown, it shows only when told to.
        scroll->show();
    }
    label->setWordWrap(true);
    const int bar = scroll->verticalScrollBar()->sizeHint().width();
    scroll->setFixedSize(textWidth + bar,
                         std::max(label->fontMetrics().height(), area.height() - frame - rest));
    // The layout keeps the sizes it measured until it is told they changed.
    grid->invalidate();
    grid->activate();
    const QSize laidOut = grid->totalMinimumSize();
    setFixedSize(std::max(width(), laidOut.width()), laidOut.height());
    // Whatever the estimate left over the screen's height comes off the text's room.
    if (const int over = height() + frame - area.height(); over > 0) {
        scroll->setFixedHeight(std::max(label->fontMetrics().height(), scroll->height() - over));
        grid->invalidate();
        grid->activate();
        setFixedSize(width(), grid->totalMinimumSize().height());
    }
    const int left = std::clamp(x(), area.left(), std::max(area.left(), area.right() - width()));
    // A window's position is its frame's: the box in the middle of the room left.
    move(left, area.top() + std::max(0, area.height() - height() - frame / 2) / 2);
}

QMessageBox::ButtonRole roleOf(forms::MsgResult r)
{
    switch (r) {
    case forms::MsgResult::Ok:
    case forms::MsgResult::Yes:
    case forms::MsgResult::Retry:
        return QMessageBox::AcceptRole;
    case forms::MsgResult::No:
        return QMessageBox::NoRole;
    case forms::MsgResult::Cancel:
    case forms::MsgResult::Abort:
        return QMessageBox::RejectRole;
    default:
        return QMessageBox::ActionRole;
    }
}

// "Testo (*.txt)|*.txt|Tutti (*.*)|*.*" as Qt's filters "Testo (*.txt)", "Tutti (*)". Qt takes
// the patterns from the last parentheses of each filter, so a pattern list the description
// shows already is replaced by the real one; "*.*" is every file, as it was on Windows.
QStringList qtFilters(const std::string& filter)
{
    QStringList result;
    const QStringList parts = qstr(filter).split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        if (description.endsWith(QLatin1Char(')'))) {
            const qsizetype open = description.lastIndexOf(QLatin1Char('('));
            if (open >= 0)
                description = description.left(open).trimmed();
        }
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& p : patterns) {
            p = p.trimmed();
            if (p == QLatin1String("*.*"))
                p = QStringLiteral("*");
        }
        result.append(description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                      QLatin1Char(')'));
    }
    return result;
}

// The file list of the file and folder dialogs with sizes and dates in Italian: Qt's own list
// writes them in the language of the session, which may not be the suite's.
class ItalianFileList : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override
    {
        auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
        if (files && role == Qt::DisplayRole) {
            const QModelIndex source = mapToSource(index);
            if (index.column() == 3)
                return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
            if (index.column() == 1 && !files->isDir(source))
                return QLocale().formattedDataSize(files->size(source));
            // The model names a folder's kind in English.
            if (index.column() == 2 && files->isDir(source))
                return QStringLiteral("Cartella");
        }
        return QIdentityProxyModel::data(index, role);
    }
};

// Hands every event of the application to the host's key check first.
class KeyWatch : public QObject
{
public:
    explicit KeyWatch(QtHost& h) : host(h) { QCoreApplication::instance()->installEventFilter(this); }
    ~KeyWatch() override
    {
        if (QCoreApplication* app = QCoreApplication::instance())
            app->removeEventFilter(this);
    }
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        return host.keyBeforeFocus(receiver, event);
    }

private:
    QtHost& host;
};

} // namespace

QtHost::QtHost(QtHostOptions opts)
    : options(std::move(opts)), twips(screenDpi()), windowRegistry(options.registryFolder)
{
    // The program ends when its forms say so, not when Qt sees its last window close: a
    // form hidden under a modal one, or between two steps of the program, must not end it.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // Qt's dialogs and calendars speak the suite's language.
    useItalian();
    useIconTheme();
    taskWake = std::make_unique<QTimer>();
    taskWake->setSingleShot(true);
    taskWake->setInterval(0);
    QObject::connect(taskWake.get(), &QTimer::timeout, taskWake.get(),
                     [this] { runPostedTasks(); });
    watchKeys();
    windowRegistry.setProgramActions({[this] { return canEndOnRequest(); },
                                      [this] { frontOnRequest(); },
                                      [] { return boxFrontNow(); }, [this] { endOnRequest(); }});
}

void QtHost::watchKeys()
{
    // The watch needs the application; a host made before it watches from its first window.
    if (!keyWatch && QCoreApplication::instance())
        keyWatch = std::make_unique<KeyWatch>(*this);
}

QtHost::~QtHost()
{
    keyWatch.reset();
    if (overrideCursor)
        QApplication::restoreOverrideCursor();
    for (auto& [form, window] : windows) {
        if (window->registryId != 0)
            windowRegistry.removeWindow(window->registryId);
        window->detach();
    }
}

void QtHost::setDialogObserver(std::function<void(QDialog&)> observer)
{
    dialogObserver = std::move(observer);
}

FormWindow* QtHost::windowOf(const forms::Form& f) const
{
    auto it = windows.find(&f);
    return it == windows.end() ? nullptr : it->second.get();
}

FormWindow* QtHost::madeWindow(const forms::Form& f)
{
    if (FormWindow* w = windowOf(f))
        return w;
    auto it = unmade.find(const_cast<forms::Form*>(&f));
    if (it == unmade.end())
        return nullptr;
    forms::Form& form = **it;
    unmade.erase(it);
    if (options.beforeFirstWindow)
        std::exchange(options.beforeFirstWindow, nullptr)(form);
    watchKeys();
    beforeText();
    return windows.emplace(&form, std::make_unique<FormWindow>(*this, form)).first->second.get();
}

QWidget* QtHost::window(const forms::Form& form)
{
    return madeWindow(form);
}

QWidget* QtHost::widget(const forms::Control& control)
{
    FormWindow* w = madeWindow(control.form());
    ControlView* v = w ? w->madeView(control) : nullptr;
    return v ? v->widget() : nullptr;
}

void QtHost::act(forms::Form& form, const std::function<void()>& action)
{
    if (mirroring())
        return;
    form.app().dispatch(action);
}

namespace {

// How long the host waits for the window system to carry out an activation it asked for.
constexpr qint64 activationWaitMs = 500;

} // namespace

void QtHost::activationRequested(QWidget* window)
{
    forgetOldRequests();
    pendingActivation = window;
    pendingSince = QDateTime::currentMSecsSinceEpoch();
    activationRequests.push_back({window, pendingSince, false});
}

void QtHost::forgetOldRequests()
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    activationRequests.erase(std::remove_if(activationRequests.begin(), activationRequests.end(),
                                            [now](const ActivationRequest& r) {
                                                return !r.window ||
                                                       now - r.since > activationWaitMs;
                                            }),
                             activationRequests.end());
}

bool QtHost::awaitingActivation(const QWidget* window)
{
    forgetOldRequests();
    return std::any_of(activationRequests.begin(), activationRequests.end(),
                       [window](const ActivationRequest& r) {
                           return r.window == window && !r.answered;
                       });
}

bool QtHost::activationByPerson(QWidget* window)
{
    forgetOldRequests();
    for (ActivationRequest& r : activationRequests)
        if (r.window == window)
            r.answered = true;
    // A window manager may answer one request more than once, or in another order than asked:
    // while any request is recent, what it activates is its doing.
    if (!activationRequests.empty())
        return false;
    pendingActivation = nullptr;
    return true;
}

void QtHost::activatedByWindowSystem(QWidget* window)
{
    const auto* activated = qobject_cast<FormWindow*>(window);
    if (!activated || activated->detached())
        return;
    forms::Form* active = activated->form().app().activeForm();
    FormWindow* front = active ? windowOf(*active) : nullptr;
    if (!front || front == activated || front->detached() || !front->isVisible() ||
        awaitingActivation(front))
        return;
    // A modal window of the program keeps its place in front.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != front)
        return;
    Mirror mirror(*this);
    front->bringToFront();
}

bool QtHost::activationPendingElsewhere(const QWidget* window) const
{
    return pendingActivation && pendingActivation != window &&
           QDateTime::currentMSecsSinceEpoch() - pendingSince <= activationWaitMs;
}

bool QtHost::keyBeforeFocus(QObject* receiver, QEvent* event)
{
    if ((event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) ||
        !event->spontaneous() || mirroring())
        return false;
    // A key comes from the window system to the window that has its focus, before Qt hands it
    // to a widget of it.
    auto* window = qobject_cast<QWindow*>(receiver);
    if (!window)
        return false;
    FormWindow* at = nullptr;
    for (const auto& [form, w] : windows)
        if (!w->detached() && w->windowHandle() == window)
            at = w.get();
    if (!at)
        return false;
    FormWindow* to = nullptr;
    forms::Form* active = at->form().app().activeForm();
    FormWindow* front = active ? windowOf(*active) : nullptr;
    if (auto* pending = qobject_cast<FormWindow*>(pendingActivation.data());
        pending && !pending->detached() && activationPendingElsewhere(at))
        to = pending;
    else if (front && front != at && !front->detached() && front->isVisible())
        to = front;
    else if (!at->focusWidget())
        to = at;
    if (!to || !to->form().app().acceptsInput(to->form()))
        return false;
    forms::Control* control = forms::focusOnActivation(to->form());
    QWidget* target = control ? widget(*control) : nullptr;
    if (!target)
        return false;
    while (target->focusProxy())
        target = target->focusProxy();
    const auto* key = static_cast<QKeyEvent*>(event);
    QKeyEvent moved(key->type(), key->key(), key->modifiers(), key->nativeScanCode(),
                    key->nativeVirtualKey(), key->nativeModifiers(), key->text(),
                    key->isAutoRepeat(), key->count());
    QCoreApplication::sendEvent(target, &moved);
    return true;
}

// --- Windows ---

// The window is made when the form is first shown, or when a widget of it is asked for: what
// the form's Load sets (a list filled item by item, texts, pictures) is then shown at once,
// and a form loaded but never shown makes none.
void QtHost::formLoaded(forms::Form& f)
{
    if (!windows.count(&f))
        unmade.insert(&f);
}

void QtHost::dropWindow(forms::Form& f)
{
    unmade.erase(&f);
    auto it = windows.find(&f);
    if (it == windows.end())
        return;
    FormWindow* w = it->second.release();
    windows.erase(it);
    if (w->registryId != 0)
        windowRegistry.removeWindow(w->registryId);
    w->detach();
    w->deleteLater();
    for (ModalLoop& m : modalLoops) {
        if (m.form == &f)
            m.loop->quit();
    }
    quitLoopsIfDone();
}

void QtHost::formUnloaded(forms::Form& f)
{
    dropTimers(&f, nullptr);
    dropWindow(f);
}

void QtHost::formDestroyed(forms::Form& f)
{
    dropTimers(&f, nullptr);
    dropWindow(f);
}

void QtHost::formShown(forms::Form& f, bool modal)
{
    formLoaded(f);
    FormWindow* w = madeWindow(f);
    w->showForm(modal);
    if (w->registryId == 0) {
        FormWindow* target = w;
        const forms::Form* form = &f;
        w->registryId = windowRegistry.addWindow(
            qstr(f.caption()), {[this, form] {
                                    if (FormWindow* win = windowOf(*form);
                                        win && !win->detached()) {
                                        win->bringToFront();
                                        act(win->form(), [win] { win->form().userActivate(); });
                                    }
                                },
                                [this, form, target] {
                                    // As the person would: the window comes to the front, then its
                                    // close box.
                                    if (windowOf(*form) == target) {
                                        target->bringToFront();
                                        target->close();
                                    }
                                }});
    }
}

void QtHost::formHidden(forms::Form& f)
{
    FormWindow* w = windowOf(f);
    if (w) {
        w->hideForm();
        if (w->registryId != 0) {
            windowRegistry.removeWindow(w->registryId);
            w->registryId = 0;
        }
    }
    for (ModalLoop& m : modalLoops) {
        if (m.form == &f)
            m.loop->quit();
    }
}

void QtHost::formActivated(forms::Form& f)
{
    if (FormWindow* w = windowOf(f)) {
        Mirror mirror(*this);
        w->bringToFront();
    }
}

void QtHost::formChanged(forms::Form& f, forms::Prop p)
{
    FormWindow* w = windowOf(f);
    if (!w)
        return;
    w->updateForm(p);
    if (p == forms::Prop::Text && w->registryId != 0)
        windowRegistry.setCaption(w->registryId, qstr(f.caption()));
}

void QtHost::controlChanged(forms::Control& c, forms::Prop p)
{
    if (FormWindow* w = windowOf(c.form()))
        w->updateControl(c, p);
}

void QtHost::controlAdded(forms::Control& c)
{
    if (FormWindow* w = windowOf(c.form()))
        w->addControl(c);
}

void QtHost::controlRemoved(forms::Control& c)
{
    dropTimers(nullptr, &c);
    // Hiding the widget moves the window system's focus to another one; that is not the
    // person's doing, and while a form is destroyed its other controls may be gone already.
    Mirror mirror(*this);
    if (FormWindow* w = windowOf(c.form()))
        w->removeControl(c);
}

void QtHost::focusChanged(forms::Control* c)
{
    if (!c)
        return;
    QWidget* target = widget(*c);
    if (!target)
        return;
    Mirror mirror(*this);
    if (QWidget* top = target->window(); top && top->isVisible() && !top->isActiveWindow()) {
        activationRequested(top);
        top->activateWindow();
    }
    target->setFocus(Qt::OtherFocusReason);
}

void QtHost::timerChanged(forms::TimerControl& t)
{
    auto it = timers.find(&t);
    if (!t.running()) {
        if (it != timers.end())
            it->second.timer->stop();
        return;
    }
    if (it == timers.end()) {
        auto timer = std::make_unique<QTimer>();
        forms::TimerControl* control = &t;
        QObject::connect(timer.get(), &QTimer::timeout, timer.get(),
                         [this, control] { act(control->form(), [control] { control->tick(); }); });
        it = timers.emplace(&t, Timer{std::move(timer), &t.form()}).first;
    }
    it->second.timer->setInterval(t.interval());
    if (!it->second.timer->isActive())
        it->second.timer->start();
}

void QtHost::dropTimers(const forms::Form* form, const forms::Control* control)
{
    for (auto it = timers.begin(); it != timers.end();) {
        if (it->second.form == form || it->first == control) {
            it->second.timer->stop();
            // A tick may be what is unloading the form: the timer object goes later.
            it->second.timer.release()->deleteLater();
            it = timers.erase(it);
        } else {
            ++it;
        }
    }
}

void QtHost::mousePointerChanged(forms::MousePointer p)
{
    const bool wait = p == forms::MousePointer::Hourglass;
    if (wait && !overrideCursor) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        overrideCursor = true;
    } else if (!wait && overrideCursor) {
        QApplication::restoreOverrideCursor();
        overrideCursor = false;
    }
}

// --- Loops ---

void QtHost::quitLoopsIfDone()
{
    if (!mainLoop || !runningApp)
        return;
    const auto& forms = runningApp->forms();
    const bool anyLoaded =
        std::any_of(forms.begin(), forms.end(), [](forms::Form* f) { return f->loaded(); });
    if (runningApp->quitting() || !anyLoaded)
        mainLoop->quit();
}

void QtHost::taskPosted(forms::Application&)
{
    wakeForTasks();
}

void QtHost::wakeForTasks()
{
    if (!taskWake->isActive())
        taskWake->start();
}

void QtHost::runPostedTasks()
{
    // Only the application of a running loop is known to be alive; tasks posted while no
    // loop runs wait for the next loop (or DoEvents).
    forms::Application* app = modalLoops.empty() ? runningApp : modalLoops.back().app;
    if (!app || (modalLoops.empty() && !mainLoop))
        return;
    app->runPosted();
    quitLoopsIfDone();
}

void QtHost::runLoop(forms::Application& app)
{
    QEventLoop loop;
    QEventLoop* outer = mainLoop;
    forms::Application* outerApp = runningApp;
    mainLoop = &loop;
    runningApp = &app;
    // Tasks posted before the loop began run at its first turn.
    wakeForTasks();
    quitLoopsIfDone();
    if (!app.quitting())
        loop.exec();
    mainLoop = outer;
    runningApp = outerApp;
}

void QtHost::runModal(forms::Form& form)
{
    if (!form.loaded() || !form.visible())
        return;
    QEventLoop loop;
    modalLoops.push_back({&form, &loop, &form.app()});
    wakeForTasks();
    loop.exec();
    modalLoops.erase(std::remove_if(modalLoops.begin(), modalLoops.end(),
                                    [&loop](const ModalLoop& m) { return m.loop == &loop; }),
                     modalLoops.end());
}

void QtHost::doEvents(forms::Application& app)
{
    // Windows and views waiting for deletion stay: the handler that calls DoEvents may be
    // running inside one of them.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    app.runPosted();
}

void QtHost::drawWindows(forms::Application&)
{
    // The person's keys and clicks stay queued: no handler of the program runs from them while
    // another one waits.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtHost::waitNote(const std::string& text)
{
    if (text.empty()) {
        if (note)
            note->hide();
        noteGivenUp = false;
        return;
    }
    // A window of its own above the program's, which keeps the person's input from them: the
    // person sees why the program waits and may give the wait up, and nothing waits for the
    // person.
    if (!note) {
        note = new QWidget(nullptr, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        note->setWindowModality(Qt::ApplicationModal);
        note->setAttribute(Qt::WA_DeleteOnClose);
        auto* layout = new QVBoxLayout(note);
        layout->setContentsMargins(12, 12, 12, 12);
        noteText = new QLabel(note);
        layout->addWidget(noteText);
        auto* giveUp = new QPushButton(QStringLiteral("Rinuncia"), note);
        giveUp->setObjectName(QStringLiteral("rinuncia"));
        layout->addWidget(giveUp, 0, Qt::AlignRight);
        QObject::connect(giveUp, &QPushButton::clicked, note, [this] { noteGivenUp = true; });
    }
    noteText->setText(qstr(text));
    note->adjustSize();
    if (!note->isVisible()) {
        const QWidget* over = QApplication::activeWindow();
        const QRect area = over ? over->frameGeometry()
                                : QGuiApplication::primaryScreen()->availableGeometry();
        note->move(area.center() - note->rect().center());
        note->show();
    }
    note->raise();
}

bool QtHost::waitGivenUp(forms::Application&)
{
    // The note is modal: the person's input reaches it and none of the program's windows.
    if (note && note->isVisible())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    return noteGivenUp;
}

void QtHost::waitEvents(forms::Application& app)
{
    // Tasks posted before the wait would otherwise sleep until the next window event.
    if (app.runPosted())
        return;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    app.runPosted();
}

forms::Size QtHost::screenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return Host::screenSize();
    const QRect area = screen->geometry();
    return {twips.toTwips(area.width()), twips.toTwips(area.height())};
}

int QtHost::screenDotsPerInch()
{
    // The scale the windows are drawn at: the primary screen's logical resolution.
    return static_cast<int>(std::lround(twips.dotsPerInch()));
}

// --- Boxes and dialogs ---

void QtHost::beforeText()
{
    if (options.beforeFirstText)
        std::exchange(options.beforeFirstText, nullptr)();
}

QWidget* QtHost::dialogParent()
{
    beforeText();
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    // No window of the program is active on the screen (the person is in another program's
    // window, or the window manager has not given this one the focus yet): the box belongs to
    // the window of the form the program has active all the same, and stays above it.
    for (const auto& [form, w] : windows)
        if (!w->detached() && w->isVisible() && form->app().activeForm() == form)
            return w.get();
    return nullptr;
}

int titleBarWidth(const QString& title)
{
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    // The window manager's own font may be a little wider than the program's; its icon and
    // buttons (menu, minimise, maximise, close) sit on the bar beside the title, with room to
    // spare for a theme with larger ones.
    return metrics.horizontalAdvance(title) * 4 / 3 + 6 * (metrics.height() + 8);
}

int QtHost::execDialog(QDialog& dialog)
{
    if (dialogObserver) {
        QDialog* d = &dialog;
        QTimer::singleShot(0, d, [this, d] {
            if (dialogObserver)
                dialogObserver(*d);
        });
    }
    const bool restoreCursor = overrideCursor;
    if (restoreCursor)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int result = dialog.exec();
    if (restoreCursor)
        QApplication::restoreOverrideCursor();
    return result;
}

forms::MsgResult QtHost::msgBox(const std::string& text, forms::MsgStyle style,
                                const std::string& title)
{
    // The icon's picture is found and decoded before the box lays out text, which at a
    // program's start may first wait for the font configuration.
    const QMessageBox::Icon icon = qicon(forms::iconOf(style));
    lookUpBoxIcon(icon);
    ScreenBox box(dialogParent());
    box.setWindowTitle(qstr(title));
    // Above the windows of every program, those of the other programs of the suite too: a
    // question left open is never hidden by the window of a program started after it.
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // The format first: the text is then laid out once, as plain text.
    box.setTextFormat(Qt::PlainText);
    box.setText(qstr(text));
    box.setIcon(icon);
    const forms::MsgStyle buttons = forms::buttonsOf(style);
    const std::vector<forms::MsgResult> results = forms::resultsOf(buttons);
    std::vector<QPushButton*> pushButtons;
    for (forms::MsgResult r : results) {
        QPushButton* b = box.addButton(qstr(forms::captionOf(r)), roleOf(r));
        b->setProperty("ambResult", static_cast<int>(r));
        pushButtons.push_back(b);
    }
    const int def = forms::defaultButtonOf(style);
    if (def < static_cast<int>(pushButtons.size()))
        box.setDefaultButton(pushButtons[def]);
    const forms::MsgResult escape = forms::escapeResultOf(buttons);
    for (QPushButton* b : pushButtons) {
        if (b->property("ambResult").toInt() == static_cast<int>(escape))
            box.setEscapeButton(b);
    }
    // A box narrower than its title bar needs has its title cut by the window manager: a row
    // of the title bar's width under the buttons keeps it at least that wide. The box's own
    // allowance for the title leaves no room for the bar's buttons.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(titleBarWidth(box.windowTitle()), 0, QSizePolicy::Fixed,
                                      QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    execDialog(box);
    if (QAbstractButton* clicked = box.clickedButton())
        return static_cast<forms::MsgResult>(clicked->property("ambResult").toInt());
    return escape;
}

std::optional<std::string> QtHost::inputBox(const std::string& prompt, const std::string& title,
                                            const std::string& defaultText)
{
    QInputDialog dialog(dialogParent());
    dialog.setWindowTitle(qstr(title));
    dialog.setLabelText(qstr(prompt));
    dialog.setTextValue(qstr(defaultText));
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Annulla"));
    if (execDialog(dialog) != QDialog::Accepted)
        return std::nullopt;
    return utf8(dialog.textValue());
}

std::optional<forms::FileDialogResult> QtHost::fileDialog(const forms::FileDialogRequest& request)
{
    const bool save = request.kind == forms::FileDialogRequest::Kind::Save;
    QFileDialog dialog(dialogParent(), qstr(request.title));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setProxyModel(new ItalianFileList(&dialog));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save || !request.fileMustExist ? QFileDialog::AnyFile
                                                      : QFileDialog::ExistingFile);
    if (save && !request.overwritePrompt)
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    const QStringList filters = qtFilters(request.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        const int index = std::clamp(request.filterIndex, 1, static_cast<int>(filters.size()));
        dialog.selectNameFilter(filters[index - 1]);
    }
    // Without a folder of its own the dialog starts in the person's home folder, never in the
    // folder the program happened to be started from.
    dialog.setDirectory(request.initialDir.empty() ? QDir::homePath() : qstr(request.initialDir));
    if (!request.fileName.empty())
        dialog.selectFile(qstr(request.fileName));
    if (!request.defaultExt.empty())
        dialog.setDefaultSuffix(qstr(request.defaultExt));
    if (execDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    forms::FileDialogResult result;
    result.fileName = utf8(QDir::toNativeSeparators(dialog.selectedFiles().front()));
    result.filterIndex =
        std::max(1, static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1);
    return result;
}

std::optional<forms::Color> QtHost::colorDialog(forms::Color initial)
{
    QColorDialog dialog(qcolor(initial), dialogParent());
    dialog.setOption(QColorDialog::DontUseNativeDialog, true);
    if (execDialog(dialog) != QDialog::Accepted)
        return std::nullopt;
    return modelColor(dialog.selectedColor());
}

std::optional<forms::FontChoice> QtHost::fontDialog(const forms::FontChoice& initial,
                                                    const std::vector<std::string>&)
{
    // Qt's font dialog lists the system's fonts, which are the printer's fonts here.
    QWidget* parent = dialogParent(); // first: the font below is matched after the wait
    QFontDialog dialog(qfont(initial.font), parent);
    dialog.setOption(QFontDialog::DontUseNativeDialog, true);
    if (execDialog(dialog) != QDialog::Accepted)
        return std::nullopt;
    forms::FontChoice choice = initial;
    choice.font = modelFont(dialog.selectedFont());
    return choice;
}

std::optional<forms::PrinterSetup> QtHost::printerDialog(const forms::PrinterSetup& current)
{
    std::string error;
    const PrintModule* printing = printModule(error);
    if (!printing) {
        msgBox("Impossibile aprire la stampa: " + error + ".",
               forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, forms::titleAttenzione);
        return std::nullopt;
    }
    return printing->printerDialog(current, dialogParent(),
                                   [this](QDialog& dialog) { return execDialog(dialog); });
}

std::optional<std::string> QtHost::folderDialog(const std::string& title,
                                                const std::string& initialFolder)
{
    QFileDialog dialog(dialogParent(), qstr(title),
                       initialFolder.empty() ? QDir::homePath() : qstr(initialFolder));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setProxyModel(new ItalianFileList(&dialog));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    if (execDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return utf8(QDir::toNativeSeparators(dialog.selectedFiles().front()));
}

// --- The printer ---

forms::PrinterInfo QtHost::printerInfo()
{
    beforeText(); // the installed fonts come from the font configuration too
    forms::PrinterInfo info;
    for (const QString& family : QFontDatabase::families())
        info.fonts.push_back(utf8(family));
    std::sort(info.fonts.begin(), info.fonts.end());
    // Without the print library the programs still lay out their pages on an A4 sheet.
    std::string error;
    if (const PrintModule* printing = printModule(error))
        printing->printerInfo(info);
    return info;
}

bool QtHost::printJob(const forms::PrintJob& job, std::string* cause)
{
    if (job.pages.empty())
        return true;
    // Why it was not printed: said, or given to the caller that says it.
    const auto refused = [this, cause](const std::string& why) {
        if (cause)
            *cause = why;
        else
            msgBox("Impossibile stampare: " + why + ".",
                   forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, forms::titleAttenzione);
        return false;
    };
    std::string error;
    const PrintModule* printing = printModule(error);
    if (!printing)
        return refused(error);
    QString why;
    if (printing->printJob(job, options.printToPdf, &why))
        return true;
    return refused(why.isEmpty() ? std::string("la stampante non è disponibile") : utf8(why));
}

// --- The desktop ---

void QtHost::setClipboardText(const std::string& text)
{
    QGuiApplication::clipboard()->setText(qstr(text));
}

std::string QtHost::clipboardText()
{
    return utf8(QGuiApplication::clipboard()->text());
}

namespace {

// How long the desktop's opener is given to say that it cannot open an address. An opener
// still running after that has started the application, which may keep it waiting.
constexpr int openerVerdictMs = 1500;

// Opens `url` through xdg-open where the computer has it, so that its verdict (exit status
// and message) is known; elsewhere through Qt. `nothing` is the cause when no application
// takes the address and the opener says nothing.
bool openUrl(const QUrl& url, const QString& nothing, std::string* cause)
{
    const auto refuse = [cause](const QString& why) {
        if (cause)
            *cause = utf8(why);
        return false;
    };
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return QDesktopServices::openUrl(url) || refuse(nothing);
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProgram(opener);
    process->setArguments({url.isLocalFile() ? url.toLocalFile() : url.toString()});
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    process->start();
    if (!process->waitForStarted()) {
        const QString why = process->errorString();
        delete process;
        return refuse(why);
    }
    if (process->waitForFinished(openerVerdictMs)) {
        const bool opened =
            process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
        const QString said = QString::fromLocal8Bit(process->readAll()).trimmed();
        delete process;
        return opened || refuse(said.isEmpty() ? nothing : said);
    }
    // Still running: what it writes is dropped, and it is reaped when it ends.
    QObject::connect(process, &QProcess::readyRead, process, [process] { process->readAll(); });
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    return true;
}

} // namespace

bool QtHost::openWithDesktop(const std::string& pathOrUrl, std::string* cause)
{
    const auto refuse = [cause](const QString& why) {
        if (cause)
            *cause = utf8(why);
        return false;
    };
    const QString target = qstr(pathOrUrl).trimmed();
    if (target.isEmpty())
        return refuse(QStringLiteral("nessun indirizzo"));
    QUrl url(target, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        // Only addresses to a web site: never a script or a command in disguise.
        if (!url.isValid() || url.host().isEmpty())
            return refuse(QStringLiteral("indirizzo Internet non valido"));
        return openUrl(url, QStringLiteral("nessun browser Internet disponibile"), cause);
    }
    if (scheme == QLatin1String("mailto")) {
        // One mailbox, nothing more on the line.
        const QString mailbox = url.path();
        if (!url.isValid() || !mailbox.contains(QLatin1Char('@')) ||
            mailbox.contains(QLatin1Char(' ')))
            return refuse(QStringLiteral("indirizzo di posta elettronica non valido"));
        return openUrl(url, QStringLiteral("nessun programma di posta elettronica disponibile"),
                       cause);
    }
    if (scheme != QLatin1String("file") && scheme.size() > 1)
        return refuse(
            QStringLiteral("tipo di indirizzo non ammesso")); // a one-letter scheme is a drive
    const QString path = scheme == QLatin1String("file") ? url.toLocalFile() : target;
    if (!QFileInfo::exists(path))
        return refuse(QStringLiteral("il file %1 non esiste").arg(path));
    return openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()),
                   QStringLiteral("nessun programma disponibile per aprire questo tipo di file"),
                   cause);
}

bool QtHost::activateWindowByCaption(std::string_view captionPrefix)
{
    return windowRegistry.activate(qstr(std::string(captionPrefix)));
}

int QtHost::closeWindowsByCaption(std::string_view captionPrefix)
{
    // One window per call, chosen as activation chooses it: the window with that caption, or
    // one whose caption begins with it.
    return windowRegistry.close(qstr(std::string(captionPrefix))) ? 1 : 0;
}

bool QtHost::activateProgram(int pid)
{
    return windowRegistry.activateProgram(pid);
}

bool QtHost::askProgramToEnd(int pid)
{
    return windowRegistry.endProgram(pid);
}

bool QtHost::canEndOnRequest() const
{
    // A box open, or a handler under way (one that lets events run while it works), would
    // have its window closed under it.
    return runningApp && !runningApp->quitting() && runningApp->dispatchDepth() == 0 &&
           modalLoops.empty() && !QApplication::activeModalWidget();
}

namespace {

// Sends what this program asked of the X display so far, now, rather than when its event loop
// next waits. The display library is the one the platform plugin loaded: nothing is loaded here,
// and on another platform (offscreen) there is nothing to send.
void flushDisplay()
{
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return;
    static const auto flush = [] {
        void* library = dlopen("libxcb.so.1", RTLD_NOW | RTLD_NOLOAD);
        return library ? reinterpret_cast<int (*)(void*)>(dlsym(library, "xcb_flush")) : nullptr;
    }();
    if (flush)
        flush(x11->connection());
}

} // namespace

bool QtHost::boxFrontNow()
{
    QWidget* box = QApplication::activeModalWidget();
    if (!box)
        return false;
    // Raised, not given the focus: the asker's message, shown once it has the answer, takes
    // the focus and is placed above it. The request goes to the display now, before the answer.
    box->raise();
    flushDisplay();
    return true;
}

void QtHost::frontOnRequest()
{
    if (QWidget* box = QApplication::activeModalWidget()) {
        box->raise();
        box->activateWindow();
        return;
    }
    forms::Form* active = runningApp ? runningApp->activeForm() : nullptr;
    FormWindow* front = active ? windowOf(*active) : nullptr;
    if (!front || front->detached() || !front->isVisible() || front->registryId == 0) {
        // Else the window shown last.
        front = nullptr;
        for (const auto& [form, w] : windows)
            if (w->registryId != 0 && !w->detached() &&
                (!front || w->registryId > front->registryId))
                front = w.get();
    }
    if (!front)
        return;
    front->bringToFront();
    act(front->form(), [front] { front->form().userActivate(); });
}

void QtHost::endOnRequest()
{
    // The windows are closed the last shown first, each as its close box would close it; a
    // window that keeps itself open stops the closing there. A window that a closing shows
    // again is closed in the next round.
    for (int round = 0; round < 8; ++round) {
        std::vector<std::pair<int, const forms::Form*>> shown;
        for (const auto& [form, w] : windows)
            if (w->registryId != 0 && !w->detached())
                shown.emplace_back(w->registryId, form);
        if (shown.empty())
            break;
        std::sort(shown.begin(), shown.end(),
                  [](const auto& a, const auto& b) { return a.first > b.first; });
        for (const auto& [id, form] : shown) {
            FormWindow* w = windowOf(*form);
            if (!w || w->detached() || w->registryId != id)
                continue; // it went with a window closed before it
            if (!canEndOnRequest()) {
                frontOnRequest();
                return;
            }
            w->bringToFront();
            w->close();
            const FormWindow* after = windowOf(*form);
            if (after && !after->detached() && after->registryId == id && after->isVisible())
                return; // it keeps itself open: the person sees why
        }
    }
    // Every window closed: forms still loaded but hidden keep no work on the screen, and the
    // program ends as its last window would end it.
    const bool anyShown = std::any_of(windows.begin(), windows.end(), [](const auto& entry) {
        return entry.second->registryId != 0 && !entry.second->detached();
    });
    if (!anyShown && runningApp && !runningApp->quitting())
        runningApp->quit(0);
}

std::vector<std::string> QtHost::otherProgramWindows()
{
    std::vector<std::string> captions;
    for (const WindowRegistry::Entry& e : windowRegistry.windows())
        if (!e.owner.isEmpty())
            captions.push_back(e.caption.toStdString());
    return captions;
}

} // namespace qthost
