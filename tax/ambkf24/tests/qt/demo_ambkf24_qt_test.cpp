// The F24 program on a new user's demo installation, on the Qt host, as the kit menu starts
// it: the contributor filled, stored and imported again; an Erario and an INPS row with their
// totals; the form saved, cleared and opened again; the PDF of each copy over its background
// page; the payment file; then the VAT settlement's "PDF F24" opening the form filled in mode
// "M".
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "common/archives/f24_file.h"
#include "common/launch/launch.h"
#include "pdf/ambxpdf/program/program.h"
#include "platform/testing/layout_check.h"
#include "platform/testing/outside_tools.h"
#include "platform/vb/files.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/process.h"
#include "shell/ambdemo/demo_f24.h"
#include "shell/ambrelo/launcher.h"
#include "shell/ambrelo/testing/menu_start.h"
#include "tax/ambiva/ambiva.h"
#include "tax/ambiva/ambival.h"
#include "tax/ambiva/f24_handover.h"
#include "tax/ambiva/program.h"
#include "tax/ambkf24/ambf24.h"
#include "tax/ambkf24/f24_boxes.h"
#include "tax/ambkf24/program.h"

#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace ambkf24;

std::string withoutBlanks(std::string s)
{
    s.erase(std::remove_if(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); }),
            s.end());
    return s;
}

class DemoF24Qt : public ambdemo::testing::DemoTest
{
protected:
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    void type(forms::Control& c, const char* text) { qthost::testing::typeText(host, c, text); }
    // Every message box is kept in `asked` and answered by its Yes button when `yes` says so
    // for its text, else by its No button (its only button when it has one); every file dialog
    // takes the next name of `names`.
    void answer(std::function<bool(const std::string&)> yes)
    {
        host.setDialogObserver([this, yes = std::move(yes)](QDialog& d) {
            if (auto* fd = qobject_cast<QFileDialog*>(&d)) {
                ASSERT_FALSE(names.empty()) << fd->windowTitle().toStdString();
                fd->selectFile(QString::fromStdString(names.front()));
                names.pop_front();
                static_cast<QDialog*>(fd)->accept();
                return;
            }
            auto* box = qobject_cast<QMessageBox*>(&d);
            ASSERT_NE(box, nullptr);
            const std::string text = box->text().toStdString();
            asked.push_back(text);
            const auto role = yes(text) ? QMessageBox::YesRole : QMessageBox::NoRole;
            QAbstractButton* button = box->buttons().value(0);
            for (QAbstractButton* b : box->buttons())
                if (box->buttonRole(b) == role)
                    button = b;
            ASSERT_NE(button, nullptr);
            QTest::mouseClick(button, Qt::LeftButton);
        });
    }
    // The command line that "Velpagon" of "Kit di Ambrelo" in the main program's menu bar
    // starts on the demo, after the login.
    std::string kitLineOfTheMenu()
    {
        return ambrelo::testing::menuCommandLine(host, install, {"Kit di Ambrelo", "Velpagon"});
    }
    std::string ff24(const std::string& name) const
    {
        return amb::archives::cartellaF24(install, 0) + "/" + name;
    }

    qthost::testing::TestQtHost host;
    std::vector<std::string> asked;
    std::deque<std::string> names;
};

