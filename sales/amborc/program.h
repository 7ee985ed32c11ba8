#pragma once
// The customer-order program: its application, installation, the archives it holds open, the
// values its windows hand each other and its windows. Tests make one over the headless host;
// main.cpp over the Qt host.
//
//     ambtest::HeadlessHost host;
//     amborc::Program program(host, install, amb::launch::moduleArguments(tokens, 0));
//     program.start();                    // the register loads: the whole start-up
//     program.amborc().elenco_Click();    // opens the order of the clicked row

#include "common/docedit/document_files.h"
#include "common/docreports/docreports.h"
#include "common/fulfilment/order_choice.h"
#include "common/orders/order_windows.h"
#include "common/program/skeleton.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace amb::ambsel {
class Ambsel;
}
namespace amb::docheader {
class RigheEvasione;
}
namespace amb::ambpref {
class SceltaPreventivo;
}

namespace amborc {

using OrderFiles = amb::docedit::DocumentFiles;

class Amborc;
class Amborcx;
class Amborcs;
class Amborcm;
class Amborcz;
class Amborcc;
using Amborcr = amb::fulfilment::SceltaProgramma;
using Amborca = amb::docheader::RigheEvasione;
using amb::ambsel::Ambsel;

// A delivery taken in the open rows window: row `riga` of order block `blocco`.
using amb::fulfilment::ConsegnaOrdine;

class Program : public amb::program::Skeleton<OrderFiles>, public amb::orders::ValoriOrdini
{
public:
    // `arguments`: the launch text after the program path (token, company, mode).
    Program(forms::Host& host, vb::Installation install, std::string arguments);

    // Program-wide values of the order windows beside ValoriOrdini (`codcliente` is the
    // customer; `modoapertura` 99 is the return from the quote import list).
    int& codiceazienda = company;
    long preventivoscelto = 0; // quote picked for import, 0 none
    int tipolayout = 0;        // document kind of the grid reader
    // The customer of the fulfilment, confirmed in its header.
    long clientescelto = 0;
    // The deliveries the open rows window handed over, written at the confirmation.
    std::vector<ConsegnaOrdine> consegne;
    // The time stamp of the last goods issue, the DDT's movement link.
    double dataoraregistrazione = 0;

    Amborc& amborc() { return *amborc_; }
    // The values and windows the order windows hand each other.
    amb::orders::FinestreOrdini finestreOrdini();
    Amborcx& amborcx() { return *amborcx_; }
    Amborcs& amborcs() { return *amborcs_; }
    Amborcz& amborcz() { return *amborcz_; }
    Amborcm& amborcm() { return *amborcm_; }
    // The fulfilment: its header, open rows and rows form.
    Amborcc& amborcc() { return *amborcc_; }
    Amborcr& amborcr() { return *amborcr_; }
    Amborca& amborca() { return *amborca_; }
    // The customer's quotes whose lines a new order takes.
    amb::ambpref::SceltaPreventivo& amborcb() { return *amborcb_; }
    // The report window of register button 3 (list) to 7 (article cards).
    amb::docreports::DocReport& report(int bottone);

private:
    Amborc* amborc_ = nullptr;
    Amborcx* amborcx_ = nullptr;
    Amborcs* amborcs_ = nullptr;
    Amborcz* amborcz_ = nullptr;
    Amborcm* amborcm_ = nullptr;
    Amborcc* amborcc_ = nullptr;
    Amborcr* amborcr_ = nullptr;
    Amborca* amborca_ = nullptr;
    amb::ambpref::SceltaPreventivo* amborcb_ = nullptr;
    std::array<amb::docreports::DocReport*, 5> reports_{};
};

// The answer of every function this version does not carry yet.
using amb::program::nonDisponibile;

} // namespace amborc
