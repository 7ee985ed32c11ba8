// The rights kit on a new user's demo installation, on the Qt host: the administrator logs in
// to the main program and starts the kit from the demo's toolbar button (its menu item stays
// hidden); in the kit the customer master, the export kit and the restore of backup copies are
// withdrawn from Mario Rossi in the menu bar and stored by the exit button; then Mario Rossi
// logs in to the main program and finds them withheld, in the menu and on the toolbar, the
// supplier master still granted.
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "common/launch/launch.h"
#include "kits/ambkmenu/ambkmenu.h"
#include "kits/ambkmenu/program.h"
#include "shell/ambrelo/ambxelo.h"
#include "shell/ambrelo/launcher.h"
#include "shell/ambrelo/program.h"
#include "shell/ambrelo/zulchkp.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// The programs the main program starts, recorded instead of run.
class Starts : public ambrelo::ProcessStarter
{
public:
    explicit Starts(std::vector<std::string>& started) : started_(started) {}
    vb::ProcessStatus start(const std::string& commandLine) override
    {
        started_.push_back(commandLine);
        return {};
    }
    vb::ProcessStatus startOutside(const std::string&) override { return {}; }
    std::string executableFor(const std::string& p) override { return p; }

private:
    std::vector<std::string>& started_;
};

// The login of the main program: `password` typed, then its OK, once it is on the screen.
void logIn(qthost::QtHost& host, ambrelo::Program& shell, const char* password)
{
    shell.app().post([&host, &shell, password] {
        ambrelo::Zulchkp& login = shell.zulchkp();
        if (!login.visible()) {
            logIn(host, shell, password);
            return;
        }
        auto* entry = qobject_cast<QLineEdit*>(host.widget(login.Text1));
        ASSERT_NE(entry, nullptr);
        QTest::keyClicks(entry, password);
        QTest::keyClick(entry, Qt::Key_Return);
    });
}

QAction* findAction(const QList<QAction*>& actions, const QString& text)
{
    for (QAction* a : actions) {
        if (a->text().remove('&') == text)
            return a;
        if (a->menu())
            if (QAction* found = findAction(a->menu()->actions(), text))
                return found;
    }
    return nullptr;
}

QAction* findAction(qthost::QtHost& host, forms::Form& form, const char* text)
{
    QWidget* window = host.window(form);
    const QMenuBar* bar = window ? window->findChild<QMenuBar*>() : nullptr;
    return bar ? findAction(bar->actions(), QString::fromUtf8(text)) : nullptr;
}

// The captions of the items of the bar's menu `title`, shown or not, in the order they stand.
std::vector<std::string> itemsOf(qthost::QtHost& host, forms::Form& form, const char* title)
{
    std::vector<std::string> items;
    QWidget* window = host.window(form);
    const QMenuBar* bar = window ? window->findChild<QMenuBar*>() : nullptr;
    if (!bar)
        return items;
    for (const QAction* a : bar->actions())
        if (a->text().remove('&') == QString::fromUtf8(title) && a->menu())
            for (const QAction* item : a->menu()->actions())
                items.push_back(item->text().remove('&').toStdString());
    return items;
}

// The menus whose items are elements of an item array, with their items in their order.
struct IndexedMenu
{
    const char* title;
    std::vector<std::string> items;
    bool inKit; // the rights kit carries the menu: a right governs some of its items
};
const std::vector<IndexedMenu>& indexedMenus()
{
    static const std::vector<IndexedMenu> menus = {
        {"Aziende",
         {"Creazione nuova azienda", "Modifica azienda", "Duplicazione azienda",
          "Eliminazione azienda", "Duplica azienda", "Elimina azienda"},
         true},
        {"Kit di Ambrelo",
         {"Kit esportazione dati", "Kit documenti PDF", "Kit mailing", "Kit privilegi utenti",
          "Kit statistiche grafiche", "Dor orazorod e'didarez", "Velpagon"},
         true},
        {"Internet",
         {"Verifica disponibilità aggiornamenti", "Scarica aggiornamenti disponibili",
          "Invia un messaggio al centro di assistenza ZUL",
          "Invia copia degli archivi per il controllo al centro di assistenza ZUL",
          "Sito Internet Zulmark", "Parametri posta elettronica"},
         true},
        {"Assistenza",
         {"Visualizza Guida operativa", "Visualizza Guida \"come fare per\"",
          "Visualizza Guida \"ultime novità\"", "Contatta il servizio di assistenza",
          "Prenota servizio \"richiamami\"", "Prenota servizio \"teleassistenza\""},
         false},
    };
    return menus;
}

