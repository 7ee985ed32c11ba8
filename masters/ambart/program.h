#pragma once
// The article program: its application, installation, the archives it holds open, the
// program-wide values its windows hand each other and its forms. Tests make one over the
// headless host; main.cpp over the Qt host.
//
//     ambtest::HeadlessHost host;
//     ambart::Program program(host, install, amb::launch::moduleArguments(tokens, 0));
//     program.start();                      // the article window loads: the whole start-up
//     program.ambart().bottone[1].click();  // new article

#include "common/program/skeleton.h"
#include "common/report/report_window.h"
#include "masters/ambart/ambarti.h"
#include "masters/ambart/article_files.h"
#include "platform/vb/date.h"

#include <cstdint>
#include <functional>
#include <string>

namespace amb::ambsel {
class Ambsel;
}

namespace ambart {

class Ambart;
class Ambartr;
class Ambarti;
class Ambarte;
class Ambarta;
class Ambstms;
using amb::ambsel::Ambsel;

// The article window's caller code for the selection list.
inline constexpr int16_t codiceAmbart = 1;

class Program : public amb::program::Skeleton<ArticleFiles>
{
public:
    // `arguments`: the launch text after the program path (token, company, mode).
    Program(forms::Host& host, vb::Installation install, std::string arguments);

    // The date of a "Carico iniziale": the installation's working date unless a test sets it.
    std::function<vb::Date()> today;

    // --- Program-wide values ---
    int& ditta = company;
    int16_t chiamante = 0;
    long numrecord = 0;         // the article of the card and the sales analysis
    int tiporicalcolo = 0;      // the kind of price recalculation the preview shows
    ArticleImport importazione; // the import's field map and the count of its last run

    // --- Forms ---
    Ambart& ambart() { return *ambart_; }
    Ambartr& ambartr() { return *ambartr_; }
    Ambarti& ambarti() { return *ambarti_; }
    Ambarte& ambarte() { return *ambarte_; }
    // The report windows, made when first opened (their frame takes the company then).
    Ambarta& ambarta();
    Ambstms& ambstms();

private:
    Ambart* ambart_ = nullptr;
    Ambartr* ambartr_ = nullptr;
    Ambarti* ambarti_ = nullptr;
    Ambarte* ambarte_ = nullptr;
    Ambarta* ambarta_ = nullptr;
    Ambstms* ambstms_ = nullptr;
};

} // namespace ambart
