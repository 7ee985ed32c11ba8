// The window: its start-up, the second company, the front page kept in its file, the
// telematic file into the chosen folder, the export and the PDF, driven through the headless
// host.
#include "tax/ambdope/ambivav.h"
#include "tax/ambdope/tests/ambdope_fixture.h"

#include "common/archives/communication_settings.h"
#include "common/report/testing/print_expectation.h"
#include "platform/testing/outside_tools.h"
#include "platform/vb/files.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using ambtest::documento;
using ambtest::DopeProgram;
using forms::MsgResult;

// Folder of the test data, fixed at build time by a macro. It holds the script that checks the
// telematic file and the hand-written print files, so the macro must be defined for this file to
// compile.
const std::string data = AMBDOPE_TEST_DATA;

// The question is matched by its text when the answer is prepared, so it has to stay the same as
// the one the window shows.
const char* const confermaFile =
    "Confermi la creazione del file per la presentazione telematica dello spesometro?";

// Starts each test with two companies that share customer 1 and have one issued invoice each, both
// of 2014. The program is not started here, so a test can still change settings and archives that
// are read at start-up.
class DopeWindow : public DopeProgram
{
protected:
    void SetUp() override
    {
        installation().addCompany(1, "AZIENDA ANNO PRECEDENTE");
        putParty(false, 1, "ROSSI SRL", "", ambtest::pivaA);
        putParty(false, 1, "ROSSI SRL", "", ambtest::pivaA, 1);
        putDoc("fte", 1, documento(1, "1", 100, 22));
        putDoc("fte", 1, documento(1, "P1", 70, 0), 1);
    }
    void fillFrontPage()
    {
        // These four fields are enough for the telematic file to be accepted in the tests below.
        // The values are VAT numbers with a right check digit; the other fields keep what the
        // window gave them.
        form().Text2[0].setText("01234567897");
        form().Text2[23].setText("12345678903");
        form().Text2[3].setText("12345678903");
        form().Text2[4].setText("12345678903");
    }
    // The index of Combo1's item of `company`.
    int itemOf(int company)
    {
        // The items begin with the company number on three digits, so company 1 is found by "001".
        // The result is -1 when no item matches.
        for (int i = 0; i < form().Combo1.listCount(); ++i)
            if (vb::left(form().Combo1.list(i), 3) == vb::zeroPad(company, 3))
                return i;
        return -1;
    }
};

TEST_F(DopeWindow, TheStartUpShowsTheDataYearAndGathersTheAnalyticList)
{
    vb::Err err;
    // The settings are written before the start because the program takes its data year from them;
    // without them the year would be 2014.
    amb::archives::CommunicationSettings s;
    s.annodati = "2013";
    ASSERT_TRUE(s.write(err, install()));
    // The documents of the fixture are registered in 2014, so a list for 2013 needs one of its
    // own. putDoc also raises the counter to 2, which brings document 2 within the counted ones.
    putDoc("fte", 2, [] {
        auto h = documento(1, "2013", 10);
        h.dataregistrazione = "20130510";
        return h;
    }());
    startProgram();
    // The caption joins two years: the communication's, 2014, is the data year 2013 plus one.
    EXPECT_EQ(form().caption(), "Spesometro 2014 - contabilità 2013 (provvisorio)");
    EXPECT_EQ(form().text1[0].caption(), "2013");
    EXPECT_EQ(form().Combo4.listIndex(), 0);
    EXPECT_EQ(form().Label3[1].caption(), "C:\\");
    EXPECT_EQ(form().Label5.caption(), "C:\\");
    EXPECT_FALSE(form().pan.visible());
    EXPECT_FALSE(form().bottone[ambdope::bottoneIndietro].visible());
    EXPECT_EQ(form().elenco.rows(), 26);
    EXPECT_EQ(form().elenco.cols(), 11);
    EXPECT_EQ(form().elenco.textMatrix(1, 1), "FATTURE EMESSE (quadro FE)");
    // This "2013" is the document number given above, not the year: column 4 holds the number,
    // padded with blanks to ten characters.
    EXPECT_EQ(form().elenco.textMatrix(2, 4), "2013      ");
    EXPECT_EQ(form().elenco.cellBackColorAt(1, 0), forms::rgb(255, 255, 192));
    EXPECT_TRUE(form().elenco.cellBoldAt(1, 3));
    // Row 0 with the headings, the section heading, one operation and the closing empty row make
    // 4. The invoice registered in 2014 is left out, or there would be a fifth. The grid itself
    // has 26 rows, whatever the list uses.
    EXPECT_EQ(program->elenco.righeusate(), 4);

    // Choosing the other kind of list rebuilds the grid at once, with 20 columns in place of 11
    // and other section names.
    form().Combo4.setListIndex(1);
    EXPECT_EQ(form().elenco.cols(), 20);
    EXPECT_EQ(form().elenco.textMatrix(0, 4), "Op.Attive");
    EXPECT_TRUE(form().elenco.colHidden(19));
    EXPECT_EQ(form().elenco.textMatrix(1, 1), "OPERAZIONI CON FATTURA (quadro FA)");
}