// A screen of 1280 x 1024 pixels, as a desk has: the offscreen platform's own is 800 pixels
// wide, where the toolbar of a user logged in has room for six buttons only.
class DeskScreenHost : public qthost::testing::TestQtHost
{
public:
    forms::Size screenSize() override { return {1280 * 15, 1024 * 15}; }
};

class DemoRightsKitQt : public ambdemo::testing::DemoTest
{
protected:
    // The main program started on the demo, `password` typed into its login, nothing
    // downloaded.
    void startShell(ambrelo::Program& shell, const char* password)
    {
        shell.setDownloader([](const std::string&, const std::string&, int) { return false; });
        logIn(host, shell, password);
        shell.start();
    }

    DeskScreenHost host;
};

TEST_F(DemoRightsKitQt, RightsWithdrawnInTheKitAreWithheldAtTheUsersNextLogin)
{
    makeDemo();
    std::vector<std::string> started;
    {
        ambrelo::Program shell(host, install, std::make_unique<Starts>(started));
        startShell(shell, "admin");
        ASSERT_FALSE(shell.app().quitting());
        EXPECT_EQ(shell.ambxelo().nuser.caption(), " 01 Amministratore");
        // The menu item stays hidden in the main program: the kit is reached from the demo's
        // toolbar button, clicked with the mouse.
        ambrelo::Ambxelo& w = shell.ambxelo();
        int kitButton = -1;
        for (int k = 0; k < ambrelo::toolbarButtons; ++k)
            if (w.bottoni1[k].visible() && w.tabbottoni[static_cast<size_t>(w.entryOfButton[k])]
                                                   .command == "*kit4")
                kitButton = k;
        ASSERT_GE(kitButton, 0);
        EXPECT_EQ(w.tabbottoni[static_cast<size_t>(w.entryOfButton[kitButton])].tooltip,
                  "Kit privilegi utenti");
        qthost::testing::click(host, w.bottoni1[kitButton]);
        shell.endProgram();
    }
    ASSERT_EQ(started.size(), 1u);
    const std::string prefix = "\\ambwin\\ambwin\\ambkmenu ";
    ASSERT_EQ(started[0].rfind(prefix, 0), 0u) << started[0];

    {
        ambkmenu::Program kit(host, install, started[0].substr(prefix.size()));
        kit.start();
        ambkmenu::Ambkmenu& w = kit.ambkmenu();
        ASSERT_NE(qthost::testing::activate(host, w), nullptr);
        EXPECT_EQ(w.Combo1.text(), "02 Mario Rossi");
        QAction* clienti = findAction(host, w, "Gestione archivio clienti");
        QAction* esportazione = findAction(host, w, "Kit esportazione dati");
        QAction* ripristino = findAction(host, w, "Ripristina copie di backup");
        ASSERT_NE(clienti, nullptr);
        ASSERT_NE(esportazione, nullptr);
        ASSERT_NE(ripristino, nullptr);
        EXPECT_TRUE(clienti->isVisible());
        EXPECT_TRUE(clienti->isChecked());
        clienti->trigger();
        esportazione->trigger();
        ripristino->trigger();
        QTest::qWait(0);
        EXPECT_FALSE(clienti->isChecked());
        EXPECT_FALSE(esportazione->isChecked());
        EXPECT_FALSE(ripristino->isChecked());
        qthost::testing::click(host, w.bottone[ambkmenu::bottoneEsci]);
        EXPECT_TRUE(kit.app().quitting());
    }

    ambrelo::Program shell(host, install, std::make_unique<Starts>(started));
    startShell(shell, "rossi");
    ASSERT_FALSE(shell.app().quitting());
    EXPECT_EQ(shell.ambxelo().nuser.caption(), " 02 Mario Rossi");
    QAction* clienti = findAction(host, shell.ambxelo(), "Gestione archivio clienti");
    QAction* fornitori = findAction(host, shell.ambxelo(), "Gestione archivio fornitori");
    QAction* esportazione = findAction(host, shell.ambxelo(), "Kit esportazione dati");
    ASSERT_NE(clienti, nullptr);
    ASSERT_NE(fornitori, nullptr);
    ASSERT_NE(esportazione, nullptr);
    EXPECT_FALSE(clienti->isEnabled());
    EXPECT_FALSE(esportazione->isEnabled());
    EXPECT_TRUE(fornitori->isEnabled());
    QAction* ripristino = findAction(host, shell.ambxelo(), "Ripristina copie di backup");
    ASSERT_NE(ripristino, nullptr);
    EXPECT_FALSE(ripristino->isEnabled());
    // The toolbar's restore button, clicked with the mouse, says the right is withheld and
    // opens no restore window.
    ambrelo::Ambxelo& w = shell.ambxelo();
    int restoreButton = -1;
    for (int k = 0; k < ambrelo::toolbarButtons; ++k)
        if (w.bottoni1[k].visible() &&
            w.tabbottoni[static_cast<size_t>(w.entryOfButton[k])].command == "*restore")
            restoreButton = k;
    ASSERT_GE(restoreButton, 0);
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return false; });
    qthost::testing::click(host, w.bottoni1[restoreButton]);
    QTest::qWait(0);
    EXPECT_EQ(asked, std::vector<std::string>{
                         "Funzione non disponibile per il profilo utente selezionato"});
    const forms::Form* restore = shell.app().findForm("zularip");
    EXPECT_TRUE(restore == nullptr || !restore->visible());
    shell.endProgram();
}

