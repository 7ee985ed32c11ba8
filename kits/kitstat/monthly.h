#pragma once
// The monthly sums of the statistics kits: the issued invoices of the customers, the received
// invoices of the suppliers and the customer issues of the warehouse, each one pass over the
// archives of one company (the working one or the comparison one) that adds what passes the
// filters to the month of its date.
//
//     StatArchives set(err);
//     set.open(install, company, Tipo::Clienti);     // what is missing reads as empty
//     Mesi mesi;
//     std::string failed = sommaFatture(set, filtro, mesi);   // the file that could not be read
//
// Only the members a sum needs are decoded; the second record of an invoice is read in runs
// beside its header; each customer, supplier or article is read once per pass. A party or
// article record number that addresses no record (0, or past the count of its archive) has no
// data to filter on: the document is dropped by any filter on that record, and counts when no
// such filter is on.

#include "common/records/article.h"
#include "common/records/counters.h"
#include "common/records/customer.h"
#include "common/records/invoice.h"
#include "common/records/movement.h"
#include "common/records/supplier.h"
#include "platform/vb/archive.h"
#include "platform/vb/installation.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace amb::kitstat {

// What a statistics program compares.
enum class Tipo {
    Clienti,   // issued invoices, customers
    Fornitori, // received invoices, suppliers
    Magazzino, // customer issues of the warehouse
};

// Sums of months 1 .. 12 (entry 0 is never shown).
using Mesi = std::array<double, 13>;

// The month of a "yyyymmdd" date: characters 5 and 6 when both are digits and make 1 to 12,
// else 0 (counted in no shown month).
int meseDi(std::string_view data);

// The archives of one company that a statistics program reads, opened for reading only.
struct StatArchives
{
    explicit StatArchives(vb::Err& e)
        : tot(e), clienti(e), fornitori(e), fatture(e), seconde(e), articoli(e), movimenti(e)
    {
    }
    // Opens the archives of `tipo` of company `company`. A missing file stays closed and reads
    // as holding no records; the result is the path of one that is there and cannot be
    // opened, else empty.
    std::string open(const vb::Installation& install, int company, Tipo tipo);
    // Whether the company's folder and its counters file are there (its other archives are
    // made by their first write, and a missing one holds no records).
    static bool disponibili(const vb::Installation& install, int company, Tipo tipo);
    void close();

    vb::Archive<records::RecContatore> tot;
    vb::Archive<records::RecCliente> clienti;
    vb::Archive<records::RecFornitore> fornitori;
    vb::Archive<records::RecFattura> fatture;
    vb::Archive<records::RecFattura2> seconde;
    vb::Archive<records::RecArticolo> articoli;
    vb::Archive<records::RecMovMag> movimenti;

    // The memory each pass reads its runs into, kept from one refresh to the next (the files
    // are read again on every pass): one for each archive a pass reads at once.
    std::string runsFatture, runsSeconde, runsMovimenti;
};

// The filters of the invoice statistics, as the form gives them.
struct FiltroFatture
{
    std::optional<std::string> nome; // name prefix, upper case and trimmed
    int voce = 0;                    // revenue or cost item 1 .. 100, 0 none
    std::optional<int> regione;      // region index (-1 for none chosen)
    std::optional<int> agente;       // agent code
};

// The net amount of an invoice: the taxable and the exempt amounts of its twelve VAT lines,
// VAT left out, without the sign of a credit note.
double importoNetto(const records::RecFattura& f, const records::RecFattura2& f2);
// The part of `netto` that belongs to item `voce`: the main item gets what its second and
// third items do not; the whole amount when `voce` is 0.
double importoVoce(const records::RecFattura& f, double netto, int voce);
// What one invoice adds to its month under `filtro`, signed (a credit note, kind 1 only,
// subtracts); nullopt when it is cancelled or dropped by a filter. `party` is its customer or
// supplier when the header's number addresses one, else null.
struct Parte
{
    std::string_view nome;
    int agente = 0;
    int regione = 0;
};
std::optional<double> contributoFattura(const records::RecFattura& f,
                                        const records::RecFattura2& f2, const Parte* party,
                                        const FiltroFatture& filtro);

// One pass over the invoices of `set` (issued for Clienti, received for Fornitori) adding
// into `mesi`. The path of the archive that could not be read, else empty (then `mesi` holds
// what was added before it).
std::string sommaFatture(StatArchives& set, Tipo tipo, const FiltroFatture& filtro, Mesi& mesi);

// The filters of the warehouse statistics.
struct FiltroMovimenti
{
    std::optional<std::string> nome;      // customer name prefix
    std::optional<std::string> articolo;  // article code prefix
    std::optional<std::string> categoria; // prefix of the 3-character category
    std::optional<int> regione;
};

// What one movement adds: its quantity and its value (quantity times unit price), nullopt
// when it is no issue to a customer, is cancelled or is dropped by a filter. `cliente` and
// `articolo` as for contributoFattura.
struct Vendita
{
    double quantita = 0;
    double valore = 0;
};
std::optional<Vendita> contributoMovimento(const records::RecMovMag& m,
                                           const records::RecCliente* cliente,
                                           const records::RecArticolo* articolo,
                                           const FiltroMovimenti& filtro);

// One pass over the warehouse movements of `set` into the quantities and values by month.
std::string sommaMovimenti(StatArchives& set, const FiltroMovimenti& filtro, Mesi& quantita,
                           Mesi& valore);

} // namespace amb::kitstat
