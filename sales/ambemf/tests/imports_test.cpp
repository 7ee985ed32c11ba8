// The imports into the document under composition over the headless host: transport
// documents (merge on and off, deposit closings, older body names, VAT and price), receipts,
// an issued invoice, a quote, the rows that do not fit, and the marks the save leaves on the
// imported DDT and receipts.

#include "common/ambinc/ambxord.h"
#include "common/archives/ddt_register.h"
#include "common/archives/invoiced_marks.h"
#include "common/archives/rows_file.h"
#include "common/archives/write_guard.h"
#include "common/invoices/invoice_store.h"
#include "common/records/ddt.h"
#include "common/records/invoice.h"
#include "common/records/quote_row.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/kill_points.h"
#include "platform/testing/two_processes.h"
#include "platform/testing/unreadable_file.h"
#include "platform/vb/files.h"
#include "sales/ambemf/ambemff.h"
#include "sales/ambemf/ambemfr.h"
#include "sales/ambemf/imports.h"
#include "sales/ambemf/tests/ambemf_fixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using amb::archives::GoodsKind;
using amb::archives::GoodsRows;
using amb::records::RecArticolo;
using amb::records::RecCliente;
using amb::records::RecDdt;
using amb::records::RecFattura;
using amb::records::RecRigaPrev;
using Cells = std::array<std::string, amb::archives::goodsRowCells>;

class Imports : public IssueProgram
{
protected:
    void SetUp() override
    {
        IssueProgram::SetUp();
        writeTables([](amb::archives::CodeTables& t) {
            t.setVatCodeIssued(1, {"22", "", "", "", ""});
            t.setVatCodeIssued(4, {"22", "", "", "", ""});
        });
        putCustomer(1, "ROSSI SRL");
        for (int16_t n = 1; n <= 2; ++n) {
            RecArticolo a;
            a.codice = "ART" + std::to_string(n);
            a.peso = 1.5 * n;
            writeRecord("ambrelo.art", n, a);
        }
        setCount(Slot::Articoli, 2);
    }
    // DDT n of customer 1 at record n with its body file "b<100 + n>" holding `rows`.
    void putDdt(int16_t n, const std::vector<Cells>& rows, const std::string& kind = "",
                double closing = 0, const std::string& fileName = {})
    {
        RecDdt d;
        d.numero = n;
        d.data = "20130417";
        d.tipo = kind;
        d.serial = static_cast<float>(100 + n);
        d.estinzione = closing;
        d.fatturare = 1;
        d.cliente = 1;
        writeRecord("ambrelo.bol", n, d);
        GoodsRows body;
        body.testata = {"1"};
        for (size_t i = 0; i < rows.size(); ++i)
            body.righe[i] = rows[i];
        vb::Err err;
        ASSERT_TRUE(amb::archives::writeGoodsRows(
            err, companyFile(fileName.empty() ? "b" + std::to_string(100 + n) : fileName),
            GoodsKind::Ddt, body));
        ddts = std::max<long>(ddts, n);
        setCount(Slot::DocumentiTrasporto, ddts);
    }
    void putReceipt(int16_t n, const std::string& scorporo, const std::vector<Cells>& rows)
    {
        RecFattura r;
        r.numcli = 1;
        r.numero = "R" + std::to_string(n);
        r.dataemissione = "20260305";
        r.notacredito = 1;
        r.link = static_cast<float>(200 + n);
        writeRecord("ambrelo.ric", n, r);
        GoodsRows file;
        file.testata = std::vector<std::string>(15, "");
        file.testata[11] = scorporo;
        for (size_t i = 0; i < rows.size(); ++i)
            file.righe[i] = rows[i];
        vb::Err err;
        ASSERT_TRUE(amb::archives::writeGoodsRows(err, companyFile("r" + std::to_string(200 + n)),
                                                  GoodsKind::Receipt, file));
        setCount(Slot::RicevuteFiscali, n);
    }
    void begin()
    {
        startProgram();
        startDocument();
    }
    // Opens the selector of `button`, sets the merge box, and leaves it: the import runs.
    void importMarked(int button, bool merge = false)
    {
        rows().comando[button].click();
        ambemf::SelettoreDaFatturare& sel =
            button == ambemf::comandoDdt ? program->ambemfb() : program->ambemfr();
        ASSERT_TRUE(sel.visible());
        if (merge)
            sel.ragg.click();
        sel.bottone[0].click();
        ASSERT_TRUE(rows().visible());
    }
    std::string description(int r) { return vb::trim(row(r).descrizione); }

public:
    // Another desk's change of record n of a company file.
    template <class R>
    void change(const std::string& file, long n, const std::function<void(R&)>& how)
    {
        R r = read<R>(file, n);
        how(r);
        writeRecord(file, n, r);
    }

protected:
    const std::string& ddtField() { return customers().Text3[0].text(); }

    long ddts = 0;
};

// article, second code, code, description, unit, discount 1, discount 2, VAT, quantity, price
const Cells screw{"1", "", "ART1", "Vite", "pz", "10", "0", "1", "2", "1,50"};
const Cells freeText{"0", "", "", "Montaggio", "", "0", "0", "1", "1", "20"};

TEST_F(Imports, DdtRowsFollowAHeadingEachWithoutMerging)
{
    putDdt(11, {screw, freeText});
    putDdt(12, {screw});
    begin();
    row(1).descrizione = vb::padRight("already here", 60);
    importMarked(ambemf::comandoDdt);
    const std::vector<std::string> expected{"already here", "Documento trasporto n.11 del 17/04/2013",
                                            "Vite",         "Montaggio",
                                            "Documento trasporto n.12 del 17/04/2013", "Vite", ""};
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(description(static_cast<int>(i) + 1), expected[i]) << i;
    EXPECT_EQ(row(3).numart, 1);
    EXPECT_EQ(row(3).codice2, vb::padRight("**11", 15));
    EXPECT_EQ(vb::trim(row(3).codice), "ART1");
    EXPECT_EQ(row(3).sconto1, 10);
    EXPECT_DOUBLE_EQ(row(3).quantita, 2);
    EXPECT_DOUBLE_EQ(row(3).evaso, 2);
    EXPECT_DOUBLE_EQ(row(3).prezzo, 1.5);
    EXPECT_DOUBLE_EQ(row(3).peso, 1.5);
    EXPECT_EQ(row(6).codice2, vb::padRight("**12", 15));
    EXPECT_EQ(ddtField(), "11 12");
    EXPECT_EQ(doc().ddtimportati, 1);
    EXPECT_FALSE(rows().comando[ambemf::comandoDdt].visible());

    // The step again does nothing: the button is hidden.
    const std::string before = description(7);
    doc().attivazione = 0;
    doc().passoemissione = ambemf::Passo::ImportaDdt;
    rows().hide();
    rows().show();
    EXPECT_EQ(description(7), before);
}

