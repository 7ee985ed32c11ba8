// The body and header windows of a fee note: the amounts "Conferma" works out and hands to the
// header, services from the table, the customer's service sheet, the header's due dates and
// instalments, its checks and the steps its buttons hand back.

#include "sales/ambemp/tests/ambemp_fixture.h"

#include "common/archives/services_table.h"
#include "common/records/service_sheet.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/unreadable_file.h"
#include "platform/vb/strings.h"
#include "sales/ambemp/ambempt.h"
#include "sales/ambemp/ambempx.h"

#include <string>
#include <vector>

namespace {

using amb::archives::CodeTables;
using amb::records::RecScheda;

// Starts a document of a given kind on known tables. VAT code 1 has VAT, withholding and C.P.,
// code 2 has VAT alone and code 3 has a zero rate, so a test picks the code that keeps its sums
// simple. Prints are declined from the start, so a confirmed document runs through without paper
// or PDF.
class FeeDocument : public FeeProgram
{
public:
    void SetUp() override
    {
        writeTables([](CodeTables& t) {
            t.setVatCodeIssued(1, {"22", "20", "0", "4", ""});
            t.setVatCodeIssued(2, {"22", "", "", "", ""});
            t.setVatCodeIssued(3, {"0", "", "", "", ""});
            t.setPaymentTerm(1, {"Rimessa diretta", "000000000000000000N0002"});
            t.setPaymentTerm(2, {"30 60 90", "001002003000000000 0001"});
            t.setPaymentTerm(3, {"30 fine mese al 10", "001000000000000000F0100"});
        });
        putCustomer(1, "BIANCHI LUCA");
        putCustomer(2, "ROSSI MARIO");
        putCustomer(3, "VERDI ANNA");
        declinePrints();
    }
    ambemp::Ambempx& rows() { return program->ambempx(); }
    ambemp::Ambempt& header() { return program->ambempt(); }
    // A new document of kind button `button` for customer n.
    void start(long n, int button = ambemp::bottoneParcella)
    {
        startProgram();
        program->settings().config[1] = "1";
        // The names are stored in alphabetical order, so place n on the bar is also customer
        // record n.
        customers().HScroll1.setValue(static_cast<int>(n));
        customers().bottone[button].click();
        // A failed ASSERT leaves only this helper, not the test that called it; the test goes on
        // with its next line.
        ASSERT_TRUE(rows().visible());
    }
    void writeSheet(long cliente, int entry, const std::string& description, double onorari = 0)
    {
        RecScheda v;
        v.data = "01/02/2024";
        v.descrizione = description;
        v.onorari = onorari;
        // The mark makes the record an entry of the sheet. One written without it is passed over
        // by the import, even if it has a description.
        v.marcatore = RecScheda::voce;
        writeRecord("ambrelo.sch", RecScheda::record(cliente, entry), v);
    }
};

// With code 1 on fees of 1,000: C.P. 4% is 40; VAT 22% is 220 on the fees and 8.80 on the
// contribution; withholding is 20% of 1,040, so the contribution is part of its base: 208. The
// total is 1,000 + 40 + 228.80 = 1,268.80, and the amount due is that less 208, or 1,060.80.
TEST_F(FeeDocument, ConfirmingWorksOutContributionVatAndWithholdingForTheHeader)
{
    start(2);
    rows().prezzo[0].setText("1000");
    EXPECT_EQ(rows().tota[2].caption(), "1.000,00 ");
    rows().comando[ambemp::comandoConferma].click();
    const amb::docedit::ScomposizioneParcella& t = program->totali;
    EXPECT_DOUBLE_EQ(t.previdenziale, 40);
    EXPECT_DOUBLE_EQ(t.ivaOnorari, 220);
    EXPECT_DOUBLE_EQ(t.ivaPrevidenziale, 8.8);
    EXPECT_DOUBLE_EQ(t.ritenuta, 208);
    EXPECT_DOUBLE_EQ(t.totale(), 1268.8);
    EXPECT_DOUBLE_EQ(t.netto(), 1060.8);
    ASSERT_TRUE(header().visible());
    EXPECT_FALSE(rows().visible());
    EXPECT_EQ(header().total[0].caption(), "1.268,80 ");
    EXPECT_EQ(header().total[1].caption(), "208,00 ");
    EXPECT_EQ(header().total[3].caption(), "1.060,80 ");
    EXPECT_DOUBLE_EQ(header().importodovuto(), 1060.8);
    EXPECT_EQ(header().caption(), "Emissione parcella");
}

TEST_F(FeeDocument, ADocumentWithoutAmountsGoesBackToTheCustomerWindow)
{
    start(2);
    // A description alone does not make a document: with every amount at zero "Conferma" opens no
    // header and the customer window comes back.
    rows().ds[0].setText("CONSULENZA");
    rows().comando[ambemp::comandoConferma].click();
    EXPECT_FALSE(header().visible());
    EXPECT_TRUE(customers().visible());
}

TEST_F(FeeDocument, AServiceFillsARowForEachLineWithItsAmountsOnTheLast)
{
    amb::archives::TabellaServizi tabella{};
    const std::string parola(60, 'X');
    std::string lunga;
    // Twelve words of nine letters and eleven spaces make 119 characters; the "Z" added below
    // lengthens the last word to ten. Five words take 49 characters and a sixth would need 59, so
    // rows of 50 hold five, five and two words.
    for (int i = 0; i < 12; ++i)
        lunga += (i ? " " : "") + std::string(9, static_cast<char>('A' + i));
    ASSERT_EQ(lunga.size(), 119u);
    // After the code and the description come advances, expenses and fees, as the amounts checked
    // below show.
    tabella[0] = {"LUNGA", lunga + "Z", "", "10", "300"};
    tabella[1] = {"PAROLA", parola, "", "", "50"};
    tabella[2] = {"BREVE", "Consulenza", "1.234,5", "", "100,5"};
    vb::Err err;
    ASSERT_TRUE(amb::archives::scriviservizi(err, companyFile("ambrelo.tpr"), tabella));
    start(2);
    ASSERT_EQ(rows().List1.list(0), "LUNGA");

    rows().artic[0].setText("05/03/2024");
    // The focus tells the list which row to fill: artic[0] is row 1 while the bar is at the top.
    // The service then runs on into the rows below.
    rows().artic[0].setFocus();
    rows().List1.setListIndex(0);
    rows().List1.Click();
    const std::vector<std::string> righe = {vb::trim(rows().riga(1).descrizione),
                                            vb::trim(rows().riga(2).descrizione),
                                            vb::trim(rows().riga(3).descrizione)};
    for (const std::string& r : righe)
        EXPECT_LE(r.size(), 50u);
    // A break falls on a space, which is dropped; joining the rows with one space each must give
    // back the text whole: 49 + 1 + 49 + 1 + 20 = 120 characters.
    EXPECT_EQ(righe[0] + " " + righe[1] + " " + righe[2], lunga + "Z");
    EXPECT_EQ(vb::trim(rows().riga(1).data), "05/03/2024"); // the date stays
    // Row 1 carries text only. The amounts stand once, on row 3, where the description ends;
    // repeated on each row they would be billed three times.
    EXPECT_DOUBLE_EQ(rows().riga(1).onorari, 0);
    EXPECT_DOUBLE_EQ(rows().riga(3).spese, 10);
    EXPECT_DOUBLE_EQ(rows().riga(3).onorari, 300);

    // A first word longer than a row is cut at the row's width.
    rows().artic[4].setFocus();
    rows().List1.setListIndex(1);
    rows().List1.Click();
    // Sixty letters without a space have no place to break, so the first 50 fill row 5 and the
    // other 10 go to row 6, which as the last one takes the 50 of fees.
    EXPECT_EQ(vb::trim(rows().riga(5).descrizione), std::string(50, 'X'));
    EXPECT_EQ(vb::trim(rows().riga(6).descrizione), std::string(10, 'X'));
    EXPECT_DOUBLE_EQ(rows().riga(6).onorari, 50);

    // Amounts typed the Italian way are read as the service sheets read them.
    rows().artic[6].setFocus();
    rows().List1.setListIndex(2);
    rows().List1.Click();
    EXPECT_EQ(vb::trim(rows().riga(7).descrizione), "Consulenza");
    // The point groups thousands and the comma marks the decimals: "1.234,5" is 1234.5, not 1.234.
    EXPECT_DOUBLE_EQ(rows().riga(7).anticipazioni, 1234.5);
    EXPECT_DOUBLE_EQ(rows().riga(7).onorari, 100.5);
}

TEST_F(FeeDocument, TheSheetOfTheCustomerFollowsTheLastDescribedRow)
{
    // Each customer has 200 records, so customer 3 has 401 to 600. Entries 201 and 601 belong to
    // the customers on either side and would show up in the rows if the range were wrong.
    writeSheet(2, 1, "ALTRO CLIENTE");   // record 201: customer 2's sheet
    writeSheet(3, 1, "SOPRALLUOGO", 80); // record 401
    writeSheet(3, 3, "RELAZIONE", 120);  // record 403: entry 2 left a gap
    writeSheet(4, 1, "ULTIMO");          // record 601: customer 4's
    RecScheda senzaMarca;
    senzaMarca.descrizione = "NON MEMORIZZATA";
    writeRecord("ambrelo.sch", RecScheda::record(3, 2), senzaMarca);
    start(3);
    // The last described row is row 2, so entry n of the sheet goes to row 2 + n: entry 1 to row
    // 3, entry 3 to row 5. The unmarked entry 2 still keeps its place, which leaves row 4 without
    // a description.
    rows().ds[1].setText("INCARICO");
    rows().spese[3].setText("5"); // amounts without a description do not count as used
    rows().comando[ambemp::comandoScheda].click();
    EXPECT_EQ(vb::trim(rows().riga(3).descrizione), "SOPRALLUOGO");
    EXPECT_EQ(vb::trim(rows().riga(3).data), "01/02/2024");
    EXPECT_DOUBLE_EQ(rows().riga(3).onorari, 80);
    EXPECT_EQ(vb::trim(rows().riga(4).descrizione), "");
    EXPECT_EQ(vb::trim(rows().riga(5).descrizione), "RELAZIONE");
    EXPECT_EQ(vb::trim(rows().riga(6).descrizione), "");
    EXPECT_EQ(rows().ds[2].text(), "SOPRALLUOGO");
    // The fees add up to 80 + 120: the totals are worked out again after the import, and nothing
    // of the neighbouring sheets is in them.
    EXPECT_EQ(rows().tota[2].caption(), "200,00 ");
    EXPECT_TRUE(host.messages().empty());
}

TEST_F(FeeDocument, SheetEntriesBeyondTheLastRowAreLeftOutAndSaid)
{
    for (int e : {1, 2, 3})
        writeSheet(3, e, "VOCE " + std::to_string(e));
    start(3);
    // With the bar at 189 the first line shown is row 189, so ds[10] is row 199. One row is left
    // for three entries: the first takes row 200 and the other two are counted in the message.
    rows().VScroll1.setValue(189);
    rows().ds[10].setText("PENULTIMA"); // row 199
    rows().comando[ambemp::comandoScheda].click();
    EXPECT_EQ(vb::trim(rows().riga(199).descrizione), "PENULTIMA");
    EXPECT_EQ(vb::trim(rows().riga(200).descrizione), "VOCE 1");
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.lastMessage().text, "2 voci della scheda prestazioni non sono state "
                                       "importate: il documento non ha più righe libere.");
}

