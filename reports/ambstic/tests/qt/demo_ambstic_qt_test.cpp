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
#include "common/records/supplier.h"
#include "platform/testing/outside_tools.h"
#include "platform/vb/archive.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"
#include "platform/vb/working_date.h"
#include "reports/ambstic/program.h"
#include "reports/ambstif/program.h"

#include <QComboBox>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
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

// `count` customers (suppliers) more at the end of the demo's, "ZETA CLIENTE 01" and on, each
// with an invoice of today of 10,00 x its number, so that the cards take more than one sheet.
template <class Master> void addParties(const vb::Installation& install, int count, bool customers)
{
    using amb::records::CounterSlot;
    vb::Err err;
    amb::archives::CountersFile tot(err);
    vb::Archive<Master> masters(err);
    vb::Archive<amb::records::RecIndice> index(err);
    vb::Archive<amb::records::RecFattura> invoices(err);
    vb::Archive<amb::records::RecFattura2> seconds(err);
    ASSERT_TRUE(tot.open(install.companyFile(0, "ambrelo.tot")));
    ASSERT_TRUE(masters.open(install.companyFile(0, customers ? "ambrelo.cli" : "ambrelo.for")));
    ASSERT_TRUE(index.open(install.companyFile(0, customers ? "ambrelo.src" : "ambrelo.srf")));
    ASSERT_TRUE(invoices.open(install.companyFile(0, customers ? "ambrelo.fte" : "ambrelo.ftr")));
    ASSERT_TRUE(seconds.open(install.companyFile(0, customers ? "ambrelo.f2e" : "ambrelo.f2r")));
    const CounterSlot masterSlot = customers ? CounterSlot::Clienti : CounterSlot::Fornitori;
    const CounterSlot invoiceSlot =
        customers ? CounterSlot::FattureEmesse : CounterSlot::FattureRicevute;
    amb::records::RecContatore parties = tot.read(masterSlot);
    amb::records::RecContatore documents = tot.read(invoiceSlot);
    for (int k = 1; k <= count; ++k) {
        const long n = parties.count + 1;
        Master m;
        std::string& name = [&]() -> std::string& {
            if constexpr (std::is_same_v<Master, amb::records::RecCliente>)
                return m.ragsoc1;
            else
                return m.nome;
        }();
        name = (customers ? "ZETA CLIENTE " : "ZETA FORNITORE ") + vb::zeroPad(k, 2);
        ASSERT_TRUE(masters.put(n, m));
        ASSERT_TRUE(index.put(n, amb::records::RecIndice{name, static_cast<int16_t>(n)}));
        amb::records::RecFattura f;
        f.numcli = static_cast<int16_t>(n);
        f.numero = "Z" + std::to_string(k);
        f.dataregistrazione = vb::today(install).ymd();
        f.rata[0] = 10 * k;
        amb::records::RecFattura2 second;
        amb::records::azzeraest(second);
        ASSERT_TRUE(invoices.put(documents.count + 1, f));
        ASSERT_TRUE(seconds.put(documents.count + 1, second));
        ++parties.count;
        ++documents.count;
    }
    ASSERT_TRUE(tot.write(masterSlot, parties));
    ASSERT_TRUE(tot.write(invoiceSlot, documents));
}

void addCustomers(const vb::Installation& install, int count)
{
    addParties<amb::records::RecCliente>(install, count, true);
}

void addSuppliers(const vb::Installation& install, int count)
{
    addParties<amb::records::RecFornitore>(install, count, false);
}

// What one run over a side needs: the invoice chosen, what was typed, the card's rows.
struct CollectedInTwo
{
    long chosen = 0;
    amb::records::RecFattura invoice;
    std::string party;
    long long total = 0, first = 0;
    long long openBefore = 0;
};

