#pragma once
// The rules the invoice lists and the due-date schedules share, apart from their windows:
// the side (issued or received invoices), the registration-number range, the instalments of a
// document and those still open within a period.

#include "common/printing/settings.h"
#include "common/records/counters.h"
#include "common/records/invoice.h"

#include <string>
#include <string_view>
#include <vector>

namespace amb::invoicelists {

enum class Lato { Emesse, Ricevute };

// What differs between the issued and the received side.
struct TestiLato
{
    const char* archivi; // "tot cli fte f2e" or "tot for ftr f2r"
    records::CounterSlot contatore;
    const char* parte;   // the party's heading: "Cliente", "Fornitore"
    const char* fatture; // "ambrelo.fte", "ambrelo.ftr"
    const char* seconde; // "ambrelo.f2e", "ambrelo.f2r"
    const char* parti;   // "ambrelo.cli", "ambrelo.for"
};
const TestiLato& testi(Lato lato);

// The registration numbers to list from the two boxes' texts, the boxes corrected as the list
// shows them: a first number below 1 (or no number) becomes "1"; a last one below the first
// takes the first's text; a last one beyond `conteggio` becomes the count. `primo` > `ultimo`
// when there is nothing to read (no document stored).
struct Intervallo
{
    long primo = 1;
    long ultimo = 0;
};
Intervallo correggiNumeri(std::string& dal, std::string& al, long conteggio);

// One instalment of a document: due date "ddmmyyyy" as stored, amount, amount settled.
struct Rata
{
    std::string scadenza;
    double importo = 0;
    double pagato = 0;
};
// The six instalments: 1 to 4 from the header, 5 and 6 from the second record (none when the
// second record predates its layout).
std::vector<Rata> rate(const records::RecFattura& f, const records::RecFattura2& f2);

// "ddmmyyyy" as the "yyyymmdd" key the periods compare with.
std::string chiaveScadenza(const std::string& ddmmyyyy);
// The same into `chiave`, whose room a pass reuses.
void chiaveScadenza(std::string_view ddmmyyyy, std::string& chiave);

// An instalment still open: its number 1 .. 6, its due key and the amount uncovered (positive,
// unsigned: the caller applies the credit note's sign).
struct RataAperta
{
    int numero = 0;
    std::string scadenza;
    std::string chiave;
    double scoperto = 0;
};
// The instalments a schedule lists of a document: none when it is deleted or settled (the
// settled amounts together reach the instalments together, compared at the cent by
// printing::amountAbove); else each one whose amount exceeds what was settled on it by what
// rounds (printing::arrotimporto) to a cent or more, that rounded rest being what it leaves
// uncovered, and whose due key lies from `dadata` to `adata` (both included; an empty `dadata`
// sets no lower bound).
std::vector<RataAperta> rateAperte(const printing::Settings& settings, const records::RecFattura& f,
                                   const records::RecFattura2& f2, const std::string& dadata,
                                   const std::string& adata);
// The same into the first places of `aperte`, kept from document to document by a pass so that
// their strings are reused: the count of open instalments, the places after it left as they are.
size_t rateAperte(const printing::Settings& settings, const records::RecFattura& f,
                  const records::RecFattura2& f2, const std::string& dadata,
                  const std::string& adata, std::vector<RataAperta>& aperte);

// Whether the party's name, in capitals, begins with the prefix (trimmed, in capitals; an
// empty one passes everything).
bool iniziaPer(const std::string& nome, const std::string& prefisso);

} // namespace amb::invoicelists
