// The extinction on a new user's demo installation, on the Qt host: from "Gestione
// c/depositi" part of the demo's open deposit comes back, then the rest, after which the
// register shows it "ESTINTO".
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "common/archives/order_archive.h"
#include "common/fulfilment/order_choice.h"
#include "common/printing/number_format.h"
#include "common/records/article.h"
#include "common/records/counters.h"
#include "common/records/movement.h"
#include "platform/vb/archive.h"
#include "platform/vb/strings.h"
#include "purchases/ambdep/ambdep.h"
#include "purchases/ambdep/amborccc.h"
#include "purchases/ambdep/amborcrr.h"
#include "purchases/ambdep/program.h"

#include <QScrollBar>
#include <QTest>

#include <string>
#include <vector>

namespace {

using amb::fulfilment::colonnaEvaso;

// Drives the extinction through the real widgets and checks each step in the archives, which the
// helpers open anew at every call, so the values are those on disk and not those the windows hold.
// Quantities are compared with what was read before the program started.
class DemoExtinctionQt : public ambdemo::testing::DemoTest
{
protected:
    QWidget* active(forms::Form& form) { return qthost::testing::activate(host, form); }
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    std::string file(const char* name) const { return install.companyFile(0, name); }
    // Reads record n, counted from 1, of an archive of the company. A file that does not open
    // gives an empty record, so its counts and quantities read as zero.
    template <class R> R record(const char* name, long n)
    {
        vb::Err err;
        vb::Archive<R> a(err);
        return a.open(file(name)) ? a.get(n) : R{};
    }
    amb::archives::Ordine readDeposit(long block)
    {
        vb::Err err;
        vb::Archive<amb::records::RecRigaOrd> dep(err);
        EXPECT_TRUE(dep.open(file("ambrelo.dep")));
        return amb::archives::leggiordine(dep, block);
    }
    double stock(long article)
    {
        return record<amb::records::RecArticolo>("ambrelo.art", article).disponibile;
    }
    // The header opened from the register, moved by its scroll bar to customer `cliente`, the
    // load's data typed and confirmed.
    void toRows(ambdep::Program& program, int16_t cliente)
    {
        click(program.ambdep().bottone[ambdep::bottoneEstinzione]);
        ambdep::Amborccc& h = program.amborccc();
        ASSERT_TRUE(h.visible());
        ASSERT_NE(active(h), nullptr);
        EXPECT_EQ(h.caption(), "Estinzione conto deposito");
        auto* bar = qobject_cast<QScrollBar*>(host.widget(h.HScroll1));
        ASSERT_NE(bar, nullptr);
        // The bar moves over positions, not customer numbers, so it is stepped from its minimum
        // until the header shows the wanted customer; the assert after the loop catches a customer
        // that no position gave.
        for (int p = bar->minimum(); p <= bar->maximum() && h.numerocliente() != cliente; ++p)
            bar->setValue(p);
        ASSERT_EQ(h.numerocliente(), cliente);
        qthost::testing::typeText(host, h.Text3[1], "RESO DEPOSITO DEMO");
        qthost::testing::typeText(host, h.Text3[2], "R1");
        click(h.bottone[1]);
        ASSERT_TRUE(program.amborcrr().visible());
        ASSERT_NE(active(program.amborcrr()), nullptr);
    }

    // As a member of the fixture the host outlives the Program declared in the test body, which is
    // built on it.
    qthost::testing::TestQtHost host;
};

} // namespace

