#pragma once
// The controls a window holds, counted by kind, as one line of text: the window's size, then
// each kind with how many of it are shown and how many hidden, in the order of the kinds'
// names:
//
//     920x640 QComboBox=24/0 QGroupBox=2/0 QLabel=49/0 QLineEdit=90/0 QWidget=1/0
//
// A widget's kind is the nearest Qt class it derives from (a widget of the suite made on a
// QLineEdit counts as a QLineEdit). Plain widgets and frames are counted and looked into;
// every other widget is counted with what Qt builds inside it (a table's headers and scroll
// bars, a list's viewport), which is not counted again. The menus of a menu bar count as
// QMenu, and their items (not the entries that open a menu) as QAction.
//
// The start-up benchmark reads it from a program's first window to build a bare Qt window
// holding the same controls, and from that window to check it. Header only, on Qt alone: the
// benchmark's floors include it too.

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QString>
#include <QWidget>

#include <map>
#include <string>
#include <utility>

namespace qthost {

// The name of the nearest Qt class of `object`'s class: the first of its class and those it
// derives from whose name begins with Q (the suite's own classes live in namespaces).
inline std::string qtKindOf(const QObject& object)
{
    for (const QMetaObject* m = object.metaObject(); m; m = m->superClass()) {
        const char* name = m->className();
        if (name[0] == 'Q')
            return name;
    }
    return "QObject";
}

inline std::string describeControls(const QWidget& window)
{
    std::map<std::string, std::pair<int, int>> kinds; // shown, hidden
    const auto count = [&kinds](const std::string& kind, bool shown) {
        auto& n = kinds[kind];
        ++(shown ? n.first : n.second);
    };
    const auto countMenus = [&](const QMenuBar& bar) {
        const auto countActions = [&](const QWidget& holder) {
            for (const QAction* action : holder.actions())
                if (!action->menu())
                    count("QAction", action->isVisible());
        };
        countActions(bar);
        for (const QMenu* menu : bar.findChildren<QMenu*>()) {
            count("QMenu", menu->menuAction()->isVisible());
            countActions(*menu);
        }
    };
    const auto walk = [&](const auto& self, const QWidget& parent) -> void {
        for (const QObject* child : parent.children()) {
            const auto* widget = qobject_cast<const QWidget*>(child);
            if (!widget || widget->isWindow())
                continue;
            const std::string kind = qtKindOf(*widget);
            count(kind, !widget->isHidden());
            if (const auto* bar = qobject_cast<const QMenuBar*>(widget))
                countMenus(*bar);
            if (kind == "QWidget" || kind == "QFrame" || kind == "QGroupBox")
                self(self, *widget);
        }
    };
    walk(walk, window);
    std::string text = std::to_string(window.width()) + "x" + std::to_string(window.height());
    for (const auto& [kind, n] : kinds)
        text += " " + kind + "=" + std::to_string(n.first) + "/" + std::to_string(n.second);
    return text;
}

} // namespace qthost
