#pragma once
// The widget of one control and the wiring between them: update() writes the model's
// properties into the widget (with its signals blocked), the widget's signals and events call
// the control's user actions.

#include "platform/forms/types.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace forms {
class Control;
}

namespace qthost {

class QtHost;
class FormWindow;

class ControlView : public QObject
{
    Q_OBJECT
public:
    ControlView(QtHost& host, FormWindow& window, forms::Control& control);
    ~ControlView() override;

    forms::Control* control() const { return model; }
    QWidget* widget() const { return view; }

    // Writes every property into the widget; what depends on several of them is worked out
    // once, at the end (allUpdated).
    void updateAll();
    // Controls drawn on the form rather than being windows of their own (labels, pictures,
    // lines, shapes): they lie under every windowed control.
    virtual bool windowless() const { return false; }
    // Writes the properties that `p` names into the widget.
    void update(forms::Prop p);
    // The control goes (an array element unloaded): no more calls into it; the widget is
    // hidden now and deleted at the next turn of the event loop.
    void detach();

protected:
    // The kind's own properties; the common ones (geometry, visibility, enabled, font,
    // colours, tooltip) are written by update().
    virtual void updateOwn(forms::Prop p) = 0;
    // Within updateAll: the properties are still being written one by one.
    bool updatingAll() const { return writingAll; }
    // After updateAll has written every property.
    virtual void allUpdated() {}
    // Whether the widget is clicked as a whole: a press on it is the control's userPress and
    // the release its userRelease, which raise MouseDown, MouseUp and Click; other widgets pass
    // the mouse on as MouseDown and MouseUp.
    virtual bool clickable() const { return false; }
    // After a press on a clickable widget: whether the program shows the control pressed by
    // itself (its MouseDown handler, or the control's press offset, moved it down); false
    // again after the release.
    virtual void pressShownByModel(bool /*yes*/) {}
    // Whether the widget's mouse presses and releases go to the model at all; false where the
    // control's own user action raises the mouse events (a grid cell click).
    virtual bool forwardsMouse() const { return true; }
    // Whether the colours of the control paint the widget's background.
    virtual bool paintsBackground() const { return true; }
    // The control goes: a view whose widget reads the control by itself stops it here.
    virtual void detaching() {}
    // Runs a user action of the control (not while the host mirrors the model).
    void act(const std::function<void()>& action);
    // Installs the key, mouse and focus wiring on `w` (the widget itself by default; an
    // inner editor where the widget is a composite).
    void watch(QWidget* w);
    void setWidget(QWidget* w);
    bool eventFilter(QObject* watched, QEvent* event) override;

    QtHost& host;
    FormWindow& window;
    forms::Control* model;
    QPointer<QWidget> view;

private:
    bool keyEvent(QObject* watched, QEvent* event);
    bool mouseEvent(QWidget* watched, QEvent* event);
    bool pressedHere = false;
    bool writingAll = false;
};

// The parent widget for the controls inside `container` (frame or picture box), or the form's
// client area.
QWidget* containerWidget(FormWindow& window, forms::Control* container);

// Makes the view of a control, or null for a control without a window (timer, common
// dialog, image list, menus: the menu bar is the form window's).
std::unique_ptr<ControlView> makeControlView(QtHost& host, FormWindow& window,
                                             forms::Control& control);

} // namespace qthost
