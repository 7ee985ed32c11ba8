// The automatic invoicing on a new user's demo installation, on the Qt host: the list of the
// demo's DDT to invoice (two customers; the DDT not to invoice left out), a trial run that
// prints both invoices under no number and stores nothing, then a definitive run that stores
// two invoices, marks their DDT and makes their PDFs; the first of them is then opened from the
// list of the issued-invoice program.
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_pdf.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "common/archives/rows_file.h"
#include "common/records/counters.h"
#include "common/records/ddt.h"
#include "common/records/invoice.h"
#include "platform/forms/file_written.h"
#include "platform/vb/archive.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"
#include "platform/vb/working_date.h"
#include "sales/ambemx/ambemx.h"
#include "sales/ambemx/program.h"
#include "sales/ambfte/ambfte.h"
#include "sales/ambfte/ambftea.h"
#include "sales/ambfte/program.h"

#include <QTest>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

class DemoInvoicingQt : public ambdemo::testing::DemoTest
{
protected:
    long counted(amb::records::CounterSlot slot)
    {
        vb::Err err;
        vb::Archive<amb::records::RecContatore> tot(err);
        return tot.open(companyFile("ambrelo.tot")) ? long{tot.get(static_cast<long>(slot)).count}
                                                    : -1L;
    }
    std::vector<amb::records::RecDdt> ddts()
    {
        vb::Err err;
        vb::Archive<amb::records::RecDdt> bol(err);
        EXPECT_TRUE(bol.open(companyFile("ambrelo.bol")));
        std::vector<amb::records::RecDdt> out;
        for (long n = 1; n <= counted(amb::records::CounterSlot::DocumentiTrasporto); ++n)
            out.push_back(bol.get(n));
        return out;
    }

    qthost::testing::TestQtHost host;
};

} // namespace

TEST_F(DemoInvoicingQt, ATrialRunThenADefinitiveOneInvoiceTheDemosDdtOfTwoCustomers)
{
    AMB_NEED_TOOLS("pdftotext");
    makeDemo();
    using amb::records::CounterSlot;
    const long invoices = counted(CounterSlot::FattureEmesse);
    const std::vector<amb::records::RecDdt> before = ddts();
    std::set<int16_t> billed;
    int toInvoice = 0;
    for (const amb::records::RecDdt& d : before)
        if (d.fatturare == 1 && d.fatturato == 0 && d.eliminato == 0) {
            billed.insert(d.cliente);
            ++toInvoice;
        }
    ASSERT_EQ(billed.size(), 2u);
    ASSERT_LT(toInvoice, static_cast<int>(before.size())); // one DDT is not to invoice

    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    ambemx::Program program(host, install, args());
    std::vector<std::string> pdfs;
    program.runProgram = ambdemo::testing::pdfConverter(host, install, pdfs);
    program.start();
    ambemx::Ambemx& w = program.ambemx();
    QWidget* window = qthost::testing::activate(host, w);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(w.caption(), "Fatturazione automatica dei DDT");
    // Every row of the DDT to invoice, nothing of the other one.
    std::set<std::string> listed;
    for (const auto& r : w.lista().righe)
        if (!vb::trim(r[ambemx::colonnaDdt]).empty())
            listed.insert(vb::trim(r[ambemx::colonnaDdt]));
    std::set<std::string> expected;
    for (const amb::records::RecDdt& d : before)
        if (d.fatturare == 1 && d.fatturato == 0)
            expected.insert(std::to_string(d.numero));
    EXPECT_EQ(listed, expected);
    EXPECT_TRUE(asked.empty()) << ::testing::PrintToString(asked);

    // The trial run: both invoices printed and made PDFs under no number, nothing stored; at
    // its end it says once where the PDF of no number went.
    ASSERT_EQ(w.definitivo.value(), forms::CheckBox::Unchecked);
    qthost::testing::click(host, w.bottone[ambemx::bottoneAvvia]);
    ASSERT_EQ(pdfs.size(), 2u);
    EXPECT_EQ(asked,
              (std::vector<std::string>{"Confermi la fatturazione automatica dei DDT selezionati?",
                                        forms::fileCreato(pdfs[0]) + ".\n"}));
    for (const std::string& pdf : pdfs)
        EXPECT_NE(pdf.find("ftr0.pdf"), std::string::npos) << pdf;
    EXPECT_EQ(counted(CounterSlot::FattureEmesse), invoices);
    for (const amb::records::RecDdt& d : ddts())
        EXPECT_EQ(d.fatturato, 0) << d.numero;

    // The definitive run, Yes to the marking: two invoices stored and their DDT marked.
    asked.clear();
    pdfs.clear();
    ASSERT_NE(qthost::testing::activate(host, w), nullptr);
    QWidget* box = host.widget(w.definitivo);
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    ASSERT_EQ(w.definitivo.value(), forms::CheckBox::Checked);
    qthost::testing::click(host, w.bottone[ambemx::bottoneAvvia]);
    ASSERT_GE(asked.size(), 2u) << ::testing::PrintToString(asked);
    EXPECT_EQ(asked.front(), "Confermi la fatturazione automatica dei DDT selezionati?");
    EXPECT_EQ(asked.back().rfind("La procedura di fatturazione automatica è terminata.", 0), 0u)
        << asked.back();
    ASSERT_EQ(counted(CounterSlot::FattureEmesse), invoices + 2);
    vb::Err err;
    vb::Archive<amb::records::RecFattura> fte(err);
    ASSERT_TRUE(fte.open(companyFile("ambrelo.fte")));
    std::set<int16_t> invoiced;
    std::vector<std::string> numbers;
    for (long n = invoices + 1; n <= invoices + 2; ++n) {
        const amb::records::RecFattura f = fte.get(n);
        invoiced.insert(f.numcli);
        numbers.push_back(vb::trim(f.numero));
        EXPECT_GT(f.rata[0], 0) << n;
    }
    EXPECT_EQ(invoiced, billed);
    for (const amb::records::RecDdt& d : ddts())
        EXPECT_EQ(d.fatturato, d.fatturare == 1 ? 1 : 0) << d.numero;
    // Nothing is left to invoice.
    EXPECT_EQ(w.righeelenco(), 1);

    // Each invoice's PDF, named by its number, shows the caption of the demo's form and the
    // DDT it invoices.
    ASSERT_EQ(pdfs.size(), 2u);
    for (size_t i = 0; i < pdfs.size(); ++i) {
        EXPECT_NE(pdfs[i].find("ftr" + numbers[i] + ".pdf"), std::string::npos) << pdfs[i];
        const std::string text = ambdemo::testing::pdfText(pdfs[i]);
        for (const char* shown : {"Fattura numero", "Documento trasporto n."})
            EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
    }
    program.endProgram();

    // "Gestione fatture emesse" lists the first stored invoice; a click on its row opens it.
    ambfte::Program issued(host, install, args());
    issued.start();
    ambfte::Ambfte& list = issued.ambfte();
    ASSERT_NE(qthost::testing::activate(host, list), nullptr);
    EXPECT_EQ(list.caption(), "Gestione fatture emesse");
    int row = 0;
    for (int r = 1; r < list.elenco.rows() && row == 0; ++r)
        if (vb::trim(list.elenco.textMatrix(r, 0)) == std::to_string(invoices + 1))
            row = r;
    ASSERT_GT(row, 0);
    EXPECT_EQ(vb::trim(list.elenco.textMatrix(row, 2)), numbers[0]);
    qthost::testing::clickCell(host, list.elenco, row, 2);
    ambfte::Ambftea& editor = issued.ambftea();
    ASSERT_TRUE(editor.visible());
    ASSERT_NE(qthost::testing::activate(host, editor), nullptr);
    const amb::records::RecFattura first = fte.get(invoices + 1);
    EXPECT_EQ(host.widget(editor.Text2[0])->property("text").toString().toStdString(), numbers[0]);
    EXPECT_EQ(editor.text3[1].text(), vb::shownFromYmd(first.dataemissione));
    EXPECT_DOUBLE_EQ(amb::archives::valvirgola(editor.impon[0].text()), first.imponibile[0]);
    issued.endProgram();
}

