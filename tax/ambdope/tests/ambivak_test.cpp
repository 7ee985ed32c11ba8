// The verification window opened from the communication program: each entry of Combo5 opens
// its list mode with its headings and help lines; the rows, their amounts, marks, colours and
// keys; the size of the grid; a click on a mark written as that byte only, the rental type given
// back, the reverse charge of received invoices, the second company's archive; refusals (the
// second company's archives closed, a record that no longer holds the document, an archive
// another program wrote anew) that keep the cell; a row without a record number marked on the
// screen only; Tutti and Nessuno; the closing warning; a list longer than the grid told as cut.
#include "platform/testing/failing_reads.h"
#include "platform/testing/file_size_limit.h"
#include "platform/testing/hand_bytes.h"
#include "platform/testing/layout_check.h"
#include "platform/testing/outside_tools.h"
#include "tax/ambdope/ambivak.h"
#include "tax/ambdope/tests/ambdope_fixture.h"

#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/records.h"

#include <random>
#include <string>
#include <vector>

namespace {

using amb::records::RecFattura;
using ambdope::Ambivak;
using ambtest::documento;

const forms::Color rosso = 12632319;

const char* const avviso = "Sono state apportate variazioni: sarà necessario ricaricare la lista";

class VerificationWindow : public ambtest::DopeProgram
{
protected:
    Ambivak& window() { return program->ambivak(); }
    // Combo5's entry `voce`, then the verification button.
    void open(int voce)
    {
        form().Combo5.setListIndex(voce);
        form().bottonex.click();
        ASSERT_TRUE(window().visible());
    }
    void click(int r, int c) { window().elenco.userClickCell(r, c); }
    const std::string& cell(int r, int c) { return window().elenco.textMatrix(r, c); }
    forms::Color colour(int r, int c) { return window().elenco.cellBackColorAt(r, c); }
    // The documents 1 .. n of `ext`, numbered "1" ..., all reported.
    void putDocs(const std::string& ext, int n, int company = 0)
    {
        for (int i = 1; i <= n; ++i)
            putDoc(ext, i, documento(1, std::to_string(i), 100, 22), company);
    }
    std::vector<std::string> messages() { return shown(); }
};

TEST_F(VerificationWindow, EachEntryOfTheComboOpensItsListModeWithItsHeadingsAndHelpLines)
{
    struct Case
    {
        int voce;
        int modo;
        const char* caption;
        const char* titoli[4];
        const char* primoAiuto;
        bool altriAiuti;
    };
    const Case cases[] = {
        {0,
         1,
         "Verifica fatture emesse",
         {"NL", "NE", "AF", "DR"},
         "Clic sulla colonna 'NL' per selezionare se si tratta di un documento relativo a noleggi "
         "(il tipo di noleggio va selezionato nella gestione delle fatture emesse)",
         true},
        // The combo's order and the list modes' differ.
        {1,
         3,
         "Verifica fatture ricevute",
         {"NE", "AF", "RC", "DR"},
         "Clic sulla colonna 'NE' per selezionare se si tratta di un documento con iva non "
         "esposta",
         true},
        {2,
         2,
         "Verifica ricevute fiscali emesse",
         {"NL", "", "", ""},
         "Clic sulla colonna 'NL' per selezionare se si tratta di un documento relativo a noleggi "
         " (il tipo di noleggio va selezionato nella gestione delle ricevute emesse)",
         false},
    };
    startProgram();
    for (const Case& c : cases) {
        open(c.voce);
        Ambivak& w = window();
        EXPECT_EQ(w.modo(), c.modo);
        EXPECT_EQ(w.caption(), c.caption);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(cell(0, 8 + i), c.titoli[i]) << c.voce << "/" << i;
        EXPECT_EQ(w.lab[0].caption(), c.primoAiuto);
        for (int i = 1; i < 4; ++i) {
            EXPECT_EQ(w.lab[i].caption().empty(), !c.altriAiuti) << c.voce << "/" << i;
            // The receipts' columns without a mark are hidden, "Elenca" taking their room.
            EXPECT_EQ(w.elenco.colHidden(8 + i), !c.altriAiuti) << c.voce << "/" << i;
        }
        EXPECT_EQ(w.elenco.colWidth(12), c.altriAiuti ? 685 : 685 + 3 * 400);
        EXPECT_EQ(w.lab[4].caption(), "Clic sulla colonna 'Elenca' per includere o escludere il "
                                      "documento nello spesometro");
        // A second request while the window is open keeps its list mode.
        form().Combo5.setListIndex((c.voce + 1) % 3);
        form().bottonex.click();
        EXPECT_EQ(w.modo(), c.modo);
        w.bottone[ambdope::verificaIndietro].click();
        EXPECT_FALSE(w.visible());
    }
    EXPECT_TRUE(messages().empty());
    open(0);
    const int larghezze[13] = {900,  1100, 1220, 3280, 1900, 1250, 1100,
                               1100, 400,  400,  400,  400,  685};
    for (int c = 0; c < 13; ++c)
        EXPECT_EQ(window().elenco.colWidth(c), larghezze[c]) << c;
    EXPECT_EQ(window().elenco.cols(), 14);
    EXPECT_EQ(cell(0, 12), "Elenca");
    EXPECT_EQ(cell(0, 13), "");
    EXPECT_TRUE(window().elenco.colHidden(13));
    EXPECT_EQ(window().elenco.colAlignment(6), forms::Alignment::Right);
    EXPECT_EQ(window().elenco.colAlignment(9), forms::Alignment::Center);
}

TEST_F(VerificationWindow, TheGridHoldsAtLeastTwentyFiveRowsUnderItsHeading)
{
    struct Case
    {
        int documenti;
        int righeGriglia;
        int righe;
    };
    putParty(false, 1, "ROSSI SRL", "", ambtest::pivaA);
    startProgram();
    int messi = 0;
    for (const Case c : {Case{0, 26, 1}, Case{10, 26, 11}, Case{25, 26, 26}, Case{30, 31, 31}}) {
        for (; messi < c.documenti; ++messi)
            putDoc("fte", messi + 1, documento(1, std::to_string(messi + 1), 100, 22));
        open(0);
        EXPECT_EQ(window().elenco.rows(), c.righeGriglia) << c.documenti;
        EXPECT_EQ(window().righe, c.righe) << c.documenti;
        window().bottone[ambdope::verificaIndietro].click();
    }
}

TEST_F(VerificationWindow, RowsShowTheDocumentsOfTheYearWithTheirAmountsMarksAndKeys)
{
    putParty(false, 1, "ROSSI SRL", ambtest::cfPersona, ambtest::pivaA);
    putParty(true, 1, "VERDI SPA", "", ambtest::pivaB);
    auto righe = [](RecFattura h) {
        h.imponibile = {100};
        h.imposta = {22};
        h.esente = {10};
        return h;
    };
    RecFattura noleggio = righe(documento(1, "1", 0));
    noleggio.leasing = "3";
    noleggio.ivanonesposta = "2";
    putDoc("fte", 1, noleggio);
    RecFattura nonRiportata = documento(1, "2", 0);
    nonRiportata.spesometro = "0";
    putDoc("fte", 2, nonRiportata);
    RecFattura annoDopo = documento(1, "3", 50);
    annoDopo.dataregistrazione = "20150102";
    putDoc("fte", 3, annoDopo);
    RecFattura eliminata = documento(1, "4", 50);
    eliminata.eliminata = 1;
    putDoc("fte", 4, eliminata);
    RecFattura emessaPrima = documento(1, "5", 50);
    emessaPrima.dataemissione = "20131230";
    emessaPrima.numcli = 7; // no such customer
    putDoc("fte", 5, emessaPrima);
    putDoc("ric", 1, righe(documento(1, "R1", 0)));
    RecFattura inversa = righe(documento(1, "F1", 0));
    inversa.leasing = "1";
    putDoc("ftr", 1, inversa);
    startProgram();

    open(0);
    ASSERT_EQ(window().righe, 4);
    const std::vector<std::string> prima{
        "1         ",   "05/03/2014", "10/03/2014", "ROSSI SRL", ambtest::cfPersona,
        ambtest::pivaA, "110,00",     "22,00",      "SI",        "NO",
        "NO",           "NO",         "SI",         "000001"};
    for (int c = 0; c < 14; ++c)
        EXPECT_EQ(vb::trim(cell(1, c)), vb::trim(prima[static_cast<std::size_t>(c)])) << c;
    EXPECT_EQ(cell(1, 0), "1         ");
    // Not reported: cells 0 to 12 light red, the key's cell not; no sums, no amounts.
    EXPECT_EQ(cell(2, 12), "NO");
    EXPECT_EQ(cell(2, 6), "");
    EXPECT_EQ(cell(2, 7), "");
    for (int c = 0; c <= 12; ++c)
        EXPECT_EQ(colour(2, c), rosso) << c;
    EXPECT_NE(colour(2, 13), rosso);
    EXPECT_NE(colour(1, 0), rosso);
    // Registered in the year, issued the year before, its customer missing: empty name.
    EXPECT_EQ(vb::trim(cell(3, 0)), "5");
    EXPECT_EQ(cell(3, 1), "30/12/2013");
    EXPECT_EQ(vb::trim(cell(3, 3)), "");
    EXPECT_EQ(vb::trim(cell(3, 4)), "");
    EXPECT_EQ(vb::trim(cell(3, 5)), "");
    EXPECT_EQ(cell(3, 13), "000005");
    window().bottone[ambdope::verificaIndietro].click();

    open(2);
    ASSERT_EQ(window().righe, 2);
    EXPECT_EQ(cell(1, 6), "132,00");
    EXPECT_EQ(cell(1, 7), "");
    EXPECT_EQ(cell(1, 8), "NO");
    EXPECT_EQ(cell(1, 9), "");
    // Columns 9 to 11 of the receipts hold no mark: a click there writes nothing.
    const std::string ric = readBytes(companyFile("ambrelo.ric"));
    for (int c = 9; c <= 11; ++c)
        click(1, c);
    EXPECT_EQ(readBytes(companyFile("ambrelo.ric")), ric);
    EXPECT_EQ(window().variazioni, 0);
    window().bottone[ambdope::verificaIndietro].click();

    open(1);
    ASSERT_EQ(window().righe, 2);
    EXPECT_EQ(vb::trim(cell(1, 3)), "VERDI SPA");
    EXPECT_EQ(cell(1, 6), "110,00");
    EXPECT_EQ(cell(1, 10), "SI"); // reverse charge at 461
    EXPECT_EQ(cell(1, 8), "NO");
}

TEST_F(VerificationWindow, TheSecondCompanysInvoicesFollowWithTheirKeysButNeverItsReceipts)
{
    installation().addCompany(1, "AZIENDA ANNO PRECEDENTE");
    putDocs("fte", 2);
    putDocs("fte", 1, 1);
    putDocs("ric", 1);
    putDocs("ric", 1, 1);
    startProgram();
    for (int i = 0; i < form().Combo1.listCount(); ++i)
        if (vb::left(form().Combo1.list(i), 3) == "001")
            form().Combo1.setListIndex(i);
    form().prec.setValue(1);
    ASSERT_EQ(program->files().seconda, 1);
    open(0);
    ASSERT_EQ(window().righe, 4);
    EXPECT_EQ(cell(1, 13), "000001");
    EXPECT_EQ(cell(2, 13), "000002");
    EXPECT_EQ(cell(3, 13), "100001");
    window().bottone[ambdope::verificaIndietro].click();
    open(2);
    EXPECT_EQ(window().righe, 2);
    EXPECT_EQ(cell(1, 13), "000001");
}

TEST_F(VerificationWindow, ElencaTogglesWritesOnlyItsByteAndColoursTheRow)
{
    putDocs("fte", 2);
    const std::string before = readBytes(companyFile("ambrelo.fte"));
    startProgram();
    open(0);
    const forms::Color normale = colour(1, 13);
    click(1, 12);
    EXPECT_EQ(cell(1, 12), "NO");
    for (int c = 0; c <= 12; ++c)
        EXPECT_EQ(colour(1, c), rosso) << c;
    EXPECT_EQ(window().variazioni, 1);
    std::string expected = before;
    expected[452] = '0';
    EXPECT_EQ(readBytes(companyFile("ambrelo.fte")), expected);
    click(1, 12);
    EXPECT_EQ(cell(1, 12), "SI");
    for (int c = 0; c <= 12; ++c)
        EXPECT_EQ(colour(1, c), normale) << c;
    EXPECT_EQ(readBytes(companyFile("ambrelo.fte")), before);
    // Columns 0 to 7 hold no mark.
    click(1, 3);
    click(1, 7);
    EXPECT_EQ(readBytes(companyFile("ambrelo.fte")), before);
    EXPECT_TRUE(messages().empty());
}

TEST_F(VerificationWindow, EachFlagColumnWritesItsByteAndTheRentalTypeComesBack)
{
    struct Case
    {
        int voce;
        const char* ext;
        int colonna;
        std::size_t offset;
        std::string RecFattura::*campo;
        const char* stored; // before the first click
        const char* first;  // stored after one click
        const char* second; // after the second
    };
    const Case cases[] = {
        {0, "fte", 8, 461, &RecFattura::leasing, "3", "0", "3"},       // rental type given back
        {0, "fte", 8, 461, &RecFattura::leasing, "0", "1", "0"},       // no type before: "1"
        {0, "fte", 9, 453, &RecFattura::ivanonesposta, "2", "1", "0"}, // "2" shows NO
        {0, "fte", 10, 462, &RecFattura::autofattura, "1", "0", "1"},
        {0, "fte", 11, 454, &RecFattura::riepilogativo, " ", "1", "0"},
        {2, "ric", 8, 461, &RecFattura::leasing, "5", "0", "5"},
        {1, "ftr", 8, 453, &RecFattura::ivanonesposta, "0", "1", "0"},
        {1, "ftr", 9, 462, &RecFattura::autofattura, "0", "1", "0"},
        {1, "ftr", 10, 461, &RecFattura::leasing, "1", "0", "1"}, // reverse charge
        {1, "ftr", 11, 454, &RecFattura::riepilogativo, "1", "0", "1"},
    };
    startProgram();
    for (const Case& c : cases) {
        RecFattura h = documento(1, "9", 100, 22);
        h.*c.campo = c.stored;
        putDoc(c.ext, 1, h);
        const std::string path = companyFile(std::string("ambrelo.") + c.ext);
        const std::string before = readBytes(path);
        ASSERT_EQ(before[c.offset], c.stored[0]);
        open(c.voce);
        const std::string shown = cell(1, c.colonna);
        click(1, c.colonna);
        EXPECT_NE(cell(1, c.colonna), shown);
        std::string expected = before;
        expected[c.offset] = c.first[0];
        EXPECT_EQ(readBytes(path), expected) << c.ext << "/" << c.colonna;
        click(1, c.colonna);
        EXPECT_EQ(cell(1, c.colonna), shown);
        expected[c.offset] = c.second[0];
        EXPECT_EQ(readBytes(path), expected) << c.ext << "/" << c.colonna;
        // A flag leaves the row's colours.
        EXPECT_NE(colour(1, 0), rosso);
        EXPECT_EQ(window().variazioni, 1);
        window().bottone[ambdope::verificaIndietro].click();
    }
}

TEST_F(VerificationWindow, TheSecondCompanysRowIsWrittenThereAndRefusedOnceItsArchivesClose)
{
    installation().addCompany(1, "AZIENDA ANNO PRECEDENTE");
    putDocs("fte", 1);
    putDocs("fte", 1, 1);
    const std::string own = readBytes(companyFile("ambrelo.fte"));
    const std::string second = install().companyFile(1, "ambrelo.fte");
    const std::string before = readBytes(second);
    startProgram();
    for (int i = 0; i < form().Combo1.listCount(); ++i)
        if (vb::left(form().Combo1.list(i), 3) == "001")
            form().Combo1.setListIndex(i);
    form().prec.setValue(1);
    open(0);
    ASSERT_EQ(cell(2, 13), "100001");
    click(2, 12);
    std::string expected = before;
    expected[452] = '0';
    EXPECT_EQ(readBytes(second), expected);
    EXPECT_EQ(readBytes(companyFile("ambrelo.fte")), own);

    // `prec` unticked while the list is open: the second company's row is refused.
    form().prec.setValue(0);
    window().variazioni = 0;
    click(2, 12);
    EXPECT_EQ(cell(2, 12), "NO");
    EXPECT_EQ(window().variazioni, 0);
    EXPECT_EQ(readBytes(second), expected);
    ASSERT_FALSE(messages().empty());
    EXPECT_NE(messages().back().find(second), std::string::npos) << messages().back();
}

TEST_F(VerificationWindow, ARecordThatNoLongerHoldsTheDocumentIsToldAndTheListLoadsAgain)
{
    putDocs("fte", 2);
    startProgram();
    open(0);
    // Another program compacts the archive: record 1 now holds document 2.
    vb::Err err;
    vb::Archive<RecFattura> fte(err);
    ASSERT_TRUE(fte.open(companyFile("ambrelo.fte")));
    RecFattura altra = fte.get(2);
    altra.spesometro = "0";
    ASSERT_TRUE(fte.put(1, altra));
    const std::string compacted = readBytes(companyFile("ambrelo.fte"));
    click(1, 12);
    EXPECT_EQ(readBytes(companyFile("ambrelo.fte")), compacted);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_NE(messages()[0].find("non è più al suo posto"), std::string::npos);
    EXPECT_EQ(window().variazioni, 0);
    // Reloaded: row 1 shows what record 1 holds now.
    EXPECT_EQ(vb::trim(cell(1, 0)), "2");
    EXPECT_EQ(cell(1, 12), "NO");
}

TEST_F(VerificationWindow, AnArchiveWrittenAnewWhileTheProgramRunsIsListedAsItIsNowAndMarked)
{
    putDocs("fte", 2);
    startProgram();
    // Another program reorders the archive: a new file with the two records swapped renamed
    // over the one the program holds open.
    const std::string path = companyFile("ambrelo.fte");
    const std::string before = readBytes(path);
    const std::string swapped = before.substr(522) + before.substr(0, 522);
    vb::Err err;
    ASSERT_TRUE(vb::writeFile(err, path, swapped));
    open(0);
    EXPECT_EQ(vb::trim(cell(1, 0)), "2");
    EXPECT_EQ(vb::trim(cell(2, 0)), "1");
    click(1, 12);
    std::string expected = swapped;
    expected[452] = '0';
    EXPECT_EQ(readBytes(path), expected);
    EXPECT_TRUE(messages().empty());

    // Written anew again while the list is open: the mark is refused, the list reloads.
    ASSERT_TRUE(vb::writeFile(err, path, before));
    click(2, 12);
    EXPECT_EQ(readBytes(path), before);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_NE(messages()[0].find(path), std::string::npos) << messages()[0];
    EXPECT_EQ(vb::trim(cell(1, 0)), "1");
    EXPECT_EQ(cell(1, 12), "SI");
    click(1, 12);
    expected = before;
    expected[452] = '0';
    EXPECT_EQ(readBytes(path), expected);
}

TEST_F(VerificationWindow, TuttiAndNessunoPutOnlyElencaOfTheRowsThatChange)
{
    putDocs("fte", 3);
    vb::Err err;
    {
        vb::Archive<RecFattura> fte(err);
        ASSERT_TRUE(fte.open(companyFile("ambrelo.fte")));
        RecFattura h = fte.get(2);
        h.leasing = "2";
        ASSERT_TRUE(fte.put(2, h));
    }
    const std::string before = readBytes(companyFile("ambrelo.fte"));
    startProgram();
    open(0);
    window().bottone[ambdope::verificaTutti].click();
    EXPECT_EQ(readBytes(companyFile("ambrelo.fte")), before);
    EXPECT_EQ(window().variazioni, 0);
    window().bottone[ambdope::verificaNessuno].click();
    std::string expected = before;
    for (int r = 0; r < 3; ++r)
        expected[static_cast<std::size_t>(522 * r + 452)] = '0';
    EXPECT_EQ(readBytes(companyFile("ambrelo.fte")), expected);
    EXPECT_EQ(window().variazioni, 1);
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(cell(r, 12), "NO");
        EXPECT_EQ(colour(r, 0), rosso);
    }
    EXPECT_EQ(cell(2, 8), "SI");
    window().bottone[ambdope::verificaTutti].click();
    EXPECT_EQ(readBytes(companyFile("ambrelo.fte")), before);
    EXPECT_NE(colour(3, 12), rosso);
    EXPECT_TRUE(messages().empty());
}

