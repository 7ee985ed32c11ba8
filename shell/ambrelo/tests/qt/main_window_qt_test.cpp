// The main window on the Qt host: it opens with its menus, toolbar and boxes, and is drawn.
#include "platform/qt/qt_host.h"
#include "platform/qt/tests/qt_app.h"
#include "platform/testing/fixture.h"
#include "shell/ambrelo/ambxelo.h"
#include "shell/ambrelo/program.h"
#include "shell/ambrelo/tests/shell_fixture.h"
#include "shell/ambrelo/zulchkp.h"

#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QScreen>
#include <QSet>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using qthost::testing::application;
using shelltest::NoStarts;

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
