// Start-up and idle: each program of the suite from its start to its first window, beside two
// floors timed in the same repetition: a plain Qt Widgets program that shows a main window, and
// one whose window shows text (captions, boxes, a grid); each of the largest first windows
// beside a bare Qt window holding the same controls (the third floor, built from the
// description of that program's window); and the processor time a waiting program takes over
// one second, beside none.
//
// The programs are every windowed program the build makes (the list comes from the build). They
// run on the offscreen platform, once over an empty data folder and once over a demo
// installation made for the run, and end themselves at their first window
// (AMB_EXIT_AT_FIRST_WINDOW). Each gets the command line the main program gives it: a module the
// launch token, the folder's company and the first mode, a kit the token and the company; the
// assistance centre the code of its mail page; the mail sender a whole message, which it would
// send only after its window has shown; the PDF services a print description.
//
// Within a repetition the runs go in an order drawn afresh each time, so that none of them
// always follows another.

#include "common/launch/launch.h"
#include "platform/testing/spawn.h"
#include "platform/vb/installation.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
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

// The runs of one repetition in an order drawn afresh: the same generator, seeded once, for the
// whole run.
void shuffled(std::vector<std::function<bool()>>& runs)
{
    static std::mt19937 order(20260101u);
    std::shuffle(runs.begin(), runs.end(), order);
}

// Runs every one of `runs` once, in a shuffled order; false when one of them failed.
bool runAll(std::vector<std::function<bool()>> runs)
{
    shuffled(runs);
    return std::all_of(runs.begin(), runs.end(), [](const auto& run) { return run(); });
}

