// The quote reports on the quote program's archive: the valuation's PDF made by the PDF
// program from the print file, checked with the outside PDF tools; the cards over the stored
// customers and articles.

#include "sales/ambpre/tests/ambpre_fixture.h"

#include "common/docreports/docreports.h"
#include "common/report/print_file.h"
#include "pdf/ambxpdf/program/program.h"
#include "pdf/ambxpdf/writer/tests/pdf_tools.h"
#include "platform/testing/outside_tools.h"
#include "platform/vb/date.h"
#include "platform/vb/working_date.h"

#include <regex>

namespace {

using amb::archives::Preventivo;

class QuoteReports : public QuoteProgram
{
protected:
    void SetUp() override
    {
        QuoteProgram::SetUp();
        setVatRates();
        putCustomer(1, "ROSSI MARIO");
        putCustomer(2, "BIANCHI SRL");
        putArticle(1, "A001", "VITI A TESTA PIANA", 10);
        amb::records::RecIndiceCod entry;
        entry.codice = "A001";
        entry.record = 1;
        writeRecord("ambrelo.sra", 1, entry);
        // Quote 1: 3 x 10 at 10 + 5 = 25.65; quote 2 at prices with VAT 22 %: 21.02; quote 3
        // deleted.
        store("1", 1, {1, "VITI A TESTA PIANA", "PZ", 3, 10, 10, 5, 1}, 0);
        store("2", 2, {0, "CONSULENZA", "", 3, 10, 10, 5, 1}, 1);
        const long deleted = store("3", 1, {0, "ANNULLATO", "", 1, 500, 0, 0, 1}, 0);
        auto first = readRecord<amb::records::RecRigaPrev>("ambrelo.prv",
                                                           (deleted - 1) * 200 + 1);
        first.eliminato = 1;
        writeRecord("ambrelo.prv", (deleted - 1) * 200 + 1, first);
    }
    long store(const std::string& number, int16_t customer, amb::archives::RigaPreventivo row,
               int16_t scorporo)
    {
        Preventivo p;
        p.numero = number;
        p.datapreventivo = "20240315";
        p.datascadenza = "20240415";
        p.cliente = customer;
        p.scorporo = scorporo;
        p.testi[0] = {"PREVENTIVO " + number, "", ""};
        p.righe[1] = row;
        return storeQuote(p);
    }
    std::string pdfPath() const { return install().resolve("C:\\valorepreventivi.pdf"); }
};

TEST_F(QuoteReports, TheValuationsPdfShowsEachQuoteAndTheTotalRightAligned)
{
    AMB_NEED_TOOLS("qpdf", "pdftotext");
    startProgram();
    std::vector<std::string> started;
    program->runProgram = [&](const std::string& commandLine) {
        started.push_back(commandLine);
        ambxpdf::Program converter(host, install(), "***,c:\\ambdoc.rto," + pdfPath() + ",***");
        EXPECT_EQ(converter.run(), 0);
        return vb::ProcessStatus{};
    };
    list().bottone[5].click();
    amb::docreports::DocReport& w = program->report(5);
    ASSERT_TRUE(w.visible());
    // Two quotes and the total row; the deleted quote stays out.
    EXPECT_EQ(w.righe(), 4);
    EXPECT_EQ(w.elenco.textMatrix(1, 4), "25,65");
    EXPECT_EQ(w.elenco.textMatrix(2, 4), "21,02");
    EXPECT_EQ(w.elenco.textMatrix(3, 2), "Importo complessivo");
    EXPECT_EQ(w.elenco.textMatrix(3, 4), "46,67");
    host.answerNext(forms::MsgResult::Ok);
    w.bottone[1].click();
    EXPECT_EQ(host.lastMessage().text.rfind("Il file valorepreventivi.pdf è stato creato "
                                            "all'interno della cartella ",
                                            0),
              0u)
        << host.lastMessage().text;
    ASSERT_EQ(started.size(), 1u);
    EXPECT_NE(started[0].find("ambxpdf ***,c:\\ambdoc.rto,C:\\valorepreventivi.pdf, ***"),
              std::string::npos)
        << started[0];

    const pdftest::ToolResult check = pdftest::run("qpdf --check " + pdftest::quote(pdfPath()));
    EXPECT_EQ(check.exitCode, 0) << check.output;
    const pdftest::ToolResult text =
        pdftest::run("pdftotext -layout " + pdftest::quote(pdfPath()) + " -");
    ASSERT_EQ(text.exitCode, 0) << text.output;
    for (const char* shown : {"Valorizzazione preventivi", "Importo complessivo", "ROSSI MARIO",
                              "PREVENTIVO 2", "46,67"})
        EXPECT_NE(text.output.find(shown), std::string::npos) << shown << "\n" << text.output;
    EXPECT_EQ(text.output.find("ANNULLATO"), std::string::npos);
    EXPECT_TRUE(std::regex_search(text.output,
                                  std::regex("Importo complessivo +46,67")))
        << text.output;

    // The amounts end together at the value column's right edge, inside the page frame.
    const pdftest::ToolResult box =
        pdftest::run("pdftotext -bbox " + pdftest::quote(pdfPath()) + " -");
    ASSERT_EQ(box.exitCode, 0) << box.output;
    const std::vector<double> first = pdftest::rightEdgesMm(box.output, "25,65");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_GT(first[0], 200);
    EXPECT_LT(first[0], 205);
    for (const char* amount : {"21,02", "46,67"}) {
        const std::vector<double> x = pdftest::rightEdgesMm(box.output, amount);
        ASSERT_EQ(x.size(), 1u) << amount;
        EXPECT_NEAR(x[0], first[0], 0.2) << amount;
    }
}

} // namespace

