// The register of the goods-granted program on a new user's demo installation, on the Qt host,
// as the main program's menu starts it, driven by real clicks and keys: a natural person and a
// company typed in, the company's car with its chassis and its property with its parcel, the
// company duplicated, the copy deleted and restored, the car deleted, the company found again
// through the selection list, its notes typed, stored and reopened; back in the main window the
// list refreshed, the summary printed, the data exported and the telematic file written.
#include "platform/qt/tests/dialog_answers.h"
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_test.h"
#include "tax/ambdben/tests/qt/demo_dben.h"

#include "common/ambnote/ambnote.h"
#include "common/ambsel/ambsel.h"
#include "platform/testing/outside_tools.h"
#include "platform/vb/files.h"
#include "platform/vb/process.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"
#include "shell/ambrelo/testing/menu_start.h"
#include "tax/ambdben/ambcli.h"
#include "tax/ambdben/ambdben.h"
#include "tax/ambdben/program.h"

#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

namespace {

class DemoRegisterQt : public ambtest::DemoGoodsQtTest
{
protected:
    void type(forms::Control& c, const char* text) { qthost::testing::typeText(host, c, text); }
    void clickCell(forms::FlexGrid& g, int r, int c) { qthost::testing::clickCell(host, g, r, c); }
    // The grid row that offers a new good, 0 when none does.
    static int rigaAggiungi(ambdben::Ambcli& r)
    {
        for (int row = 1; row < r.elenco.rows(); ++row)
            if (r.elenco.textMatrix(row, 0) == ambdben::rigaAggiungi)
                return row;
        return 0;
    }
    static std::vector<std::string> listed(ambdben::Ambdben& w)
    {
        std::vector<std::string> names;
        for (int r = 1; r < w.righeelenco(); ++r)
            names.push_back(vb::trim(w.elenco.textMatrix(r, 1)));
        return names;
    }
    static bool has(const std::vector<std::string>& v, const std::string& s)
    {
        return std::find(v.begin(), v.end(), s) != v.end();
    }
};

} // namespace

