// The goods receipt: the kind from the hand-over file, the supplier's price list, and the
// receipt posted at the row's net price with the purchase cost rule on its article.

#include "sales/ambacq/tests/ambacq_fixture.h"

#include "platform/testing/failing_reads.h"
#include "platform/testing/hand_bytes.h"
#include "platform/testing/unreadable_file.h"

#include <filesystem>
#include <optional>
#include <string>

using amb::records::RecArticolo;
using amb::records::RecFornitore;

namespace {

struct ReceiptCase
{
    const char* name;
    const char* modalita;
    const char* listino; // the supplier's price-list code
    double stock;        // of the article before the receipt
    const char* price;
    const char* sc1;
    const char* sc2;
    // Expected: the movement's price and progressives flag, then the article.
    double prezzo;
    int16_t progressivi;
    double disponibile, valoremedio, qtaacquistata, impacquisti, prezzoacquisto;
};

// The article: average value 2, last purchase price 1.5, sale prices 9 and 8.
const ReceiptCase receiptCases[] = {
    {"PurchaseAtCost", "1", "2", 10, "4", "", "", 4, 1, 20, 3, 10, 40, 4},
    {"PurchaseOnSalePriceLessDiscounts", "1", "0", 10, "4", "10", "5", 3.42, 1, 20, 2.71, 10, 34.2,
     3.42},
    {"PurchaseAtCostIgnoresDiscounts", "1", "2", 10, "4", "10", "5", 4, 1, 20, 3, 10, 40, 4},
    {"PurchaseAtZeroKeepsTheLastPriceAndTheAverage", "1", "2", 10, "0", "", "", 0, 1, 20, 2, 10, 0,
     1.5},
    {"PurchaseOnNegativeStockTakesItsPrice", "1", "2", -10, "4", "", "", 4, 1, 0, 4, 10, 40, 4},
    {"OtherReceiptMovesStockOnly", "0", "0", 10, "4", "10", "5", 3.42, 0, 20, 2, 0, 0, 1.5},
};

class Receipt : public ReceiptProgram, public ::testing::WithParamInterface<ReceiptCase>
{
};

} // namespace

TEST_P(Receipt, PostsOneMovementAtTheNetPriceWithTheCostRule)
{
    const ReceiptCase& c = GetParam();
    putSupplier(1, "ROSSI FORNITURE", [&](RecFornitore& f) { f.tipoprezzo = c.listino; });
    putArticle(1, "VITE", c.stock, [](RecArticolo& a) {
        a.valoremedio = 2;
        a.prezzoacquisto = 1.5;
        a.prezzo1 = 9;
        a.prezzo2 = 8;
    });
    startProgram(c.modalita);
    start().b_ins.click();
    ASSERT_TRUE(rows().visible());
    EXPECT_EQ(rows().caption(), start().caption());
    enterRow(0, "vi", "10", c.price, c.sc1, c.sc2);
    rows().Text1[1].setText("BOLLA 7");
    const std::string d = rows().text.text();
    rows().comando[amb::docedit::righeConferma].click();
    EXPECT_FALSE(rows().visible());
    EXPECT_TRUE(start().visible());

    ASSERT_EQ(counter(Slot::MovimentiMagazzino).count, 1);
    const amb::records::RecMovMag m = movement(1);
    EXPECT_EQ(m.tipo, 0);
    EXPECT_EQ(m.articolo, 1);
    EXPECT_EQ(m.quantita, 10);
    EXPECT_DOUBLE_EQ(m.prezzo, c.prezzo);
    EXPECT_EQ(m.progressivi, c.progressivi);
    EXPECT_EQ(m.anagrafica, 1);
    EXPECT_EQ(m.marcatempo, 0);
    EXPECT_EQ(m.data, d.substr(6, 4) + d.substr(3, 2) + d.substr(0, 2));
    EXPECT_EQ(vb::trim(m.documento), "BOLLA 7");
    const RecArticolo a = article(1);
    EXPECT_DOUBLE_EQ(a.disponibile, c.disponibile);
    EXPECT_DOUBLE_EQ(a.valoremedio, c.valoremedio);
    EXPECT_DOUBLE_EQ(a.qtaacquistata, c.qtaacquistata);
    EXPECT_DOUBLE_EQ(a.importoacquisti, c.impacquisti);
    EXPECT_DOUBLE_EQ(a.prezzoacquisto, c.prezzoacquisto);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Receipt, ::testing::ValuesIn(receiptCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The kind is the start's own: the shared hand-over file, holding the other kind, is not read.
TEST_F(ReceiptProgram, TheKindComesFromItsStartAndAnythingButOneOnlyMovesStock)
{
    struct Case
    {
        std::optional<std::string> line;
        const char* caption;
    };
    const Case cases[] = {
        {"1", "Carico di magazzino (carico per acquisto)"},
        {"0", "Carico di magazzino (carico diverso dall'acquisto)"},
        {std::nullopt, "Carico di magazzino (carico diverso dall'acquisto)"},
    };
    putSupplier(1, "ROSSI FORNITURE");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.value_or("(none)"));
        writeText(programFile("ambrelo.cmd"), {c.line == "1" ? "0" : "1"});
        writeText(companyFile("ambrelo.cmd"), {"1"});
        startProgram(c.line);
        EXPECT_EQ(start().caption(), c.caption);
        program.reset();
    }
}

