// Start-up and idle: each program of the suite from its start to its first window, beside two
// floors timed in the same repetition: a plain Qt Widgets program that shows a main window, and
// one whose window shows text (captions, boxes, a grid); a third floor, a plain window holding
// as many controls as the suite's largest first window, beside the plain one; and the processor
// time a waiting program takes over one second, beside none.
//
// The programs are every windowed program the build makes (the list comes from the build). They
// run on the offscreen platform, once over an empty data folder and once over a demo
// installation made for the run, and end themselves at their first window
// (AMB_EXIT_AT_FIRST_WINDOW). Each gets the command line the main program gives it: a module the
// launch token, the folder's company and the first mode, a kit the token and the company; the
// assistance centre the code of its mail page; the mail sender a whole message, which it would
// send only after its window has shown; the PDF services a print description.

#include "common/launch/launch.h"
#include "platform/testing/spawn.h"
#include "platform/vb/installation.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// A data folder for one run, removed afterwards.
class DataFolder
{
public:
    DataFolder()
    {
        std::string templ = (std::filesystem::temp_directory_path() / "ambstart.XXXXXX").string();
        if (::mkdtemp(templ.data()))
            dir_ = templ;
    }
    ~DataFolder()
    {
        std::error_code ec;
        if (!dir_.empty())
            std::filesystem::remove_all(dir_, ec);
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    const std::string& path() const { return dir_; }

private:
    std::string dir_;
};

std::vector<std::string> environmentFor(const DataFolder& data, bool exitAtFirstWindow)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        if (v.rfind("QT_QPA_PLATFORM=", 0) != 0 && v.rfind("AMBWIN_ROOT=", 0) != 0 &&
            v.rfind("AMB_EXIT_AT_FIRST_WINDOW=", 0) != 0 && v.rfind("HOME=", 0) != 0 &&
            v.rfind("XDG_RUNTIME_DIR=", 0) != 0)
            env.push_back(v);
    }
    env.push_back("QT_QPA_PLATFORM=offscreen");
    env.push_back("AMBWIN_ROOT=" + data.path());
    env.push_back("HOME=" + data.path());
    // The programs' window registry of this run alone, apart from the other programs of the
    // machine's session.
    const std::string runtime = data.path() + "/run";
    std::error_code ec;
    std::filesystem::create_directory(runtime, ec);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all, ec);
    env.push_back("XDG_RUNTIME_DIR=" + runtime);
    if (exitAtFirstWindow)
        env.push_back("AMB_EXIT_AT_FIRST_WINDOW=1");
    return env;
}

pid_t start(const std::string& program, const std::string& argument,
            const std::vector<std::string>& env)
{
    return ambtest::spawnProgram(program, argument, env);
}

std::string programPath(const std::string& name)
{
    const std::string bench = std::string(AMB_BENCH_DIR) + "/" + name;
    return std::filesystem::exists(bench) ? bench : std::string(AMB_BIN_DIR) + "/" + name;
}