class DemoCollectedCardsQt : public DemoAccountCardsQt
{
protected:
    using Side = amb::payments::Side;
    static bool collections(Side side) { return side == Side::Collections; }
    // The cards program of the side, started on the Qt host.
    struct Cards
    {
        std::unique_ptr<ambstic::Program> clienti;
        std::unique_ptr<ambstif::Program> fornitori;
        amb::reportprogram::ReportProgram& program()
        {
            if (clienti)
                return *clienti;
            return *fornitori;
        }
        amb::reportprogram::AccountCardsWindow& window()
        {
            return clienti ? clienti->ambstic() : fornitori->ambstif();
        }
    };
    Cards cards(Side side)
    {
        Cards c;
        if (collections(side))
            c.clienti = std::make_unique<ambstic::Program>(host, install, args());
        else
            c.fornitori = std::make_unique<ambstif::Program>(host, install, args());
        c.program().start();
        return c;
    }
    void fill(amb::reportprogram::AccountCardsWindow& w)
    {
        ASSERT_NE(qthost::testing::activate(host, w), nullptr);
        const int anno = vb::today(install).year();
        w.text1[0].setText("01/01/" + std::to_string(anno - 1));
        w.text1[1].setText("31/12/" + std::to_string(anno + 1));
        click(w.bottone[4]);
    }
    // The first row of the card of `name`, 0 when it has none.
    static int cardOf(amb::reportprogram::AccountCardsWindow& w, const std::string& name)
    {
        for (int r = 1; r < w.righe(); ++r)
            if (vb::trim(w.elenco.textMatrix(r, 0)) == name)
                return r;
        return 0;
    }
    // "Credito" less "Debito" of the card's "Differenza".
    static long long openOn(amb::reportprogram::AccountCardsWindow& w, int r)
    {
        while (r < w.righe() && vb::trim(w.elenco.textMatrix(r, 2)) != "Differenza")
            ++r;
        EXPECT_LT(r, w.righe());
        return cents(vb::trim(w.elenco.textMatrix(r, 4))) -
               cents(vb::trim(w.elenco.textMatrix(r, 5)));
    }

    // The first open invoice of one instalment of the side, nothing collected on it; its
    // customer's (supplier's) card as it stands; then the invoice collected (paid) in two
    // through "BANCA DEL NORD" in the collections (payments) program with the chart of accounts
    // installed, each posted as the accounting entry the entry form proposes.
    void collectInTwo(Side side, CollectedInTwo& c)
    {
        vb::Err err;
        ASSERT_TRUE(vb::writeTextFile(err, install.programFile("ambrelo.prg"), {"=PIA"}));
        qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
        using amb::records::RecFattura;
        {
            amb::archives::CountersFile tot(err);
            vb::Archive<RecFattura> invoices(err);
            ASSERT_TRUE(tot.open(install.companyFile(0, "ambrelo.tot")));
            ASSERT_TRUE(invoices.open(
                install.companyFile(0, collections(side) ? "ambrelo.fte" : "ambrelo.ftr")));
            const long count =
                tot.read(collections(side) ? amb::records::CounterSlot::FattureEmesse
                                           : amb::records::CounterSlot::FattureRicevute)
                    .count;
            for (long n = 1; n <= count && c.chosen == 0; ++n) {
                const RecFattura f = invoices.get(n);
                if (f.eliminata == 0 && f.notacredito == 0 && f.saldata == 0 && f.rata[0] >= 10 &&
                    f.rata[1] == 0 && f.pagato[0] == 0) {
                    c.chosen = n;
                    c.invoice = f;
                }
            }
        }
        ASSERT_GT(c.chosen, 0) << "an open invoice in the demo";
        if (collections(side)) {
            vb::Archive<amb::records::RecCliente> cli(err);
            ASSERT_TRUE(cli.open(install.companyFile(0, "ambrelo.cli")));
            c.party = vb::trim(cli.get(c.invoice.numcli).ragsoc1);
        } else {
            vb::Archive<amb::records::RecFornitore> forn(err);
            ASSERT_TRUE(forn.open(install.companyFile(0, "ambrelo.for")));
            c.party = vb::trim(forn.get(c.invoice.numcli).nome);
        }
        c.total = std::llround(c.invoice.rata[0] * 100);
        c.first = c.total / 3;
        {
            Cards before = cards(side);
            amb::reportprogram::AccountCardsWindow& w = before.window();
            ASSERT_NO_FATAL_FAILURE(fill(w));
            const int r = cardOf(w, c.party);
            ASSERT_GT(r, 0) << c.party;
            c.openBefore = openOn(w, r);
            before.program().endProgram();
        }

        amb::incpag::Program program(host, install, args(), side);
        program.start();
        amb::ambinc::Ambinc& list = program.ambinc();
        ASSERT_NE(qthost::testing::activate(host, list), nullptr);
        const std::string today = vb::today(install).format();
        for (long long amount : {c.first, c.total - c.first}) {
            int row = 0;
            for (int r = 1; r < list.righeelenco() && row == 0; ++r)
                if (vb::trim(list.elenco.textMatrix(r, 0)) == std::to_string(c.chosen))
                    row = r;
            ASSERT_GT(row, 0);
            list.elenco.setTopRow(1);
            qthost::testing::clickCell(host, list.elenco, row, 2);
            amb::ambinc::Ambinca& form = program.ambinca();
            ASSERT_NE(qthost::testing::activate(host, form), nullptr);
            qthost::testing::typeText(host, form.dver[0], today.c_str());
            const std::string typed = std::to_string(amount / 100) + "." +
                                      (amount % 100 < 10 ? "0" : "") + std::to_string(amount % 100);
            qthost::testing::typeText(host, form.ver[0], typed.c_str());
            auto* means = qobject_cast<QComboBox*>(host.widget(form.Combo2));
            ASSERT_NE(means, nullptr);
            const int bank = means->findText(QStringLiteral("BANCA DEL NORD"), Qt::MatchContains);
            ASSERT_GT(bank, 0);
            means->setCurrentIndex(bank);
            click(form.bottone[1]);
            amb::ambinc::Ambincc& entry = program.ambincc();
            ASSERT_NE(qthost::testing::activate(host, entry), nullptr);
            click(entry.bottone[1]);
            ASSERT_NE(qthost::testing::activate(host, list), nullptr);
        }
        program.endProgram();
    }

