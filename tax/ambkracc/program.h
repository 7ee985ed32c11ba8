#pragma once
// The withholding-tax program: its application, installation, the archive set its main
// window opens, the values its windows share and its windows. Tests make one over the
// headless host; main.cpp over the Qt host.
//
//     ambtest::HeadlessHost host;
//     ambkracc::Program program(host, install, amb::launch::moduleArguments(tokens, 0));
//     program.start();              // the main window loads: companies, received invoices
//     program.ambkracc().bottone[3].click();
//
// Windows:
//   ambkracc    "Dor orazorod e'didarez": the issued or received invoices carrying
//               withholding, with those of the previous year's company (`prec`), and the
//               buttons of the other windows.
//   ambkracc_v  "Versamento ritenute acconto": the unpaid instalments falling due in a period,
//               marked, printed, and paid (the payment dates written into the invoices).
//   ambkracc_z  "Tabella codici tributo": the company's ten tribute codes.
//   ambkracc_c  "Stampa certificazioni": per supplier the withholding paid in a period, the
//               certificates merged into the template and printed, their list.
//   ambkracc_x  "Dettaglio ritenute d'acconto": the detail cards of a name range.
//   ambkracc_e  "Elenco ritenute acconto": every instalment of a period, with their totals.
//   ambnote     "Gestione prospetti": the certificate template `ambkracc.txt`.
//   ambxord     "Estremi movimento contabile": the journal entry of a payment, stored.
// Archives (RaccFiles): ambrelo.tot, .cli or .for, .src or .srf, .con, .fte or .ftr, .f2e or
// .f2r, .gio of the company; the counters, parties and invoices of the previous year's company
// while `prec` is ticked.

#include "common/program/skeleton.h"
#include "tax/ambkracc/racc_files.h"

#include <optional>

namespace amb::ambinc {
class Ambxord;
}

namespace ambkracc {

class Ambkracc;
class AmbkraccC;
class AmbkraccE;
class AmbkraccV;
class AmbkraccX;
class AmbkraccZ;
class Ambnote;
using amb::ambinc::Ambxord;

class Program : public amb::program::Skeleton<RaccFiles>
{
public:
    // `arguments`: the launch text after the program path (token, company, mode).
    Program(forms::Host& host, vb::Installation install, std::string arguments);

    // `tipoanalisi`: which invoices the set holds.
    TipoAnalisi tipoanalisi = TipoAnalisi::Ricevute;
    // Closes the set and opens it again for `tipoanalisi`, with the previous year's company
    // when given (apriarchiviracc).
    void apriarchiviracc(std::optional<int> aziendaprec);
    // Whether the previous year's set is open (`prec` ticked and accepted).
    bool precedente() { return files().aziendaprec.has_value(); }

    Ambkracc& ambkracc() { return *ambkracc_; }
    AmbkraccC& ambkraccC();
    AmbkraccE& ambkraccE();
    AmbkraccV& ambkraccV();
    AmbkraccX& ambkraccX();
    AmbkraccZ& ambkraccZ();
    Ambnote& ambnote();
    Ambxord& ambxord() { return *ambxord_; }

private:
    Ambkracc* ambkracc_ = nullptr;
    AmbkraccC* ambkraccC_ = nullptr;
    AmbkraccE* ambkraccE_ = nullptr;
    AmbkraccV* ambkraccV_ = nullptr;
    AmbkraccX* ambkraccX_ = nullptr;
    AmbkraccZ* ambkraccZ_ = nullptr;
    Ambnote* ambnote_ = nullptr;
    Ambxord* ambxord_ = nullptr;
};

} // namespace ambkracc
