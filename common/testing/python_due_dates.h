#pragma once
// Due dates of payment terms worked out again by python3's calendar, for the tests of the
// programs that compute them:
//
//     const auto bad = ambtest::pythonDueDates({{15, 11, 2015, 1, true, 10, "10/01/2016"}}, false);
//     EXPECT_TRUE(bad.empty()) << ::testing::PrintToString(bad);
//
// Months are added, at the end of the month the given day of the next month (or the last day
// without one), a day past the month's length is lowered to its last day; with `spostamenti`,
// dates in August move to 5 September and 31 December to 10 January.

#include "platform/testing/outside_tools.h"

#include <sstream>
#include <string>
#include <vector>

namespace ambtest {

struct PythonDueDate
{
    int d, m, y;        // the document's date
    int mesi;           // months the instalment is deferred by
    bool fineMese;      // "F"
    int giorno;         // the day of the next month at the end of the month, 0 none
    std::string atteso; // the due date expected, dd/mm/yyyy
};

// The cases python dates otherwise, each followed by python's date; one entry "python3 did not
// answer" when the script gave no single line. Call it where useTool(systemPython) holds.
inline std::vector<std::string> pythonDueDates(const std::vector<PythonDueDate>& cases,
                                               bool spostamenti)
{
    std::ostringstream args;
    for (const PythonDueDate& c : cases)
        args << ' ' << c.d << ',' << c.m << ',' << c.y << ',' << c.mesi << ','
             << (c.fineMese ? 1 : 0) << ',' << c.giorno << ',' << c.atteso;
    const std::string script =
        std::string("import sys, calendar\n"
                    "moves = ") +
        (spostamenti ? "True" : "False") +
        "\n"
        "bad = []\n"
        "for a in sys.argv[1:]:\n"
        "    d, m, y, n, f, g = map(int, a.split(\",\")[:6]); want = a.split(\",\")[6]\n"
        "    m += n; y += (m - 1) // 12; m = (m - 1) % 12 + 1\n"
        "    if f and g > 0:\n"
        "        d = g; m += 1\n"
        "        if m > 12: m = 1; y += 1\n"
        "    elif f: d = calendar.monthrange(y, m)[1]\n"
        "    d = min(d, calendar.monthrange(y, m)[1])\n"
        "    if moves and m == 8: d, m = 5, 9\n"
        "    if moves and m == 12 and d == 31: d, m, y = 10, 1, y + 1\n"
        "    got = \"%02d/%02d/%04d\" % (d, m, y)\n"
        "    if got != want: bad.append(a + \" \" + got)\n"
        "print(\"ok\" if not bad else \" \".join(bad))\n";
    const auto out = runCommand(std::string(systemPython) + " -c '" + script + "'" + args.str());
    if (out.lines.size() != 1)
        return {"python3 did not answer"};
    if (out.lines[0] == "ok")
        return {};
    return {out.lines[0]};
}

} // namespace ambtest