namespace {

TEST_F(QuoteReports, TheCardsWaitForTheRefreshAndListTheChosenCustomersAndArticles)
{
    startProgram();
    list().bottone[6].click();
    amb::docreports::Ambston& clienti =
        dynamic_cast<amb::docreports::Ambston&>(program->report(6));
    ASSERT_TRUE(clienti.visible());
    EXPECT_EQ(clienti.elenco.textMatrix(2, 0), "clienti e/o i preventivi e clic sul bottone");
    clienti.t_inizio.setText("rossi");
    clienti.t_fine.setText("ROSSI MARIO");
    clienti.bottone[4].click();
    // Quote 1 only: quote 3 of the same customer is deleted.
    EXPECT_EQ(clienti.righe(), 4);
    EXPECT_EQ(clienti.elenco.textMatrix(1, 0), "ROSSI MARIO");
    EXPECT_EQ(clienti.elenco.textMatrix(1, 1), "1         ");
    EXPECT_EQ(vb::trim(clienti.elenco.textMatrix(1, 4)), "A001 VITI A TESTA PIANA");
    EXPECT_EQ(clienti.elenco.textMatrix(1, 6), "8,55");
    EXPECT_EQ(clienti.elenco.textMatrix(2, 3), "Totale");
    EXPECT_EQ(clienti.elenco.textMatrix(2, 6), "25,65");
    EXPECT_FALSE(clienti.srt.visible());
    clienti.bottone[0].click();

    list().bottone[7].click();
    amb::docreports::Ambstoa& articoli =
        dynamic_cast<amb::docreports::Ambstoa&>(program->report(7));
    ASSERT_TRUE(articoli.visible());
    EXPECT_EQ(articoli.Combo0.text(), "Tutte le categorie");
    articoli.Text3.setText("viti");
    articoli.bottone[4].click();
    EXPECT_EQ(articoli.righe(), 4);
    EXPECT_EQ(articoli.elenco.rows(), 26);
    EXPECT_EQ(articoli.elenco.textMatrix(1, 0), "A001 VITI A TESTA PIANA");
    EXPECT_EQ(vb::trim(articoli.elenco.textMatrix(1, 4)), "ROSSI MARIO");
    EXPECT_EQ(articoli.elenco.textMatrix(2, 6), "25,65");
    articoli.Text3.setText("bulloni");
    articoli.bottone[4].click();
    EXPECT_EQ(articoli.righe(), 1);
    articoli.bottone[0].click();
    EXPECT_TRUE(list().visible());
}

} // namespace

namespace {

TEST_F(QuoteReports, TheReportsTakeTheFolderAndLinesOfTheReportsPdfEntry)
{
    std::vector<std::string> lines(84);
    lines[36] = "PRIMA";
    lines[37] = "SECONDA";
    lines[38] = "D:\\PROSPETTI";
    writeText(companyFile("ambrelo.pdf"), lines);
    startProgram();
    for (int b : {5, 7}) {
        SCOPED_TRACE(b);
        program->settings().config[7] = program->settings().config[8] = "";
        list().bottone[b].click();
        EXPECT_EQ(program->settings().config[7], "D:\\PROSPETTI");
        EXPECT_EQ(program->settings().config[8], "PRIMA");
        EXPECT_EQ(program->settings().config[9], "SECONDA");
        program->report(b).bottone[0].click();
    }
}

} // namespace

namespace {

// The print file of the valuation of one quote, worked out by hand from the rules of the
// file route (classic listing, no listing settings, Arial widths in thousandths of the size):
// the column unit 200 / 76 mm gives columns of 26, 26, 60, 60 and 26 mm from x 5; texts at
// the column's left + 1, the amount "25,65" (7.94 mm at 9 pt) ending 2 mm inside the right
// edge, rows at y 27 and 31; the frame with its separators at 31, 57, 117 and 177, the
// heading of the company lines and the column titles, "Valore" (9.18 mm) ending 2 mm inside
// its column.
TEST_F(QuoteReports, TheValuationOfOneQuoteWritesTheHandCheckedPrintFile)
{
    vb::Err err;
    ASSERT_TRUE(vb::setWorkingDate(err, install(), vb::Date::fromDmy(17, 3, 2024)));
    writeText(companyFile("ambrelo.int"), {"ROSSI SRL", "VIA ROMA 1", "MILANO"});
    startProgram();
    program->runProgram = [&](const std::string&) {
        writeBytes(install().resolve("C:\\valorepreventivi.pdf"), "%PDF-1.4\n");
        return vb::ProcessStatus{};
    };
    list().bottone[5].click();
    amb::docreports::DocReport& w = program->report(5);
    w.Text1[1].setText("1");
    w.bottone[4].click();
    ASSERT_EQ(w.righe(), 3);
    host.answerNext(forms::MsgResult::Ok);
    w.bottone[1].click();
    EXPECT_EQ(readBytes(amb::report::printFilePath(install())),
              readBytes(std::string(AMBPRE_TEST_DATA) + "/valuation_one_quote.rto"));
}

} // namespace
