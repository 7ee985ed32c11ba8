// The customers' account cards on a new user's demo installation, on the Qt host: the cards of
// the year after the fill button, the card of a customer with a credit note and a collection
// recorded through the cash book, its totals, and the PDF of the cards; the cards of an invoice
// collected in two through the collections program with the chart of accounts installed (each
// collection posted as an accounting entry) beside the demo's own collections, printed on the
// printer's queue and as a PDF.
#include "platform/qt/tests/test_qt_host.h"
#include "platform/qt/tests/test_queue.h"
#include "shell/ambdemo/demo_invoices.h"
#include "shell/ambdemo/testing/demo_pdf.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "common/ambinc/ambinc.h"
#include "common/ambinc/ambinca.h"
#include "common/ambinc/ambincc.h"
#include "common/archives/counters_file.h"
#include "common/incpag/program.h"
#include "common/payments/collection.h"
#include "common/payments/journal.h"
#include "common/records/customer.h"
#include "common/records/invoice.h"
#include "common/records/name_index.h"
#include "platform/testing/outside_tools.h"
#include "platform/vb/archive.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"
#include "platform/vb/working_date.h"
#include "reports/ambstic/program.h"

#include <QComboBox>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

class DemoAccountCardsQt : public ambdemo::testing::DemoTest
{
protected:
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    qthost::testing::TestQtHost host;
};

// A collection of 100,00 in cash today on an invoice of the customer of the demo's credit note,
// recorded as the collections program records it with the cash book on: the cash-book entry
// whose third row is the customer's account. The customer's name.
std::string collectThroughTheCashBook(const vb::Installation& install)
{
    using amb::records::RecFattura;
    vb::Err err;
    amb::archives::CountersFile tot(err);
    vb::Archive<RecFattura> fte(err);
    vb::Archive<amb::records::RecCliente> cli(err);
    vb::Archive<amb::records::RecMovimento> gio(err);
    EXPECT_TRUE(tot.open(install.companyFile(0, "ambrelo.tot")));
    EXPECT_TRUE(fte.open(install.companyFile(0, "ambrelo.fte")));
    EXPECT_TRUE(cli.open(install.companyFile(0, "ambrelo.cli")));
    EXPECT_TRUE(gio.open(install.companyFile(0, "ambrelo.gio")));
    const long count = tot.read(amb::records::CounterSlot::FattureEmesse).count;
    std::vector<RecFattura> documents;
    for (long n = 1; n <= count; ++n)
        documents.push_back(fte.get(n));
    const auto nota = std::find_if(documents.begin(), documents.end(), [](const RecFattura& f) {
        return f.notacredito == 1 && f.eliminata == 0;
    });
    EXPECT_NE(nota, documents.end()) << "the demo's credit note";
    if (nota == documents.end())
        return {};
    const auto fattura = std::find_if(documents.begin(), documents.end(), [&](const RecFattura& f) {
        return f.numcli == nota->numcli && f.notacredito != 1 && f.eliminata == 0;
    });
    const RecFattura& collected = fattura != documents.end() ? *fattura : *nota;
    const amb::records::RecCliente customer = cli.get(nota->numcli);
    const auto entry = amb::payments::cashBookEntry(
        amb::payments::variant(amb::payments::Side::Collections), collected, customer.contocliente,
        0, 100, vb::today(install).ymd());
    EXPECT_TRUE(amb::payments::appendJournalEntry(tot, gio, entry));
    return vb::trim(customer.ragsoc1);
}

} // namespace