TEST_F(ReceiptProgram, TheSupplierPriceListChoosesTheOptionTheRowsTake)
{
    struct Case
    {
        const char* code;
        int option;
    };
    const Case cases[] = {{"2", ambacq::prezzoAcquisto},
                          {"1", ambacq::prezzoVendita2},
                          {"0", ambacq::prezzoVendita1},
                          {" ", ambacq::prezzoVendita1},
                          {"9", ambacq::prezzoVendita1}};
    long n = 0;
    for (const Case& c : cases) {
        ++n;
        putSupplier(n, "FORNITORE " + std::to_string(n),
                    [&](RecFornitore& f) { f.tipoprezzo = c.code; });
    }
    startProgram();
    for (long p = 1; p <= n; ++p) {
        SCOPED_TRACE(p);
        start().HScroll1.setValue(static_cast<int>(p));
        EXPECT_EQ(vb::trim(start().Text2[0].text()), "FORNITORE " + std::to_string(p));
        EXPECT_EQ(start().prezzoscelto(), cases[p - 1].option);
    }
    // The choice made by hand is the one the rows window copies.
    start().prezz[ambacq::prezzoAcquisto].setValue(true);
    start().b_ins.click();
    EXPECT_EQ(rows().prezzoscelto(), ambacq::prezzoAcquisto);
}

TEST_F(ReceiptProgram, ContinueNeedsALiveSupplier)
{
    startProgram();
    // No supplier: every box empty, "Continua" does nothing.
    EXPECT_EQ(start().Text2[0].text(), "");
    start().b_ins.click();
    EXPECT_FALSE(rows().visible());
    program.reset();

    putSupplier(1, std::string(1, '\xff') + "CANCELLATO SRL",
                [](RecFornitore& f) { f.eliminato = 1; });
    startProgram();
    EXPECT_EQ(vb::trim(start().Text2[0].text()), "CANCELLATO SRL");
    EXPECT_TRUE(start().label2.visible());
    start().b_ins.click();
    EXPECT_FALSE(rows().visible());
    EXPECT_TRUE(start().visible());
}

// The header shows the supplier at the bar's position: one that cannot be read is said naming
// its file, the boxes stay blank and "Continua" has no supplier to go on with. Readable again,
// it is shown and the rows open.
TEST_F(ReceiptProgram, ASupplierThatCannotBeReadIsSaidAndNotConfirmed)
{
    putSupplier(1, "FORNITORE 1");
    putSupplier(2, "FORNITORE 2");
    startProgram();
    vb::RandomFile& forn = program->files().fornitori.file();
    ambtest::failReads(forn);
    host.clearMessages();
    host.setAutoAcknowledge(true);
    start().HScroll1.setValue(2);
    EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile("ambrelo.for")));
    EXPECT_EQ(start().Text2[0].text(), "");
    start().b_ins.click();
    EXPECT_FALSE(rows().visible());
    EXPECT_TRUE(start().visible());
    EXPECT_FALSE(forn.err());
    ASSERT_TRUE(forn.open(forn.path())); // reads again
    host.setAutoAcknowledge(false);
    host.clearMessages();
    start().HScroll1.setValue(1);
    start().HScroll1.setValue(2);
    EXPECT_TRUE(host.messages().empty());
    EXPECT_EQ(vb::trim(start().Text2[0].text()), "FORNITORE 2");
    start().b_ins.click();
    EXPECT_TRUE(rows().visible());
}