// The customer is read as the bar moves onto it, as the document starts and as the header
// opens: one that cannot be read then is said naming its file and the step does not go on (no
// document, no header for an empty customer); readable again, it does.
TEST_F(FeeDocument, ACustomerThatCannotBeReadIsSaidAndTheStepDoesNotGoOn)
{
    enum class Momento { Barra, Documento, Testata };
    const struct
    {
        const char* what;
        Momento momento;
    } cases[] = {
        {"as the bar moves", Momento::Barra},
        {"as the document starts", Momento::Documento},
        {"as the header opens", Momento::Testata},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startProgram();
        program->settings().config[1] = "1";
        vb::RandomFile& cli = program->files().cli.file();
        // The bytes are kept to be compared after the failed step: a step that stops must leave
        // the file of issued documents as it was.
        const std::string fte = readBytes(companyFile("ambrelo.fte"));
        // Except where the move itself is under test, the customer is reached while the file still
        // reads, so that the failure falls on the later step alone.
        if (c.momento != Momento::Barra)
            customers().HScroll1.setValue(2);
        if (c.momento == Momento::Testata) {
            customers().bottone[ambemp::bottoneParcella].click();
            ASSERT_TRUE(rows().visible());
            rows().prezzo[0].setText("100");
        }
        // From here the open customer file fails its reads. The messages are cleared next, so that
        // those counted below come from the step under test.
        ambtest::failReads(cli);
        host.clearMessages();
        switch (c.momento) {
        case Momento::Barra:
            customers().HScroll1.setValue(2);
            // The box is emptied rather than left on the customer shown before, and the button
            // pressed next must not start a document for a customer that was not read. Both acts
            // together may give one message only.
            EXPECT_EQ(customers().Text2[0].text(), "");
            customers().bottone[ambemp::bottoneParcella].click();
            break;
        case Momento::Documento:
            customers().bottone[ambemp::bottoneParcella].click();
            break;
        case Momento::Testata:
            rows().comando[ambemp::comandoConferma].click();
            break;
        }
        EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile("ambrelo.cli")));
        EXPECT_FALSE(header().visible());
        // A failure as the header opens leaves the person on the rows typed so far; in the other
        // two cases the customer window stays.
        EXPECT_EQ(rows().visible(), c.momento == Momento::Testata);
        EXPECT_EQ(customers().visible(), c.momento != Momento::Testata);
        EXPECT_EQ(readBytes(companyFile("ambrelo.fte")), fte);

        ASSERT_TRUE(cli.open(cli.path())); // reads again
        host.clearMessages();
        if (c.momento == Momento::Testata) {
            // The rows are still there, with the 100 typed before, so confirming again is all it
            // takes.
            rows().comando[ambemp::comandoConferma].click();
            ASSERT_TRUE(header().visible());
        } else {
            // The bar already stands at 2; going to 1 and back makes it move, and so read the
            // customer again.
            customers().HScroll1.setValue(1);
            customers().HScroll1.setValue(2);
            EXPECT_EQ(customers().Text2[0].text(), "ROSSI MARIO");
            customers().bottone[ambemp::bottoneParcella].click();
            ASSERT_TRUE(rows().visible());
        }
        EXPECT_TRUE(host.messages().empty()) << host.lastMessage().text;
        EXPECT_EQ(vb::trim(program->cliente.ragsoc1), "ROSSI MARIO");
        // The program goes before the next case starts, and with it the archives it holds open.
        program.reset();
    }
}

