#pragma once
// The supplier program: its application, installation, the archives it holds open, the
// program-wide values its windows hand each other and its forms. Tests make one over the
// headless host; main.cpp over the Qt host.
//
//     ambtest::HeadlessHost host;
//     ambfor::Program program(host, install, amb::launch::moduleArguments(tokens, 0));
//     program.start();                      // the supplier window loads: the whole start-up
//     program.ambfor().bottone[1].click();  // new supplier
//
// Forms:
//   ambfor   "Gestione archivio fornitori": browse, search, enter, change, duplicate, delete
//            and recover suppliers, reorder the index, copy a supplier into the customers
//   ambsel   "Selezione fornitore": the suppliers whose name holds the typed text, to pick one
//   ambclis  "Elenco fatture": the supplier's received invoices with their payment terms and
//            totals, printed or as a PDF, a stored PDF copy opened
//   ambclis2 "Elenco fatture": the same invoices with their rows, printed, opened from ambclis
//   ambstis  "Mastrini": the ledger card of the supplier's account
//   ambinc   "Gestione pagamenti fatture ricevute": the supplier's received invoices with what
//            is still to pay, the way into the payment form ambinca and its entry ambincc
//   ambclii  "Importazione fornitori": suppliers read from a text file by a field map, a test
//            run listed in ambclie "Elenco fornitori da importare"
// Archives held open (company folder): ambrelo.tot counters, ambrelo.for suppliers,
// ambrelo.srf their name index, ambrelo.con chart of accounts, ambrelo.ftr and ambrelo.f2r
// received invoices, ambrelo.orf supplier orders, ambrelo.mag warehouse movements. The
// customers `ambrelo.cli` and `ambrelo.src` are opened only while a supplier is copied.

#include "common/ambinc/host.h"
#include "common/program/skeleton.h"
#include "masters/ambfor/supplier_files.h"
#include "masters/ambfor/supplier_import.h"

#include <cstdint>
#include <string>

namespace amb::ambnote {
class Ambnote;
}
namespace amb::ambstis {
class Ambstis;
}

namespace ambfor {

class Ambfor;
class Ambclis;
class Ambclis2;
class Ambclii;
class Ambclie;
using namespace amb::ambinc::windows;
using amb::ambstis::Ambstis;

// The supplier window's caller code for the selection list.
inline constexpr int16_t codiceAmbfor = 1;

class Program : public amb::program::Skeleton<SupplierFiles>,
                public amb::ambinc::PaymentWindowsOwner
{
public:
    Program(forms::Host& host, vb::Installation install, std::string arguments);

    // --- Program-wide values ---
    int& ditta = company; // `aziendacorrente`: company code from the launch line
    long numrecord = 0;   // supplier record handed to the cards and the notes editor
    std::string codconto; // account handed to the ledger card, and its description
    std::string desconto;
    ImportState importState; // the import window's map and values, kept for the whole run
    // The invoice list and the payment forms: the supplier whose invoices are listed, the
    // invoice handed to the payment form and its archive set (0 own, 1 the other company's),
    // 1 when a stored payment asks the list to reload, 0 when the payment form is to load
    // the invoice at its next activation, and the installed chart of accounts and cash book.
    long numfornitore = 0;
    long numfattura = 0;
    int archivioprec = 0;
    int aggiornalista = 0;
    int fatturaletta = 0;
    int generalLedger = 0;
    int cashBook = 0;

    // --- Forms ---
    Ambfor& ambfor() { return *ambfor_; }
    Ambclis& ambclis() { return *ambclis_; }
    Ambclis2& ambclis2() { return *ambclis2_; }
    Ambstis& ambstis() { return *ambstis_; }
    Ambclii& ambclii() { return *ambclii_; }
    Ambclie& ambclie() { return *ambclie_; }
    amb::ambnote::Ambnote& ambnote() { return *ambnote_; }

private:
    Ambfor* ambfor_ = nullptr;
    Ambclis* ambclis_ = nullptr;
    Ambclis2* ambclis2_ = nullptr;
    Ambstis* ambstis_ = nullptr;
    Ambclii* ambclii_ = nullptr;
    Ambclie* ambclie_ = nullptr;
    amb::ambnote::Ambnote* ambnote_ = nullptr;
};

} // namespace ambfor
