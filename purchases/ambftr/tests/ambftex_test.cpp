// The rows form of a received invoice: rows read from and written to the rows file, the
// totals over the 24 VAT codes handed to the editor's VAT lines, the lookup by barcode at the
// purchase price, and the import of a supplier order.

#include "purchases/ambftr/tests/ambftr_fixture.h"

#include "common/archives/received_rows.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/unreadable_file.h"
#include "platform/vb/strings.h"

#include <string>
#include <vector>

namespace {

using amb::archives::RigaFtr;
using forms::MsgResult;

class ReceivedRowsForm : public ReceivedProgram
{
protected:
    // Opens the rows of invoice 1 (link 1) of supplier 1 from the editor.
    void openRows(const std::vector<RigaFtr>& stored = {})
    {
        putTables();
        putSupplier(1, "ALFA SRL");
        putInvoice(1, "20240115", 7, 1, 0);
        if (!stored.empty()) {
            vb::Err err;
            ASSERT_TRUE(amb::archives::writeReceivedRows(err, companyFile("1.ftr"), stored));
        }
        startProgram();
        reg().elenco.setRow(1);
        reg().elenco.setCol(0);
        reg().elenco.click();
        editor().bottone[5].click();
        ASSERT_TRUE(rows().visible());
    }
    ambftr::Ambftea& editor() { return program->ambftea(); }
    ambftr::Ambftex& rows() { return program->ambftex(); }
    amb::docedit::RigaDoc& row(int n) { return rows().righe.righe[static_cast<size_t>(n)]; }
    void enterCode(int line, const std::string& code)
    {
        rows().righe.artic[line].userFocus();
        rows().righe.artic[line].type(code);
        rows().righe.artic[line].pressKey(forms::Key::Enter);
    }
};

TEST_F(ReceivedRowsForm, RowsAreReadOncePerOpeningAndConfirmWritesThemAndTheVatLines)
{
    std::vector<RigaFtr> stored(2);
    stored[0] = {0, "RIF", "", "Viti", "pz", 0, 0, 1, 2, 10};
    stored[1] = {0, "", "", "Esente", "", 0, 0, 13, 0, 5};
    openRows(stored);
    EXPECT_EQ(rows().caption(), "Fattura ricevuta");
    EXPECT_EQ(rows().righe.ds[0].text(), "Viti");
    EXPECT_EQ(rows().righe.quantita[0].text(), "2");
    EXPECT_EQ(program->modifica, 1);
    // A change survives another activation; a cancel drops it at the next opening.
    rows().righe.quantita[0].setText("3");
    rows().hide();
    rows().show();
    EXPECT_EQ(rows().righe.quantita[0].text(), "3");
    rows().comando[0].click();
    EXPECT_TRUE(editor().visible());
    editor().bottone[5].click();
    EXPECT_EQ(rows().righe.quantita[0].text(), "2");

    rows().comando[1].click();
    EXPECT_FALSE(rows().visible());
    const std::vector<std::string> lines = [&] {
        vb::Err err;
        std::vector<std::string> l;
        const std::string all = bytes("1.ftr");
        size_t start = 0;
        while (start < all.size()) {
            const size_t end = all.find("\r\n", start);
            l.push_back(all.substr(start, end - start));
            start = end + 2;
        }
        return l;
    }();
    ASSERT_EQ(lines.size(), 2000u);
    EXPECT_EQ(lines[1], "RIF            ");
    EXPECT_EQ(lines[8], " 2 ");
    EXPECT_EQ(lines[17], " 13 ");
    EXPECT_EQ(editor().impon[0].text(), "20");
    EXPECT_EQ(editor().ivai[0].text(), "4.4");
    EXPECT_EQ(editor().esent[0].text(), "5");
    EXPECT_EQ(editor().fattura().imponibile[0], 20);
    EXPECT_EQ(editor().fattura().imposta[0], 4.4);
    EXPECT_EQ(editor().fattura().esente[0], 5);
    EXPECT_EQ(editor().total[3].caption(), "29,40 ");
}

TEST_F(ReceivedRowsForm, TotalsByCodeWithTheirRounding)
{
    openRows();
    struct Case
    {
        const char* what;
        bool lire;
        bool scorporo;
        int16_t iva;
        double quantita, prezzo;
        int16_t sc1, sc2;
        int line;          // the VAT line it lands on
        double imponibile; // or the exempt amount for lines reached by codes 13 .. 24
        double imposta;
    };
    const Case cases[] = {
        {"3 x 1.005", false, false, 1, 3, 1.005, 0, 0, 1, 3.02, 0.66},
        {"8.19 at 22", false, false, 1, 0, 8.19, 0, 0, 1, 8.19, 1.80},
        {"10 + 5 on 100", false, false, 1, 1, 100, 10, 5, 1, 85.50, 18.81},
        {"lire 10001 at 20", true, false, 2, 0, 10001, 0, 0, 2, 10001, 2001},
        {"inclusive 122", false, true, 1, 0, 122, 0, 0, 1, 100, 22},
        {"inclusive 10", false, true, 1, 0, 10, 0, 0, 1, 8.20, 1.80},
        {"no code", false, false, 0, 0, 10, 0, 0, 1, 10, 2.20},
        {"code 25", false, false, 25, 0, 10, 0, 0, 1, 10, 2.20},
        {"-9999 multiplies", false, false, 2, -9999, 1, 0, 0, 2, -9999, -1999.8},
        {"code 13", false, false, 13, 0, 7, 0, 0, 1, 7, 0},
        {"code 24", false, false, 24, 2, 4, 0, 0, 12, 8, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        program->settings().config[1] = c.lire ? "0" : "1";
        rows().scorporo.setValue(c.scorporo ? forms::CheckBox::Checked
                                            : forms::CheckBox::Unchecked);
        amb::docedit::RigaDoc& r = row(1);
        r.iva = c.iva;
        r.quantita = c.quantita;
        r.prezzo = c.prezzo;
        r.sconto1 = c.sc1;
        r.sconto2 = c.sc2;
        rows().calcolatotaliftr();
        const amb::docedit::LineaIva& l = rows().totali().riepilogoiva[static_cast<size_t>(c.line)];
        const bool exempt = c.iva >= 13 && c.iva <= 24;
        EXPECT_NEAR(exempt ? l.esente : l.imponibile, c.imponibile, 1e-9);
        EXPECT_NEAR(l.imposta, c.imposta, 1e-9);
    }
}

TEST_F(ReceivedRowsForm, ExemptCodesReachTheEditorsBoxesOfTheirLine)
{
    openRows();
    row(1) = {};
    row(1).iva = 13;
    row(1).prezzo = 7;
    row(2).iva = 24;
    row(2).prezzo = 9;
    row(2).descrizione = "x";
    rows().comando[1].click();
    // Code 13: line 1, box 0 at scroll 1; code 24: line 12, box 7 at scroll 5.
    EXPECT_EQ(editor().VScroll1.value(), 1);
    EXPECT_EQ(editor().esent[0].text(), "7");
    EXPECT_EQ(editor().fattura().esente[0], 7);
    EXPECT_EQ(editor().fattura2().esente[3], 9);
    editor().VScroll1.setValue(5);
    EXPECT_EQ(editor().esent[7].text(), "9");
}

TEST_F(ReceivedRowsForm, ABarcodeTakesTheArticleAtItsPurchasePrice)
{
    putArticle(1, "VITE", "8001", 100, 1);
    putArticle(2, "DADO", "8002", 50, 13);
    putArticle(3, "OLD", "8003", 10, 1, 1);
    openRows();
    rows().righe.barcode.setValue(1);
    enterCode(0, "8001");
    EXPECT_EQ(row(1).numart, 1);
    EXPECT_EQ(vb::trim(row(1).codice), "8001");
    EXPECT_EQ(row(1).prezzo, 100);
    EXPECT_EQ(vb::trim(row(1).descrizione), "Articolo VITE");
    EXPECT_EQ(program->app().focusedControl(), &rows().righe.quantita[0]);
    // VAT-inclusive prices raise a taxed code's price, not an exempt one's.
    rows().scorporo.setValue(forms::CheckBox::Checked);
    enterCode(1, "8001");
    EXPECT_EQ(row(2).prezzo, 122);
    enterCode(2, "8002");
    EXPECT_EQ(row(3).prezzo, 50);
    for (const char* missing : {"9999", "8003"}) {
        host.clearMessages();
        rows().righe.artic[3].setText("");
        enterCode(3, missing);
        EXPECT_EQ(host.lastMessage().text, "Articolo non esistente") << missing;
        EXPECT_EQ(row(4).numart, 0);
    }
}

// A barcode index that cannot be read is said naming its file, not taken for "Articolo non
// esistente", and fills no row; readable again, the barcode takes its article.
TEST_F(ReceivedRowsForm, ABarcodeIndexThatCannotBeReadIsSaidNotTakenForNotFound)
{
    putArticle(1, "VITE", "8001", 100, 1);
    openRows();
    rows().righe.barcode.setValue(1);
    vb::RandomFile& srb = program->files().srb.file();
    ambtest::failReads(srb);
    host.clearMessages();
    enterCode(0, "8001");
    EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile("ambrelo.srb")));
    EXPECT_EQ(row(1).numart, 0);

