#include "platform/testing/two_processes.h"

#include <sys/wait.h>
#include <unistd.h>

namespace ambtest {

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

} // namespace ambtest
