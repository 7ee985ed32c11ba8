// What the checks that name a lost save say, and what the recoveries of a lost save do, after
// an annual reset of some archives only: the reset leaves nothing they take for one, and a save
// lost after it is named, or undone, all the same.

#include "shell/company/tests/reset_fixture.h"

#include "common/archives/custody_documents.h"
#include "common/archives/ddt_register.h"
#include "common/archives/deposit_returns.h"
#include "common/archives/invoice_parts.h"
#include "common/archives/invoiced_marks.h"
#include "common/archives/rows_file.h"
#include "common/records/ddt.h"
#include "common/records/invoice.h"
#include "common/records/movement.h"
#include "common/records/order_row.h"
#include "platform/vb/files.h"

#include <filesystem>

namespace amb::company::test {

namespace {

using records::CounterSlot;

constexpr double stamp1 = 45636.5; // invoice 1, registered 10/12/2024
constexpr double stamp2 = 45667.5; // invoice 2, registered 10/01/2025

class ResetChecks : public ResetTest
{
protected:
    // Whole books across the cut-off of 01/01/2025: invoice 1 of December bills DDT 1 and
    // receipt 1 and issued its goods in December, invoice 2 of January the same in January.
    void books()
    {
        std::vector<records::RecFattura> invoices;
        std::vector<records::RecFattura2> seconds;
        std::vector<records::RecDdt> ddt;
        std::vector<records::RecFattura> receipts;
        std::vector<records::RecMovMag> movements;
        const struct
        {
            double stamp;
            const char* date;
        } issued[] = {{stamp1, "20241210"}, {stamp2, "20250110"}};
        int n = 0;
        for (const auto& i : issued) {
            ++n;
            records::RecFattura f;
            f.numero = std::to_string(n);
            f.dataregistrazione = f.dataemissione = i.date;
            f.marcatempo = i.stamp;
            f.link = static_cast<float>(100 + n);
            invoices.push_back(f);
            records::RecFattura2 s;
            s.marcatore = records::marcatoreFattura2;
            seconds.push_back(s);
            invoiceRows(f);

            records::RecDdt d;
            d.numero = static_cast<int16_t>(n);
            d.data = i.date;
            archives::segnaDdt(d, i.stamp);
            ddt.push_back(d);

            records::RecFattura r;
            r.numero = std::to_string(n);
            r.dataregistrazione = r.dataemissione = i.date;
            archives::segnaRicevuta(r, i.stamp);
            receipts.push_back(r);

            movements.push_back(issue(i.stamp, i.date));
        }
        writeRecords("ambrelo.fte", invoices);
        writeRecords("ambrelo.f2e", seconds);
        writeRecords("ambrelo.bol", ddt);
        writeRecords("ambrelo.ric", receipts);
        writeRecords("ambrelo.mag", movements);
        setSlot(CounterSlot::Articoli, 1);
        setSlot(CounterSlot::FattureEmesse, 2, 0, 0, 2, 102);
        setSlot(CounterSlot::DocumentiTrasporto, 2, 0, 0, 2, 2);
        setSlot(CounterSlot::RicevuteFiscali, 2, 0, 0, 2, 2);
        setSlot(CounterSlot::MovimentiMagazzino, 2);
    }
    // Its rows file: two of article 1.
    void invoiceRows(const records::RecFattura& f)
    {
        archives::InvoiceRows rows;
        rows.numero = f.numero;
        rows.righe[0] = {"1", "", "AB1", "VITE", "", "0", "0", "1", "2", "10"};
        vb::Err err;
        ASSERT_TRUE(archives::writeInvoiceRows(
            err, companyFile(archives::rowsFileName(archives::RowsKind::Invoice, f.link)), rows));
    }
    static records::RecMovMag issue(double stamp, const std::string& date)
    {
        records::RecMovMag m;
        m.data = date;
        m.marcatempo = stamp;
        m.articolo = 1;
        m.quantita = 2;
        m.tipo = static_cast<int16_t>(records::TipoMovimento::Scarico);
        return m;
    }
    // What each check says, in the order "Controllo contabile" says it.
    std::vector<std::string> said()
    {
        return {archives::fattureSenzaParti(install(), 0).message(),
                archives::segniSenzaFattura(install(), 0).message(),
                archives::carichiSenzaResi(install(), 0).message()};
    }
    const std::vector<std::string> nothing{"", "", ""};
};

// A reset of the invoices that keeps the DDT and receipts they billed, or of the movements that
// keeps the invoices that made them, in books that were whole: no check names anything, the
// billed documents stay invoiced. A save lost after the reset is named as before.
TEST_F(ResetChecks, APartialResetOfWholeBooksLeavesNothingTheChecksName)
{
    const struct
    {
        const char* what;
        std::initializer_list<int> boxes;
    } cases[] = {
        {"the issued invoices alone", {0}},
        {"the issued invoices with their rows files", {0, 1}},
        {"the movements alone", {9}},
        {"the movements with the opening movements", {9, 10}},
        {"the issued invoices and the movements", {0, 9}},
        {"the issued invoices, the receipts and the DDT", {0, 3, 11}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        books();
        ASSERT_EQ(said(), nothing);
        const ResetOutcome done = run(ticking(c.boxes, "20250101"));
        ASSERT_TRUE(done.done) << done.step << ": " << done.detail;
        EXPECT_EQ(said(), nothing);
        // What the removed invoice billed is billed: never offered for invoicing again.
        EXPECT_EQ(record<records::RecDdt>("ambrelo.bol", 1).fatturato, 1);
        EXPECT_EQ(record<records::RecFattura>("ambrelo.ric", 1).notacredito, 0);
    }

    // After the reset of the invoices: a DDT marked by a save lost since.
    books();
    ASSERT_TRUE(run(ticking({0}, "20250101")).done);
    records::RecDdt lost;
    lost.numero = 3;
    lost.data = "20250120";
    archives::segnaDdt(lost, 45677.5);
    std::vector<records::RecDdt> ddt = {record<records::RecDdt>("ambrelo.bol", 1),
                                        record<records::RecDdt>("ambrelo.bol", 2), lost};
    writeRecords("ambrelo.bol", ddt);
    setSlot(CounterSlot::DocumentiTrasporto, 3, 0, 0, 3, 3);
    EXPECT_EQ(archives::segniSenzaFattura(install(), 0).message(),
              "Documenti segnati come fatturati da una fattura che non è stata memorizzata "
              "(vanno fatturati di nuovo):\nDocumento di trasporto n. 3 del 20/01/2025");

    // After the reset of the movements: an invoice of January counted without its movements.
    books();
    ASSERT_TRUE(run(ticking({9}, "20250101")).done);
    records::RecFattura third;
    third.numero = "3";
    third.dataregistrazione = third.dataemissione = "20250115";
    third.marcatempo = 45672.5;
    third.link = 103;
    invoiceRows(third);
    writeRecords("ambrelo.fte", std::vector<records::RecFattura>{
                                    record<records::RecFattura>("ambrelo.fte", 1),
                                    record<records::RecFattura>("ambrelo.fte", 2), third});
    setSlot(CounterSlot::FattureEmesse, 3, 0, 0, 3, 103);
    EXPECT_EQ(archives::fattureSenzaParti(install(), 0).message(),
              "Fatture emesse memorizzate senza quanto serve loro:\nFattura n. 3 del 15/01/2025: "
              "le sue righe muovono il magazzino ma mancano i movimenti di magazzino");
}

// The company's counters, register, movements and articles, opened for the recoveries.
struct Opened
{
    explicit Opened(const vb::Installation& install)
    {
        EXPECT_TRUE(tot.open(install.companyFile(0, "ambrelo.tot")));
        EXPECT_TRUE(bol.open(install.companyFile(0, "ambrelo.bol")));
        EXPECT_TRUE(dep.open(install.companyFile(0, "ambrelo.dep")));
        EXPECT_TRUE(mag.open(install.companyFile(0, "ambrelo.mag")));
        EXPECT_TRUE(art.open(install.companyFile(0, "ambrelo.art")));
    }
    // The movements in force that carry `stamp`.
    long inForce(double stamp)
    {
        long n = 0;
        for (long k = 1; k <= tot.read(CounterSlot::MovimentiMagazzino).count; ++k)
            if (const records::RecMovMag m = mag.get(k); m.annullato == 0 && m.marcatempo == stamp)
                ++n;
        return n;
    }
    // A movement in force posted by hand, counted.
    void post(const records::RecMovMag& m)
    {
        const long n = tot.read(CounterSlot::MovimentiMagazzino).count + 1;
        ASSERT_TRUE(mag.put(n, m));
        records::RecContatore c = tot.read(CounterSlot::MovimentiMagazzino);
        c.count = static_cast<int16_t>(n);
        ASSERT_TRUE(tot.write(CounterSlot::MovimentiMagazzino, c));
    }

    vb::Err err;
    archives::CountersFile tot{err};
    vb::Archive<records::RecDdt> bol{err};
    vb::Archive<records::RecRigaOrd> dep{err};
    vb::Archive<records::RecMovMag> mag{err};
    vb::Archive<records::RecArticolo> art{err};
};

// A DDT the reset of the register drops, its body and its movements kept (the last one, or
// every one), lies past the count: the next goods issue's recovery leaves it and its movements
// alone, and still undoes a registration lost after the reset.
TEST_F(ResetChecks, ADdtTheResetDropsIsKeptThroughTheNextRecovery)
{
    const auto pathOf = [this](const std::string& name) { return companyFile(name); };
    const struct
    {
        const char* what;
        const char* first;
        const char* last;
    } cases[] = {
        {"the last DDT dated before the cut-off", "20250105", "20241220"},
        {"every DDT dated before the cut-off", "20241201", "20241220"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* f : {"ambrelo.bol", "ambrelo.mag", "ambrelo.art", "b1", "b2", "b3"})
            std::filesystem::remove(companyFile(f));
        setSlot(CounterSlot::DocumentiTrasporto, 0);
        setSlot(CounterSlot::MovimentiMagazzino, 0);
        {
            Opened o(install());
            records::RecArticolo a;
            a.disponibile = 50;
            ASSERT_TRUE(o.art.put(1, a));
            setSlot(CounterSlot::Articoli, 1);
            int n = 0;
            for (const char* date : {c.first, c.last}) {
                records::RecDdt d;
                d.numero = static_cast<int16_t>(++n);
                d.data = date;
                d.marcatempo = 45600.5 + n;
                archives::GoodsRows body;
                body.righe[0][3] = "VITE";
                ASSERT_TRUE(archives::registerDdt(o.tot, o.bol, pathOf, d, body));
                ASSERT_NO_FATAL_FAILURE(o.post(issue(d.marcatempo, date)));
            }
        }
        const ResetOutcome done = run(ticking({11}, "20250101"));
        ASSERT_TRUE(done.done) << done.step << ": " << done.detail;

        Opened o(install());
        std::string failed;
        bool readFailed = false;
        ASSERT_TRUE(archives::recuperaddt(o.tot, o.bol, o.mag, o.art, pathOf, failed, readFailed))
            << failed;
        EXPECT_EQ(o.inForce(45601.5), 1);
        EXPECT_EQ(o.inForce(45602.5), 1);
        EXPECT_TRUE(vb::fileExists(companyFile("b2")));

        // An issue lost after the reset: its DDT past the count with the next serial, its
        // movement counted.
        records::RecDdt lost;
        lost.numero = 3;
        lost.data = "20250120";
        lost.marcatempo = 45677.5;
        {
            const archives::SlotHold hold(o.tot, CounterSlot::DocumentiTrasporto);
            ASSERT_TRUE(archives::preparaddt(o.tot, o.bol, pathOf, lost, archives::GoodsRows{}));
        }
        ASSERT_NO_FATAL_FAILURE(o.post(issue(lost.marcatempo, lost.data)));
        ASSERT_TRUE(archives::recuperaddt(o.tot, o.bol, o.mag, o.art, pathOf, failed, readFailed))
            << failed;
        EXPECT_EQ(o.inForce(lost.marcatempo), 0);
        EXPECT_EQ(o.inForce(45601.5), 1);
        EXPECT_EQ(o.inForce(45602.5), 1);
    }
}

// An open deposit the reset moves down its archive (an annulled one before it dropped) leaves
// its old copy past the count: the next new deposit's recovery leaves the moved deposit's unload
// in force.
TEST_F(ResetChecks, ADepositTheResetMovesIsKeptThroughTheNextRecovery)
{
    const auto deposit = [](const char* numero) {
        archives::DocumentoCustodia d;
        d.documento.numero = numero;
        d.documento.data = "20241210";
        d.documento.cliente = 2;
        d.documento.righe[1].articolo = 1;
        d.documento.righe[1].quantita = 10;
        d.riferimento = "DDT 1";
        return d;
    };
    double moved = 0;
    {
        Opened o(install());
        ASSERT_TRUE(o.art.put(1, records::RecArticolo{}));
        records::RecArticolo a = o.art.get(1);
        a.disponibile = 50;
        ASSERT_TRUE(o.art.put(1, a));
        setSlot(CounterSlot::Articoli, 1);
        archives::ArchiviCustodia files{o.tot, o.dep, o.mag, o.art,
                                        [this](const std::string& n) { return companyFile(n); }};
        const auto annulled = archives::nuovodocumentocustodia(
            files, archives::varianteDeposito, deposit("1"), 1, 45636.5);
        ASSERT_TRUE(annulled) << annulled.messaggio;
        const auto open = archives::nuovodocumentocustodia(files, archives::varianteDeposito,
                                                           deposit("2"), 1, 45637.5);
        ASSERT_TRUE(open) << open.messaggio;
        moved = open.chiave;
        ASSERT_TRUE(archives::eliminadocumentocustodia(files, archives::varianteDeposito, 1));
        ASSERT_EQ(o.art.get(1).disponibile, 40);
    }
    const ResetOutcome done = run(ticking({22}, "20250101"));
    ASSERT_TRUE(done.done) << done.step << ": " << done.detail;
    ASSERT_EQ(slot(CounterSlot::ContiDeposito).count, 1);

    Opened o(install());
    archives::ArchiviCustodia files{o.tot, o.dep, o.mag, o.art,
                                    [this](const std::string& n) { return companyFile(n); }};
    const auto next =
        archives::nuovodocumentocustodia(files, archives::varianteDeposito, deposit("3"), 1, 45667.5);
    ASSERT_TRUE(next) << next.messaggio;
    EXPECT_EQ(next.block, 2);
    EXPECT_EQ(o.inForce(moved), 1);
    EXPECT_EQ(o.art.get(1).disponibile, 30);
}

} // namespace

} // namespace amb::company::test