// Runs the program to its first window; its time from start to end in milliseconds, or a
// negative number when it did not reach it.
double timedRun(const std::string& program, const std::string& argument,
                const std::vector<std::string>& env)
{
    const auto begin = std::chrono::steady_clock::now();
    const pid_t pid = start(program, argument, env);
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return -1;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
        .count();
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// The folder a program starts on: an empty one, or the demo installation (company 000), made
// once for the run by the demo writer of this build.
enum class Folder { Empty, Demo };

const char* folderName(Folder folder)
{
    return folder == Folder::Empty ? "empty" : "demo";
}

int companyOf(Folder folder)
{
    return folder == Folder::Empty ? 1 : 0;
}

// The demo installation, or null when the demo writer failed (it says why on its error
// output).
const DataFolder* demoFolder()
{
    static const std::unique_ptr<DataFolder> demo = [] {
        auto folder = std::make_unique<DataFolder>();
        const std::string writer = std::string(AMB_BIN_DIR) + "/ambdemo";
        if (folder->path().empty() || !std::filesystem::exists(writer) ||
            std::system((writer + " '" + folder->path() + "' >/dev/null").c_str()) != 0)
            folder.reset();
        return folder;
    }();
    return demo.get();
}

// The command line the main program (or the program that starts it) gives `name` on a folder
// whose company is `company`.
std::string commandLineOf(const std::string& name, int company)
{
    static const amb::launch::Tokens tokens = amb::launch::defaultTokens();
    return amb::launch::startArguments(name, tokens, company);
}

// Each repetition runs the two floors and then the program, so that all three meet the machine
// in the same state. The counters: the medians of the repetitions in milliseconds ("ours_ms",
// "plain_ms", "text_ms") and ours over each floor's ("ratio_plain", "ratio_text"; "ratio", the
// one over the plain window, is what the summary of scripts/bench lists).
void BM_FirstWindow(benchmark::State& state, const std::string& name, Folder folder)
{
    const std::string program = programPath(name);
    const std::string plainFloor = programPath("trivial_window");
    const std::string textFloor = programPath("text_window");
    if (!std::filesystem::exists(program) || !std::filesystem::exists(plainFloor) ||
        !std::filesystem::exists(textFloor)) {
        state.SkipWithError("program not built");
        return;
    }
    // The empty installation holds the folder of its company, empty: a program started on a
    // company without one only says so.
    DataFolder empty;
    if (!empty.path().empty()) {
        std::error_code ec;
        std::filesystem::create_directories(
            vb::Installation(empty.path()).companyFolder(companyOf(Folder::Empty)), ec);
    }
    const DataFolder* data = folder == Folder::Empty ? &empty : demoFolder();
    if (!data || data->path().empty()) {
        state.SkipWithError("no data folder (the demo writer failed)");
        return;
    }
    const std::vector<std::string> env = environmentFor(*data, true);
    const std::string argument = commandLineOf(name, companyOf(folder));
    std::vector<double> plainMs, textMs, oursMs;
    for (auto _ : state) {
        const double plain = timedRun(plainFloor, "", env);
        const double text = timedRun(textFloor, "", env);
        const double ours = timedRun(program, argument, env);
        if (plain < 0 || text < 0 || ours < 0) {
            state.SkipWithError("the program did not reach its first window");
            return;
        }
        state.SetIterationTime(ours / 1000.0);
        plainMs.push_back(plain);
        textMs.push_back(text);
        oursMs.push_back(ours);
    }
    const double plain = median(plainMs), text = median(textMs), ours = median(oursMs);
    state.counters["ours_ms"] = ours;
    state.counters["plain_ms"] = plain;
    state.counters["text_ms"] = text;
    state.counters["ratio_plain"] = plain > 0 ? ours / plain : 0;
    state.counters["ratio"] = state.counters["ratio_plain"];
    state.counters["ratio_text"] = text > 0 ? ours / text : 0;
}

// The two floors alone: the plain window and one holding as many controls as the largest first
// window of the suite, each repetition running both, as the counters "plain_ms", "widgets_ms"
// and "widgets_over_plain": what Qt itself takes to show that many controls, beside which the
// ratios of the programs with the largest windows are read.
void BM_WidgetsFloor(benchmark::State& state)
{
    const std::string plainFloor = programPath("trivial_window");
    const std::string widgetsFloor = programPath("widgets_window");
    if (!std::filesystem::exists(plainFloor) || !std::filesystem::exists(widgetsFloor)) {
        state.SkipWithError("floor not built");
        return;
    }
    DataFolder data;
    const std::vector<std::string> env = environmentFor(data, true);
    std::vector<double> plainMs, widgetsMs;
    for (auto _ : state) {
        const double plain = timedRun(plainFloor, "", env);
        const double widgets = timedRun(widgetsFloor, "", env);
        if (plain < 0 || widgets < 0) {
            state.SkipWithError("a floor did not reach its first window");
            return;
        }
        state.SetIterationTime(widgets / 1000.0);
        plainMs.push_back(plain);
        widgetsMs.push_back(widgets);
    }
    const double plain = median(plainMs), widgets = median(widgetsMs);
    state.counters["plain_ms"] = plain;
    state.counters["widgets_ms"] = widgets;
    state.counters["widgets_over_plain"] = plain > 0 ? widgets / plain : 0;
}

// Processor time (user and system, in milliseconds) of a running child, from /proc.
double processorMs(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t close = text.rfind(')');
    if (close == std::string::npos)
        return -1;
    std::vector<std::string> fields;
    size_t pos = close + 2;
    while (pos < text.size()) {
        const size_t space = text.find(' ', pos);
        fields.push_back(text.substr(pos, space - pos));
        if (space == std::string::npos)
            break;
        pos = space + 1;
    }
    // After the name: state is field 3, utime 14 and stime 15 of the whole line.
    if (fields.size() < 13)
        return -1;
    const double ticks = std::stod(fields[11]) + std::stod(fields[12]);
    return ticks * 1000.0 / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// The program waits for the person (Ambrelo at its greeting box): the processor time it
// takes over one second, once it has started, as the "cpu_ms_per_s" counter.
void BM_IdleProcessorTime(benchmark::State& state, const char* name)
{
    const std::string program = programPath(name);
    if (!std::filesystem::exists(program)) {
        state.SkipWithError("program not built");
        return;
    }
    DataFolder data;
    const std::vector<std::string> env = environmentFor(data, false);
    double used = 0;
    for (auto _ : state) {
        const pid_t pid = start(program, "", env);
        std::this_thread::sleep_for(std::chrono::seconds(2)); // its start is over
        const double before = processorMs(pid);
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const double after = processorMs(pid);
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        if (before < 0 || after < 0) {
            state.SkipWithError("the program ended before the measure");
            break;
        }
        used = after - before;
    }
    state.counters["cpu_ms_per_s"] = used;
}

} // namespace

namespace {

// Every windowed program of the build, on each folder; fifteen repetitions, so that a few runs
// slowed by the machine (a disk write of another process, a busy core) move no median.
const bool firstWindowsRegistered = [] {
    std::vector<std::string> names;
    std::istringstream list(AMB_STARTUP_PROGRAMS);
    for (std::string name; list >> name;)
        names.push_back(name);
    for (const Folder folder : {Folder::Empty, Folder::Demo})
        for (const std::string& name : names)
            benchmark::RegisterBenchmark(
                (std::string("BM_FirstWindow/") + folderName(folder) + "/" + name).c_str(),
                [name, folder](benchmark::State& state) { BM_FirstWindow(state, name, folder); })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(15)
                ->UseManualTime();
    return true;
}();

} // namespace

BENCHMARK(BM_WidgetsFloor)->Unit(benchmark::kMillisecond)->Iterations(31)->UseManualTime();
BENCHMARK_CAPTURE(BM_IdleProcessorTime, trivial_qt_floor, "trivial_window")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_IdleProcessorTime, Ambrelo, "Ambrelo")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();
