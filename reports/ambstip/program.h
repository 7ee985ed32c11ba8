#pragma once
// The chart of accounts listing "Piano dei conti": the groups, ledgers and accounts of the chart
// as an outline by group, or the accounts as a flat list sorted on code or description, with or
// without the customers and suppliers, printed or as a PDF.
//
//   ambstip   the main window: level, order, exclusion, the list
//   ambrelo.tot  counters: slot 6 the accounts
//   ambrelo.con  the chart of accounts, read
//   ambrelo.mas  the names of groups and ledgers, read
//   ambrelo.tab  the customers' and suppliers' ledgers, read at the start

#include "common/reportprogram/report_program.h"

#include <string>

namespace ambstip {

class Ambstip;

extern const amb::reportprogram::ReportValues valori;

class Program : public amb::reportprogram::ReportProgram
{
public:
    Program(forms::Host& host, vb::Installation install, std::string arguments);
    Ambstip& ambstip() { return *ambstip_; }

private:
    Ambstip* ambstip_ = nullptr;
};

} // namespace ambstip
