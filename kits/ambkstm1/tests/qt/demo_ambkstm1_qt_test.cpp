// The warehouse sales on a new user's demo installation, on the Qt host: the customer issues of
// the year against the previous-year company, of one article, as quantities and values, as a
// chart, printed and made a PDF.
#include "kits/kitstat/testing/demo_stat_qt.h"

#include "common/printing/number_format.h"
#include "common/printing/settings.h"
#include "common/records/article.h"
#include "common/records/counters.h"
#include "common/records/movement.h"
#include "kits/ambkstm1/program.h"
#include "platform/vb/archive.h"

#include <array>
#include <functional>

namespace {

using namespace amb::records;

class DemoWarehouseSalesQt : public kitstattest::DemoStatQt
{
protected:
    // Quantities and values of the issues to a customer, not cancelled, by month, straight
    // from the archives of `company`, for the articles whose code begins with `code`.
    std::array<std::array<double, 13>, 2> byMonth(int company, const std::string& code)
    {
        vb::Err err;
        vb::Archive<RecContatore> tot(err);
        vb::Archive<RecMovMag> mag(err);
        vb::Archive<RecArticolo> art(err);
        EXPECT_TRUE(tot.open(install.companyFile(company, "ambrelo.tot"), vb::Access::Read));
        EXPECT_TRUE(mag.open(install.companyFile(company, "ambrelo.mag"), vb::Access::Read));
        EXPECT_TRUE(art.open(install.companyFile(company, "ambrelo.art"), vb::Access::Read));
        std::array<std::array<double, 13>, 2> out{};
        const long count = tot.get(static_cast<long>(CounterSlot::MovimentiMagazzino)).count;
        for (long n = 1; n <= count; ++n) {
            const RecMovMag m = mag.get(n);
            if (m.tipo != 1 || m.anagrafica <= 0 || m.annullato != 0 ||
                !vb::trim(art.get(m.articolo).codice).starts_with(code))
                continue;
            const auto month = static_cast<size_t>(std::stoi(m.data.substr(4, 2)));
            out[0][month] += m.quantita;
            out[1][month] += m.quantita * m.prezzo;
        }
        return out;
    }
    // Quantities in grid column `col`, values in `col` + 2.
    void expectMonths(amb::kitstat::Statistica& w, int col,
                      const std::array<std::array<double, 13>, 2>& sums)
    {
        expectColumn(w, col, sums[0]);
        expectColumn(w, col + 2, sums[1]);
    }
};

} // namespace

TEST_F(DemoWarehouseSalesQt, TheSalesOfOneArticleInBothYearsPrintedAndAsPdf)
{
    AMB_NEED_TOOLS("pdftotext", "qpdf");
    makeDemo();
    vb::Err err;
    vb::Archive<RecArticolo> art(err);
    ASSERT_TRUE(art.open(companyFile("ambrelo.art"), vb::Access::Read));
    const std::string code = vb::trim(art.get(1).codice);
    const auto all = byMonth(0, "");
    const auto one = byMonth(0, code);
    const auto before = byMonth(1, code);
    double sold = 0;
    for (double q : all[0])
        sold += q;
    ASSERT_GT(sold, 0);
    ASSERT_EQ(before[0][11], 40);

    ambkstm1::Program p(host, install, kitArgs());
    amb::kitstat::Statistica& w = open(p);
    EXPECT_EQ(w.caption(), "Statistica vendite magazzino");
    expectMonths(w, 1, all);
    click(w.prec);
    ASSERT_EQ(w.prec.value(), 1) << (asked.empty() ? "" : asked[0]);
    click(w.arti);
    qthost::testing::typeText(host, w.Text3, vb::lcase(code).c_str());
    click(w.bottone[amb::kitstat::bottoneAggiorna]);
    expectMonths(w, 1, one);
    expectMonths(w, 5, before);
    click(w.bottone[amb::kitstat::bottoneGrafico]);
    EXPECT_FALSE(w.drawing().empty());
    click(w.bottone[amb::kitstat::bottoneBarre]);
    click(w.bottone[amb::kitstat::bottoneTesto]);

    const std::string pdf = printAndPdf(p, "statisticavendite.pdf");
    EXPECT_NE(pdf.find("Statistica vendite magazzino"), std::string::npos) << pdf;
    EXPECT_NE(pdf.find("Quantità (P)"), std::string::npos) << pdf;
    EXPECT_NE(pdf.find(cell(w, 14, 8)), std::string::npos) << pdf;
}
