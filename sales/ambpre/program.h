#pragma once
// The quote program: its application, installation, the archives it holds open, the values
// its windows hand each other and its windows. Tests make one over the headless host;
// main.cpp over the Qt host.
//
//     ambtest::HeadlessHost host;
//     ambpre::Program program(host, install, amb::launch::moduleArguments(tokens, 0));
//     program.start();                        // the quote list loads: the whole start-up
//     program.ambpre().elenco_Click(row, 6);  // opens the quote of that row

#include "common/archives/code_tables.h"
#include "common/docedit/document_files.h"
#include "common/program/skeleton.h"

#include <array>
#include <cstdint>
#include <string>

namespace amb::ambsel {
class Ambsel;
}
namespace amb::docreports {
class DocReport;
}

namespace ambpre {

using QuoteFiles = amb::docedit::DocumentFiles;

class Ambpre;
class Ambprex;
class Ambprem;
class Ambprez;
class Ambpres;
class Ambprec;
class Ambprea;
using amb::ambsel::Ambsel;

class Program : public amb::program::Skeleton<QuoteFiles>
{
public:
    // `arguments`: the launch text after the program path (token, company, mode).
    Program(forms::Host& host, vb::Installation install, std::string arguments);

    // Program-wide values of the quote windows.
    int& codiceazienda = company;
    int aggiornaelenco = 0;  // 1: the list refills at its next activation
    int documentopronto = 0; // 0: the window opened next starts afresh
    int reportpronto = 0;
    long numscelto = 0;          // the quote clicked in the list, or the customer of a new quote
    long clientepreventivo = 0;  // customer record of the quote being modified
    int testatadarighe = 0;      // 1: the stored-quote header was just filled, keep its boxes
    int tipolayout = 0;          // document kind of the grid reader, 7 quote
    int filtriimpostati = 0;     // 0: the report dialogs reset their ranges
    // Date and time of the last registration (a new quote stored, goods issued by an
    // acceptance) as a date serial with the time as fraction; the DDT register carries it.
    double dataoraregistrazione = 0;
    // The company's PDF settings: line j of entry k at k + 21 j.
    std::array<std::string, 84> impostazionipdf{};

    Ambpre& ambpre() { return *ambpre_; }
    Ambprex& ambprex() { return *ambprex_; }
    Ambprem& ambprem() { return *ambprem_; }
    Ambprez& ambprez() { return *ambprez_; }
    Ambpres& ambpres() { return *ambpres_; }
    // The transport dialog and the rows form of an acceptance.
    Ambprec& ambprec() { return *ambprec_; }
    Ambprea& ambprea() { return *ambprea_; }
    // The report windows of buttons 3 to 7: list, due-date schedule, valuation, customer
    // cards, article cards.
    amb::docreports::DocReport& report(int bottone);

private:
    Ambpre* ambpre_ = nullptr;
    Ambprex* ambprex_ = nullptr;
    Ambprem* ambprem_ = nullptr;
    Ambprez* ambprez_ = nullptr;
    Ambpres* ambpres_ = nullptr;
    Ambprec* ambprec_ = nullptr;
    Ambprea* ambprea_ = nullptr;
    std::array<amb::docreports::DocReport*, 5> reports_{};
};

// The answer of every function this version does not carry yet.
using amb::program::nonDisponibile;

} // namespace ambpre
