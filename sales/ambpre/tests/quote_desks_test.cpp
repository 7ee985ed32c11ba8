// Two quote programs on one installation printing and making the PDFs of their own quotes at
// once, again and again. The PDF program reads the one print file of the installation after the
// questions that follow the print: every PDF each makes holds its own quote alone. And a quote
// whose print file cannot be taken prints nothing and says so.

#include "sales/ambpre/tests/ambpre_fixture.h"

#include "common/report/print_file.h"
#include "common/report/print_file_lock.h"
#include "common/report/testing/pdf_stand_in.h"
#include "platform/testing/two_processes.h"
#include "platform/vb/textfile.h"

#include <algorithm>
#include <filesystem>

namespace {

using amb::archives::Preventivo;
using forms::MsgResult;

constexpr int pdfRuns = 25;

struct Quote
{
    long cliente;
    const char* nome; // the customer's name, printed on its quote only
    const char* numero;
};
constexpr Quote quotes[] = {{1, "ROSSI MARIO", "7"}, {2, "BIANCHI SRL", "8"}};

class QuoteDesks : public QuoteProgram
{
protected:
    void SetUp() override
    {
        QuoteProgram::SetUp();
        setVatRates();
        writeQuoteLayout();
        putArticle(1, "A001", "VITI", 10);
        for (const Quote& q : quotes) {
            putCustomer(q.cliente, q.nome);
            Preventivo p;
            p.numero = q.numero;
            p.datapreventivo = "20240315";
            p.datascadenza = "20240430";
            p.cliente = q.cliente;
            p.righe[1] = {1, "VITI A TESTA PIANA", "PZ", 2, 10, 0, 0, 1};
            ASSERT_EQ(storeQuote(p), q.cliente);
        }
    }

    std::string lastPdf; // the PDF named to the last run of the PDF program

    // Saves quote `own` with its print and PDF answered Yes; the fault of its PDF (empty when
    // it holds its own customer and not the other's).
    std::string printAndPdf(const Quote& own, const Quote& other)
    {
        lastPdf.clear();
        openQuote(own.cliente);
        if (!quote().visible())
            return "the quote did not open";
        quote().comando[ambpre::comandoSalva].click();
        if (lastPdf.empty())
            return "no PDF program run";
        const std::string pdf = readBytes(lastPdf);
        if (pdf.find(own.nome) == std::string::npos)
            return lastPdf + " lacks its own quote";
        if (pdf.find(other.nome) != std::string::npos)
            return lastPdf + " holds the other quote";
        return {};
    }

    void answerEveryPrint()
    {
        host.answerWhenShown("Stampare il preventivo?", MsgResult::Yes);
        host.answerWhenShown("Iniziare la stampa?", MsgResult::Yes);
        host.answerWhenShown("Stampa altra copia?", MsgResult::No);
        host.answerWhenShown(
            "Generare il file PDF ed eventualmente inviarlo tramite posta elettronica?",
            MsgResult::Yes);
    }
};

} // namespace

TEST_F(QuoteDesks, EachQuotePdfHoldsOnlyItsOwnQuote)
{
    const auto done = ambtest::inTwoProcesses([&](int process) {
        const Quote& own = quotes[process - 1];
        const Quote& other = quotes[2 - process];
        startProgram();
        answerEveryPrint();
        program->runProgram = ambtest::pdfStandIn(install(), lastPdf);
        for (int run = 0; run < pdfRuns; ++run) {
            const std::string fault = printAndPdf(own, other);
            if (!fault.empty()) {
                ADD_FAILURE() << "process " << process << ", run " << run << ": " << fault;
                return false;
            }
        }
        return true;
    });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
}

TEST_F(QuoteDesks, APrintFileThatCannotBeTakenPrintsNothingAndSaysSo)
{
    // The lock file cannot be made: a folder stands in its place.
    const std::string lock = amb::report::printFileLockPath(install());
    std::filesystem::create_directories(lock);
    vb::Err err;
    ASSERT_TRUE(vb::writeTextFile(err, amb::report::printFilePath(install()), {"vecchia stampa"}));
    startProgram();
    answerEveryPrint();
    program->runProgram = ambtest::pdfStandIn(install(), lastPdf);
    host.clearMessages();
    openQuote(1);
    ASSERT_TRUE(quote().visible());
    quote().comando[ambpre::comandoSalva].click();

    // Told, naming the lock file; nothing printed, the print file untouched, no PDF asked.
    std::vector<std::string> shown;
    for (const auto& m : host.messages())
        shown.push_back(m.text);
    const auto told = std::find_if(shown.begin(), shown.end(), [&](const std::string& t) {
        return t.find(lock) != std::string::npos && t.ends_with(" La stampa non è stata eseguita.");
    });
    EXPECT_NE(told, shown.end()) << ::testing::PrintToString(shown);
    EXPECT_TRUE(host.printJobs().empty());
    EXPECT_EQ(readBytes(amb::report::printFilePath(install())), "vecchia stampa\r\n");
    EXPECT_TRUE(lastPdf.empty());
    EXPECT_EQ(std::count(shown.begin(), shown.end(),
                         "Generare il file PDF ed eventualmente inviarlo tramite posta "
                         "elettronica?"),
              0);
    // The quote itself is stored and its window closed, as after any save.
    EXPECT_FALSE(quote().visible());
}