TEST_F(DemoF24Qt, AFormIsFilledSavedOpenedAgainPrintedOnEachCopyAndSent)
{
    AMB_NEED_TOOLS("qpdf", "pdftotext");
    makeDemo();
    answer([](const std::string&) { return true; });
    QTemporaryDir opener;
    const QString opened = opener.filePath(QStringLiteral("aperto.txt"));
    ASSERT_TRUE(qthost::testing::writeOpener(opener.path(), opened));

    // "Kit di Ambrelo", "Velpagon" in the main program's menu bar: the line it starts names a
    // program that the name lookup finds as this one's executable.
    const std::string line = kitLineOfTheMenu();
    ASSERT_FALSE(line.empty());
    const vb::CommandLine started = vb::splitCommandLine(line);
    {
        QTemporaryDir bin;
        QFile exe(bin.filePath(QStringLiteral("ambkf24")));
        ASSERT_TRUE(exe.open(QIODevice::WriteOnly));
        exe.close();
        EXPECT_EQ(vb::Launcher(install, bin.path().toStdString()).executableFor(started.program),
                  exe.fileName().toStdString());
    }
    Program program(host, install, started.arguments);
    // The PDF program runs in this process on the line it is given, background page and all.
    program.runProgram = [this](const std::string& line) {
        ambxpdf::Program converter(host, install, line.substr(line.find(' ') + 1));
        EXPECT_EQ(converter.run(), 0) << line;
        return vb::ProcessStatus{};
    };
    program.start();
    Ambf24& f = program.ambf24();
    ASSERT_NE(qthost::testing::activate(host, f), nullptr);
    EXPECT_EQ(ambtest::layoutFaults(f), std::vector<std::string>{});
    EXPECT_GE(f.Combo2.listCount(), 1); // the demo company's banks
    EXPECT_TRUE(f.Picture1[0].visible());

    // The contributor, stored in the memory and brought back from it.
    type(f.Text1[0], "RSSMRA80A01H501U");
    type(f.Text1[2], "ROSSI");
    type(f.Text1[3], "MARIO");
    type(f.Text1[5], "f");
    EXPECT_EQ(f.Text1[5].text(), "F");
    click(f.comandoo[comandooSalva]);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back(), "I dati del contribuente sono stati salvati");
    type(f.Text1[2], "BIANCHI");
    click(f.comandoo[comandooImporta]);
    EXPECT_EQ(f.Text1[2].text(), "ROSSI");
    EXPECT_EQ(f.Text1[5].text(), "F");

    // An Erario row (the amount with a decimal comma) and an INPS row, with their totals.
    type(f.Text2[0], "6031");
    type(f.Text2[2], "2014");
    type(f.Text2[3], "1.234,56");
    EXPECT_EQ(f.Text2[32].text(), "1.234,56");
    EXPECT_EQ(f.Text2[34].text(), "1.234,56");
    click(f.comandoo[1]);
    EXPECT_TRUE(f.Picture1[1].visible());
    EXPECT_FALSE(f.Picture1[0].visible());
    type(f.Text3[0], "1300");
    type(f.Text3[1], "DM10");
    type(f.Text3[7], "100");
    EXPECT_EQ(f.Text3[38].text(), "100,00");
    EXPECT_EQ(f.Text.text(), "1.334,56");

    // "Nuovo" offers the save, which names the file; the form is cleared; "Carica F24" brings
    // it back.
    names = {ff24("pagamento")};
    asked.clear();
    click(f.comando[comandoNuovo]);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked[0],
              "Desideri salvare i dati per la futura ristampa o modifica del modello F24?");
    ASSERT_TRUE(std::filesystem::exists(ff24("pagamento.f24")));
    EXPECT_EQ(std::filesystem::file_size(ff24("pagamento.f24")), amb::records::RecF24::length);
    EXPECT_EQ(f.Text2[0].text(), "");
    EXPECT_EQ(f.Text1[2].text(), "");
    EXPECT_EQ(f.Text.text(), "");
    names = {ff24("pagamento.f24")};
    click(f.comando[comandoCarica]);
    EXPECT_TRUE(names.empty());
    EXPECT_EQ(f.Text2[0].text(), "6031");
    EXPECT_EQ(f.Text2[3].text(), "1.234,56");
    EXPECT_EQ(f.Text1[2].text(), "ROSSI");
    EXPECT_EQ(f.Text.text(), "1.334,56");

    // The PDF of each copy over its own background page, opened once made.
    const std::string pdf = install.resolve(program.filepdf);
    for (int copia = 0; copia < 3; ++copia) {
        SCOPED_TRACE(copia);
        QFile::remove(opened);
        f.Combo1.userSelect(copia);
        asked.clear();
        {
            // The desktop's opener is the test's while the PDF is made and opened.
            const qthost::testing::PathOnly path(opener.path());
            click(f.comando[comandoPdf]);
        }
        EXPECT_TRUE(asked.empty()) << asked.front();
        EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo(opened).size() > 0; }, 5000));
        ASSERT_TRUE(std::filesystem::exists(pdf));
        EXPECT_EQ(ambtest::runCommand("qpdf --check '" + pdf + "'").status, 0);
        const std::string text = withoutBlanks(ambdemo::testing::pdfText(pdf));
        EXPECT_NE(text.find(withoutBlanks(ambdemo::copieF24[copia])), std::string::npos) << text;
        EXPECT_NE(text.find("SEZIONEERARIO"), std::string::npos) << text;
        EXPECT_NE(text.find("RSSMRA80A01H501U"), std::string::npos) << text;
    }

    // The payment file: header, contributor, two rows and two section totals, the two
    // payment records and the end, 120 characters and CR LF each.
    const std::string file = install.resolve("c:\\pagamento.txt");
    names = {file};
    asked.clear();
    click(f.comando[comandoFileF24]);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front(), "Confermi la creazione del file telematico F24?");
    // The message names the file and the folder "c:\\" stands for.
    EXPECT_EQ(asked.back(), "Il file pagamento.txt è stato creato correttamente all'interno della "
                            "cartella " +
                                install.root());
    vb::Err err;
    const std::string bytes = vb::readFileRange(err, file, 0, 10000);
    ASSERT_FALSE(err);
    ASSERT_EQ(bytes.size(), 10u * 122);
    EXPECT_EQ(bytes.substr(120, 2), "\r\n");
    EXPECT_EQ(bytes.substr(9 * 122 + 1, 2), "EF");
    EXPECT_EQ(bytes.substr(9 * 122 + 82, 7), "0000010");

    // "Fine lavoro": the form opened counts as changed and is saved over its own file.
    type(f.Text2[3], "1000");
    asked.clear();
    click(f.comando[comandoFine]);
    EXPECT_TRUE(names.empty());
    amb::records::RecF24 saved;
    ASSERT_EQ(amb::archives::leggiF24(err, ff24("pagamento.f24"), saved),
              amb::archives::LetturaF24::Letto);
    EXPECT_EQ(puliscicampo(saved.erariodebito.substr(0, 20)), "1000");
    EXPECT_TRUE(program.app().quitting());
}

