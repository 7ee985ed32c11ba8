#pragma once
// The account codes check of the suppliers "Controllo codici contabili fornitori": each of a name
// range with the account code its record names and the chart's description of it, sorted and
// printed.
//
//   ambrelo.tot  counters: slot 6 the accounts, slot 2 the suppliers
//   ambrelo.for, ambrelo.srf  the suppliers and their name index, read
//   ambrelo.con  the chart of accounts, read

#include "common/codescheck/codes_check.h"
#include "common/reportprogram/report_program.h"

#include <string>

namespace ambstfk {

extern const amb::reportprogram::ReportValues valori;

class Program : public amb::reportprogram::ReportProgram
{
public:
    Program(forms::Host& host, vb::Installation install, std::string arguments);
    amb::codescheck::CodesCheck& ambstfk() { return *window_; }

private:
    amb::codescheck::CodesCheck* window_ = nullptr;
};

} // namespace ambstfk
