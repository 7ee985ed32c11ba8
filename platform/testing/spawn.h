#pragma once
// Starting a program of the suite as a process of its own, for the checks and benchmarks that
// start the built programs: one argument, an environment given whole, standard input and output
// on /dev/null and the error output into a file of the caller's (or /dev/null).

#include <fcntl.h>
#include <spawn.h>
#include <sys/types.h>

#include <string>
#include <vector>

namespace ambtest {

// Starts `program` with `argument` (none when empty) in `env`; its error output goes into
// `errorOutput` (made afresh), or to /dev/null when that is empty. The process id, or -1 when
// it could not be started.
inline pid_t spawnProgram(const std::string& program, const std::string& argument,
                          const std::vector<std::string>& env,
                          const std::string& errorOutput = {})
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
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    if (errorOutput.empty())
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    else
        posix_spawn_file_actions_addopen(&actions, 2, errorOutput.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

} // namespace ambtest
