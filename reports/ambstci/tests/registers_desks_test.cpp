// Two register programs on one installation making their PDFs at once: the collections register
// in one process, the payments register in the other, each pressing its PDF button again and
// again. The PDF program reads the one print file of the installation: every PDF each makes
// holds that program's printout alone. Once with a stand-in for the PDF program, once with the
// older PDF program itself installed in the PDF program's place, a process of its own at each
// start.

#include "common/report/print_file.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/outside_tools.h"
#include "platform/testing/two_processes.h"
#include "platform/vb/strings.h"
#include "platform/vb/process.h"
#include "platform/vb/textfile.h"
#include "reports/ambstci/program.h"
#include "reports/ambstfi/program.h"
#include "reports/testing/print_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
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

    // The older PDF program installed as the PDF program (`bin`/ambxpdf), each start a process
    // of its own that converts the installation's print file.
    amb::report::ProgramRun olderPdfProgram(const std::string& bin)
    {
        return [this, bin](const std::string& line) {
            const auto from = line.find("ambdoc.rto,") + 11;
            lastPdf = vb::trim(line.substr(from, line.find(',', from) - from));
            vb::Launcher launcher(install(), bin);
            return launcher.run(line);
        };
    }
    // The texts of a PDF, each line of pdftotext's reading trimmed; the stand-in's file as
    // its lines.
    std::vector<std::string> pdfTexts(const std::string& pdf)
    {
        const std::string path = install().resolve(pdf);
        if (readBytes(path).rfind("%PDF", 0) != 0)
            return installation().readText(path);
        const ambtest::CommandOutput out = ambtest::runCommand("pdftotext '" + path + "' -");
        std::vector<std::string> t;
        for (const std::string& l : out.lines)
            t.push_back(vb::trim(l));
        return t;
    }

    // Empty when the PDF holds the register's own title and row, and nothing of the other's.
    std::string pdfFault(const std::string& pdf, const Registro& own, const Registro& other)
    {
        const std::vector<std::string> t = pdfTexts(pdf);
        // A PDF's reading may join texts of one row on one line.
        const auto has = [&](const char* s) {
            return std::any_of(t.begin(), t.end(),
                               [s](const std::string& l) { return l.find(s) != std::string::npos; });
        };
        if (!has(own.titolo) || !has(own.parte))
            return pdf + " lacks its own printout";
        if (has(other.titolo) || has(other.parte))
            return pdf + " holds the other register's printout";
        return {};
    }

    template <class P> bool makePdfs(const Registro& own, const Registro& other,
                                     amb::reportprogram::RegisterWindow& (P::*window)(),
                                     const std::string& olderPdfProgramFolder = {},
                                     int runs = pdfRuns)
    {
        ambtest::HeadlessHost host;
        std::unique_ptr<P> program;
        ambtest::startModule(program, host, install());
        host.setAutoAcknowledge(true);
        program->runProgram = olderPdfProgramFolder.empty()
                                  ? pdfProgram()
                                  : olderPdfProgram(olderPdfProgramFolder);
        auto& w = ((*program).*window)();
        w.text1[0].setText("01/01/2024");
        w.text1[1].setText("31/01/2024");
        w.bottone[4].click();
        bool whole = w.righe() == 3;
        for (int run = 0; run < runs && whole; ++run) {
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

TEST_F(RegistersDesks, WithTheOlderPdfProgramInItsPlaceEachPdfHoldsOnlyItsOwnPrintout)
{
    AMB_NEED_TOOLS("pdftotext");
    const std::string bin = root() + "/bin";
    std::filesystem::create_directories(bin);
    std::filesystem::create_symlink(std::string(AMB_TEST_BIN_DIR) + "/ambypdf", bin + "/ambxpdf");
    // The older PDF program reads the mail settings even when it mails nothing.
    writeText(root() + "/ambwin/ambrelo.eml", {"", "Rossi Srl", "info@rossi.it", "127.0.0.1"});
    // Its processes find the installation and run without a screen.
    ::setenv("AMBWIN_ROOT", root().c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    constexpr int olderRuns = 8;
    const auto done = ambtest::inTwoProcesses([&](int process) {
        return process == 1 ? makePdfs<ambstci::Program>(incassi, pagamenti,
                                                         &ambstci::Program::ambstci, bin, olderRuns)
                            : makePdfs<ambstfi::Program>(pagamenti, incassi,
                                                         &ambstfi::Program::ambstfi, bin, olderRuns);
    });
    ::unsetenv("AMBWIN_ROOT");
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
}
