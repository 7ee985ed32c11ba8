#pragma once
// A customer's service sheet in memory and its procedures: the lines a service's description
// takes, the pick of a service into the sheet, the insert and delete of an entry, and the load
// and store of the customer's 200 records of `ambrelo.sch`.
//
//     Scheda scheda;
//     caricaschedacliente(files.sch, cliente, scheda);     // the entries marked 99
//     inserisciprestazione(scheda, 5, table[s - 1]);        // entries 5, 6 ... from the service
//     auto esito = scrivischeda(files.sch, cliente, scheda); // each entry by the record rule
//
// The store writes each entry through vb::saveRecord over the record as the load read it: only
// the fields this sheet changed are put over the record as the file holds it then, so what the
// fee-note program wrote into an entry meanwhile stays.

#include "common/archives/services_table.h"
#include "common/records/service_sheet.h"
#include "platform/vb/archive.h"

#include <array>
#include <string>
#include <vector>

namespace ambscp {

inline constexpr int vociScheda = amb::records::RecScheda::vociPerCliente;
inline constexpr int larghezzaRiga = 50;

struct VoceScheda
{
    std::string data;
    std::string descrizione;
    double spese = 0;
    double anticipazioni = 0;
    double onorari = 0;

    // Nothing typed: no date, no description, no amount.
    bool vuota() const;
    bool operator==(const VoceScheda&) const = default;
};

// Entries 1 .. 200 (element 0 unused), with the records as the load read them.
struct Scheda
{
    std::array<VoceScheda, vociScheda + 1> voci{};
    std::array<amb::records::RecScheda, vociScheda + 1> lette{};
    VoceScheda& operator[](int e) { return voci[static_cast<size_t>(e)]; }
    const VoceScheda& operator[](int e) const { return voci[static_cast<size_t>(e)]; }
    // Every entry emptied; the records read stay, so a store after it empties the sheet.
    void pulisci();
};

// The service picked for entry `e`: its description's lines of 50 (each ending at a blank, a
// word longer than a line cut at 50) from entry e on, those past entry 200 into entry 200 in
// turn; entry e's date emptied; the service's amounts, read as typed with a decimal comma or
// point, into the entry of its last line. Returns that entry.
int inserisciprestazione(Scheda& scheda, int e, const amb::archives::Servizio& servizio);

// Entry e emptied after every later entry moved down one place; false, nothing moved, when
// entry 200 holds something (it would be lost).
bool inseriscivoce(Scheda& scheda, int e);
// Entry e removed, the later ones moving up; entry 200 emptied.
void eliminavoce(Scheda& scheda, int e);

// The amount as a box shows it: empty for 0, else with "." and no thousands separator.
std::string importoMostrato(double value);

// Reads the customer's 200 records: an entry where the marker is 99. False when a read failed
// (the error, naming the file, in the archive's Err).
bool caricaschedacliente(vb::Archive<amb::records::RecScheda>& sch, long cliente, Scheda& scheda);

struct EsitoScheda
{
    bool scritta = false;           // every entry written (or already as the sheet holds it)
    std::vector<int> inConflitto{}; // entries another program changed in a field changed here
    bool fallita = false;           // a lock, read or write failed: the Err names the file
};
// Writes entries 1 .. 200 with the marker 99, each by the record rule (see above), and takes
// each entry back as the file then holds it. A failed entry stops the store; an entry in
// conflict is left as the file holds it, taken back so, and the store goes on.
EsitoScheda scrivischeda(vb::Archive<amb::records::RecScheda>& sch, long cliente, Scheda& scheda);

} // namespace ambscp
