#pragma once
// The account ledgers program "Mastrini": the journal movements of a range of accounts over a
// period, with the carry-forward, the running balance and the totals of each, in the grid and
// printed per account or as the grid.
//
//   ambstis   the main window: period, carry-forward start, account range, the ledgers
//   ambrelo.tot  counters: slot 6 the accounts, slot 13 the journal entries
//   ambrelo.con  the chart of accounts, read
//   ambrelo.gio  the journal, read

#include "common/reportprogram/report_program.h"

#include <string>

namespace ambstis {

class Ambstis;

extern const amb::reportprogram::ReportValues valori;

class Program : public amb::reportprogram::ReportProgram
{
public:
    Program(forms::Host& host, vb::Installation install, std::string arguments);
    Ambstis& ambstis() { return *ambstis_; }

private:
    Ambstis* ambstis_ = nullptr;
};

} // namespace ambstis