TEST_F(Imports, MergingPutsTheHeadingsFirstAndSumsEqualArticles)
{
    Cells dearer = screw;
    dearer[8] = "3";
    dearer[9] = "9";
    putDdt(11, {screw, freeText});
    putDdt(12, {dearer, freeText});
    begin();
    importMarked(ambemf::comandoDdt, true);
    EXPECT_EQ(description(1), "Documento trasporto n.11 del 17/04/2013");
    EXPECT_EQ(description(2), "Documento trasporto n.12 del 17/04/2013");
    EXPECT_EQ(description(3), "Vite");
    EXPECT_DOUBLE_EQ(row(3).quantita, 5);
    EXPECT_DOUBLE_EQ(row(3).evaso, 5);
    EXPECT_DOUBLE_EQ(row(3).prezzo, 1.5);
    // Free text is never merged.
    EXPECT_EQ(description(4), "Montaggio");
    EXPECT_EQ(description(5), "Montaggio");
    EXPECT_EQ(description(6), "");
    EXPECT_EQ(ddtField(), "11 12");
}

TEST_F(Imports, DepositClosingsAndOlderBodyNames)
{
    // DDT 15 only under its older name; the closing's older body is named by its closing number.
    putDdt(15, {screw}, "", 0, "bll15.a13");
    putDdt(16, {freeText}, "Reso", 7, "blr7.a13");
    for (bool merge : {false, true}) {
        SCOPED_TRACE(merge);
        begin();
        importMarked(ambemf::comandoDdt, merge);
        const std::vector<std::string> expected =
            merge ? std::vector<std::string>{"Documento trasporto n.15 del 17/04/2013", "Vite",
                                             "Montaggio", ""}
                  : std::vector<std::string>{"Documento trasporto n.15 del 17/04/2013", "Vite",
                                             "Estinzione c/deposito - prodotti non resi",
                                             "Montaggio", ""};
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(description(static_cast<int>(i) + 1), expected[i]) << i;
        // The closing's rows carry the register record's number; it stays out of the list.
        EXPECT_EQ(vb::trim(row(static_cast<int>(expected.size()) - 1).codice2), "**16");
        EXPECT_EQ(ddtField(), "15");
        program.reset();
    }
}

TEST_F(Imports, DdtPricesAndVatCodes)
{
    struct Case
    {
        int16_t fixedVat;
        bool scorporo;
        Cells cells;
        int16_t iva;
        double prezzo, quantita;
    };
    const Case cases[] = {
        // A price without a VAT code takes code 1.
        {0, false, {"0", "", "", "a", "", "0", "0", "0", "1", "10"}, 1, 10, 1},
        // Prices including VAT: net 100 at 22 % becomes 122.
        {0, true, {"0", "", "", "a", "", "0", "0", "4", "1", "100"}, 4, 122, 1},
        // The customer's fixed non-taxable code wins, and nothing is grossed up.
        {14, true, {"0", "", "", "a", "", "0", "0", "4", "1", "100"}, 14, 100, 1},
        // The quantity is read the Italian way.
        {0, false, {"0", "", "", "a", "", "0", "0", "1", "1.250,5", "2"}, 1, 2, 1250.5},
        // No price: no code given.
        {0, false, {"0", "", "", "a", "", "0", "0", "0", "1", "0"}, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cells[9] + " " + c.cells[8] + " fixed " + std::to_string(c.fixedVat));
        putCustomer(1, "ROSSI SRL", [&c](RecCliente& r) { r.sostituzioneiva = c.fixedVat; });
        putDdt(11, {c.cells});
        begin();
        rows().scorporo.setValue(c.scorporo ? forms::CheckBox::Checked : forms::CheckBox::Unchecked);
        importMarked(ambemf::comandoDdt);
        EXPECT_EQ(row(2).iva, c.iva);
        EXPECT_DOUBLE_EQ(row(2).prezzo, c.prezzo);
        EXPECT_DOUBLE_EQ(row(2).quantita, c.quantita);
        program.reset();
    }
}

TEST_F(Imports, EmptyRowsMarkedRowsAndAnEmptyRegister)
{
    // A row with only a quantity of 0,5 is empty by its plain number.
    putDdt(11, {{"0", "", "", "", "", "0", "0", "0", "0,5", "0"}, screw});
    begin();
    rows().comando[ambemf::comandoDdt].click();
    auto& sel = program->ambemfb();
    sel.elenco.userClickCell(5, 0); // an empty grid line marked "SI"
    sel.bottone[0].click();
    EXPECT_EQ(description(1), "Documento trasporto n.11 del 17/04/2013");
    EXPECT_EQ(description(2), "Vite");
    EXPECT_EQ(description(3), "");
    EXPECT_EQ(ddtField(), "11");

    // No DDT on file any more: nothing read, the field emptied, the button hidden all the same.
    program.reset();
    begin();
    setCount(Slot::DocumentiTrasporto, 0);
    customers().Text3[0].setText("old");
    importMarked(ambemf::comandoDdt);
    EXPECT_EQ(description(1), "");
    EXPECT_EQ(ddtField(), "");
    EXPECT_EQ(doc().ddtimportati, 0);
    EXPECT_FALSE(rows().comando[ambemf::comandoDdt].visible());
}

TEST_F(Imports, RowsThatDoNotFitAreReported)
{
    putDdt(11, {screw, freeText, screw});
    begin();
    for (int r = 1; r <= 499; ++r)
        row(r).descrizione = vb::padRight("r" + std::to_string(r), 60);
    importMarked(ambemf::comandoDdt);
    EXPECT_EQ(description(500), "Documento trasporto n.11 del 17/04/2013");
    ASSERT_FALSE(host.messages().empty());
    EXPECT_EQ(host.lastMessage().text,
              "3 righe dei DDT non sono state importate: il documento può contenere al massimo "
              "500 righe.");
}

