#pragma once
// The goods-for-processing program: goods that customers send in to be worked on are loaded
// into stock as processing entries of `ambrelo.lav` (counters slot 18), followed until they
// go back. Tests make one over the headless host; main.cpp over the Qt host.
//
//     ambtest::HeadlessHost host;
//     amblav::Program program(host, install, amb::launch::moduleArguments(tokens, 0));
//     program.start();                    // the register loads: the whole start-up
//
// Windows:
//   amblav   the register of the entries ("Gestione c/lavorazione"), compaction
//   amborcx  the header of a new entry: customer, number, dates, references, payment
//   amborcs  the rows of a new entry; its save loads the goods into stock
//   amborcz  a stored entry: change (stock and loads posted again) or deletion
//   amborcm  the header and customer of the stored entry
//   ambstoc  the entries overdue at a date ("Lavorazioni scadute")
//   amborcc  the header of a return: customer and DDT data
//   amborcr  the rows of the customer's entries that go back
//   amborca  the return's DDT rows; its confirmation issues the goods with the DDT
//   ambstoe, ambstos, ambston, ambstoa  the list, schedule, customer and article cards over
//            the entries (common/docreports; register buttons 3, 4, 6, 7)
// Archives: those of a DDT program (counters, customers, articles, movements, DDTs) and the
// entries `ambrelo.lav`.

#include "common/docedit/document_files.h"
#include "common/fulfilment/order_choice.h"
#include "common/program/skeleton.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace amb::docheader {
class TestataEvasione;
}
namespace amb::ambsel {
class Ambsel;
}
namespace amb::docreports {
class DocReport;
}

namespace amblav {

// The archives of the program (`apriarchivilav`): `arc` is `ambrelo.lav`.
struct LavFiles : amb::docedit::CustodyFiles
{
    explicit LavFiles(vb::Err& e) : CustodyFiles(e, "lav") {}
};

class Amblav;
class Amborcx;
class Amborcs;
class Amborcz;
class Amborcm;
class Ambstoc;
using Amborcc = amb::docheader::TestataEvasione;
using Amborcr = amb::fulfilment::SceltaProgramma;
class Amborca;
using amb::ambsel::Ambsel;

class Program : public amb::program::Skeleton<LavFiles>
{
public:
    // `arguments`: the launch text after the program path (token, company, mode).
    Program(forms::Host& host, vb::Installation install, std::string arguments);

    // Program-wide values of the windows.
    int& codiceazienda = company;
    int primaattivazione = 0;     // 0: the window shown next initialises itself, then sets 1
    int aggiornaelenco = 0;       // 1: an entry was saved, the register lists again when active
    int modoapertura = 0;         // 0: a rows window starts afresh; 1 it keeps its rows
    long lavorazionecorrente = 0; // block of the entry opened from the register
    int16_t codcliente = 0;       // customer of the entry opened, or of the new entry
    int16_t codicechiamante = 0;  // caller code of the selection list, 99 after a pick
    // The 84 lines of the company's PDF settings (line j of entry k at k + 21 j).
    std::array<std::string, 84> impostazionipdf{};
    int tipolayout = 0; // document kind of the grid reader
    // The customer of the return, confirmed in its header.
    long clientescelto = 0;
    // The returns the row choice handed over, written at the rows form's confirmation.
    std::vector<amb::fulfilment::ConsegnaOrdine> consegne;
    // The time stamp of the last goods issue, the DDT's movement link.
    double dataoraregistrazione = 0;

    Amblav& amblav() { return *amblav_; }
    Amborcx& amborcx() { return *amborcx_; }
    Amborcs& amborcs() { return *amborcs_; }
    Amborcz& amborcz() { return *amborcz_; }
    Amborcm& amborcm() { return *amborcm_; }
    Ambstoc& ambstoc() { return *ambstoc_; }
    Ambsel& ambsel() { return *ambsel_; }
    // The report window of register button 3, 4, 6 or 7.
    amb::docreports::DocReport& report(int bottone);
    // The return: its header, row choice and rows form.
    Amborcc& amborcc() { return *amborcc_; }
    Amborcr& amborcr() { return *amborcr_; }
    Amborca& amborca() { return *amborca_; }

private:
    Amblav* amblav_ = nullptr;
    Amborcx* amborcx_ = nullptr;
    Amborcs* amborcs_ = nullptr;
    Amborcz* amborcz_ = nullptr;
    Amborcm* amborcm_ = nullptr;
    Ambstoc* ambstoc_ = nullptr;
    Ambsel* ambsel_ = nullptr;
    std::array<amb::docreports::DocReport*, 4> reports_{};
    Amborcc* amborcc_ = nullptr;
    Amborcr* amborcr_ = nullptr;
    Amborca* amborca_ = nullptr;
};

} // namespace amblav