// The sheet is taken whole: an entry that cannot be read is said naming the file and nothing of
// the sheet comes in (nor is it cleared after the issue); readable again, it comes in.
TEST_F(FeeDocument, ASheetThatCannotBeReadIsSaidAndNothingComesIn)
{
    writeSheet(3, 1, "SOPRALLUOGO", 80);
    // The document starts before the reads fail, so the failure meets the import alone.
    start(3);
    vb::RandomFile& sch = program->files().sch.file();
    ambtest::failReads(sch);
    host.clearMessages();
    rows().comando[ambemp::comandoScheda].click();
    EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile("ambrelo.sch")));
    EXPECT_EQ(vb::trim(rows().riga(1).descrizione), "");
    // Still 0, the value for no sheet taken: had the number been set before the reading was
    // complete, the issue would later deal with a sheet that is not in the rows.
    EXPECT_EQ(program->schedaCliente, 0);

    ASSERT_TRUE(sch.open(sch.path())); // reads again
    host.clearMessages();
    rows().comando[ambemp::comandoScheda].click();
    EXPECT_TRUE(host.messages().empty()) << host.lastMessage().text;
    EXPECT_EQ(vb::trim(rows().riga(1).descrizione), "SOPRALLUOGO");
    // The number is set once the sheet is in: customer 3, whose entries the rows now hold.
    EXPECT_EQ(program->schedaCliente, 3);
}

