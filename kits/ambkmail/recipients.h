#pragma once
// The recipients of a mailing: the customers of the company that pass the main window's
// filters, walked in name-index order, each with the row the recipient grid shows.

#include "common/records/customer.h"
#include "common/records/name_index.h"
#include "platform/vb/archive.h"

#include <string>
#include <vector>

namespace ambkmail {

// The filters as the window's boxes hold them; the fill trims and upper-cases them.
struct Filtri
{
    std::string dal, al; // name bounds, inclusive; empty: no bound
    std::string indirizzo, citta, cap, telefono, partitaiva, codicefiscale, agente, note;
    int regione = 0; // entry of the region list: 0 every region, k the region code k - 1
    bool consumatore = false;    // final consumers only
    bool conEmail = false;       // customers with an e-mail address only
    bool invioDocumenti = false; // customers with the e-mail documents flag only
};

// The filters as the fill compares them.
struct FiltriPronti
{
    explicit FiltriPronti(const Filtri& f);
    std::string dal, al; // upper-cased, Windows-1252 bytes, compared by character code
    std::string indirizzo, citta, cap, telefono, partitaiva, codicefiscale, note;
    std::string agente;
    int regione;
    bool consumatore, conEmail, invioDocumenti;
};

// True when the customer enters the list.
bool entra(const amb::records::RecCliente& c, const FiltriPronti& f);

// One row of the recipient grid.
struct Destinatario
{
    long numero = 0; // record number in the customer archive
    std::string nome1, nome2, indirizzo, citta; // columns 0 .. 3
    bool operator==(const Destinatario&) const = default;
};

// The row of a listed customer: the secondary block when its label flag is "1"; the city
// column is the CAP without blanks, a blank and the city, or the city alone for a CAP whose
// numeric value is 0.
Destinatario rigaDi(const amb::records::RecCliente& c, long numero);

// Walks index entries 1 .. `count` and keeps the customers that pass, at most `limit`.
// An index entry or a customer that cannot be read ends the walk with no recipient, the
// failure in `illeggibile` naming the file ("" when every record was read).
std::vector<Destinatario> elaboradestinatari(vb::Archive<amb::records::RecIndice>& src,
                                             vb::Archive<amb::records::RecCliente>& cli, long count,
                                             const Filtri& filtri, long limit,
                                             std::string& illeggibile);
// The same walk into `out`, whose rows, and their texts' memory, the caller keeps from one walk
// to the next: after it `out` holds the recipients, none after a failure.
void elaboradestinatari(vb::Archive<amb::records::RecIndice>& src,
                        vb::Archive<amb::records::RecCliente>& cli, long count,
                        const Filtri& filtri, long limit, std::vector<Destinatario>& out,
                        std::string& illeggibile);

} // namespace ambkmail