TEST_F(DopeWindow, TheSecondCompanyIsRefusedWhenItIsTheCompanyInUseAndTakesEffectAtOnce)
{
    startProgram();
    const char* const refusal = "Selezionare una azienda diversa da quella in uso. Se non "
                                "disponibile non abilitare questa casella";
    form().Combo1.setListIndex(itemOf(0));
    // Ticking the box with the company in use selected gives the message, and the program clears
    // the tick itself; no second company is opened.
    form().prec.setValue(1);
    EXPECT_EQ(shown().back(), refusal);
    EXPECT_EQ(form().prec.value(), 0);
    EXPECT_FALSE(program->files().seconda.has_value());

    form().Combo1.setListIndex(itemOf(1));
    form().prec.setValue(1);
    ASSERT_EQ(program->files().seconda, std::optional<int>(1));
    // The first company takes rows 1 to 3 (heading, operation, empty row), so the second one's
    // heading falls on row 4. Its operation on row 5 is numbered "2": the numbering runs on across
    // the sections.
    EXPECT_EQ(program->elenco.cella(4, 1), "FATTURE EMESSE ANNO PREC (quadro FE)");
    EXPECT_EQ(program->elenco.cella(5, 0), "2");

    // Choosing the company in use while the box is ticked is refused at once too: the list no
    // longer counts the other company.
    host.clearMessages();
    form().Combo1.setListIndex(itemOf(0));
    EXPECT_EQ(shown(), std::vector<std::string>{refusal});
    EXPECT_EQ(form().prec.value(), 0);
    EXPECT_FALSE(program->files().seconda.has_value());
    // Back to the 4 rows of one company, which shows that the list was gathered again and not just
    // the box cleared.
    EXPECT_EQ(program->elenco.righeusate(), 4);
}

TEST_F(DopeWindow, TheFrontPageIsSavedWhenLeftAndReadAtTheNextStart)
{
    startProgram();
    form().bottone[ambdope::bottoneFrontespizio].click();
    EXPECT_TRUE(form().visfor.visible());
    EXPECT_TRUE(form().bottone[ambdope::bottoneIndietro].visible());
    EXPECT_FALSE(form().bottone[ambdope::bottoneCreaFile].visible());
    fillFrontPage();
    form().sessofor[1].setValue(true);
    form().Combo2.setListIndex(1);
    // Leaving the front page with this button is what writes the file; nothing else in the test
    // asks for a save.
    form().bottone[ambdope::bottoneIndietro].click();
    EXPECT_FALSE(form().visfor.visible());
    EXPECT_TRUE(form().elenco.visible());
    const std::vector<std::string> lines = readText(companyFile("ambrelo.tlx"));
    ASSERT_EQ(lines.size(), 34u);
    EXPECT_EQ(lines[0], "01234567897");
    EXPECT_EQ(lines[29], "1");
    EXPECT_EQ(lines[30], "1");
    EXPECT_EQ(lines[32], "1");

    // The first program is destroyed before the second starts, so the values checked below can
    // come only from the file.
    program.reset();
    startProgram();
    EXPECT_EQ(form().Text2[23].text(), "12345678903");
    EXPECT_TRUE(form().sessofor[1].value());
    EXPECT_EQ(form().Combo2.listIndex(), 1);
}