class FeeHeader : public FeeDocument
{
public:
    // A fee note of fees `onorari` at VAT code `code` (2: 22 %, 3: no VAT) for customer 2
    // with payment term `term`, forward to its header.
    void toHeader(const std::string& onorari, int16_t term, int code,
                  const std::string& emissione = {})
    {
        // The term is stored with the customer before the document starts, because the header
        // takes its proposal from the customer's record.
        putCustomer(2, "ROSSI MARIO", [&](amb::records::RecCliente& c) { c.pagamento = term; });
        start(2);
        // Set after start(), which makes a new program whose lists stand on the default code; a
        // choice made earlier would be lost. The code counts from 1, the list from 0.
        customers().ivaono.setListIndex(code - 1);
        rows().prezzo[0].setText(onorari);
        rows().comando[ambemp::comandoConferma].click();
        ASSERT_TRUE(header().visible());
        // Without an issue date the one the header proposes stays; a test that checks due dates
        // gives its own, so as not to depend on the day it runs.
        if (!emissione.empty())
            header().text3[1].setText(emissione);
    }
};

TEST_F(FeeHeader, ProposesTheNextNumberAndSharesTheAmountDueOverTheInstalments)
{
    // The count is 0 while the last number is 11, which shows that the proposal comes from the
    // last number plus one, 12, and not from how many records there are.
    setCount(Slot::FattureEmesse, 0);
    amb::records::RecContatore c = counter(Slot::FattureEmesse);
    c.lastNumber = 11;
    writeCounter(Slot::FattureEmesse, c);
    toHeader("100", 2, 3, "31/01/2024");
    EXPECT_EQ(header().Text2[0].text(), "12");
    EXPECT_EQ(header().Text2[3].text(), "12");
    EXPECT_EQ(header().Combo1.listIndex(), 1);
    EXPECT_EQ(header().total[3].caption(), "100,00 ");
    // 100 over three instalments is 33.33 with a cent left over; the first takes it, so that 33.34
    // + 33.33 + 33.33 is again the 100 due.
    EXPECT_EQ(header().sca[0].text(), "33.34");
    EXPECT_EQ(header().sca[1].text(), "33.33");
    EXPECT_EQ(header().sca[2].text(), "33.33");
    EXPECT_EQ(header().sca[3].text(), "");
    // The issue date moved recomputes the due dates and keeps the amounts.
    EXPECT_EQ(header().dsca[0].text(), "29/02/2024");
    EXPECT_EQ(header().dsca[1].text(), "31/03/2024");
    EXPECT_EQ(header().dsca[2].text(), "30/04/2024");
}

