#pragma once
// The account codes check of the customers "Controllo codici contabili clienti": each of a name
// range with the account code its record names and the chart's description of it, sorted and
// printed.
//
//   ambrelo.tot  counters: slot 6 the accounts, slot 1 the customers
//   ambrelo.cli, ambrelo.src  the customers and their name index, read
//   ambrelo.con  the chart of accounts, read

#include "common/codescheck/codes_check.h"
#include "common/reportprogram/report_program.h"

#include <string>

namespace ambstck {

extern const amb::reportprogram::ReportValues valori;

class Program : public amb::reportprogram::ReportProgram
{
public:
    Program(forms::Host& host, vb::Installation install, std::string arguments);
    amb::codescheck::CodesCheck& ambstck() { return *window_; }

private:
    amb::codescheck::CodesCheck* window_ = nullptr;
};

} // namespace ambstck
