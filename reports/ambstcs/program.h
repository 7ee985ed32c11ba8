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

class Program : public amb::reportprogram::ReportProgram
{
public:
    Program(forms::Host& host, vb::Installation install, std::string arguments);
    amb::reportprogram::InvoiceCardsWindow& ambstcs() { return *window_; }

private:
    amb::reportprogram::InvoiceCardsWindow* window_ = nullptr;
};

} // namespace ambstcs