TEST_F(VerificationWindow, ARowWithoutARecordNumberIsMarkedOnTheScreenOnly)
{
    // A loaded list never holds such a row: it is built from records 1 to the archive's count,
    // a 16-bit number that the key's five digits always hold, and each row keeps its record
    // number. The routine that a click, Tutti and Nessuno call for a row is given one.
    putDocs("fte", 1);
    putDocs("ric", 1);
    putDocs("ftr", 1);
    struct Case
    {
        int voce;
        int colonna;
        bool scritto; // with its own record number
    };
    const Case cases[] = {{0, 8, true},  {0, 9, true},  {0, 10, true}, {0, 11, true},
                          {0, 12, true}, {2, 8, true},  {2, 9, false}, {2, 12, true},
                          {1, 8, true},  {1, 10, true}, {1, 12, true}};
    const std::vector<std::string> archivi{companyFile("ambrelo.fte"), companyFile("ambrelo.ric"),
                                           companyFile("ambrelo.ftr")};
    auto bytes = [&] {
        std::vector<std::string> all;
        for (const std::string& a : archivi)
            all.push_back(readBytes(a));
        return all;
    };
    startProgram();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.voce) + "/" + std::to_string(c.colonna));
        open(c.voce);
        ASSERT_EQ(window().righe, 2);
        ambdope::RigaVerifica riga = window().lista().righe[0];
        ASSERT_EQ(riga.record, 1);
        const std::vector<std::string> before = bytes();
        // The mark a click would store: the other one than the cell shows.
        const bool si = cell(1, c.colonna) != "SI";
        for (const long record : {0L, -1L}) {
            riga.record = record;
            EXPECT_EQ(window().scrivi(riga, c.colonna, si), Ambivak::Esito::Schermo);
            EXPECT_EQ(bytes(), before);
            EXPECT_EQ(window().variazioni, 0);
        }
        // The same row with its record: written (where the column has a field), and back.
        riga.record = 1;
        EXPECT_EQ(window().scrivi(riga, c.colonna, si),
                  c.scritto ? Ambivak::Esito::Scritto : Ambivak::Esito::Schermo);
        EXPECT_EQ(bytes() != before, c.scritto);
        EXPECT_EQ(window().variazioni, c.scritto ? 1 : 0);
        window().scrivi(riga, c.colonna, !si);
        window().variazioni = 0;
        window().bottone[ambdope::verificaIndietro].click();
    }
    EXPECT_TRUE(messages().empty());
}

