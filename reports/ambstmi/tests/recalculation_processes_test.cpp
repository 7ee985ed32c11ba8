// The stock recalculation run again and again while, in another process, the goods receipt
// program takes in 200 rows over the same articles: the receipt's stock survives every
// recalculation, and the recalculation after the receipt puts each article's period quantity
// with the receipt's loads in it.

#include "reports/ambstmi/tests/ambstmi_fixture.h"

#include "common/docedit/testing/row_fill.h"
#include "common/docedit/movement_rows.h"
#include "common/records/supplier.h"
#include "platform/testing/two_processes.h"
#include "sales/ambacq/ambacq.h"
#include "sales/ambacq/ambacqa.h"
#include "sales/ambacq/program.h"

namespace {

using amb::records::RecArticolo;

constexpr int articoli = 20;
constexpr int righe = 200;

class RecalculationProcesses : public InventoryTest
{
protected:
    void SetUp() override
    {
        amb::records::RecFornitore f;
        f.nome = "ROSSI FORNITURE";
        f.tipoprezzo = "2";
        writeRecord("ambrelo.for", 1, f);
        putNameIndex("ambrelo.srf", 1, f.nome, 1);
        setCount(Slot::Fornitori, 1);
        for (int n = 1; n <= articoli; ++n) {
            putArticle(n, "A" + std::to_string(n), 7);
            movement("20240101", n, 10, 0);
        }
    }
    std::string step(const char* name) const { return root() + "/" + name; }

    // The goods receipt program: 200 rows of 2 pieces at 5 over the articles in turn, from
    // supplier 1, confirmed in one go once the recalculations have begun.
    bool receive()
    {
        ambtest::HeadlessHost own;
        std::unique_ptr<ambacq::Program> p;
        // A purchase: the kind on the launch line.
        ambtest::startModule(p, own, install(),
                             amb::launch::moduleArguments(amb::launch::readTokens(install()), 0, 1),
                             ambtest::Messages::Acknowledged);
        p->ambacq().HScroll1.setValue(1);
        p->ambacq().b_ins.click();
        amb::docedit::testing::fillRows(
            p->ambacqa().righe, righe, [](int r) { return (r - 1) % articoli + 1; }, 2, 5);
        if (!ambtest::waitForStep(step("recalculating")))
            return false;
        p->ambacqa().comando[amb::docedit::righeConferma].click();
        return !p->ambacqa().visible() && ambtest::markStep(step("received"));
    }
};

} // namespace

TEST_F(RecalculationProcesses, StockAndPeriodQuantityAreBothRightAfterAReceiptMeanwhile)
{
    const auto done = ambtest::inTwoProcesses([&](int process) {
        if (process == 2)
            return receive();
        host.setAutoAcknowledge(true);
        startProgram();
        window().text1[0].setText("01/01/2000");
        window().text1[1].setText("31/12/2099");
        return ambtest::repeatUntilStep(step("received"), [&] {
            window().bottone[5].click();
            return window().ricalcolato() && ambtest::markStep(step("recalculating"));
        });
    });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
    ASSERT_EQ(counter(Slot::MovimentiMagazzino).count, articoli + righe);
    for (int n = 1; n <= articoli; ++n) {
        SCOPED_TRACE(n);
        const RecArticolo a = readRecord<RecArticolo>("ambrelo.art", n);
        // 7 to begin with, 10 rows of 2 taken in.
        EXPECT_DOUBLE_EQ(a.disponibile, 27);
        EXPECT_DOUBLE_EQ(a.qtaacquistata, 20);
        // The load of 10 of 2024 and the receipt's 20.
        EXPECT_DOUBLE_EQ(a.giacenzaperiodo, 30);
    }
}
