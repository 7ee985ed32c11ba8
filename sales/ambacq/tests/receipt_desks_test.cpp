// Two desks taking goods in at the same moment, on the same articles: every row of both goes
// in as its own movement and each article ends with both receipts in its stock and its
// purchase progressives.

#include "sales/ambacq/tests/ambacq_fixture.h"

#include "common/docedit/testing/row_fill.h"
#include "platform/testing/two_processes.h"

#include <map>

namespace {

using amb::records::RecArticolo;
using amb::records::RecFornitore;

constexpr int articoli = 20;
constexpr int righe = 200;

class ReceiptDesks : public ReceiptProgram
{
protected:
    void SetUp() override
    {
        putSupplier(1, "ROSSI FORNITURE", [](RecFornitore& f) { f.tipoprezzo = "2"; });
        putSupplier(2, "VERDI FORNITURE", [](RecFornitore& f) { f.tipoprezzo = "2"; });
        for (int n = 1; n <= articoli; ++n)
            putArticle(n, "A" + std::to_string(n), 0);
    }
    // Desk `process` takes in, from supplier `process`, 200 rows over the articles in turn,
    // each of `process` pieces at 5 * `process`.
    bool desk(int process)
    {
        startProgram("1");
        start().HScroll1.setValue(process);
        start().b_ins.click();
        amb::docedit::testing::fillRows(
            rows().righe, righe, [](int r) { return (r - 1) % articoli + 1; }, process,
            5 * process);
        // Both desks have their rows ready before either confirms.
        if (!ambtest::markStep(companyFile("ready" + std::to_string(process))) ||
            !ambtest::waitForStep(companyFile("ready" + std::to_string(3 - process))))
            return false;
        rows().comando[amb::docedit::righeConferma].click();
        return !rows().visible() && start().visible();
    }
};

TEST_F(ReceiptDesks, TwoDesksReceivingAtOnceKeepEveryMovementAndBothReceipts)
{
    const auto done = ambtest::inTwoProcesses([&](int process) { return desk(process); });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);

    ASSERT_EQ(counter(Slot::MovimentiMagazzino).count, 2 * righe);
    // 10 movements of each article from each supplier, at that desk's quantity and price.
    std::map<int, std::map<int, int>> perSupplier;
    for (long n = 1; n <= 2 * righe; ++n) {
        const amb::records::RecMovMag m = movement(n);
        EXPECT_EQ(m.tipo, 0);
        EXPECT_EQ(m.progressivi, 1);
        EXPECT_EQ(m.quantita, m.anagrafica) << n;
        EXPECT_DOUBLE_EQ(m.prezzo, 5 * m.anagrafica) << n;
        ++perSupplier[m.anagrafica][m.articolo];
    }
    ASSERT_EQ(perSupplier.size(), 2u);
    for (const auto& [supplier, byArticle] : perSupplier) {
        EXPECT_EQ(byArticle.size(), static_cast<size_t>(articoli)) << supplier;
        for (const auto& [article, count] : byArticle)
            EXPECT_EQ(count, righe / articoli) << supplier << " " << article;
    }
    // 10 rows of 1 at 5 and 10 of 2 at 10 on every article.
    for (int n = 1; n <= articoli; ++n) {
        SCOPED_TRACE(n);
        const RecArticolo a = article(n);
        EXPECT_DOUBLE_EQ(a.disponibile, 30);
        EXPECT_DOUBLE_EQ(a.qtaacquistata, 30);
        EXPECT_DOUBLE_EQ(a.importoacquisti, 250);
    }
}

} // namespace
