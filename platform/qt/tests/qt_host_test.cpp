#include "platform/qt/qt_host.h"

#include "platform/forms/forms.h"
#include "platform/qt/image_button_widget.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/tests/qt_app.h"
#include "platform/testing/two_processes.h"
#include "platform/vb/files.h"
#include "platform/vb/save_gate.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

using forms::Rect;

// A form with one control of most kinds; every event it raises is written into `log`.
class TestForm : public forms::Form
{
public:
    explicit TestForm(forms::Application& app, std::vector<std::string>& events)
        : Form(app, "prova", {0, 0, 9000, 6000}, "Prova finestra"), log(events)
    {
        Load = [this] { log.push_back("Load"); };
        Activate = [this] { log.push_back("Activate"); };
        Resize = [this] { log.push_back("Resize"); };
        QueryUnload = [this](bool& cancel, forms::UnloadMode) {
            log.push_back("QueryUnload");
            cancel = refuseClose;
        };
        nome.Change = [this] { log.push_back("nome.Change " + nome.text()); };
        nome.KeyPress = [this](int& key) {
            log.push_back("nome.KeyPress " + std::to_string(key));
            if (key == '!')
                key = 0; // swallowed
            if (key == 13) {
                key = 0;
                codice.setFocus();
            }
        };
        nome.GotFocus = [this] { log.push_back("nome.GotFocus"); };
        nome.LostFocus = [this] { log.push_back("nome.LostFocus"); };
        codice.GotFocus = [this] { log.push_back("codice.GotFocus"); };
        codice.KeyPress = [](int& key) {
            if (key >= 'a' && key <= 'z')
                key -= 32; // upper case as typed
        };
        conferma.MouseDown = [this](int, int, int, int) { log.push_back("conferma.MouseDown"); };
        conferma.MouseUp = [this](int, int, int, int) { log.push_back("conferma.MouseUp"); };
        conferma.Click = [this] {
            log.push_back("conferma.Click");
            if (onConferma)
                onConferma();
        };
        bottone.Click = [this](int i) { log.push_back("bottone.Click " + std::to_string(i)); };
        scelta.Click = [this] { log.push_back("scelta.Click " + std::to_string(scelta.value())); };
        opzione.Click = [this](int i) { log.push_back("opzione.Click " + std::to_string(i)); };
        elenco.Click = [this] {
            log.push_back("elenco.Click " + std::to_string(elenco.listIndex()));
        };
        HScroll1.Change = [this] {
            log.push_back("HScroll1.Change " + std::to_string(HScroll1.value()));
        };
        griglia.Click = [this] { log.push_back("griglia.Click"); };
        griglia.MouseDown = [this](int, int, int, int) { log.push_back("griglia.MouseDown"); };
        note.setMultiLine(true);
    }

    std::vector<std::string>& log;
    bool refuseClose = false;
    std::function<void()> onConferma;

    forms::Label etichetta{*this, "etichetta", {120, 120, 3000, 255}, nullptr, "Ragione sociale"};
    forms::TextBox nome{*this, "nome", {120, 420, 4500, 315}};
    forms::TextBox codice{*this, "codice", {4800, 420, 1500, 315}};
    forms::CommandButton conferma{*this, "conferma", {120, 5200, 1500, 375}, nullptr, "Conferma"};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", 2, [](int i) {
            return Rect{1800 + i * 1600, 5200, 1500, 375};
        }};
    forms::CheckBox scelta{*this, "scelta", {120, 900, 2500, 255}, nullptr, "Stampa prezzi"};
    forms::Frame cornice{*this, "cornice", {3000, 900, 3000, 1100}, nullptr, "Ordine"};
    forms::ControlArray<forms::OptionButton> opzione{*this, "opzione", 2,
                                                     [](int i) {
                                                         return Rect{120, 300 + i * 300, 2500, 255};
                                                     },
                                                     &cornice};
    forms::HScrollBar HScroll1{*this, "HScroll1", {120, 2100, 6000, 255}};
    forms::ListBox elenco{*this, "elenco", {120, 2500, 2500, 1200}};
    forms::ComboBox tipo{
        *this, "tipo", {2800, 2500, 2500, 315}, nullptr, forms::ComboBox::Style::DropDownList};
    forms::FlexGrid griglia{*this, "griglia", {120, 3800, 6000, 1200}};
    forms::DatePicker datax{*this, "datax", {6300, 420, 1455, 315}};
    forms::ProgressBar avanzamento{*this, "avanzamento", {6300, 900, 2500, 255}};
    forms::TextBox note{*this, "note", {6300, 1300, 2500, 600}};
};

class QtHostTest : public ::testing::Test
{
protected:
    QtHostTest() : host((qthost::testing::application(), options())), app(host), form(app, log) {}

    qthost::QtHostOptions options()
    {
        qthost::QtHostOptions o;
        o.registryFolder = registryFolder.filePath(QStringLiteral("ambrelo"));
        return o;
    }

    void SetUp() override
    {
        app.start();
        form.bottone[0].setCaption("Conferma");
        form.bottone[1].setCaption("Annulla");
        form.show();
        QWidget* w = host.window(form);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        log.clear();
    }

    // Shows `f`; its window once on the screen, or null.
    QWidget* shown(forms::Form& f)
    {
        f.show();
        QWidget* w = host.window(f);
        return w && QTest::qWaitForWindowExposed(w) ? w : nullptr;
    }

    template <class W> W* widgetOf(const forms::Control& c)
    {
        return qobject_cast<W*>(host.widget(c));
    }

    // Events of the log that begin with `prefix`.
    std::vector<std::string> logged(const std::string& prefix) const
    {
        std::vector<std::string> out;
        for (const std::string& e : log)
            if (e.rfind(prefix, 0) == 0)
                out.push_back(e);
        return out;
    }

    QTemporaryDir registryFolder;
    qthost::QtHost host;
    forms::Application app;
    std::vector<std::string> log;
    TestForm form;
};

TEST_F(QtHostTest, TheShownFormIsARealWindowWithItsControls)
{
    QWidget* w = host.window(form);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Prova finestra"));
    // Twips to pixels at the screen's resolution: 15 twips a pixel at 96 dpi.
    const qthost::TwipsScale& s = host.scale();
    QWidget* nome = host.widget(form.nome);
    ASSERT_NE(nome, nullptr);
    EXPECT_EQ(nome->geometry(),
              QRect(s.toPixels(120), s.toPixels(420), s.toPixels(4500), s.toPixels(315)));
    // The options sit inside the frame, at the frame's coordinates.
    EXPECT_EQ(host.widget(form.opzione[1])->parentWidget(), host.widget(form.cornice));
    EXPECT_EQ(host.widget(form.opzione[1])->y(), s.toPixels(600));

    const QImage image = w->grab().toImage();
    ASSERT_FALSE(image.isNull());
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            colours.insert(image.pixel(x, y));
    EXPECT_GT(colours.size(), 8u) << "the grabbed window is blank";

    // The image buttons without a picture are flat buttons that show their caption.
    EXPECT_EQ(widgetOf<QAbstractButton>(form.bottone[1])->text(), QStringLiteral("Annulla"));
}

// A form whose Load fills a list item by item and writes a text.
class LoadingForm : public forms::Form
{
public:
    LoadingForm(forms::Application& app, const std::string& name)
        : Form(app, name, {0, 0, 6000, 4000}, "Caricamento")
    {
        Load = [this] {
            for (int i = 1; i <= 300; ++i)
                elenco.addItem("Voce " + std::to_string(i));
            tipo.addItem("Primo");
            tipo.addItem("Secondo");
            tipo.setListIndex(1);
            nome.setText("Rossi");
        };
    }
    forms::TextBox nome{*this, "nome", {120, 120, 3000, 315}};
    forms::TextBox codice{*this, "codice", {120, 600, 1500, 315}};
    forms::ListBox elenco{*this, "elenco", {120, 1100, 2500, 1500}};
    forms::ComboBox tipo{
        *this, "tipo", {2800, 1100, 2500, 315}, nullptr, forms::ComboBox::Style::DropDownList};
};

int windowsNamed(const std::string& name)
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        n += w->objectName() == QString::fromStdString(name);
    return n;
}

// A form's window is made when it is first shown, with all that its Load set; a form loaded
// and unloaded unseen makes none, and one asked for its widgets makes it then.
TEST_F(QtHostTest, AWindowMadeAfterTheFormsLoadShowsWhatTheLoadSet)
{
    LoadingForm loading(app, "caricamento");
    loading.load();
    EXPECT_EQ(windowsNamed("caricamento"), 0);
    loading.show();
    QWidget* w = host.window(loading);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    EXPECT_EQ(windowsNamed("caricamento"), 1);
    auto* list = widgetOf<QListWidget>(loading.elenco);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 300);
    EXPECT_EQ(list->item(299)->text(), QStringLiteral("Voce 300"));
    auto* combo = widgetOf<QComboBox>(loading.tipo);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Secondo"));
    EXPECT_EQ(widgetOf<QLineEdit>(loading.nome)->text(), QStringLiteral("Rossi"));
    ASSERT_NE(app.focusedControl(), nullptr);
    EXPECT_EQ(w->focusWidget(), host.widget(*app.focusedControl()));
    loading.unload();

    LoadingForm unseen(app, "nascosto");
    unseen.load();
    unseen.unload();
    EXPECT_EQ(windowsNamed("nascosto"), 0);
    EXPECT_EQ(host.window(unseen), nullptr);

    LoadingForm asked(app, "chiesto");
    asked.load();
    auto* text = widgetOf<QLineEdit>(asked.nome);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), QStringLiteral("Rossi"));
    EXPECT_EQ(windowsNamed("chiesto"), 1);
    EXPECT_FALSE(host.window(asked)->isVisible());
    asked.unload();
}