TEST_F(VerificationWindow, BackWarnsOnceAfterAMarkAndTheCloseBoxNever)
{
    putDocs("fte", 1);
    startProgram();
    open(0);
    window().bottone[ambdope::verificaIndietro].click();
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(form().visible());
    open(0);
    click(1, 12);
    window().bottone[ambdope::verificaIndietro].click();
    EXPECT_EQ(messages(), std::vector<std::string>{avviso});
    EXPECT_FALSE(window().visible());
    open(0);
    EXPECT_EQ(window().variazioni, 0);
    EXPECT_EQ(cell(1, 12), "NO"); // the mark as stored
    click(1, 12);
    window().userClose();
    EXPECT_EQ(messages().size(), 1u);
    EXPECT_FALSE(window().visible());
}

TEST_F(VerificationWindow, AListLongerThanTheGridIsCutAndToldSo)
{
    // 25,000 documents of the year written as one block: one more than the grid holds.
    RecFattura h = documento(1, "1", 10, 2);
    const std::string one = vb::encodeRecord(h);
    std::string all;
    for (int i = 0; i < ambdope::limiteVerifica; ++i)
        all += one;
    writeBytes(companyFile("ambrelo.fte"), all);
    raise(0, amb::records::CounterSlot::FattureEmesse, ambdope::limiteVerifica);
    startProgram();
    host.clearMessages();
    open(0);
    EXPECT_EQ(window().righe, ambdope::limiteVerifica);
    EXPECT_EQ(window().elenco.rows(), ambdope::limiteVerifica);
    EXPECT_EQ(cell(ambdope::limiteVerifica - 1, 13), "024999");
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0], "I documenti dell'anno sono più dei 24999 che l'elenco può "
                             "contenere: sono mostrati solo i primi 24999.");
}

