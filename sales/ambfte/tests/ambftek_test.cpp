// The fee rows window: rows by hand and from the services table, insert and delete, and the
// breakdown into the record editor.

#include "sales/ambfte/tests/ambfte_fixture.h"

#include "common/archives/services_table.h"
#include "sales/ambfte/ambftek.h"

namespace {

// Each test starts from one customer and one saved invoice flagged as a fee note. VAT code 1 is
// set here because the expected amounts depend on its figures. Visible rows are indexed from 0,
// while riga() counts from 1, so with the scroll bar at 1 field 0 shows row 1.
class FeeRows : public InvoiceProgram
{
public:
    void SetUp() override
    {
        writeTables([](amb::archives::CodeTables& t) {
            t.setVatCodeIssued(1, {"22", "20", "4", "0", ""});
            t.setVatSwitches(true, false);
        });
        putCustomer(1, "STUDIO BIANCHI");
        amb::records::RecFattura a = invoice(1, "3", 0, 0);
        a.flagparcella = 1;
        putInvoice(1, a, second());
    }
    // ASSERT_TRUE returns only from this helper, so after a failure here the calling test still
    // runs on. Services a test needs must be written before this call.
    void openFeeRows()
    {
        startProgram();
        browser().elenco.userClickCell(1, 2);
        ASSERT_TRUE(editor().visible());
        editor().bottone[2].click();
        ASSERT_TRUE(fees().visible());
    }
    // Dereferences program, so it is valid only after startProgram().
    ambfte::Ambftek& fees() { return program->ambftek(); }
};

TEST_F(FeeRows, TheWorkedFeeNoteGoesIntoTheEditor)
{
    openFeeRows();
    doc().testata.ivaono = 0; // code 1
    doc().testata.ivaspe = 0;
    doc().testata.ivaant = 2; // exemption code 3
    fees().prezzo[0].setText("1000");
    fees().spese[1].setText("100");
    fees().antic[2].setText("50");
    // Only the fee of 1000 counts in this caption, not the 100 or the 50. The text has a point for
    // thousands, a comma for decimals and a trailing space.
    EXPECT_EQ(fees().tota[2].caption(), "1.000,00 ");
    fees().comando[1].click();
    EXPECT_FALSE(fees().visible());
    ASSERT_TRUE(editor().visible());
    // Fees and expenses share code 1, so they add up in slot 0: 1000 + 100 = 1100, plus 4% (44)
    // gives 1144. VAT at 22% of 1144 is 251.68.
    EXPECT_DOUBLE_EQ(doc().fattura.imponibile[0], 1144);
    EXPECT_NEAR(doc().fattura.imposta[0], 251.68, 1e-9);
    EXPECT_DOUBLE_EQ(doc().fattura.esente[2], 50);
    EXPECT_EQ(editor().raimpo[0].text(), "1100");
    // 20% of 1100, the base before the 4% is added.
    EXPECT_EQ(editor().raimp[0].text(), "220");
    EXPECT_EQ(editor().impon[1].text(), "");
    EXPECT_EQ(doc().righeNota.cell(0, ambfte::colonnaOnorari), "1000");
    EXPECT_EQ(doc().righeNota.cell(1, ambfte::colonnaSpese), "100");
    // A row nobody filled arrives as "0", not as an empty cell.
    EXPECT_EQ(doc().righeNota.cell(5, ambfte::colonnaOnorari), "0");
    EXPECT_EQ(program->inizializzato, 1); // the editor's activation ran and kept the lines
    // The total is 1445.68; the 220 is not subtracted from it.
    EXPECT_NEAR(editor().totaledoc(), 1144 + 251.68 + 50, 1e-9);
}

TEST_F(FeeRows, AmountsReadTheItalianWayAndDatesAreKeptAsTyped)
{
    openFeeRows();
    // Comma and point both work as the decimal separator, so the two spellings give 12.5.
    fees().prezzo[0].setText("12,50");
    fees().spese[0].setText("12.50");
    fees().artic[0].setText("31/02/2015");
    EXPECT_DOUBLE_EQ(fees().riga(1).onorari, 12.5);
    EXPECT_DOUBLE_EQ(fees().riga(1).spese, 12.5);
    EXPECT_EQ(vb::trim(fees().riga(1).data), "31/02/2015");
    // 31 February does not exist, so the row keeps the typed text while the paired field falls
    // back to today's date.
    EXPECT_EQ(fees().aartic[0].text(), vb::today(install()).format());
    fees().artic[0].setText("05/03/2015");
    EXPECT_EQ(fees().aartic[0].text(), "05/03/2015");
}

TEST_F(FeeRows, BackDropsTheEditsAndInsertDeleteWorkAtTheEdges)
{
    openFeeRows();
    fees().ds[0].setText("PRIMA");
    fees().comando[0].click();
    editor().bottone[2].click();
    EXPECT_EQ(fees().ds[0].text(), "");

    fees().riga(200).descrizione = "ULTIMA";
    fees().riga(1).descrizione = "UNO";
    // The scroll value is the row shown in field 0, so 189 puts row 200 in field 11 (189 + 11).
    fees().VScroll1.setValue(189);
    fees().artic[11].userFocus(); // row 200
    fees().comando[2].click();
    EXPECT_TRUE(vb::trim(fees().riga(200).descrizione).empty());
    fees().riga(200).descrizione = "ULTIMA";
    fees().VScroll1.setValue(1);
    fees().artic[0].userFocus();
    // Inserting acts on the row of the focused field and moves later rows down one; the table
    // stays at 200 rows, so the old row 200 is lost.
    fees().comando[2].click();
    EXPECT_TRUE(vb::trim(fees().riga(1).descrizione).empty());
    EXPECT_EQ(vb::trim(fees().riga(2).descrizione), "UNO");
    EXPECT_TRUE(vb::trim(fees().riga(200).descrizione).empty()); // pushed out
    // Deleting the blank row 1 moves UNO back up from row 2.
    fees().comando[3].click();
    EXPECT_EQ(vb::trim(fees().riga(1).descrizione), "UNO");
}

TEST_F(FeeRows, EnterWalksTheLineAndTheLastLineScrollsWhileRowsRemain)
{
    openFeeRows();
    fees().artic[0].userFocus();
    for (forms::TextBox* next : {&fees().ds[0], &fees().antic[0], &fees().spese[0],
                                 &fees().prezzo[0], &fees().artic[1]}) {
        program->app().focusedControl()->pressKey(forms::Key::Enter);
        EXPECT_EQ(program->app().focusedControl(), next);
    }
    struct Case
    {
        int from;
        int to;
    };
    // Enter on the last visible line scrolls from 178 to 179 but stays at 179; either way the
    // focus lands on the last line's date field.
    for (const Case& c : {Case{178, 179}, Case{179, 179}}) {
        fees().VScroll1.setValue(c.from);
        fees().prezzo[11].userFocus();
        fees().prezzo[11].pressKey(forms::Key::Enter);
        EXPECT_EQ(fees().VScroll1.value(), c.to) << c.from;
        EXPECT_EQ(program->app().focusedControl(), &fees().artic[11]) << c.from;
    }
}

TEST_F(FeeRows, AServiceWrapsItsDescriptionAndPutsItsAmountsOnTheLastRow)
{
    amb::archives::TabellaServizi t;
    std::string longText;
    // Eleven ten-letter words and ten spaces make exactly 120 characters, enough to fill three
    // rows.
    while (vb::len(longText) < 120)
        longText += (longText.empty() ? "" : " ") + std::string("abcdefghij");
    t[0] = {"LUNGA", longText, "5", "10", "300"};
    t[1] = {"BREVE", "Consulenza", "", "", "100,5"};
    vb::Err err;
    ASSERT_TRUE(amb::archives::scriviservizi(err, companyFile("ambrelo.tpr"), t));
    openFeeRows();
    ASSERT_EQ(fees().List1.listCount(), 100);
    EXPECT_EQ(fees().List1.list(0), "LUNGA");
    fees().artic[0].setText("01/01/2024");
    fees().prezzo[0].setText("7");
    fees().artic[0].userFocus();
    fees().List1.setListIndex(0);
    // Applying a service clears the date typed on its first row.
    EXPECT_EQ(vb::trim(fees().riga(1).data), "");
    EXPECT_DOUBLE_EQ(fees().riga(1).onorari, 7); // only the last row's amounts change
    EXPECT_FALSE(vb::trim(fees().riga(3).descrizione).empty());
    EXPECT_DOUBLE_EQ(fees().riga(3).onorari, 300);
    EXPECT_DOUBLE_EQ(fees().riga(3).anticipazioni, 5);
    EXPECT_DOUBLE_EQ(fees().riga(3).spese, 10);

    // From row 199 the third line overwrites row 200, which gets the amounts.
    fees().VScroll1.setValue(189);
    fees().artic[10].userFocus(); // row 199
    // Entry 0 is still selected from the first part, so it is deselected to make the next line a
    // fresh selection.
    fees().List1.setListIndex(-1);
    fees().List1.setListIndex(0);
    EXPECT_FALSE(vb::trim(fees().riga(199).descrizione).empty());
    EXPECT_TRUE(vb::trim(fees().riga(200).descrizione).starts_with("abcdefghij"));
    EXPECT_DOUBLE_EQ(fees().riga(200).onorari, 300);

    // An empty line of the list writes nothing.
    fees().VScroll1.setValue(1);
    fees().artic[5].userFocus();
    fees().List1.setListIndex(50);
    EXPECT_TRUE(vb::trim(fees().riga(6).descrizione).empty());
    fees().List1.setListIndex(1);
    EXPECT_EQ(vb::trim(fees().riga(6).descrizione), "Consulenza");
    // "100,5" is read as the service sheets read it.
    EXPECT_DOUBLE_EQ(fees().riga(6).onorari, 100.5);
}

} // namespace