    ASSERT_TRUE(srb.open(srb.path())); // reads again
    rows().righe.artic[0].setText("");
    host.clearMessages();
    enterCode(0, "8001");
    EXPECT_TRUE(host.messages().empty()) << host.lastMessage().text;
    EXPECT_EQ(row(1).numart, 1);
}

TEST_F(ReceivedRowsForm, AnOrderIsImportedOnceAfterTheLastRowAndRowsPast200AreReported)
{
    std::vector<RigaFtr> stored(195);
    for (RigaFtr& r : stored) {
        r.descrizione = "Gia presente";
        r.prezzo = 1;
        r.iva = 1;
    }
    putOrder(1, 2, 3);    // another supplier's
    putOrder(2, 1, 10);   // the supplier's
    putOrder(3, 1, 2, 1); // deleted
    openRows(stored);
    ambftr::Ambftro& orders = program->ambftro();
    host.whenModal("ambftro", [&](forms::Form&) {
        EXPECT_EQ(orders.elenco.textMatrix(1, 0), "ORD2      ");
        EXPECT_EQ(orders.elenco.textMatrix(1, 1), "01/03/2024");
        EXPECT_EQ(orders.elenco.textMatrix(2, 3), "");
        EXPECT_EQ(orders.elenco.rows(), 28);
        orders.elenco.userClickCell(2, 0); // a blank row: nothing
        EXPECT_TRUE(orders.visible());
        orders.elenco.userClickCell(1, 0);
    });
    rows().comando[4].click();
    EXPECT_FALSE(orders.visible());
    ASSERT_TRUE(rows().visible());
    for (int r = 196; r <= 200; ++r)
        EXPECT_EQ(vb::trim(row(r).descrizione), "Riga " + std::to_string(r - 195)) << r;
    EXPECT_EQ(host.lastMessage().text,
              "5 righe dell'ordine non sono state importate: la fattura contiene al massimo "
              "200 righe");
    EXPECT_EQ(program->ordinescelto, -1);
    // The editor keeps its invoice: it is not set up anew at its next activation.
    EXPECT_EQ(program->fatturacaricata, 1);
    // Activated again, the rows stay as they are.
    row(196).descrizione = "cambiata";
    rows().hide();
    rows().show();
    EXPECT_EQ(row(196).descrizione, "cambiata");

    // "Esci" goes back with the rows unchanged.
    host.whenModal("ambftro", [&](forms::Form&) { orders.indice.click(); });
    rows().comando[4].click();
    EXPECT_EQ(program->ordinescelto, -1);
    EXPECT_EQ(row(196).descrizione, "cambiata");
}