// A form and a label coloured before the window is made, beside a button of no colours.
class ColouredForm : public forms::Form
{
public:
    explicit ColouredForm(forms::Application& app)
        : Form(app, "colori", {0, 0, 6000, 3000}, "Colori")
    {
        setBackColor(forms::rgb(58, 112, 177));
        campo.setBackColor(forms::rgb(255, 255, 200));
        campo.setForeColor(forms::rgb(128, 0, 0));
    }
    forms::Label campo{*this, "campo", {120, 120, 3000, 255}, nullptr, "Ragione sociale"};
    forms::CommandButton conferma{*this, "conferma", {120, 600, 1500, 375}, nullptr, "Conferma"};
};

// The form's background reaches its window and the controls that leave it theirs, then and
// when the form changes it; a control's own colours stay its own.
TEST_F(QtHostTest, ControlsKeepTheirOwnColoursAndFollowTheFormsBackground)
{
    ColouredForm coloured(app);
    ASSERT_NE(shown(coloured), nullptr);
    QWidget* campo = host.widget(coloured.campo);
    QWidget* conferma = host.widget(coloured.conferma);
    ASSERT_NE(campo, nullptr);
    ASSERT_NE(conferma, nullptr);
    const QColor own(255, 255, 200), ownText(128, 0, 0);
    for (const QColor form : {QColor(58, 112, 177), QColor(0, 128, 0)}) {
        coloured.setBackColor(forms::rgb(form.red(), form.green(), form.blue()));
        QCoreApplication::processEvents();
        EXPECT_EQ(campo->parentWidget()->palette().color(QPalette::Window), form);
        EXPECT_EQ(conferma->palette().color(QPalette::Window), form) << form.name().toStdString();
        EXPECT_EQ(campo->palette().color(QPalette::Window), own);
        EXPECT_EQ(campo->palette().color(QPalette::WindowText), ownText);
        const QImage image = campo->parentWidget()->grab(campo->geometry()).toImage();
        EXPECT_EQ(image.pixelColor(image.width() - 2, image.height() / 2), own);
    }
    coloured.unload();
}

// What the start does before the first text, once, whether a message box or a window is
// the first thing the program shows; the first window's own step comes with the window.
TEST(QtHostStart, TheStepBeforeTheFirstTextRunsOnceBeforeAMessageBoxOrAWindow)
{
    for (const bool boxFirst : {true, false}) {
        QTemporaryDir folder;
        std::vector<std::string> steps;
        qthost::QtHostOptions o;
        o.registryFolder = folder.filePath(QStringLiteral("ambrelo"));
        o.beforeFirstText = [&] {
            steps.push_back(QApplication::activeModalWidget() ? "text with a box" : "text");
        };
        o.beforeFirstWindow = [&](const forms::Form&) { steps.push_back("window"); };
        qthost::QtHost host((qthost::testing::application(), o));
        forms::Application app(host);
        app.start();
        host.setDialogObserver([&](QDialog& d) {
            steps.push_back("box");
            QTest::keyClick(&d, Qt::Key_Escape);
        });
        std::vector<std::string> log;
        TestForm form(app, log);
        const auto box = [&] {
            app.msgBox("Archivio non leggibile", forms::MsgStyle::OkOnly, "Attenzione");
        };
        if (boxFirst)
            box();
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.window(form)));
        box();
        form.unload();
        const std::vector<std::string> expected =
            boxFirst ? std::vector<std::string>{"text", "box", "window", "box"}
                     : std::vector<std::string>{"window", "text", "box"};
        EXPECT_EQ(steps, expected) << (boxFirst ? "box first" : "window first");
    }
}

// A fixed dialog with a button near its bottom edge, below the part that its title bar and
// border leave, and a label parked far outside the window on purpose.
class EdgeForm : public forms::Form
{
public:
    explicit EdgeForm(forms::Application& app) : Form(app, "bordo", {0, 0, 6000, 3000}, "Bordo")
    {
        setBorderStyle(forms::BorderStyle::FixedDialog);
    }
    forms::CommandButton conferma{*this, "conferma", {4500, 2600, 1200, 375}, nullptr, "OK"};
    forms::Label parcheggiata{*this, "parcheggiata", {20000, 20000, 300, 300}, nullptr, "x"};
};

TEST_F(QtHostTest, AFixedWindowGrowsToShowItsVisibleControlsWhole)
{
    EdgeForm edge(app);
    edge.show();
    QWidget* w = host.window(edge);
    QWidget* b = host.widget(edge.conferma);
    ASSERT_NE(b, nullptr);
    const QRect inWindow(b->mapTo(w, QPoint(0, 0)), b->size());
    EXPECT_TRUE(w->rect().contains(inWindow)) << w->width() << "x" << w->height();
    // The growth is bounded: the parked label stays outside.
    EXPECT_LT(w->width(), host.scale().toPixels(6000 + 700));
    EXPECT_LT(w->height(), host.scale().toPixels(3000 + 700));
    edge.unload();
}

// Three boxes, the middle one hidden until the activation shows it (a list filled then).
class LateForm : public forms::Form
{
public:
    explicit LateForm(forms::Application& app) : Form(app, "tardi", {0, 0, 6000, 3000}, "Tardi")
    {
        secondo.setVisible(false);
        Activate = [this] { secondo.setVisible(true); };
    }
    forms::TextBox primo{*this, "primo", {120, 120, 2000, 315}};
    forms::TextBox secondo{*this, "secondo", {120, 600, 2000, 315}};
    forms::TextBox terzo{*this, "terzo", {120, 1080, 2000, 315}};
};

TEST_F(QtHostTest, AControlShownAfterTheWindowOpenedIsReachedWithTabInItsPlace)
{
    LateForm late(app);
    late.show();
    QWidget* w = host.window(late);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    ASSERT_TRUE(host.widget(late.secondo)->isVisible());
    QWidget* first = host.widget(late.primo);
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), host.widget(late.secondo));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), host.widget(late.terzo));
    late.unload();
}

// A window of two pages, the second hidden in a frame until the program turns to it, and a box
// hidden on the first page.
class PagesForm : public forms::Form
{
public:
    explicit PagesForm(forms::Application& app) : Form(app, "pagine", {0, 0, 6000, 3000}, "Pagine")
    {
        pagina.setVisible(false);
        nascosto.setVisible(false);
    }
    forms::TextBox primo{*this, "primo", {120, 120, 2000, 315}};
    forms::TextBox nascosto{*this, "nascosto", {120, 600, 2000, 315}};
    forms::Frame pagina{*this, "pagina", {120, 1000, 5000, 1500}, nullptr, "Seconda pagina"};
    forms::TextBox indirizzo{*this, "indirizzo", {120, 300, 3000, 315}, &pagina};
    forms::CheckBox estero{*this, "estero", {120, 800, 2000, 255}, &pagina, "Estero"};
};

// The hidden page gets its widgets when it is first shown, with what the program set while it
// was hidden, inside the frame and in the tab order; a box hidden on the shown page has its
// widget from the start, as a control asked for inside a hidden page has.
TEST_F(QtHostTest, AHiddenPageGetsItsWidgetsWhenItFirstShows)
{
    PagesForm pages(app);
    pages.show();
    QWidget* w = host.window(pages);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    EXPECT_TRUE(w->findChildren<QCheckBox*>().isEmpty()); // the hidden page's
    QWidget* hidden = w->findChild<QLineEdit*>(QStringLiteral("nascosto"));
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->isVisible());
    pages.indirizzo.setText("Via Roma 1");
    pages.estero.setValue(forms::CheckBox::Checked);
    pages.estero.setEnabled(false);

    pages.pagina.setVisible(true);
    // On the screen as it shows, before anything asks for its widget.
    const QList<QCheckBox*> checks = w->findChildren<QCheckBox*>();
    ASSERT_EQ(checks.size(), 1);
    EXPECT_TRUE(checks[0]->isVisible());
    auto* box = qobject_cast<QLineEdit*>(host.widget(pages.indirizzo));
    auto* check = qobject_cast<QCheckBox*>(host.widget(pages.estero));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(check, checks[0]);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->text(), QStringLiteral("Via Roma 1"));
    EXPECT_EQ(box->parentWidget(), host.widget(pages.pagina));
    EXPECT_EQ(box->geometry(), host.scale().toPixels(120, 300, 3000, 315));
    EXPECT_TRUE(check->isChecked());
    EXPECT_FALSE(check->isEnabled());
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QWidget* first = host.widget(pages.primo);
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), box);
    pages.unload();

    PagesForm again(app);
    again.show();
    QWidget* asked = host.widget(again.indirizzo);
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->parentWidget(), host.widget(again.pagina));
    EXPECT_FALSE(asked->isVisible());
    again.unload();
}

