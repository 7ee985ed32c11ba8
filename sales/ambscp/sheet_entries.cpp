/*
 * Edits a customer's sheet in memory and moves it between the Scheda and the archive. The load
 * fills two parallel arrays, the entries to edit and the records as read; edits touch the entries
 * alone, and the store compares both, position by position, to tell what this sheet changed. Entry
 * numbers run from 1 to 200 and are not checked here.
 */
#include "sales/ambscp/sheet_entries.h"

#include "common/archives/rows_file.h"
#include "common/docedit/fee_note.h"
#include "platform/vb/record_save.h"
#include "platform/vb/strings.h"

namespace ambscp {

using amb::records::RecScheda;

bool VoceScheda::vuota() const
{
    return vb::trim(data).empty() && vb::trim(descrizione).empty() && spese == 0 &&
           anticipazioni == 0 && onorari == 0;
}

void Scheda::pulisci()
{
    for (VoceScheda& v : voci)
        v = {};
}

int inserisciprestazione(Scheda& scheda, int e, const amb::archives::Servizio& servizio)
{
    scheda[e].data.clear();
    // last starts at e so that the amounts have an entry even if the description gives no line.
    int next = e, last = e;
    for (const std::string& riga : amb::docedit::spezzadescrizione(servizio.descrizione, larghezzaRiga)) {
        scheda[next].descrizione = riga;
        last = next;
        // From entry 199 three lines go to 199, 200 and 200 again: the third replaces the second,
        // and the amounts land on 200.
        if (next < vociScheda)
            ++next;
    }
    const amb::archives::ServiceAmounts importi = amb::archives::serviceAmounts(servizio);
    scheda[last].anticipazioni = importi.anticipazioni;
    scheda[last].spese = importi.spese;
    scheda[last].onorari = importi.onorari;
    return last;
}

bool inseriscivoce(Scheda& scheda, int e)
{
    if (!scheda[vociScheda].vuota())
        return false;
    // Runs downwards so that each entry is copied before it is overwritten; upwards, entry e would
    // be repeated to the end. The records in lette stay put, since they mirror the file's
    // positions.
    for (int n = vociScheda - 1; n >= e; --n)
        scheda[n + 1] = scheda[n];
    scheda[e] = {};
    return true;
}

void eliminavoce(Scheda& scheda, int e)
{
    // For e = 200 the loop does not run and the entry is only emptied.
    for (int n = e; n < vociScheda; ++n)
        scheda[n] = scheda[n + 1];
    scheda[vociScheda] = {};
}

std::string importoMostrato(double value)
{
    return value == 0 ? std::string() : amb::archives::cellNumber(value);
}

namespace {

// The entry a record holds: none unless it carries the marker.
VoceScheda voceDa(const RecScheda& r)
{
    // An unmarked record counts as empty whatever it contains: one with marker 0 and a fee of 7
    // shows no fee.
    if (r.marcatore != RecScheda::voce)
        return {};
    return {vb::rtrim(r.data), vb::rtrim(r.descrizione), r.spese, r.anticipazioni, r.onorari};
}

} // namespace

bool caricaschedacliente(vb::Archive<RecScheda>& sch, long cliente, Scheda& scheda)
{
    scheda.pulisci();
    for (int e = 1; e <= vociScheda; ++e) {
        RecScheda& r = scheda.lette[static_cast<size_t>(e)];
        // On a failed read the entries before e are filled and the rest are empty, so the sheet is
        // incomplete and must not be stored.
        if (sch.read(RecScheda::record(cliente, e), r) == vb::ReadStatus::Failed)
            return false;
        scheda[e] = voceDa(r);
    }
    return true;
}

EsitoScheda scrivischeda(vb::Archive<RecScheda>& sch, long cliente, Scheda& scheda)
{
    EsitoScheda esito;
    for (int e = 1; e <= vociScheda; ++e) {
        // A reference, so that the record renewed by the save or the reread is the base of the
        // next store.
        RecScheda& loaded = scheda.lette[static_cast<size_t>(e)];
        const VoceScheda& v = scheda[e];
        RecScheda edited = loaded;
        edited.data = vb::left(v.data, 10);
        edited.descrizione = vb::left(v.descrizione, larghezzaRiga);
        edited.spese = v.spese;
        edited.anticipazioni = v.anticipazioni;
        edited.onorari = v.onorari;
        // Empty entries are marked too, so a full store leaves 200 marked records for the
        // customer.
        edited.marcatore = RecScheda::voce;
        switch (vb::saveRecord(sch, RecScheda::record(cliente, e), loaded, edited)) {
        case vb::SaveStatus::Written:
            // What the file holds now, another program's fields included.
            scheda[e] = voceDa(loaded);
            break;
        case vb::SaveStatus::Conflict:
            // The entry is shown again as the file holds it, so that a later store starts
            // from there.
            esito.inConflitto.push_back(e);
            if (sch.read(RecScheda::record(cliente, e), loaded) == vb::ReadStatus::Failed) {
                esito.fallita = true;
                return esito;
            }
            scheda[e] = voceDa(loaded);
            break;
        case vb::SaveStatus::Failed:
            // The entries before e stay written; nothing is rolled back.
            esito.fallita = true;
            return esito;
        }
    }
    // A conflict at entry 7 alone still lets 8 to 200 be stored, but scritta and fallita both end
    // false.
    esito.scritta = esito.inConflitto.empty();
    return esito;
}

} // namespace ambscp