// The issuing program's file (comma, padded texts, exemption 8 as 16) and the receipt
// editor's (point) give the same rows.
TEST_F(Imports, ReceiptRowsOfBothWritersReadTheSame)
{
    putReceipt(1, "0",
               {{" 2 ", "", vb::padRight("ART2", 15), vb::padRight("Dado", 60), "pz", " 0 ", " 0 ",
                 " 16 ", " 1,5 ", " 1234,5 "}});
    putReceipt(2, "0", {{"2", "", "ART2", "Dado", "pz", "0", "0", "16", "1.5", "1234.5"}});
    begin();
    importMarked(ambemf::comandoRicevute);
    for (int r : {2, 4}) {
        EXPECT_EQ(description(r), "Dado") << r;
        EXPECT_EQ(row(r).iva, 20) << r;
        EXPECT_DOUBLE_EQ(row(r).quantita, 1.5) << r;
        EXPECT_DOUBLE_EQ(row(r).evaso, 1.5) << r;
        EXPECT_DOUBLE_EQ(row(r).prezzo, 1234.5) << r;
    }
}

TEST_F(Imports, ReceiptRowsAndTheirPriceOption)
{
    putReceipt(1, "0", {{"2", "", "ART2", "Dado", "pz", "0", "0", "0", "2", "1,20"}});
    putReceipt(2, "0", {freeText});
    begin();
    importMarked(ambemf::comandoRicevute);
    const std::vector<std::string> expected{"Ricevuta fiscale n.R1 del 05/03/2026", "Dado",
                                            "Ricevuta fiscale n.R2 del 05/03/2026", "Montaggio",
                                            ""};
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(description(static_cast<int>(i) + 1), expected[i]) << i;
    EXPECT_EQ(row(2).codice2, vb::padRight("##R1", 15));
    EXPECT_EQ(row(2).iva, 1);
    EXPECT_DOUBLE_EQ(row(2).quantita, 2);
    EXPECT_DOUBLE_EQ(row(2).evaso, 2);
    EXPECT_DOUBLE_EQ(row(2).prezzo, 1.2);
    EXPECT_DOUBLE_EQ(row(2).peso, 3);
    EXPECT_EQ(rows().scorporo.value(), forms::CheckBox::Unchecked);
    EXPECT_EQ(doc().ricevuteimportate, 1);
    EXPECT_FALSE(rows().comando[ambemf::comandoRicevute].visible());
    // No DDT-style list of numbers.
    EXPECT_EQ(ddtField(), "");
}

// A receipt whose prices are of the other kind than the rows already in the document is
// refused with a message, and neither imported nor marked: the rows keep their meaning.
class ReceiptPriceKind : public Imports
{
protected:
    std::string refusal(const char* receipt, bool inclusive)
    {
        const std::string si = "comprensivi di iva", no = "non comprensivi di iva";
        return std::string("La ricevuta fiscale n. ") + receipt + " ha prezzi " +
               (inclusive ? si : no) + " mentre le righe già presenti nel documento hanno prezzi " +
               (inclusive ? no : si) +
               ": la ricevuta non è stata importata e non verrà segnata come fatturata.";
    }
    std::string firstLine() const
    {
        const std::string& t = host.lastMessage().text;
        return t.substr(0, t.find('\n'));
    }
};

TEST_F(ReceiptPriceKind, VatInclusivePricesAfterADdtsNetPricesAreRefused)
{
    putDdt(11, {screw});
    putReceipt(1, "1", {freeText});
    begin();
    importMarked(ambemf::comandoDdt);
    const double price = row(2).prezzo;
    importMarked(ambemf::comandoRicevute);
    EXPECT_EQ(firstLine(), refusal("R1", true));
    EXPECT_EQ(description(2), "Vite");
    EXPECT_EQ(description(3), "");
    EXPECT_DOUBLE_EQ(row(2).prezzo, price);
    EXPECT_EQ(rows().scorporo.value(), forms::CheckBox::Unchecked);
    EXPECT_TRUE(doc().ricevutelette.empty());
}

TEST_F(ReceiptPriceKind, AReceiptOfTheOtherKindThanTheOneBeforeIsRefused)
{
    putReceipt(1, "1", {freeText});
    putReceipt(2, "0", {{"2", "", "ART2", "Dado", "pz", "0", "0", "0", "2", "1,20"}});
    begin();
    importMarked(ambemf::comandoRicevute);
    EXPECT_EQ(firstLine(), refusal("R2", false));
    EXPECT_EQ(description(1), "Ricevuta fiscale n.R1 del 05/03/2026");
    EXPECT_EQ(description(2), "Montaggio");
    EXPECT_EQ(description(3), "");
    EXPECT_EQ(rows().scorporo.value(), forms::CheckBox::Checked);
    ASSERT_EQ(doc().ricevutelette.size(), 1u);
    EXPECT_EQ(doc().ricevutelette[0].record, 1);
}

// The import keeps the receipt's record to compare at the save: one that cannot be read is
// named with its file and neither imported nor marked.
TEST_F(Imports, AReceiptWhoseRecordCannotBeReadIsNamedAndNotImported)
{
    putReceipt(1, "0", {freeText});
    begin();
    rows().comando[ambemf::comandoRicevute].click();
    ASSERT_TRUE(program->ambemfr().visible());
    ambtest::failReads(program->files().ric.file());
    program->ambemfr().bottone[0].click();
    ASSERT_TRUE(rows().visible());
    const std::string& said = host.lastMessage().text;
    EXPECT_EQ(said.substr(0, said.find('\n')),
              "Impossibile leggere il file " + companyFile("ambrelo.ric") +
                  " (record 1): la ricevuta fiscale n. R1 non è stata importata e non verrà "
                  "segnata come fatturata.");
    EXPECT_TRUE(doc().ricevutelette.empty());
    EXPECT_EQ(description(1), "");
}

// Into an empty document a receipt brings its own price kind.
TEST_F(Imports, AReceiptIntoAnEmptyDocumentSetsItsPriceKind)
{
    putReceipt(1, "1", {freeText});
    begin();
    importMarked(ambemf::comandoRicevute);
    EXPECT_EQ(description(2), "Montaggio");
    EXPECT_EQ(rows().scorporo.value(), forms::CheckBox::Checked);
    ASSERT_EQ(doc().ricevutelette.size(), 1u);
    EXPECT_EQ(doc().ricevutelette[0].record, 1);
}

