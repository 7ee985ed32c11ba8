/*
 * Checks the list of one customer's issued invoices and the collection window opened from it.
 * SetUp fills the archives of the current company and a previous-year one, then opens the list for
 * customer 2. A click on column 6 shows the instalments in a panel; one on column 0 or 1 selects
 * the invoice for the collection window, after a question if it is settled. Instalments 1 to 4 lie
 * in the invoice record, 5 and 6 in a second record of the same number, which counts only with its
 * marker.
 */
#include "common/ambinc/ambinc.h"
#include "common/ambinc/ambinca.h"
#include "masters/ambcli/tests/ambcli_fixture.h"

#include "common/records/invoice.h"

using forms::MsgResult;
using namespace amb::records;

class InvoiceList : public CustomerProgram
{
protected:
    void SetUp() override
    {
        writeText(programFile("ambrelo.prg"), {"=INC"});
        putCustomer(1, "BIANCHI");
        putCustomer(2, "ROSSI SPA");
        // The two amounts are due and collected; the flags are credit note, deleted and settled.
        // Invoice 1 has 100 - 40 = 60 open, and invoice 5 belongs to the other customer, so it
        // must not be listed.
        invoice(1, 2, "1", 100, 40, 0, 0, 0);
        invoice(2, 2, "NC1", 30, 0, 1, 0, 0);
        invoice(3, 2, "3", 50, 50, 0, 0, 1);
        invoice(4, 2, "4", 10, 0, 0, 1, 0);
        invoice(5, 1, "5", 99, 0, 0, 0, 0);
        setCount(Slot::FattureEmesse, 5);
        // The previous-year company: one uncovered and one collected invoice of customer 2.
        installation().addCompany(1, "AZIENDA 2023", 2023);
        // P2 is fully collected but its settled flag is 0, so only its amounts can tell that
        // nothing is open.
        invoice(1, 2, "P1", 70, 0, 0, 0, 0, 1);
        invoice(2, 2, "P2", 20, 20, 0, 0, 0, 1);
        vb::Err err;
        amb::archives::CountersFile tot(err);
        tot.open(companyFile("ambrelo.tot", 1));
        RecContatore c;
        c.count = 2;
        EXPECT_TRUE(tot.write(Slot::FattureEmesse, c));
        // The different name shows from which company's archive the list takes the customer.
        putCustomerIn(1, 2, "ROSSI SPA 2023");
        startProgram();
        form().HScroll1.userScroll(2);
        form().bottone[7].click();
    }
    // Writes an invoice with one instalment straight into a company's archive, 0 being the current
    // one. The record number n is what a click later stores in cliscelto.
    void invoice(long n, int16_t customer, const std::string& number, double due, double paid,
                 int16_t kind, int16_t cancelled, int16_t settled, int company = 0)
    {
        RecFattura f;
        f.numcli = customer;
        f.numero = number;
        f.dataemissione = "20240301";
        f.dataregistrazione = "20240302";
        f.rata[0] = due;
        f.pagato[0] = paid;
        // Collection dates are stored day first, 05032024, while the issue and registration dates
        // above are year first, 20240301.
        f.datapagamento[0] = paid != 0 ? "05032024" : "";
        f.notacredito = kind;
        f.eliminata = cancelled;
        f.saldata = settled;
        vb::Err err;
        vb::Archive<RecFattura> a(err);
        a.open(companyFile("ambrelo.fte", company));
        EXPECT_TRUE(a.put(n, f));
    }
    void putCustomerIn(int company, long n, const std::string& name)
    {
        vb::Err err;
        vb::Archive<RecCliente> a(err);
        a.open(companyFile("ambrelo.cli", company));
        RecCliente r;
        r.ragsoc1 = name;
        EXPECT_TRUE(a.put(n, r));
    }
    ambcli::Ambinc& list() { return program->ambinc(); }
    std::string cell(int r, int c) { return list().elenco.textMatrix(r, c); }
};

