#pragma once
// The collections program `ambinc` ("Gestione incassi fatture emesse") and the payments
// program `ambpag` ("Gestione pagamenti fatture ricevute"): one program told apart by its side.
// Tests make one over the headless host; each main.cpp over the Qt host.
//
//     ambinc   the invoice list of the company, its main window: the view, the sort, the
//              instalments of an invoice, the uncovered invoices of another company
//     ambinca  the collection (payment) of the chosen invoice, stored on its records
//     ambincc  the journal entry of the stored collection, proposed, corrected and posted
//
// Archives (PaymentFiles): counters, customers (suppliers) with their index, chart, invoices
// and their second records of the company; the other company's set is the list's own.
//
//     amb::incpag::Program program(host, install, arguments, amb::payments::Side::Payments);
//     program.start();   // the list loads: the launch check, the archives, the first fill

#include "common/ambinc/host.h"
#include "common/incpag/payment_files.h"
#include "common/payments/variant.h"
#include "common/program/skeleton.h"

#include <string>

namespace amb::incpag {

class Program : public program::Skeleton<PaymentFiles>, public ambinc::PaymentWindowsOwner
{
public:
    // `arguments`: the launch text after the program path (token, company, mode).
    Program(forms::Host& host, vb::Installation install, std::string arguments,
            payments::Side side);

    const payments::Side side;
    // The values the three windows hand each other (see ambinc::PaymentValues).
    long numscelto = 0;
    long cliscelto = 0;
    int tiposcelto = 0;
    int ricaricalista = 0;
    int loadFlag = 0;
    int generalLedger = 0;
    int cashBook = 0;

private:
    // The launch check, then the company's settings and archives; false when ending.
    bool startList();
};

} // namespace amb::incpag
