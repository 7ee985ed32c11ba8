#pragma once
// The gathering run `elaboraspesometro`: the documents of the data year taken from the
// archives of the company in use and, when given, of the second company, into the list the
// grid shows. Analytic form: frames FE, NE (issued invoices, credit notes), FR, NR (received),
// each followed by the second company's documents of the same frame in a section of its own
// ("ANNO PREC"), then DF (fiscal receipts of the company in use). Aggregated form: one FA
// section, a row per counterpart gathering the issued and received invoices of both companies
// (matched by tax code or VAT number in capitals without outer blanks), then SA, the receipts
// per customer.
//
// A document is taken when its mark `spesometro` is "1", the first four characters of its
// registration date equal the data year and it is not deleted; the analytic passes also ask
// its kind (invoice, credit note). Its amount is the taxable amount plus the exempt amounts of
// the lines whose exemption code is not excluded for its side, and for a receipt the VAT too.
// The aggregated sums are kept as numbers while the rows are built and written once at the
// end.

#include "common/printing/settings.h"
#include "tax/ambdope/dope_files.h"
#include "tax/ambdope/elenco.h"
#include "common/archives/communication_exclusions.h"

namespace ambdope {

using amb::archives::Esclusioni;
using amb::archives::Lato;

struct Raccolta
{
    CompanyArchives& corrente;
    CompanyArchives* precedente = nullptr; // the second company, while `prec` is ticked
    int anno = 0;                          // the data year
    Esclusioni esclusi;
    const amb::printing::Settings& settings;
    bool aggregata = false;
};

// Fills `out` anew. A list longer than the grid holds stops at the grid's last row and is
// marked cut. False when a file could not be read (the archive's Err names it): `out` then
// holds only the heading row, never a part of the year taken for the whole.
bool elaboraspesometro(const Raccolta& in, Elenco& out);

// The rental letter of a document's rental code: "A" to "E" for 1 to 5, none for any other.
std::string letteraNoleggio(const std::string& tiponoleggio);

} // namespace ambdope