    // The card of the invoice's customer (supplier) after the collections: the invoice among
    // its documents, then the two collections of today in the column opposite the invoice's;
    // totals that add up the rows, and the difference less by the invoice's amount than before.
    void expectCollectedCard(Side side, amb::reportprogram::AccountCardsWindow& w,
                             const CollectedInTwo& c)
    {
        const int invoiceColumn = collections(side) ? 4 : 5;
        const int paidColumn = collections(side) ? 5 : 4;
        const std::string today = vb::today(install).format();
        const auto cell = [&](int r, int col) { return vb::trim(w.elenco.textMatrix(r, col)); };
        int r = cardOf(w, c.party);
        ASSERT_GT(r, 0) << c.party;
        long long credito = 0, debito = 0;
        std::vector<std::string> collected;
        bool invoiceRow = false;
        const std::string invoiceText =
            std::string(collections(side) ? "Emessa fattura " : "Ricevuta fattura ") +
            vb::trim(c.invoice.numero);
        const std::string paymentText = collections(side) ? "Incasso/pagamento " : "Pagamento ";
        for (; r < w.righe() && cell(r, 2) != "Totale"; ++r) {
            credito += cents(cell(r, 4));
            debito += cents(cell(r, 5));
            invoiceRow = invoiceRow ||
                         (cell(r, 2) == invoiceText && cents(cell(r, invoiceColumn)) == c.total);
            if (cell(r, 2).starts_with(paymentText) && cell(r, 1) == today &&
                cell(r, invoiceColumn).empty())
                collected.push_back(cell(r, paidColumn));
        }
        EXPECT_TRUE(invoiceRow) << invoiceText;
        EXPECT_EQ(collected, (std::vector<std::string>{shown(c.first), shown(c.total - c.first)}));
        ASSERT_LT(r + 1, w.righe());
        EXPECT_EQ(cents(cell(r, 4)), credito);
        EXPECT_EQ(cents(cell(r, 5)), debito);
        EXPECT_EQ(cell(r + 1, 2), "Differenza");
        const long long open = openOn(w, r);
        EXPECT_EQ(open, credito - debito);
        EXPECT_EQ(open, c.openBefore + (collections(side) ? -c.total : c.total));
    }

    // Both print routes of the cards: the printer (its job's pages on the tests' queue lie as
    // in the same job printed straight into a file) and the PDF, each over more than one sheet
    // and showing the two collections.
    void expectPrinted(amb::reportprogram::AccountCardsWindow& w,
                       const std::vector<std::string>& pdfs, const CollectedInTwo& c,
                       const char* pdfName)
    {
        click(w.bottone[2]);
        ASSERT_FALSE(host.printedJobs.empty());
        const QString printedPdf = QString::fromStdString(host.printedPdf());
        const std::string printed = qthost::testing::layoutText(printedPdf);
        // A long name is cut at its column's width.
        const std::string name = vb::left(c.party, 15);
        EXPECT_NE(printed.find(name), std::string::npos) << printed;
        EXPECT_NE(printed.find(shown(c.first)), std::string::npos) << printed;
        EXPECT_NE(printed.find(shown(c.total - c.first)), std::string::npos) << printed;
        EXPECT_GE(qthost::testing::pageCount(printedPdf), 2);
        if (qthost::testing::useTestQueue())
            qthost::testing::expectQueuePrintsAs(host.printedJobs.back(), 1, printedPdf);
        click(w.bottone[1]);
        ASSERT_EQ(pdfs.size(), 1u);
        EXPECT_NE(pdfs[0].find(pdfName), std::string::npos);
        EXPECT_EQ(ambtest::runCommand("qpdf --check '" + pdfs[0] + "'").status, 0);
        const std::string pdf = ambdemo::testing::pdfText(pdfs[0]);
        EXPECT_NE(pdf.find(name), std::string::npos) << pdf;
        EXPECT_NE(pdf.find(shown(c.first)), std::string::npos) << pdf;
        EXPECT_NE(pdf.find(shown(c.total - c.first)), std::string::npos) << pdf;
        EXPECT_GE(qthost::testing::pageCount(QString::fromStdString(pdfs[0])), 2);
    }