// The controls of the first window of `program` (window_controls.h): the line it writes with
// AMB_DESCRIBE_FIRST_WINDOW set; empty when it did not reach its window or wrote none.
std::string describedControls(const std::string& program, const std::string& argument,
                              std::vector<std::string> env)
{
    env.push_back("AMB_DESCRIBE_FIRST_WINDOW=1");
    DataFolder logs;
    const std::string log = logs.path() + "/error.txt";
    const pid_t pid = ambtest::spawnProgram(program, argument, env, log);
    int status = 0;
    if (logs.path().empty() || pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return {};
    std::ifstream said(log);
    const std::string mark = "controls: ";
    for (std::string line; std::getline(said, line);)
        if (line.rfind(mark, 0) == 0)
            return line.substr(mark.size());
    return {};
}

// How many controls a description counts, shown and hidden, menus and their items with them.
int controlsIn(const std::string& description)
{
    std::istringstream parts(description);
    std::string part;
    parts >> part; // the window's size
    int controls = 0;
    while (parts >> part) {
        const size_t equals = part.find('='), slash = part.find('/');
        if (equals == std::string::npos || slash == std::string::npos)
            return 0;
        controls += std::atoi(part.c_str() + equals + 1) + std::atoi(part.c_str() + slash + 1);
    }
    return controls;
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

// Each repetition runs the two floors and the program, so that all three meet the machine in
// the same state, after a first round not counted. The counters: the medians of the
// repetitions in milliseconds ("ours_ms", "plain_ms", "text_ms") and the medians of each
// repetition's ratio of ours over each floor ("ratio_plain", "ratio_text"; "ratio", the one
// over the window that shows text, which a program's start is held to, is what the summary of
// scripts/bench lists): a ratio within one repetition meets one state of the machine, while the
// medians of each side apart may fall on repetitions of a busier and a quieter one.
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
    double plain = -1, text = -1, ours = -1;
    const auto timed = [&env](double& ms, const std::string& path, const std::string& arg) {
        return [&ms, &env, &path, &arg] { return (ms = timedRun(path, arg, env)) >= 0; };
    };
    const std::string none;
    const auto round = [&] {
        return runAll({timed(plain, plainFloor, none), timed(text, textFloor, none),
                       timed(ours, program, argument)}) &&
               plain > 0 && text > 0;
    };
    // A first round, not counted, brings the three programs' files into the page cache.
    if (!round()) {
        state.SkipWithError("the program did not reach its first window");
        return;
    }
    std::vector<double> plainMs, textMs, oursMs, overPlain, overText;
    for (auto _ : state) {
        if (!round()) {
            state.SkipWithError("the program did not reach its first window");
            return;
        }
        state.SetIterationTime(ours / 1000.0);
        plainMs.push_back(plain);
        textMs.push_back(text);
        oursMs.push_back(ours);
        overPlain.push_back(ours / plain);
        overText.push_back(ours / text);
    }
    state.counters["ours_ms"] = median(oursMs);
    state.counters["plain_ms"] = median(plainMs);
    state.counters["text_ms"] = median(textMs);
    state.counters["ratio_plain"] = median(overPlain);
    state.counters["ratio_text"] = median(overText);
    state.counters["ratio"] = state.counters["ratio_text"];
}

// A program with one of the largest first windows beside the bare Qt window holding the same
// controls (widgets_window, given the description of the program's window): the floor is first
// described the same way and must hold what the program's window holds. Each repetition runs
// both, in a shuffled order, after a first pair not counted. The counters: the medians in
// milliseconds ("ours_ms", "floor_ms"), the median of the pairs' ratios ("ratio") and the count
// of controls ("controls").
void BM_OwnControls(benchmark::State& state, const std::string& name, const std::string& controls)
{
    const std::string program = programPath(name);
    const std::string floor = programPath("widgets_window");
    const DataFolder* data = demoFolder();
    if (!std::filesystem::exists(program) || !std::filesystem::exists(floor) || !data) {
        state.SkipWithError("program, floor or demo installation missing");
        return;
    }
    const std::vector<std::string> env = environmentFor(*data, true);
    const std::string argument = commandLineOf(name, companyOf(Folder::Demo));
    const std::string floorHolds = describedControls(floor, controls, env);
    if (floorHolds != controls) {
        state.SkipWithError(
            ("the floor holds " + floorHolds + ", the program " + controls).c_str());
        return;
    }
    double ours = -1, bare = -1;
    const auto pair = [&] {
        return runAll({[&] { return (ours = timedRun(program, argument, env)) >= 0; },
                       [&] { return (bare = timedRun(floor, controls, env)) >= 0; }});
    };
    // A first pair, not counted, brings both sides' files into the page cache, so that no
    // counted start reads from the disk what the other side's start found loaded.
    if (!pair()) {
        state.SkipWithError("the program or its floor did not reach its first window");
        return;
    }
    std::vector<double> floorMs, oursMs, ratios;
    for (auto _ : state) {
        if (!pair() || bare <= 0) {
            state.SkipWithError("the program or its floor did not reach its first window");
            return;
        }
        state.SetIterationTime(ours / 1000.0);
        oursMs.push_back(ours);
        floorMs.push_back(bare);
        ratios.push_back(ours / bare);
    }
    // The ratio is the median of each pair's own: two starts of a pair meet the machine in the
    // same state, while the medians of each side apart may fall on repetitions of a busier and
    // a quieter machine.
    state.counters["ours_ms"] = median(oursMs);
    state.counters["floor_ms"] = median(floorMs);
    state.counters["ratio"] = median(ratios);
    state.counters["controls"] = controlsIn(controls);
    state.SetLabel(controls);
}

// Processor time (user and system, in milliseconds) of a running child, from its clock ticks.
double processorTicksMs(pid_t pid)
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

// Processor time of a running child, in milliseconds, from /proc: the time each of its
// threads ran, to the nanosecond (schedstat), where the system keeps it; else from its clock
// ticks. A tick is 10 ms charged to whatever runs when it falls, so a program that
// wakes for a moment twice a second reads 0 or 10 ms by chance; the threads' run time does not.
double processorMs(pid_t pid)
{
    std::error_code error;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    double ns = 0;
    bool timed = false;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        double ran = 0;
        if (schedstat >> ran) {
            ns += ran;
            timed = true;
        }
    }
    if (timed)
        return ns / 1e6;
    return processorTicksMs(pid);
}

