// The keys that reach each item of the main program's menus at a screen, for the checks at a
// real screen (scripts/real_screen_test). On the installation of AMBWIN_ROOT, logged in with
// the password given as its argument, it builds the main window on the desktop host (offscreen
// is enough) and prints one line for each item that starts a module program, as the menu
// build leaves the bar for that user, then one for "Fine lavoro":
//
//     x_ambcas ambcas Right Right Right Down Down Down Return
//     o_fin - Right Right Right Right Right Right Right Right Right Return
//
// The keys follow the Alt key that gives the bar the keyboard: each "Right" moves to the next
// title, "Down" opens the title reached with its first item chosen, each further "Down" goes
// to the next item, "Right" on an item with items opens them with their first item chosen,
// "Return" chooses. Items the window's menus pass over (hidden, separators, and disabled ones
// where the style passes over those) are passed over here too. Nothing is started.

#include "common/menus/menu_table.h"
#include "platform/qt/qt_host.h"
#include "platform/vb/installation.h"
#include "shell/ambrelo/ambxelo.h"
#include "shell/ambrelo/launcher.h"
#include "shell/ambrelo/program.h"
#include "shell/ambrelo/zulchkp.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

class NoStarts : public ambrelo::ProcessStarter
{
public:
    vb::ProcessStatus start(const std::string&) override { return {}; }
    vb::ProcessStatus startOutside(const std::string&) override { return {}; }
    std::string executableFor(const std::string& p) override { return p; }
};

void logIn(ambrelo::Program& program, const std::string& password)
{
    program.app().post([&program, password] {
        ambrelo::Zulchkp& login = program.zulchkp();
        if (!login.visible()) {
            logIn(program, password);
            return;
        }
        if (login.Text1.visible())
            login.Text1.type(password);
        for (int k = 1; k >= 0; --k)
            if (login.bottone[k].visible()) {
                login.bottone[k].click();
                return;
            }
    });
}

bool reachable(const QAction* a)
{
    static const bool disabledToo =
        QApplication::style()->styleHint(QStyle::SH_Menu_AllowActiveAndDisabled) != 0;
    return a && a->isVisible() && !a->isSeparator() && (a->isEnabled() || disabledToo);
}

// The items under `m` and their actions, side by side: the host adds the actions in the order
// of the model's items.
void walk(const forms::Menu& m, const QAction* action, const std::string& keys)
{
    const std::string key = amb::menus::menuKey(m.name(), m.index());
    if (m.items().empty()) {
        for (const amb::menus::MenuDef& d : amb::menus::menuTree())
            if (amb::menus::menuKey(d.name, d.index) == key && d.program &&
                std::string(d.program) != "calc")
                std::printf("%s %s %s Return\n", key.c_str(), d.program, keys.c_str());
        return;
    }
    const QMenu* popup = action->menu();
    if (!popup)
        return;
    const QList<QAction*> actions = popup->actions();
    int reached = 0;
    for (size_t i = 0; i < m.items().size() && i < static_cast<size_t>(actions.size()); ++i) {
        const QAction* a = actions[static_cast<qsizetype>(i)];
        if (!reachable(a))
            continue;
        std::string path = keys;
        for (int k = 0; k < reached; ++k)
            path += " Down";
        if (!m.items()[i]->items().empty())
            path += " Right";
        walk(*m.items()[i], a, path);
        ++reached;
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const std::string password = argc > 1 ? argv[1] : "";
    QTemporaryDir registry;
    qthost::QtHostOptions options;
    options.registryFolder = registry.filePath(QStringLiteral("ambrelo"));
    qthost::QtHost host(options);
    ambrelo::Program program(host, vb::Installation::fromEnvironment(),
                             std::make_unique<NoStarts>());
    program.setDownloader([](const std::string&, const std::string&, int) { return false; });
    logIn(program, password);
    program.start();
    if (program.app().quitting()) {
        std::fprintf(stderr, "the main program did not start\n");
        return 1;
    }
    QWidget* window = host.window(program.ambxelo());
    const QMenuBar* bar = window ? window->findChild<QMenuBar*>() : nullptr;
    if (!bar) {
        std::fprintf(stderr, "no menu bar\n");
        return 1;
    }
    const QList<QAction*> titles = bar->actions();
    const std::vector<forms::Menu*> menus = program.ambxelo().menus();
    int reached = 0;
    for (size_t t = 0; t < menus.size() && t < static_cast<size_t>(titles.size()); ++t) {
        const QAction* title = titles[static_cast<qsizetype>(t)];
        if (!reachable(title))
            continue;
        std::string keys;
        for (int k = 0; k < reached; ++k)
            keys += (keys.empty() ? "" : " ") + std::string("Right");
        if (menus[t]->name() == "o_fin")
            std::printf("o_fin - %s%sReturn\n", keys.c_str(), keys.empty() ? "" : " ");
        else
            walk(*menus[t], title, keys + (keys.empty() ? "" : " ") + "Down");
        ++reached;
    }
    program.endProgram();
    return 0;
}