TEST_F(VerificationWindow, TheWindowLaysOutWithoutOverlaps)
{
    startProgram();
    for (int voce = 0; voce < 3; ++voce) {
        open(voce);
        EXPECT_EQ(ambtest::layoutFaults(window()), std::vector<std::string>{}) << voce;
        window().bottone[ambdope::verificaIndietro].click();
    }
}

} // namespace

namespace {

class FailingMark : public VerificationWindow
{
};

TEST_F(FailingMark, AReadOrWriteThatFailsIsToldNamingTheFileAndTheCellKeepsTheStoredMark)
{
    putDocs("fte", 2);
    const std::string before = readBytes(companyFile("ambrelo.fte"));
    startProgram();
    open(0);
    {
        // Record 2 lies past 600 bytes: its write fails.
        ambtest::FileSizeLimit limit(600);
        ASSERT_TRUE(limit.active());
        click(2, 12);
    }
    EXPECT_EQ(cell(2, 12), "SI");
    EXPECT_NE(colour(2, 0), rosso);
    ambtest::failReads(program->files().corrente.fte.file());
    window().bottone[ambdope::verificaNessuno].click();
    EXPECT_EQ(cell(1, 12), "SI");
    EXPECT_EQ(cell(2, 12), "SI");
    EXPECT_EQ(window().variazioni, 0);
    const std::vector<std::string> said = messages();
    ASSERT_EQ(said.size(), 2u);
    for (const std::string& m : said)
        EXPECT_NE(m.find(companyFile("ambrelo.fte")), std::string::npos) << m;
    EXPECT_EQ(readBytes(companyFile("ambrelo.fte")).substr(0, 522), before.substr(0, 522));
}

} // namespace

