#pragma once
// The suppliers' account cards "Schede contabili fornitori": the account cards window fed the
// suppliers' side.
//
//   ambstif      the main window
//   ambrelo.tot  counters: slots 2, 10, 13
//   ambrelo.for, .srf  the suppliers and their name index
//   ambrelo.ftr, .f2r  the received invoices
//   ambrelo.gio  the journal

#include "common/reportprogram/account_cards.h"

#include <string>

namespace ambstif {

extern const amb::reportprogram::ReportValues valori;

class Program : public amb::reportprogram::SideProgram<amb::reportprogram::AccountCardsWindow,
                                                       amb::reportprogram::CardSide>
{
public:
    Program(forms::Host& host, vb::Installation install, std::string arguments);
    amb::reportprogram::AccountCardsWindow& ambstif() { return window(); }
};

} // namespace ambstif