TEST_F(DopeWindow, AFrontPageThatCannotBeSavedIsToldNamingTheFile)
{
    startProgram();
    // A folder where the file should be: the save fails.
    std::filesystem::create_directories(companyFile("ambrelo.tlx"));
    form().bottone[ambdope::bottoneFrontespizio].click();
    host.clearMessages();
    form().bottone[ambdope::bottoneIndietro].click();
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_NE(host.messages()[0].text.find("ambrelo.tlx"), std::string::npos)
        << host.messages()[0].text;
    // The failed save does not hold the user on the front page: the message is given once and the
    // page closes all the same.
    EXPECT_FALSE(form().visfor.visible());
}

TEST_F(DopeWindow, TheTelematicFileGoesIntoTheChosenFolderOnlyWithARightFrontPage)
{
    startProgram();
    // The front page is still blank here, so the click ends in the refusal and the confirmation is
    // not reached.
    form().bottone[ambdope::bottoneCreaFile].click();
    EXPECT_EQ(shown().back(),
              "Il campo Codice fiscale fornitore della comunicazione fiscale non è stato compilato "
              "correttamente oppure è in conflitto con quanto definito per altri campi. "
              "Correggete i dati del frontespizio clickando sul bottone 'Frontespizio'");

    fillFrontPage();
    const std::string folder = root() + "/uscita";
    std::filesystem::create_directories(folder);
    form().xbottone[0].click();
    form().Dir1.setPath(folder);
    // The same button closes the folder panel and the front page; here it confirms the folder,
    // shown with a separator at its end.
    form().bottone[ambdope::bottoneIndietro].click();
    EXPECT_EQ(form().Label3[1].caption(), folder + "/");
    host.answerWhenShown(confermaFile, MsgResult::Yes);
    form().bottone[ambdope::bottoneCreaFile].click();
    const std::string nsp = folder + "/ambrelo.nsp";
    ASSERT_TRUE(vb::fileExists(nsp));
    // One invoice gives five records of 1900 characters, 9500 bytes: A, B, one detail record, E
    // and Z.
    EXPECT_EQ(readBytes(nsp).size(), 5u * 1900);
    // A search allowed to match at position 0 alone tests how the message begins, leaving the rest
    // of its text free.
    EXPECT_EQ(shown().back().rfind("Operazione eseguita.", 0), 0u);
    // The outside check of the file's content runs only where Python is at hand; the checks above
    // hold without it.
    if (ambtest::useTool("python3")) {
        EXPECT_EQ(std::system(("python3 " + data + "/check_nsp.py " + nsp + " FE=1").c_str()), 0);
    }

    // A folder that is not there: the failure names the file and leaves nothing behind.
    form().xbottone[0].click();
    form().Dir1.setPath(root() + "/manca");
    form().bottone[ambdope::bottoneIndietro].click();
    host.clearMessages();
    form().bottone[ambdope::bottoneCreaFile].click();
    ASSERT_FALSE(host.messages().empty());
    EXPECT_NE(host.messages().back().text.find("manca/ambrelo.nsp"), std::string::npos);
    EXPECT_FALSE(vb::fileExists(root() + "/manca/ambrelo.nsp"));
}