namespace {

TEST_F(VerificationWindow, AnOutsideReaderFindsOnlyMarkBytesChangedAfterASeededRunOfClicks)
{
    AMB_NEED_TOOLS("python3");
    // Invoices with every field of the header filled, some marks already set.
    for (int i = 1; i <= 40; ++i) {
        RecFattura h = documento(1, std::to_string(i), 10.5 * i, 2.31 * i);
        h.pagamento = "RIMESSA DIRETTA " + std::to_string(i);
        h.saldata = static_cast<int16_t>(i % 2);
        h.protocollo = 1000 + i;
        h.marcatempo = 45000.25 + i;
        h.leasing = std::to_string(i % 6);
        h.autofattura = i % 3 == 0 ? "1" : "0";
        h.spesometro = i % 4 == 0 ? "0" : "1";
        putDoc("fte", i, h);
    }
    const std::string original = companyFile("ambrelo.fte");
    const std::string copy = companyFile("originale.fte");
    writeBytes(copy, readBytes(original));
    startProgram();
    open(0);
    std::mt19937 random(2014);
    std::uniform_int_distribution<int> riga(1, 40), colonna(8, 12);
    for (int k = 0; k < 300; ++k)
        click(riga(random), colonna(random));
    window().bottone[ambdope::verificaNessuno].click();
    click(3, 12);
    EXPECT_TRUE(messages().empty());
    const ambtest::CommandOutput out =
        ambtest::runCommand("python3 " + std::string(AMBDOPE_TEST_DATA) + "/check_marks.py '" +
                            copy + "' '" + original + "'");
    ASSERT_EQ(out.status, 0) << ::testing::PrintToString(out.lines);
    ASSERT_EQ(out.lines.size(), 1u);
    EXPECT_GT(vb::val(out.lines[0]), 30);
}

} // namespace

