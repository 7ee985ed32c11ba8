// The warehouse register on a new user's demo installation, on the Qt host: a manual "Carico"
// at a price typed with a decimal comma keeps its price and moves the article's average value,
// and the change form reads "12,5" as twelve and a half.
#include "shell/ambdemo/testing/demo_qt.h"

#include "common/archives/counters_file.h"
#include "common/records/article.h"
#include "common/records/counters.h"
#include "common/records/movement.h"
#include "platform/vb/archive.h"
#include "platform/vb/strings.h"
#include "sales/ambmag/ambmag.h"
#include "sales/ambmag/ambmagc.h"
#include "sales/ambmag/ambmagm.h"
#include "sales/ambmag/program.h"

#include <QTest>

#include <cmath>
#include <string>
#include <vector>

namespace {

class DemoWarehouseQt : public ambdemo::testing::DemoQtTest
{
protected:
    template <class R> R record(const char* file, long n)
    {
        vb::Err err;
        vb::Archive<R> a(err);
        EXPECT_TRUE(a.open(companyFile(file))) << file;
        return a.get(n);
    }
    long movements()
    {
        vb::Err err;
        amb::archives::CountersFile tot(err);
        EXPECT_TRUE(tot.open(companyFile("ambrelo.tot")));
        return tot.read(amb::records::CounterSlot::MovimentiMagazzino).count;
    }
    void typeInto(forms::TextBox& box, const char* text)
    {
        qthost::testing::typeText(host, box, text);
    }
    // The list row of registration n, 0 when the list does not show it.
    static int rowOf(ambmag::Ambmag& list, long n)
    {
        for (int r = 1; r < list.elenco.rows(); ++r)
            if (vb::trim(list.elenco.textMatrix(r, ambmag::colonnaRegistrazione)) ==
                std::to_string(n))
                return r;
        return 0;
    }
};

} // namespace

TEST_F(DemoWarehouseQt, ALoadAtATypedPriceMovesTheAverageAndAChangeKeepsItsDecimals)
{
    makeDemo();
    // The first article of the code index, as the demo holds it.
    const long numart = record<amb::records::RecIndiceCod>("ambrelo.sra", 1).record;
    ASSERT_GT(numart, 0);
    const amb::records::RecArticolo before = record<amb::records::RecArticolo>("ambrelo.art", numart);
    const std::string code = vb::trim(before.codice);
    const long count = movements();

    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    ambmag::Program program(host, install, args());
    program.start();
    ambmag::Ambmag& list = program.ambmag();
    ASSERT_NE(active(list), nullptr);
    // A register opens on its first rows.
    qthost::testing::expectShowsFirstRows(host, list.elenco);

    click(list.bottone[ambmag::bottoneCarico]);
    ambmag::Ambmagc& load = program.ambmagc();
    ASSERT_NE(active(load), nullptr);
    if (load.righe.barcode.value() == forms::CheckBox::Checked)
        click(load.righe.barcode);
    typeInto(load.righe.artic[0], code.c_str());
    QTest::keyClick(host.widget(load.righe.artic[0]), Qt::Key_Return);
    EXPECT_EQ(vb::trim(load.righe.artic[0].text()), code);
    typeInto(load.righe.quantita[0], "10");
    typeInto(load.righe.prezzo[0], "18,5");
    EXPECT_EQ(load.tota[0].caption(), "185,00 ");
    click(load.comando[amb::docedit::righeConferma]);
    EXPECT_TRUE(asked.empty()) << asked.front();
    ASSERT_NE(active(list), nullptr);

    ASSERT_EQ(movements(), count + 1);
    const amb::records::RecMovMag m = record<amb::records::RecMovMag>("ambrelo.mag", count + 1);
    EXPECT_EQ(m.articolo, numart);
    EXPECT_DOUBLE_EQ(m.quantita, 10);
    EXPECT_DOUBLE_EQ(m.prezzo, 18.5);
    EXPECT_EQ(m.tipo, 0);
    // The weighted average of what was in stock and the load, to the demo's price decimals
    // (two); on a stock of 0 or below, the load's price.
    const double s = before.disponibile;
    const double average =
        s > 0 ? std::floor((s * before.valoremedio + 185) / (s + 10) * 100 + 0.51) / 100 : 18.5;
    const amb::records::RecArticolo after = record<amb::records::RecArticolo>("ambrelo.art", numart);
    EXPECT_DOUBLE_EQ(after.disponibile, s + 10);
    EXPECT_DOUBLE_EQ(after.valoremedio, average);
    EXPECT_NE(after.valoremedio, before.valoremedio);
    // Not a purchase: no supplier, the purchase figures stay.
    EXPECT_EQ(after.prezzoacquisto, before.prezzoacquisto);
    EXPECT_EQ(after.importoacquisti, before.importoacquisti);

    // The new movement changed to 12,5 at 18,5.
    click(list.bottone[ambmag::bottoneAggiorna]);
    const int row = rowOf(list, count + 1);
    ASSERT_GT(row, 0);
    EXPECT_EQ(vb::trim(list.elenco.textMatrix(row, ambmag::colonnaCarico)), "10,00");
    list.elenco.setTopRow(row);
    qthost::testing::clickCell(host, list.elenco, row, ambmag::colonnaMovimento);
    ambmag::Ambmagm& change = program.ambmagm();
    ASSERT_TRUE(change.visible());
    ASSERT_NE(active(change), nullptr);
    typeInto(change.Text1[ambmag::casellaQuantita], "12,5");
    typeInto(change.Text1[ambmag::casellaPrezzo], "18,5");
    click(change.bottone[ambmag::modificaConferma]);
    EXPECT_TRUE(asked.empty()) << asked.front();
    ASSERT_NE(active(list), nullptr);
    EXPECT_DOUBLE_EQ(record<amb::records::RecMovMag>("ambrelo.mag", count + 1).quantita, 12.5);
    click(list.bottone[ambmag::bottoneAggiorna]);
    const int shown = rowOf(list, count + 1);
    ASSERT_GT(shown, 0);
    EXPECT_EQ(vb::trim(list.elenco.textMatrix(shown, ambmag::colonnaCarico)), "12,50");
    EXPECT_DOUBLE_EQ(record<amb::records::RecArticolo>("ambrelo.art", numart).disponibile,
                     s + 12.5);
    program.endProgram();
}