// A frame holding a caption and a box in the default font, and a caption in a font of its own.
class FontsForm : public forms::Form
{
public:
    explicit FontsForm(forms::Application& app)
        : Form(app, "caratteri", {0, 0, 6000, 3000}, "Caratteri")
    {
        forms::Font bold;
        bold.bold = true;
        bold.size = 12;
        proprio.setFont(bold);
    }
    forms::Frame riquadro{*this, "riquadro", {120, 120, 5000, 1500}, nullptr, "Riquadro"};
    forms::Label dentro{*this, "dentro", {120, 300, 2000, 255}, &riquadro, "Dentro"};
    forms::TextBox casella{*this, "casella", {120, 700, 2000, 315}, &riquadro};
    forms::Label proprio{*this, "proprio", {120, 2000, 2000, 300}, nullptr, "Proprio"};
};

// Every control shows its own font, whether or not it is the one its widget would inherit; when
// the program changes a frame's font (or a held control's), what the frame holds keeps its own.
TEST_F(QtHostTest, EachControlKeepsItsOwnFontWhenItsFrameChangesFont)
{
    const QFont before = QApplication::font();
    QApplication::setFont(qthost::qfont(forms::Font{})); // as the programs' start sets it
    {
        FontsForm fonts(app);
        fonts.show();
        QWidget* w = host.window(fonts);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        const auto shows = [&](const forms::Control& c, const forms::Font& f) {
            return host.widget(c)->font() == qthost::qfont(f);
        };
        const forms::Font plain;
        forms::Font bold;
        bold.bold = true;
        bold.size = 12;
        forms::Font italic;
        italic.italic = true;
        EXPECT_TRUE(shows(fonts.riquadro, plain));
        EXPECT_TRUE(shows(fonts.dentro, plain));
        EXPECT_TRUE(shows(fonts.casella, plain));
        EXPECT_TRUE(shows(fonts.proprio, bold));

        fonts.riquadro.setFont(bold);
        EXPECT_TRUE(shows(fonts.riquadro, bold));
        EXPECT_TRUE(shows(fonts.dentro, plain));
        EXPECT_TRUE(shows(fonts.casella, plain));
        fonts.dentro.setFont(italic);
        fonts.riquadro.setFont(plain);
        EXPECT_TRUE(shows(fonts.riquadro, plain));
        EXPECT_TRUE(shows(fonts.dentro, italic));
        EXPECT_TRUE(shows(fonts.casella, plain));
        fonts.proprio.setFont(plain);
        EXPECT_TRUE(shows(fonts.proprio, plain));
        fonts.unload();
    }
    QApplication::setFont(before);
}

TEST_F(QtHostTest, PropertiesSetByTheProgramReachTheWidgetsWithoutRaisingEventsTwice)
{
    form.nome.setText("Rossi Mario");
    EXPECT_EQ(widgetOf<QLineEdit>(form.nome)->text(), QStringLiteral("Rossi Mario"));
    form.nome.setText("Rossi Mario"); // the same text: no Change
    EXPECT_EQ(logged("nome.Change"), std::vector<std::string>{"nome.Change Rossi Mario"});

    form.scelta.setValue(forms::CheckBox::Checked);
    EXPECT_TRUE(widgetOf<QCheckBox>(form.scelta)->isChecked());
    form.opzione[0].setValue(true);
    form.opzione[1].setValue(true);
    EXPECT_FALSE(widgetOf<QRadioButton>(form.opzione[0])->isChecked());
    EXPECT_TRUE(widgetOf<QRadioButton>(form.opzione[1])->isChecked());

    form.elenco.addItem("Bianchi");
    form.elenco.addItem("Verdi");
    form.elenco.setListIndex(1);
    EXPECT_EQ(widgetOf<QListWidget>(form.elenco)->count(), 2);
    EXPECT_EQ(widgetOf<QListWidget>(form.elenco)->currentRow(), 1);

    form.HScroll1.setMax(100);
    form.HScroll1.setValue(40);
    EXPECT_EQ(widgetOf<QScrollBar>(form.HScroll1)->value(), 40);

    form.datax.setValue(forms::Date{2024, 3, 5});
    EXPECT_EQ(host.widget(form.datax)->findChild<QLineEdit*>()->text(), QStringLiteral("05/03/2024"));

    form.nome.setToolTipText("Ragione sociale");
    EXPECT_EQ(host.widget(form.nome)->toolTip(), QStringLiteral("Ragione sociale"));
    form.nome.setToolTipText("");
    EXPECT_TRUE(host.widget(form.nome)->toolTip().isEmpty());

    form.conferma.setEnabled(false);
    EXPECT_FALSE(host.widget(form.conferma)->isEnabled());
    form.conferma.setVisible(false);
    EXPECT_FALSE(host.widget(form.conferma)->isVisible());

    EXPECT_EQ(logged("scelta.Click"), std::vector<std::string>{"scelta.Click 1"});
    EXPECT_EQ(logged("opzione.Click"),
              (std::vector<std::string>{"opzione.Click 0", "opzione.Click 1"}));
    EXPECT_EQ(logged("elenco.Click"), std::vector<std::string>{"elenco.Click 1"});
    EXPECT_EQ(logged("HScroll1.Change"), std::vector<std::string>{"HScroll1.Change 40"});
}

TEST_F(QtHostTest, AClickAndTypedTextReachTheModelsHandlersOnce)
{
    QTest::mouseClick(host.widget(form.conferma), Qt::LeftButton);
    EXPECT_EQ(
        logged("conferma."),
        (std::vector<std::string>{"conferma.MouseDown", "conferma.MouseUp", "conferma.Click"}));

    QTest::mouseClick(host.widget(form.bottone[1]), Qt::LeftButton);
    EXPECT_EQ(logged("bottone."), std::vector<std::string>{"bottone.Click 1"});

    QWidget* nome = host.widget(form.nome);
    QTest::mouseClick(nome, Qt::LeftButton);
    EXPECT_EQ(app.focusedControl(), &form.nome);
    QTest::keyClicks(nome, "Ok!");
    EXPECT_EQ(form.nome.text(), "Ok"); // the handler swallowed "!"
    EXPECT_EQ(widgetOf<QLineEdit>(form.nome)->text(), QStringLiteral("Ok"));
    EXPECT_EQ(
        logged("nome.KeyPress"),
        (std::vector<std::string>{"nome.KeyPress 79", "nome.KeyPress 107", "nome.KeyPress 33"}));
    EXPECT_EQ(logged("nome.Change"), (std::vector<std::string>{"nome.Change O", "nome.Change Ok"}));

    // Enter moves to the next box where the handler says so, and types nothing.
    QTest::keyClick(nome, Qt::Key_Return);
    EXPECT_EQ(app.focusedControl(), &form.codice);
    EXPECT_EQ(QApplication::focusWidget(), host.widget(form.codice));
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(log.end() - 3, log.end()),
              (std::vector<std::string>{"nome.KeyPress 13", "nome.LostFocus", "codice.GotFocus"}));

    // A handler that changes the character: the box gets the new one.
    QTest::keyClicks(host.widget(form.codice), "ab");
    EXPECT_EQ(form.codice.text(), "AB");
    EXPECT_EQ(widgetOf<QLineEdit>(form.codice)->text(), QStringLiteral("AB"));
}

// The pointer over the window's own surface raises the form's MouseMove in twips, with no
// button held; leaving the surface raises MouseLeave.
TEST_F(QtHostTest, ThePointerOverTheWindowsSurfaceAndLeavingItReachTheForm)
{
    form.MouseMove = [this](int button, int, int x, int y) {
        // To the nearest 100 twips: a pixel is 15.
        log.push_back("form.MouseMove " + std::to_string(button) + " " +
                      std::to_string((x + 50) / 100) + " " + std::to_string((y + 50) / 100));
    };
    form.MouseLeave = [this] { log.push_back("form.MouseLeave"); };
    QWidget* client = host.window(form)->findChild<QWidget*>(QStringLiteral("client"));
    ASSERT_NE(client, nullptr);
    const qthost::TwipsScale& s = host.scale();
    QTest::mouseMove(client, QPoint(s.toPixels(8000), s.toPixels(5500)));
    EXPECT_EQ(logged("form.MouseMove"), std::vector<std::string>{"form.MouseMove 0 80 55"});
    // Over a control the move is the control's, not the form's.
    QTest::mouseMove(host.widget(form.note), QPoint(5, 5));
    EXPECT_EQ(logged("form.MouseMove").size(), 1u);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(client, &leave);
    EXPECT_EQ(logged("form.MouseLeave"), std::vector<std::string>{"form.MouseLeave"});
}