// A row below zero has no place on the model: the window refuses it where it is typed, with
// the message the payment file gives, and counts it nowhere; a form that holds one is neither
// printed nor sent. An amount box shows, once left, the figure that is counted.
TEST_F(DemoF24Qt, ANegativeRowIsRefusedAtTheWindowAndNeitherPrintedNorCounted)
{
    AMB_NEED_TOOLS("pdftotext");
    makeDemo();
    answer([](const std::string&) { return true; });
    Program program(host, install, vb::splitCommandLine(kitLineOfTheMenu()).arguments);
    int pdfRuns = 0;
    program.runProgram = [&](const std::string& line) {
        ++pdfRuns;
        ambxpdf::Program converter(host, install, line.substr(line.find(' ') + 1));
        EXPECT_EQ(converter.run(), 0) << line;
        return vb::ProcessStatus{};
    };
    // The PDF is opened by the desktop's opener, the test's own, while it is made.
    QTemporaryDir opener;
    ASSERT_TRUE(qthost::testing::writeOpener(opener.path(), opener.filePath("aperto.txt")));
    program.start();
    Ambf24& f = program.ambf24();
    const auto pdfCommand = [&] {
        const qthost::testing::PathOnly path(opener.path());
        click(f.comando[comandoPdf]);
    };
    ASSERT_NE(qthost::testing::activate(host, f), nullptr);

    type(f.Text2[0], "6031");
    type(f.Text2[3], "100");
    type(f.Text2[5], "6032");
    type(f.Text2[8], "50,125");
    type(f.Text2[20], "6099");
    // Leaving the box shows the counted figure.
    EXPECT_EQ(f.Text2[8].text(), "50,13");
    EXPECT_EQ(f.Text2[3].text(), "100,00");
    type(f.Text2[23], "-5,00");
    // While it is typed it is not counted.
    EXPECT_EQ(f.Text2[32].text(), "150,13");
    const std::string why = "la riga 5 della sezione Erario ha un importo a debito negativo";

    // The PDF command while the box still holds it: refused, nothing printed.
    asked.clear();
    const std::string pdf = install.resolve(program.filepdf);
    pdfCommand();
    EXPECT_EQ(asked, std::vector<std::string>{"Il PDF F24 non può essere creato: " + why + "."});
    EXPECT_EQ(pdfRuns, 0);
    EXPECT_FALSE(std::filesystem::exists(pdf));
    // The payment file says the same.
    names = {install.resolve("c:\\pagamento.txt")};
    asked.clear();
    click(f.comando[comandoFileF24]);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1], "Il file F24 non può essere creato: " + why + ".");

    // Leaving the box (for the next row's code) refuses it: told, the box emptied and given
    // the focus back. The next row is left alone: the row's own credit box checks the same
    // row, and a refused amount left in its box would send the focus back and forth between
    // the two without end.
    ASSERT_NE(qthost::testing::activate(host, f), nullptr);
    asked.clear();
    QWidget* nextRow = host.widget(f.Text2[25]);
    ASSERT_NE(nextRow, nullptr);
    QTest::mouseClick(nextRow, Qt::LeftButton);
    EXPECT_EQ(asked, std::vector<std::string>{"Importo non accettato: " + why + "."});
    EXPECT_EQ(f.Text2[23].text(), "");
    EXPECT_EQ(puliscicampo(program.recf24.erariodebito.substr(80, 20)), "");
    EXPECT_EQ(f.Text2[32].text(), "150,13");
    EXPECT_EQ(f.Text2[34].text(), "150,13");
    EXPECT_EQ(f.Text.text(), "150,13");

    // The form is printed now, with the figures that were counted.
    asked.clear();
    pdfCommand();
    EXPECT_EQ(asked, std::vector<std::string>{});
    EXPECT_EQ(pdfRuns, 1);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    const std::string text = withoutBlanks(ambdemo::testing::pdfText(pdf));
    EXPECT_NE(text.find("15013"), std::string::npos) << text;
    EXPECT_EQ(text.find("-500"), std::string::npos) << text;
    program.endProgram();
}

