// The main window on the Qt host: it opens with its menus, toolbar and boxes, and is drawn.
#include "platform/qt/qt_host.h"
#include "platform/qt/tests/reach_check.h"
#include "platform/qt/tests/qt_app.h"
#include "platform/testing/fixture.h"
#include "platform/vb/working_date.h"
#include "shell/ambrelo/ambxelo.h"
#include "shell/ambrelo/program.h"
#include "shell/ambrelo/tests/shell_fixture.h"
#include "shell/ambrelo/zulchkp.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using qthost::testing::application;
using shelltest::NoStarts;

using shelltest::answerLogin;

class MainWindowQt : public ambtest::InstallationTest
{
protected:
    qthost::QtHostOptions hostOptions()
    {
        application();
        qthost::QtHostOptions options;
        options.registryFolder = QString::fromStdString(root() + "/registro");
        return options;
    }
    // The main program on the host, started with its login answered and nothing downloaded.
    ambrelo::Program& startProgram()
    {
        running = std::make_unique<ambrelo::Program>(host, install(), std::make_unique<NoStarts>());
        running->setDownloader([](const std::string&, const std::string&, int) { return false; });
        answerLogin(*running);
        running->start();
        return *running;
    }

    qthost::QtHost host{hostOptions()};
    std::unique_ptr<ambrelo::Program> running;
};

TEST_F(MainWindowQt, OpensWithMenusToolbarAndBoxesAndIsDrawn)
{
    ambrelo::Program& program = startProgram();
    ASSERT_FALSE(program.app().quitting());

    ambrelo::Ambxelo& w = program.ambxelo();
    QWidget* window = host.window(w);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle().toStdString(), "Ambrelo Kesti 15.1");
    // The suite's desktop: the window manager keeps it under the module windows even when it is
    // clicked. The login, a window of its own, does not stay below.
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnBottomHint));
    EXPECT_FALSE(program.zulchkp().staysBelow());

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
    // impossible one is refused by name, the box keeping the working date as it was and the
    // focus.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    auto* dateLine = date->findChild<QLineEdit*>();
    ASSERT_NE(dateLine, nullptr);
    std::vector<std::string> asked;
    host.setDialogObserver([&asked](QDialog& d) {
        if (auto* box = qobject_cast<QMessageBox*>(&d))
            asked.push_back(box->text().toStdString());
        d.accept();
    });
    struct Typed
    {
        const char* keys;
        const char* workingDate;
        const char* refusal;
    };
    for (const Typed& t : {Typed{"25/03/2025", "25/03/2025", nullptr},
                           Typed{"31/02/2024", "25/03/2025",
                                 "La data 31/02/2024 non è valida: resta il 25/03/2025."},
                           Typed{"01042025", "01/04/2025", nullptr}}) {
        asked.clear();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        // Into the box from another one, its date selected.
        w.Text1.setFocus();
        QTest::mouseClick(dateLine, Qt::LeftButton);
        QTest::keyClicks(dateLine, t.keys);
        w.Text1.setFocus();
        EXPECT_EQ(asked,
                  t.refusal ? std::vector<std::string>{t.refusal} : std::vector<std::string>{})
            << t.keys;
        EXPECT_EQ(program.app().focusedControl(), t.refusal
                                                      ? static_cast<forms::Control*>(&w.datax)
                                                      : static_cast<forms::Control*>(&w.Text1))
            << t.keys;
        EXPECT_EQ(w.datax.text(), t.workingDate) << t.keys;
        EXPECT_EQ(dateLine->text().toStdString(), t.workingDate) << t.keys;
        EXPECT_EQ(vb::today(install()).format(), t.workingDate) << t.keys;
    }
    host.setDialogObserver({});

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

