#include "platform/testing/kill_points.h"

#include "platform/testing/power_cut.h"
#include "platform/testing/write_order.h"
#include "platform/vb/change_points.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

namespace ambtest {

namespace {

// The child's count of its changes, and the change it is killed before (0: none). Each child
// has its own copy, set after the fork.
int changes = 0;
int killAt = 0;

void atChange()
{
    if (++changes == killAt)
        ::kill(::getpid(), SIGKILL);
    if (powercut::logging())
        powercut::atChange();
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

// Runs the work in a child killed before its change `n` (0: never): the child's wait status,
// -1 when it could not be started; `counted` the changes it made when it ran to its end, else -1.
// A work run to its end runs under a WriteOrderCheck: `outOfOrder` its faults, one a line;
// with `cutsUnder`, its changes of the files there are logged for the power cuts (`cutLog`).
int inChild(int n, const std::function<void()>& prepare, const std::function<bool()>& work,
            int& counted, std::string& outOfOrder, const std::string* cutsUnder = nullptr,
            std::string* cutLog = nullptr)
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
        if (prepare)
            prepare();
        changes = 0;
        killAt = n;
        std::optional<WriteOrderCheck> order;
        if (n == 0)
            order.emplace();
        if (n == 0 && cutsUnder)
            powercut::startLog(*cutsUnder);
        vb::setChangePoint(&atChange);
        const bool done = work();
        vb::setChangePoint(nullptr);
        const int made = changes;
        std::string faults;
        if (order)
            for (const std::string& fault : order->faults())
                faults += fault + "\n";
        const std::string cuts = powercut::logging() ? powercut::endLog() : std::string();
        const std::size_t faultBytes = faults.size();
        faults += cuts;
        bool told = ::write(pipeEnds[1], &made, sizeof made) == sizeof made &&
                    ::write(pipeEnds[1], &faultBytes, sizeof faultBytes) == sizeof faultBytes;
        for (std::size_t at = 0; told && at < faults.size();) {
            const ssize_t w = ::write(pipeEnds[1], faults.data() + at, faults.size() - at);
            told = w > 0;
            at += told ? static_cast<std::size_t>(w) : 0;
        }
        ::_exit(done && told ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    counted = -1;
    int made = 0;
    std::size_t faultBytes = 0;
    if (::read(pipeEnds[0], &made, sizeof made) == sizeof made &&
        ::read(pipeEnds[0], &faultBytes, sizeof faultBytes) == sizeof faultBytes)
        counted = made;
    outOfOrder = readAll(pipeEnds[0]);
    if (cutLog)
        *cutLog = outOfOrder.size() > faultBytes ? outOfOrder.substr(faultBytes) : std::string();
    outOfOrder.resize(std::min(faultBytes, outOfOrder.size()));
    ::close(pipeEnds[0]);
    int status = 0;
    if (::waitpid(child, &status, 0) != child)
        return -1;
    return status;
}

} // namespace

namespace {

int changesLogged(const std::function<void()>& prepare, const std::function<bool()>& work,
                  const std::string* cutsUnder, std::string* cutLog)
{
    int counted = -1;
    std::string outOfOrder;
    const int status = inChild(0, prepare, work, counted, outOfOrder, cutsUnder, cutLog);
    if (status < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    if (!outOfOrder.empty())
        ADD_FAILURE() << "a power cut could keep a count without what it counts:\n" << outOfOrder;
    return counted;
}

} // namespace

int changesOf(const std::function<void()>& prepare, const std::function<bool()>& work)
{
    return changesLogged(prepare, work, nullptr, nullptr);
}

bool killedAtChange(int n, const std::function<void()>& prepare,
                    const std::function<bool()>& work)
{
    if (n < 1)
        return false;
    int counted = -1;
    std::string outOfOrder;
    const int status = inChild(n, prepare, work, counted, outOfOrder);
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

int killedAtEachChange(const FolderSnapshot& before, const std::function<void()>& prepare,
                       const std::function<bool()>& work, const std::function<void()>& afterKill)
{
    before.putBack();
    std::string cutLog;
    const int changes = changesLogged(prepare, work, &before.root(), &cutLog);
    if (changes < 0)
        ADD_FAILURE() << "the work did not run to its end";
    powercut::Cuts cuts(before.root(), cutLog, changes);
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
    if (cuts.longRun())
        std::printf("[ power cuts ] %d states judged beside %d kills (seed %llu)\n", judged,
                    changes, static_cast<unsigned long long>(cuts.seed()));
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