TEST_F(ReceiptProgram, TheNameSearchFindsTheSupplierByTheStartOfItsName)
{
    putSupplier(1, "BIANCHI SPA");
    putSupplier(2, "ROSSI FORNITURE", [](RecFornitore& f) {
        f.contofornitore = "04010007";
        f.pagamento = "3";
    });
    startProgram();
    start().nome.setText("ros");
    start().b_cerca.click();
    EXPECT_EQ(vb::trim(start().Text2[0].text()), "ROSSI FORNITURE");
    EXPECT_EQ(start().nome.text(), "");
    // The account shown split as group, ledger and account; payment code 3 is entry 2.
    EXPECT_EQ(start().Text2[24].text() + "." + start().Text2[25].text() + "." +
                  start().Text2[26].text(),
              "04.01.0007");
    EXPECT_EQ(start().Combo1.listIndex(), 2);
    start().nome.setText("verdi");
    start().b_cerca.click();
    EXPECT_EQ(host.messages().back().text, "Anagrafica non trovata");
    EXPECT_EQ(vb::trim(start().Text2[0].text()), "ROSSI FORNITURE");
}

// On sale prices the first discount cell entered at 0 proposes the supplier's two discounts,
// and they count in the posted price; at purchase price the discount cells pass the focus on
// to the price, the supplier's discounts left out.
TEST_F(ReceiptProgram, TheDiscountCellsFollowThePriceList)
{
    struct Case
    {
        const char* listino;
        int16_t sconto1, sconto2; // the supplier's
        bool toPrice;             // Enter in the quantity reaches the price cell
        const char* sc1;
        const char* sc2;
        double prezzo; // of the movement, 10 at 4
    };
    const Case cases[] = {
        {"2", 10, 5, true, "", "", 4},
        {"0", 10, 5, false, "10", "5", 3.42},
        {"1", 20, 0, false, "20", "", 3.2},
        {"0", 0, 0, false, "", "", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.listino) + " " + std::to_string(c.sconto1));
        putSupplier(1, "ROSSI FORNITURE", [&](RecFornitore& f) {
            f.tipoprezzo = c.listino;
            f.sconto1 = c.sconto1;
            f.sconto2 = c.sconto2;
        });
        putArticle(1, "VITE", 0, [](RecArticolo& a) {
            a.prezzo1 = 4;
            a.prezzo2 = 4;
            a.prezzoacquisto = 4;
        });
        setCount(Slot::MovimentiMagazzino, 0);
        startProgram();
        start().b_ins.click();
        amb::docedit::LineEditor& r = rows().righe;
        enterRow(0, "vi", "10");
        r.quantita[0].pressKey(forms::Key::Enter);
        EXPECT_EQ(r.prezzo[0].hasFocus(), c.toPrice);
        EXPECT_EQ(r.sc1[0].hasFocus(), !c.toPrice);
        EXPECT_EQ(r.sc1[0].text(), c.sc1);
        EXPECT_EQ(r.sc2[0].text(), c.sc2);
        r.sc2[0].userFocus();
        EXPECT_EQ(r.prezzo[0].hasFocus(), c.toPrice);
        rows().comando[amb::docedit::righeConferma].click();
        ASSERT_EQ(counter(Slot::MovimentiMagazzino).count, 1);
        EXPECT_DOUBLE_EQ(movement(1).prezzo, c.prezzo);
        program.reset();
    }
}

// A discount typed over the proposal stays when the cell is entered again.
TEST_F(ReceiptProgram, ATypedDiscountIsNotReplacedByTheSuppliers)
{
    putSupplier(1, "ROSSI FORNITURE", [](RecFornitore& f) {
        f.tipoprezzo = "0";
        f.sconto1 = 10;
        f.sconto2 = 5;
    });
    putArticle(1, "VITE", 0);
    startProgram();
    start().b_ins.click();
    enterRow(0, "vi", "10", "4", "30", "0");
    amb::docedit::LineEditor& r = rows().righe;
    r.quantita[0].userFocus();
    r.sc1[0].userFocus();
    EXPECT_EQ(r.sc1[0].text(), "30");
    EXPECT_EQ(r.line(0).sconto1, 30);
    EXPECT_EQ(r.line(0).sconto2, 0);
}

