#pragma once
// The year-end windows of the main program, shown modeless by name from its menu:
//
//     ambchi  "Chiusura automatica conti patrimoniali" / "... economici": the analysis of the
//             class to a date, its preview, then the closing entries
//     ambape  "Apertura automatica conti patrimoniali": the opening entries from the closing
//             balances of this company or of another one
//     ambchk  "Controllo contabile": the progressives rebuilt from the journal
//
// Each window opens the company's counters, chart and journal when it loads and closes them,
// and only them, when it closes.

#include "common/printing/settings.h"
#include "platform/vb/installation.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace forms {
class Application;
}

namespace amb::yearend {

class Ambchi;
class Ambape;
class Ambchk;

// What the windows take from the main program.
struct YearEndContext
{
    forms::Application& app;
    const vb::Installation& install;
    // The company the main program has open.
    std::function<int()> company;
    // The year-end mode (0 balance sheet, 1 income statement) and the first-activation flag.
    int& tipofunzione;
    int& primaattivazione;
    // The programs of this computer running on a company, by the names the person knows them
    // by (the main program's launcher); none when not given.
    std::function<std::vector<std::string>(int company)> programsOn = {};
};

class YearEndForms
{
public:
    explicit YearEndForms(YearEndContext context);
    ~YearEndForms();
    YearEndForms(const YearEndForms&) = delete;
    YearEndForms& operator=(const YearEndForms&) = delete;

    static std::vector<std::string> names();
    // Shows the window of that name, made when first asked for.
    void show(const std::string& name);
    Ambchi& ambchi();
    Ambape& ambape();
    Ambchk& ambchk();

private:
    YearEndContext c_;
    std::unique_ptr<Ambchi> ambchi_;
    std::unique_ptr<Ambape> ambape_;
    std::unique_ptr<Ambchk> ambchk_;
};

} // namespace amb::yearend