    // The run of one side on the demo with `more` customers (suppliers) added: the invoice
    // collected in two, its card, `alsoOn` given the filled cards, then both print routes.
    void collectedAndPrinted(
        Side side, int more,
        const std::function<void(amb::reportprogram::AccountCardsWindow&)>& alsoOn = {})
    {
        AMB_NEED_TOOLS("pdftotext", "qpdf", "pdfinfo");
        makeDemo();
        if (collections(side)) {
            ASSERT_NO_FATAL_FAILURE(addCustomers(install, more));
        } else {
            ASSERT_NO_FATAL_FAILURE(addSuppliers(install, more));
        }
        CollectedInTwo c;
        ASSERT_NO_FATAL_FAILURE(collectInTwo(side, c));
        Cards program = cards(side);
        std::vector<std::string> pdfs;
        program.program().runProgram = ambdemo::testing::pdfConverter(host, install, pdfs);
        amb::reportprogram::AccountCardsWindow& w = program.window();
        ASSERT_NO_FATAL_FAILURE(fill(w));
        ASSERT_NO_FATAL_FAILURE(expectCollectedCard(side, w, c));
        if (alsoOn) {
            ASSERT_NO_FATAL_FAILURE(alsoOn(w));
        }
        ASSERT_NO_FATAL_FAILURE(expectPrinted(
            w, pdfs, c, collections(side) ? "schedeclienti.pdf" : "schedefornitori.pdf"));
    }

    std::vector<std::string> asked;
};

} // namespace

// An open invoice of the demo collected in two through "BANCA DEL NORD" with the chart of
// accounts installed: its customer's card holds the invoice and both collections in "Debito",
// beside the demo's own collections; both print routes show them.
TEST_F(DemoCollectedCardsQt, AnInvoiceCollectedThroughTheEntryFormIsClosedOnItsCard)
{
    // The demo's own collections, posted as accounting entries when it was made: each stands on
    // its customer's card in "Debito" with what its invoice holds as collected.
    collectedAndPrinted(Side::Collections, 15, [&](amb::reportprogram::AccountCardsWindow& w) {
        vb::Err err;
        vb::Archive<amb::records::RecFattura> issued(err);
        vb::Archive<amb::records::RecCliente> customers(err);
        ASSERT_TRUE(issued.open(install.companyFile(0, "ambrelo.fte")));
        ASSERT_TRUE(customers.open(install.companyFile(0, "ambrelo.cli")));
        for (long n : {1L, 2L, ambdemo::fatturaDifferita}) {
            const amb::records::RecFattura f = issued.get(n);
            const std::string name = vb::trim(customers.get(f.numcli).ragsoc1);
            SCOPED_TRACE(name);
            long long paid = 0;
            for (double p : f.pagato)
                paid += std::llround(p * 100);
            ASSERT_GT(paid, 0);
            int at = cardOf(w, name);
            ASSERT_GT(at, 0);
            bool found = false;
            for (; at < w.righe() && vb::trim(w.elenco.textMatrix(at, 2)) != "Totale"; ++at)
                found = found ||
                        (vb::trim(w.elenco.textMatrix(at, 2)).starts_with("Incasso/pagamento") &&
                         vb::trim(w.elenco.textMatrix(at, 4)).empty() &&
                         cents(vb::trim(w.elenco.textMatrix(at, 5))) == paid);
            EXPECT_TRUE(found) << shown(paid);
        }
    });
}

// The same on the supplier's side: a received invoice paid in two through the payments
// program; its supplier's card holds both payments in "Credito" against it in "Debito".
TEST_F(DemoCollectedCardsQt, AReceivedInvoicePaidThroughTheEntryFormIsClosedOnItsCard)
{
    collectedAndPrinted(Side::Payments, 25);
}
