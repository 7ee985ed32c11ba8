// The issuing program's start, its tables and the customer choice that starts a document.

#include "sales/ambemf/tests/ambemf_fixture.h"

#include "common/ambsel/ambsel.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/unreadable_file.h"
#include "platform/vb/date.h"
#include "platform/vb/working_date.h"

namespace {

using amb::records::RecCliente;

TEST_F(IssueProgram, AWrongLaunchTokenEndsSilentlyAndTheOlderOneSaysSo)
{
    // A text that is not the launch token stops the start before the archives are opened, and no
    // message is shown.
    startProgram("XXXXXX000");
    EXPECT_TRUE(host.messages().empty());
    EXPECT_FALSE(program->files().fte.isOpen());
    program.reset();
    const auto tokens = amb::launch::readTokens(install());
    startProgram(tokens.older + "000");
    EXPECT_EQ(host.lastMessage().text,
              "Questo modulo non è compatibile con la versione di Ambrelo in esecuzione");
    EXPECT_FALSE(program->files().cli.isOpen());
}

TEST_F(IssueProgram, TheBareTokenRunsCompanyZeroWithEveryArchiveOpen)
{
    const auto tokens = amb::launch::readTokens(install());
    // With no company digits after the token the company is 0.
    startProgram(tokens.current);
    EXPECT_TRUE(host.messages().empty());
    EXPECT_EQ(program->codazienda, 0);
    ambemf::IssueFiles& f = program->files();
    EXPECT_TRUE(f.tot.isOpen());
    for (const vb::RandomFile* file :
         {&f.cli.file(), &f.src.file(), &f.fte.file(), &f.f2e.file(),
          &f.ric.file(), &f.art.file(), &f.sra.file(), &f.mag.file(), &f.srb.file(),
          &f.bol.file(), &f.age.file(), &f.prv.file(), &f.prx.file(), &f.con.file(),
          &f.gio.file(), &f.blocchiArticoli})
        EXPECT_TRUE(file->isOpen());
    // Proves that the settings were loaded too, not just the archives opened.
    EXPECT_EQ(program->settings().config[19], "0");
    EXPECT_TRUE(customers().visible());
}

TEST_F(IssueProgram, CompanySevenOpensItsOwnFolder)
{
    installation().addCompany(7, "SETTE SRL");
    // The arguments carry the company next to the token; company 7 then works in a folder whose
    // name ends in its three digits, 007.
    startProgram(amb::launch::moduleArguments(amb::launch::readTokens(install()), 7));
    EXPECT_EQ(program->codazienda, 7);
    EXPECT_NE(program->files().fte.path().find("ambaz0.007"), std::string::npos);
}

TEST_F(IssueProgram, TransportListsComeFromTheTablesAndACarrierStarKeepsItsBox)
{
    writeTables([](amb::archives::CodeTables& t) {
        t.setWarehouseReason(1, "VENDITA");
        t.setGoodsAppearance(2, "SCATOLE");
        t.setCarrier(3, "BRUNI TRASPORTI", "*", "MILANO");
    });
    putCustomer(1, "ROSSI MARIO", [](RecCliente& c) {
        c.vettore1 = "PROPRIO";
        c.vettore2 = "VIA DEI MILLE";
    });
    startProgram();
    ambemf::Ambemf& f = customers();
    // Each list holds all 40 codes, blank ones included, so code n sits at index n - 1: goods
    // appearance 2 is entry 1 and carrier 3 is entry 2.
    ASSERT_EQ(f.Combo1.listCount(), 40);
    ASSERT_EQ(f.Combo2.listCount(), 40);
    ASSERT_EQ(f.Combo3.listCount(), 40);
    EXPECT_EQ(f.Combo1.list(0), "VENDITA");
    EXPECT_EQ(f.Combo2.list(1), "SCATOLE");
    EXPECT_EQ(f.Combo3.list(2), "BRUNI TRASPORTI");
    // Loading the list chose no carrier and left the customer's.
    EXPECT_EQ(f.Combo3.listIndex(), -1);
    EXPECT_EQ(f.Text2[17].text(), "PROPRIO");
    // Carrier 3 has "*" for its address, so choosing it replaces the name and the city and leaves
    // the customer's own "VIA DEI MILLE" in the middle box.
    f.Combo3.setListIndex(2);
    EXPECT_EQ(f.Text2[17].text(), "BRUNI TRASPORTI");
    EXPECT_EQ(f.Text2[18].text(), "VIA DEI MILLE");
    EXPECT_EQ(f.Text2[19].text(), "MILANO");
}

TEST_F(IssueProgram, TheShippingDataStartFromTodayAndTheFirstCustomer)
{
    putCustomer(1, "ALFA SRL");
    putCustomer(2, "BETA SPA");
    startProgram();
    ambemf::Ambemf& f = customers();
    EXPECT_EQ(f.Text3[4].text(), vb::today(install()).format());
    EXPECT_EQ(f.Text3[5].text().size(), 5u);
    EXPECT_EQ(f.Text3[6].text(), "Scarico per vendita diretta");
    EXPECT_TRUE(f.sped[0].value());
    EXPECT_EQ(f.Text2[0].text(), "ALFA SRL");
    EXPECT_EQ(f.clienteattuale(), 1);
}

TEST_F(IssueProgram, NameSearchFindsOrSaysNotFoundAndEmptiesTheBox)
{
    putCustomer(1, "ALFA SRL");
    putCustomer(2, "BETA SPA");
    startProgram();
    ambemf::Ambemf& f = customers();
    // Part of the name in lower case is enough to find "BETA SPA".
    f.nome.setText("bet");
    f.cercanome();
    EXPECT_EQ(f.clienteattuale(), 2);
    EXPECT_EQ(f.nome.text(), "");
    // A failed search empties the box like a successful one, but customer 2 stays the current one.
    f.nome.setText("ZETA");
    f.cercanome();
    EXPECT_EQ(host.lastMessage().text, "Anagrafica non trovata");
    EXPECT_EQ(f.clienteattuale(), 2);
    EXPECT_EQ(f.Text2[0].text(), "BETA SPA");
    EXPECT_EQ(f.nome.text(), "");
}

TEST_F(IssueProgram, TheSelectionListAnswersCallerFourWithThePickedCustomer)
{
    putCustomer(1, "ALFA SRL");
    putCustomer(2, "BETA SPA");
    putCustomer(3, "GAMMA SNC");
    startProgram();
    customers().b_lista.click();
    ASSERT_TRUE(program->ambsel().visible());
    // While the list is open `chiamante` tells who asked for it; once the pick has been taken over
    // it is back to 0, so a later activation does not take the same pick again.
    EXPECT_EQ(program->chiamante, ambemf::codiceAmbemf);
    program->ambsel().elenco.userClickCell(3, 0);
    EXPECT_EQ(program->chiamante, 0);
    EXPECT_EQ(customers().Text2[0].text(), "GAMMA SNC");
    EXPECT_EQ(customers().clienteattuale(), 3);
    EXPECT_EQ(customers().nome.text(), "");
}

TEST_F(IssueProgram, ThePublicAdministrationButtonFollowsTheCustomerFlag)
{
    struct Case
    {
        std::string flag;
        bool shown;
    };
    // The flag is a text, and a blank counts as not set, just like "0". The program is started
    // again for each case so that the customer is read with its new flag.
    for (const Case& c : {Case{"1", true}, Case{"0", false}, Case{" ", false}}) {
        putCustomer(1, "COMUNE DI PRATO", [&](RecCliente& r) { r.pa = c.flag; });
        startProgram();
        EXPECT_EQ(customers().bottone[ambemf::bottoneFatturaPA].visible(), c.shown) << c.flag;
        program.reset();
    }
}

TEST_F(IssueProgram, ADeletedCustomerIsShownMarkedAndStartsNothing)
{
    // The deleted customer's stored name begins with the byte 0xFF, which the window leaves out of
    // the name it shows; the deletion is told by `label2` instead.
    putCustomer(1, "\xff"
                   "ROSSI MARIO",
                [](RecCliente& r) { r.eliminato = 1; });
    startProgram();
    EXPECT_TRUE(customers().label2.visible());
    EXPECT_EQ(customers().Text2[0].text(), "ROSSI MARIO");
    startDocument();
    EXPECT_TRUE(customers().visible());
    EXPECT_FALSE(rows().visible());
}

// A customer that cannot be read as the bar moves onto it is said naming its file, shows nothing
// and starts no document; readable again, it is shown and starts one.
TEST_F(IssueProgram, ACustomerThatCannotBeReadIsSaidAndStartsNothing)
{
    putCustomer(1, "BIANCHI SPA");
    putCustomer(2, "ROSSI MARIO");
    startProgram();
    ASSERT_EQ(customers().Text2[0].text(), "BIANCHI SPA");
    vb::RandomFile& cli = program->files().cli.file();
    // Reads are made to fail after the start, when customer 1 has already been shown, so the
    // failing read is the one caused by moving the bar.
    ambtest::failReads(cli);
    host.clearMessages();
    customers().HScroll1.setValue(2);
    EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile("ambrelo.cli")));
    // The boxes are emptied instead of keeping BIANCHI SPA, which would otherwise be on show while
    // the bar stands on customer 2.
    EXPECT_EQ(customers().Text2[0].text(), "");
    startDocument();
    EXPECT_TRUE(customers().visible());
    EXPECT_FALSE(rows().visible());

    ASSERT_TRUE(cli.open(cli.path())); // reads again
    // The bar already stands on 2, so it goes back to 1 first; otherwise setting 2 would change
    // nothing and the customer would not be read again.
    customers().HScroll1.setValue(1);
    host.clearMessages();
    customers().HScroll1.setValue(2);
    EXPECT_TRUE(host.messages().empty()) << host.lastMessage().text;
    EXPECT_EQ(customers().Text2[0].text(), "ROSSI MARIO");
    startDocument();
    EXPECT_TRUE(rows().visible());
    EXPECT_EQ(doc().numcliente, 2);
}

