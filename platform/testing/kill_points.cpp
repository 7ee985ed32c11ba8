#include "platform/testing/kill_points.h"

#include "platform/vb/change_points.h"

#include <csignal>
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
}

// Runs the work in a child killed before its change `n` (0: never): the child's wait status,
// -1 when it could not be started; `counted` the changes it made when it ran to its end, else -1.
int inChild(int n, const std::function<void()>& prepare, const std::function<bool()>& work,
            int& counted)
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
        vb::setChangePoint(&atChange);
        const bool done = work();
        vb::setChangePoint(nullptr);
        const int made = changes;
        const bool told = ::write(pipeEnds[1], &made, sizeof made) == sizeof made;
        ::_exit(done && told ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    counted = -1;
    int made = 0;
    if (::read(pipeEnds[0], &made, sizeof made) == sizeof made)
        counted = made;
    ::close(pipeEnds[0]);
    int status = 0;
    if (::waitpid(child, &status, 0) != child)
        return -1;
    return status;
}

} // namespace

int changesOf(const std::function<void()>& prepare, const std::function<bool()>& work)
{
    int counted = -1;
    const int status = inChild(0, prepare, work, counted);
    if (status < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return counted;
}

bool killedAtChange(int n, const std::function<void()>& prepare,
                    const std::function<bool()>& work)
{
    if (n < 1)
        return false;
    int counted = -1;
    const int status = inChild(n, prepare, work, counted);
    return status >= 0 && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

} // namespace ambtest
