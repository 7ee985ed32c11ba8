// Two customer lists on one installation, each with its column layout editor storing
// `ambstcc.tab` over and over: every read of the file, between the stores and by each editor
// opening, finds one whole layout.

#include "reports/ambstcc/tests/ambstcc_fixture.h"

#include "platform/testing/two_processes.h"
#include "platform/vb/strings.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace {

// The file's bytes are one whole layout: 42 lines each ended by CR LF, the count n (1 to 15)
// in entry 0, entries 1 .. n each a code and a width above 0 summing to 100, the rest empty.
// Empty when whole, the fault otherwise.
std::string wholeLayoutFault(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return "cannot read " + path;
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    std::vector<std::string> lines;
    size_t from = 0;
    while (from < bytes.size()) {
        const size_t end = bytes.find("\r\n", from);
        if (end == std::string::npos)
            return "a line without CR LF at byte " + std::to_string(from);
        lines.push_back(bytes.substr(from, end - from));
        from = end + 2;
    }
    if (lines.size() != 42)
        return std::to_string(lines.size()) + " lines";
    const int n = static_cast<int>(vb::val(lines[0]));
    if (n < 1 || n > 15 || !vb::trim(lines[1]).empty())
        return "entry 0: \"" + lines[0] + "\" \"" + lines[1] + "\"";
    int sum = 0;
    for (int k = 1; k <= 20; ++k) {
        const std::string& codice = lines[static_cast<size_t>(2 * k)];
        const std::string& larghezza = lines[static_cast<size_t>(2 * k + 1)];
        if (k > n) {
            if (!vb::trim(codice).empty() || !vb::trim(larghezza).empty())
                return "entry " + std::to_string(k) + " past the count";
            continue;
        }
        const int w = static_cast<int>(vb::val(larghezza));
        if (vb::val(codice) < 1 || w < 1)
            return "entry " + std::to_string(k) + ": \"" + codice + "\" \"" + larghezza + "\"";
        sum += w;
    }
    return sum == 100 ? std::string{} : "widths summing to " + std::to_string(sum);
}

class ZultabDesks : public CustomerListTest
{
};

} // namespace

// Each editor opens on whatever the other stored last and adds a column of its own fields, one
// at the right of the last, the other at the left of the first, and deletes one once 15 are
// shown: the layout changes with every store of either.
TEST_F(ZultabDesks, EveryReadOfTheLayoutFileFindsOneWholeLayout)
{
    putCustomer(1, "ALFA");
    const std::string file = install().programFile("ambstcc.tab");
    const auto done = ambtest::inTwoProcesses([&](int process) {
        ambtest::HeadlessHost h;
        std::unique_ptr<ambstcc::Program> p;
        ambtest::startModule(p, h, install());
        bool whole = true;
        int stored = 0;
        for (int round = 0; round < 60 && whole; ++round) {
            p->ambstcc().colonne_.click();
            amb::report::Zultab& z = p->zultab();
            if (!z.visible()) {
                ADD_FAILURE() << "process " << process << " round " << round << ": not open";
                return false;
            }
            const int n = z.numcolonne();
            const bool aggiunge = n < 15;
            if (aggiunge) {
                z.aggiungi.click();
                z.elenco.userClickCell(0, process == 1 ? n - 1 : 0);
                (process == 1 ? z.destra : z.sinistra).setValue(true);
                z.Combo2.userSelect(process == 1 ? 1 + round % 18 : 19 + round % 18);
                z.confermaAggiunta.click();
            } else {
                z.elenco.userClickCell(0, process == 1 ? 0 : n - 1);
                h.answerNext(forms::MsgResult::Yes);
                z.elimina.click();
            }
            if (z.numcolonne() != n + (aggiunge ? 1 : -1)) {
                ADD_FAILURE() << "process " << process << " round " << round << ": " << n
                              << " columns became " << z.numcolonne();
                return false;
            }
            z.bottone[1].click();
            // A store that worked closes the editor.
            if (z.visible()) {
                ADD_FAILURE() << "process " << process << " round " << round
                              << ": not stored: " << h.lastMessage().text;
                return false;
            }
            ++stored;
            const std::string fault = wholeLayoutFault(file);
            if (!fault.empty()) {
                ADD_FAILURE() << "process " << process << " round " << round << ": " << fault;
                whole = false;
            }
        }
        return whole && stored == 60;
    });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
    EXPECT_EQ(wholeLayoutFault(file), "");
}
