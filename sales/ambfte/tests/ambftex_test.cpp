// The invoice rows window: article lookup by code, barcode and description, extended
// descriptions, insert and delete, the totals and the hand-over to the record editor.

#include "sales/ambfte/tests/ambfte_fixture.h"

#include "common/archives/article_indexes.h"
#include "common/records/article.h"
#include "sales/ambfte/ambftex.h"

namespace {

using amb::records::RecArticolo;

// Each test runs against a small company written to disk before the program starts: one customer,
// two live articles and one deleted. Starting the program is left to openRows, so a test can still
// change the customer, the descriptions or the barcode index first and have the program read the
// changed files.
class Rows : public InvoiceProgram
{
public:
    void SetUp() override
    {
        // Code 1 is plain 22 %, and code 4 is 10 % with a 20 % withholding. Exemption 3 is seen by
        // the rows as VAT code 15, because exemptions are numbered on from the twelve VAT codes:
        // 12 + 3.
        writeTables([](amb::archives::CodeTables& t) {
            t.setVatCodeIssued(1, {"22", "", "", "", ""});
            t.setVatCodeIssued(4, {"10", "20", "", "", ""});
            t.setExemptionIssued(3, {"Art.10, n.1", "Esente", std::nullopt, ' '});
        });
        putCustomer(1, "ROSSI MARIO");
        // The two prices differ on purpose, so a test can tell which price list was used: 10 is
        // the first list, 12 the second.
        putArticle(1, "AB1", "VITE", "8001", 1, 10, 12, 0.5);
        putArticle(2, "AB2", "DADO", "8002", 4, 3, 4, 0);
        putArticle(3, "CX", "TOLTO", "8003", 1, 1, 1, 0, 1);
    }
    void putArticle(long n, const std::string& code, const std::string& description,
                    const std::string& barcode, int16_t iva, double p1, double p2, double peso,
                    int16_t deleted = 0)
    {
        RecArticolo a;
        a.codice = code;
        a.descrizione = description;
        a.codicebarre = barcode;
        a.um = "PZ";
        a.codiceiva = iva;
        a.prezzo1 = p1;
        a.prezzo2 = p2;
        a.peso = peso;
        a.eliminato = deleted;
        writeRecord("ambrelo.art", n, a);
        // The count is only ever raised, so rewriting a lower article number does not cut off the
        // higher ones.
        if (counter(Slot::Articoli).count < n)
            setCount(Slot::Articoli, n);
    }
    // The index is built from the article file as it stands, so call this after the articles are
    // written and before a test looks up a barcode. A failed ASSERT leaves only this helper; the
    // calling test goes on.
    void indexBarcodes()
    {
        vb::Err err;
        amb::archives::CountersFile tot(err);
        vb::Archive<RecArticolo> art(err);
        vb::Archive<amb::records::RecIndiceBar> srb(err);
        tot.open(companyFile("ambrelo.tot"));
        art.open(companyFile("ambrelo.art"));
        srb.open(companyFile("ambrelo.srb"));
        ASSERT_TRUE(amb::archives::rebuildBarcodeIndex(art, srb, tot));
    }
    // A new invoice of customer 1 with its rows window open.
    void openRows()
    {
        startProgram();
        doc().nuovo(1, 0);
        program->inizializzato = 0;
        program->editorimpostato = 0;
        browser().hide();
        editor().show();
        // The window is opened through the editor's own button, so the rows are loaded from the
        // document's cells just as when the user opens it.
        editor().bottone[2].click();
        ASSERT_TRUE(rows().visible());
    }
    ambfte::Ambftex& rows() { return program->ambftex(); }
    amb::docedit::RigaDoc& row(int n) { return rows().righe.righe[static_cast<size_t>(n)]; }
    // Types `code` into the code cell of visible line `line` and presses Enter.
    void enterCode(int line, const std::string& code)
    {
        rows().righe.artic[line].userFocus();
        rows().righe.artic[line].type(code);
        rows().righe.artic[line].pressKey(forms::Key::Enter);
    }
};

TEST_F(Rows, ACodePrefixFillsTheRowFromTheFirstListedArticle)
{
    openRows();
    EXPECT_EQ(rows().caption(), "Ristampa fattura");
    EXPECT_EQ(rows().righe.List1.listCount(), 2); // the deleted article is not listed
    // Both AB1 and AB2 match the lower-case prefix; the first one listed wins and its full code
    // replaces the typed text.
    enterCode(0, "ab");
    const auto& r = row(1);
    EXPECT_EQ(r.numart, 1);
    EXPECT_EQ(vb::trim(r.codice), "AB1");
    EXPECT_EQ(vb::trim(r.descrizione), "VITE");
    EXPECT_EQ(vb::trim(r.um), "PZ");
    EXPECT_EQ(r.iva, 1);
    EXPECT_DOUBLE_EQ(r.prezzo, 10);
    EXPECT_DOUBLE_EQ(r.peso, 0.5);
    EXPECT_EQ(rows().righe.artic[0].text(), "AB1");
    EXPECT_EQ(rows().righe.civ[0].text(), "01");
    EXPECT_EQ(program->app().focusedControl(), &rows().righe.quantita[0]);
}

TEST_F(Rows, TheListFollowsTheTextAsABackspaceLeavesIt)
{
    openRows();
    rows().righe.artic[0].userFocus();
    rows().righe.artic[0].type("ab2z");
    // The list has to be filtered on the text left after the deletion. Filtered on "ab2z" it would
    // be empty, and Enter would end in the refusal message instead of article 2.
    rows().righe.artic[0].pressKey(forms::Key::Back);
    EXPECT_EQ(rows().righe.artic[0].text(), "ab2");
    rows().righe.artic[0].pressKey(forms::Key::Enter);
    EXPECT_EQ(row(1).numart, 2);
    EXPECT_TRUE(host.messages().empty());
}

TEST_F(Rows, UnknownCodesAndBarcodesAreRefusedAndAnEmptyCodeMovesOn)
{
    indexBarcodes();
    openRows();
    struct Case
    {
        bool barcode;
        std::string typed;
    };
    // Barcode 8003 exists in the article file but belongs to the deleted article, so it must be
    // refused like an unknown one.
    for (const Case& c : {Case{false, "ZZ"}, Case{true, "9999"}, Case{true, "8003"}}) {
        host.clearMessages();
        rows().righe.barcode.setValue(c.barcode ? 1 : 0);
        // A refused code stays in the cell, so it is cleared before the next one is typed.
        rows().righe.artic[0].setText("");
        enterCode(0, c.typed);
        EXPECT_EQ(host.lastMessage().text, "Articolo non esistente") << c.typed;
        EXPECT_EQ(row(1).numart, 0) << c.typed;
        EXPECT_EQ(rows().righe.artic[0].text(), c.typed);
        EXPECT_EQ(program->app().focusedControl(), &rows().righe.artic[0]) << c.typed;
    }
    rows().righe.artic[1].userFocus();
    rows().righe.artic[1].pressKey(forms::Key::Enter);
    EXPECT_EQ(program->app().focusedControl(), &rows().righe.ds[1]);
}

TEST_F(Rows, ABarcodeShowsTheBarcodeAndTheCustomersPriceList)
{
    indexBarcodes();
    auto c = readRecord<amb::records::RecCliente>("ambrelo.cli", 1);
    // Price list "1" selects the second price, so AB2 comes in at 4 and not at 3.
    c.prezzo = "1";
    writeRecord("ambrelo.cli", 1, c);
    openRows();
    EXPECT_TRUE(rows().prezz[1].value());
    rows().righe.barcode.setValue(1);
    enterCode(2, "8002");
    EXPECT_EQ(row(3).numart, 2);
    EXPECT_EQ(vb::trim(row(3).codice), "8002");
    EXPECT_DOUBLE_EQ(row(3).prezzo, 4);
    // Scrolling away and back redraws the line from its row, which shows that the row itself keeps
    // the barcode and not the code AB2.
    rows().righe.VScroll1.setValue(10);
    rows().righe.VScroll1.setValue(1);
    EXPECT_EQ(rows().righe.artic[2].text(), "8002");
}

TEST_F(Rows, ForcedVatAndVatInclusivePrices)
{
    struct Case
    {
        int16_t forced;
        bool scorporo;
        int16_t iva;
        double prezzo;
    };
    // The starting point is AB1 at 10 with code 1. Forced 0 keeps code 1, and 10 plus 22 % gives
    // 12.2; 15 is an exemption and adds no tax; 25 lies beyond the 24 codes and is ignored; 4
    // gives 10 plus 10 %, 11.
    for (const Case& c : {Case{0, true, 1, 12.2}, Case{15, true, 15, 10}, Case{25, false, 1, 10},
                          Case{4, true, 4, 11}}) {
        auto cl = readRecord<amb::records::RecCliente>("ambrelo.cli", 1);
        cl.sostituzioneiva = c.forced;
        writeRecord("ambrelo.cli", 1, cl);
        // The old program is dropped so that openRows starts a new one that reads the rewritten
        // customer.
        program.reset();
        openRows();
        rows().scorporo.setValue(c.scorporo ? 1 : 0);
        enterCode(0, "AB1");
        EXPECT_EQ(row(1).iva, c.iva) << c.forced;
        EXPECT_NEAR(row(1).prezzo, c.prezzo, 1e-9) << c.forced;
    }
}

TEST_F(Rows, ExtendedDescriptionsPushLaterRowsDown)
{
    amb::records::RecDescrizione d;
    d.riga1 = "PRIMA RIGA";
    // The second line stays empty and takes up no row, so the first and third lines land in
    // adjacent rows. The control character must not reach the row.
    d.riga3 = " TERZA\x01";
    d.marcatore = 123;
    writeRecord("ambrelo.prx", 1, d);
    openRows();
    rows().righe.righe[6].descrizione = "GIA QUI";
    rows().righe.righe[6].codice2 = "##12";
    // The row was written behind the window's back, so the handler is called by hand to bring the
    // cells up to date.
    rows().righe.VScroll1_Change();
    enterCode(4, "AB1");
    EXPECT_EQ(row(5).numart, 1);
    EXPECT_EQ(vb::trim(row(6).descrizione), "PRIMA RIGA");
    EXPECT_EQ(vb::trim(row(7).descrizione), "TERZA");
    EXPECT_EQ(row(7).numart, 0);
    EXPECT_EQ(vb::trim(row(8).descrizione), "GIA QUI");
    EXPECT_EQ(vb::trim(row(8).codice2), "##12");

    // At the end of the document the lines that would push a filled row past 500 are dropped.
    rows().righe.righe[499].descrizione = "PENULTIMA";
    rows().righe.VScroll1.setValue(489);
    enterCode(9, "AB1"); // row 498: room for one of its two lines
    EXPECT_EQ(row(498).numart, 1);
    EXPECT_EQ(vb::trim(row(499).descrizione), "PRIMA RIGA");
    EXPECT_EQ(vb::trim(row(500).descrizione), "PENULTIMA");
    // With the last row filled no line fits.
    enterCode(8, "AB1"); // row 497
    // Row 498 still holds the article entered before; it is neither overwritten nor moved by the
    // description lines.
    EXPECT_EQ(vb::trim(row(498).descrizione), "VITE");
    EXPECT_EQ(vb::trim(row(500).descrizione), "PENULTIMA");
}

TEST_F(Rows, AMarkerOtherThan123AddsNoDescriptionRows)
{
    amb::records::RecDescrizione d;
    d.riga1 = "PRIMA RIGA";
    d.marcatore = 12;
    writeRecord("ambrelo.prx", 1, d);
    openRows();
    enterCode(0, "AB1");
    EXPECT_TRUE(vb::trim(row(2).descrizione).empty());
}

TEST_F(Rows, InsertAndDeleteAtTheEdges)
{
    openRows();
    for (int n : {1, 2, 500})
        rows().righe.righe[static_cast<size_t>(n)].descrizione = "R" + std::to_string(n);
    rows().righe.VScroll1.setValue(489);
    rows().righe.artic[11].userFocus(); // row 500
    // Inserting at the last row has nothing to push down: it just blanks row 500, and its old text
    // is gone.
    rows().comando[2].click();
    EXPECT_TRUE(vb::trim(row(500).descrizione).empty());
    rows().righe.righe[500].descrizione = "R500";
    rows().righe.VScroll1.setValue(1);
    rows().righe.artic[0].userFocus();
    rows().comando[2].click(); // row 500 is lost
    EXPECT_TRUE(vb::trim(row(1).descrizione).empty());
    EXPECT_EQ(vb::trim(row(2).descrizione), "R1");
    EXPECT_EQ(vb::trim(row(3).descrizione), "R2");
    EXPECT_TRUE(vb::trim(row(500).descrizione).empty());
    // The first delete removes the blank row just inserted and the second removes R1, so R2 ends
    // up in row 1.
    rows().comando[3].click();
    rows().comando[3].click();
    EXPECT_EQ(vb::trim(row(1).descrizione), "R2");
    EXPECT_EQ(rows().righe.ds[0].text(), "R2");
}

TEST_F(Rows, ConfirmHandsTheBreakdownWithholdingAndRowsToTheEditor)
{
    openRows();
    enterCode(0, "AB1");
    rows().righe.quantita[0].setText("3");
    rows().righe.sc1[0].setText("10");
    rows().righe.sc2[0].setText("5");
    enterCode(1, "AB2"); // code 4 at 10 % with 20 % withholding
    rows().righe.quantita[1].setText("2,5");
    // The caption is the sum of the quantities, 3 + 2.5, written with a point.
    EXPECT_EQ(rows().tota[2].caption(), " 5.5 ");
    rows().comando[1].click();
    EXPECT_FALSE(rows().visible());
    EXPECT_TRUE(editor().visible());
    // The discounts apply one after the other: 3 x 10 = 30, less 10 % is 27, less 5 % is 25.65.
    // Added together as 15 % they would give 25.5. The tax, 5.643, is rounded to 5.64.
    EXPECT_DOUBLE_EQ(doc().fattura.imponibile[0], 25.65);
    EXPECT_DOUBLE_EQ(doc().fattura.imposta[0], 5.64);
    // 2,5 reads as 2.5 in the quantity cell, so the row counts 2.5 x 3.
    EXPECT_DOUBLE_EQ(doc().fattura.imponibile[3], 7.5);
    EXPECT_DOUBLE_EQ(doc().fattura.imposta[3], 0.75);
    EXPECT_EQ(editor().raimpo[0].text(), "7.5");
    // The withholding is 20 % of the 7.5 base. It is not taken off the document total checked
    // below.
    EXPECT_EQ(editor().raimp[0].text(), "1.5");
    EXPECT_EQ(doc().righe.cell(0, ambfte::colonnaCodice), "AB1");
    EXPECT_EQ(doc().righe.cell(0, ambfte::colonnaQuantita), "3");
    EXPECT_EQ(doc().righe.cell(0, ambfte::colonnaSconto2), "5");
    EXPECT_EQ(doc().righe.cell(2, ambfte::colonnaNumart), "0");
    EXPECT_EQ(doc().righe.cell(2, ambfte::colonnaDescrizione), "");
    EXPECT_NEAR(editor().totaledoc(), 25.65 + 5.64 + 7.5 + 0.75, 1e-9);
}

TEST_F(Rows, AWithholdingSplitThatAddsUpIsKept)
{
    openRows();
    enterCode(0, "AB2");
    rows().righe.quantita[0].setText("10"); // 30.00 at code 4: withholding 6.00
    // 4 + 2 equals the computed 6.00, so confirming leaves the typed split and its base alone.
    editor().raimp[0].setText("4");
    editor().raimp[1].setText("2");
    editor().raimpo[1].setText("10");
    rows().comando[1].click();
    EXPECT_EQ(editor().raimp[0].text(), "4");
    EXPECT_EQ(editor().raimp[1].text(), "2");
    EXPECT_EQ(editor().raimpo[1].text(), "10");
}

TEST_F(Rows, CancelDropsTheEditsAndTheCellsReadBackByTheirColumns)
{
    openRows();
    doc().righe.setCell(0, ambfte::colonnaQuantita, "12,5");
    // The same text reads differently by column: the quantity keeps its decimals, 12.5, while the
    // discount is a whole number, 12.
    doc().righe.setCell(0, ambfte::colonnaSconto1, "12,5");
    doc().righe.setCell(0, ambfte::colonnaNumart, "1");
    doc().righe.setCell(0, ambfte::colonnaDescrizione, "  DAL FILE ");
    // The cells were changed with the window already open, so it is cancelled and opened again to
    // load them. Cancelling must not write the window's own empty rows over them.
    rows().comando[0].click();
    editor().bottone[2].click();
    EXPECT_DOUBLE_EQ(row(1).quantita, 12.5);
    EXPECT_EQ(row(1).sconto1, 12);
    EXPECT_DOUBLE_EQ(row(1).peso, 0.5); // the article's current weight
    EXPECT_EQ(rows().righe.ds[0].text(), "DAL FILE");
    rows().righe.ds[0].setText("CAMBIATA");
    rows().comando[0].click();
    editor().bottone[2].click();
    EXPECT_EQ(rows().righe.ds[0].text(), "DAL FILE");
}

TEST_F(Rows, TheVatCodeIsPickedFromTheListOverTheCell)
{
    openRows();
    rows().righe.prezzo[2].setText("100");
    rows().righe.civ[2].setText("30"); // read as 24 when the list opens
    rows().righe.civ[2].userFocus();
    const forms::ComboBox& list = rows().righe.Combo1;
    EXPECT_TRUE(list.visible());
    EXPECT_EQ(list.top(), rows().righe.civ[2].top());
    // List positions count from 0 and codes from 1, so code 24 is position 23, and picking
    // position 3 below gives code 4.
    EXPECT_EQ(list.listIndex(), 23);
    rows().righe.Combo1.setListIndex(3);
    EXPECT_EQ(row(3).iva, 4);
    EXPECT_EQ(rows().righe.civ[2].text(), "04");
    EXPECT_FALSE(list.visible());
    EXPECT_EQ(program->app().focusedControl(), &rows().righe.prezzo[2]);
    // No quantity was typed, yet the base is the full price: a row without a quantity counts its
    // price once.
    EXPECT_DOUBLE_EQ(rows().totali().riepilogoiva[4].imponibile, 100);
    EXPECT_DOUBLE_EQ(rows().totali().riepilogoiva[4].imposta, 10);
}

TEST_F(Rows, TheVatListHasItsTwentyFourCodes)
{
    openRows();
    const forms::ComboBox& list = rows().righe.Combo1;
    ASSERT_EQ(list.listCount(), 24);
    EXPECT_EQ(list.list(0), "01 Iva 22%");
    EXPECT_EQ(list.list(3), "04 Iva 10% - Rit.Acconto 20%");
    // Only the part of the exemption text before the comma is listed. An exemption with no text,
    // such as 13, shows just its number and a space.
    EXPECT_EQ(list.list(14), "15 Art.10");
    EXPECT_EQ(list.list(12), "13 ");
}

TEST_F(Rows, TheTotalWeightGoesIntoTheHeaderWhenTheCompanyWantsIt)
{
    openRows();
    program->settings().generale.autopeso = 1;
    enterCode(0, "AB1");
    rows().righe.quantita[0].setText("25");
    // 25 x 0.5 = 12.5, written with a decimal comma and put in both the header field and the
    // document. It follows each change of quantity: 24 pieces give a plain 12.
    EXPECT_EQ(header().Text3[3].text(), "12,5");
    EXPECT_EQ(doc().testata.trasporto[3], "12,5");
    rows().righe.quantita[0].setText("24");
    EXPECT_EQ(header().Text3[3].text(), "12");
}

} // namespace