// The model's words a person reads for a box, as the shown labels of the window stand: the
// caption over its column and the one just left of it on its row (empty when there is none);
// a line break inside a caption joins its pieces.
std::pair<std::string, std::string> captionsOnScreen(QWidget& window, QWidget& box)
{
    const QRect b(box.mapTo(&window, QPoint(0, 0)), box.size());
    const QLabel* over = nullptr;
    const QLabel* before = nullptr;
    QRect overRect, beforeRect;
    for (QLabel* l : window.findChildren<QLabel*>()) {
        if (!l->isVisibleTo(&window) || l->text().isEmpty())
            continue;
        const QRect r(l->mapTo(&window, QPoint(0, 0)), l->size());
        const bool sideBySide = r.left() < b.right() && b.left() < r.right();
        const bool sameRow = r.top() < b.bottom() && b.top() < r.bottom();
        if (sideBySide && r.bottom() < b.top() && (!over || r.bottom() > overRect.bottom())) {
            over = l;
            overRect = r;
        }
        if (sameRow && r.right() < b.left() && (!before || r.right() > beforeRect.right())) {
            before = l;
            beforeRect = r;
        }
    }
    // A box further left on the row stands between a label and this box.
    if (before)
        for (QLineEdit* e : window.findChildren<QLineEdit*>()) {
            const QRect r(e->mapTo(&window, QPoint(0, 0)), e->size());
            if (e != &box && e->isVisibleTo(&window) && r.left() > beforeRect.right() &&
                r.right() < b.left() && r.top() < b.bottom() && b.top() < r.bottom())
                before = nullptr;
        }
    auto text = [](const QLabel* l) {
        return l ? l->text().remove('\n').toStdString() : std::string();
    };
    return {text(over), text(before)};
}

