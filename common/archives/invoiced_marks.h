#pragma once
// The invoiced mark of a transport document (`fatturato` 1) or of a fiscal receipt
// (`notacredito` 0: no longer to be invoiced) names the issued invoice that set it: the
// invoice's stamp as text (marcaFattura), in bytes the other programs keep as they find them
// (the DDT's text at offset 12, the receipt's text at offset 463). The invoice's save sets the
// marks while it holds the lock of counters slot 7, once its two records lie past the count
// with their stamp and its rows file is in place, and raises the count after them. So a mark
// whose stamp no counted invoice carries is a lost save's:
//
//   - the next save of an issued invoice finds that save's header past the count and takes its
//     marks off before writing over its place (rimettiSegniPersi, from salvaNuova);
//   - the accounting check names every mark left so (segniSenzaFattura), for a person to make
//     the bill: one whose lost save the next save could not find.
//
// A mark without a stamp was set by hand or by an earlier build, or its invoice left with an
// annual reset (senzaMarca): it names no save.

#include "common/archives/counters_file.h"
#include "common/records/ddt.h"
#include "common/records/invoice.h"
#include "platform/vb/installation.h"

#include <functional>
#include <string>
#include <vector>

namespace amb::archives {

// The text an invoiced mark carries for the invoice of stamp `stamp`: the stamp with nine
// decimals ("45366.430902778"), which tells apart any two seconds; "" for stamp 0.
std::string marcaFattura(double stamp);

// The DDT marked invoiced by the invoice of `stamp`.
void segnaDdt(records::RecDdt& d, double stamp);
// The receipt marked invoiced (no longer to be invoiced) by the invoice of `stamp`.
void segnaRicevuta(records::RecFattura& r, double stamp);

// Whether the DDT or receipt carries an invoiced mark naming the invoice of `stamp`.
bool segnatoDa(const records::RecDdt& d, double stamp);
bool segnataDa(const records::RecFattura& r, double stamp);

// The stamp text of the invoiced mark of the DDT or receipt, as marcaFattura wrote it: "" when
// it is not marked invoiced or its mark names no invoice.
std::string marcaDi(const records::RecDdt& d);
std::string marcaDi(const records::RecFattura& r);

// The DDT or receipt kept marked invoiced, its mark's stamp taken off: what the annual reset
// leaves of a mark whose invoice it removed, so that the mark names no lost save.
void senzaMarca(records::RecDdt& d);
void senzaMarca(records::RecFattura& r);

struct SegniRimessi
{
    long ddt = 0;       // DDT whose mark was taken off
    long ricevute = 0;  // receipts whose mark was taken off
    std::string failed; // the file that could not be locked, read or written
    explicit operator bool() const { return failed.empty(); }
};

// Takes off the invoiced marks that name the invoice of `stamp`, a save lost by a crash: the
// DDT among records 1 .. count of slot 12 of "ambrelo.bol" become not invoiced again, the
// receipts among 1 .. count of slot 8 of "ambrelo.ric" to be invoiced again, their mark's text
// emptied; each record read again and written under its lock. `pathOf` gives a company file by
// name; a missing file holds no mark. Called under the lock of slot 7, where no save that marks
// runs. A file that cannot be read or written stops the work and is named in `failed`.
SegniRimessi rimettiSegniPersi(CountersFile& tot,
                               const std::function<std::string(const std::string&)>& pathOf,
                               double stamp);

// A DDT or a receipt marked invoiced by an invoice that no counted issued invoice is.
struct SegnoSenzaFattura
{
    long record = 0;
    bool ricevuta = false;
    std::string documento; // "Documento di trasporto n. 12 del 05/03/2015", "Ricevuta fiscale n. 4"
};

struct SegniSenzaFattura
{
    std::vector<SegnoSenzaFattura> found;
    std::string unreadable; // the file that could not be read: the check stops there
    // The Italian text that names each document found, or the file that could not be read;
    // empty when there is nothing to say.
    std::string message() const;
};

// Reads the stamps of the issued invoices 1 .. count of slot 7, then the DDT of slot 12 and the
// receipts of slot 8 of company `company`: each marked invoiced with a stamp that none of those
// invoices carries is named. The files are opened here for reading; a missing one holds nothing.
SegniSenzaFattura segniSenzaFattura(const vb::Installation& install, int company);

} // namespace amb::archives
