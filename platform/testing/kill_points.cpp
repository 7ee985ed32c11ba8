#include "platform/testing/kill_points.h"

#include "platform/testing/headless_host.h"
#include "platform/testing/lost_pages.h"
#include "platform/testing/power_cut.h"
#include "platform/testing/write_order.h"
#include "platform/vb/change_points.h"
#include "platform/vb/error.h"
#include "platform/vb/posix_io_private.h"
#include "platform/vb/write_order.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>

namespace ambtest {

namespace {

// What fails in a child instead of a kill: the change `at` (from 1) of the work fails with EIO
// or ENOSPC, the flush `at` with EIO, the read `at` with EIO; or the read `at` of the
// preparation (a program's start, a window filled) with EIO.
enum class FailKind { None, Write, DiskFull, Flush, Read, PreparingRead };

struct Failing
{
    FailKind kind = FailKind::None;
    int at = 0;
};

// The child's count of its changes, flushes and reads, the change it is killed before (0:
// none), what fails in it and whether it did, and the file the failure concerns. Each child has
// its own copy, set after the fork.
int changes = 0;
int flushes = 0;
int reads = 0;
int preparingReads = 0;
bool preparing = false;
int killAt = 0;
Failing failing;
bool failed = false;
std::string failedFile;
vb::FlushFault testsFlushFault = nullptr; // the one the test set, still asked

void atChange()
{
    if (++changes == killAt)
        ::kill(::getpid(), SIGKILL);
    if (powercut::logging())
        powercut::atChange();
}

std::string pathOf(int descriptor)
{
    const std::string path = vb::io::pathOfDescriptor(descriptor);
    return path.empty() ? "/proc/self/fd/" + std::to_string(descriptor) : path;
}

void fails(int descriptor, const char* name)
{
    failed = true;
    failedFile = name != nullptr ? std::string(name) : pathOf(descriptor);
}

// In the run that counts the changes: the last change of the counters file, and the flushes
// made by then, its own among them (the first of the counters file after it). What fails up to
// that count and its flush is what the save's end stands on.
int lastCount = 0;
int flushesAtLastCount = 0;
bool countUnflushed = false;

bool isCountersFile(const std::string& path)
{
    return path.size() >= 11 && path.compare(path.size() - 11, 11, "ambrelo.tot") == 0 &&
           (path.size() == 11 || path[path.size() - 12] == '/');
}

int changeFault(int descriptor, const char* name)
{
    if (failing.kind == FailKind::None) {
        if (name == nullptr && descriptor >= 0 && isCountersFile(pathOf(descriptor))) {
            lastCount = changes;
            flushesAtLastCount = flushes;
            countUnflushed = true;
        }
        return 0;
    }
    const bool write = failing.kind == FailKind::Write, full = failing.kind == FailKind::DiskFull;
    if (failed || !(write || full) || changes != failing.at)
        return 0;
    fails(descriptor, name);
    return write ? EIO : ENOSPC;
}

bool flushFault(int descriptor)
{
    if (testsFlushFault && testsFlushFault(descriptor)) {
        powercut::flushFailed(descriptor);
        return true;
    }
    ++flushes;
    if (failing.kind == FailKind::None && countUnflushed && isCountersFile(pathOf(descriptor))) {
        flushesAtLastCount = flushes;
        countUnflushed = false;
    }
    if (flushes != failing.at || failing.kind != FailKind::Flush || failed)
        return false;
    fails(descriptor, nullptr);
    powercut::flushFailed(descriptor);
    return true;
}

bool readFault(int descriptor)
{
    const FailKind kind = preparing ? FailKind::PreparingRead : FailKind::Read;
    if (++(preparing ? preparingReads : reads) != failing.at || failing.kind != kind || failed)
        return false;
    fails(descriptor, nullptr);
    return true;
}

vb::UnreadErrorHandler testsUnreadHandler = nullptr;
bool judged = false; // a failure naming the failed file was dismissed with its reason

std::string shownName(const std::string& path);

// A failure handed back to a caller is not judged yet: the caller says it or goes on.
void dismissedInFailedRun(const vb::Err& err, const char* reason)
{
    if (failed && shownName(err.file()) == shownName(failedFile) &&
        std::string_view(reason).rfind("handed back as the result", 0) != 0)
        judged = true;
}

// In a run with a failure: an error the work's own Err still held at its end is the test's
// (what the work returned judges it); one cleared without its reason is a program going on as
// if it had worked, stopped as the test's handler stops it.
void unreadInFailedRun(const vb::Err& err)
{
    if (err.droppedAt().line() != 0 && testsUnreadHandler)
        testsUnreadHandler(err);
}

// The name a message gives the file `path`: a work copy (".name~", ".name.pid.xxxxxx") is
// named by the file it stands for. In capitals, as they are compared.
std::string shownName(const std::string& path)
{
    std::string name = path.substr(path.find_last_of('/') + 1);
    if (name.size() > 1 && name.front() == '.') {
        name.erase(0, 1);
        if (name.back() == '~')
            name.pop_back();
        else if (const auto last = name.rfind('.'); last != std::string::npos && last > 0)
            if (const auto pid = name.rfind('.', last - 1); pid != std::string::npos)
                name.resize(pid);
    }
    for (char& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

// Whether a message the test's host showed from message `from` on names the file `path`.
bool saidFrom(std::size_t from, const std::string& path)
{
    const HeadlessHost* host = HeadlessHost::latest();
    if (host == nullptr)
        return false;
    const std::string name = shownName(path);
    for (std::size_t i = from; i < host->messages().size(); ++i) {
        std::string text = host->messages()[i].text;
        for (char& c : text)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (text.find(name) != std::string::npos)
            return true;
    }
    return false;
}

// Reads all the pipe gives until its writer ends.
std::string readAll(int fd)
{
    std::string bytes;
    char chunk[4096];
    for (ssize_t n; (n = ::read(fd, chunk, sizeof chunk)) > 0;)
        bytes.append(chunk, static_cast<std::size_t>(n));
    return bytes;
}

// What a child tells of its run.
struct Told
{
    int changes = -1; // made, when the work ran to its end; else -1
    int flushes = 0;
    int reads = 0;
    int preparingReads = 0;
    int lastCount = 0; // the change that wrote the last count, in the run that counts
    int flushesAtLastCount = 0;
    bool ownFlushFault = false; // the work set a flush fault of its own
    bool done = false;          // what the work returned
    bool failed = false;        // the failure asked for came
    bool said = false;          // a message of the work named its file, or the work judged it
    std::string failedFile;
    std::string outOfOrder; // the faults of the order of writes, one a line
    std::string cutLog;     // the changes logged for the power cuts
    std::string lostPages;  // what a failed flush lost (lost_pages.h)
};

// The child's report is numbers, then texts each after its length.
bool sendAll(int fd, const void* data, std::size_t size)
{
    const char* at = static_cast<const char*>(data);
    for (std::size_t done = 0; done < size;) {
        const ssize_t w = ::write(fd, at + done, size - done);
        if (w <= 0)
            return false;
        done += static_cast<std::size_t>(w);
    }
    return true;
}

bool sendText(int fd, const std::string& text)
{
    const std::size_t size = text.size();
    return sendAll(fd, &size, sizeof size) && sendAll(fd, text.data(), size);
}

bool receiveAll(int fd, void* data, std::size_t size)
{
    char* at = static_cast<char*>(data);
    for (std::size_t done = 0; done < size;) {
        const ssize_t r = ::read(fd, at + done, size - done);
        if (r <= 0)
            return false;
        done += static_cast<std::size_t>(r);
    }
    return true;
}

bool receiveText(int fd, std::string& text)
{
    std::size_t size = 0;
    if (!receiveAll(fd, &size, sizeof size) || size > (std::size_t{1} << 34))
        return false;
    text.resize(size);
    return receiveAll(fd, text.data(), size);
}

// Runs the work in a child killed before its change `n` (0: never), or in which `failure`
// fails: the child's wait status, -1 when it could not be started; `told` what it said of its
// run. A work run to its end with nothing failed runs under a WriteOrderCheck (`told.outOfOrder`
// its faults); with `cutsUnder`, its changes of the files there are logged for the power cuts
// (`told.cutLog`), or with a failure, the pages a failed flush lost there (`told.lostPages`).
int inChild(int n, const std::function<void()>& prepare, const std::function<bool()>& work,
            Told& told, const std::string* cutsUnder = nullptr, Failing failure = {})
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        return -1;
    }
    if (child == 0) {
        ::close(pipeEnds[0]);
        changes = flushes = reads = preparingReads = 0;
        killAt = n;
        failing = failure;
        std::optional<::testing::TestPartResultArray> unjudged;
        std::optional<::testing::ScopedFakeTestPartResultReporter> quiet;
        if (failure.kind != FailKind::None) {
            testsUnreadHandler = vb::setUnreadErrorHandler(&unreadInFailedRun);
            vb::setDismissPoint(&dismissedInFailedRun);
            // What the test expects in the child is no judgement of a run that failed: the
            // parent judges what it returned and what it left.
            unjudged.emplace();
            quiet.emplace(::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS,
                          &*unjudged);
        }
        // The preparation's reads are counted, and one of them fails in its turn, as the
        // work's are. One the program said (or judged) leaves the person told: what the test
        // does next is not what its steps are for, so the work is not done.
        const HeadlessHost* preparingHost = HeadlessHost::latest();
        const std::size_t shownBefore =
            preparingHost != nullptr ? preparingHost->messages().size() : 0;
        preparing = true;
        vb::setReadFault(&readFault);
        if (prepare)
            prepare();
        preparing = false;
        const bool personTold =
            failed && (judged || saidFrom(HeadlessHost::latest() == preparingHost ? shownBefore : 0,
                                          failedFile));
        const bool counting = n == 0 && failure.kind == FailKind::None;
        std::optional<WriteOrderCheck> order;
        if (counting)
            order.emplace();
        if (failure.kind != FailKind::None)
            vb::setFlushes(true); // as under the check: the flushes, and their failures, made
        if (counting && cutsUnder)
            powercut::startLog(*cutsUnder);
        if (failure.kind == FailKind::Flush && cutsUnder)
            powercut::followPages(*cutsUnder);
        const HeadlessHost* host = HeadlessHost::latest();
        const std::size_t shown = host != nullptr ? host->messages().size() : 0;
        testsFlushFault = vb::setFlushFault(&flushFault);
        vb::setChangePoint(&atChange);
        vb::setChangeFault(&changeFault);
        const bool done = !personTold && work();
        vb::setReadFault(nullptr);
        vb::setChangeFault(nullptr);
        vb::setChangePoint(nullptr);
        const int own = vb::setFlushFault(testsFlushFault) != &flushFault ? 1 : 0;
        // A failed flush is never gone round: what it did not write is lost, so a dismissal
        // judges it only in a work that then says it failed.
        const bool dismissedJudges = judged && failing.kind != FailKind::Flush;
        const int said = failed && (dismissedJudges || saidFrom(shown, failedFile)) ? 1 : 0;
        const int counts[] = {changes,        flushes, reads,     preparingReads,     done ? 1 : 0,
                              failed ? 1 : 0, said,    lastCount, flushesAtLastCount, own};
        std::string faults;
        if (order)
            for (const std::string& fault : order->faults())
                faults += fault + "\n";
        const std::string cuts = powercut::logging() ? powercut::endLog() : std::string();
        const std::string lost = powercut::endPages();
        const bool sent = sendAll(pipeEnds[1], counts, sizeof counts) &&
                          sendText(pipeEnds[1], failedFile) && sendText(pipeEnds[1], faults) &&
                          sendText(pipeEnds[1], cuts) && sendText(pipeEnds[1], lost);
        // A work a failure stopped ends as any other: its result is judged by the parent.
        ::_exit(sent && (done || failure.kind != FailKind::None) ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    told = Told{};
    int counts[10] = {};
    if (receiveAll(pipeEnds[0], counts, sizeof counts) &&
        receiveText(pipeEnds[0], told.failedFile) && receiveText(pipeEnds[0], told.outOfOrder) &&
        receiveText(pipeEnds[0], told.cutLog) && receiveText(pipeEnds[0], told.lostPages)) {
        told.changes = counts[0];
        told.flushes = counts[1];
        told.reads = counts[2];
        told.preparingReads = counts[3];
        told.done = counts[4] != 0;
        told.failed = counts[5] != 0;
        told.said = counts[6] != 0;
        told.lastCount = counts[7];
        told.flushesAtLastCount = counts[8];
        told.ownFlushFault = counts[9] != 0;
    }
    // Whatever is left unread, so that the child never waits on a full pipe.
    (void)readAll(pipeEnds[0]);
    ::close(pipeEnds[0]);
    int status = 0;
    if (::waitpid(child, &status, 0) != child)
        return -1;
    return status;
}

} // namespace

namespace {

int changesLogged(const std::function<void()>& prepare, const std::function<bool()>& work,
                  const std::string* cutsUnder, Told* run = nullptr)
{
    Told told;
    const int status = inChild(0, prepare, work, told, cutsUnder);
    if (run)
        *run = told;
    if (status < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    if (!told.outOfOrder.empty())
        ADD_FAILURE() << "a power cut could keep a count without what it counts:\n"
                      << told.outOfOrder;
    return told.changes;
}

// The failures tried: none when the environment says AMB_FAILED_WRITES=0; no failed reads when
// it says AMB_FAILED_READS=0.
bool failuresTried()
{
    const char* setting = std::getenv("AMB_FAILED_WRITES");
    return setting == nullptr || std::string(setting) != "0";
}

bool failedReadsTried()
{
    const char* setting = std::getenv("AMB_FAILED_READS");
    return setting == nullptr || std::string(setting) != "0";
}

// At most this many reads of a work fail, one a run, spread over all it reads; and of its
// preparation's, which a program's start and its windows make mostly of lists and settings.
constexpr int mostReadsFailed = 24;
constexpr int mostPreparingReadsFailed = 8;

} // namespace

int changesOf(const std::function<void()>& prepare, const std::function<bool()>& work)
{
    return changesLogged(prepare, work, nullptr);
}

bool killedAtChange(int n, const std::function<void()>& prepare,
                    const std::function<bool()>& work)
{
    if (n < 1)
        return false;
    Told told;
    const int status = inChild(n, prepare, work, told);
    return status >= 0 && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

FolderSnapshot::FolderSnapshot(const std::string& root) : root_(root)
{
    for (const auto& e : std::filesystem::recursive_directory_iterator(root))
        if (e.is_regular_file()) {
            std::ifstream in(e.path(), std::ios::binary);
            files_[e.path().string()] =
                std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
}

void FolderSnapshot::putBack() const
{
    for (const auto& e : std::filesystem::directory_iterator(root_))
        std::filesystem::remove_all(e.path());
    for (const auto& [path, bytes] : files_) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
}

namespace {

// Runs the work with `failure` in it to its end, the files under `before` put back first, and
// judges it: with `depended`, the work does not report success unless it said the failure
// naming the file; then `afterKill` judges what it left, as after a kill. After a failed flush,
// what a restart finds is judged too, when the flush lost pages nothing wrote again: right after
// the work by `afterKill`, and, with `afterRestart`, after the next step `afterKill` took on the
// files as the work left them.
void failedIn(const FolderSnapshot& before, const std::function<void()>& prepare,
              const std::function<bool()>& work, const std::function<void()>& afterKill,
              const std::function<void()>& afterRestart, powercut::Cuts& cuts, Failing failure,
              const std::string& what, bool depended)
{
    SCOPED_TRACE(what);
    before.putBack();
    Told told;
    const int status = inChild(0, prepare, work, told, &before.root(), failure);
    if (status < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << "the work did not run to its end after the failure";
        return;
    }
    if (depended && !told.ownFlushFault && told.failed && told.done && !told.said)
        ADD_FAILURE() << "the work reported success though " << what << " (" << told.failedFile
                      << "), and neither said it naming the file nor dismissed it with a reason";
    SCOPED_TRACE(told.failed ? "the failure came, at " + told.failedFile
                             : std::string("the failure never came"));
    // A state judged before (a kill's, a cut's, another run's) is not judged again.
    powercut::LostPages lost(before.root(), told.lostPages);
    if (lost.empty()) {
        if (!cuts.metBefore())
            afterKill();
        return;
    }
    const FolderSnapshot left(before.root());
    if (afterRestart) {
        lost.follow();
        afterKill();
        lost.stopFollowing();
        if (lost.restartAfterFollowing()) {
            SCOPED_TRACE("restarted after the next step: the pages the failed flush did not "
                         "write, and nothing wrote again, as the disk holds them");
            afterRestart();
        }
    } else if (!cuts.metBefore()) {
        afterKill();
    }
    left.putBack();
    if (lost.restartNow() && !cuts.metBefore()) {
        SCOPED_TRACE("restarted after the work: the pages the failed flush did not write as the "
                     "disk holds them");
        afterKill();
    }
}

} // namespace

int killedAtEachChange(const FolderSnapshot& before, const std::function<void()>& prepare,
                       const std::function<bool()>& work, const std::function<void()>& afterKill)
{
    return killedAtEachChange(before, prepare, work, afterKill, {});
}

int killedAtEachChange(const FolderSnapshot& before, const std::function<void()>& prepare,
                       const std::function<bool()>& work, const std::function<void()>& afterKill,
                       const std::function<void()>& afterRestart)
{
    before.putBack();
    Told run;
    const int changes = changesLogged(prepare, work, &before.root(), &run);
    if (changes < 0)
        ADD_FAILURE() << "the work did not run to its end";
    powercut::Cuts cuts(before.root(), run.cutLog, changes);
    if (changes >= 0 && !cuts.valid())
        ADD_FAILURE() << "the changes of the work could not be logged for the power cuts";
    // The states a power cut could leave where a kill leaves another: the same next step and
    // judge on each.
    int judged = 0;
    const auto cutsAt = [&](std::vector<powercut::CutState> states) {
        judged += static_cast<int>(states.size());
        for (const powercut::CutState& state : states) {
            SCOPED_TRACE(state.what);
            cuts.putIn(state);
            afterKill();
        }
    };
    for (int n = 1; n <= changes; ++n) {
        SCOPED_TRACE("killed before change " + std::to_string(n) + " of " +
                     std::to_string(changes));
        before.putBack();
        if (!killedAtChange(n, prepare, work)) {
            ADD_FAILURE() << "the work was not killed there";
            continue;
        }
        afterKill();
        cutsAt(cuts.before(n));
    }
    if (changes >= 0) {
        cutsAt(cuts.before(changes + 1));
        cutsAt(cuts.betweenEvents());
    }
    // Then each change failing in its turn, as a write refused (EIO) and as a full disk
    // (ENOSPC), each flush, and reads spread over those of the work and of its preparation: the
    // work runs on to its end, as a program told of a failure does. What the last count stands
    // on (the changes and flushes up to it, and its own flush; all of them in a work that counts
    // nothing) the work depended on: it must not report success after one failed, unless it
    // said so naming the file. After the count, a failure may be one the work judged harmless (a
    // marker left that finds its work done), and a failed read one it went round: those are
    // judged by what they left alone. A work that fails a flush of its own runs under these
    // failures too, its result its own judgement of that flush: what each run left is judged.
    int failedRuns = 0;
    const auto failedRun = [&](Failing failure, const std::string& what, bool depended) {
        ++failedRuns;
        failedIn(before, prepare, work, afterKill, afterRestart, cuts, failure, what, depended);
    };
    if (changes >= 0 && failuresTried()) {
        const std::string of = " of ";
        const int countedBy = run.lastCount > 0 ? run.lastCount : changes;
        const int flushedBy = run.lastCount > 0 ? run.flushesAtLastCount : run.flushes;
        for (int n = 1; n <= changes; ++n) {
            const std::string at = std::to_string(n) + of + std::to_string(changes);
            failedRun({FailKind::Write, n}, "change " + at + " failed (EIO)", n <= countedBy);
            failedRun({FailKind::DiskFull, n}, "change " + at + " failed, the disk full (ENOSPC)",
                      n <= countedBy);
        }
        for (int n = 1; n <= run.flushes; ++n)
            failedRun({FailKind::Flush, n},
                      "flush " + std::to_string(n) + of + std::to_string(run.flushes) +
                          " failed (EIO)",
                      n <= flushedBy);
        const auto spread = [&](FailKind kind, int reads, int most, const std::string& whose) {
            const int failedReads = failedReadsTried() ? std::min(reads, most) : 0;
            for (int k = 0; k < failedReads; ++k) {
                const int n = 1 + static_cast<int>(static_cast<long long>(k) * reads / failedReads);
                failedRun({kind, n},
                          "read " + std::to_string(n) + of + std::to_string(reads) + whose +
                              " failed (EIO)",
                          false);
            }
        };
        spread(FailKind::PreparingRead, run.preparingReads, mostPreparingReadsFailed,
               " of the preparation");
        spread(FailKind::Read, run.reads, mostReadsFailed, "");
    }
    if (cuts.longRun())
        std::printf("[ power cuts ] %d states judged beside %d kills and %d runs with a failure "
                    "(seed %llu)\n",
                    judged, changes, failedRuns, static_cast<unsigned long long>(cuts.seed()));
    return changes;
}

std::vector<std::string> workCopiesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (const std::string name = e.path().filename().string(); name.front() == '.')
            names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace ambtest