TEST_F(Imports, AnInvoiceReplacesTheWholeDocument)
{
    amb::archives::InvoiceRows stored;
    stored.righe[0] = {"2", "**9", "ART2", "Dado", "pz", "5", "0", "1", "1.5", "2"};
    stored.righe[1] = {"0", "", "", "Nota", "", "0", "0", "0", "1,5", "0"};
    stored.righe[2] = {"0", "", "", "Terza", "", "0", "0", "0", "0", "0"};
    vb::Err err;
    ASSERT_TRUE(amb::archives::writeInvoiceRows(err, companyFile("f3001"), stored));
    begin();
    for (int r = 1; r <= 10; ++r) {
        row(r).descrizione = vb::padRight("old", 60);
        row(r).evaso = 1;
    }
    program->settings().config[10] = "ftr15.a24";
    program->settings().config[20] = "f3001";
    doc().attivazione = 0;
    doc().passoemissione = ambemf::Passo::ImportaFattura;
    rows().hide();
    rows().show();
    EXPECT_EQ(description(1), "Dado");
    EXPECT_EQ(vb::trim(row(1).codice2), "**9");
    EXPECT_DOUBLE_EQ(row(1).quantita, 1.5);
    EXPECT_DOUBLE_EQ(row(2).quantita, 1.5);
    EXPECT_DOUBLE_EQ(row(1).evaso, 0);
    EXPECT_DOUBLE_EQ(row(1).peso, 3);
    EXPECT_EQ(description(3), "Terza");
    EXPECT_EQ(description(4), "");
    EXPECT_DOUBLE_EQ(row(4).evaso, 0);
    // 2 x 1.5 less 5 % is 2.85, with 0.63 of VAT.
    EXPECT_DOUBLE_EQ(doc().totaliiva.totaleComplessivo, 3.48);
}

TEST_F(Imports, AnInvoiceUnderItsOlderNameOrWithoutRowsFile)
{
    amb::archives::InvoiceRows stored;
    stored.righe[0] = {"0", "", "", "Vecchia", "", "0", "0", "0", "0", "0"};
    vb::Err err;
    ASSERT_TRUE(amb::archives::writeInvoiceRows(err, companyFile("ftr15.a24"), stored));
    begin();
    auto importInvoice = [&](const std::string& older) {
        program->settings().config[10] = older;
        program->settings().config[20] = "f3001";
        EXPECT_EQ(ambemf::importafattura(*program).empty(), older == "ftr15.a24");
    };
    importInvoice("ftr15.a24");
    EXPECT_EQ(description(1), "Vecchia");
    row(2).descrizione = vb::padRight("kept", 60);
    importInvoice("ftr16.a24");
    EXPECT_EQ(description(1), "Vecchia");
    EXPECT_EQ(description(2), "kept");
    // Through the step, the user is told.
    doc().attivazione = 0;
    doc().passoemissione = ambemf::Passo::ImportaFattura;
    rows().hide();
    rows().show();
    EXPECT_EQ(host.lastMessage().text,
              "Il file delle righe della fattura (f3001 o ftr16.a24) non è stato trovato: il "
              "documento non è stato modificato.");
    EXPECT_EQ(description(2), "kept");
}

// The rows' weights follow their articles: an article that cannot be read is said naming its
// file and gives no weight; readable again, the weight comes in.
TEST_F(Imports, AnArticleWhoseWeightCannotBeReadIsNamed)
{
    amb::archives::InvoiceRows stored;
    stored.righe[0] = {"2", "", "ART2", "Dado", "pz", "0", "0", "1", "1", "2"};
    vb::Err err;
    ASSERT_TRUE(amb::archives::writeInvoiceRows(err, companyFile("f3001"), stored));
    begin();
    program->settings().config[20] = "f3001";
    vb::RandomFile& art = program->files().art.file();
    ambtest::failReads(art);
    const std::string said = ambemf::importafattura(*program);
    EXPECT_NE(said.find(companyFile("ambrelo.art")), std::string::npos) << said;
    EXPECT_DOUBLE_EQ(row(1).peso, 0);
    EXPECT_FALSE(art.err());

    ASSERT_TRUE(art.open(art.path())); // reads again
    EXPECT_EQ(ambemf::importafattura(*program), "");
    EXPECT_DOUBLE_EQ(row(1).peso, 3);
}

TEST_F(Imports, AQuoteIsAppendedUpToRow500)
{
    auto put = [this](long record, int16_t article, const std::string& text, double price,
                      int16_t vat) {
        RecRigaPrev q;
        q.articolo = article;
        q.descrizione = text;
        q.descrizione2 = "fine";
        q.quantita = 2;
        q.prezzo = price;
        q.um = "pz";
        q.codiceiva = vat;
        q.scorporo = 1; // every record of the block carries the header: prices include VAT
        writeRecord("ambrelo.prv", record, q);
    };
    // Quote 2: records 201 .. 400.
    put(201, 2, "Dado", 3, 4);
    put(202, 0, "Gratis", 0, 4);
    for (long r = 203; r <= 208; ++r)
        put(r, 0, "riga", 1, 1);
    for (long r = 209; r <= 400; ++r) {
        RecRigaPrev empty;
        empty.codiceiva = 1;
        empty.scorporo = 1;
        writeRecord("ambrelo.prv", r, empty);
    }
    setCount(Slot::Preventivi, 2);
    begin();
    for (int r = 1; r <= 495; ++r)
        row(r).prezzo = 1;
    // The rows there have VAT-inclusive prices as the quote's.
    rows().scorporo.setValue(forms::CheckBox::Checked);
    doc().numpreventivo = 2;
    doc().attivazione = 0;
    doc().passoemissione = ambemf::Passo::ImportaPreventivo;
    rows().hide();
    rows().show();
    EXPECT_EQ(row(496).numart, 2);
    EXPECT_EQ(vb::trim(row(496).codice), "ART2");
    EXPECT_EQ(row(496).descrizione, vb::padRight(vb::padRight("Dado", 40) + "fine", 60));
    EXPECT_EQ(row(496).iva, 4);
    EXPECT_DOUBLE_EQ(row(496).peso, 3);
    EXPECT_EQ(row(497).iva, 0); // no price, no VAT code
    EXPECT_EQ(vb::trim(row(500).descrizione), vb::padRight("riga", 40) + "fine");
    EXPECT_EQ(rows().scorporo.value(), forms::CheckBox::Checked);
    EXPECT_EQ(host.lastMessage().text,
              "3 righe del preventivo non sono state importate: il documento può contenere al "
              "massimo 500 righe.");

    // No quote chosen: nothing changes.
    const auto before = program->righe();
    doc().numpreventivo = 0;
    EXPECT_EQ(ambemf::importapreventivo(*program), "");
    EXPECT_EQ(program->righe(), before);
}

