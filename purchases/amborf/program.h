#pragma once
// The supplier-order program: its application, installation, the archives it holds open, the
// values its windows hand each other and its windows. Tests make one over the headless host;
// main.cpp over the Qt host.
//
//     ambtest::HeadlessHost host;
//     amborf::Program program(host, install, amb::launch::moduleArguments(tokens, 0));
//     program.start();                    // the register loads: the whole start-up
//     program.amborc().elenco_Click();    // opens the order of the clicked row

#include "common/docreports/docreports.h"
#include "common/fulfilment/order_choice.h"
#include "common/orders/order_windows.h"
#include "common/program/skeleton.h"
#include "purchases/amborf/order_files.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace amb::ambsel {
class Ambsel;
}

namespace amborf {

class Amborc;
class Amborcc;
using Amborcr = amb::fulfilment::SceltaProgramma;
class Amborca;
class Amborcx;
class Amborcs;
class Amborcz;
class Amborcm;
using amb::ambsel::Ambsel;

class Program : public amb::program::Skeleton<OrderFiles>, public amb::orders::ValoriOrdini
{
public:
    // `arguments`: the launch text after the program path (token, company, mode).
    Program(forms::Host& host, vb::Installation install, std::string arguments);

    // Program-wide values of the order windows beside ValoriOrdini (`codcliente` is the
    // supplier).
    int& codiceazienda = company;
    // The supplier of the goods receipt, confirmed in its header.
    long fornitorescelto = 0;
    // The receipts the choice of rows handed over, written at the rows form's confirmation.
    std::vector<amb::fulfilment::ConsegnaOrdine> consegne;

    // The register.
    Amborc& amborc() { return *amborc_; }
    // The values and windows the order windows hand each other.
    amb::orders::FinestreOrdini finestreOrdini();
    // The new order's header and rows, the stored order's rows and its change of supplier.
    Amborcx& amborcx() { return *amborcx_; }
    Amborcs& amborcs() { return *amborcs_; }
    Amborcz& amborcz() { return *amborcz_; }
    Amborcm& amborcm() { return *amborcm_; }

    // The goods receipt: its header, choice of rows and rows form.
    Amborcc& amborcc() { return *amborcc_; }
    Amborcr& amborcr() { return *amborcr_; }
    Amborca& amborca() { return *amborca_; }

    // The report window of register button 3 (list) to 7 (article cards); the order schedule
    // (button 4) and the article cards as their own windows.
    amb::docreports::DocReport& report(int bottone);
    amb::docreports::AmbstosOrdini& scadenziario();
    amb::docreports::Ambstoa& schedeArticoli();

private:
    Amborc* amborc_ = nullptr;
    std::array<amb::docreports::DocReport*, 5> reports_{};
    // The report windows read the suppliers through their own reader and walk the supplier
    // name index: no customer archive is opened, this one stays closed and is never read.
    vb::Archive<amb::records::RecCliente> nessunCliente_{err()};
    Amborcc* amborcc_ = nullptr;
    Amborcr* amborcr_ = nullptr;
    Amborca* amborca_ = nullptr;
    Amborcx* amborcx_ = nullptr;
    Amborcs* amborcs_ = nullptr;
    Amborcz* amborcz_ = nullptr;
    Amborcm* amborcm_ = nullptr;
};

} // namespace amborf