TEST_F(DemoExtinctionQt, PartOfTheDemoDepositComesBackThenTheRestAndItIsExtinguished)
{
    makeDemo();
    const amb::archives::Ordine demo = readDeposit(1);
    ASSERT_EQ(demo.eliminato, 0);
    const int16_t a1 = demo.righe[1].articolo;
    const int16_t a2 = demo.righe[2].articolo;
    const double q1 = demo.righe[1].quantita;
    const double q2 = demo.righe[2].quantita;
    // Two pieces come back first, and something must be left on the row for the second pass.
    ASSERT_GT(q1, 2);
    const double stock1 = stock(a1);
    const double stock2 = stock(a2);
    // Record 11 of the counters counts the stock movements, so the next load will be at this
    // number plus one.
    const long movements = record<amb::records::RecContatore>("ambrelo.tot", 11).count;

    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    ambdep::Program program(host, install, args());
    program.start();
    ambdep::Ambdep& list = program.ambdep();
    ASSERT_NE(active(list), nullptr);
    auto cell = [&](int r, int c) { return vb::trim(list.elenco.textMatrix(r, c)); };
    // Kept because a deposit returned in part must go on showing the same expiry.
    const std::string expiry = cell(1, ambdep::colonnaScadenza);

    // Part: two of the first row, typed in the quantity box.
    toRows(program, demo.cliente);
    ambdep::Amborcrr& rr = program.amborcrr();
    EXPECT_EQ(vb::trim(rr.elenco.textMatrix(1, 0)), vb::trim(demo.numero));
    // A click on a cell of this column opens the quantity box; Return writes the number back into
    // the grid, where 2 becomes 2,00, and hides the box.
    qthost::testing::clickCell(host, rr.elenco, 1, colonnaEvaso);
    ASSERT_TRUE(rr.quantita.visible());
    qthost::testing::typeText(host, rr.quantita, "2");
    QTest::keyClick(host.widget(rr.quantita), Qt::Key_Return);
    EXPECT_FALSE(rr.quantita.visible());
    EXPECT_EQ(vb::trim(rr.elenco.textMatrix(1, colonnaEvaso)), "2,00");
    click(rr.bottone[1]);
    EXPECT_TRUE(asked.empty()) << ::testing::PrintToString(asked);
    ASSERT_TRUE(list.visible());
    EXPECT_FALSE(rr.visible());
    // The returned goods go back into stock, and the row remembers how much has come back in its
    // evaso field.
    EXPECT_EQ(stock(a1), stock1 + 2);
    EXPECT_EQ(readDeposit(1).righe[1].evaso, 2);
    // The load stands right after the movements counted at the start. It takes its description and
    // document from the header, and its key is the deposit's own, which links the return to the
    // deposit.
    const amb::records::RecMovMag load =
        record<amb::records::RecMovMag>("ambrelo.mag", movements + 1);
    EXPECT_EQ(vb::trim(load.descrizione), "RESO DEPOSITO DEMO");
    EXPECT_EQ(vb::trim(load.documento), "R1");
    EXPECT_EQ(load.marcatempo, demo.dataora);
    ASSERT_NE(active(list), nullptr);
    // The register is refreshed before its cells are read, so they reflect the archive after the
    // return.
    click(list.bottone[ambdep::bottoneAggiorna]);
    EXPECT_EQ(cell(1, ambdep::colonnaScadenza), expiry);

    // The rest: a click on the deposit number takes back all it still holds.
    toRows(program, demo.cliente);
    // The second pass offers what is still out: for a row of 5 with 2 returned, 3.
    EXPECT_EQ(amb::printing::valnum(rr.elenco.textMatrix(1, 5)), q1 - 2);
    // Clicking the number fills every row of the deposit, so row 2, not touched before, gets its
    // whole quantity.
    qthost::testing::clickCell(host, rr.elenco, 1, 0);
    EXPECT_EQ(amb::printing::valnum(rr.elenco.textMatrix(2, colonnaEvaso)), q2);
    click(rr.bottone[1]);
    EXPECT_TRUE(asked.empty()) << ::testing::PrintToString(asked);
    ASSERT_TRUE(list.visible());
    // The two returns add up to the full row, 2 + (q1 - 2) = q1, so nothing is loaded twice.
    EXPECT_EQ(stock(a1), stock1 + q1);
    EXPECT_EQ(stock(a2), stock2 + q2);
    // Three loads in all: one from the first pass and one for each of the two articles in the
    // second.
    EXPECT_EQ(record<amb::records::RecContatore>("ambrelo.tot", 11).count, movements + 3);
    EXPECT_EQ(readDeposit(1).ordineevaso, 1);
    ASSERT_NE(active(list), nullptr);
    click(list.bottone[ambdep::bottoneAggiorna]);
    // Once nothing is left out, the expiry column shows this word in place of the date.
    EXPECT_EQ(cell(1, ambdep::colonnaScadenza), "ESTINTO");
    program.endProgram();
}