// The date box lies at the right edge of the main window: its calendar drops down whole on the
// screen, moved left as far as it must.
TEST_F(MainWindowQt, TheDateBoxsCalendarStaysOnTheScreen)
{
    ambrelo::Program& program = startProgram();
    ASSERT_FALSE(program.app().quitting());
    ambrelo::Ambxelo& w = program.ambxelo();
    QWidget* window = host.window(w);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QWidget* date = host.widget(w.datax);
    ASSERT_NE(date, nullptr);
    auto* dateLine = date->findChild<QLineEdit*>();
    ASSERT_NE(dateLine, nullptr);
    QTest::mouseClick(dateLine, Qt::LeftButton);
    QTest::keyClick(dateLine, Qt::Key_F4);
    QCalendarWidget* calendar = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* c = qobject_cast<QCalendarWidget*>(top); c && c->isVisible())
            calendar = c;
    ASSERT_NE(calendar, nullptr);
    const QRect screen = date->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(calendar->frameGeometry()))
        << calendar->frameGeometry().x() << "," << calendar->frameGeometry().y() << " "
        << calendar->frameGeometry().width() << "x" << calendar->frameGeometry().height() << " on "
        << screen.width() << "x" << screen.height();
    // Still next to its box: under it, or over it where the screen has no room below.
    const QRect box(date->mapToGlobal(QPoint()), date->size());
    const QRect dropped = calendar->frameGeometry();
    EXPECT_TRUE(std::abs(dropped.top() - (box.bottom() + 1)) <= 4 ||
                std::abs(dropped.bottom() + 1 - box.top()) <= 4)
        << dropped.top() << " box " << box.top() << ".." << box.bottom();
    EXPECT_TRUE(dropped.intersects(QRect(box.left(), 0, box.width(), screen.height())));
    QTest::keyClick(calendar, Qt::Key_Escape);
    EXPECT_FALSE(calendar->isVisible());
    program.endProgram();
}

TEST_F(MainWindowQt, ToolbarButtonsShowTheirThemeIconsAndTooltips)
{
    ASSERT_TRUE(QIcon::hasThemeIcon(QStringLiteral("help-about")))
        << "the icon theme of scripts/setup is needed";
    ambrelo::Program& program = startProgram();
    ASSERT_FALSE(program.app().quitting());
    ambrelo::Ambxelo& w = program.ambxelo();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.window(w)));

    const auto shown = [&](const forms::Control& c) {
        auto* label = qobject_cast<QLabel*>(host.widget(c));
        return label ? label->pixmap().toImage() : QImage();
    };
    for (int k = 0; k < 10; ++k) {
        const forms::Image& b = w.bottoni1[k];
        const QImage icon = shown(b);
        ASSERT_FALSE(icon.isNull()) << k;
        // The theme's icon of the command, not the built-in circle.
        EXPECT_EQ(icon, QIcon::fromTheme(QString::fromStdString(b.picture().themeIcon))
                            .pixmap(host.widget(b)->size())
                            .toImage())
            << k;
        EXPECT_NE(
            icon.convertToFormat(QImage::Format_RGB32),
            QImage(QString::fromStdString(b.picture().path)).convertToFormat(QImage::Format_RGB32))
            << k;
    }
    EXPECT_FALSE(shown(w.Image2).isNull());

    // The mouse over a button shows its tooltip from the toolbar table; over the bar it goes.
    QWidget* tooltip = host.widget(w.label);
    ASSERT_NE(tooltip, nullptr);
    const char* tips[3] = {" Informazioni ", " Guida in linea ",
                           " Contatta il servizio di assistenza "};
    for (int k = 0; k < 3; ++k) {
        QTest::mouseMove(host.widget(w.bottoni1[k]), QPoint(8, 8));
        EXPECT_TRUE(tooltip->isVisible()) << k;
        auto* text = qobject_cast<QLabel*>(host.widget(w.llabel));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text().toStdString(), tips[k]);
        EXPECT_GT(tooltip->geometry().left(), host.widget(w.bottoni1[k])->geometry().left());
        // The whole text on one line, inside the tooltip's box.
        EXPECT_LE(text->fontMetrics().horizontalAdvance(text->text()), text->contentsRect().width())
            << k;
        EXPECT_LE(text->geometry().right(), tooltip->rect().right()) << k;
    }
    QWidget* bar = host.widget(w.barra1);
    QTest::mouseMove(bar, QPoint(bar->width() / 2, bar->height() - 4));
    EXPECT_FALSE(tooltip->isVisible());
    // Leaving the window from a button, to the menu bar or out of it, takes it away too.
    QWidget* client = host.window(w)->findChild<QWidget*>(QStringLiteral("client"));
    ASSERT_NE(client, nullptr);
    QTest::mouseMove(host.widget(w.bottoni1[1]), QPoint(8, 8));
    ASSERT_TRUE(tooltip->isVisible());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(client, &leave);
    EXPECT_FALSE(tooltip->isVisible());
    if (const char* out = std::getenv("AMB_TOOLBAR_SCREENSHOT")) {
        QTest::mouseMove(host.widget(w.bottoni1[5]), QPoint(8, 8));
        host.window(w)->grab().toImage().save(QString::fromUtf8(out));
    }
    program.endProgram();
}

} // namespace