// The VAT code is not chosen in the receipt: its cell passes the focus to the price. A price
// typed in a row without VAT code takes the general default code, and the row's amount counts
// under it; a row with its article's code keeps it.
TEST_F(ReceiptProgram, APriceTypedWithoutVatCodeTakesTheDefaultCode)
{
    writeTables([](amb::archives::CodeTables& t) {
        for (auto [code, rate] : {std::pair{2, "4"}, std::pair{4, "10"}}) {
            amb::archives::VatCodeIssued v = t.vatCodeIssued(code);
            v.iva = rate;
            t.setVatCodeIssued(code, v);
        }
    });
    putSupplier(1, "ROSSI FORNITURE", [](RecFornitore& f) { f.tipoprezzo = "2"; });
    putArticle(1, "VITE", 0);
    putArticle(2, "DADO", 0, [](RecArticolo& a) { a.codiceiva = 2; });
    startProgram();
    program->settings().generale.ivadefault = "04";
    start().b_ins.click();
    amb::docedit::LineEditor& r = rows().righe;
    enterRow(0, "vi", "10", "4");
    EXPECT_EQ(r.civ[0].text(), "04");
    EXPECT_EQ(r.line(0).iva, 4);
    enterRow(1, "da", "1", "100");
    EXPECT_EQ(r.civ[1].text(), "02");
    EXPECT_EQ(r.line(1).iva, 2);
    // 40 at 10% and 100 at 4%.
    EXPECT_EQ(vb::trim(rows().tota[0].caption()), "140,00");
    EXPECT_EQ(vb::trim(rows().tota[1].caption()), "148,00");
    r.civ[0].userFocus();
    EXPECT_TRUE(r.prezzo[0].hasFocus());
    EXPECT_FALSE(r.Combo1.visible());
}

// A purchase of 10 at cost 4 on stock 10 at average 2, byte for byte at the owners' offsets:
// the movement, the article (last purchase price, average value, stock, purchased quantity
// and amount only) and counters slot 11.
TEST_F(ReceiptProgram, APurchaseIsWrittenByteForByte)
{
    using ambtest::f32;
    using ambtest::f64;
    using ambtest::i16;
    using ambtest::pad;
    putSupplier(1, "ROSSI FORNITURE", [](RecFornitore& f) { f.tipoprezzo = "2"; });
    putSupplier(2, "VERDI FORNITURE", [](RecFornitore& f) { f.tipoprezzo = "2"; });
    putArticle(1, "VITE", 10, [](RecArticolo& a) {
        a.valoremedio = 2;
        a.prezzoacquisto = 1.5;
    });
    startProgram("1");
    start().HScroll1.setValue(2);
    start().b_ins.click();
    rows().Text1[0].setText("Carico");
    rows().Text1[1].setText("BOLLA 7");
    enterRow(0, "vi", "10", "4");
    const std::string shown = rows().text.text();
    const std::string before = readBytes(companyFile("ambrelo.art"));
    rows().comando[amb::docedit::righeConferma].click();
    ASSERT_FALSE(rows().visible());

    EXPECT_EQ(readBytes(companyFile("ambrelo.mag")),
              shown.substr(6, 4) + shown.substr(3, 2) + shown.substr(0, 2) + pad("Carico", 40) +
                  i16(1) + pad("BOLLA 7", 12) + f64(0) + i16(1) + i16(2) + f64(10) + f64(4) +
                  i16(0) + i16(0));
    // (10 * 2 + 10 * 4) / 20 = 3.
    std::string article = before;
    article.replace(91, 8, f64(4));
    article.replace(99, 8, f64(3));
    article.replace(123, 8, f64(20));
    article.replace(171, 8, f64(10));
    article.replace(187, 8, f64(40));
    EXPECT_EQ(readBytes(companyFile("ambrelo.art")), article);
    const std::string tot = readBytes(companyFile("ambrelo.tot"));
    ASSERT_GE(tot.size(), 11u * 12u);
    EXPECT_EQ(tot.substr(10 * 12, 12), i16(1) + i16(1) + i16(0) + i16(0) + f32(0));
}
