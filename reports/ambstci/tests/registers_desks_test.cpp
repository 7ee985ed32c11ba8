// Two register programs on one installation making their PDFs at once: the collections register
// in one process, the payments register in the other, each pressing its PDF button again and
// again. The PDF program reads the one print file of the installation: every PDF each makes
// holds that program's printout alone.

#include "common/report/print_file.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/two_processes.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"
#include "reports/ambstci/program.h"
#include "reports/ambstfi/program.h"
#include "reports/testing/print_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

using amb::records::RecFattura;
using amb::records::RecFattura2;

namespace {

constexpr int pdfRuns = 25;

struct Registro
{
    const char* titolo; // the printout's title, the other's never
    const char* parte;  // the name of its one row's party
};
constexpr Registro incassi{"Registro incassi fatture emesse", "ROSSI CLIENTE"};
constexpr Registro pagamenti{"Registro pagamenti fatture ricevute", "VERDI FORNITORE"};

class RegistersDesks : public ambtest::ArchivesTest
{
protected:
    void SetUp() override
    {
        ambtest::ArchivesTest::SetUp();
        putCustomer(1, incassi.parte);
        putSupplier(1, pagamenti.parte);
        RecFattura f;
        f.numcli = 1;
        f.numero = "7";
        f.dataregistrazione = "20240105";
        f.dataemissione = "20240105";
        f.imponibile[0] = 1000;
        f.imposta[0] = 220;
        f.rata = {1220, 0, 0, 0};
        f.pagato = {1220, 0, 0, 0};
        f.datapagamento = {"10012024", "", "", ""};
        f.pagamento = "1";
        RecFattura2 s;
        amb::records::azzeraest(s);
        writeRecord("ambrelo.fte", 1, f);
        writeRecord("ambrelo.f2e", 1, s);
        writeRecord("ambrelo.ftr", 1, f);
        writeRecord("ambrelo.f2r", 1, s);
        setCount(amb::records::CounterSlot::FattureEmesse, 1);
        setCount(amb::records::CounterSlot::FattureRicevute, 1);
    }

    // The PDF program stood in for: it reads the print file a little after its start, as the
    // real one does while it lays out its pages, and writes its texts into the PDF named.
    amb::report::ProgramRun pdfProgram()
    {
        return [this](const std::string& line) {
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
            const auto from = line.find("ambdoc.rto,") + 11;
            const std::string pdf = vb::trim(line.substr(from, line.find(',', from) - from));
            lastPdf = pdf;
            const std::vector<std::string> texts = reportstest::printedTexts(
                installation().readText(amb::report::printFilePath(install())));
            vb::Err err;
            if (!vb::writeTextFile(err, install().resolve(pdf), texts))
                err.dismiss("no PDF made: the check that follows finds it missing");
            return vb::ProcessStatus{};
        };
    }
    std::string lastPdf; // the PDF named to the last run of the PDF program

    // Empty when the PDF holds the register's own title and row, and nothing of the other's.
    std::string pdfFault(const std::string& pdf, const Registro& own, const Registro& other)
    {
        const std::vector<std::string> t = installation().readText(install().resolve(pdf));
        const auto has = [&](const char* s) { return std::find(t.begin(), t.end(), s) != t.end(); };
        if (!has(own.titolo) || !has(own.parte))
            return pdf + " lacks its own printout";
        if (has(other.titolo) || has(other.parte))
            return pdf + " holds the other register's printout";
        return {};
    }

    template <class P> bool makePdfs(const Registro& own, const Registro& other,
                                     amb::reportprogram::RegisterWindow& (P::*window)())
    {
        ambtest::HeadlessHost host;
        std::unique_ptr<P> program;
        ambtest::startModule(program, host, install());
        host.setAutoAcknowledge(true);
        program->runProgram = pdfProgram();
        auto& w = ((*program).*window)();
        w.text1[0].setText("01/01/2024");
        w.text1[1].setText("31/01/2024");
        w.bottone[4].click();
        bool whole = w.righe() == 3;
        for (int run = 0; run < pdfRuns && whole; ++run) {
            lastPdf.clear();
            w.bottone[1].click();
            const std::string fault =
                lastPdf.empty() ? "no PDF program run" : pdfFault(lastPdf, own, other);
            if (!fault.empty()) {
                ADD_FAILURE() << "run " << run << ": " << fault;
                whole = false;
            }
        }
        return whole;
    }
};

} // namespace

TEST_F(RegistersDesks, EachRegisterPdfHoldsOnlyItsOwnPrintout)
{
    const auto done = ambtest::inTwoProcesses([&](int process) {
        return process == 1
                   ? makePdfs<ambstci::Program>(incassi, pagamenti, &ambstci::Program::ambstci)
                   : makePdfs<ambstfi::Program>(pagamenti, incassi, &ambstfi::Program::ambstfi);
    });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
}