TEST_F(QtHostTest, ASelectionSetByAHandlerShowsInTheBox)
{
    form.codice.setText("A001");
    form.codice.GotFocus = [&] {
        form.codice.setSelStart(0);
        form.codice.setSelLength(static_cast<int>(form.codice.text().size()));
    };
    // Enter in "nome" moves to "codice" (its KeyPress handler), whose GotFocus selects it all.
    QTest::mouseClick(host.widget(form.nome), Qt::LeftButton);
    QTest::keyClick(host.widget(form.nome), Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), host.widget(form.codice));
    auto* line = widgetOf<QLineEdit>(form.codice);
    EXPECT_EQ(line->selectedText(), QStringLiteral("A001"));
    // The person's own selection is the box's SelStart and SelLength.
    line->setSelection(1, 2);
    EXPECT_EQ(form.codice.selStart(), 1);
    EXPECT_EQ(form.codice.selLength(), 2);
    EXPECT_EQ(form.codice.selText(), "00");
    line->selectAll();
    // Typing replaces the selected text, as the handler meant.
    QTest::keyClicks(line, "b");
    EXPECT_EQ(form.codice.text(), "B"); // codice's KeyPress makes it upper case
}

// A selection the program sets outside any user action reaches the widgets too, and the
// person's selection in a box of several lines is the box's.
TEST_F(QtHostTest, ASelectionSetByTheProgramAtAnyTimeShowsInTheBox)
{
    form.codice.setText("A001");
    form.codice.setSelStart(1);
    form.codice.setSelLength(2);
    EXPECT_EQ(widgetOf<QLineEdit>(form.codice)->selectedText(), QStringLiteral("00"));
    form.codice.setSelStart(3);
    EXPECT_FALSE(widgetOf<QLineEdit>(form.codice)->hasSelectedText());
    EXPECT_EQ(widgetOf<QLineEdit>(form.codice)->cursorPosition(), 3);

    auto* multi = widgetOf<QPlainTextEdit>(form.note);
    ASSERT_NE(multi, nullptr);
    form.note.setText("Consegna urgente");
    form.note.setSelStart(9);
    form.note.setSelLength(7);
    EXPECT_EQ(multi->textCursor().selectedText(), QStringLiteral("urgente"));
    QTextCursor cursor = multi->textCursor();
    cursor.setPosition(0);
    cursor.setPosition(8, QTextCursor::KeepAnchor);
    multi->setTextCursor(cursor);
    EXPECT_EQ(form.note.selStart(), 0);
    EXPECT_EQ(form.note.selText(), "Consegna");
}

// The program's MouseDown handler moves the button down while the person holds it; MouseUp
// moves it back and Click follows only a release over the button.
TEST_F(QtHostTest, AnImageButtonStaysDownWhileTheMouseButtonIsHeld)
{
    form.bottone.MouseDown = [this](int i, int, int, int, int) {
        log.push_back("bottone.MouseDown " + std::to_string(i));
        if (i == 0)
            form.bottone[0].setTop(5220);
    };
    form.bottone.MouseUp = [this](int i, int, int, int, int) {
        log.push_back("bottone.MouseUp " + std::to_string(i));
        if (i == 0)
            form.bottone[0].setTop(5200);
    };
    QWidget* first = host.widget(form.bottone[0]);
    auto* drawn = qobject_cast<qthost::ImageButtonWidget*>(first);
    ASSERT_NE(drawn, nullptr);
    const int restingY = first->y();

    QTest::mousePress(first, Qt::LeftButton);
    EXPECT_EQ(form.bottone[0].top(), 5220);
    EXPECT_GT(first->y(), restingY);
    EXPECT_FALSE(drawn->drawnPressed()); // the program shows the press: no second offset
    EXPECT_EQ(logged("bottone."), std::vector<std::string>{"bottone.MouseDown 0"});
    QTest::mouseRelease(first, Qt::LeftButton);
    EXPECT_EQ(form.bottone[0].top(), 5200);
    EXPECT_EQ(first->y(), restingY);
    EXPECT_EQ(
        logged("bottone."),
        (std::vector<std::string>{"bottone.MouseDown 0", "bottone.MouseUp 0", "bottone.Click 0"}));

    // Released away from the button: back up, no Click.
    log.clear();
    QTest::mousePress(first, Qt::LeftButton);
    QTest::mouseRelease(first, Qt::LeftButton, {}, QPoint(-10, -10));
    EXPECT_EQ(form.bottone[0].top(), 5200);
    EXPECT_EQ(logged("bottone."),
              (std::vector<std::string>{"bottone.MouseDown 0", "bottone.MouseUp 0"}));

    // A button the program does not move is drawn pressed by the widget while held.
    auto* second = qobject_cast<qthost::ImageButtonWidget*>(host.widget(form.bottone[1]));
    ASSERT_NE(second, nullptr);
    QTest::mousePress(second, Qt::LeftButton);
    EXPECT_EQ(form.bottone[1].top(), 5200);
    EXPECT_TRUE(second->drawnPressed());
    QTest::mouseRelease(second, Qt::LeftButton);
    EXPECT_FALSE(second->drawnPressed());
}

// A double click through the window system: the first click is a click, the second press
// raises DblClick, and no second Click; a check box takes both clicks.
TEST_F(QtHostTest, ADoubleClickRaisesOneClickThenDblClick)
{
    for (const char* e : {"MouseDown", "MouseUp", "Click", "DblClick"}) {
        std::function<void()> h = [this, e] { log.push_back(std::string("etichetta.") + e); };
        if (std::string(e) == "Click")
            form.etichetta.Click = h;
        else if (std::string(e) == "DblClick")
            form.etichetta.DblClick = h;
        else if (std::string(e) == "MouseDown")
            form.etichetta.MouseDown = [h](int, int, int, int) { h(); };
        else
            form.etichetta.MouseUp = [h](int, int, int, int) { h(); };
    }
    QWidget* top = host.window(form);
    const auto at = [top](QWidget* w) { return w->mapTo(top, w->rect().center()); };
    QTest::mouseDClick(top->windowHandle(), Qt::LeftButton, {}, at(host.widget(form.etichetta)));
    EXPECT_EQ(logged("etichetta."),
              (std::vector<std::string>{"etichetta.MouseDown", "etichetta.MouseUp",
                                        "etichetta.Click", "etichetta.MouseDown",
                                        "etichetta.DblClick", "etichetta.MouseUp"}));

    QTest::mouseDClick(top->windowHandle(), Qt::LeftButton, {}, at(host.widget(form.scelta)));
    EXPECT_EQ(logged("scelta.Click"),
              (std::vector<std::string>{"scelta.Click 1", "scelta.Click 0"}));
    EXPECT_EQ(form.scelta.value(), forms::CheckBox::Unchecked);
}

// Tasks posted before the loop runs and while it runs are carried out by the loop itself,
// in a modal loop too, and a task may end the program.
TEST_F(QtHostTest, PostedTasksRunInTheLoopsAndCanEndTheProgram)
{
    forms::Form picker(app, "ambsel", {0, 0, 4000, 3000}, "Selezione");
    std::vector<std::string> order;
    app.post([&] {
        order.push_back("first");
        app.post([&] {
            order.push_back("modal");
            picker.showModal();
            order.push_back("after modal");
            app.post([&] {
                order.push_back("last");
                app.quit();
            });
        });
    });
    picker.Activate = [&] {
        app.post([&] {
            order.push_back("in modal");
            picker.hide();
        });
    };
    host.runLoop(app);
    EXPECT_EQ(order,
              (std::vector<std::string>{"first", "modal", "in modal", "after modal", "last"}));
    EXPECT_TRUE(app.quitting());
}

TEST_F(QtHostTest, EnterAndEscapeGoToTheDefaultAndCancelButtons)
{
    form.conferma.setDefault(true);
    form.codice.setFocus();
    QTest::keyClick(host.widget(form.codice), Qt::Key_Return);
    EXPECT_EQ(logged("conferma.Click").size(), 1u);
    // Without a cancel button, Escape is an ordinary key of the box.
    QTest::keyClick(host.widget(form.codice), Qt::Key_Escape);
    EXPECT_EQ(logged("conferma.Click").size(), 1u);
    form.conferma.setDefault(false);
    form.conferma.setCancel(true);
    QTest::keyClick(host.widget(form.codice), Qt::Key_Escape);
    EXPECT_EQ(logged("conferma.Click").size(), 2u);
    // The image buttons take the focus with Tab only, and Enter presses them; labels take none.
    EXPECT_EQ(host.widget(form.bottone[0])->focusPolicy(), Qt::TabFocus);
    EXPECT_EQ(host.widget(form.etichetta)->focusPolicy(), Qt::NoFocus);
    host.widget(form.bottone[0])->setFocus(Qt::TabFocusReason);
    QTest::keyClick(host.widget(form.bottone[0]), Qt::Key_Return);
    EXPECT_EQ(logged("bottone.Click"), std::vector<std::string>{"bottone.Click 0"});
}

