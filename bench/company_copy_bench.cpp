// A save at one desk while another desk copies the company: the backup window's internal copy of
// a company of 30,000 issued and 30,000 received invoices, 30,000 movements and journal entries
// (30,011 files, 124 MB: the archives and a rows file a document), made by another process, and
// a save started at this desk as soon as the copy took its first file. The time measured is how
// long the save waits for the copy; copy_s is how long the copy takes, from the confirmation to
// its end message. With the disk's wait in (the flushes on) and left out (off).

#include "bench/bench_company.h"
#include "common/archives/company_use.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/two_processes.h"
#include "platform/vb/files.h"
#include "platform/vb/save_gate.h"
#include "platform/vb/write_order.h"
#include "shell/company/company_forms.h"
#include "shell/company/zulabak.h"
#include "shell/tables/main_window.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr long documents = 30000;

// The host of the copying desk: it marks the step `started` the first time the copy lets the
// windows draw or events run, once it took its first file.
class CopyingDesk : public ambtest::HeadlessHost
{
public:
    explicit CopyingDesk(std::string started) : started_(std::move(started)) {}
    void doEvents(forms::Application& app) override
    {
        mark();
        HeadlessHost::doEvents(app);
    }
    void drawWindows(forms::Application& app) override
    {
        mark();
        HeadlessHost::drawWindows(app);
    }

private:
    void mark()
    {
        if (!marked_)
            marked_ = ambtest::markStep(started_);
    }
    std::string started_;
    bool marked_ = false;
};

// Company 000 of `documents` of each kind: the archives written whole, one rows file a document.
// The installation goes at the benchmark's end.
bench::Company& company()
{
    static bench::Company made;
    static const bool laid = [] {
        bench::Company* c = &made;
        const std::string folder = c->install().companyFolder(0);
        const auto file = [&](const std::string& name, std::size_t bytes) {
            std::ofstream out(folder + "/" + name, std::ios::binary | std::ios::trunc);
            const std::string chunk(1 << 16, ' ');
            for (std::size_t done = 0; done < bytes; done += chunk.size())
                out.write(chunk.data(), static_cast<std::streamsize>(
                                            std::min(chunk.size(), bytes - done)));
            if (!out)
                throw std::runtime_error("cannot write " + name);
        };
        file("ambrelo.fte", documents * 336);
        file("ambrelo.f2e", documents * 256);
        file("ambrelo.ftr", documents * 336);
        file("ambrelo.f2r", documents * 256);
        file("ambrelo.mag", documents * 64);
        file("ambrelo.gio", documents * 128);
        file("ambrelo.tot", 600);
        file("ambrelo.cli", 500 * 1024);
        file("ambrelo.for", 500 * 1024);
        file("ambrelo.art", 500 * 1024);
        file("ambrelo.pia", 100 * 1024);
        for (long n = 1; n <= documents; ++n)
            file("f" + std::to_string(1000000 + n), 2700);
        return true;
    }();
    (void)laid;
    return made;
}

// The copy at the other desk, in a child: its length in seconds written into `took`.
[[noreturn]] void copyAtAnotherDesk(const vb::Installation& install, const std::string& started,
                                    const std::string& took)
{
    CopyingDesk host(started);
    host.setAutoAcknowledge(true);
    forms::Application app(host);
    app.start();
    amb::tables::StandaloneMainWindow main(app, install);
    main.setCompanyBox("000 AZIENDA DI PROVA", "2024");
    amb::company::CompanyForms windows(main);
    windows.show("zulabak");
    amb::company::Zulabak& w = windows.zulabak();
    w.selcop[1].click();
    w.copia[2].click();
    host.answerNext(forms::MsgResult::Yes, "Sei proprio sicuro?");
    const auto start = std::chrono::steady_clock::now();
    w.bottone[1].click();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const bool done = !host.messages().empty() &&
                      host.messages().back().text.rfind("Copia terminata", 0) == 0;
    std::ofstream(took) << (done ? seconds : -1.0);
    ::_exit(done ? 0 : 1);
}

void BM_SaveWhileAnotherDeskCopiesTheCompany(benchmark::State& state)
{
    const bool flushes = state.range(0) != 0;
    bench::Company& c = company();
    const vb::Installation& install = c.install();
    const std::string folder = install.companyFolder(0);
    const std::string steps = install.root() + "/passi-copia";
    vb::Err err;
    // This desk's program holds the company: its saves take the copies' gate.
    const vb::FileLock use = amb::archives::useCompany(err, folder + "/ambrelo.tot");
    if (!use.locked()) {
        state.SkipWithError("the company cannot be held");
        return;
    }
    const bool flushedBefore = vb::setFlushes(flushes);
    double copySeconds = 0;
    double waitedSeconds = 0;
    for (auto _ : state) {
        fs::remove_all(steps);
        fs::create_directories(steps);
        const pid_t child = ::fork();
        if (child == 0)
            copyAtAnotherDesk(install, steps + "/avviata", steps + "/durata");
        if (child < 0 || !ambtest::waitForStep(steps + "/avviata", 120000)) {
            state.SkipWithError("the copy did not start");
            break;
        }
        const auto start = std::chrono::steady_clock::now();
        bool saved = false;
        {
            const vb::SaveSpan span;
            saved = vb::writeFile(err, folder + "/ambrelo.sal", "registrata durante la copia");
        }
        const double waited =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        int status = 0;
        ::waitpid(child, &status, 0);
        double took = -1;
        std::ifstream(steps + "/durata") >> took;
        if (!saved || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || took < 0) {
            state.SkipWithError("the save or the copy failed");
            break;
        }
        state.SetIterationTime(waited);
        waitedSeconds += waited;
        copySeconds += took;
    }
    vb::setFlushes(flushedBefore);
    const double runs = static_cast<double>(state.iterations());
    if (runs > 0) {
        state.counters["save_wait_s"] = waitedSeconds / runs;
        state.counters["copy_s"] = copySeconds / runs;
    }
}

} // namespace

BENCHMARK(BM_SaveWhileAnotherDeskCopiesTheCompany)
    ->ArgName("flushes")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