// The demo's first invoice printed from its editor into its PDF, as a new user prints it: the
// due date and its amount are two words apart on one line, inside the box of the due dates
// (122 to 195 mm across, 240 to 257 mm down) under its captions "Scadenze" and "Importo".
TEST_F(DemoInvoicingQt, TheDemosInvoicePrintsItsDueDateAndAmountApartInsideTheirFrame)
{
    AMB_NEED_TOOLS("pdftotext");
    makeDemo();
    // The invoicing module is installed, so that the editor offers its print.
    vb::Err err;
    ASSERT_TRUE(vb::writeTextFile(err, install.programFile("ambrelo.prg"), {"=FTE", "=EMF"}));
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    ambfte::Program issued(host, install, args());
    std::vector<std::string> pdfs;
    issued.runProgram = issued.startProgram = ambdemo::testing::pdfConverter(host, install, pdfs);
    issued.start();
    ambfte::Ambfte& list = issued.ambfte();
    ASSERT_NE(qthost::testing::activate(host, list), nullptr);
    qthost::testing::clickCell(host, list.elenco, 1, 2);
    ambfte::Ambftea& editor = issued.ambftea();
    ASSERT_TRUE(editor.visible());
    ASSERT_NE(qthost::testing::activate(host, editor), nullptr);
    qthost::testing::click(host, editor.bottone[5]);
    ASSERT_EQ(pdfs.size(), 1u) << ::testing::PrintToString(asked);
    issued.endProgram();

    const std::vector<ambdemo::testing::PdfWord> words = ambdemo::testing::pdfWords(pdfs[0]);
    constexpr double mm = 72 / 25.4;
    auto inFrame = [](const ambdemo::testing::PdfWord& w) {
        return w.xMin > 122 * mm && w.xMin < 195 * mm && w.yMin > 240 * mm && w.yMin < 257 * mm;
    };
    // The first word `text` inside the frame, the end when there is none.
    auto inside = [&](const std::string& text) {
        return std::find_if(words.begin(), words.end(),
                            [&](const auto& w) { return w.text == text && inFrame(w); });
    };
    const auto date = inside(vb::today(install).format());
    const auto amount = inside("269,01");
    ASSERT_NE(date, words.end()) << "no due date as a word of its own inside the frame";
    ASSERT_NE(amount, words.end()) << "no amount as a word of its own inside the frame";
    EXPECT_NEAR(date->yMin, amount->yMin, 1.5) << "on one line";
    // Ten characters of 8 points take well under 30 mm: the amount starts past the date's end.
    EXPECT_GT(amount->xMin - date->xMin, 30 * mm);
    for (const std::string caption : {"Scadenze", "Importo"}) {
        const auto c = inside(caption);
        ASSERT_NE(c, words.end()) << caption << " is not inside the frame";
        EXPECT_LT(c->yMin, date->yMin) << caption;
    }
}
