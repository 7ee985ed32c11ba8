// The "Accetta" column of the quote list and the transport dialog it opens: what is written
// to the quote, what is handed to the dialog and the rows form, and the dialog's customer and
// continuation.

#include "sales/ambpre/tests/acceptance_fixture.h"

#include "platform/testing/failing_reads.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"

namespace {

using MsgResult = forms::MsgResult;

class QuoteAcceptance : public AcceptanceTest
{
protected:
    // Quote 1 open, quote 2 accepted, quote 3 deleted.
    void storeThree()
    {
        for (int i = 0; i < 3; ++i)
            storeQuote(quote());
        auto first = readRecord<amb::records::RecRigaPrev>("ambrelo.prv", 201);
        first.evaso = 1;
        writeRecord("ambrelo.prv", 201, first);
        first = readRecord<amb::records::RecRigaPrev>("ambrelo.prv", 401);
        first.eliminato = 1;
        writeRecord("ambrelo.prv", 401, first);
    }
    std::string archive() { return readBytes(companyFile("ambrelo.prv")); }
};

TEST_F(QuoteAcceptance, ClicksThatAcceptNothingAskNothingAndWriteNothing)
{
    storeThree();
    startProgram();
    ASSERT_EQ(list().elenco.textMatrix(1, ambpre::colonnaAccetta), "clic qui");
    ASSERT_EQ(list().elenco.textMatrix(2, ambpre::colonnaAccetta), "");
    const std::string before = archive();
    struct Case
    {
        int row, col;
        const char* what;
    } cases[] = {
        {1, 0, "number"},      {1, 1, "quote number"}, {1, 2, "date"},
        {1, 3, "customer"},    {1, 4, "description"},  {1, 5, "validity"},
        {1, 8, "hidden date"}, {2, 7, "accepted"},     {3, 7, "deleted"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list().elenco.userClickCell(c.row, c.col);
        EXPECT_TRUE(host.messages().empty());
        EXPECT_TRUE(list().visible());
        EXPECT_FALSE(transport().visible());
    }
    EXPECT_EQ(archive(), before);
}

TEST_F(QuoteAcceptance, AQuoteDeletedSinceTheListWasDrawnIsOfferedForRecovery)
{
    storeQuote(quote());
    startProgram();
    auto first = readRecord<amb::records::RecRigaPrev>("ambrelo.prv", 1);
    first.eliminato = 1;
    writeRecord("ambrelo.prv", 1, first);
    host.answerNext(MsgResult::No, "Preventivo eliminato: lo desideri recuperare?");
    list().elenco.userClickCell(1, ambpre::colonnaAccetta);
    EXPECT_EQ(readQuote(1).eliminato, 1);
    host.answerNext(MsgResult::Yes, "Preventivo eliminato: lo desideri recuperare?");
    list().elenco.userClickCell(1, ambpre::colonnaAccetta);
    const auto q = readQuote(1);
    EXPECT_EQ(q.eliminato, 0);
    EXPECT_EQ(q.evaso, 0);
    EXPECT_EQ(host.messages().size(), 2u);
    EXPECT_FALSE(transport().visible());
}

TEST_F(QuoteAcceptance, NoToTheFirstQuestionWritesNothing)
{
    storeQuote(quote());
    startProgram();
    const std::string before = archive();
    clickAccept(1, MsgResult::No, MsgResult::No);
    EXPECT_EQ(archive(), before);
    EXPECT_TRUE(list().visible());
}

TEST_F(QuoteAcceptance, NoToTheDdtQuestionLeavesTheQuoteAcceptedAndEveryOtherByteAsItWas)
{
    storeQuote(quote());
    storeQuote(quote());
    startProgram();
    const std::string before = archive();
    clickAccept(1, MsgResult::Yes, MsgResult::No);
    const std::string after = archive();
    ASSERT_EQ(after.size(), before.size());
    // The accepted mark is bytes 240-241 of the block's first record.
    std::string expected = before;
    expected[240] = 1;
    expected[241] = 0;
    EXPECT_EQ(after, expected);
    EXPECT_TRUE(list().visible());
    EXPECT_FALSE(transport().visible());
    // The list is not drawn again: the cell still offers the acceptance, and a second click
    // asks both questions again, writing nothing more when the DDT is declined again.
    EXPECT_EQ(list().elenco.textMatrix(1, ambpre::colonnaAccetta), "clic qui");
    clickAccept(1, MsgResult::Yes, MsgResult::No);
    EXPECT_EQ(host.messages().size(), 4u);
    EXPECT_EQ(archive(), expected);
    EXPECT_FALSE(transport().visible());
    // Drawn again, the list shows the acceptance; its cell asks nothing more.
    list().elencapreventivi();
    EXPECT_EQ(list().elenco.textMatrix(1, 5), "EVASO");
    EXPECT_EQ(list().elenco.textMatrix(1, ambpre::colonnaAccetta), "");
    list().elenco.userClickCell(1, ambpre::colonnaAccetta);
    EXPECT_EQ(host.messages().size(), 4u);
}

TEST_F(QuoteAcceptance, AnArchiveThatCannotBeWrittenIsNamedAndNothingFollows)
{
    storeQuote(quote());
    startProgram();
    // Read, but no longer written.
    program->files().prv.close();
    ASSERT_TRUE(program->files().prv.open(companyFile("ambrelo.prv"), vb::Access::Read));
    host.answerNext(MsgResult::Yes, "Confermi l'accettazione del preventivo");
    list().elenco.userClickCell(1, ambpre::colonnaAccetta);
    // The acceptance is refused naming the file; nothing follows it.
    ASSERT_EQ(host.messages().size(), 2u);
    EXPECT_NE(host.messages()[1].text.find(companyFile("ambrelo.prv")), std::string::npos)
        << host.messages()[1].text;
    EXPECT_EQ(host.messages()[1].icon, forms::MsgIcon::Critical);
    EXPECT_TRUE(list().visible());
    EXPECT_FALSE(transport().visible());
    EXPECT_EQ(vb::trim(list().elenco.textMatrix(1, 0)), "1");
    EXPECT_FALSE(program->err());
    EXPECT_EQ(readQuote(1).evaso, 0);
}

// A quote that cannot be read when its cell is clicked is said naming the archive; nothing is
// asked, nothing written (an empty record read in its place was accepted as a quote).
TEST_F(QuoteAcceptance, AQuoteThatCannotBeReadWhenClickedIsSaidAndNothingIsAsked)
{
    storeQuote(quote());
    startProgram();
    const std::string before = readBytes(companyFile("ambrelo.prv"));
    ambtest::failReads(program->files().prv.file());
    host.clearMessages();
    list().elenco.userClickCell(1, ambpre::colonnaAccetta);
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_NE(host.lastMessage().text.find(companyFile("ambrelo.prv")), std::string::npos)
        << host.lastMessage().text;
    EXPECT_TRUE(list().visible());
    EXPECT_FALSE(transport().visible());
    EXPECT_FALSE(program->files().prv.file().err());
    EXPECT_EQ(readBytes(companyFile("ambrelo.prv")), before);
}

TEST_F(QuoteAcceptance, YesToTheDdtFillsTheTransportDialogAndTheHiddenRows)
{
    storeQuote(quote());
    startProgram();
    clickAccept(1, MsgResult::Yes, MsgResult::Yes);
    EXPECT_EQ(readQuote(1).evaso, 1);
    EXPECT_EQ(program->numscelto, 1);
    EXPECT_EQ(program->clientepreventivo, 2);
    EXPECT_EQ(program->reportpronto, 0);
    EXPECT_FALSE(list().visible());
    ASSERT_TRUE(transport().visible());
    EXPECT_FALSE(rows().visible());
    ambpre::Ambprec& d = transport();
    // The customer's boxes trimmed; the offices and carrier as stored with the quote.
    EXPECT_EQ(d.Text2[0].text(), "ROSSI MARIO");
    EXPECT_EQ(d.Text2[1].text(), "DI ROSSI");
    EXPECT_EQ(d.Text2[16].text(), "rossi@example.it");
    const char* const fromQuote[] = {"SEDE AMM 1", "SEDE AMM 2", "VIA AMM 3", "20100", "MILANO"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(d.Text2[8 + i].text(), fromQuote[i]);
    EXPECT_EQ(d.Text2[17].text(), "VETTORE 1");
    EXPECT_EQ(d.Text2[19].text(), "VETTORE 3");
    // The hidden grid: numbers as plain text with a point, the unit weight of article rows;
    // no order row is the origin of a quote's line.
    const forms::FlexGrid& g = rows().elenco;
    ASSERT_EQ(g.rows(), 200);
    ASSERT_EQ(g.cols(), 10);
    const std::vector<std::string> row0 = {
        "1", vb::padRight("VITI A TESTA PIANA", 50), "2.5", "5", "0", "10", "2", "PZ", "1.25", ""};
    const std::vector<std::string> row1 = {
        "0", std::string(40, 'D') + "0123456789", "0", "0", "0", "0", "1", "  ", "", ""};
    for (int c = 0; c < 10; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(g.textMatrix(0, c), row0[static_cast<size_t>(c)]);
        EXPECT_EQ(g.textMatrix(1, c), row1[static_cast<size_t>(c)]);
    }
    EXPECT_EQ(g.textMatrix(2, 8), "3");
    EXPECT_EQ(g.textMatrix(199, 0), "0");
    EXPECT_TRUE(rows().prezz[0].value());
}

// The DDT of an accepted quote takes its rows' unit weights from their articles: an article
// that cannot be read then is said naming its file and no DDT is begun (no weight from an empty
// record); nothing but the acceptance is written. Readable again, the next quote's DDT begins.
TEST_F(QuoteAcceptance, AnArticleThatCannotBeReadBeginsNoDdt)
{
    storeQuote(quote());
    storeQuote(quote());
    startProgram();
    const auto others = [this] {
        return readBytes(companyFile("ambrelo.tot")) + "|" + readBytes(companyFile("ambrelo.art")) +
               "|" + readBytes(companyFile("ambrelo.bol")) + "|" +
               readBytes(companyFile("ambrelo.mag"));
    };
    const std::string before = others();
    vb::RandomFile& art = program->files().art.file();
    ambtest::failReads(art);
    host.clearMessages();
    host.setAutoAcknowledge(true);
    clickAccept(1, MsgResult::Yes, MsgResult::Yes);
    ASSERT_EQ(host.messages().size(), 3u); // the two questions, then the failure
    EXPECT_NE(host.lastMessage().text.find(companyFile("ambrelo.art")), std::string::npos)
        << host.lastMessage().text;
    EXPECT_FALSE(transport().visible());
    EXPECT_FALSE(rows().visible());
    EXPECT_TRUE(list().visible());
    EXPECT_FALSE(art.err());
    EXPECT_EQ(others(), before);
    ASSERT_TRUE(art.open(art.path())); // reads again
    host.setAutoAcknowledge(false);
    clickAccept(2, MsgResult::Yes, MsgResult::Yes);
    ASSERT_TRUE(transport().visible());
    EXPECT_EQ(rows().elenco.textMatrix(0, 8), "1.25");
}

TEST_F(QuoteAcceptance, AQuoteWithoutCustomerGoesToCustomerOne)
{
    storeQuote(quote(0));
    startProgram();
    clickAccept(1, MsgResult::Yes, MsgResult::Yes);
    EXPECT_EQ(program->clientepreventivo, 1);
    EXPECT_EQ(transport().Text2[0].text(), "BIANCHI SRL");
    EXPECT_EQ(transport().HScroll1.value(), 1);
}

TEST_F(QuoteAcceptance, ThePriceChoiceStoredWithTheQuoteSelectsTheRowsFormsOption)
{
    struct Case
    {
        const char* testo3;
        bool prezzo1, prezzo2;
    } cases[] = {{"   0", true, false},
                 {"    ", true, false},
                 {"   A", true, false},
                 {"   1", false, true},
                 {"   2", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.testo3);
        storeQuote(quote());
        auto third = readRecord<amb::records::RecRigaPrev>("ambrelo.prv", 3);
        third.testo3 = c.testo3;
        writeRecord("ambrelo.prv", 3, third);
        startProgram();
        clickAccept(1, MsgResult::Yes, MsgResult::Yes);
        EXPECT_EQ(rows().prezz[0].value(), c.prezzo1);
        EXPECT_EQ(rows().prezz[1].value(), c.prezzo2);
        program.reset();
        setCount(Slot::Preventivi, 0);
    }
}

class TransportDialog : public AcceptanceTest
{
protected:
    void SetUp() override
    {
        AcceptanceTest::SetUp();
        putCustomer(3, "VERDI SPA", [](amb::records::RecCliente& c) { c.nomesec1 = "VERDI 2"; });
        putCustomer(4, "CANCELLATO", [](amb::records::RecCliente& c) { c.eliminato = 1; });
        auto ddt = readRecord<amb::records::RecContatore>("ambrelo.tot", 12);
        ddt.lastNumber = 44;
        writeRecord("ambrelo.tot", 12, ddt);
        storeQuote(quote());
        startProgram();
        clickAccept(1, MsgResult::Yes, MsgResult::Yes);
    }
};

TEST_F(TransportDialog, ActivationProposesTheNextDdtTodayAndTheListsOnTheQuotesCustomer)
{
    ambpre::Ambprec& d = transport();
    EXPECT_EQ(d.caption(), "Emissione DDT");
    EXPECT_EQ(d.Text3[ambpre::casellaNumeroDdt].text(), "45");
    EXPECT_EQ(d.Text3[ambpre::casellaDataDdt].text(), vb::today(install()).format());
    EXPECT_EQ(d.Text3[ambpre::casellaColli].text(), "");
    EXPECT_EQ(d.Text3[ambpre::casellaPeso].text(), "");
    // The transport starts today, at the time the dialog opened, as in every DDT header.
    EXPECT_EQ(d.Text3[ambpre::casellaDataTrasporto].text(), vb::today(install()).format());
    EXPECT_EQ(vb::len(d.Text3[ambpre::casellaOraTrasporto].text()), 5);
    ASSERT_EQ(d.Combo1.listCount(), 40);
    EXPECT_EQ(d.Combo1.list(0), "VENDITA");
    EXPECT_EQ(d.Combo1.list(1), "RESO");
    ASSERT_EQ(d.Combo2.listCount(), 40);
    EXPECT_EQ(d.Combo2.list(0), "SCATOLE");
    const std::vector<std::string> porto = {"Porto franco", "Porto assegnato",
                                            "Addebito in fattura", ""};
    const std::vector<std::string> trasporto = {"Mittente", "Destinatario", "Vettore", ""};
    ASSERT_EQ(d.Combo4[0].listCount(), 4);
    ASSERT_EQ(d.Combo4[1].listCount(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(d.Combo4[0].list(i), porto[static_cast<size_t>(i)]);
        EXPECT_EQ(d.Combo4[1].list(i), trasporto[static_cast<size_t>(i)]);
    }
    // Every list starts on its first entry, the carrier's without touching the carrier boxes.
    for (const forms::ComboBox* list :
         {&d.Combo1, &d.Combo2, &d.Combo3, &d.Combo4[0], &d.Combo4[1]})
        EXPECT_EQ(list->listIndex(), 0) << list->name();
    // The bar stands on the quote's customer and the boxes keep what the quote gave.
    EXPECT_EQ(d.HScroll1.value(), 2);
    EXPECT_EQ(d.numerocliente(), 2);
    EXPECT_EQ(d.Text2[8].text(), "SEDE AMM 1");
    EXPECT_EQ(d.Text2[17].text(), "VETTORE 1");
}

TEST_F(TransportDialog, ContinuaTakesTheCustomerShownIntoTheRowsForm)
{
    ambpre::Ambprec& d = transport();
    program->reportpronto = 1;
    d.HScroll1.setValue(3);
    EXPECT_EQ(d.Text2[0].text(), "VERDI SPA");
    EXPECT_EQ(d.Text2[8].text(), "VERDI 2");
    d.bottone[1].click();
    EXPECT_EQ(program->numscelto, 3);
    EXPECT_EQ(program->reportpronto, 0);
    // The movements stay the quote's customer's.
    EXPECT_EQ(program->clientepreventivo, 2);
    EXPECT_FALSE(d.visible());
    EXPECT_TRUE(d.loaded());
    EXPECT_TRUE(rows().visible());
}

TEST_F(TransportDialog, TheNameSearchAndTheCarrierListChangeTheBoxes)
{
    ambpre::Ambprec& d = transport();
    d.nome.setText("verdi");
    d.b_cerca.click();
    EXPECT_EQ(d.HScroll1.value(), 3);
    EXPECT_EQ(d.Text2[0].text(), "VERDI SPA");
    EXPECT_EQ(d.numerocliente(), 3);
    // The carrier list fills the usual-carrier lines without touching the transport lists; it
    // starts on its first carrier, so another one is chosen before coming back to it.
    d.Combo1.setListIndex(1);
    d.Combo3.setListIndex(1);
    d.Combo3.setListIndex(0);
    EXPECT_EQ(d.Text2[17].text(), "CORRIERE RAPIDO");
    EXPECT_EQ(d.Text2[19].text(), "MILANO");
    EXPECT_EQ(d.Combo1.listIndex(), 1);
    d.bottone[1].click();
    EXPECT_EQ(program->numscelto, 3);
}

TEST_F(TransportDialog, ADeletedCustomerCannotBeTaken)
{
    ambpre::Ambprec& d = transport();
    d.HScroll1.setValue(4);
    d.bottone[1].click();
    EXPECT_TRUE(d.visible());
    EXPECT_FALSE(rows().visible());
    EXPECT_EQ(program->numscelto, 1);
}

TEST_F(TransportDialog, TheCloseBoxGoesBackToTheListTheQuoteStayingAccepted)
{
    transport().userClose();
    EXPECT_FALSE(transport().visible());
    EXPECT_TRUE(list().visible());
    EXPECT_EQ(readQuote(1).evaso, 1);
}

} // namespace
