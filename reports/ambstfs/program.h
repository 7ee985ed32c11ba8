#pragma once
// The suppliers' invoice cards "Schede fornitori": the invoice cards window fed the suppliers'
// side.
//
//   ambstfs      the main window
//   ambrelo.tot  counters: slots 2, 10
//   ambrelo.for, .srf  the suppliers and their name index
//   ambrelo.ftr, .f2r  the received invoices

#include "common/reportprogram/invoice_cards.h"

#include <string>

namespace ambstfs {

extern const amb::reportprogram::ReportValues valori;

class Program : public amb::reportprogram::SideProgram<amb::reportprogram::InvoiceCardsWindow,
                                                       amb::reportprogram::InvoiceCardSide>
{
public:
    Program(forms::Host& host, vb::Installation install, std::string arguments);
    amb::reportprogram::InvoiceCardsWindow& ambstfs() { return window(); }
};

} // namespace ambstfs
