// What the checks that name a lost save say after an annual reset of some archives only: the
// reset leaves nothing they take for one, and a save lost after it is named all the same.

#include "shell/company/tests/reset_fixture.h"

#include "common/archives/deposit_returns.h"
#include "common/archives/invoice_parts.h"
#include "common/archives/invoiced_marks.h"
#include "common/archives/rows_file.h"
#include "common/records/ddt.h"
#include "common/records/invoice.h"
#include "common/records/movement.h"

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

} // namespace

} // namespace amb::company::test