TEST_F(DopeWindow, TheFolderPanelShowsTheChosenFolderEndingWithASeparatorInBothLabels)
{
    startProgram();
    ambdope::Ambdope& f = form();
    const std::string folder = root() + "/uscita";
    std::filesystem::create_directories(folder);
    f.xbottone[0].click();
    EXPECT_TRUE(f.pan.visible());
    EXPECT_TRUE(f.bottone[ambdope::bottoneIndietro].visible());
    // The panel takes the place of the main window's controls, so these must be hidden while it is
    // open. The control's name is added to a failure because the loop hides which one it was.
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &f.elenco, &f.bottone[ambdope::bottoneFine], &f.bottone[ambdope::bottoneCreaFile],
             &f.xbottone[0], &f.Label3[0], &f.Label3[1], &f.Combo1, &f.prec, &f.visfor})
        EXPECT_FALSE(c->visible()) << c->name();
    EXPECT_EQ(f.Label4[1].caption(), "Unità selezionata");
    // Before any choice the output folder is "C:\", whatever the folder list shows.
    EXPECT_EQ(f.Label3[1].caption(), "C:\\");
    EXPECT_FALSE(f.Dir1.path().empty());
    struct Case
    {
        std::string path;
        std::string shown;
    };
    // The separator is added only when the path lacks one: "/uscita" becomes "/uscita/", while "/"
    // and "/uscita/" stay as they are and do not end in two.
    for (const Case& c :
         {Case{folder, folder + "/"}, Case{"/", "/"}, Case{folder + "/", folder + "/"}}) {
        f.Dir1.setPath(c.path);
        EXPECT_EQ(f.Label5.caption(), c.shown) << c.path;
        EXPECT_EQ(f.Label3[1].caption(), c.shown) << c.path;
    }
    // A drive that is not there: said once, the lists and both labels on the root of C:.
    f.Dir1.setPath(folder);
    host.clearMessages();
    f.Drive1.setDrive(root() + "/nessuna");
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.messages()[0].text, "Periferica non pronta");
    EXPECT_EQ(host.messages()[0].icon, forms::MsgIcon::Critical);
    // The drive path is turned into the folder that stands for it in the test installation, which
    // is the form the folder list gives back.
    const std::string radice = install().resolve("c:\\");
    EXPECT_EQ(f.Dir1.path(), radice);
    EXPECT_EQ(f.Label5.caption(), radice + "/");
    // Closing the panel keeps the folder as the output folder and saves nothing.
    f.Dir1.setPath(folder);
    const std::string tlx = companyFile("ambrelo.tlx");
    // The button that closes the panel also saves the front page when that is open, so the test
    // compares the file's presence before and after rather than assuming it absent.
    const bool tlxBefore = vb::fileExists(tlx);
    f.bottone[ambdope::bottoneIndietro].click();
    EXPECT_FALSE(f.pan.visible());
    EXPECT_TRUE(f.elenco.visible());
    EXPECT_TRUE(f.Label3[1].visible());
    EXPECT_EQ(f.Label3[1].caption(), folder + "/");
    EXPECT_EQ(vb::fileExists(tlx), tlxBefore);
}

TEST_F(DopeWindow, ACutListMakesNeitherTheFileNorTheExport)
{
    startProgram();
    // With the front page filled in, the refusal can come only from the cut list.
    fillFrontPage();
    // The mark is set by hand, which spares the test from storing enough documents to overflow the
    // list.
    program->elenco.tagliato = true;
    host.clearMessages();
    form().bottone[ambdope::bottoneCreaFile].click();
    form().bottone[ambdope::bottoneEsporta].click();
    // One message for each button: the refusal comes before any confirmation or choice of file,
    // which would have added to the count.
    ASSERT_EQ(host.messages().size(), 2u);
    for (const auto& m : host.messages())
        EXPECT_EQ(m.text.rfind("L'elenco delle operazioni non è completo", 0), 0u) << m.text;
}

TEST_F(DopeWindow, TheExportAsksOnlyAfterAFileIsChosen)
{
    startProgram();
    host.clearMessages();
    host.cancelFile();
    form().bottone[ambdope::bottoneEsporta].click();
    // No message at all means that giving up the choice of file ends the export before the
    // question.
    EXPECT_TRUE(host.messages().empty());

    const std::string path = root() + "/spesometro.csv";
    host.answerFile(path);
    host.answerWhenShown("Confermi l'esportazione dei dati dello spesometro?", MsgResult::Yes);
    form().bottone[ambdope::bottoneEsporta].click();
    EXPECT_EQ(shown().back(), "Operazione conclusa");
    const std::vector<std::string> lines = readText(path);
    ASSERT_EQ(lines.size(), 3u);
    // The operation is on the third and last line. The missing tax code is still written as an
    // empty quoted field, so the VAT number keeps its column.
    EXPECT_EQ(lines[2].rfind("\"1\",\"ROSSI SRL\",\"\",\"01234567897\",\"1\",", 0), 0u);
}

TEST_F(DopeWindow, ThePdfIsToldOnlyOnceThePdfProgramMadeIt)
{
    startProgram();
    host.clearMessages();
    form().bottone[ambdope::bottoneCreaPdf].click();
    ASSERT_EQ(pdfLines.size(), 1u);
    EXPECT_NE(pdfLines[0].find("spesometro.pdf"), std::string::npos);
    // The fixture's runProgram records the command line and makes no file, so the program must
    // report the failure even though the launch itself went through.
    EXPECT_EQ(shown(), std::vector<std::string>{"Il file spesometro.pdf non è stato creato."});
    // The print file holds the title and every row of the list, the section heading too.
    const std::string rto = readBytes(install().resolve("c:\\ambdoc.rto"));
    EXPECT_NE(rto.find("Riepilogo dati spesometro"), std::string::npos);
    EXPECT_NE(rto.find("FATTURE EMESSE (quadro FE)"), std::string::npos);
    EXPECT_NE(rto.find("ROSSI SRL"), std::string::npos);
}