// The program waits for the person (Ambrelo at its greeting box): the processor time it
// takes over one second, once its start is over and its text cursor has stopped blinking
// (ten seconds without a key), as the "cpu_ms_per_s" counter; over one second while the
// cursor still blinks, as "blinking_cpu_ms_per_s".
// With `folder` Demo, the program starts on the demo installation with the command line the
// main program gives it, and waits at its first window.
void BM_IdleProcessorTime(benchmark::State& state, const std::string& name, Folder folder)
{
    const std::string program = programPath(name);
    if (!std::filesystem::exists(program)) {
        state.SkipWithError("program not built");
        return;
    }
    DataFolder empty;
    const DataFolder* data = folder == Folder::Empty ? &empty : demoFolder();
    if (!data || data->path().empty()) {
        state.SkipWithError("no data folder (the demo writer failed)");
        return;
    }
    const std::vector<std::string> env = environmentFor(*data, false);
    const std::string argument =
        folder == Folder::Empty ? std::string() : commandLineOf(name, companyOf(folder));
    double blinking = 0;
    double waiting = 0;
    for (auto _ : state) {
        const pid_t pid = start(program, argument, env);
        std::this_thread::sleep_for(std::chrono::seconds(2)); // its start is over
        const double first = processorMs(pid);
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const double second = processorMs(pid);
        std::this_thread::sleep_for(std::chrono::seconds(10)); // the cursor has stopped
        const double third = processorMs(pid);
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const double fourth = processorMs(pid);
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        if (first < 0 || second < 0 || third < 0 || fourth < 0) {
            state.SkipWithError("the program ended before the measure");
            break;
        }
        blinking = second - first;
        waiting = fourth - third;
    }
    state.counters["cpu_ms_per_s"] = waiting;
    state.counters["blinking_cpu_ms_per_s"] = blinking;
}

} // namespace

namespace {

// How many of the largest first windows are timed beside their own controls.
constexpr size_t largestWindows = 6;

// The programs with the largest first windows on the demo installation, the largest first,
// each with the description of its window: every program of `names` is started once to its
// first window to say what it holds.
std::vector<std::pair<std::string, std::string>>
largestFirstWindows(const std::vector<std::string>& names)
{
    const DataFolder* data = demoFolder();
    if (!data)
        return {};
    const std::vector<std::string> env = environmentFor(*data, true);
    std::vector<std::pair<std::string, std::string>> windows;
    for (const std::string& name : names) {
        std::string controls =
            describedControls(programPath(name), commandLineOf(name, companyOf(Folder::Demo)), env);
        if (!controls.empty())
            windows.emplace_back(name, std::move(controls));
    }
    std::stable_sort(windows.begin(), windows.end(), [](const auto& a, const auto& b) {
        return controlsIn(a.second) > controlsIn(b.second);
    });
    if (windows.size() > largestWindows)
        windows.resize(largestWindows);
    return windows;
}

// Every windowed program of the build, on each folder; fifteen repetitions, so that a few runs
// slowed by the machine (a disk write of another process, a busy core) move no median. The
// largest first windows beside their own controls, 61 repetitions each; the idle time of the
// greeting box of Ambrelo and of each of the largest windows, beside two plain Qt windows.
void registerAll()
{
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
    const auto largest = largestFirstWindows(names);
    if (largest.empty())
        std::fprintf(stderr, "startup_bench: no program described its first window\n");
    for (const auto& [name, controls] : largest)
        benchmark::RegisterBenchmark(("BM_OwnControls/" + name).c_str(),
                                     [name = name, controls = controls](benchmark::State& state) {
                                         BM_OwnControls(state, name, controls);
                                     })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(61)
            ->UseManualTime();
    const auto idle = [](const std::string& label, const std::string& name, Folder folder) {
        benchmark::RegisterBenchmark(
            ("BM_IdleProcessorTime/" + label).c_str(),
            [name, folder](benchmark::State& state) { BM_IdleProcessorTime(state, name, folder); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->UseRealTime();
    };
    idle("trivial_qt_floor", "trivial_window", Folder::Empty);
    // A Qt window whose text box has the focus: its cursor blinks, as in every window that
    // waits in a text box.
    idle("text_qt_floor", "text_window", Folder::Empty);
    idle("Ambrelo", "Ambrelo", Folder::Empty);
    for (const auto& window : largest)
        idle("demo/" + window.first, window.first, Folder::Demo);
}

} // namespace

// The largest windows are found by starting the programs, so the benchmarks are registered
// here rather than while the program loads.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    registerAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
