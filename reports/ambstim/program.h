#pragma once
// The accounting movements list "Elenco movimenti contabili": the journal entries of a period,
// one line per account row, narrowed by the start of the description, by an amount moved and to
// the unbalanced entries, with the debit and credit totals, printed or as a PDF.
//
//   ambstim   the main window: period, filters, the list
//   ambrelo.tot  counters: slot 6 the accounts, slot 13 the journal entries
//   ambrelo.con  the chart of accounts, read for the accounts' descriptions
//   ambrelo.gio  the journal, read

#include "common/reportprogram/report_program.h"

#include <string>

namespace ambstim {

class Ambstim;

extern const amb::reportprogram::ReportValues valori;

class Program : public amb::reportprogram::ReportProgram
{
public:
    Program(forms::Host& host, vb::Installation install, std::string arguments);
    Ambstim& ambstim() { return *ambstim_; }

private:
    Ambstim* ambstim_ = nullptr;
};

} // namespace ambstim
