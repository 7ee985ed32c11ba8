#pragma once
// Stamps `marcatempo` read back by python3's datetime, for the tests of the programs that store
// them: each must be the day given, at a time from `before` to `after` (one second more).
//
//     std::vector<ambtest::PythonStamp> stamps{{h.marcatempo, "20240305", before, after}};
//     EXPECT_EQ(ambtest::pythonStampFaults(stamps), "ok");
//
// Call it where useTool(systemPython) holds.

#include "platform/testing/outside_tools.h"
#include "platform/vb/date.h"

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace ambtest {

struct PythonStamp
{
    double stamp;
    std::string day; // "yyyymmdd"
    vb::TimeOfDay before, after;
};

// "ok", or the stamps python dates otherwise, each followed by python's moment; "python3 did
// not answer" when the script gave no single line.
inline std::string pythonStampFaults(const std::vector<PythonStamp>& stamps)
{
    std::ostringstream args;
    for (const PythonStamp& s : stamps) {
        char exact[40];
        std::snprintf(exact, sizeof exact, "%.17g", s.stamp); // every digit, read back alike
        args << ' ' << exact << ',' << s.day << ',' << s.before.format() << ',' << s.after.format();
    }
    const std::string script =
        "import sys, datetime\n"
        "bad = []\n"
        "for a in sys.argv[1:]:\n"
        "    p = a.split(\",\")\n"
        "    t = datetime.datetime(1899, 12, 30) + datetime.timedelta(days=float(p[0]))\n"
        "    t = (t + datetime.timedelta(microseconds=500000)).replace(microsecond=0)\n"
        "    day = datetime.datetime.strptime(p[1], \"%Y%m%d\").date()\n"
        "    lo = datetime.datetime.combine(day, datetime.time.fromisoformat(p[2]))\n"
        "    hi = datetime.datetime.combine(day, datetime.time.fromisoformat(p[3]))\n"
        "    if not lo <= t <= hi + datetime.timedelta(seconds=1): bad.append(a + \" \" + str(t))\n"
        "print(\"ok\" if not bad else \" \".join(bad))\n";
    const auto out = runCommand(std::string(systemPython) + " -c '" + script + "'" + args.str());
    if (out.lines.size() != 1)
        return "python3 did not answer";
    return out.lines[0];
}

} // namespace ambtest