// A quote whose block cannot be read is refused with a message naming its file, and nothing of
// it comes in (its empty records were imported as blank rows).
TEST_F(Imports, AQuoteThatCannotBeReadIsNamedAndNothingComesIn)
{
    begin();
    RecRigaPrev q;
    q.numero = "P7";
    q.descrizione = "Dal preventivo";
    q.quantita = 1;
    q.prezzo = 10;
    writeRecord("ambrelo.prv", 1, q);
    setCount(Slot::Preventivi, 1);
    const auto before = program->righe();
    ambtest::failReads(program->files().prv.file());
    doc().numpreventivo = 1;
    const std::string said = ambemf::importapreventivo(*program);
    EXPECT_NE(said.find(companyFile("ambrelo.prv")), std::string::npos) << said;
    EXPECT_EQ(program->righe(), before);
    EXPECT_FALSE(program->files().prv.file().err());
}

// The quote's rows take their articles' codes: an article that cannot be read is said naming its
// file and nothing of the quote comes in (no row without its code); readable again, it does.
TEST_F(Imports, AQuoteWhoseArticleCannotBeReadIsNamedAndNothingComesIn)
{
    begin();
    RecRigaPrev q;
    q.numero = "P7";
    q.articolo = 2;
    q.descrizione = "Dado";
    q.quantita = 1;
    q.prezzo = 10;
    writeRecord("ambrelo.prv", 1, q);
    setCount(Slot::Preventivi, 1);
    const auto before = program->righe();
    vb::RandomFile& art = program->files().art.file();
    ambtest::failReads(art);
    doc().numpreventivo = 1;
    const std::string said = ambemf::importapreventivo(*program);
    EXPECT_NE(said.find(companyFile("ambrelo.art")), std::string::npos) << said;
    EXPECT_EQ(program->righe(), before);
    EXPECT_FALSE(art.err());

    ASSERT_TRUE(art.open(art.path())); // reads again
    EXPECT_EQ(ambemf::importapreventivo(*program), "");
    EXPECT_EQ(row(1).numart, 2);
    EXPECT_EQ(vb::trim(row(1).codice), "ART2");
}

// A quote whose prices are of the other kind than the rows already in the document is refused
// with a message, and the rows keep their meaning; into an empty document it brings its kind.
TEST_F(Imports, AQuoteOfTheOtherPriceKindThanTheRowsThereIsRefused)
{
    const struct
    {
        bool rowsThere;
        bool rowsInclusive;
        bool quoteInclusive;
        const char* refusal; // "" when imported
    } cases[] = {
        {true, false, true,
         "Il preventivo n. P7 ha prezzi comprensivi di iva mentre le righe già presenti nel "
         "documento hanno prezzi non comprensivi di iva: il preventivo non è stato importato."},
        {true, true, false,
         "Il preventivo n. P7 ha prezzi non comprensivi di iva mentre le righe già presenti nel "
         "documento hanno prezzi comprensivi di iva: il preventivo non è stato importato."},
        {true, true, true, ""},
        {false, false, true, ""},
    };
    begin();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.refusal) + (c.rowsThere ? " rows" : " empty"));
        for (int r = 1; r <= 2; ++r)
            row(r) = amb::docedit::RigaDoc{};
        for (long r = 1; r <= 200; ++r) {
            RecRigaPrev q;
            q.numero = "P7";
            q.codiceiva = 1;
            q.scorporo = c.quoteInclusive ? 1 : 0;
            if (r == 1) {
                q.descrizione = "Dal preventivo";
                q.quantita = 1;
                q.prezzo = 10;
            }
            writeRecord("ambrelo.prv", r, q);
        }
        setCount(Slot::Preventivi, 1);
        if (c.rowsThere) {
            row(1).descrizione = vb::padRight("Già qui", 60);
            row(1).prezzo = 5;
        }
        rows().scorporo.setValue(c.rowsInclusive ? forms::CheckBox::Checked
                                                 : forms::CheckBox::Unchecked);
        doc().numpreventivo = 1;
        const std::string said = ambemf::importapreventivo(*program);
        EXPECT_EQ(said, c.refusal);
        const bool imported = std::string(c.refusal).empty();
        const int at = c.rowsThere ? 2 : 1;
        EXPECT_EQ(vb::trim(row(at).descrizione), imported ? "Dal preventivo" : "");
        EXPECT_DOUBLE_EQ(row(at).prezzo, imported ? 10 : 0);
        EXPECT_EQ(rows().scorporo.value(), (imported ? c.quoteInclusive : c.rowsInclusive)
                                               ? forms::CheckBox::Checked
                                               : forms::CheckBox::Unchecked);
        if (c.rowsThere) {
            EXPECT_DOUBLE_EQ(row(1).prezzo, 5);
        }
    }
}

TEST_F(Imports, TheSaveMarksTheChosenDdtInvoicedAndTheReceiptsNoLongerToInvoice)
{
    putDdt(11, {screw});
    putDdt(12, {freeText});
    putReceipt(1, "0", {freeText});
    const std::string bol = readBytes(companyFile("ambrelo.bol"));
    const std::string ric = readBytes(companyFile("ambrelo.ric"));
    begin();
    rows().comando[ambemf::comandoDdt].click();
    program->ambemfb().elenco.userClickCell(2, 0); // DDT 12 stays out
    program->ambemfb().bottone[0].click();
    importMarked(ambemf::comandoRicevute);
    rows().comando[ambemf::comandoAvanti].click();
    finish().Text2[0].setText("7");
    host.answerNext(forms::MsgResult::No, "Iniziare la stampa?");
    finish().comando[ambemf::comandoEmetti].click();
    ASSERT_TRUE(program->ambxord().visible()); // issued: its ledger movement follows

    // Only the invoiced flag of DDT 11 (offset 93) and the to-invoice flag of receipt 1
    // (offset 350) change, and beside each the stamp of the invoice that marked it (DDT offset
    // 12, receipt offset 463).
    const std::string stamp =
        amb::archives::marcaFattura(read<RecFattura>("ambrelo.fte", 1).marcatempo);
    ASSERT_EQ(stamp.size(), 15u);
    std::string bolMarked = bol;
    bolMarked.replace((11 - 1) * RecDdt::length + 93, 2, std::string("\x01\x00", 2));
    bolMarked.replace((11 - 1) * RecDdt::length + 12, 15, stamp);
    std::string ricMarked = ric;
    ricMarked.replace(0 * RecFattura::length + 350, 2, std::string("\x00\x00", 2));
    ricMarked.replace(0 * RecFattura::length + 463, 33, vb::padRight(stamp, 33));
    EXPECT_EQ(readBytes(companyFile("ambrelo.bol")), bolMarked);
    EXPECT_EQ(readBytes(companyFile("ambrelo.ric")), ricMarked);
    EXPECT_NE(bol, bolMarked);
    EXPECT_NE(ric, ricMarked);
}