TEST_F(DemoRegisterQt, ThePersonKeepsSubjectsAndGoodsAndPrintsExportsAndWritesThem)
{
    AMB_NEED_TOOLS("pdftotext", "python3");
    makeDemo();
    QTemporaryDir out;
    const std::string folder = out.path().toStdString();
    std::deque<std::string> names;
    std::vector<std::string> asked;
    ambtest::answerDialogs(host, names, asked);
    const std::unique_ptr<ambdben::Program> started = fromMenu();
    ASSERT_NE(started, nullptr);
    ambdben::Program& program = *started;
    program.start();
    ambdben::Ambdben& w = program.ambdben();
    ASSERT_NE(qthost::testing::activate(host, w), nullptr);
    const std::vector<std::string> demo = listed(w);
    ASSERT_FALSE(demo.empty());

    click(w.bottone[ambdben::bottoneSoci]);
    ambdben::Ambcli& r = program.ambcli();
    ASSERT_NE(qthost::testing::activate(host, r), nullptr);

    // A natural person.
    click(r.bottone[1]);
    ASSERT_EQ(r.modo(), ambdben::Modo::New);
    type(r.Text2[0], "NERI");
    type(r.Text2[1], "RSSMRA80A01H501U");
    type(r.Text2[2], "GIULIO");
    click(r.pfisica);
    click(r.sesso[0]);
    type(r.text[0], "05/06/1970");
    click(r.bottone[9]);
    ASSERT_EQ(r.modo(), ambdben::Modo::Browsing) << (asked.empty() ? "" : asked.back());
    EXPECT_EQ(r.Text2[0].text(), "NERI");
    EXPECT_EQ(r.Text2[2].text(), "GIULIO");
    EXPECT_EQ(rigaAggiungi(r), 1);

    // A company with a car and a property.
    click(r.bottone[1]);
    ASSERT_EQ(r.modo(), ambdben::Modo::New);
    type(r.Text2[0], "ALFA IMMOBILIARE SRL");
    click(r.bottone[9]);
    ASSERT_EQ(r.modo(), ambdben::Modo::Browsing) << (asked.empty() ? "" : asked.back());
    EXPECT_EQ(r.pfisica.value(), 0);
    ASSERT_EQ(rigaAggiungi(r), 1);
    clickCell(r.elenco, 1, 0);
    ASSERT_TRUE(r.Frame2.visible());
    type(r.Text3[0], "FIAT DOBLO");
    click(r.Check2[0]);
    type(r.Text3[4], "ZFA22300000123456");
    click(r.bottone[9]);
    EXPECT_FALSE(r.Frame2.visible());
    EXPECT_EQ(vb::trim(r.elenco.textMatrix(1, 0)), "FIAT DOBLO");
    EXPECT_EQ(r.elenco.textMatrix(1, 1), "Autovettura");
    EXPECT_EQ(r.elenco.textMatrix(1, 5), "Telaio ZFA22300000123456");
    ASSERT_EQ(rigaAggiungi(r), 2);
    clickCell(r.elenco, 2, 0);
    ASSERT_TRUE(r.Frame2.visible());
    type(r.Text3[0], "UFFICIO VIA ROMA");
    click(r.Check2[4]);
    EXPECT_EQ(r.Check2[0].value(), 0);
    type(r.Text3[7], "BERGAMO");
    type(r.Text3[10], "123");
    click(r.bottone[9]);
    EXPECT_FALSE(r.Frame2.visible());
    EXPECT_EQ(vb::trim(r.elenco.textMatrix(2, 0)), "UFFICIO VIA ROMA");
    EXPECT_EQ(r.elenco.textMatrix(2, 1), "Immobile");
    EXPECT_EQ(rigaAggiungi(r), 3);

    // Duplicated: the copy keeps the subject's data, not its goods.
    asked.clear();
    click(r.bottone[3]);
    EXPECT_EQ(asked, std::vector<std::string>{"Sei proprio sicuro?"});
    ASSERT_EQ(r.modo(), ambdben::Modo::New);
    type(r.Text2[0], "ALFA IMMOBILIARE BIS SRL");
    click(r.bottone[9]);
    ASSERT_EQ(r.modo(), ambdben::Modo::Browsing) << (asked.empty() ? "" : asked.back());
    EXPECT_EQ(r.Text2[0].text(), "ALFA IMMOBILIARE BIS SRL");
    EXPECT_EQ(rigaAggiungi(r), 1);

    // The copy deleted and restored.
    click(r.bottone[4]);
    EXPECT_TRUE(r.label2.visible());
    EXPECT_EQ(r.Text2[0].text(), "ALFA IMMOBILIARE BIS SRL");
    asked.clear();
    click(r.bottone[4]);
    EXPECT_EQ(asked, std::vector<std::string>{
                         "L'anagrafica selezionata è stata eliminata: vuoi recuperarla?"});
    EXPECT_FALSE(r.label2.visible());
    EXPECT_EQ(r.Text2[0].text(), "ALFA IMMOBILIARE BIS SRL");

    // The company found through the selection list, by a part of its name.
    type(r.nome, "IMMOBILIARE");
    click(r.b_lista);
    amb::ambsel::Ambsel& list = program.ambsel();
    ASSERT_NE(qthost::testing::activate(host, list), nullptr);
    // The heading row and the company with its copy.
    EXPECT_EQ(list.righeUsate(), 3);
    int row = 0;
    for (int i = 1; i < list.righeUsate(); ++i)
        if (vb::trim(list.elenco.textMatrix(i, 0)) == "ALFA IMMOBILIARE SRL")
            row = i;
    ASSERT_GT(row, 0);
    clickCell(list.elenco, row, 0);
    EXPECT_FALSE(list.visible());
    ASSERT_EQ(r.Text2[0].text(), "ALFA IMMOBILIARE SRL");
    EXPECT_EQ(vb::trim(r.elenco.textMatrix(1, 0)), "FIAT DOBLO");

    // The car deleted: the property moves up.
    clickCell(r.elenco, 1, 0);
    ASSERT_TRUE(r.bottone[15].visible());
    asked.clear();
    click(r.bottone[15]);
    EXPECT_EQ(asked, std::vector<std::string>{"Confermi l'eliminazione del bene?"});
    EXPECT_EQ(vb::trim(r.elenco.textMatrix(1, 0)), "UFFICIO VIA ROMA");
    EXPECT_EQ(rigaAggiungi(r), 2);

    // The company's notes typed, stored and reopened.
    click(r.bottone[10]);
    amb::ambnote::Ambnote& note = program.ambnote();
    ASSERT_NE(qthost::testing::activate(host, note), nullptr);
    EXPECT_EQ(note.testo.text(), "");
    type(note.testo, "Sede concessa in locazione");
    click(note.bottone[0]);
    EXPECT_FALSE(note.visible());
    ASSERT_TRUE(vb::fileExists(note.file()));
    click(r.bottone[10]);
    ASSERT_NE(qthost::testing::activate(host, note), nullptr);
    EXPECT_NE(note.testo.text().find("Sede concessa in locazione"), std::string::npos)
        << note.testo.text();
    click(note.bottone[0]);
    EXPECT_FALSE(note.visible());
    click(r.bottone[0]);
    EXPECT_FALSE(r.visible());

    // The main window lists the three new subjects beside the demo's.
    click(w.bottone[ambdben::bottoneAggiorna]);
    const std::vector<std::string> now = listed(w);
    EXPECT_EQ(now.size(), demo.size() + 3);
    for (const char* n : {"NERI", "ALFA IMMOBILIARE SRL", "ALFA IMMOBILIARE BIS SRL"})
        EXPECT_TRUE(has(now, n)) << n;

    // The summary printed: the company's property, not its deleted car (the demo member's
    // car is the only one).
    asked.clear();
    click(w.bottone[ambdben::bottoneStampa]);
    ASSERT_FALSE(asked.empty());
    ASSERT_FALSE(host.printedJobs.empty());
    std::string paper;
    int cars = 0;
    int company = 0;
    for (const std::string& l :
         ambtest::runCommand("pdftotext -layout '" + host.printedPdf() + "' -").lines) {
        paper += l + "\n";
        cars += l.find("Autovettura") != std::string::npos ? 1 : 0;
        if (l.find("ALFA IMMOBILIARE SRL") != std::string::npos) {
            ++company;
            EXPECT_NE(l.find("Immobile"), std::string::npos) << l;
        }
    }
    EXPECT_EQ(company, 1) << paper;
    EXPECT_EQ(cars, 1) << paper;
    EXPECT_NE(paper.find("BIANCHI LUCA"), std::string::npos) << paper;

    // The export: one line of 29 quoted fields for each marked good, the company on one.
    const std::string exported = folder + "/beni.txt";
    names.push_back(exported);
    asked.clear();
    click(w.bottone[ambdben::bottoneEsporta]);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back(), "Operazione conclusa");
    vb::Err err;
    const std::vector<std::string> lines = vb::readTextFile(err, exported);
    ASSERT_FALSE(err) << exported;
    int exportedCompany = 0;
    for (const std::string& l : lines) {
        EXPECT_EQ(std::count(l.begin(), l.end(), ','), 29) << l;
        if (l.find("\"ALFA IMMOBILIARE SRL\"") != std::string::npos) {
            ++exportedCompany;
            EXPECT_NE(l.find("\"Immobile\""), std::string::npos) << l;
            EXPECT_NE(l.find("\"BERGAMO\""), std::string::npos) << l;
        }
    }
    EXPECT_EQ(exportedCompany, 1);

    // The telematic file: the demo's three goods and the property, one module each.
    names.push_back(folder);
    click(w.xbottone[0]);
    asked.clear();
    click(w.bottone[ambdben::bottoneCreaFile]);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back().rfind("Operazione eseguita.", 0), 0u) << asked.back();
    const std::string txt = folder + "/ambrelo.txt";
    ASSERT_TRUE(vb::fileExists(txt));
    EXPECT_EQ(std::system(("python3 " + std::string(AMBDBEN_QT_DATA) + "/check_big00.py " + txt +
                           " 4 >/dev/null")
                              .c_str()),
              0);
}
