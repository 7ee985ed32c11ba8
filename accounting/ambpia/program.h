#pragma once
// The chart-of-accounts program: its application, installation, the archives it holds open,
// the account handed to the ledger card and its windows. Tests make one over the headless
// host; main.cpp over the Qt host.
//
//     ambtest::HeadlessHost host;
//     ambpia::Program program(host, install, amb::launch::moduleArguments(tokens, 0));
//     program.start();                 // the chart list loads: the whole start-up
//     program.ambpia().caricapiano();

#include "accounting/ambpia/chart_files.h"
#include "common/program/skeleton.h"

#include <string>

namespace amb::ambstis {
class Ambstis;
}

namespace ambpia {

class Ambpia;

class Program : public amb::program::Skeleton<ChartFiles>
{
public:
    // `arguments`: the launch text after the program path (token, company, mode).
    Program(forms::Host& host, vb::Installation install, std::string arguments);

    // The account the ledger card shows: its eight-digit code and trimmed description.
    std::string codconto;
    std::string desconto;

    Ambpia& ambpia() { return *ambpia_; }
    amb::ambstis::Ambstis& ambstis() { return *ambstis_; }

private:
    Ambpia* ambpia_ = nullptr;
    amb::ambstis::Ambstis* ambstis_ = nullptr;
};

} // namespace ambpia
