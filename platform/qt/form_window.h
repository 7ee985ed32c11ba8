#pragma once
// The window of one loaded form: the client area with the controls' widgets, the menu bar,
// the background picture, and the wiring of closing, activation, resizing and moving.

#include "platform/forms/types.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <map>
#include <memory>
#include <vector>

class QMenu;
class QMenuBar;
class QAction;
class QPainter;
class QScrollArea;

namespace forms {
class Control;
class Form;
class Menu;
} // namespace forms

namespace qthost {

class ControlView;
class QtHost;

class FormWindow : public QWidget
{
    Q_OBJECT
public:
    FormWindow(QtHost& host, forms::Form& form);
    ~FormWindow() override;

    forms::Form& form() const { return model; }
    QWidget* client() const { return clientArea; }
    ControlView* view(const forms::Control& c) const;
    // The view of `c`, made now if the control was hidden so far (see addControl); null for a
    // control without a window.
    ControlView* madeView(const forms::Control& c);

    // Writes the form's own properties (caption, geometry, colours, picture...).
    void updateForm(forms::Prop p);
    void updateControl(forms::Control& c, forms::Prop p);
    void addControl(forms::Control& c);
    void removeControl(forms::Control& c);
    // The form unloaded: no more calls into the model; hidden now, deleted later.
    void detach();
    bool detached() const { return gone; }
    // Shows the window; `modal` blocks the other windows of the program.
    void showForm(bool modal);
    void hideForm();
    void bringToFront();
    // The tab order of the widgets, from the model's.
    void updateTabOrder();
    // The registry number of the window while shown, 0 otherwise.
    int registryId = 0;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    // Sets the item's text and states; `place` lays the client area out again after it.
    void updateMenu(forms::Menu& m, bool place = true);
    void placeClient();
    QSize fittedSize(QSize size, int menuHeight) const;
    // The size the screen's work area leaves the window inside the window manager's frame.
    QSize roomOnScreen() const;
    // The client area of `inner` pixels in a window of at most the room on the screen: what
    // does not fit scrolls.
    QSize fitToScreen(QSize size, int menuHeight);
    // Stacks the widgets as the forms expect: controls drawn on the form under the windowed
    // ones, each group in declaration order (later on top).
    void restack();
    // Makes the views of the waiting controls whose containers show now.
    void makeShownViews();
    // Makes the view of `c` now, with its properties; false for a control without a window.
    bool makeView(forms::Control& c);
    bool clientPaint(QEvent* event);
    // The form's drawing, under the controls.
    void paintDrawing(QPainter& painter) const;

    QtHost& host;
    forms::Form& model;
    QWidget* clientArea = nullptr;
    // Made when the form is larger than the screen: the client area scrolls inside it.
    QScrollArea* scroller = nullptr;
    // The client area's size by the form's own (its room when it scrolls).
    QSize clientSize;
    QMenuBar* menuBar = nullptr;
    QPixmap background;
    std::map<const forms::Control*, std::unique_ptr<ControlView>> views;
    // The controls inside a hidden container so far, containers before what they hold: their
    // widgets are made when they first show or are asked for.
    std::vector<forms::Control*> waiting;
    std::map<const forms::Menu*, QPointer<QAction>> menuActions;
    std::map<const forms::Menu*, QPointer<QMenu>> menuPopups;
    bool gone = false;
    bool menusBuilt = false; // false while the constructor adds the controls
    bool placing = false;
};

} // namespace qthost