TEST_F(FeeHeader, AnEndOfMonthTermFallsOnItsDayOfTheFollowingMonth)
{
    // A month from 15/03 is 15/04, its month ends on 30/04, and the term's day 10 then falls in
    // May: 10/05/2024. With VAT alone at 22% the amount due is 500 + 110 = 610, in one instalment.
    toHeader("500", 3, 2, "15/03/2024");
    EXPECT_EQ(header().dsca[0].text(), "10/05/2024");
    EXPECT_EQ(header().sca[0].text(), "610");
}

TEST_F(FeeHeader, ConfirmingChecksTheDueDatesAndTheirSumBeforeTheSave)
{
    toHeader("100", 1, 3);
    // The second instalment breaks two rules at once: its date does not exist, and its 5 takes the
    // sum away from the 100 due. The message about the date shows that the dates are checked
    // first.
    header().sca[1].setText("5");
    header().dsca[1].setText("31/02");
    header().comando[ambemp::headerConferma].click();
    EXPECT_EQ(host.lastMessage().text, "Una o più date di scadenza non sono valide");
    EXPECT_TRUE(header().visible());

    header().dsca[1].setText("28/02/2024");
    // With the date put right the sum is checked next. A difference is a question, not a refusal;
    // answering No keeps the header open for changes.
    host.answerNext(forms::MsgResult::No, "Il frazionamento in scadenze non coincide con il "
                                          "totale della fattura. Continuare?");
    header().comando[ambemp::headerConferma].click();
    EXPECT_TRUE(header().visible());

    // With the 5 gone the sum agrees again. The date left on the emptied second line does not hold
    // the document back.
    header().sca[1].setText("");
    header().comando[ambemp::headerConferma].click();
    EXPECT_FALSE(header().visible());
    EXPECT_EQ(shared().passo, ambemp::passoEmetti);
}