TEST_F(QtHostTest, ThePersonsChoicesInWidgetsRaiseTheModelsEvents)
{
    QTest::mouseClick(host.widget(form.scelta), Qt::LeftButton);
    EXPECT_EQ(form.scelta.value(), forms::CheckBox::Checked);
    EXPECT_TRUE(widgetOf<QCheckBox>(form.scelta)->isChecked());
    QTest::mouseClick(host.widget(form.scelta), Qt::LeftButton);
    EXPECT_EQ(form.scelta.value(), forms::CheckBox::Unchecked);
    EXPECT_FALSE(widgetOf<QCheckBox>(form.scelta)->isChecked());
    EXPECT_EQ(logged("scelta.Click"),
              (std::vector<std::string>{"scelta.Click 1", "scelta.Click 0"}));

    QTest::mouseClick(host.widget(form.opzione[0]), Qt::LeftButton);
    QTest::mouseClick(host.widget(form.opzione[1]), Qt::LeftButton);
    EXPECT_FALSE(form.opzione[0].value());
    EXPECT_TRUE(form.opzione[1].value());
    EXPECT_FALSE(widgetOf<QRadioButton>(form.opzione[0])->isChecked());

    form.elenco.addItem("Bianchi");
    form.elenco.addItem("Verdi");
    auto* list = widgetOf<QListWidget>(form.elenco);
    const QRect row1 = list->visualItemRect(list->item(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row1.center());
    EXPECT_EQ(form.elenco.listIndex(), 1);
    EXPECT_EQ(logged("elenco.Click"), std::vector<std::string>{"elenco.Click 1"});

    form.HScroll1.setMax(10);
    widgetOf<QScrollBar>(form.HScroll1)->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(form.HScroll1.value(), 1);
    EXPECT_EQ(logged("HScroll1.Change"), std::vector<std::string>{"HScroll1.Change 1"});
}

TEST_F(QtHostTest, AMessageBoxIsShownAndAnsweredProgrammatically)
{
    struct Case
    {
        forms::MsgStyle style;
        QString press; // caption of the button pressed; empty: Escape
        forms::MsgResult expected;
        QStringList buttons;
    };
    const Case cases[] = {
        {forms::MsgStyle::YesNo | forms::MsgIcon::Question,
         QStringLiteral("No"),
         forms::MsgResult::No,
         {QStringLiteral("Sì"), QStringLiteral("No")}},
        {forms::MsgStyle::YesNo | forms::MsgIcon::Question,
         QStringLiteral("Sì"),
         forms::MsgResult::Yes,
         {QStringLiteral("Sì"), QStringLiteral("No")}},
        {forms::MsgStyle::YesNoCancel | forms::MsgIcon::Exclamation,
         QString(),
         forms::MsgResult::Cancel,
         {QStringLiteral("Sì"), QStringLiteral("No"), QStringLiteral("Annulla")}},
        {forms::MsgStyle::RetryCancel | forms::MsgIcon::Critical,
         QStringLiteral("Riprova"),
         forms::MsgResult::Retry,
         {QStringLiteral("Riprova"), QStringLiteral("Annulla")}},
        {forms::MsgStyle::OkOnly | forms::MsgIcon::Information,
         QString(),
         forms::MsgResult::Ok,
         {QStringLiteral("OK")}},
    };
    for (const Case& c : cases) {
        QString seenText, seenTitle;
        QStringList seenButtons;
        QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
        host.setDialogObserver([&](QDialog& dialog) {
            auto* box = qobject_cast<QMessageBox*>(&dialog);
            ASSERT_NE(box, nullptr);
            seenText = box->text();
            seenTitle = box->windowTitle();
            seenIcon = box->icon();
            for (QAbstractButton* b : box->buttons())
                seenButtons.append(b->text());
            if (c.press.isEmpty()) {
                QTest::keyClick(box, Qt::Key_Escape);
                return;
            }
            for (QAbstractButton* b : box->buttons())
                if (b->text() == c.press)
                    QTest::mouseClick(b, Qt::LeftButton);
        });
        forms::MsgResult answer = forms::MsgResult::Abort;
        form.onConferma = [&] {
            answer = app.msgBox("Sei proprio sicuro?", c.style, "Fine lavoro");
        };
        QTest::mouseClick(host.widget(form.conferma), Qt::LeftButton);
        EXPECT_EQ(answer, c.expected) << c.press.toStdString();
        EXPECT_EQ(seenText, QStringLiteral("Sei proprio sicuro?"));
        EXPECT_EQ(seenTitle, QStringLiteral("Fine lavoro"));
        std::sort(seenButtons.begin(), seenButtons.end());
        QStringList expectedButtons = c.buttons;
        std::sort(expectedButtons.begin(), expectedButtons.end());
        EXPECT_EQ(seenButtons, expectedButtons);
        const auto icon = forms::iconOf(c.style);
        EXPECT_EQ(seenIcon, icon == forms::MsgIcon::Question      ? QMessageBox::Question
                            : icon == forms::MsgIcon::Exclamation ? QMessageBox::Warning
                            : icon == forms::MsgIcon::Critical    ? QMessageBox::Critical
                                                                  : QMessageBox::Information);
    }
}

// Every box, a question as a notice, asks the window manager to keep it above the windows of
// every program: a question left open is not hidden by the window of a program started after
// it.
TEST_F(QtHostTest, ABoxLeftOpenStaysAboveTheWindowsOfTheProgramsStartedAfterIt)
{
    for (forms::MsgStyle style : {forms::MsgStyle::YesNo | forms::MsgIcon::Question,
                                  forms::MsgStyle::OkOnly | forms::MsgIcon::Information}) {
        bool onTop = false;
        host.setDialogObserver([&](QDialog& d) {
            onTop = d.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            d.reject();
        });
        app.msgBox("Salvare il residuo del periodo?", style, "Liquidazione IVA");
        EXPECT_TRUE(onTop) << static_cast<int>(style);
    }
    host.setDialogObserver({});
}

// A small window without a frame (the PDF program's status window) and a box of its program:
// the box stands clear of the window, which shows whole, and lies on the screen.
TEST_F(QtHostTest, ABoxKeepsClearOfTheSmallFramelessWindowItBelongsTo)
{
    forms::Form status(app, "stato", {0, 0, 4380, 615}, "Ambrelo PDF");
    status.setBorderStyle(forms::BorderStyle::None);
    status.setStartCentred(true);
    forms::Label riga(status, "riga", {120, 90, 4140, 255}, nullptr, "Attendere...");
    QWidget* w = shown(status);
    ASSERT_NE(w, nullptr);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QRect box, area;
    host.setDialogObserver([&](QDialog& d) {
        box = d.frameGeometry();
        area = d.screen()->availableGeometry();
        d.reject();
    });
    app.msgBox("Invio e-mail non riuscito: il PDF è stato salvato nella cartella dei PDF.",
               forms::MsgStyle::OkOnly | forms::MsgIcon::Exclamation, "Ambrelo PDF");
    host.setDialogObserver({});
    ASSERT_FALSE(box.isEmpty());
    EXPECT_FALSE(box.intersects(w->frameGeometry()))
        << box.x() << "," << box.y() << " " << box.width() << "x" << box.height();
    EXPECT_TRUE(area.contains(box)) << box.y() << " " << box.height();
    status.unload();
}

// A form larger than the screen (as the main window on a small screen): its window with its
// frame lies within the screen's work area, and the area beyond scrolls into view, its controls
// answering there.
class WideForm : public forms::Form
{
public:
    explicit WideForm(forms::Application& app) : Form(app, "ampia", {0, 0, 60000, 40000}, "Ampia")
    {
        setBorderStyle(forms::BorderStyle::FixedSingle);
        fine.Click = [this] { ++clicks; };
    }
    forms::CommandButton fine{*this, "fine", {57000, 37000, 1500, 375}, nullptr, "Fine"};
    int clicks = 0;
};

TEST_F(QtHostTest, AWindowLargerThanTheScreenIsFittedToItAndItsAreaScrolls)
{
    WideForm wide(app);
    QWidget* w = shown(wide);
    ASSERT_NE(w, nullptr);
    const QRect area = w->screen()->availableGeometry();
    ASSERT_GT(host.scale().toPixels(60000), area.width()) << "the screen takes the whole form";
    EXPECT_TRUE(area.contains(w->frameGeometry()))
        << w->frameGeometry().width() << "x" << w->frameGeometry().height() << " on "
        << area.width() << "x" << area.height();
    auto* scroll = w->findChild<QScrollArea*>(QStringLiteral("amb_form_scroll"));
    ASSERT_NE(scroll, nullptr);
    QWidget* button = host.widget(wide.fine);
    ASSERT_NE(button, nullptr);
    scroll->ensureWidgetVisible(button);
    const QPoint centre = button->mapTo(w, button->rect().center());
    EXPECT_TRUE(w->rect().contains(centre)) << centre.x() << "," << centre.y();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(wide.clicks, 1);
    wide.unload();
}

// The controls stand where the form places them: a window offers the maximise button, and can be
// resized, only when its form lays them out again to its size. Every other window, sizable by
// its form's border too, has its size fixed at the window manager (its least and largest size
// the same), which is what takes the maximise button away at a real screen: the window manager
// draws it whatever the flags say of it.
TEST_F(QtHostTest, OnlyAFormThatLaysItselfOutToItsSizeOffersTheMaximiseButton)
{
    forms::Form fixedLayout(app, "fissa", {0, 0, 6000, 4000}, "Fissa");
    forms::Form tool(app, "attrezzi", {0, 0, 3000, 2000}, "Attrezzi");
    tool.setBorderStyle(forms::BorderStyle::SizableToolWindow);
    for (forms::Form* f : {&fixedLayout, &tool}) {
        SCOPED_TRACE(f->name());
        QWidget* plain = shown(*f);
        ASSERT_NE(plain, nullptr);
        ASSERT_TRUE(f->maxButton());
        EXPECT_FALSE(plain->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_EQ(plain->minimumSize(), plain->maximumSize());
        EXPECT_EQ(plain->maximumSize(), plain->size());
        // A size the form sets is the window's fixed size then.
        f->move(0, 0, f->width() + 600, f->height());
        EXPECT_EQ(plain->minimumSize(), plain->maximumSize());
        EXPECT_EQ(plain->maximumSize(), plain->size());
    }
    ASSERT_EQ(fixedLayout.borderStyle(), forms::BorderStyle::Sizable);
    // The test form lays itself out on Resize: its window is sizable and can be maximised.
    QWidget* laidOut = host.window(form);
    EXPECT_TRUE(laidOut->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_NE(laidOut->minimumSize(), laidOut->maximumSize());
    tool.unload();
    fixedLayout.unload();
}

// A form that stays below (the suite's main window, which fills the screen) asks the window
// manager to keep its window under the others; another form does not.
TEST_F(QtHostTest, AFormThatStaysBelowAsksToBeKeptUnderTheOtherWindows)
{
    forms::Form desktop(app, "scrivania", {0, 0, 6000, 4000}, "Scrivania");
    desktop.setStaysBelow(true);
    desktop.show();
    QWidget* below = host.window(desktop);
    ASSERT_NE(below, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(below));
    EXPECT_TRUE(below->windowFlags().testFlag(Qt::WindowStaysOnBottomHint));
    EXPECT_FALSE(host.window(form)->windowFlags().testFlag(Qt::WindowStaysOnBottomHint));
    desktop.unload();
}

// No window of the program is active on the screen (the person is in another program's window,
// or the window manager has not given the program's window the focus yet): a box the program
// shows belongs to the window of its active form all the same, so that the window manager
// keeps it above that window and brings it back with it.
TEST_F(QtHostTest, ABoxShownWhileNoWindowIsActiveBelongsToTheActiveFormsWindow)
{
    ASSERT_EQ(app.activeForm(), &form);
    QApplication::setActiveWindow(nullptr);
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    bool seen = false;
    QWidget* parent = nullptr;
    host.setDialogObserver([&](QDialog& dialog) {
        seen = true;
        parent = dialog.parentWidget();
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    app.msgBox("Il file è stato creato correttamente",
               forms::MsgStyle::OkOnly | forms::MsgIcon::Information, "Modello F24");
    EXPECT_TRUE(seen);
    EXPECT_EQ(parent, host.window(form));
}

// The program's active form is one window while the window system gives its keys to another
// window of the program (a window manager that activated the window shown before, long after
// the program asked for the other one): the keys reach the active form's control, not the
// other window's.
TEST_F(QtHostTest, KeysTheWindowSystemSendsToAnotherWindowReachTheActiveForm)
{
    forms::Form other(app, "seconda", {600, 600, 5000, 2000}, "Seconda finestra");
    forms::TextBox campo{other, "campo", {120, 120, 3000, 315}};
    QWidget* otherWindow = shown(other);
    ASSERT_NE(otherWindow, nullptr);
    ASSERT_EQ(app.activeForm(), &other);
    ASSERT_NE(host.window(other)->focusWidget(), nullptr);

    form.userActivate();
    form.nome.setFocus();
    ASSERT_EQ(app.activeForm(), &form);
    // Past the time in which the host still waits for the window system to carry out its own
    // request for the form's window: what the window system does now is its own doing.
    QTest::qWait(700);
    for (const char c : std::string("xy"))
        QTest::keyClick(otherWindow->windowHandle(), c);
    EXPECT_EQ(form.nome.text(), "xy");
    EXPECT_EQ(campo.text(), "");
    other.unload();
}

// The window manager cuts a title its box is too narrow for ("Stam…attura", "Gestio…ventivi"):
// a box with a short text is as wide as its title needs in a bold title font, with room for
// the title bar's icon and buttons (four of about 24 pixels) and its edges.
TEST_F(QtHostTest, AMessageBoxIsWideEnoughForItsWholeTitle)
{
    QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    titleFont.setBold(true);
    const QFontMetrics metrics(titleFont);
    for (const char* title : {"Stampa fattura", "Copie di backup", "Verifica partita iva",
                              "Gestione preventivi", "Attenzione",
                              "Elaborazione della comunicazione annuale dati IVA"}) {
        int width = 0;
        host.setDialogObserver([&](QDialog& dialog) {
            width = dialog.width();
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        app.msgBox("Fatto", forms::MsgStyle::OkOnly | forms::MsgIcon::Information, title);
        EXPECT_GE(width, metrics.horizontalAdvance(QString::fromUtf8(title)) + 4 * 24 + 16)
            << title;
    }
}

// A box whose text would make it taller than the screen (forty causes of a run) is no taller
// than the screen it is on: its text scrolls inside it and stays whole, its buttons are shown
// within the screen and answer it. A box of a few lines does not scroll.
TEST_F(QtHostTest, AMessageBoxIsNoTallerThanItsScreenAndItsLongTextScrolls)
{
    std::string causes;
    for (int n = 1; n <= 40; ++n)
        causes += "Fattura n. " + std::to_string(n) + " (CLIENTE " + std::to_string(n) +
                  "): non inviata per posta elettronica. Compilare prima i parametri di posta "
                  "elettronica (indirizzo del mittente e server di posta).\n";
    for (const std::string& text : {causes, std::string("Fatto.\nTutto bene.")}) {
        const bool tall = text.size() > 100;
        SCOPED_TRACE(tall ? "forty causes" : "two lines");
        QRect area, frame;
        QString seenText;
        bool buttonsShown = false;
        QScrollBar* bar = nullptr;
        int barRange = 0;
        host.setDialogObserver([&](QDialog& dialog) {
            auto* box = qobject_cast<QMessageBox*>(&dialog);
            ASSERT_NE(box, nullptr);
            QCoreApplication::processEvents();
            area = dialog.screen()->availableGeometry();
            frame = dialog.frameGeometry();
            seenText = box->text();
            buttonsShown = !box->buttons().isEmpty();
            for (QAbstractButton* b : box->buttons()) {
                const QRect onScreen(b->mapToGlobal(QPoint(0, 0)), b->size());
                buttonsShown = buttonsShown && b->isVisible() && area.contains(onScreen);
            }
            for (QScrollBar* s : dialog.findChildren<QScrollBar*>())
                if (s->isVisible() && s->orientation() == Qt::Vertical) {
                    bar = s;
                    barRange = s->maximum();
                }
            QTest::mouseClick(box->buttons().front(), Qt::LeftButton);
        });
        const forms::MsgResult answer = app.msgBox(
            text, forms::MsgStyle::OkOnly | forms::MsgIcon::Exclamation, "Fatturazione automatica");
        EXPECT_EQ(answer, forms::MsgResult::Ok);
        EXPECT_EQ(seenText.toStdString(), text);
        ASSERT_FALSE(area.isEmpty());
        EXPECT_LE(frame.height(), area.height());
        EXPECT_TRUE(area.contains(frame))
            << frame.y() << " " << frame.height() << " in " << area.y() << " " << area.height();
        EXPECT_TRUE(buttonsShown);
        EXPECT_EQ(bar != nullptr && barRange > 0, tall);
    }
}

TEST_F(QtHostTest, AnErrorInAHandlerIsShownAndTheProgramGoesOn)
{
    QString shown;
    host.setDialogObserver([&](QDialog& dialog) {
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        ASSERT_NE(box, nullptr);
        shown = box->windowTitle() + QStringLiteral(": ") + box->text();
        box->buttons().front()->click();
    });
    form.onConferma = [] { throw std::runtime_error("Archivio clienti non trovato"); };
    QTest::mouseClick(host.widget(form.conferma), Qt::LeftButton);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Attenzione: "))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Archivio clienti non trovato")));
    form.onConferma = nullptr;
    QTest::mouseClick(host.widget(form.conferma), Qt::LeftButton);
    EXPECT_EQ(logged("conferma.Click").size(), 2u);
}

TEST_F(QtHostTest, AHandlerCanUnloadTheFormOrItsControlUnderTheMouseAndTheKeys)
{
    // "Esci": the button's own click unloads the form its widget belongs to, and lets the
    // window events run.
    form.onConferma = [&] {
        form.unload();
        app.doEvents();
    };
    QTest::mouseClick(host.widget(form.conferma), Qt::LeftButton);
    EXPECT_FALSE(form.loaded());
    EXPECT_EQ(host.window(form), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Shown again: a new window, and Enter in a box that unloads the form from KeyPress.
    form.onConferma = nullptr;
    form.show();
    ASSERT_NE(host.window(form), nullptr);
    form.codice.KeyPress = [&](int& key) {
        if (key == 13)
            form.unload();
    };
    QTest::keyClick(host.widget(form.codice), Qt::Key_Return);
    EXPECT_FALSE(form.loaded());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // An element loaded at run time that unloads itself from its own click.
    form.show();
    forms::ImageButton& extra = form.bottone.load(5);
    extra.setCaption("Altro");
    extra.setVisible(true);
    ASSERT_NE(host.widget(extra), nullptr);
    form.bottone.Click = [&](int i) {
        if (i == 5)
            form.bottone.unload(5);
    };
    QTest::mouseClick(host.widget(extra), Qt::LeftButton);
    EXPECT_FALSE(form.bottone.exists(5));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.loaded());
}

TEST_F(QtHostTest, TimersTickUntilTheirFormGoes)
{
    int ticks = 0;
    {
        // A timer that unloads its own form on the second tick.
        forms::Form clock(app, "orologio", {0, 0, 3000, 2000}, "Orologio");
        forms::TimerControl timer{clock, "timer", 10};
        timer.Timer = [&] {
            if (++ticks == 2)
                clock.unload();
        };
        clock.show();
        QTRY_VERIFY(!clock.loaded());
        QTest::qWait(50);
        EXPECT_EQ(ticks, 2);

        // Shown again, then destroyed while its timer runs.
        clock.show();
        QTRY_VERIFY(ticks > 2);
    }
    const int atEnd = ticks;
    QTest::qWait(60);
    EXPECT_EQ(ticks, atEnd);
}

TEST_F(QtHostTest, TheCloseBoxAsksTheFormAndARefusalKeepsTheWindow)
{
    QWidget* w = host.window(form);
    form.refuseClose = true;
    w->close();
    EXPECT_TRUE(form.loaded());
    EXPECT_TRUE(w->isVisible());
    form.refuseClose = false;
    w->close();
    EXPECT_FALSE(form.loaded());
    EXPECT_EQ(logged("QueryUnload").size(), 2u);
    EXPECT_EQ(host.window(form), nullptr);
}

TEST_F(QtHostTest, ResizingTheWindowKeepsTheFormsSizeInStep)
{
    QWidget* w = host.window(form);
    const QSize before = w->size();
    const int widthBefore = form.width();
    const int heightBefore = form.height();
    // The window system resizes the window, as a drag of its border does.
    w->windowHandle()->resize(before + QSize(60, 30));
    QTRY_COMPARE(w->size(), before + QSize(60, 30));
    QCoreApplication::processEvents();
    const qthost::TwipsScale& s = host.scale();
    EXPECT_NEAR(form.width(), widthBefore + s.toTwips(60), 15);
    EXPECT_NEAR(form.height(), heightBefore + s.toTwips(30), 15);
    EXPECT_EQ(w->size(), before + QSize(60, 30)); // the model's answer does not shrink it
    EXPECT_EQ(logged("Resize").size(), 1u);
}

// Processor time of this process (user and system) in milliseconds.
double processorMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

TEST_F(QtHostTest, AWaitForThePersonSleepsUntilSomethingHappens)
{
    // A handler waits for a value that a later window event sets: the wait looks at it only
    // when events arrive, not in a loop that spins.
    int looks = 0;
    bool set = false;
    form.onConferma = [&] {
        QTimer::singleShot(300, [&] { set = true; });
        app.waitUntil([&] {
            ++looks;
            return set;
        });
    };
    QTest::mouseClick(host.widget(form.conferma), Qt::LeftButton);
    EXPECT_TRUE(set);
    EXPECT_LT(looks, 50);

    // A posted task ends the wait as well, and so does quitting.
    bool posted = false;
    app.post([&] { posted = true; });
    app.waitUntil([&] { return posted; });
    EXPECT_TRUE(posted);
    QTimer::singleShot(20, [&] { app.quit(); });
    app.waitUntil([] { return false; });
    EXPECT_TRUE(app.quitting());
}

TEST_F(QtHostTest, AnIdleWaitTakesNoProcessorTime)
{
    bool over = false;
    QTimer::singleShot(1000, [&] { over = true; });
    const double before = processorMs();
    app.waitUntil([&] { return over; });
    // A second of waiting: a spinning wait would take the whole second of one core.
    EXPECT_LT(processorMs() - before, 150.0);
}

TEST_F(QtHostTest, AModalFormReturnsWhenHidden)
{
    forms::Form picker(app, "ambsel", {0, 0, 4000, 3000}, "Selezione");
    forms::CommandButton ok{picker, "ok", {120, 120, 1200, 375}, nullptr, "OK"};
    ok.Click = [&] { picker.hide(); };
    bool returned = false;
    form.onConferma = [&] {
        QTimer::singleShot(0, [&] {
            // The window of the modal form is up: the person clicks its button.
            ASSERT_NE(host.widget(ok), nullptr);
            EXPECT_TRUE(host.window(picker)->isVisible());
            EXPECT_FALSE(app.acceptsInput(form));
            QTest::mouseClick(host.widget(ok), Qt::LeftButton);
        });
        picker.showModal();
        returned = true;
    };
    QTest::mouseClick(host.widget(form.conferma), Qt::LeftButton);
    EXPECT_TRUE(returned);
    EXPECT_FALSE(host.window(picker)->isVisible());
    // The form under the pick list is active again and learns it.
    EXPECT_EQ(app.activeForm(), &form);
    EXPECT_EQ(logged("Activate").size(), 1u);
}

TEST_F(QtHostTest, TheGridHolds32000RowsThroughOneModel)
{
    form.griglia.setCols(3);
    form.griglia.setRows(forms::FlexGrid::maxRows);
    for (int r = 1; r < forms::FlexGrid::maxRows; r += 997)
        form.griglia.setTextMatrix(r, 1, "riga " + std::to_string(r));
    form.griglia.setColHidden(2, true);
    form.griglia.setRow(5);
    form.griglia.setCol(1);
    form.griglia.setCellBackColor(forms::rgb(255, 0, 0));
    QCoreApplication::processEvents();
    auto* table = widgetOf<QTableView>(form.griglia);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->model()->rowCount(), forms::FlexGrid::maxRows);
    EXPECT_EQ(table->model()->index(998, 1).data().toString(), QStringLiteral("riga 998"));
    EXPECT_EQ(table->model()->index(5, 1).data(Qt::BackgroundRole).value<QBrush>().color(),
              QColor(255, 0, 0));
    EXPECT_TRUE(table->isColumnHidden(2));

    // A click on a cell makes it the current cell and raises Click.
    form.griglia.setRows(20);
    QCoreApplication::processEvents();
    EXPECT_EQ(table->model()->rowCount(), 20);
    const QRect cell = table->visualRect(table->model()->index(3, 1));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(form.griglia.row(), 3);
    EXPECT_EQ(form.griglia.col(), 1);
    EXPECT_EQ(logged("griglia."), (std::vector<std::string>{"griglia.MouseDown", "griglia.Click"}));
}

// A city stored with the blanks of its fixed-length field shows as the same city without them,
// not cut short by an ellipsis in a column it fits.
TEST_F(QtHostTest, AGridCellsTrailingBlanksDoNotCutAFittingText)
{
    form.griglia.setCols(2);
    form.griglia.setRows(4);
    form.griglia.setColWidth(0, 1500);
    const std::string city = "MILANO (MI)";
    form.griglia.setTextMatrix(1, 0, city + std::string(29, ' '));
    form.griglia.setTextMatrix(2, 0, city);
    form.griglia.setRow(3);
    form.griglia.setCol(1);
    QCoreApplication::processEvents();
    auto* table = widgetOf<QTableView>(form.griglia);
    ASSERT_NE(table, nullptr);
    // The city fits the column; with its blanks it would not.
    const QFontMetrics metrics = table->fontMetrics();
    ASSERT_LT(metrics.horizontalAdvance(QString::fromStdString(city)) + 12, table->columnWidth(0));
    ASSERT_GT(metrics.horizontalAdvance(QString::fromStdString(city + std::string(29, ' '))),
              table->columnWidth(0));
    const auto cellImage = [&](int r) {
        return table->viewport()->grab(table->visualRect(table->model()->index(r, 0))).toImage();
    };
    EXPECT_EQ(cellImage(1), cellImage(2));
}

// A check box paints its own colour behind its caption, as the layout check's contrast takes
// it, not the window's.
TEST_F(QtHostTest, ACheckBoxsCaptionShowsOnItsOwnColour)
{
    form.setBackColor(forms::rgb(58, 112, 177));
    form.scelta.setBackColor(forms::rgb(255, 0, 0));
    form.scelta.setForeColor(forms::colorWhite);
    QCoreApplication::processEvents();
    QWidget* box = host.widget(form.scelta);
    ASSERT_NE(box, nullptr);
    // As the window shows it: the box's own grab would paint its palette's background anyway.
    const QImage image = box->parentWidget()->grab(box->geometry()).toImage();
    int window = 0, own = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = image.width() / 2; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            window += c == QColor(58, 112, 177);
            own += c == QColor(255, 0, 0);
        }
    EXPECT_GT(own, 0);
    EXPECT_EQ(window, 0);
}

// A folder shown in a coloured field taller than its line: the text keeps off the field's top
// edge, where a field of one line's height shows it from the top.
TEST_F(QtHostTest, AnOpaqueLabelsTextKeepsOffTheTopOfItsBox)
{
    forms::Label& field = form.etichetta;
    field.setCaption("\\AMBWIN\\PDF");
    field.setBackColor(forms::colorWhite);
    field.setForeColor(forms::colorBlack);
    // The first row of the label's picture holding a dark pixel.
    const auto firstInkRow = [&](int height) {
        field.setRect({120, 120, 3000, height});
        QCoreApplication::processEvents();
        const QImage image = host.widget(field)->grab().toImage();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    return y;
        return -1;
    };
    const int oneLine = firstInkRow(210);
    ASSERT_GE(oneLine, 0);
    EXPECT_GE(firstInkRow(300), oneLine + 2);
}

// Labels whose every property is set before their window is made: a caption of one line in an
// opaque box taller than the line keeps off its top edge; in a box of one line's height, in a
// transparent box or when it wraps onto a second line it starts at the top.
class CaptionsForm : public forms::Form
{
public:
    explicit CaptionsForm(forms::Application& app)
        : Form(app, "didascalie", {0, 0, 9000, 3000}, "Didascalie")
    {
        for (forms::Label* l : {&oneLine, &tall, &transparentTall, &wrapped}) {
            l->setBackColor(forms::colorWhite);
            l->setForeColor(forms::colorBlack);
        }
        transparentTall.setTransparent(true);
    }
    forms::Label oneLine{*this, "unariga", {120, 120, 3000, 210}, nullptr, "\\AMBWIN\\PDF"};
    forms::Label tall{*this, "alta", {120, 600, 3000, 300}, nullptr, "\\AMBWIN\\PDF"};
    forms::Label transparentTall{
        *this, "trasparente", {120, 1200, 3000, 300}, nullptr, "\\AMBWIN\\PDF"};
    forms::Label wrapped{*this,
                         "adue",
                         {120, 1800, 1200, 300},
                         nullptr,
                         "\\AMBWIN\\PDF \\AMBWIN\\PDF \\AMBWIN\\PDF"};
};

TEST_F(QtHostTest, ALabelMadeWithItsWindowPlacesItsCaptionByAllItsProperties)
{
    CaptionsForm captions(app);
    captions.show();
    QWidget* w = host.window(captions);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    const QImage shot = w->grab().toImage();
    // The first row of the label's area in the window holding a dark pixel, from its top.
    const auto firstInkRow = [&](const forms::Label& label) {
        const QWidget* l = host.widget(label);
        const QPoint at = l->mapTo(w, QPoint(0, 0));
        for (int y = 0; y < l->height(); ++y)
            for (int x = 0; x < l->width(); ++x)
                if (qGray(shot.pixel(at.x() + x, at.y() + y)) < 128)
                    return y;
        return -1;
    };
    const int top = firstInkRow(captions.oneLine);
    ASSERT_GE(top, 0);
    EXPECT_GE(firstInkRow(captions.tall), top + 2);
    EXPECT_EQ(firstInkRow(captions.transparentTall), top);
    EXPECT_EQ(firstInkRow(captions.wrapped), top);
    captions.unload();
}

// The fixed rows stay on top while the rows under them scroll: the heading is what shows at the
// top of the grid whatever its top row, and a scroll by the person sets the row shown under it.
TEST_F(QtHostTest, TheGridsFixedRowsStayOnTopWhileItsRowsScroll)
{
    form.griglia.setCols(2);
    form.griglia.setRows(100);
    form.griglia.setFixedRows(1);
    form.griglia.setTextMatrix(0, 0, "Titolo");
    for (int r = 1; r < 100; ++r)
        form.griglia.setTextMatrix(r, 0, "riga " + std::to_string(r));
    QCoreApplication::processEvents();
    auto* table = widgetOf<QTableView>(form.griglia);
    ASSERT_NE(table, nullptr);
    const int rowHeight = table->rowHeight(0);
    ASSERT_GT(rowHeight, 0);
    // The row painted at a height of the grid's viewport, whichever table paints it there.
    const auto rowShownAt = [&](int y) {
        const QPoint at = table->viewport()->mapTo(table, QPoint(4, y));
        QWidget* w = table->childAt(at);
        auto* view = w ? qobject_cast<QTableView*>(w->parentWidget()) : nullptr;
        if (!view)
            return -1;
        return view->indexAt(view->viewport()->mapFrom(table, at)).row();
    };
    for (int top : {1, 40}) {
        SCOPED_TRACE(top);
        form.griglia.setTopRow(top);
        QCoreApplication::processEvents();
        EXPECT_EQ(rowShownAt(2), 0);
        EXPECT_EQ(rowShownAt(rowHeight + 2), top);
    }
    table->verticalScrollBar()->setValue(10);
    QCoreApplication::processEvents();
    EXPECT_EQ(form.griglia.topRow(), 11);
    EXPECT_EQ(rowShownAt(2), 0);
    EXPECT_EQ(rowShownAt(rowHeight + 2), 11);
}

TEST_F(QtHostTest, AShownFormIsInTheWindowRegistryUnderItsCaption)
{
    const auto captions = [&] {
        QStringList out;
        for (const auto& e : host.registry().windows())
            out.append(e.caption);
        return out;
    };
    EXPECT_EQ(captions(), QStringList{QStringLiteral("Prova finestra")});
    form.setCaption("Prova finestra (variante)");
    EXPECT_EQ(captions(), QStringList{QStringLiteral("Prova finestra (variante)")});
    EXPECT_FALSE(host.activateWindowByCaption("Altro modulo"));
    EXPECT_TRUE(host.activateWindowByCaption("Prova finestra"));
    EXPECT_EQ(host.closeWindowsByCaption("Prova finestra"), 1);
    QTRY_VERIFY(!form.loaded());
    EXPECT_TRUE(captions().isEmpty());
}

TEST_F(QtHostTest, OtherProgramWindowsListsTheWindowsOfOtherProgramsOnly)
{
    // This program's own window is not another program's.
    EXPECT_TRUE(host.otherProgramWindows().empty());
    qthost::WindowRegistry other(host.registry().folder());
    ASSERT_TRUE(other.isListening());
    const int id = other.addWindow(QStringLiteral("Anagrafica clienti"), {});
    EXPECT_EQ(host.otherProgramWindows(), std::vector<std::string>{"Anagrafica clienti"});
    other.removeWindow(id);
    EXPECT_TRUE(host.otherProgramWindows().empty());
}

// A handler's save that waits for another desk's copy of the company shows, while it waits, a
// note over the program's window naming the copy and its desk, and takes it away once it goes on;
// its "Rinuncia" gives the wait up, the save's change refused saying that nothing was saved.
TEST_F(QtHostTest, ASaveWaitingForACopyShowsANoteNamingTheCopyThatCanGiveTheWaitUp)
{
    QTemporaryDir data;
    const std::string company = data.filePath(QStringLiteral("ambaz0.000")).toStdString();
    const std::string lock = company + ".lck";
    std::filesystem::create_directories(company);
    const std::string waiting = "Attendere: è in corso una copia degli archivi della ditta 000";
    vb::enlistGate(company, lock, waiting);
    // The note shown, and its button.
    const auto shown = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                for (auto* label : w->findChildren<QLabel*>())
                    if (label->text().startsWith(QStringLiteral("Attendere")))
                        return w;
        return static_cast<QWidget*>(nullptr);
    };
    const auto note = [&] {
        QWidget* w = shown();
        if (w == nullptr)
            return std::string();
        for (auto* label : w->findChildren<QLabel*>())
            if (label->text().startsWith(QStringLiteral("Attendere")))
                return label->text().toStdString();
        return std::string();
    };
    for (const bool giveUp : {false, true}) {
        SCOPED_TRACE(giveUp ? "given up" : "waited for");
        const std::string steps =
            data.filePath(giveUp ? QStringLiteral("passi-rinuncia") : QStringLiteral("passi"))
                .toStdString();
        std::filesystem::create_directories(steps);
        std::string seen;
        std::string afterwards = "not looked at";
        bool written = false;
        std::string said;
        form.bottone.Click = [&](int) {
            vb::Err err;
            written = vb::writeFile(err, company + "/ambrelo.fte", "testata");
            said = err ? err.description() : std::string();
        };
        const auto done = ambtest::inTwoProcesses([&](int process) {
            if (process == 2) {
                vb::Err err;
                const vb::CopyGate gate(err, company, lock, "copia di backup", waiting,
                                        "salvataggi");
                return gate.held() && ambtest::markStep(steps + "/copia") &&
                       ambtest::waitForStep(steps + "/vista");
            }
            if (!ambtest::waitForStep(steps + "/copia"))
                return false;
            // What the screen shows while the handler waits (its windows drawn, timers run), and
            // the person's press of "Rinuncia".
            QTimer look;
            look.setInterval(20);
            QObject::connect(&look, &QTimer::timeout, [&] {
                if (seen.empty() && !(seen = note()).empty()) {
                    if (!giveUp)
                        ambtest::markStep(steps + "/vista");
                    else if (QWidget* w = shown())
                        if (auto* button = w->findChild<QPushButton*>(QStringLiteral("rinuncia")))
                            button->click();
                }
            });
            look.start();
            form.bottone[0].click();
            look.stop();
            afterwards = note();
            ambtest::markStep(steps + "/vista"); // the other desk is not left waiting
            return true;
        });
        EXPECT_TRUE(done.first);
        EXPECT_TRUE(done.second);
        EXPECT_EQ(seen, waiting + " (copia di backup: " + vb::deskName() + ")");
        EXPECT_EQ(afterwards, "");
        EXPECT_EQ(written, !giveUp);
        EXPECT_EQ(said, giveUp ? "attesa abbandonata della copia degli archivi in corso (copia di "
                                 "backup: " + vb::deskName() + "): nulla è stato salvato"
                               : "");
    }
}

} // namespace
