// The main window on the Qt host: it opens with its menus, toolbar and boxes, and is drawn.
#include "platform/qt/qt_host.h"
#include "platform/qt/tests/reach_check.h"
#include "platform/testing/fixture.h"
#include "platform/vb/working_date.h"
#include "shell/ambrelo/ambxelo.h"
#include "shell/ambrelo/program.h"
#include "shell/ambrelo/zulchkp.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QMenuBar>
#include <QScreen>
#include <QSet>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>

namespace {

QApplication& application()
{
    static int argc = 1;
    static char name[] = "ambrelo_qt_test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

class NoStarts : public ambrelo::ProcessStarter
{
public:
    vb::ProcessStatus start(const std::string&) override { return {}; }
    vb::ProcessStatus startOutside(const std::string&) override { return {}; }
    std::string executableFor(const std::string& p) override { return p; }
};

// Answers the login with its OK as soon as the window is shown.
void answerLogin(ambrelo::Program& program)
{
    program.app().post([&program] {
        if (program.zulchkp().visible())
            program.zulchkp().bottone[0].click();
        else
            answerLogin(program);
    });
}

class MainWindowQt : public ambtest::InstallationTest
{
};

TEST_F(MainWindowQt, OpensWithMenusToolbarAndBoxesAndIsDrawn)
{
    application();
    qthost::QtHostOptions options;
    options.registryFolder = QString::fromStdString(root() + "/registro");
    qthost::QtHost host(options);
    ambrelo::Program program(host, install(), std::make_unique<NoStarts>());
    program.setDownloader([](const std::string&, const std::string&, int) { return false; });
    answerLogin(program);
    program.start();
    ASSERT_FALSE(program.app().quitting());

    ambrelo::Ambxelo& w = program.ambxelo();
    QWidget* window = host.window(w);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle().toStdString(), "Ambrelo Kesti 15.1");

    // The ten menus of the bar, the four area menus shown by the menu build.
    const QMenuBar* bar = window->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    QStringList titles;
    for (const QAction* a : bar->actions())
        if (a->isVisible())
            titles << a->text().remove('&');
    EXPECT_EQ(titles,
              (QStringList{"Vendite", "Acquisti", "Magazzino", "Contabilità", "Aziende", "Utilità",
                           "Kit di Ambrelo", "Internet", "Assistenza", "Fine lavoro"}));

    // Boxes and toolbar laid out as the start-up places them: the date box and the company box
    // right-aligned in the strip, the user box hidden, ten buttons from the left.
    for (const forms::Control* c :
         {static_cast<forms::Control*>(&w.datax), static_cast<forms::Control*>(&w.selazienda0),
          static_cast<forms::Control*>(&w.bottoni1[0]),
          static_cast<forms::Control*>(&w.bottoni1[9])}) {
        QWidget* widget = host.widget(*c);
        ASSERT_NE(widget, nullptr) << c->name();
        EXPECT_TRUE(widget->isVisible()) << c->name();
    }
    QWidget* date = host.widget(w.datax);
    QWidget* company = host.widget(w.selazienda0);
    EXPECT_GT(date->geometry().left(), window->width() / 2);
    EXPECT_GT(company->geometry().left(), window->width() / 2);
    EXPECT_LT(host.widget(w.bottoni1[0])->geometry().left(),
              host.widget(w.bottoni1[9])->geometry().left());
    EXPECT_FALSE(host.widget(w.user0)->isVisible());

    // Every box and button is clicked and reached with Tab.
    const std::vector<std::string> faults = qthost::testing::reachFaults(host, w);
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);

    // A date typed over the shown one in the date box is the working date on leaving it; an
    // impossible one leaves the working date as it was.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    auto* dateLine = date->findChild<QLineEdit*>();
    ASSERT_NE(dateLine, nullptr);
    struct Typed
    {
        const char* keys;
        const char* workingDate;
    };
    for (const Typed& t : {Typed{"25/03/2025", "25/03/2025"}, Typed{"31/02/2024", "25/03/2025"},
                           Typed{"01042025", "01/04/2025"}}) {
        QTest::mouseClick(dateLine, Qt::LeftButton);
        QTest::keyClicks(dateLine, t.keys);
        w.Text1.setFocus();
        EXPECT_EQ(w.datax.text(), t.workingDate) << t.keys;
        EXPECT_EQ(dateLine->text().toStdString(), t.workingDate) << t.keys;
        EXPECT_EQ(vb::today(install()).format(), t.workingDate) << t.keys;
    }

    // The screen is measured by the host: its dots per inch, and its size in pixels.
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(w.dpischermo, static_cast<int>(std::lround(screen->logicalDotsPerInch())));
    EXPECT_EQ(w.larghezzapixel, screen->geometry().width());
    EXPECT_EQ(w.altezzapixel, screen->geometry().height());

    // The window is drawn: many colours, not one flat fill.
    const QImage shot = window->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    QSet<QRgb> colours;
    for (int y = 0; y < shot.height(); y += 4)
        for (int x = 0; x < shot.width(); x += 4)
            colours.insert(shot.pixel(x, y));
    EXPECT_GT(colours.size(), 8);
    if (const char* out = std::getenv("AMB_SCREENSHOT"))
        shot.save(QString::fromUtf8(out));
    program.endProgram();
}

} // namespace