// The four menus built from item arrays list their items in their order, in the main program
// and in the rights kit's copy of the menu (which carries the items a right governs, in the
// same order, and so no "Assistenza").
TEST_F(DemoRightsKitQt, TheIndexedMenusListTheirItemsInOrderInTheMainProgramAndTheKit)
{
    makeDemo();
    std::vector<std::string> started;
    {
        ambrelo::Program shell(host, install, std::make_unique<Starts>(started));
        startShell(shell, "admin");
        ASSERT_FALSE(shell.app().quitting());
        for (const IndexedMenu& m : indexedMenus())
            EXPECT_EQ(itemsOf(host, shell.ambxelo(), m.title), m.items) << m.title;
        shell.endProgram();
    }

    ambkmenu::Program kit(host, install,
                          amb::launch::kitArguments(amb::launch::readTokens(install), 0));
    kit.start();
    ambkmenu::Ambkmenu& w = kit.ambkmenu();
    ASSERT_NE(qthost::testing::activate(host, w), nullptr);
    for (const IndexedMenu& m : indexedMenus()) {
        if (!m.inKit)
            continue;
        const std::vector<std::string> shown = itemsOf(host, w, m.title);
        std::vector<std::string> carried;
        for (const std::string& item : m.items)
            if (std::find(shown.begin(), shown.end(), item) != shown.end())
                carried.push_back(item);
        EXPECT_GE(shown.size(), 2u) << m.title;
        EXPECT_EQ(shown, carried) << m.title;
    }
    const std::vector<std::string> kits = itemsOf(host, w, "Kit di Ambrelo");
    const std::vector<std::string> internet = itemsOf(host, w, "Internet");
    ASSERT_FALSE(kits.empty());
    ASSERT_FALSE(internet.empty());
    EXPECT_EQ(kits.front(), "Kit esportazione dati");
    EXPECT_EQ(internet.back(), "Parametri posta elettronica");
    qthost::testing::click(host, w.bottone[ambkmenu::bottoneEsci]);
}

} // namespace
