#pragma once
// The column layout editor's tests of programs storing layouts at once: one change and store
// made through the editor's controls, and the check that a layout file holds one whole layout.
//
//     if (!reportstest::storeChangedLayout(z, host, 1, round, 1 + round % 18, fault)) ...
//     const std::string f = reportstest::wholeLayoutFault(install.programFile("ambstcc.tab"));

#include "common/report/zultab.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/strings.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace reportstest {

// The file's bytes are one whole layout: 42 lines each ended by CR LF, the count n (1 to 15)
// in entry 0, entries 1 .. n each a code and a width above 0 summing to 100, the rest empty.
// Empty when whole, the fault otherwise.
inline std::string wholeLayoutFault(const std::string& path)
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

// In the open editor `z`: a column of the catalogue entry `entry` added (at the right of the
// last when `right`, else at the left of the first) while fewer than 15 are shown, else one
// deleted (the first when `right`, else the last); then stored. False, with the fault in
// `fault`, when the editor was not open, the count did not change by one or the store left the
// editor open.
inline bool storeChangedLayout(amb::report::Zultab& z, ambtest::HeadlessHost& host, bool right,
                               int entry, std::string& fault)
{
    if (!z.visible()) {
        fault = "not open";
        return false;
    }
    const int n = z.numcolonne();
    const bool aggiunge = n < 15;
    if (aggiunge) {
        z.aggiungi.click();
        z.elenco.userClickCell(0, right ? n - 1 : 0);
        (right ? z.destra : z.sinistra).setValue(true);
        z.Combo2.userSelect(entry);
        z.confermaAggiunta.click();
    } else {
        z.elenco.userClickCell(0, right ? 0 : n - 1);
        host.answerNext(forms::MsgResult::Yes);
        z.elimina.click();
    }
    if (z.numcolonne() != n + (aggiunge ? 1 : -1)) {
        fault = std::to_string(n) + " columns became " + std::to_string(z.numcolonne());
        return false;
    }
    z.bottone[1].click();
    // A store that worked closes the editor.
    if (z.visible()) {
        fault = "not stored: " + host.lastMessage().text;
        return false;
    }
    return true;
}

} // namespace reportstest