TEST_F(Imports, AMarkThatCannotBeWrittenIsToldWithTheFileName)
{
    putDdt(11, {screw});
    begin();
    importMarked(ambemf::comandoDdt);
    program->files().bol.close();
    amb::archives::WriteGuard guard;
    const std::string told = ambemf::segnafatturati(*program, guard, 45000.5);
    EXPECT_NE(told.find("Impossibile scrivere il file"), std::string::npos) << told;
    EXPECT_NE(told.find("ambrelo.bol"), std::string::npos) << told;
    // The lock of a file not open: the caller shows the message and looks at it.
    EXPECT_EQ(program->err().code(), vb::ErrorCode::BadFileName);
    EXPECT_EQ(program->err().file(), companyFile("ambrelo.bol"));
    program->err().clear();
}

// A DDT that another program's reordering left past the end of the register is not written
// back as an empty record marked invoiced: the mark is refused naming the file and the record.
TEST_F(Imports, AMarkOfADdtPastTheEndOfItsFileIsRefusedAndWritesNothing)
{
    putDdt(11, {screw});
    begin();
    importMarked(ambemf::comandoDdt);
    const std::string bol = companyFile("ambrelo.bol");
    std::filesystem::resize_file(bol, 10 * RecDdt::length);
    const std::string before = readBytes(bol);
    amb::archives::WriteGuard guard;
    const std::string told = ambemf::segnafatturati(*program, guard, 45000.5);
    EXPECT_EQ(told, "Impossibile leggere il file " + bol +
                        " (record 11): la fattura non è stata emessa.");
    EXPECT_EQ(readBytes(bol), before);
}

// A DDT whose rows file cannot be read is told naming the file, left out of the document and
// not marked invoiced; the other DDT goes in and is marked.
TEST_F(Imports, ADdtWhoseRowsFileCannotBeReadIsToldAndNotMarked)
{
    putDdt(11, {screw});
    putDdt(12, {freeText});
    vb::Err err;
    ASSERT_TRUE(vb::deleteFile(err, companyFile("b112")));
    begin();
    importMarked(ambemf::comandoDdt);
    EXPECT_EQ(host.lastMessage().text.substr(0, host.lastMessage().text.find('\n')),
              "Impossibile leggere il file " + companyFile("b112") +
                  " delle righe del documento di trasporto n. 12: il documento non è stato "
                  "importato e non verrà segnato come fatturato.");
    EXPECT_EQ(description(1), "Documento trasporto n.11 del 17/04/2013");
    EXPECT_EQ(description(2), "Vite");
    EXPECT_EQ(description(3), "");
    rows().comando[ambemf::comandoAvanti].click();
    finish().Text2[0].setText("7");
    host.answerNext(forms::MsgResult::No, "Iniziare la stampa?");
    finish().comando[ambemf::comandoEmetti].click();
    ASSERT_TRUE(program->ambxord().visible());
    EXPECT_EQ(read<RecDdt>("ambrelo.bol", 11).fatturato, 1);
    EXPECT_EQ(read<RecDdt>("ambrelo.bol", 12).fatturato, 0);
}