// The import of an order lists the supplier's orders and takes its rows' article codes: an
// order or an article that cannot be read then is said naming its file and nothing of the order
// comes in; readable again, it does.
TEST_F(ReceivedRowsForm, AnOrderOrArticleThatCannotBeReadIsSaidAndNothingComesIn)
{
    putArticle(1, "AB1", "800", 10);
    putOrder(1, 1, 2);
    amb::records::RecRigaOrd first = readRecord<amb::records::RecRigaOrd>("ambrelo.orf", 1);
    first.articolo = 1;
    writeRecord("ambrelo.orf", 1, first);
    openRows();
    ambftr::ReceivedFiles& f = program->files();
    ambftr::Ambftro& orders = program->ambftro();
    const ambtest::ArchiveCase cases[] = {
        {"the orders", "ambrelo.orf", f.orf.file()},
        {"an order row's article", "ambrelo.art", f.art.file()},
    };
    // The first order when it is listed, else "Esci".
    const auto scegli = [&](forms::Form&) {
        if (orders.elenco.textMatrix(1, 3).empty())
            orders.indice.click();
        else
            orders.elenco.userClickCell(1, 0);
    };
    for (const ambtest::ArchiveCase& c : cases) {
        SCOPED_TRACE(c.what);
        ambtest::failReads(c.archive);
        host.clearMessages();
        host.whenModal("ambftro", scegli);
        rows().comando[4].click();
        EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile(c.file)));
        ASSERT_TRUE(rows().visible());
        EXPECT_EQ(vb::trim(row(1).descrizione), "");
        EXPECT_EQ(vb::trim(row(1).codice), "");
        ASSERT_TRUE(c.archive.open(c.archive.path())); // reads again
    }
    host.clearMessages();
    host.whenModal("ambftro", scegli);
    rows().comando[4].click();
    EXPECT_TRUE(host.messages().empty()) << host.lastMessage().text;
    EXPECT_EQ(vb::trim(row(1).codice), "AB1");
    EXPECT_EQ(vb::trim(row(1).descrizione), "Riga 1");
    EXPECT_EQ(vb::trim(row(2).descrizione), "Riga 2");
}