TEST_F(DemoAccountCardsQt, ANewUserBuildsTheCardsOfTheYearAndMakesTheirPdf)
{
    AMB_NEED_TOOLS("pdftotext", "qpdf");
    makeDemo();
    const std::string customer = collectThroughTheCashBook(install);
    ASSERT_FALSE(customer.empty());
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    ambstic::Program program(host, install, args());
    program.start();
    std::vector<std::string> pdfs;
    program.runProgram = ambdemo::testing::pdfConverter(host, install, pdfs);
    amb::reportprogram::AccountCardsWindow& w = program.ambstic();
    ASSERT_NE(qthost::testing::activate(host, w), nullptr);
    EXPECT_EQ(w.righe(), 1);
    // From last year on, the previous quarters included.
    const std::string anno = vb::right(w.text1[0].text(), 4);
    w.text1[0].setText("01/01/" + std::to_string(std::stoi(anno) - 1));
    click(w.bottone[4]);
    ASSERT_GT(w.righe(), 4);
    // Every card ends with its "Totale" and "Differenza"; the credit note stands in "Debito".
    int cards = 0;
    bool nota = false;
    for (int r = 1; r < w.righe(); ++r) {
        const std::string d = vb::trim(w.elenco.textMatrix(r, 2));
        if (d == "Totale") {
            ++cards;
            EXPECT_EQ(vb::trim(w.elenco.textMatrix(r + 1, 2)), "Differenza");
        }
        nota = nota || (d.starts_with("Emessa nota credito") &&
                        !vb::trim(w.elenco.textMatrix(r, 5)).empty());
    }
    EXPECT_GE(cards, 2);
    EXPECT_TRUE(nota);

    // The card of the credit note's customer: the credit note and the collection in "Debito",
    // and totals that add up its rows.
    int first = 0;
    for (int r = 1; r < w.righe() && first == 0; ++r)
        if (vb::trim(w.elenco.textMatrix(r, 0)) == customer)
            first = r;
    ASSERT_GT(first, 0) << customer;
    bool creditNote = false;
    bool collection = false;
    double credito = 0;
    double debito = 0;
    int r = first;
    const auto amount = [](const std::string& cell) {
        std::string plain;
        for (char ch : vb::trim(cell))
            if (ch != '.')
                plain += ch == ',' ? '.' : ch;
        return plain.empty() ? 0.0 : std::stod(plain);
    };
    for (; r < w.righe() && vb::trim(w.elenco.textMatrix(r, 2)) != "Totale"; ++r) {
        const std::string d = vb::trim(w.elenco.textMatrix(r, 2));
        creditNote = creditNote || (d.starts_with("Emessa nota credito") &&
                                    !vb::trim(w.elenco.textMatrix(r, 5)).empty());
        collection = collection || (d.starts_with("Incasso/pagamento") &&
                                    vb::trim(w.elenco.textMatrix(r, 5)) == "100,00");
        credito += amount(w.elenco.textMatrix(r, 4));
        debito += amount(w.elenco.textMatrix(r, 5));
    }
    EXPECT_TRUE(creditNote) << customer;
    EXPECT_TRUE(collection) << customer;
    ASSERT_LT(r, w.righe());
    EXPECT_NEAR(amount(w.elenco.textMatrix(r, 4)), credito, 0.005);
    EXPECT_NEAR(amount(w.elenco.textMatrix(r, 5)), debito, 0.005);

    click(w.bottone[1]);
    ASSERT_EQ(pdfs.size(), 1u);
    EXPECT_NE(pdfs[0].find("schedeclienti.pdf"), std::string::npos);
    EXPECT_EQ(ambtest::runCommand("qpdf --check '" + pdfs[0] + "'").status, 0);
    const std::string shown = ambdemo::testing::pdfText(pdfs[0]);
    EXPECT_NE(shown.find("Schede contabili clienti"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Differenza"), std::string::npos) << shown;
}

namespace {

// The amount of a grid cell in cents: "1.234,50" is 123450, an empty cell 0.
long long cents(const std::string& cell)
{
    long long out = 0;
    for (char ch : cell)
        if (ch >= '0' && ch <= '9')
            out = out * 10 + (ch - '0');
    return out;
}

// "1.234,50" for 123450.
std::string shown(long long c)
{
    std::string whole = std::to_string(c / 100);
    for (int at = static_cast<int>(whole.size()) - 3; at > 0; at -= 3)
        whole.insert(static_cast<size_t>(at), ".");
    const long long rest = c % 100;
    return whole + "," + (rest < 10 ? "0" : "") + std::to_string(rest);
}

// `count` customers more at the end of the demo's customers, "ZETA CLIENTE 01" and on, each
// with an invoice of today of 10,00 x its number, so that the cards take more than one sheet.
void addCustomers(const vb::Installation& install, int count)
{
    using amb::records::CounterSlot;
    vb::Err err;
    amb::archives::CountersFile tot(err);
    vb::Archive<amb::records::RecCliente> cli(err);
    vb::Archive<amb::records::RecIndice> src(err);
    vb::Archive<amb::records::RecFattura> fte(err);
    vb::Archive<amb::records::RecFattura2> f2e(err);
    ASSERT_TRUE(tot.open(install.companyFile(0, "ambrelo.tot")));
    ASSERT_TRUE(cli.open(install.companyFile(0, "ambrelo.cli")));
    ASSERT_TRUE(src.open(install.companyFile(0, "ambrelo.src")));
    ASSERT_TRUE(fte.open(install.companyFile(0, "ambrelo.fte")));
    ASSERT_TRUE(f2e.open(install.companyFile(0, "ambrelo.f2e")));
    amb::records::RecContatore customers = tot.read(CounterSlot::Clienti);
    amb::records::RecContatore invoices = tot.read(CounterSlot::FattureEmesse);
    for (int k = 1; k <= count; ++k) {
        const long n = customers.count + 1;
        amb::records::RecCliente c;
        c.ragsoc1 = "ZETA CLIENTE " + vb::zeroPad(k, 2);
        ASSERT_TRUE(cli.put(n, c));
        ASSERT_TRUE(src.put(n, amb::records::RecIndice{c.ragsoc1, static_cast<int16_t>(n)}));
        amb::records::RecFattura f;
        f.numcli = static_cast<int16_t>(n);
        f.numero = "Z" + std::to_string(k);
        f.dataregistrazione = vb::today(install).ymd();
        f.rata[0] = 10 * k;
        amb::records::RecFattura2 second;
        amb::records::azzeraest(second);
        ASSERT_TRUE(fte.put(invoices.count + 1, f));
        ASSERT_TRUE(f2e.put(invoices.count + 1, second));
        ++customers.count;
        ++invoices.count;
    }
    ASSERT_TRUE(tot.write(CounterSlot::Clienti, customers));
    ASSERT_TRUE(tot.write(CounterSlot::FattureEmesse, invoices));
}

} // namespace

// An open invoice of the demo collected in two through "BANCA DEL NORD" in the collections
// program, with the chart of accounts installed: each collection is posted as the accounting
// entry the entry form proposes. Its customer's card then holds the invoice and both
// collections in "Debito", its difference less by the invoice's amount; both print routes, over
// more than one sheet, show them.
TEST_F(DemoAccountCardsQt, AnInvoiceCollectedThroughTheEntryFormIsClosedOnItsCard)
{
    AMB_NEED_TOOLS("pdftotext", "qpdf");
    makeDemo();
    vb::Err err;
    ASSERT_TRUE(vb::writeTextFile(err, install.programFile("ambrelo.prg"), {"=PIA"}));
    ASSERT_NO_FATAL_FAILURE(addCustomers(install, 15));
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });

    // The first open invoice of one instalment, nothing collected on it, and its customer.
    using amb::records::RecFattura;
    vb::Archive<RecFattura> fte(err);
    vb::Archive<amb::records::RecCliente> cli(err);
    ASSERT_TRUE(fte.open(install.companyFile(0, "ambrelo.fte")));
    ASSERT_TRUE(cli.open(install.companyFile(0, "ambrelo.cli")));
    long chosen = 0;
    RecFattura invoice;
    for (long n = 1; n <= 40 && chosen == 0; ++n) {
        const RecFattura f = fte.get(n);
        if (f.eliminata == 0 && f.notacredito == 0 && f.saldata == 0 && f.rata[0] >= 10 &&
            f.rata[1] == 0 && f.pagato[0] == 0) {
            chosen = n;
            invoice = f;
        }
    }
    ASSERT_GT(chosen, 0) << "an open invoice in the demo";
    fte.close();
    const std::string customer = vb::trim(cli.get(invoice.numcli).ragsoc1);
    cli.close();
    const long long total = std::llround(invoice.rata[0] * 100);
    const long long first = total / 3;
    const std::string today = vb::today(install).format();

    // The customer's card before: what its documents leave open, the invoice included.
    long long openBefore = 0;
    {
        ambstic::Program cards(host, install, args());
        cards.start();
        amb::reportprogram::AccountCardsWindow& w = cards.ambstic();
        ASSERT_NE(qthost::testing::activate(host, w), nullptr);
        const int anno = vb::today(install).year();
        w.text1[0].setText("01/01/" + std::to_string(anno - 1));
        w.text1[1].setText("31/12/" + std::to_string(anno + 1));
        click(w.bottone[4]);
        int r = 1;
        while (r < w.righe() && vb::trim(w.elenco.textMatrix(r, 0)) != customer)
            ++r;
        while (r < w.righe() && vb::trim(w.elenco.textMatrix(r, 2)) != "Differenza")
            ++r;
        ASSERT_LT(r, w.righe()) << customer;
        openBefore = cents(vb::trim(w.elenco.textMatrix(r, 4))) -
                     cents(vb::trim(w.elenco.textMatrix(r, 5)));
        cards.endProgram();
    }

    {
        amb::incpag::Program collections(host, install, args(), amb::payments::Side::Collections);
        collections.start();
        amb::ambinc::Ambinc& list = collections.ambinc();
        ASSERT_NE(qthost::testing::activate(host, list), nullptr);
        for (long long amount : {first, total - first}) {
            int row = 0;
            for (int r = 1; r < list.righeelenco() && row == 0; ++r)
                if (vb::trim(list.elenco.textMatrix(r, 0)) == std::to_string(chosen))
                    row = r;
            ASSERT_GT(row, 0);
            list.elenco.setTopRow(1);
            qthost::testing::clickCell(host, list.elenco, row, 2);
            amb::ambinc::Ambinca& c = collections.ambinca();
            ASSERT_NE(qthost::testing::activate(host, c), nullptr);
            qthost::testing::typeText(host, c.dver[0], today.c_str());
            const std::string typed = std::to_string(amount / 100) + "." +
                                      (amount % 100 < 10 ? "0" : "") +
                                      std::to_string(amount % 100);
            qthost::testing::typeText(host, c.ver[0], typed.c_str());
            auto* means = qobject_cast<QComboBox*>(host.widget(c.Combo2));
            ASSERT_NE(means, nullptr);
            const int bank = means->findText(QStringLiteral("BANCA DEL NORD"), Qt::MatchContains);
            ASSERT_GT(bank, 0);
            means->setCurrentIndex(bank);
            click(c.bottone[1]);
            amb::ambinc::Ambincc& e = collections.ambincc();
            ASSERT_NE(qthost::testing::activate(host, e), nullptr);
            click(e.bottone[1]);
            ASSERT_NE(qthost::testing::activate(host, list), nullptr);
        }
        collections.endProgram();
    }

    // The card program after the collections, on the whole of last year to next year.
    ambstic::Program program(host, install, args());
    program.start();
    std::vector<std::string> pdfs;
    program.runProgram = ambdemo::testing::pdfConverter(host, install, pdfs);
    amb::reportprogram::AccountCardsWindow& w = program.ambstic();
    ASSERT_NE(qthost::testing::activate(host, w), nullptr);
    const int anno = vb::today(install).year();
    w.text1[0].setText("01/01/" + std::to_string(anno - 1));
    w.text1[1].setText("31/12/" + std::to_string(anno + 1));
    click(w.bottone[4]);
    // The customer's card: the invoice among its documents, then the two collections of today
    // in "Debito"; the totals add up the rows, and the difference is what the customer's
    // documents leave open less the invoice now collected.
    const auto cell = [&](int r, int c) { return vb::trim(w.elenco.textMatrix(r, c)); };
    int r = 1;
    while (r < w.righe() && cell(r, 0) != customer)
        ++r;
    ASSERT_LT(r, w.righe()) << customer;
    long long credito = 0, debito = 0;
    std::vector<std::string> collected;
    bool invoiceRow = false;
    for (; r < w.righe() && cell(r, 2) != "Totale"; ++r) {
        credito += cents(cell(r, 4));
        debito += cents(cell(r, 5));
        invoiceRow = invoiceRow || (cell(r, 2) == "Emessa fattura " + vb::trim(invoice.numero) &&
                                    cents(cell(r, 4)) == total);
        if (cell(r, 2).starts_with("Incasso/pagamento") && cell(r, 1) == today)
            collected.push_back(cell(r, 4) + "|" + cell(r, 5));
    }
    EXPECT_TRUE(invoiceRow);
    EXPECT_EQ(collected,
              (std::vector<std::string>{"|" + shown(first), "|" + shown(total - first)}));
    ASSERT_LT(r + 1, w.righe());
    EXPECT_EQ(cents(cell(r, 4)), credito);
    EXPECT_EQ(cents(cell(r, 5)), debito);
    EXPECT_EQ(cell(r + 1, 2), "Differenza");
    const long long open = cents(cell(r + 1, 4)) - cents(cell(r + 1, 5));
    EXPECT_EQ(open, credito - debito);
    EXPECT_EQ(open, openBefore - total);
    // The demo's own collections, posted as accounting entries when it was made: each stands on
    // its customer's card with what its invoice holds as collected.
    {
        vb::Archive<RecFattura> issued(err);
        vb::Archive<amb::records::RecCliente> customers(err);
        ASSERT_TRUE(issued.open(install.companyFile(0, "ambrelo.fte")));
        ASSERT_TRUE(customers.open(install.companyFile(0, "ambrelo.cli")));
        for (long n : {1L, 2L, ambdemo::fatturaDifferita}) {
            const RecFattura f = issued.get(n);
            const std::string name = vb::trim(customers.get(f.numcli).ragsoc1);
            SCOPED_TRACE(name);
            long long paid = 0;
            for (double p : f.pagato)
                paid += std::llround(p * 100);
            ASSERT_GT(paid, 0);
            int at = 1;
            while (at < w.righe() && cell(at, 0) != name)
                ++at;
            ASSERT_LT(at, w.righe());
            bool found = false;
            for (; at < w.righe() && cell(at, 2) != "Totale"; ++at)
                found = found || (cell(at, 2).starts_with("Incasso/pagamento") &&
                                  cell(at, 4).empty() && cents(cell(at, 5)) == paid);
            EXPECT_TRUE(found) << shown(paid);
        }
    }

    // The printer: the job's pages carry the two collections; on the tests' queue they lie as
    // in the same job printed straight into a file.
    click(w.bottone[2]);
    ASSERT_FALSE(host.printedJobs.empty());
    const std::string printed = qthost::testing::layoutText(QString::fromStdString(host.printedPdf()));
    EXPECT_NE(printed.find(shown(first)), std::string::npos) << printed;
    EXPECT_NE(printed.find(shown(total - first)), std::string::npos) << printed;
    EXPECT_NE(printed.find("Differenza"), std::string::npos) << printed;
    EXPECT_GE(qthost::testing::pageCount(QString::fromStdString(host.printedPdf())), 2);
    if (qthost::testing::useTestQueue())
        qthost::testing::expectQueuePrintsAs(host.printedJobs.back(), 1,
                                             QString::fromStdString(host.printedPdf()));
    // The PDF of the cards.
    click(w.bottone[1]);
    ASSERT_EQ(pdfs.size(), 1u);
    EXPECT_EQ(ambtest::runCommand("qpdf --check '" + pdfs[0] + "'").status, 0);
    const std::string pdf = ambdemo::testing::pdfText(pdfs[0]);
    EXPECT_NE(pdf.find(customer), std::string::npos) << pdf;
    EXPECT_NE(pdf.find(shown(first)), std::string::npos) << pdf;
    EXPECT_NE(pdf.find(shown(total - first)), std::string::npos) << pdf;
    EXPECT_GE(qthost::testing::pageCount(QString::fromStdString(pdfs[0])), 2);
}
