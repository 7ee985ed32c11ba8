#pragma once
// The fee-note program: its application, installation, the archives it holds open, the values
// its windows hand each other, and its windows. Tests make one over the headless host; main.cpp
// over the Qt host.
//
//     ambtest::HeadlessHost host;
//     ambemp::Program program(host, install, amb::launch::moduleArguments(tokens, 0));
//     program.start();                       // the customer window loads: the whole start-up
//     program.ambemp().bottone[1].click();   // a new fee note for the customer shown

#include "common/program/skeleton.h"
#include "sales/ambemp/fee_files.h"

#include <cstdint>

namespace amb::ambsel {
class Ambsel;
}

namespace ambemp {

class Ambemp;
using amb::ambsel::Ambsel;

// Document kinds (tipodoc).
inline constexpr int16_t tipoParcella = 0;
inline constexpr int16_t tipoNotaCredito = 1;
inline constexpr int16_t tipoProforma = 2;

// The values every window of the program reads and writes, for the whole run.
struct Condivisi
{
    int16_t tipodoc = 0;  // tipoParcella, tipoNotaCredito, tipoProforma
    long numcliente = 0;  // customer record of the document being issued
    long numcliente2 = 0; // the same record number, kept for the rows file
    int16_t passo = 0;    // the step the body window acts on at its next activation
    int16_t attivato = 0; // 0: the next activation of the window shown runs its set-up
    // Caller of the customer selection list: 5 while it is open from the customer window, 99
    // after a pick, 0 when idle.
    int16_t chiamante = 0;
};

class Program : public amb::program::Skeleton<FeeFiles>
{
public:
    // `arguments`: the launch text after the program path (token, company, mode).
    Program(forms::Host& host, vb::Installation install, std::string arguments);

    Condivisi condivisi;
    int& azienda = company;

    Ambemp& ambemp() { return *ambemp_; }
    Ambsel& ambsel() { return *ambsel_; }

private:
    Ambemp* ambemp_ = nullptr;
    Ambsel* ambsel_ = nullptr;
};

} // namespace ambemp