TEST_F(InvoiceList, ListsTheCustomersInvoicesWithWhatIsStillToCollect)
{
    ASSERT_TRUE(list().visible());
    EXPECT_EQ(cell(1, 0), "1");
    EXPECT_EQ(cell(1, 1), "01/03/2024");
    EXPECT_EQ(cell(1, 3), "02/03/2024");
    EXPECT_EQ(vb::trim(cell(1, 4)), "ROSSI SPA");
    EXPECT_EQ(cell(1, 5), "100,00");
    // 100 due less 40 collected. The credit note below has both amounts negative, and a settled
    // invoice shows an empty cell, not 0,00.
    EXPECT_EQ(cell(1, 6), "60,00");
    EXPECT_EQ(cell(2, 5), "-30,00");
    EXPECT_EQ(cell(2, 6), "-30,00");
    EXPECT_EQ(cell(3, 6), ""); // completely collected
    // The deleted invoice 4 asks nothing and is not listed.
    EXPECT_EQ(cell(4, 0), "");
    // One more than the invoices listed: 4 for three of them, 3 for the two left after the filter
    // below.
    EXPECT_EQ(list().righeelenco(), 4);
    EXPECT_EQ(list().elenco.rows(), 26);

    // Relisting with this switch on drops the settled invoice 3 and keeps the credit note, which
    // is still open.
    list().paga.setValue(1);
    list().bottone[1].click();
    EXPECT_EQ(cell(2, 0), "2");
    EXPECT_EQ(cell(3, 0), "");
    EXPECT_EQ(list().righeelenco(), 3);
}

TEST_F(InvoiceList, ScopertoColumnShowsTheSixInstalmentsWithoutOpeningTheCollection)
{
    RecFattura f = readRecord<RecFattura>("ambrelo.fte", 1);
    f.scadenza = {"31032024", "", "00000000", "30062024"};
    f.rata = {100, 0, 0, 25.5};
    f.pagato[3] = 1234.5;
    f.datapagamento[3] = "01072024";
    writeRecord("ambrelo.fte", 1, f);
    RecFattura2 f2;
    f2.marcatore = marcatoreFattura2;
    f2.scadenza = {"31082024", ""};
    f2.rata = {0, 7};
    f2.datapagamento = {"", "15092024"};
    f2.pagato = {0, 7};
    writeRecord("ambrelo.f2e", 1, f2);

    ASSERT_EQ(cell(1, 0), "1");
    program->loadFlag = 1; // as after an earlier collection window loaded its invoice
    // The list is not rebuilt after the writes above, so the panel's values come from reading both
    // records at the click.
    list().elenco.userClickCell(1, 6);
    auto& l = list();
    EXPECT_TRUE(l.Picture2.visible());
    EXPECT_EQ(l.Picture2.left(), 8200);
    EXPECT_FALSE(program->ambinca().visible());
    EXPECT_EQ(program->cliscelto, 1); // both kinds of click select the record
    EXPECT_EQ(program->loadFlag, 1);  // only the selection asks for a reload
    struct Line
    {
        int n;
        std::string due, dueDate, paid, paidDate;
    };
    // Zero amounts and missing dates give empty captions independently: instalment 5 has a due
    // date without an amount, instalment 6 an amount without a due date.
    const Line lines[] = {
        {0, "100,00", "31/03/2024", "40,00", "05/03/2024"},
        {1, "", "", "", ""},
        {2, "", "", "", ""}, // a date of zeros is not shown
        {3, "25,50", "30/06/2024", "1.234,50", "01/07/2024"},
        {4, "", "31/08/2024", "", ""},
        {5, "7,00", "", "7,00", "15/09/2024"},
    };
    for (const Line& x : lines) {
        SCOPED_TRACE(x.n);
        EXPECT_EQ(l.rata[x.n].caption(), std::to_string(x.n + 1) + "' rata");
        EXPECT_EQ(l.iscad[x.n].caption(), x.due);
        // Due and collection dates alternate in one array, at 2n and 2n + 1: the fourth
        // instalment, n = 3, uses 6 and 7.
        EXPECT_EQ(l.scad[2 * x.n].caption(), x.dueDate);
        EXPECT_EQ(l.iver[x.n].caption(), x.paid);
        EXPECT_EQ(l.scad[2 * x.n + 1].caption(), x.paidDate);
    }
}

