// The PDFs of the settlement detail, the VAT summary and frame VT made by the suite's PDF
// program: each passes qpdf's check, shows its title and amounts, and its right-aligned amounts
// end at the right edge of their column.

#include "tax/ambiva/tests/ambiva_fixture.h"

#include "pdf/ambxpdf/program/program.h"
#include "pdf/ambxpdf/writer/tests/pdf_tools.h"
#include "platform/testing/outside_tools.h"
#include "platform/vb/strings.h"
#include "tax/ambiva/ambivall.h"
#include "tax/ambiva/ambivar.h"
#include "tax/ambiva/ambivav.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using ambtest::fattura;
using namespace ambiva;

// One printout to convert and inspect. The test's loop opens its window, prints it to `file`,
// looks for the `shown` texts in the PDF and then, where an amount is given, measures the last
// column.
struct PdfCase
{
    const char* name;
    const char* file;
    std::function<forms::Form&(Program&)> open; // the window shown, ready to print
    std::vector<const char*> shown;
    // Null skips the measurement of the right edge, as the summary's case does.
    const char* lastColumnAmount; // an amount of the rightmost column
};

class VatReportsPdf : public ambtest::VatProgram
{
};

TEST_F(VatReportsPdf, EachPdfPassesTheOutsideChecks)
{
    AMB_NEED_TOOLS("qpdf", "pdftotext");
    putCodes(1, "22", "40");
    // Consumer flag and region 7 put the sale in frame VT under Lazio; the sale reaches this
    // customer through its `numcli`.
    putCustomer(1, "ROSSI SPA", [](amb::records::RecCliente& c) {
        c.consumatore = "1";
        c.regione = 7;
    });
    ambtest::Fattura sale = fattura("20240215", 220, 1, 1000);
    sale.h.numcli = 1;
    putIssued({sale});
    putReceived({fattura("20240305", 110, 1, 500)});
    // Takings of 1220 at 22 % contain 220 of VAT. With the sale's 220 that makes 440 due; the
    // purchase's 110 is 40 % deductible, so 44 comes off and 66 does not: 440 - 44 = 396, the
    // detail's "396,00".
    putTakings(2024, 1, 31, 1220);
    startProgram();
    const std::vector<PdfCase> cases = {
        {"detail",
         "dettaglioliquidazione.pdf",
         [](Program& p) -> forms::Form& {
             p.ambiva().bottone[bottoneLiquidazione].click();
             p.ambival().bottone[bottoneVerifica].click();
             return p.ambivall();
         },
         {"Dettaglio fatture liquidazione iva", "ROSSI SPA", "1.220,00", "Differenza a debito",
          "396,00"},
         "396,00"},
        {"summary",
         "riepilogoiva.pdf",
         [](Program& p) -> forms::Form& {
             p.ambiva().bottone[bottoneRiepilogo].click();
             // Brings the takings into the summary: taxable 1000 + 1000 and VAT 220 + 220 give the
             // "2.000,00" and "440,00" expected below.
             p.ambivar().corr.setValue(1);
             return p.ambivar();
         },
         {"Riepilogo iva", "Aliquota 22% (detr.40%)", "2.000,00", "440,00", "Iva non detraibile",
          "66,00"},
         nullptr},
        {"frame VT",
         "quadroVT.pdf",
         [](Program& p) -> forms::Form& {
             p.ambiva().bottone[bottoneQuadroVT].click();
             return p.ambivav();
         },
         {"Ripartizione operazioni - Quadro VT", "Lazio", "1.000,00", "220,00"},
         "220,00"},
    };
    for (const PdfCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string pdf = install().resolve(std::string("C:\\") + c.file);
        // Runs the converter inside the test instead of starting a process, ignoring the command
        // line it is handed. It has to be in place before the PDF button is clicked. The check on
        // the exit code is an EXPECT because an ASSERT cannot be used in a lambda that returns a
        // value.
        program->runProgram = [&](const std::string&) {
            ambxpdf::Program converter(host, install(), "***,c:\\ambdoc.rto," + pdf + ",***");
            EXPECT_EQ(converter.run(), 0);
            return vb::ProcessStatus{};
        };
        forms::Form& window = c.open(*program);
        ASSERT_TRUE(window.visible());
        auto* report = dynamic_cast<amb::report::ReportWindow*>(&window);
        ASSERT_NE(report, nullptr);
        // Drops what opening the window may have reported, so the message read below comes from
        // the print.
        host.clearMessages();
        report->bottone[1].click();
        ASSERT_FALSE(host.messages().empty());
        // `rfind` from position 0 yields 0 only when the message begins with this text; what
        // follows the file name is left free.
        EXPECT_EQ(
            host.lastMessage().text.rfind("Il file " + std::string(c.file) + " è stato creato", 0),
            0u)
            << host.lastMessage().text;
        const pdftest::ToolResult check = pdftest::run("qpdf --check " + pdftest::quote(pdf));
        EXPECT_EQ(check.exitCode, 0) << check.output;
        const pdftest::ToolResult text =
            pdftest::run("pdftotext -layout " + pdftest::quote(pdf) + " -");
        ASSERT_EQ(text.exitCode, 0) << text.output;
        for (const char* s : c.shown)
            EXPECT_NE(text.output.find(s), std::string::npos) << s << "\n" << text.output;
        if (c.lastColumnAmount) {
            // The rightmost column's amounts are placed 2 mm inside the printable width
            // (205 mm, portrait) less their width cut to whole millimetres: they end within
            // the millimetre after 203 mm.
            const pdftest::ToolResult box =
                pdftest::run("pdftotext -bbox " + pdftest::quote(pdf) + " -");
            const auto edges = pdftest::rightEdgesMm(box.output, c.lastColumnAmount);
            ASSERT_FALSE(edges.empty()) << box.output;
            // Every occurrence of the amount is measured, with 0.2 mm of tolerance on both sides.
            for (double e : edges) {
                EXPECT_GT(e, 203 - 0.2);
                EXPECT_LT(e, 204 + 0.2);
            }
        }
        report->bottone[0].click();
        // The detail was opened through the settlement, which is still showing once the detail
        // closes. The answer is queued before the click because the question comes up during it.
        if (program->ambival().visible()) {
            host.answerNext(forms::MsgResult::No, "Salvare il residuo del periodo?");
            program->ambival().bottone[bottoneEsci].click();
        }
        // The next case starts from the main window's buttons, so the loop stops here if it is not
        // back.
        ASSERT_TRUE(main().visible());
    }
}

} // namespace