// Two desks invoicing the same DDT at once: one invoice is issued and the DDT is marked once;
// the other desk is told the DDT's number and stores nothing.
TEST_F(Imports, TwoDesksInvoicingOneDdtIssueOneInvoice)
{
    putDdt(11, {screw});
    const std::string refusal = "Il documento di trasporto n. 11 è già stato fatturato da "
                                "un'altra postazione: la fattura non è stata emessa.";
    const auto done = ambtest::inTwoProcesses([&](int process) {
        begin();
        importMarked(ambemf::comandoDdt);
        rows().comando[ambemf::comandoAvanti].click();
        finish().Text2[0].setText(std::to_string(6 + process));
        host.answerWhenShown("Iniziare la stampa?", forms::MsgResult::No);
        // Both desks hold the DDT in their document before either issues.
        writeBytes(companyFile("ready" + std::to_string(process)), "1");
        const std::string other = companyFile("ready" + std::to_string(3 - process));
        for (int i = 0; i < 1000 && !vb::fileExists(other); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        finish().comando[ambemf::comandoEmetti].click();
        if (program->ambxord().visible())
            return true;
        return host.lastMessage().text == refusal && finish().visible();
    });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
    vb::Err err;
    amb::archives::CountersFile tot(err);
    ASSERT_TRUE(tot.open(companyFile("ambrelo.tot")));
    EXPECT_EQ(tot.read(Slot::FattureEmesse).count, 1);
    EXPECT_EQ(read<RecDdt>("ambrelo.bol", 11).fatturato, 1);
    // The one invoice took the DDT's goods out of stock once: none, as the DDT had.
    EXPECT_EQ(tot.read(Slot::MovimentiMagazzino).count, 0);
}

// A DDT or receipt another desk deleted or changed after the import read it (its record, or
// the rows of its body or rows file the invoice took) is refused at the save, naming it, as is
// one whose rows file cannot be read again: nothing is stored or marked, and the document goes
// back to the finalisation.
TEST_F(Imports, ADocumentDeletedOrChangedElsewhereAfterItsImportIsRefusedAtTheSave)
{
    // Another desk's rows file of the DDT or receipt, written over the one imported.
    const auto rewrite = [this](const std::string& name, GoodsKind kind,
                                const std::function<void(GoodsRows&)>& how) {
        vb::Err err;
        std::optional<GoodsRows> rows = amb::archives::readGoodsRows(err, companyFile(name), kind);
        ASSERT_TRUE(rows);
        how(*rows);
        ASSERT_TRUE(amb::archives::writeGoodsRows(err, companyFile(name), kind, *rows));
    };
    std::optional<ambtest::FolderInPlace> unreadable;
    const struct
    {
        std::string refusal;
        int button;
        std::function<void(Imports&)> meanwhile;
    } cases[] = {
        {"Il documento di trasporto n. 11 è stato eliminato da un'altra postazione",
         ambemf::comandoDdt,
         [](Imports& t) {
             t.change<RecDdt>("ambrelo.bol", 11, [](RecDdt& d) {
                 d.fatturare = 0;
                 d.eliminato = 1;
             });
         }},
        {"Il documento di trasporto n. 11 è stato modificato da un'altra postazione",
         ambemf::comandoDdt,
         [](Imports& t) {
             t.change<RecDdt>("ambrelo.bol", 11, [](RecDdt& d) { d.fatturare = 0; });
         }},
        {"Il documento di trasporto n. 11 è stato modificato da un'altra postazione",
         ambemf::comandoDdt,
         [](Imports& t) {
             t.change<RecDdt>("ambrelo.bol", 11, [](RecDdt& d) { d.data = "20130418"; });
         }},
        {"La ricevuta fiscale n. R1 è stata eliminata da un'altra postazione",
         ambemf::comandoRicevute,
         [](Imports& t) {
             t.change<RecFattura>("ambrelo.ric", 1, [](RecFattura& r) { r.eliminata = 1; });
         }},
        // Given to another customer: billed to this one, it would be refused to that one.
        {"La ricevuta fiscale n. R1 è stata modificata da un'altra postazione",
         ambemf::comandoRicevute,
         [](Imports& t) {
             t.change<RecFattura>("ambrelo.ric", 1, [](RecFattura& r) { r.numcli = 2; });
         }},
        // 2 screws imported, 5 now: 3 would leave on the DDT and never be billed.
        {"Il documento di trasporto n. 11 è stato modificato da un'altra postazione",
         ambemf::comandoDdt,
         [&](Imports&) {
             rewrite("b111", GoodsKind::Ddt, [](GoodsRows& g) { g.righe[0][8] = "5"; });
         }},
        {"Il documento di trasporto n. 11 è stato modificato da un'altra postazione",
         ambemf::comandoDdt,
         [&](Imports&) {
             rewrite("b111", GoodsKind::Ddt, [](GoodsRows& g) { g.righe[1] = screw; });
         }},
        {"La ricevuta fiscale n. R1 è stata modificata da un'altra postazione",
         ambemf::comandoRicevute,
         [&](Imports&) {
             rewrite("r201", GoodsKind::Receipt, [](GoodsRows& g) { g.righe[0][9] = "25"; });
         }},
        {"La ricevuta fiscale n. R1 è stata modificata da un'altra postazione",
         ambemf::comandoRicevute,
         [&](Imports&) {
             rewrite("r201", GoodsKind::Receipt, [](GoodsRows& g) { g.testata[11] = "1"; });
         }},
        {"Impossibile leggere il file " + companyFile("b111") +
             " delle righe del documento di trasporto n. 11",
         ambemf::comandoDdt, [&](Imports&) { unreadable.emplace(companyFile("b111")); }},
        {"Impossibile leggere il file " + companyFile("r201") +
             " delle righe della ricevuta fiscale n. R1",
         ambemf::comandoRicevute, [&](Imports&) { unreadable.emplace(companyFile("r201")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal);
        setCount(Slot::FattureEmesse, 0);
        putDdt(11, {screw});
        putReceipt(1, "0", {freeText});
        begin();
        importMarked(c.button);
        rows().comando[ambemf::comandoAvanti].click();
        finish().Text2[0].setText("7");
        c.meanwhile(*this);
        const std::string bol = readBytes(companyFile("ambrelo.bol"));
        const std::string ric = readBytes(companyFile("ambrelo.ric"));
        finish().comando[ambemf::comandoEmetti].click();
        EXPECT_EQ(host.lastMessage().text, c.refusal + ": la fattura non è stata emessa.");
        EXPECT_TRUE(finish().visible());
        EXPECT_EQ(counter(Slot::FattureEmesse).count, 0);
        EXPECT_EQ(readBytes(companyFile("ambrelo.bol")), bol);
        EXPECT_EQ(readBytes(companyFile("ambrelo.ric")), ric);
        if (unreadable) {
            unreadable->restore();
            unreadable.reset();
        }
    }
}

// The later-date question asked again at the save, when another desk stored a later-dated
// invoice between the finalisation's question and the save: the imported DDT is not marked
// while the box is open, and marked, checked under its lock, on Yes.
class LaterDateAgain : public Imports
{
protected:
    const vb::Date ours = vb::Date::fromDmy(1, 3, 2026);
    const vb::Date theirs = vb::Date::fromDmy(20, 3, 2026);
    std::string question() const { return amb::invoices::domandaDataPrecedente(ours, theirs); }

    // Issues DDT 11 imported into invoice 7 of 01/03/2026; once the finalisation's question
    // found no later date, as the issue begins, another desk stores invoice 8 of 20/03/2026.
    // `whileAsked` runs with the question open, which gets `answer`.
    void issue(std::function<void()> whileAsked, forms::MsgResult answer)
    {
        putDdt(11, {screw});
        begin();
        importMarked(ambemf::comandoDdt);
        rows().comando[ambemf::comandoAvanti].click();
        finish().Text2[0].setText("7");
        finish().text3[1].setText(ours.format());
        bool meanwhile = false;
        const std::function<void()> activate = rows().Activate;
        rows().Activate = [&, activate] {
            if (!meanwhile && doc().passoemissione == ambemf::Passo::Emetti) {
                meanwhile = true;
                RecFattura f;
                f.numero = "8";
                f.dataemissione = theirs.ymd();
                writeRecord("ambrelo.fte", 1, f);
                setCount(Slot::FattureEmesse, 1);
            }
            activate();
        };
        host.whileShown(question(), std::move(whileAsked));
        host.answerWhenShown(question(), answer);
        host.answerWhenShown("Iniziare la stampa?", forms::MsgResult::No);
        finish().comando[ambemf::comandoEmetti].click();
        EXPECT_TRUE(meanwhile);
    }
    // Another desk's immediate invoice of DDT 11, through files of its own.
    amb::archives::EsitoMarca invoiceElsewhere()
    {
        vb::Err err;
        vb::Archive<RecDdt> bol(err);
        EXPECT_TRUE(bol.open(companyFile("ambrelo.bol")));
        amb::archives::WriteGuard guard;
        const amb::archives::Marcatura m = amb::archives::segnaddtfatturato(bol, 11, &guard, 0);
        guard.commit();
        return m.esito;
    }
};

// The program ends while the question is open (as a crash would end it): the DDT is left
// unmarked, to be invoiced, beside the other desk's invoice alone.
TEST_F(LaterDateAgain, AProgramEndedWithTheQuestionOpenLeavesNoMark)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        issue([] { ::_exit(0); }, forms::MsgResult::Yes);
        ::_exit(3); // the question was never asked
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(read<RecDdt>("ambrelo.bol", 11).fatturato, 0);
    EXPECT_EQ(counter(Slot::FattureEmesse).count, 1);
}

TEST_F(LaterDateAgain, YesMarksTheDdtAgainAndStoresTheInvoice)
{
    issue([&] { EXPECT_EQ(read<RecDdt>("ambrelo.bol", 11).fatturato, 0); }, forms::MsgResult::Yes);
    EXPECT_TRUE(program->ambxord().visible());
    EXPECT_EQ(counter(Slot::FattureEmesse).count, 2);
    EXPECT_EQ(read<RecDdt>("ambrelo.bol", 11).fatturato, 1);
}

TEST_F(LaterDateAgain, NoStoresNothingAndLeavesTheDdtToInvoice)
{
    issue([] {}, forms::MsgResult::No);
    EXPECT_TRUE(finish().visible());
    EXPECT_EQ(counter(Slot::FattureEmesse).count, 1);
    EXPECT_EQ(read<RecDdt>("ambrelo.bol", 11).fatturato, 0);
}

// Another desk invoices the DDT while the question is open: Yes finds it invoiced under its
// lock and stores nothing.
TEST_F(LaterDateAgain, ADdtInvoicedElsewhereWhileTheQuestionIsOpenIsRefusedOnYes)
{
    issue([&] { EXPECT_EQ(invoiceElsewhere(), amb::archives::EsitoMarca::Segnato); },
          forms::MsgResult::Yes);
    EXPECT_EQ(host.lastMessage().text, "Il documento di trasporto n. 11 è già stato fatturato da "
                                       "un'altra postazione: la fattura non è stata emessa.");
    EXPECT_TRUE(finish().visible());
    EXPECT_EQ(counter(Slot::FattureEmesse).count, 1);
    EXPECT_EQ(read<RecDdt>("ambrelo.bol", 11).fatturato, 1);
}

} // namespace

namespace {

// An issue of DDT 11 and receipt 1 with a row of its own that moves stock, killed at each of
// its changes of the files, then the issue of another invoice: no DDT or receipt is left marked
// invoiced without a counted invoice that bills it (what the kill left so, the accounting check
// names), a document issued in the second of the lost issue keeps its movement through the
// recovery, and no work copy stays.
TEST_F(Imports, AnIssueKilledAtAnyChangeLeavesNothingMarkedWithoutItsInvoice)
{
    putDdt(11, {screw});
    putReceipt(1, "0", {freeText});
    const ambtest::FolderSnapshot before(root());
    const auto prepare = [&] {
        begin();
        importMarked(ambemf::comandoDdt);
        importMarked(ambemf::comandoRicevute);
        amb::docedit::RigaDoc& own = row(5);
        own.numart = 2;
        own.codice = "ART2";
        own.descrizione = "Dado";
        own.iva = 1;
        own.quantita = 3;
        own.prezzo = 10;
        rows().comando[ambemf::comandoAvanti].click();
        finish().Text2[0].setText("7");
        host.answerWhenShown("Iniziare la stampa?", forms::MsgResult::No);
    };
    const auto work = [&] {
        finish().comando[ambemf::comandoEmetti].click();
        return program->ambxord().visible();
    };
    // The origins the rows files of the counted invoices carry: "**11" a DDT's, "##R1" a
    // receipt's.
    const auto billed = [&] {
        std::set<std::string> origins;
        for (long n = 1; n <= counter(Slot::FattureEmesse).count; ++n) {
            vb::Err err;
            const auto rows = amb::archives::readInvoiceRows(
                err,
                companyFile(amb::archives::rowsFileName(amb::archives::RowsKind::Invoice,
                                                        read<RecFattura>("ambrelo.fte", n).link)));
            EXPECT_TRUE(rows) << "the rows file of invoice " << n;
            if (!rows) {
                err.dismiss("said by the expectation");
                continue;
            }
            for (const auto& cells : rows->righe)
                origins.insert(vb::trim(cells[1]));
        }
        return origins;
    };
    // "DDT 11" and "receipt 1" when marked invoiced without a counted invoice that bills it.
    const auto markedUnbilled = [&] {
        const std::set<std::string> origins = billed();
        std::vector<std::string> left;
        if (read<RecDdt>("ambrelo.bol", 11).fatturato != 0 && !origins.count("**11"))
            left.push_back("DDT 11");
        if (read<RecFattura>("ambrelo.ric", 1).notacredito == 0 && !origins.count("##R1"))
            left.push_back("receipt 1");
        return left;
    };
    bool lostMarks = false;
    const int changes = ambtest::killedAtEachChange(before, prepare, work, [&] {
        const std::vector<std::string> left = markedUnbilled();
        lostMarks = lostMarks || !left.empty();
        const amb::archives::SegniSenzaFattura named =
            amb::archives::segniSenzaFattura(install(), 0);
        EXPECT_EQ(named.unreadable, "");
        std::vector<std::string> namedLeft;
        for (const auto& s : named.found)
            namedLeft.push_back(s.ricevuta ? "receipt " + std::to_string(s.record)
                                           : "DDT " + std::to_string(s.record));
        EXPECT_EQ(namedLeft, left);

        // A DDT issued in the moment of the lost issue, if the kill left one.
        const long counted = counter(Slot::FattureEmesse).count;
        const double other = issueInLostSaveMoment(
            1, 4, vb::dateTimeSerial(vb::Date::fromDmy(5, 3, 2026), {9, 0, 0}));

        // The next issue: an invoice of article 1 alone.
        startProgram();
        composeNext(ambemf::bottoneFattura, 1, 0, counted == 1 ? "8" : "7");
        issue();
        EXPECT_TRUE(program->ambxord().visible());
        program.reset();
        EXPECT_EQ(markedUnbilled(), std::vector<std::string>{});
        bool inForce = false;
        double moved = 0;
        for (long m = 1; m <= counter(Slot::MovimentiMagazzino).count; ++m) {
            const amb::records::RecMovMag mov = read<amb::records::RecMovMag>("ambrelo.mag", m);
            if (mov.marcatempo == other)
                inForce = mov.annullato == 0;
            if (mov.annullato == 0 && mov.articolo == 2)
                moved += mov.quantita;
        }
        EXPECT_TRUE(inForce) << "the other document's movement";
        // Article 2 moved in force by the killed issue only when it counted.
        EXPECT_DOUBLE_EQ(moved, counted == 1 ? 3 : 0);
        EXPECT_EQ(ambtest::workCopiesIn(companyFile("")), std::vector<std::string>{});
    });
    // Two records, the rows file's copy and name, two marks, the movement, its article, slots.
    EXPECT_GE(changes, 9);
    EXPECT_TRUE(lostMarks);
}

} // namespace
