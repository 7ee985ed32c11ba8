#pragma once
// A statistics program on a new user's demo installation over the Qt host: started as the main
// program starts a kit, driven through its widgets, its printout sent to the host's printer
// and made a PDF by the suite's PDF program; the PDF checked by qpdf and read by pdftotext.

#include "kits/kitstat/program.h"
#include "kits/kitstat/statistica.h"
#include "shell/ambdemo/testing/demo_pdf.h"
#include "shell/ambdemo/testing/demo_qt.h"

#include "common/launch/launch.h"
#include "common/printing/number_format.h"
#include "common/printing/settings.h"
#include "common/records/counters.h"
#include "common/records/invoice.h"
#include "platform/testing/outside_tools.h"
#include "platform/vb/archive.h"
#include "platform/vb/strings.h"

#include <QComboBox>
#include <QTest>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace kitstattest {

class DemoStatQt : public ambdemo::testing::DemoQtTest
{
protected:
    std::string kitArgs() const
    {
        return amb::launch::kitArguments(amb::launch::readTokens(install), 0);
    }
    // Starts the program and makes its window the active one; every message is kept in
    // `asked` and answered Yes.
    amb::kitstat::Statistica& open(amb::kitstat::Program& p)
    {
        qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
        p.start();
        EXPECT_NE(active(p.statistica()), nullptr);
        return p.statistica();
    }
    // Item `index` of a drop-down list chosen in its widget.
    void pick(forms::ComboBox& box, int index)
    {
        auto* combo = qobject_cast<QComboBox*>(host.widget(box));
        ASSERT_NE(combo, nullptr);
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    std::string cell(amb::kitstat::Statistica& w, int r, int c)
    {
        return vb::trim(w.elenco.textMatrix(r, c));
    }
    // The invoices of `company` (issued, or received with `received`) by month, read straight
    // from the archives: taxable and exempt amounts of the twelve lines, credit notes (kind 1)
    // negative, cancelled ones left out, only those `keep` takes.
    std::array<double, 13>
    invoiceMonths(int company, bool received,
                  const std::function<bool(const amb::records::RecFattura&)>& keep)
    {
        using namespace amb::records;
        vb::Err err;
        vb::Archive<RecContatore> tot(err);
        vb::Archive<RecFattura> fte(err);
        vb::Archive<RecFattura2> f2e(err);
        EXPECT_TRUE(tot.open(install.companyFile(company, "ambrelo.tot"), vb::Access::Read));
        EXPECT_TRUE(fte.open(install.companyFile(company, received ? "ambrelo.ftr" : "ambrelo.fte"),
                             vb::Access::Read));
        f2e.open(install.companyFile(company, received ? "ambrelo.f2r" : "ambrelo.f2e"),
                 vb::Access::Read);
        if (err)
            err.dismiss("a company without second records has no lines 9 to 12");
        std::array<double, 13> out{};
        const CounterSlot slot =
            received ? CounterSlot::FattureRicevute : CounterSlot::FattureEmesse;
        const long count = tot.get(static_cast<long>(slot)).count;
        for (long n = 1; n <= count; ++n) {
            const RecFattura f = fte.get(n);
            const RecFattura2 f2 = f2e.isOpen() ? f2e.get(n) : RecFattura2{};
            if (f.eliminata != 0 || !keep(f))
                continue;
            double v = 0;
            for (size_t k = 0; k < 8; ++k)
                v += f.imponibile[k] + f.esente[k];
            for (size_t k = 0; k < 4; ++k)
                v += f2.imponibile[k] + f2.esente[k];
            const int m = std::stoi(f.dataregistrazione.substr(4, 2));
            out[static_cast<size_t>(m)] += f.notacredito == 1 ? -v : v;
        }
        return out;
    }
    // Grid column `col` of months 1 to 12 shows `sums` as amounts.
    void expectColumn(amb::kitstat::Statistica& w, int col, const std::array<double, 13>& sums)
    {
        amb::printing::Settings s(install, 0);
        s.caricaconfig();
        for (int m = 1; m <= 12; ++m)
            EXPECT_EQ(cell(w, m, col), amb::printing::formimporto(s, sums[static_cast<size_t>(m)]))
                << "month " << m << " column " << col;
    }
    // The printout on the host's printer and as a PDF: both hold the month names and the
    // totals row; the PDF passes qpdf's check. The PDF's text.
    std::string printAndPdf(amb::kitstat::Program& p, const std::string& file)
    {
        amb::kitstat::Statistica& w = p.statistica();
        asked.clear();
        click(w.bottone[amb::kitstat::bottoneStampa]);
        EXPECT_EQ(asked, std::vector<std::string>{"Iniziare la stampa?"});
        const std::string paper = ambdemo::testing::pdfText(host.printedPdf());
        for (const char* t : {"Gennaio", "Dicembre", "Totali"})
            EXPECT_NE(paper.find(t), std::string::npos) << t << "\n" << paper;
        std::vector<std::string> made;
        p.runProgram = ambdemo::testing::pdfConverter(host, install, made);
        asked.clear();
        click(w.bottone[amb::kitstat::bottonePdf]);
        EXPECT_EQ(made.size(), 1u);
        if (made.empty())
            return {};
        EXPECT_NE(made[0].find(file), std::string::npos) << made[0];
        EXPECT_EQ(ambtest::runCommand("qpdf --check '" + made[0] + "'").status, 0) << made[0];
        const std::string text = ambdemo::testing::pdfText(made[0]);
        // The fourteen rows: twelve months, the empty row and the totals.
        size_t at = 0;
        for (const char* m :
             {"Gennaio", "Febbraio", "Marzo", "Aprile", "Maggio", "Giugno", "Luglio", "Agosto",
              "Settembre", "Ottobre", "Novembre", "Dicembre", "Totali"}) {
            at = text.find(m, at);
            EXPECT_NE(at, std::string::npos) << m << "\n" << text;
            if (at == std::string::npos)
                break;
        }
        return text;
    }
    // The chart view, the bars and the lines, then back to the grid.
    void chart(amb::kitstat::Statistica& w, const std::string& top)
    {
        click(w.bottone[amb::kitstat::bottoneGrafico]);
        EXPECT_FALSE(w.elenco.visible());
        EXPECT_FALSE(w.drawing().empty());
        click(w.bottone[amb::kitstat::bottoneBarre]);
        EXPECT_EQ(w.modografico, 2);
        const auto bars = w.drawing();
        click(w.bottone[amb::kitstat::bottoneLineare]);
        EXPECT_NE(w.drawing(), bars);
        EXPECT_EQ(w.lab_v[0].caption(), top);
        click(w.bottone[amb::kitstat::bottoneTesto]);
        EXPECT_TRUE(w.elenco.visible());
    }

    std::vector<std::string> asked;
};

} // namespace kitstattest
