#pragma once
// The customers' invoice cards "Schede clienti": the invoice cards window fed the customers' side.
//
//   ambstcs      the main window
//   ambrelo.tot  counters: slots 1, 7
//   ambrelo.cli, .src  the customers and their name index
//   ambrelo.fte, .f2e  the issued invoices

#include "common/reportprogram/invoice_cards.h"

#include <string>

namespace ambstcs {

extern const amb::reportprogram::ReportValues valori;

class Program : public amb::reportprogram::SideProgram<amb::reportprogram::InvoiceCardsWindow,
                                                       amb::reportprogram::InvoiceCardSide>
{
public:
    Program(forms::Host& host, vb::Installation install, std::string arguments);
    amb::reportprogram::InvoiceCardsWindow& ambstcs() { return window(); }
};

} // namespace ambstcs
