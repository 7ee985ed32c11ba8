#pragma once
// The supplier-order program: its application, installation, the archives it holds open, the
// values its windows hand each other and its windows. Tests make one over the headless host;
// main.cpp over the Qt host.
//
//     ambtest::HeadlessHost host;
//     amborf::Program program(host, install, amb::launch::moduleArguments(tokens, 0));
//     program.start();                    // the register loads: the whole start-up
//     program.amborc().elenco_Click();    // opens the order of the clicked row

#include "common/orders/order_windows.h"
#include "common/program/skeleton.h"
#include "purchases/amborf/order_files.h"

#include <array>
#include <cstdint>
#include <string>

namespace amb::ambsel {
class Ambsel;
}

namespace amborf {

class Amborc;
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

    // The register.
    Amborc& amborc() { return *amborc_; }
    // The values and windows the order windows hand each other.
    amb::orders::FinestreOrdini finestreOrdini();
    // The supplier list ("Selezione fornitore").
    Ambsel& ambsel() { return *ambsel_; }
    // The new order's header and rows, the stored order's rows and its change of supplier.
    Amborcx& amborcx() { return *amborcx_; }
    Amborcs& amborcs() { return *amborcs_; }
    Amborcz& amborcz() { return *amborcz_; }
    Amborcm& amborcm() { return *amborcm_; }

private:
    Amborc* amborc_ = nullptr;
    Amborcx* amborcx_ = nullptr;
    Amborcs* amborcs_ = nullptr;
    Amborcz* amborcz_ = nullptr;
    Amborcm* amborcm_ = nullptr;
    Ambsel* ambsel_ = nullptr;
};

} // namespace amborf
