#pragma once
// How much the process's resident memory rose at its peak while a piece of work ran: the peak
// (VmHWM) is set back to what is resident now first, so the figure is the work's own, whatever
// ran before it. For a test that a read costs memory bounded by its file's bound, not by what
// the file holds (a file of a hundred megabytes of one-byte lines).
//
//     const long long rise = ambtest::peakMemoryRise([&] { vb::readTextFile(err, path); });
//     EXPECT_LT(rise, 64LL << 20);
//
// -1 when the system does not let the peak be set back or read.

#include <fstream>
#include <string>
#include <utility>

namespace ambtest {

// A figure of /proc/self/status in bytes ("VmRSS", "VmHWM"), -1 when it is not there.
inline long long processStatusBytes(const std::string& name)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(name + ":", 0) == 0)
            return std::stoll(line.substr(name.size() + 1)) * 1024; // given in kB
    return -1;
}

template <class Work> long long peakMemoryRise(Work&& work)
{
    {
        // 5: the peak of resident memory set back to what is resident now.
        std::ofstream reset("/proc/self/clear_refs");
        reset << "5";
        reset.flush();
        if (!reset)
            return -1;
    }
    const long long before = processStatusBytes("VmRSS");
    std::forward<Work>(work)();
    const long long peak = processStatusBytes("VmHWM");
    return before < 0 || peak < 0 ? -1 : peak - before;
}

} // namespace ambtest