TEST_F(FeeHeader, InstalmentsTypedWithTheDecimalCommaAddUpToTheAmountDue)
{
    // Of 100,00 due: two instalments whose typed cents only count when the comma is read.
    struct Case
    {
        const char* first;
        const char* second;
    };
    // Read only as far as the comma, "87,5" and "12,5" would give 87 + 12 = 99, and "1,5" and
    // "98,50" also 99: short of 100, so the question would come. The last pair shows that the
    // decimal point is still accepted: 0.5 + 99.5.
    const Case cases[] = {{"87,5", "12,5"}, {"1,5", "98,50"}, {".5", "99.5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        toHeader("100", 1, 3);
        ASSERT_DOUBLE_EQ(header().importodovuto(), 100);
        header().sca[0].setText(c.first);
        header().sca[1].setText(c.second);
        // The second instalment gets a valid date, so that the date check cannot be what stops the
        // document.
        header().dsca[1].setText("28/02/2024");
        host.clearMessages();
        // Other messages may come as the issue runs on, such as the offer to print; only the one
        // about the instalments must be absent.
        header().comando[ambemp::headerConferma].click();
        for (const auto& m : host.messages())
            EXPECT_EQ(m.text.find("frazionamento"), std::string::npos) << m.text;
        EXPECT_FALSE(header().visible());
        EXPECT_EQ(shared().passo, ambemp::passoEmetti);
    }
}

TEST_F(FeeHeader, BackKeepsTheRowsAndCancelReturnsToTheCustomerWindow)
{
    toHeader("100", 1, 3);
    header().comando[ambemp::headerIndietro].click();
    ASSERT_TRUE(rows().visible());
    // This step tells the body window to leave its rows alone at its next activation, so the fees
    // of 100 are still in row 1 and can be confirmed again.
    EXPECT_EQ(shared().passo, ambemp::passoRighe);
    EXPECT_DOUBLE_EQ(rows().riga(1).onorari, 100);
    rows().comando[ambemp::comandoConferma].click();
    ASSERT_TRUE(header().visible());
    // Cancelling from the header passes over the body window too: the rows are hidden and the
    // customer window is in front, ready for another document.
    header().comando[ambemp::headerAnnulla].click();
    EXPECT_FALSE(rows().visible());
    EXPECT_TRUE(customers().visible());
    EXPECT_EQ(shared().attivato, 1); // the customer window set itself up again
}

TEST_F(FeeHeader, AProformaIsConfirmedWithoutChecks)
{
    putCustomer(2, "ROSSI MARIO");
    start(2, ambemp::bottoneProforma);
    rows().prezzo[0].setText("100");
    rows().comando[ambemp::comandoConferma].click();
    ASSERT_TRUE(header().visible());
    EXPECT_EQ(header().caption(), "Emissione parcella proforma");
    // Under the default code the amount due is 100 + 4 + 22.88 - 20.80 = 106.08, so an instalment
    // of 1 without a date would stop a fee note at its checks. A proforma goes straight on.
    header().sca[0].setText("1");
    header().dsca[0].setText("");
    header().comando[ambemp::headerConferma].click();
    // No check: the print is the first thing offered.
    ASSERT_FALSE(host.messages().empty());
    EXPECT_EQ(host.messages().front().text, "Iniziare la stampa?");
    // The step stays at the proforma's own and not at passoEmetti. The fixture answers No to the
    // print and to the offer to store, which ends the flow at the customer window.
    EXPECT_EQ(shared().passo, ambemp::passoProforma);
    EXPECT_TRUE(customers().visible());
}

} // namespace
