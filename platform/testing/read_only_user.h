#pragma once
// A check run as a user who may only read some files, where the tests may run as the superuser,
// whom permissions do not bind: the superuser runs it in a child process that becomes the user
// "nobody", with the files left readable by others only (their folders open to them); any
// other user runs it here, with the files made read-only for the time of the check.
//
//     EXPECT_TRUE(ambtest::asReadOnlyUser({lockFile}, {root()}, [&] {
//         vb::Err err;
//         return vb::FileLock::onLockFile(err, lockFile, vb::LockMode::Shared).locked();
//     }));

#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace ambtest {

// True when `check`, run as a user who may read `files` and not write them, returned true.
// `folders` are the folders on the way to them that the other user must be let through.
inline bool asReadOnlyUser(const std::vector<std::string>& files,
                           const std::vector<std::string>& folders,
                           const std::function<bool()>& check)
{
    if (::geteuid() != 0) {
        for (const std::string& f : files)
            ::chmod(f.c_str(), 0444);
        const bool passed = check();
        for (const std::string& f : files)
            ::chmod(f.c_str(), 0644);
        return passed;
    }
    for (const std::string& f : files)
        if (::chmod(f.c_str(), 0644) != 0)
            return false;
    for (const std::string& d : folders)
        if (::chmod(d.c_str(), 0755) != 0)
            return false;
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        constexpr uid_t nobody = 65534;
        if (::setgid(nobody) != 0 || ::setuid(nobody) != 0)
            ::_exit(2);
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace ambtest
