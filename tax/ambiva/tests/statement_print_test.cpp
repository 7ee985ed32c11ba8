// The settlement statement: its rows for a period with agricultural deductions and a payment,
// the page label of numbered pages, the print file against its golden copy, and the PDF the PDF
// program makes of it, told only once it is there.

#include "tax/ambiva/tests/ambiva_fixture.h"

#include "common/report/print_file.h"
#include "pdf/ambxpdf/program/program.h"
#include "pdf/ambxpdf/writer/tests/pdf_tools.h"
#include "platform/testing/outside_tools.h"
#include "platform/vb/files.h"
#include "common/report/report.h"
#include "tax/ambiva/statement_print.h"

#include <algorithm>
#include <variant>

namespace {

using ambtest::fattura;
using namespace ambiva;

// Checks the settlement statement from its heading texts to the finished PDF. The window tests
// start the program, open the settlement window and click its print buttons. The PDF route writes
// a print file, then starts a separate program through the runProgram hook, which a test replaces
// to record the command line or to convert in process; the printer route leaves its pages with the
// host. Both PDF tests clear older messages before the click, so the last message is the one that
// click caused.
TEST(StatementHeading, ThePeriodAndItsTributeCode)
{
    EXPECT_EQ(intestazioneLiquidazione(1), "Liquidazione iva 2' trimestre (cod.tributo 6032)");
    EXPECT_EQ(intestazioneLiquidazione(17), "Liquidazione iva Acconto (cod.tributo 6013)");
    // The year has a tribute code but no period name, so two spaces stay where the name would go.
    EXPECT_EQ(intestazioneLiquidazione(annuale), "Liquidazione iva  (cod.tributo 6099)");
    // The label trims the year and keeps a space before the number; a first page of 0 counts as 1.
    EXPECT_EQ(amb::report::etichettaPagine(5, " 2015 "), " 5/2015");
    EXPECT_EQ(amb::report::etichettaPagine(0, "2015"), " 1/2015");
}

class Statement : public ambtest::VatProgram
{
protected:
    // A first quarter of 2015 owing 500 with an agricultural code: code 2 at 10 % with "%Agr" 4.
    void agriculturalQuarter()
    {
        setDate(2015, 4, 10);
        putCodes(1, "22", "100");
        putCodes(2, "10", "100", "4");
        // The VAT is 100 + 440 = 540. The agricultural deduction is 4 % of the 1000 taxable under
        // code 2, which is 40, and that leaves the 500 owed.
        putIssued({fattura("20150210", 100, 2, 1000), fattura("20150301", 440, 1, 2000)});
        startProgram();
        main().bottone[bottoneLiquidazione].click();
        settlement().numera.setValue(1);
        settlement().Text[0].setText("5");
        settlement().Text[1].setText("2015");
        settlement().Text1[ente].setText("BANCA DI PROVA");
        settlement().Text1[nota1].setText("PRIMA NOTA");
    }
    // The program names the PDF by a C: path; the outside tools need the place it has inside the
    // test installation.
    std::string pdfPath() const { return install().resolve("C:\\registroiva.pdf"); }
};

TEST_F(Statement, ThePrintFileHoldsTheRowsOfTheSheetAndTheLabelOfEveryPage)
{
    agriculturalQuarter();
    EXPECT_EQ(box(agricoltura), "40");
    // The 500 owed plus the quarter's 1 %, which is 5.
    EXPECT_EQ(box(daversare), "505");
    std::vector<std::string> started;
    // The start is only simulated: the line is kept and no file is made, so the message has to
    // depend on the PDF being there.
    program->runProgram = [&](const std::string& line) {
        started.push_back(line);
        return vb::ProcessStatus{}; // the PDF program makes nothing here
    };
    host.clearMessages();
    settlement().bottone[bottoneCreaPdf].click();
    ASSERT_EQ(started.size(), 1u);
    // The command line names the print file to read, then the PDF to make.
    EXPECT_NE(started[0].find("ambxpdf ***,c:\\ambdoc.rto,C:\\registroiva.pdf, ***"),
              std::string::npos)
        << started[0];
    // No PDF was made, so none is announced.
    ASSERT_FALSE(host.messages().empty());
    EXPECT_EQ(host.lastMessage().text, "Il file registroiva.pdf non è stato creato.");
    const std::string rto = readBytes(amb::report::printFilePath(install()));
    const std::string golden =
        readBytes(std::string(AMBIVA_TEST_DATA) + "/liquidazione_agricola.rto");
    EXPECT_EQ(rto, golden);
    // The golden copy already covers these texts; naming them tells which row is gone when the
    // bytes differ. "Pagina  5/2015" has two spaces because the label brings one of its own.
    for (const char* shown :
         {"Pagina  5/2015", "Liquidazione iva 1' trimestre (cod.tributo 6031)",
          "Importo iva detraibile regimi speciali agricoli", "- Imponibile detr. al 4%", "1.000,00",
          "- Importo iva detraibile", "Maggiorazione 1%", "Ente: BANCA DI PROVA", "PRIMA NOTA"})
        EXPECT_NE(rto.find(shown), std::string::npos) << shown;
}

TEST_F(Statement, ThePdfOfTheStatementPassesTheOutsideChecksAndIsThenAnnounced)
{
    AMB_NEED_TOOLS("qpdf", "pdftotext");
    agriculturalQuarter();
    program->runProgram = [&](const std::string&) {
        // The converter runs inside the test in place of the separate program, on the print file
        // this click has written. It has to finish before the hook returns, since the window then
        // tells whether the PDF was made.
        ambxpdf::Program converter(host, install(), "***,c:\\ambdoc.rto," + pdfPath() + ",***");
        EXPECT_EQ(converter.run(), 0);
        return vb::ProcessStatus{};
    };
    host.clearMessages();
    settlement().bottone[bottoneCreaPdf].click();
    ASSERT_FALSE(host.messages().empty());
    // A search with rfind from position 0 can match only at the start, so the message must begin
    // with this text, whatever follows it.
    EXPECT_EQ(host.lastMessage().text.rfind("Il file registroiva.pdf è stato creato", 0), 0u)
        << host.lastMessage().text;
    const pdftest::ToolResult check = pdftest::run("qpdf --check " + pdftest::quote(pdfPath()));
    // qpdf ends with 0 only when it finds neither errors nor warnings.
    EXPECT_EQ(check.exitCode, 0) << check.output;
    const pdftest::ToolResult text =
        pdftest::run("pdftotext -layout " + pdftest::quote(pdfPath()) + " -");
    ASSERT_EQ(text.exitCode, 0) << text.output;
    for (const char* shown : {"Registro iva vendite", "Importo complessivo iva sulle vendite",
                              "540,00", "- Imponibile detr. al 4%", "1.000,00", "40,00",
                              "Importo iva da versare", "505,00", "Pagina 5/2015", "Annotazioni"})
        EXPECT_NE(text.output.find(shown), std::string::npos) << shown << "\n" << text.output;
}

TEST_F(Statement, ACarriedCreditPrintsReversedAndThePrinterRouteAsksFirst)
{
    startProgram();
    main().bottone[bottoneLiquidazione].click();
    // The answer is queued before the click because the question comes up during it; a No must
    // leave no print job.
    host.answerNext(forms::MsgResult::No, "Iniziare la stampa?");
    settlement().bottone[bottoneStampa].click();
    EXPECT_TRUE(host.printJobs().empty());
    settlement().Text1[acquisti].setText("120");
    // With no sales, purchases of 120 make the result -120, all of it to carry.
    settlement().ricalcolaprospetto();
    host.answerNext(forms::MsgResult::Yes, "Iniziare la stampa?");
    settlement().bottone[bottoneStampa].click();
    ASSERT_EQ(host.printJobs().size(), 1u);
    std::vector<std::string> texts;
    // A page also holds operations that are not text; get_if passes over those.
    for (const forms::PrintPage& page : host.printJobs()[0].pages)
        for (const forms::PrintOp& op : page.ops)
            if (const auto* t = std::get_if<forms::TextOp>(&op))
                texts.push_back(t->text);
    // The credit to carry (box 11 at -120) under its label, reversed; no payment block.
    auto shown = [&](const std::string& s) {
        // Whole texts are compared, not parts of them, so "120,00" would not be found in a printed
        // "-120,00".
        return std::find(texts.begin(), texts.end(), s) != texts.end();
    };
    EXPECT_TRUE(shown("Importo iva a credito"));
    EXPECT_TRUE(shown("120,00"));
    EXPECT_FALSE(shown("Estremi del versamento"));
    EXPECT_TRUE(shown("Annotazioni"));
}

} // namespace