// An order listed and chosen whose rows cannot be read then is said naming its file and brings
// no blank rows in; readable again, it comes in.
TEST_F(ReceivedRowsForm, AnOrderThatCannotBeReadWhenChosenIsSaidAndNothingComesIn)
{
    putOrder(1, 1, 2);
    std::vector<RigaFtr> stored(1);
    stored[0].descrizione = "Gia presente";
    stored[0].prezzo = 1;
    stored[0].iva = 1;
    openRows(stored);
    ambftr::ReceivedFiles& f = program->files();
    ambftr::Ambftro& orders = program->ambftro();
    host.whenModal("ambftro", [&](forms::Form&) {
        ambtest::failReads(f.orf.file());
        host.clearMessages();
        orders.elenco.userClickCell(1, 0);
    });
    rows().comando[4].click();
    EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile("ambrelo.orf")));
    ASSERT_TRUE(rows().visible());
    EXPECT_EQ(vb::trim(row(1).descrizione), "Gia presente");
    EXPECT_EQ(vb::trim(row(2).descrizione), "");
    EXPECT_EQ(row(2).quantita, 0);
    EXPECT_FALSE(f.orf.file().err());

    ASSERT_TRUE(f.orf.file().open(f.orf.path())); // reads again
    host.whenModal("ambftro", [&](forms::Form&) { orders.elenco.userClickCell(1, 0); });
    rows().comando[4].click();
    EXPECT_EQ(vb::trim(row(2).descrizione), "Riga 1");
    EXPECT_EQ(vb::trim(row(3).descrizione), "Riga 2");
}

TEST_F(ReceivedRowsForm, AnOrderRowWithoutPriceHasNoVatCode)
{
    openRows();
    putOrder(1, 1, 2);
    amb::records::RecRigaOrd r = readRecord<amb::records::RecRigaOrd>("ambrelo.orf", 2);
    r.prezzo = 0;
    writeRecord("ambrelo.orf", 2, r);
    host.whenModal("ambftro", [&](forms::Form&) { program->ambftro().elenco.userClickCell(1, 0); });
    rows().comando[4].click();
    EXPECT_EQ(row(1).iva, 1);
    EXPECT_EQ(row(2).iva, 0);
    EXPECT_EQ(vb::trim(row(3).descrizione), "");
}

} // namespace