namespace {

// An issued invoice written by hand, byte by byte from its layout: the members the list reads
// at their offsets, every other byte one that no text of the code page gives back as it is.
std::string fatturaAMano()
{
    using namespace ambtest;
    std::string b = i16(1) + pad("A/7", 10) + std::string("\x81\xff", 2) + "20140315" + "20140301";
    b += repeat("\x81", 94 - 30);
    for (double v : {100.0, 50.5, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0}) // imponibile
        b += f64(v);
    for (double v : {22.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0}) // imposta
        b += f64(v);
    for (double v : {0.0, 10.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0}) // esente
        b += f64(v);
    b += repeat(std::string("\xff\x00", 2), (452 - 286) / 2);
    b += "10 "; // 452 spesometro, 453 ivanonesposta, 454 riepilogativo
    b += std::string("\x81\x00QQ\x01\x81", 6); // 455 .. 460
    b += "40";                                 // 461 rental type 4, 462 autofattura
    b += repeat("\x81", 520 - 463);
    b += i16(0); // not deleted
    return b;
}

TEST_F(VerificationWindow, AHandMadeInvoiceIsListedAndTakesEachMarkAsItsOneByte)
{
    const std::string hand = fatturaAMano();
    ASSERT_EQ(hand.size(), 522u);
    putParty(false, 1, "ROSSI SRL", ambtest::cfPersona, ambtest::pivaA);
    writeBytes(companyFile("ambrelo.fte"), hand);
    raise(0, amb::records::CounterSlot::FattureEmesse, 1);
    startProgram();
    open(0);
    ASSERT_EQ(window().righe, 2);
    const char* const riga[14] = {"A/7       ", "01/03/2014", "15/03/2014", nullptr, nullptr,
                                  nullptr,      "160,50",     "22,00",      "SI",    "NO",
                                  "NO",         "NO",         "SI",         "000001"};
    for (int c = 0; c < 14; ++c)
        if (riga[c]) {
            EXPECT_EQ(cell(1, c), riga[c]) << c;
        }
    struct Click
    {
        int colonna;
        std::size_t offset;
        char stored;
    };
    std::string expected = hand;
    for (const Click k :
         {Click{8, 461, '0'}, Click{8, 461, '4'}, Click{9, 453, '1'}, Click{10, 462, '1'},
          Click{11, 454, '1'}, Click{12, 452, '0'}, Click{12, 452, '1'}}) {
        click(1, k.colonna);
        expected[k.offset] = k.stored;
        const std::string now = readBytes(companyFile("ambrelo.fte"));
        EXPECT_EQ(now, expected) << k.colonna << ": " << ambtest::firstDifference(now, expected);
    }
    EXPECT_TRUE(messages().empty());
}

} // namespace

