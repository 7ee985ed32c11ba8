// The quote program's start, its list of quotes and the header dialog of a new quote.

#include "sales/ambpre/tests/ambpre_fixture.h"
#include "common/testing/unread_settings_check.h"
#include "platform/testing/failing_reads.h"

#include "sales/ambpre/ambpres.h"

#include "common/docreports/docreports.h"

#include "platform/vb/date.h"
#include "platform/vb/working_date.h"

namespace {

using amb::archives::Preventivo;
using amb::records::RecCliente;
using forms::MsgResult;

constexpr const char* nonDisponibile =
    "Funzione non ancora disponibile in questa versione di Ambrelo";

// The quote has heading fields but no rows, which is enough for the list and the header dialog.
// Dates go in as yyyymmdd and the list shows them as dd/mm/yyyy, so "20240315" comes back as
// 15/03/2024. The first line of testi[0] is the text found in column 4 of the list.
Preventivo quoteFor(int16_t customer, const std::string& number)
{
    Preventivo p;
    p.numero = number;
    p.datapreventivo = "20240315";
    p.datascadenza = "20240415";
    p.cliente = customer;
    p.testi[0] = {"FORNITURA UFFICIO", "", ""};
    return p;
}

// A refused start still leaves a Program object behind, so its files can be asked whether they are
// open; the quote archive must not be.
TEST_F(QuoteProgram, AWrongLaunchTokenEndsSilentlyWithNothingOpen)
{
    startProgram("XXXXXX000");
    EXPECT_TRUE(host.messages().empty());
    EXPECT_FALSE(program->files().prv.isOpen());
}

TEST_F(QuoteProgram, StartOpensTheTwelveChannelsOfTheCompanyAndCreatesAMissingArchive)
{
    installation().addCompany(7, "SETTE SRL");
    // The arguments are built from the installation's own tokens, so this start passes the check
    // that the previous test fails, and company number 7 travels with them.
    startProgram(amb::launch::moduleArguments(amb::launch::readTokens(install()), 7));
    EXPECT_EQ(program->codiceazienda, 7);
    ambpre::QuoteFiles& f = program->files();
    // These eleven share the RandomFile type. The counters file answers through its own isOpen and
    // is checked after the loop, which makes the twelve.
    for (const vb::RandomFile* file :
         {&f.cli.file(), &f.src.file(), &f.art.file(), &f.sra.file(), &f.prv.file(),
          &f.srb.file(), &f.mag.file(), &f.bol.file(), &f.prx.file(), &f.orc.file(),
          &f.blocchiArticoli})
        EXPECT_TRUE(file->isOpen());
    EXPECT_TRUE(f.tot.isOpen());
    EXPECT_NE(f.prv.path().find("ambaz0.007"), std::string::npos);
    EXPECT_TRUE(exists(companyFile("ambrelo.prv", 7)));
    EXPECT_EQ(list().caption(), "Gestione preventivi");
    // The heading row is counted too: an empty list gives 1, four quotes give 5.
    EXPECT_EQ(list().righepresenti(), 1);
}

TEST_F(QuoteProgram, ListShowsEachBlockWithItsStateAndCustomer)
{
    putCustomer(1, "ROSSI MARIO");
    storeQuote(quoteFor(1, "1"));
    Preventivo accepted = quoteFor(1, "2");
    storeQuote(accepted);
    storeQuote(quoteFor(9, "3")); // a customer past the count shows no name
    const long deleted = storeQuote(quoteFor(1, "4"));
    {
        // A separate archive edits the stored blocks before the program starts, so the first
        // listing already meets one accepted and one deleted quote.
        vb::Err err;
        vb::Archive<amb::records::RecRigaPrev> prv(err);
        prv.open(companyFile("ambrelo.prv"));
        // A block number is turned into the number of the block's first record, where evaso is
        // kept. The record is read, changed and put back whole so that its other fields stay as
        // stored.
        auto first = prv.get(amb::archives::primorecordpreventivo(2));
        first.evaso = 1;
        ASSERT_TRUE(prv.put(amb::archives::primorecordpreventivo(2), first));
        ASSERT_EQ(amb::archives::marcaeliminato(prv, deleted, 1), std::nullopt);
    }
    startProgram();
    forms::FlexGrid& g = list().elenco;
    EXPECT_EQ(list().righepresenti(), 5);
    // The size of the grid does not tell how many quotes are listed: it has 26 rows here while
    // five, heading included, are in use.
    EXPECT_EQ(g.rows(), 26);
    // Column 0 is the block number and column 1 the quote's own number; they agree here because
    // the quotes were stored in the order of their numbers.
    EXPECT_EQ(g.textMatrix(1, 0), "1");
    EXPECT_EQ(vb::trim(g.textMatrix(1, 1)), "1");
    EXPECT_EQ(g.textMatrix(1, 2), "15/03/2024");
    EXPECT_EQ(vb::trim(g.textMatrix(1, 3)), "ROSSI MARIO");
    EXPECT_EQ(vb::trim(g.textMatrix(1, 4)), "FORNITURA UFFICIO");
    EXPECT_EQ(g.textMatrix(1, 5), "15/04/2024");
    EXPECT_EQ(g.textMatrix(1, 6), "clic qui");
    EXPECT_EQ(g.textMatrix(1, 7), "clic qui");
    // Column 8 repeats the issue date as yyyymmdd, a form that puts dates in order when compared
    // as text, which column 2 does not.
    EXPECT_EQ(g.textMatrix(1, 8), "20240315");
    // For an accepted quote EVASO takes the place of the validity date, and the cell in column 7
    // is emptied while the quote itself stays listed.
    EXPECT_EQ(g.textMatrix(2, 5), "EVASO");
    EXPECT_EQ(g.textMatrix(2, 7), "");
    EXPECT_EQ(vb::trim(g.textMatrix(3, 3)), "");
    EXPECT_EQ(g.textMatrix(4, 0), "4");
    EXPECT_EQ(g.textMatrix(4, 3), "Preventivo eliminato");
    EXPECT_EQ(g.textMatrix(4, 6), "");
}

// A quote that cannot be read ends the list there and is said naming the archive.
TEST_F(QuoteProgram, AQuoteThatCannotBeReadIsSaidNamingTheArchive)
{
    putCustomer(1, "ROSSI MARIO");
    storeQuote(quoteFor(1, "1"));
    startProgram();
    // The good listing comes first, so the empty cell after the second one can be put down to the
    // failed read.
    ASSERT_EQ(vb::trim(list().elenco.textMatrix(1, 0)), "1");
    ambtest::failReads(program->files().prv.file());
    host.clearMessages();
    list().elencapreventivi();
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_NE(host.lastMessage().text.find(companyFile("ambrelo.prv")), std::string::npos)
        << host.lastMessage().text;
    EXPECT_EQ(vb::trim(list().elenco.textMatrix(1, 0)), "");
    // The error state must be cleared once the failure has been told, or it would still stand on
    // the file at the next operation.
    EXPECT_FALSE(program->files().prv.file().err());
}

TEST_F(QuoteProgram, AListLongerThanTheGridShowsTheNewestAndSaysHowManyAreLeftOut)
{
    // 32,100 quotes, the last one written: the grid holds 31,999 below its heading, so the 101
    // oldest are left out, in order, and said.
    putCustomer(1, "ROSSI MARIO");
    {
        vb::Err err;
        vb::Archive<amb::records::RecRigaPrev> prv(err);
        ASSERT_TRUE(prv.open(companyFile("ambrelo.prv")));
        // One record at the very end stands for the whole archive. The blocks before it are not
        // filled in, yet they still take their rows, as block 102 does in row 1.
        amb::records::RecRigaPrev newest;
        newest.numero = "32100";
        newest.cliente = 1;
        newest.datapreventivo = "20240315";
        ASSERT_TRUE(prv.put(amb::archives::primorecordpreventivo(32100), newest));
    }
    // Writing the record directly does not touch the counter, so the count is set by hand; without
    // it the list would not reach block 32100.
    setCount(Slot::Preventivi, 32100);
    startProgram();
    forms::FlexGrid& g = list().elenco;
    // 31999 quotes and the heading make 32000. Grid row r shows block r + 101, so row 1 is block
    // 102 and row 31999 is block 32100.
    EXPECT_EQ(list().righepresenti(), 32000);
    EXPECT_EQ(g.textMatrix(1, 0), "102");
    EXPECT_EQ(g.textMatrix(31999, 0), "32100");
    EXPECT_EQ(vb::trim(g.textMatrix(31999, 1)), "32100");
    EXPECT_EQ(vb::trim(g.textMatrix(31999, 3)), "ROSSI MARIO");
    ASSERT_FALSE(host.messages().empty());
    EXPECT_EQ(host.lastMessage().text,
              "L'elenco mostra le 31999 registrazioni più recenti: 101 registrazioni meno recenti "
              "non sono elencate.");
}

TEST_F(QuoteProgram, ADeletedQuoteIsOfferedForRecoveryAndOpensNothing)
{
    putCustomer(1, "ROSSI MARIO");
    storeQuote(quoteFor(1, "1"));
    {
        vb::Err err;
        vb::Archive<amb::records::RecRigaPrev> prv(err);
        prv.open(companyFile("ambrelo.prv"));
        ASSERT_EQ(amb::archives::marcaeliminato(prv, 1, 1), std::nullopt);
    }
    startProgram();
    host.answerNext(MsgResult::No, "Preventivo eliminato: lo desideri recuperare?");
    openQuote(1);
    EXPECT_FALSE(quote().visible());
    // Answering No leaves the deletion mark in the file, so the same click asks again below.
    EXPECT_EQ(readQuote(1).eliminato, 1);
    host.answerNext(MsgResult::Yes, "Preventivo eliminato: lo desideri recuperare?");
    openQuote(1);
    EXPECT_FALSE(quote().visible());
    EXPECT_EQ(readQuote(1).eliminato, 0);
    // The row shows the customer again without the test asking for a new listing, so the recovery
    // itself refreshes the list.
    EXPECT_EQ(vb::trim(list().elenco.textMatrix(1, 3)), "ROSSI MARIO");
}

TEST_F(QuoteProgram, ReportButtonsOpenTheirReportsAndClosingShowsTheListAgain)
{
    putCustomer(1, "ROSSI MARIO");
    Preventivo p = quoteFor(1, "1");
    // A row without article, 2 x 50 with no discounts, gives the 100,00 that the third report
    // caption is checked against.
    p.righe[1] = {0, "CONSULENZA", "", 2, 50, 0, 0, 1};
    storeQuote(p);
    startProgram();
    struct Case
    {
        int button;
        const char* caption;
        const char* shown; // what the grid shows once the window is open ("" waits)
    } cases[] = {
        {3, "Elenco preventivi", "FORNITURA UFFICIO"},
        {4, "Scadenziario preventivi", "FORNITURA UFFICIO"},
        {5, "Valorizzazione preventivi", "100,00"},
        {6, "Schede clienti", "Per visualizzare il prospetto selezionare i"},
        {7, "Schede articoli", "Per visualizzare il prospetto selezionare gli"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // The flag is raised before each click to see what the button does to it: button 4 leaves
        // it at 1, the others put it back to 0.
        program->reportpronto = 1;
        list().bottone[c.button].click();
        EXPECT_EQ(program->reportpronto, c.button == 4 ? 1 : 0);
        amb::docreports::DocReport& w = program->report(c.button);
        ASSERT_TRUE(w.visible());
        EXPECT_FALSE(list().visible());
        EXPECT_EQ(w.caption(), c.caption);
        EXPECT_EQ(w.Text1[1].text(), "1");
        // The text may stand in any column, so the grid is searched cell by cell below the
        // heading. Cells are trimmed because the match is on the whole text.
        bool found = false;
        for (int r = 1; r < w.elenco.rows(); ++r)
            for (int col = 0; col < w.elenco.cols(); ++col)
                found = found || vb::trim(w.elenco.textMatrix(r, col)) == c.shown;
        EXPECT_TRUE(found);
        // Closing has to bring the list back, since the next case clicks a button on it.
        w.bottone[0].click();
        EXPECT_FALSE(w.visible());
        EXPECT_TRUE(list().visible());
    }
}

TEST_F(QuoteProgram, NewQuoteNeedsACustomer)
{
    startProgram();
    list().bottone[ambpre::bottoneNuovo].click();
    EXPECT_EQ(host.lastMessage().text, "Nessun cliente memorizzato");
    EXPECT_EQ(host.lastMessage().icon, forms::MsgIcon::Critical);
    EXPECT_FALSE(newHeader().visible());
}

TEST_F(QuoteProgram, NewQuoteHeaderProposesTheNextNumberTodayAndTheFirstCustomer)
{
    putCustomer(1, "BIANCHI SRL", [](RecCliente& c) {
        c.vettore1 = "CORRIERE";
        c.pagamento = 2;
    });
    putCustomer(2, "ROSSI MARIO");
    storeQuote(quoteFor(1, "41"));
    writeTables([](amb::archives::CodeTables& t) {
        t.setCarrier(1, "PRIMO VETTORE", "VIA A", "MILANO");
        auto term = t.paymentTerm(2);
        term.descrizione = "RIMESSA DIRETTA";
        t.setPaymentTerm(2, term);
    });
    startProgram();
    list().bottone[ambpre::bottoneNuovo].click();
    ambpre::Ambprex& x = newHeader();
    ASSERT_TRUE(x.visible());
    EXPECT_FALSE(list().visible());
    // The proposal follows the stored number and not the count of quotes: one quote numbered 41
    // gives 42, where counting would give 2.
    EXPECT_EQ(x.Text3[0].text(), "42");
    const std::string today = vb::today(install()).format();
    EXPECT_EQ(x.Text3[1].text(), today);
    EXPECT_EQ(x.Text3[2].text(), today);
    EXPECT_EQ(x.Text3[3].text(), "");
    EXPECT_EQ(x.Text2[0].text(), "BIANCHI SRL");
    // The first carrier is chosen without copying its lines over the customer's own.
    EXPECT_EQ(x.Combo3.listIndex(), 0);
    EXPECT_EQ(x.Text2[17].text(), "CORRIERE");
    // The combos list 60 and 40 entries although the test names one payment term and one carrier,
    // so an index can be matched to its table entry even among unnamed ones.
    EXPECT_EQ(x.Combo1.listCount(), 60);
    EXPECT_EQ(x.Combo3.listCount(), 40);
    // The term comes from the customer's pagamento, 2, and not from the first entry of the combo.
    EXPECT_EQ(x.Combo1.text(), "RIMESSA DIRETTA");
}

TEST_F(QuoteProgram, NewQuoteDatesMustBeExactlyDayMonthYear)
{
    putCustomer(1, "ROSSI MARIO");
    startProgram();
    list().bottone[ambpre::bottoneNuovo].click();
    ambpre::Ambprex& x = newHeader();
    // "31/02/2024" has the right shape but names no real day, while "1/03/2024" is a real day
    // without its leading zero; both are refused. The accepted pair stands last because it hides
    // the header that the refused ones need to keep working on.
    struct Case
    {
        const char* issue;
        const char* validity;
        const char* message;
    } cases[] = {
        {"1/03/2024", "01/03/2024", "La data del preventivo non è corretta"},
        {"31/02/2024", "01/03/2024", "La data del preventivo non è corretta"},
        {"01-03-2024", "01/03/2024", "La data del preventivo non è corretta"},
        {"01/03/2024", "1/3/2024", "La data di scadenza della validità del preventivo non è "
                                   "corretta"},
        // A validity before the issue is accepted: only the form is checked.
        {"01/03/2024", "01/01/2024", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.issue + std::string(" ") + c.validity);
        host.clearMessages();
        x.Text3[1].setText(c.issue);
        x.Text3[2].setText(c.validity);
        x.bottone[1].click();
        if (c.message) {
            ASSERT_EQ(host.messages().size(), 1u);
            EXPECT_EQ(host.lastMessage().text, c.message);
            EXPECT_TRUE(x.visible());
        } else {
            // The rows window of the new quote takes over; the header stays loaded.
            EXPECT_TRUE(host.messages().empty());
            EXPECT_FALSE(x.visible());
            EXPECT_TRUE(program->ambpres().visible());
        }
    }
    EXPECT_EQ(program->numscelto, 1);
}

TEST_F(QuoteProgram, NewQuoteSearchFindsByStartOfNameAndTellsAMiss)
{
    putCustomer(1, "BIANCHI SRL");
    putCustomer(2, "ROSSI MARIO");
    putCustomer(3, std::string("\xC3\xBF") + "VERDI", [](RecCliente& c) { c.eliminato = 1; });
    startProgram();
    list().bottone[ambpre::bottoneNuovo].click();
    ambpre::Ambprex& x = newHeader();
    // Lower case "ros" finds ROSSI MARIO, so case does not matter, and a hit empties the search
    // box for the next search.
    x.nome.setText("ros");
    x.b_cerca.click();
    EXPECT_EQ(x.numerocliente(), 2);
    EXPECT_EQ(x.Text2[0].text(), "ROSSI MARIO");
    EXPECT_EQ(x.nome.text(), "");
    // This edit is there to be lost: a miss keeps customer 2 but fills its fields again from the
    // file, which wipes out what was typed.
    x.Text2[1].setText("CHANGED");
    x.nome.setText("ZETA");
    x.b_cerca.click();
    EXPECT_EQ(host.lastMessage().text, "Anagrafica non trovata");
    EXPECT_EQ(x.Text2[1].text(), ""); // shown again as stored
    EXPECT_EQ(x.numerocliente(), 2);
    // A deleted customer shows without its mark, with the red label, and cannot be confirmed.
    x.HScroll1.setValue(3);
    EXPECT_EQ(x.Text2[0].text(), "VERDI");
    EXPECT_TRUE(x.label2.visible());
    // The message of the failed search is still in the host's list and would spoil the check that
    // confirming a deleted customer says nothing.
    host.clearMessages();
    x.bottone[1].click();
    EXPECT_TRUE(host.messages().empty());
}

} // namespace

// A heading or currency settings file that is there and cannot be read ends the start with
// the file named: the quotes register never shows amounts worked out on their defaults.
TEST_F(QuoteProgram, AStartOverUnreadableSettingsSaysTheFileAndEnds)
{
    // The checks themselves are in the shared helper, which is given this program's type and
    // starts it on the fixture's installation.
    ambtest::checkUnreadSettingsEndTheStart<ambpre::Program>(install());
}