// A second record written before its layout holds no instalments: what lies in the bytes of
// instalments 5 and 6 is neither shown in the panel nor counted in "Scoperto".
TEST_F(InvoiceList, TheScopertoPanelShowsOnlyTheInstalmentsTheSumsCount)
{
    // A braced list needs elements of one type to be deduced, hence int16_t{0} and not a plain 0.
    for (const int16_t marker : {int16_t{0}, marcatoreFattura2}) {
        SCOPED_TRACE(marker);
        RecFattura2 f2;
        f2.marcatore = marker;
        f2.scadenza = {"31082024", "30092024"};
        f2.rata = {30, 20};
        f2.datapagamento = {"05092024", ""};
        f2.pagato = {10, 0};
        writeRecord("ambrelo.f2e", 1, f2);
        // Rebuilds the list, whose sums date from before this pass wrote the second record.
        list().bottone[1].click();
        ASSERT_EQ(cell(1, 0), "1");
        list().elenco.userClickCell(1, 6);
        auto& l = list();
        ASSERT_TRUE(l.Picture2.visible());
        const bool counted = marker == marcatoreFattura2;
        // Invoice 1: 100 due on its first instalment, 40 collected.
        EXPECT_EQ(cell(1, 5), counted ? "150,00" : "100,00");
        EXPECT_EQ(cell(1, 6), counted ? "100,00" : "60,00");
        EXPECT_EQ(l.iscad[4].caption(), counted ? "30,00" : "");
        EXPECT_EQ(l.scad[8].caption(), counted ? "31/08/2024" : "");
        EXPECT_EQ(l.iver[4].caption(), counted ? "10,00" : "");
        EXPECT_EQ(l.scad[9].caption(), counted ? "05/09/2024" : "");
        EXPECT_EQ(l.iscad[5].caption(), counted ? "20,00" : "");
        EXPECT_EQ(l.scad[10].caption(), counted ? "30/09/2024" : "");
    }
}

TEST_F(InvoiceList, PreviousYearCompanyAddsOnlyItsUncoveredInvoices)
{
    ASSERT_EQ(list().Combo1.listCount(), 2);
    list().Combo1.userSelect(1);
    list().prec.click();
    EXPECT_EQ(list().prec.value(), 1);
    // After the company's three invoices in force.
    EXPECT_EQ(cell(4, 2), "P1");
    EXPECT_EQ(vb::trim(cell(4, 4)), "ROSSI SPA 2023");
    EXPECT_EQ(cell(4, 7), "1");
    EXPECT_EQ(cell(5, 0), "");

    // Choosing the current company as the second one switches it off again.
    list().Combo1.userSelect(0);
    EXPECT_EQ(list().prec.value(), 0);
    EXPECT_EQ(cell(4, 0), "");
}

TEST_F(InvoiceList, ClearingTheCollectionOfASettledInvoiceResetsBothRecords)
{
    host.answerNext(MsgResult::Yes, "Fattura saldata. Vuoi azzerare il pagamento?");
    list().elenco.userClickCell(3, 0);
    auto f = readRecord<RecFattura>("ambrelo.fte", 3);
    EXPECT_EQ(f.saldata, 0);
    EXPECT_EQ(f.pagato[0], 0);
    EXPECT_EQ(vb::trim(f.datapagamento[0]), "");
    // SetUp writes no second record for invoice 3; clearing leaves one that carries the marker.
    EXPECT_EQ(readRecord<RecFattura2>("ambrelo.f2e", 3).marcatore, 999);
    // The collection window opens on the invoice.
    auto& inca = program->ambinca();
    ASSERT_TRUE(inca.visible());
    EXPECT_FALSE(list().visible());
    EXPECT_EQ(program->cliscelto, 3);
    EXPECT_EQ(inca.caption(), "Incasso fattura emessa");
    EXPECT_EQ(inca.Text2[0].text(), "3");
    EXPECT_EQ(inca.sca[0].text(), "50,00");
    EXPECT_EQ(inca.sca[6].text(), "");
    inca.userClose();
    EXPECT_TRUE(list().visible());

    // An invoice deleted by another program while it is listed is refused at the click.
    RecFattura gone = readRecord<RecFattura>("ambrelo.fte", 1);
    gone.eliminata = 1;
    writeRecord("ambrelo.fte", 1, gone);
    host.answerNext(MsgResult::Ok, "Fattura annullata");
    list().elenco.userClickCell(1, 0);
    EXPECT_TRUE(list().visible());
}

TEST_F(InvoiceList, ClearingKeepsTheDueInstalmentsOfAnInitialisedSecondRecord)
{
    RecFattura2 f2;
    // The marker makes this record's contents count, so clearing must edit it and not put a blank
    // one in its place. What was collected and the iva fields go; the taxable amount, due date and
    // instalment stay.
    f2.marcatore = marcatoreFattura2;
    f2.imponibile[0] = 3;
    f2.scadenza = {"31082024", ""};
    f2.rata = {7, 0};
    f2.datapagamento = {"15082024", ""};
    f2.pagato = {7, 0};
    f2.periodoiva[0] = "082024";
    f2.ivapagata[0] = 7;
    f2.ivacompetenza[0] = 1.5;
    writeRecord("ambrelo.f2e", 3, f2);
    host.answerNext(MsgResult::Yes, "Fattura saldata. Vuoi azzerare il pagamento?");
    list().elenco.userClickCell(3, 1);
    RecFattura2 after = readRecord<RecFattura2>("ambrelo.f2e", 3);
    EXPECT_EQ(after.imponibile[0], 3);
    EXPECT_EQ(after.scadenza[0], "31082024");
    EXPECT_EQ(after.rata[0], 7);
    EXPECT_EQ(vb::trim(after.datapagamento[0]), "");
    EXPECT_EQ(after.pagato[0], 0);
    EXPECT_EQ(vb::trim(after.periodoiva[0]), "");
    EXPECT_EQ(after.ivapagata[0], 0);
    EXPECT_EQ(after.ivacompetenza[0], 0);
    EXPECT_EQ(readRecord<RecFattura>("ambrelo.fte", 3).rata[0], 50);
}

