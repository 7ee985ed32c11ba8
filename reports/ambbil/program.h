#pragma once
// The balance program "Bilancio contabile": the trial balance, the balance sheet, the income
// statement and the inventory statement of a period, by groups, ledgers or accounts, from the
// period debit and credit of each account, which it recomputes from the journal.
//
//   ambbil       the main window: statement, period, level, amounts and options; the grid
//   ambrelo.tot  counters: slot 13 the journal entries, slot 6 the accounts
//   ambrelo.con  the chart of accounts: the period debit and credit written, the rest read
//   ambrelo.mas  the names of the groups and ledgers, read
//   ambrelo.gio  the journal, read by the recomputation
//   ambrelo.tab  the code tables: the customers' and suppliers' ledgers

#include "common/reportprogram/report_program.h"

#include <string>

namespace ambbil {

class Ambbil;

extern const amb::reportprogram::ReportValues valori;

class Program : public amb::reportprogram::ReportProgram
{
public:
    Program(forms::Host& host, vb::Installation install, std::string arguments);
    Ambbil& ambbil() { return *ambbil_; }

private:
    Ambbil* ambbil_ = nullptr;
};

} // namespace ambbil