// The contrast ratio of two colours as the accessibility guidelines reckon it.
double contrast(const QColor& a, const QColor& b)
{
    auto luminance = [](const QColor& c) {
        auto lin = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(DemoF24Qt, EveryBoxOfEverySectionShowsTheModelsCaptionReadablyOnThePanels)
{
    makeDemo();
    Program program(host, install, vb::splitCommandLine(kitLineOfTheMenu()).arguments);
    program.start();
    Ambf24& f = program.ambf24();
    QWidget* window = qthost::testing::activate(host, f);
    ASSERT_NE(window, nullptr);

    const std::string debito = "importi a debito versati", credito = "importi a credito compensati";
    const std::string da = "da mm/aaaa", a = "a mm/aaaa", anno = "anno di riferimento";
    // By box array: the captions of one row's boxes, repeated over the rows, then those of the
    // boxes after the rows by their index.
    struct Quadro
    {
        int quadro;
        int sezione; // the section button that shows it, -1 always shown
        std::vector<std::string> riga;
        int righe;
        std::map<int, std::string> altri;
    };
    const std::vector<Quadro> quadri = {
        {Intestazione, -1, {"DELEGA IRREVOCABILE A", "AGENZIA", "PROV."}, 1, {}},
        {Contribuente,
         -1,
         {"codice fiscale", "anno d'imposta non coincidente con anno solare",
          "cognome, denominazione o ragione sociale", "nome", "data di nascita", "sesso (M o F)",
          "comune (o Stato estero) di nascita", "prov.", "comune", "prov.", "via e numero civico",
          "codice fiscale del coobbligato, erede, genitore, tutore o curatore fallimentare",
          "codice identificativo"},
         1,
         {}},
        {Erario,
         0,
         {"codice tributo", "rateazione/regione/prov./mese rif.", anno, debito, credito},
         6,
         {{30, "codice ufficio"},
          {31, "codice atto"},
          {32, "TOTALE A"},
          {33, "B"},
          {34, "SALDO (A-B)"}}},
        {Inps,
         1,
         {"codice sede", "causale contributo", "matricola INPS/codice INPS/filiale azienda", da, da,
          a, a, debito, credito},
         4,
         {{36, "TOTALE C"}, {37, "D"}, {38, "SALDO (C-D)"}}},
        {Regioni,
         2,
         {"codice regione", "codice tributo", "rateazione/mese rif.", anno, debito, credito},
         4,
         {{24, "TOTALE E"}, {25, "F"}, {26, "SALDO (E-F)"}}},
        {Imu,
         3,
         {"codice ente/codice comune", "Ravv.", "Immob. variati", "Acc.", "Saldo",
          "numero immobili", "codice tributo", "rateazione/mese rif.", anno, debito, credito},
         4,
         {{44, "detrazione"},
          {45, "TOTALE G"},
          {46, "H"},
          {47, "SALDO (G-H)"},
          {48, "identificativo operazione"}}},
        {Inail,
         4,
         {"codice sede", "codice ditta", "c.c.", "numero di riferimento", "causale", debito,
          credito},
         3,
         {{21, "TOTALE I"},
          {22, "L"},
          {23, "SALDO (I-L)"},
          {24, "codice ente"},
          {25, "codice sede"},
          {26, "causale contributo"},
          {27, "codice posizione"},
          {28, da},
          {29, da},
          {30, a},
          {31, a},
          {32, debito},
          {33, credito},
          {34, "codice sede"},
          {35, "causale contributo"},
          {36, "codice posizione"},
          {37, da},
          {38, da},
          {39, a},
          {40, a},
          {41, debito},
          {42, credito},
          {43, "TOTALE M"},
          {44, "N"},
          {45, "SALDO (M-N)"}}},
    };
    for (const Quadro& q : quadri) {
        if (q.sezione >= 0)
            click(f.comandoo[q.sezione]);
        QCoreApplication::processEvents();
        EXPECT_EQ(ambtest::layoutFaults(f), std::vector<std::string>{}) << "array " << q.quadro;
        const int perRiga = static_cast<int>(q.riga.size());
        for (int i = 0; i < caselle[static_cast<size_t>(q.quadro)]; ++i) {
            const auto altro = q.altri.find(i);
            const std::string atteso = i < perRiga * q.righe && altro == q.altri.end()
                                           ? q.riga[static_cast<size_t>(i % perRiga)]
                                       : altro == q.altri.end() ? "?"
                                                                : altro->second;
            QWidget* box = host.widget(f.casella(q.quadro, i));
            ASSERT_NE(box, nullptr);
            ASSERT_TRUE(box->isVisibleTo(window)) << q.quadro << " " << i;
            const auto [over, before] = captionsOnScreen(*window, *box);
            EXPECT_TRUE(over == atteso || before == atteso)
                << "box " << i << " of array " << q.quadro << " shows [" << over
                << "] over it and [" << before << "] before it, the model says [" << atteso << "]";
        }
    }
    // Dark words on the pale panels: readable.
    for (int p = 0; p < pannelli; ++p)
        for (int i = 0; i < static_cast<int>(didascalie(p).size()); ++i) {
            auto* l = qobject_cast<QLabel*>(host.widget(f.captions(p)[i]));
            ASSERT_NE(l, nullptr);
            ASSERT_NE(l->parentWidget(), nullptr);
            const double c = contrast(l->palette().color(QPalette::WindowText),
                                      l->parentWidget()->palette().color(QPalette::Window));
            EXPECT_GE(c, 4.5) << l->text().toStdString();
        }
}

TEST_F(DemoF24Qt, TheSettlementsPdfF24OpensTheFormFilledAndNeverSavesOverTheHandOver)
{
    makeDemo();
    answer([](const std::string& text) {
        return text.rfind("Desideri salvare", 0) != 0; // the F24 form is not saved
    });
    std::string line;
    {
        ambiva::Program vat(host, install, args());
        vat.start();
        ASSERT_NE(qthost::testing::activate(host, vat.ambiva()), nullptr);
        click(vat.ambiva().bottone[ambiva::bottoneLiquidazione]);
        ambiva::Ambival& w = vat.ambival();
        ASSERT_NE(qthost::testing::activate(host, w), nullptr);
        w.Combo1.userSelect(0);
        vat.startProgram = [&line](const std::string& l) {
            line = l;
            return vb::ProcessStatus{};
        };
        click(w.bottone[ambiva::bottoneF24]);
        vat.endProgram();
    }
    const std::string name = line.substr(line.rfind('\\') + 1);
    ASSERT_EQ(line, ambiva::comandof24(amb::launch::readTokens(install), 0, name));
    const std::string handover = install.companyFolder(0) + "/ff24/" + name;
    vb::Err err;
    const std::string before = vb::readFileRange(err, handover, 0, 10000);
    ASSERT_FALSE(err);
    amb::records::RecF24 given;
    ASSERT_EQ(amb::archives::leggiF24(err, handover, given), amb::archives::LetturaF24::Letto);

    asked.clear();
    Program program(host, install, line.substr(line.find(' ') + 1));
    program.start();
    Ambf24& f = program.ambf24();
    ASSERT_NE(qthost::testing::activate(host, f), nullptr);
    EXPECT_TRUE(asked.empty()) << asked.front();
    EXPECT_EQ(program.modo, modoConsegna);
    EXPECT_FALSE(f.comando[comandoNuovo].visible());
    EXPECT_FALSE(f.comando[comandoCarica].visible());
    EXPECT_EQ(f.Text2[0].text(), puliscicampo(given.erariotributo.substr(0, 20)));
    EXPECT_FALSE(f.Text2[0].text().empty());
    // The demo's contributor memory came over with the hand-over.
    EXPECT_EQ(f.Text1[0].text(), puliscicampo(given.codicefiscale));
    EXPECT_FALSE(f.Text1[0].text().empty());

    // Leaving without saving leaves the hand-over file as it was.
    type(f.Text2[2], "1999");
    click(f.comando[comandoFine]);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked[0],
              "Desideri salvare i dati per la futura ristampa o modifica del modello F24?");
    EXPECT_EQ(vb::readFileRange(err, handover, 0, 10000), before);
    ASSERT_FALSE(err);
    EXPECT_TRUE(program.app().quitting());
}

// The settlement's "PDF F24" with its box "Importo versato (arrotondato)" empty: said before
// anything is handed over; No leaves the settlement with the box to fill, Yes hands the form
// over without an amount; a filled box is handed over as the form's debit without a word.
TEST_F(DemoF24Qt, TheSettlementsPdfF24WithNoAmountPaidSaysSoBeforeHandingOver)
{
    makeDemo();
    const std::string vuoto = "Il campo \"Importo versato (arrotondato)\" è vuoto: il modello "
                              "F24 si aprirà senza l'importo da versare. Continuare senza "
                              "l'importo?";
    bool avanti = false;
    answer([&](const std::string& text) { return text == vuoto && avanti; });
    ambiva::Program vat(host, install, args());
    vat.start();
    ASSERT_NE(qthost::testing::activate(host, vat.ambiva()), nullptr);
    click(vat.ambiva().bottone[ambiva::bottoneLiquidazione]);
    ambiva::Ambival& w = vat.ambival();
    QWidget* window = qthost::testing::activate(host, w);
    ASSERT_NE(window, nullptr);
    w.Combo1.userSelect(3); // "Liquidazione trimestrale - 4' trimestre (cod.tributo 6034)"
    std::vector<std::string> lines;
    vat.startProgram = [&lines](const std::string& l) {
        lines.push_back(l);
        return vb::ProcessStatus{};
    };
    // The hand-over file each command names.
    const auto handedOver = [&](const std::string& l) {
        return install.companyFolder(0) + "/ff24/" + l.substr(l.rfind('\\') + 1);
    };
    ASSERT_EQ(w.Text1[ambiva::versato].text(), "");

    // No: nothing handed over, the box to fill has the focus.
    asked.clear();
    click(w.bottone[ambiva::bottoneF24]);
    EXPECT_EQ(asked, std::vector<std::string>{vuoto});
    EXPECT_TRUE(lines.empty());
    {
        vb::Err listErr;
        EXPECT_TRUE(vb::listFolder(listErr, install.companyFolder(0) + "/ff24", "$$iva*").empty());
        vb::clearIfMissing(listErr);
    }
    EXPECT_EQ(window->focusWidget(), host.widget(w.Text1[ambiva::versato]));

    // Yes: handed over knowingly, with an empty debit.
    avanti = true;
    asked.clear();
    click(w.bottone[ambiva::bottoneF24]);
    EXPECT_EQ(asked, std::vector<std::string>{vuoto});
    ASSERT_EQ(lines.size(), 1u);
    vb::Err err;
    amb::records::RecF24 given;
    ASSERT_EQ(amb::archives::leggiF24(err, handedOver(lines[0]), given),
              amb::archives::LetturaF24::Letto);
    EXPECT_EQ(puliscicampo(given.erariodebito.substr(0, 20)), "");

    // A sheet with an amount to pay and the amount paid typed: handed over without a word.
    type(w.Text1[ambiva::vendite], "5000");
    type(w.Text1[ambiva::versato], "1000");
    EXPECT_EQ(w.Text1[ambiva::versato].text(), "1000");
    asked.clear();
    click(w.bottone[ambiva::bottoneF24]);
    EXPECT_TRUE(asked.empty()) << asked.front();
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(amb::archives::leggiF24(err, handedOver(lines[1]), given),
              amb::archives::LetturaF24::Letto);
    EXPECT_EQ(puliscicampo(given.erariotributo.substr(0, 20)), "6034");
    EXPECT_EQ(puliscicampo(given.erariodebito.substr(0, 20)), "1000");

    // The F24 form opens on it with the amount as its debit and its totals.
    asked.clear();
    Program program(host, install, lines.back().substr(lines.back().find(' ') + 1));
    program.start();
    Ambf24& f = program.ambf24();
    ASSERT_NE(qthost::testing::activate(host, f), nullptr);
    EXPECT_TRUE(asked.empty()) << asked.front();
    EXPECT_EQ(f.Text2[0].text(), "6034");
    EXPECT_EQ(f.Text2[3].text(), "1000");
    EXPECT_EQ(f.Text2[32].text(), "1.000,00");
    program.endProgram();
    vat.endProgram();
}

} // namespace