TEST_F(IssueProgram, EachKindButtonStartsItsDocument)
{
    struct Case
    {
        int button;
        int16_t progressivopa;
        std::string caption;
    };
    // The electronic-invoice button is shown just for a customer with this flag, and the same
    // customer serves all three kinds.
    putCustomer(1, "COMUNE DI PRATO", [](RecCliente& r) { r.pa = "1"; });
    for (const Case& c : {Case{ambemf::bottoneFattura, -1, "Emissione fattura"},
                          Case{ambemf::bottoneNotaCredito, -1, "Emissione nota credito"},
                          Case{ambemf::bottoneFatturaPA, 0, "Emissione fatturaPA"}}) {
        startProgram();
        startDocument(c.button);
        // The kind is the index of the button pressed, so the two can be compared directly.
        EXPECT_EQ(doc().tipodocumento, c.button);
        EXPECT_EQ(doc().numcliente, 1);
        EXPECT_EQ(doc().progressivopa, c.progressivopa);
        EXPECT_EQ(doc().riepilogopa, 0);
        EXPECT_FALSE(customers().visible());
        EXPECT_TRUE(rows().visible());
        EXPECT_EQ(rows().caption(), c.caption);
        // The composition window has done its starting work and marked it, so showing it again
        // does not begin another document.
        EXPECT_EQ(doc().attivazione, 1);
        program.reset();
    }
}

} // namespace
