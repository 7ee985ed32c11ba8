#pragma once
// The customers' account cards "Schede contabili clienti": the account cards window fed the
// customers' side.
//
//   ambstic      the main window
//   ambrelo.tot  counters: slots 1, 7, 13
//   ambrelo.cli, .src  the customers and their name index
//   ambrelo.fte, .f2e  the issued invoices
//   ambrelo.gio  the journal

#include "common/reportprogram/account_cards.h"

#include <string>

namespace ambstic {

extern const amb::reportprogram::ReportValues valori;

class Program : public amb::reportprogram::SideProgram<amb::reportprogram::AccountCardsWindow,
                                                       amb::reportprogram::CardSide>
{
public:
    Program(forms::Host& host, vb::Installation install, std::string arguments);
    amb::reportprogram::AccountCardsWindow& ambstic() { return window(); }
};

} // namespace ambstic
