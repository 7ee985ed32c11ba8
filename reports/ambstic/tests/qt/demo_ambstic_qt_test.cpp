// The customers' account cards on a new user's demo installation, on the Qt host: the cards of
// the year after the fill button, the card of a customer with a credit note and a collection
// recorded through the cash book, its totals, and the PDF of the cards.
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_pdf.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "common/archives/counters_file.h"
#include "common/payments/collection.h"
#include "common/payments/journal.h"
#include "common/records/customer.h"
#include "common/records/invoice.h"
#include "platform/testing/outside_tools.h"
#include "platform/vb/archive.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "reports/ambstic/program.h"

#include <algorithm>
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
