#pragma once
// Checks over a form shown on the Qt host that every control a person can work with (shown,
// enabled, taking the focus) can be clicked, because nothing lies over it, and is reached with
// Tab from the control before it in the form's tab order. Each fault found is a line of text
// naming the control.

#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "platform/qt/qt_host.h"

#include <QWidget>

#include <string>
#include <vector>

namespace qthost::testing {

inline std::string controlName(const forms::Control& c)
{
    return c.index() >= 0 ? c.name() + "(" + std::to_string(c.index()) + ")" : c.name();
}

// The controls of the form in its tab order that a person can reach with Tab.
inline std::vector<forms::Control*> workableControls(QtHost& host, const forms::Form& form)
{
    std::vector<forms::Control*> out;
    for (forms::Control* c : form.tabOrder())
        if (host.widget(*c) && host.widget(*c)->isVisible() && host.widget(*c)->isEnabled())
            out.push_back(c);
    return out;
}

// The control whose widget is `w` or holds it, the innermost one.
inline forms::Control* controlOf(QtHost& host, const forms::Form& form, const QWidget* w)
{
    forms::Control* found = nullptr;
    const QWidget* foundWidget = nullptr;
    for (forms::Control* c : form.controls()) {
        QWidget* cw = host.widget(*c);
        if (cw && (cw == w || cw->isAncestorOf(w)) &&
            (!foundWidget || foundWidget->isAncestorOf(cw))) {
            found = c;
            foundWidget = cw;
        }
    }
    return found;
}

// The widget Tab moves to from `from`, as the window does it: the next one in the focus chain
// that is shown, enabled and takes the focus with Tab.
inline QWidget* nextTabStop(QWidget* from)
{
    QWidget* start = from->focusProxy() ? from->focusProxy() : from;
    for (QWidget* w = start->nextInFocusChain(); w && w != start; w = w->nextInFocusChain()) {
        if (w->window() == start->window() && (w->focusPolicy() & Qt::TabFocus) &&
            w->isVisible() && w->isEnabled() && !w->focusProxy())
            return w;
    }
    return nullptr;
}

// The faults of the form: controls covered at their centre by another widget, and tab stops
// that do not follow the form's tab order.
inline std::vector<std::string> reachFaults(QtHost& host, const forms::Form& form)
{
    std::vector<std::string> faults;
    QWidget* window = host.window(form);
    if (!window)
        return {"the form has no window"};
    const std::vector<forms::Control*> order = workableControls(host, form);
    for (forms::Control* c : form.controls()) {
        QWidget* w = host.widget(*c);
        if (!w || !w->isVisible() || !w->isEnabled() || !c->canTakeFocus())
            continue;
        const QPoint centre = w->mapTo(window, w->rect().center());
        if (!window->rect().contains(centre))
            continue; // placed outside the window: not a matter of stacking
        QWidget* top = window->childAt(centre);
        if (top != w && !w->isAncestorOf(top)) {
            forms::Control* over = top ? controlOf(host, form, top) : nullptr;
            faults.push_back(controlName(*c) + ": covered by " +
                             (over ? controlName(*over) : std::string("a widget of no control")));
        }
    }
    for (size_t i = 0; i < order.size(); ++i) {
        forms::Control* expected = order[(i + 1) % order.size()];
        QWidget* next = nextTabStop(host.widget(*order[i]));
        forms::Control* reached = next ? controlOf(host, form, next) : nullptr;
        if (reached != expected)
            faults.push_back("Tab from " + controlName(*order[i]) + " reaches " +
                             (reached ? controlName(*reached) : std::string("nothing")) +
                             ", not " + controlName(*expected));
    }
    return faults;
}

} // namespace qthost::testing
