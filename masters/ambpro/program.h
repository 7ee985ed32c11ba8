#pragma once
// The products program: its application, installation, the archives it holds open, the
// program-wide values its windows hand each other and its forms. Tests make one over the
// headless host; main.cpp over the Qt host.
//
//     ambtest::HeadlessHost host;
//     ambpro::Program program(host, install, amb::launch::moduleArguments(tokens, 0));
//     program.start();                      // the product form loads: the whole start-up
//     program.ambpro().bottone[1].click();  // the composition sheet of the article on show

#include "common/program/skeleton.h"
#include "masters/ambpro/costing.h"
#include "masters/ambpro/product_files.h"

#include <cstdint>
#include <string>

namespace amb::ambsel {
class Ambsel;
}

namespace ambpro {

class Ambpro;
class Ambproc;
class Ambprov;
using amb::ambsel::Ambsel;

// The product form's caller code for the selection list.
inline constexpr int16_t codiceAmbpro = 2;

class Program : public amb::program::Skeleton<ProductFiles>
{
public:
    // `arguments`: the launch text after the program path (token, company, mode).
    Program(forms::Host& host, vb::Installation install, std::string arguments);

    // --- Program-wide values ---
    int& ditta = company;
    int16_t chiamante = 0;
    int16_t numarticolo = 0;  // the article whose sheet or usage is asked for
    int16_t duplicazione = 0; // the article picked as the source of a duplication
    // The recalculation panel's choices, kept until the program ends.
    CostingOptions costing;

    // --- Forms ---
    Ambpro& ambpro() { return *ambpro_; }
    Ambproc& ambproc() { return *ambproc_; }
    Ambprov& ambprov() { return *ambprov_; }

private:
    Ambpro* ambpro_ = nullptr;
    Ambproc* ambproc_ = nullptr;
    Ambprov* ambprov_ = nullptr;
};

} // namespace ambpro
