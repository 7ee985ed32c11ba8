// Start-up and idle: each program of the suite from its start to its first window, beside a
// plain Qt Widgets program that shows a main window (the floor); and the processor time a
// waiting program takes over one second, beside none.
//
// The programs run on the offscreen platform over an empty data folder and end themselves at
// their first window (AMB_EXIT_AT_FIRST_WINDOW). Each module gets the command line the main
// program gives it: the launch token, company 001, first mode; the assistance centre the code
// of its mail page; the mail sender a whole message, which it would send only after its window
// has shown.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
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
        std::filesystem::remove_all(dir_, ec);
    }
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
            v.rfind("AMB_EXIT_AT_FIRST_WINDOW=", 0) != 0 && v.rfind("HOME=", 0) != 0)
            env.push_back(v);
    }
    env.push_back("QT_QPA_PLATFORM=offscreen");
    env.push_back("AMBWIN_ROOT=" + data.path());
    env.push_back("HOME=" + data.path());
    if (exitAtFirstWindow)
        env.push_back("AMB_EXIT_AT_FIRST_WINDOW=1");
    return env;
}

pid_t start(const std::string& program, const std::string& argument,
            const std::vector<std::string>& env)
{
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    if (!argument.empty())
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

std::string programPath(const char* name)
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

// `argument`: the command line the main program gives a module (company 1, first mode).
// Each iteration also runs the floor just before the program, so that both meet the machine
// in the same state: the counters give the floor's median of those runs ("floor_ms") and the
// program's median over it ("ratio").
void BM_FirstWindow(benchmark::State& state, const char* name, const char* argument)
{
    const std::string program = programPath(name);
    const std::string floor = programPath("trivial_window");
    if (!std::filesystem::exists(program) || !std::filesystem::exists(floor)) {
        state.SkipWithError("program not built");
        return;
    }
    DataFolder data;
    const std::vector<std::string> env = environmentFor(data, true);
    const bool isFloor = program == floor;
    std::vector<double> floorMs, programMs;
    for (auto _ : state) {
        const double f = isFloor ? 0 : timedRun(floor, "", env);
        const double p = timedRun(program, argument, env);
        if (f < 0 || p < 0) {
            state.SkipWithError("the program did not reach its first window");
            break;
        }
        state.SetIterationTime(p / 1000.0);
        programMs.push_back(p);
        floorMs.push_back(isFloor ? p : f);
    }
    const double floorMedian = median(floorMs);
    state.counters["floor_ms"] = floorMedian;
    state.counters["ratio"] = floorMedian > 0 ? median(programMs) / floorMedian : 0;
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

// The programs timed to their first window, each with the command line it is given.
struct Started
{
    const char* name;
    const char* program;
    const char* argument;
};
constexpr const char* module = "ZK15AM0010"; // the main program's launch token, company, mode
constexpr Started started[] = {
    {"trivial_qt_floor", "trivial_window", ""},
    {"Ambrelo", "Ambrelo", ""},
    {"ambcli", "ambcli", module},
    {"ambfor", "ambfor", module},
    {"ambart", "ambart", module},
    {"ambage", "ambage", module},
    {"ambpro", "ambpro", module},
    {"ambpre", "ambpre", module},
    {"ambfte", "ambfte", module},
    {"ambemf", "ambemf", module},
    {"ambfass", "ambfass", "009"},
    {"ambkmail", "ambkmail", module},
    {"AmbMail", "AmbMail", "ZKM15AM|Ditta|a@b.it|127.0.0.1|u|p|c@d.it|25|0|0| |Oggetto|Testo"},
    {"ambxpdf", "ambxpdf", "***,c:\\ambdoc.rto,ambdoc.pdf, ***"},
    {"ambsettings_demo", "ambsettings_demo", ""},
    {"ambcompany_entry", "ambcompany_entry", "zultiva"},
};

const bool firstWindowsRegistered = [] {
    for (const Started& s : started)
        benchmark::RegisterBenchmark((std::string("BM_FirstWindow/") + s.name).c_str(),
                                     BM_FirstWindow, s.program, s.argument)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(1.0)
            ->UseManualTime();
    return true;
}();

} // namespace

BENCHMARK_CAPTURE(BM_IdleProcessorTime, trivial_qt_floor, "trivial_window")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_IdleProcessorTime, Ambrelo, "Ambrelo")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();