TEST_F(InvoiceList, SelectionAsksForAReloadEvenWhenTheInvoiceIsRefused)
{
    host.answerNext(MsgResult::No, "Fattura saldata. Vuoi azzerare il pagamento?");
    list().elenco.userClickCell(3, 0);
    // Selection comes before the question: the reload request and the chosen record are set even
    // when the reply is No, while the invoice stays settled.
    EXPECT_EQ(program->loadFlag, 0);
    EXPECT_EQ(program->cliscelto, 3);
    EXPECT_EQ(readRecord<RecFattura>("ambrelo.fte", 3).saldata, 1);
    EXPECT_TRUE(list().visible());
    EXPECT_FALSE(program->ambinca().loaded());
}

TEST_F(InvoiceList, CollectionWindowGuardsItsFieldsAndChecksTheDates)
{
    list().elenco.userClickCell(1, 0);
    auto& inca = program->ambinca();
    ASSERT_TRUE(inca.visible());
    EXPECT_EQ(inca.sca[0].text(), "100,00");
    EXPECT_EQ(inca.dsca[6].text(), "05/03/2024");
    EXPECT_EQ(inca.sca[6].text(), "40,00");
    EXPECT_EQ(inca.recfattura2().marcatore, 999); // reset in memory on activation

    inca.Text2[0].click(); // the informative fields send the focus to the first date
    EXPECT_TRUE(inca.dver[0].hasFocus());

    // A text that is no date is refused by name as the box is left, and stays to be put right.
    struct Case
    {
        std::string typed, after;
        bool staysInBox;
    };
    // Dots or eight bare digits are accepted and rewritten with slashes. Refused texts stay as
    // typed and keep the focus in the box, and an empty box passes without a message.
    const Case cases[] = {{"1503", "1503", true},
                          {"15/03/2024", "15/03/2024", false},
                          {"15.03.2024", "15/03/2024", false},
                          {"15032024", "15/03/2024", false},
                          {"abcdefghij", "abcdefghij", true},
                          {"", "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The check runs when the focus leaves, so the box needs the focus first and the reply
        // must be queued before it moves on.
        inca.dver[1].setFocus();
        inca.dver[1].userEdit(c.typed);
        if (c.staysInBox)
            host.answerNext(forms::MsgResult::Ok, "La data " + c.typed + " non è valida");
        inca.ver[1].setFocus();
        EXPECT_EQ(inca.dver[1].text(), c.after);
        EXPECT_EQ(inca.dver[1].hasFocus(), c.staysInBox);
        inca.dver[1].setText("");
    }
    inca.ddver[2].userPick({2024, 4, 30});
    EXPECT_EQ(inca.dver[2].text(), "30/04/2024");
    EXPECT_EQ(inca.dver[0].text(), "");

    // Setting the text from code raises no message, so a wrong date can stand in a box.
    // firstWrongDate finds it and gives its index, or -1 when none is wrong.
    inca.dver[0].setText("31/02/2024");
    inca.ver[0].setText("10");
    EXPECT_EQ(inca.firstWrongDate(), 0);
    inca.dver[0].setText("28/02/2024");
    EXPECT_EQ(inca.firstWrongDate(), -1);
}

TEST(DateTests, DataerrataAndTheTenCharacterVariant)
{
    struct Case
    {
        const char* text;
        int errata, errata10;
    };
    // 1 means wrong. 1/03/2024 is a real date of nine characters, so only the ten-character
    // variant refuses it; blanks around a date do not count. An empty text is wrong here, although
    // the window lets an empty box pass.
    const Case cases[] = {{"15/03/2024", 0, 0}, {"1/03/2024", 0, 1}, {"31/02/2024", 1, 1},
                          {"", 1, 1},           {"abc", 1, 1},       {" 15/03/2024 ", 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(amb::payments::dataerrata(c.text), c.errata) << c.text;
        EXPECT_EQ(amb::payments::dataerrata10(c.text), c.errata10) << c.text;
    }
}