// The whole print files of an analytic and an aggregated summary, landscape, byte for byte,
// against the records written by hand: a section heading, its operations and the closing empty
// row, and the page's frame and footer; the aggregated "Op.passive" heading is cut to its
// narrow column.
TEST_F(DopeWindow, TheSummaryPrintFilesAreTheOnesWrittenByHand)
{
    struct Case
    {
        bool aggregata;
        std::vector<std::vector<std::string>> righe; // the first a section heading
        const char* golden;
    };
    const Case cases[] = {
        {false,
         {{"", "FATTURE EMESSE (quadro FE)"},
          {"1", "ROSSI SRL", "", "01234567897", "1", "05/03/2014", "10/03/2014", "100,00", "22,00",
           "FE", "1"},
          {"2", "MARIO ROSSI", "RSSMRA80A01H501U", "", "P7", "06/03/2014", "10/03/2014", "1.000,50",
           "", "FE", "1"},
          {}},
         "riepilogo_analitico.txt"},
        {true,
         {{"", "OPERAZIONI CON FATTURA (quadro FA)"},
          {"1", "ROSSI SRL", "", "01234567897", "2", "200,00", "44,00", "1", "50,00", "11,00"},
          {}},
         "riepilogo_aggregato.txt"},
    };
    startProgram();
    // The golden files are landscape pages, so the orientation is set before the first print.
    program->app().printer().setOrientation(forms::Orientation::Landscape);
    for (const Case& c : cases) {
        // The list is built by hand instead of gathered, so the print depends on these cells
        // alone. Rows are appended to the ones elencoVuoto already gives.
        ambdope::Elenco elenco = ambdope::elencoVuoto(c.aggregata);
        for (size_t k = 0; k < c.righe.size(); ++k) {
            ambdope::RigaOperazione r;
            // Shorter rows leave the remaining cells empty, and {} gives the closing empty row.
            // The copy has no bound of its own, so a case must not have more cells than the row
            // holds.
            std::copy(c.righe[k].begin(), c.righe[k].end(), r.cella.begin());
            r.intestazione = k == 0;
            elenco.righe.push_back(r);
        }
        program->elenco = elenco;
        // Cleared for each case, so that the count of 1 below speaks of this print and not of the
        // earlier one.
        pdfLines.clear();
        form().bottone[ambdope::bottoneCreaPdf].click();
        ASSERT_EQ(pdfLines.size(), 1u) << c.golden;
        EXPECT_EQ(readBytes(install().resolve("c:\\ambdoc.rto")),
                  ambtest::expectedFile(data, c.golden, "#FILEFORMAT=ZUL-RTO-O"));
    }
}

} // namespace

namespace {

TEST_F(DopeWindow, TheVerificationButtonNamesTheDocumentsOfTheChosenList)
{
    startProgram();
    int shownWindows = 0;
    // The hook counts the requests in place of opening the verification window. It refers to a
    // local of the test, so it must not be called after the test ends.
    program->mostraVerifica = [&] { ++shownWindows; };
    const struct
    {
        int voce;
        ambdope::TipoVerifica tipo;
    } casi[] = {{0, ambdope::TipoVerifica::FattureEmesse},
                {1, ambdope::TipoVerifica::FattureRicevute},
                {2, ambdope::TipoVerifica::RicevuteFiscali}};
    for (const auto& c : casi) {
        form().Combo5.setListIndex(c.voce);
        form().bottonex.click();
        EXPECT_EQ(program->tipoverifica, c.tipo) << c.voce;
    }
    EXPECT_EQ(shownWindows, 3);
    // The fourth entry asks for the file to view; given up, nothing is shown and nothing
    // changes.
    host.clearMessages();
    form().Combo5.setListIndex(3);
    host.cancelFile();
    form().bottonex.click();
    EXPECT_FALSE(program->ambivav().visible());
    EXPECT_TRUE(host.messages().empty());
    EXPECT_TRUE(form().visible());
    // The kind left by the last case of the loop is still there, which shows that giving up the
    // file leaves the earlier choice as it was.
    EXPECT_EQ(program->tipoverifica, ambdope::TipoVerifica::RicevuteFiscali);
}

} // namespace
