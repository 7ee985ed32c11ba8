#pragma once
// The cash movements list "Elenco movimenti di cassa": the receipts and payments of cash and of
// the company's banks that the cash book stores in the journal (entries of kind 100), over a
// period, with the opening balance, the totals and the balance, printed or as a PDF.
//
//   ambstin   the main window: period, carry-forward start, filters, the list
//   ambrelo.tot  counters: slot 6 the accounts, slot 13 the journal entries
//   ambrelo.con  the chart of accounts, read for the customer's or supplier's name
//   ambrelo.gio  the journal, read
//   ambrelo.tab  the counter-part texts and the banks, read at the start

#include "common/reportprogram/report_program.h"

#include <string>

namespace ambstin {

class Ambstin;

extern const amb::reportprogram::ReportValues valori;

class Program : public amb::reportprogram::ReportProgram
{
public:
    Program(forms::Host& host, vb::Installation install, std::string arguments);
    Ambstin& ambstin() { return *ambstin_; }

private:
    Ambstin* ambstin_ = nullptr;
};

} // namespace ambstin
