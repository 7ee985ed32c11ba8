/*
 * Runs work in a forked child, beside the caller or under a time limit, and lets two processes
 * keep in step through marker files whose mere existence is the signal. One process makes a marker
 * and the other polls for it. Nothing here removes it, so each step needs a path of its own.
 */
#include "platform/testing/two_processes.h"

#include "platform/vb/lock.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace ambtest {

// The pipe is the starting gate: both processes block in read() until the caller writes two bytes,
// one for each. A failed pipe or fork leaves both results false and the work not run.
TwoProcesses inTwoProcesses(const std::function<bool(int process)>& work)
{
    TwoProcesses done;
    int start[2];
    if (::pipe(start) != 0)
        return done;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(start[0]);
        ::close(start[1]);
        return done;
    }
    const auto run = [&](int process) {
        char go;
        return ::read(start[0], &go, 1) == 1 && work(process);
    };
    // The child leaves through _exit, which skips exit handlers and the stdio buffers copied from
    // the caller, so buffered output is not printed twice.
    if (child == 0) {
        ::close(start[1]); // so that a caller that cannot write the start makes read() end
        ::_exit(run(2) ? 0 : 1);
    }
    const bool released = ::write(start[1], "gg", 2) == 2;
    done.first = released && run(1);
    ::close(start[0]);
    ::close(start[1]);
    int status = 0;
    done.second =
        ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return done;
}

bool endsWithin(int timeoutMs, const std::function<bool()>& work)
{
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0)
        ::_exit(work() ? 0 : 1);
    int status = 0;
    // `waited` adds up the sleeps, not the clock, and the child is looked at before the limit is
    // tested: with a timeout of 12 the looks come at 0, 5, 10 and 15, and the last one kills.
    for (int waited = 0;; waited += 5) {
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (done < 0 && errno != EINTR)
            return false;
        if (waited >= timeoutMs) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

bool markStep(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    return fd >= 0 && ::close(fd) == 0;
}

bool waitForStep(const std::string& path, int timeoutMs)
{
    struct stat info;
    for (int waited = 0; waited < timeoutMs; waited += 5) {
        if (::stat(path.c_str(), &info) == 0)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // One more look after the last sleep, so a mark made during it still counts; with a timeout of
    // 0 this is the only look.
    return ::stat(path.c_str(), &info) == 0;
}

bool letOtherChange(vb::RandomFile& file, long long offset, long long length,
                    const std::string& go, const std::string& done)
{
    // The probe has a block of its own so that it is gone before `go` is marked; otherwise it
    // could itself refuse the other process.
    bool held = false;
    {
        // One try: refused while another open file holds the range.
        const vb::FileLock probe(file, offset, length, vb::LockWait{1, 0});
        held = !probe.locked();
    }
    if (held)
        file.err().dismiss("the refused try is the answer sought");
    if (!markStep(go))
        return false;
    if (!held)
        return waitForStep(done);
    for (int waited = 0; waited < 20000; ++waited) {
        if (vb::lockAwaited(file, offset, length))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

bool swapFolderForLink(const std::string& folder, const std::string& aside,
                       const std::string& target, const std::string& opened,
                       const std::string& swapped)
{
    if (!waitForStep(opened))
        return false;
    std::error_code ec;
    std::filesystem::rename(folder, aside, ec);
    if (!ec)
        std::filesystem::create_directory_symlink(target, folder, ec);
    return !ec && markStep(swapped);
}

std::function<void(const std::string& text)> firstNoteMarks(const std::string& path,
                                                            std::string& first)
{
    // `path` is copied but `first` is held by reference, so the caller's string must outlive the
    // returned function. An empty text neither fills it nor marks the step.
    return [path, &first](const std::string& text) {
        if (!text.empty() && first.empty()) {
            first = text;
            markStep(path);
        }
    };
}

bool repeatUntilStep(const std::string& path, const std::function<bool()>& round)
{
    struct stat info;
    for (bool last = false; !last;) {
        // Looked for before the round, not after it: a mark made while a round runs is seen at the
        // next, so a full round still follows it.
        last = ::stat(path.c_str(), &info) == 0;
        if (!round())
            return false;
    }
    return true;
}

std::string countsGrowUntilStep(const std::string& path, int expected,
                                const std::function<std::string(int& count)>& look)
{
    int count = 0;
    int round = 0;
    std::string fault;
    const bool grew = repeatUntilStep(path, [&] {
        int found = 0;
        fault = look(found);
        ++round;
        // Equal counts pass. Rounds that find 3, 5 and 4 end with "round 3: fewer than before (4
        // after 5)".
        if (fault.empty() && found < count)
            fault = "fewer than before";
        if (!fault.empty()) {
            fault = "round " + std::to_string(round) + ": " + fault + " (" +
                    std::to_string(found) + " after " + std::to_string(count) + ")";
            return false;
        }
        count = found;
        return true;
    });
    if (grew && count != expected)
        fault = "the last round found " + std::to_string(count) + ", not " +
                std::to_string(expected);
    return fault;
}

} // namespace ambtest
