#pragma once
// The archives the withholding program holds open (`apriarchiviracc`): the counters, the
// customers or suppliers with their name index, the chart, the issued or received invoices
// with their second parts and the journal of the company, and, while `prec` is ticked, the
// counters, parties and invoices of the company holding the previous year. A missing file is
// created empty by its open; a file that cannot be opened stays closed and reads through it
// fail. Every window of the program reads this one set.

#include "common/archives/counters_file.h"
#include "common/records/account.h"
#include "common/records/customer.h"
#include "common/records/invoice.h"
#include "common/records/journal.h"
#include "common/records/name_index.h"
#include "common/records/supplier.h"
#include "platform/vb/archive.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"

#include <optional>

namespace ambkracc {

// Which invoices the set holds (`tipoanalisi`, the main window's `Combo1`).
enum class TipoAnalisi : int {
    Emesse = 0,
    Ricevute = 1,
};

// The counters, parties and invoices of one company, of the kind the set holds.
struct InvoiceSet
{
    explicit InvoiceSet(vb::Err& e) : tot(e), cli(e), forn(e), ft(e), f2(e) {}
    void open(const vb::Installation& install, int company, TipoAnalisi tipo);
    void close();

    TipoAnalisi tipo = TipoAnalisi::Ricevute;
    amb::archives::CountersFile tot;            // 15 (16): slots 6, 7, 10, 13
    vb::Archive<amb::records::RecCliente> cli;    // 1 (3) while issued invoices are analysed
    vb::Archive<amb::records::RecFornitore> forn; // 1 (3) while received invoices are
    vb::Archive<amb::records::RecFattura> ft;     // 7 (17): ambrelo.fte or ambrelo.ftr
    vb::Archive<amb::records::RecFattura2> f2;    // 8 (18): ambrelo.f2e or ambrelo.f2r
};

struct RaccFiles
{
    explicit RaccFiles(vb::Err& e) : corrente(e), src(e), con(e), gio(e), precedente(e) {}
    // The set of received invoices of the company (the program's start).
    void open(const vb::Installation& install, int company)
    {
        open(install, company, TipoAnalisi::Ricevute, std::nullopt);
    }
    // The set of `tipo` of the company and, when given, of the previous-year company.
    void open(const vb::Installation& install, int company, TipoAnalisi tipo,
              std::optional<int> prec);
    void close();

    InvoiceSet corrente;
    vb::Archive<amb::records::RecIndice> src; // 2: ambrelo.src or ambrelo.srf
    vb::Archive<amb::records::RecConto> con;     // 5
    vb::Archive<amb::records::RecMovimento> gio; // 9
    InvoiceSet precedente;                       // 16, 3, 17, 18 while `prec` is ticked
    // The previous-year company whose set is open; none while `prec` is unticked.
    std::optional<int> aziendaprec;
};

} // namespace ambkracc