namespace {

TEST_F(FailingMark, AnArchiveThatCannotBeReadIsToldAndListsNoPartOfTheYear)
{
    putDocs("fte", 3);
    startProgram();
    ambtest::failReads(program->files().corrente.fte.file());
    open(0);
    EXPECT_EQ(window().righe, 1);
    EXPECT_EQ(window().elenco.rows(), 26);
    EXPECT_EQ(cell(1, 0), "");
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_NE(messages()[0].find(companyFile("ambrelo.fte")), std::string::npos) << messages()[0];
}

// The list's rows are filled again in the memory of the load before: a load holds only its own
// rows, and one that fails none.
TEST_F(FailingMark, AListLoadedAgainHoldsOnlyTheRowsOfThatLoad)
{
    putDocs("fte", 3);
    startProgram();
    const auto records = [this] {
        std::vector<long> out;
        for (const ambdope::RigaVerifica& r : window().lista().righe)
            out.push_back(r.record);
        return out;
    };
    open(0);
    ASSERT_EQ(records(), (std::vector<long>{1, 2, 3}));
    window().bottone[ambdope::verificaIndietro].click();
    // Document 2 deleted since: the list loads the other two.
    vb::Err err;
    vb::Archive<RecFattura> fte(err);
    ASSERT_TRUE(fte.open(companyFile("ambrelo.fte")));
    RecFattura annullata = fte.get(2);
    annullata.eliminata = 1;
    ASSERT_TRUE(fte.put(2, annullata));
    open(0);
    EXPECT_EQ(records(), (std::vector<long>{1, 3}));
    EXPECT_EQ(window().righe, 3);
    EXPECT_EQ(vb::trim(cell(2, 0)), "3");
    window().bottone[ambdope::verificaIndietro].click();
    // The archive cannot be read: no row.
    ambtest::failReads(program->files().corrente.fte.file());
    open(0);
    EXPECT_TRUE(records().empty());
    EXPECT_FALSE(window().lista().tagliata);
    EXPECT_EQ(window().righe, 1);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_NE(messages()[0].find(companyFile("ambrelo.fte")), std::string::npos) << messages()[0];
}

} // namespace
