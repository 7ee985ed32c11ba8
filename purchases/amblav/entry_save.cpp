/*
 * Stores, changes and deletes processing entries together with the stock movements their rows
 * cause. The key in an entry's records ties the two: `carichi` writes it into each load, and a
 * later change or deletion hands it to `changeMovements` to cancel those loads. An entry with key
 * 0 has no such tie, so its stock is taken back from the rows themselves. The entry's records are
 * written before the movements, and the guard is committed last, after the final step has
 * succeeded.
 */
#include "purchases/amblav/entry_save.h"

#include "common/archives/unique_stamp.h"
#include "common/archives/warehouse_movements.h"
#include "common/archives/write_guard.h"
#include "platform/vb/strings.h"

// Every save below runs under one WriteGuard: the records of the entry, the movements and the
// articles are named to it before they are written, and a failing step puts them all back, so
// the entry, its loads and the stock always agree.

namespace amblav {

using amb::archives::EsitoNuovoOrdine;
using amb::archives::EsitoRiscrittura;
using amb::archives::MovementChange;
using amb::archives::MovementChangeResult;
using amb::archives::Ordine;
using amb::archives::righeOrdine;
using amb::archives::WriteGuard;
using amb::records::CounterSlot;
using amb::records::RecMovMag;
using amb::records::RecRigaOrd;

namespace {

constexpr const char* nonMemorizzata = "la lavorazione non è stata memorizzata";
constexpr const char* nonEliminata = "la lavorazione non è stata eliminata";

// Posting loads and taking stock back row by row both use this test, and they must agree on which
// rows count, or the stock would drift. With 500 articles, a row for article 0 or 501 moves
// nothing; a negative quantity does move stock.
bool muovegiacenza(long articolo, double quantita, long articoli)
{
    return quantita != 0 && articolo >= 1 && articolo <= articoli;
}

// The message of a failed change of the movements.
std::string messaggiomovimenti(const MovementChangeResult& m, const char* esito)
{
    std::string s = m.full ? std::string(amb::archives::movementsFullMessage)
                           : "Impossibile scrivere il file " + m.failed + ": " + esito;
    if (!m.notRestored.empty())
        s += amb::archives::restoreFailedNote(m.notRestored);
    return s;
}

// The stock the stored rows loaded taken back row by row: for an entry without key, whose
// loads no movement tells.
bool togligiacenze(LavFiles& f, const std::vector<RecRigaOrd>& righe, long articoli,
                   WriteGuard& guard, std::string& failed)
{
    // The whole quantity goes back, whatever was returned meanwhile, because returns have
    // movements of their own. The first failure stops the loop, with `failed` naming the file for
    // the caller's message.
    for (const RecRigaOrd& r : righe)
        if (muovegiacenza(r.articolo, r.quantita, articoli) &&
            !amb::archives::changeStock(f.art, r.articolo, -r.quantita, 0, 0, failed, &guard))
            return false;
    return true;
}

// The entry as a save stores it: its goods loaded, so its rows count as committed ("1").
Ordine dasalvare(const Ordine& o)
{
    Ordine n = o;
    n.impegnati = true;
    return n;
}

} // namespace

std::vector<RecMovMag> carichi(const Ordine& o, double chiave, const Registrazione& r)
{
    std::vector<RecMovMag> m;
    for (int k = 1; k <= righeOrdine; ++k) {
        const auto& riga = o.righe[static_cast<size_t>(k)];
        if (!muovegiacenza(riga.articolo, riga.quantita, r.articoli))
            continue;
        RecMovMag c;
        c.data = r.giorno;
        c.descrizione = descrizioneCarico;
        c.progressivi = codiceLavorazione;
        // The prefix takes two of the 12 characters, so ten of the reference remain: "DDT
        // 1234567890" becomes "n.DDT 123456".
        c.documento = vb::left("n." + o.testi[0][2], 12);
        c.marcatempo = chiave;
        c.articolo = riga.articolo;
        c.anagrafica = o.cliente;
        c.quantita = riga.quantita;
        c.prezzo = 0;
        c.tipo = static_cast<int16_t>(amb::records::TipoMovimento::Carico);
        m.push_back(c);
    }
    return m;
}

bool caricodi(const RecMovMag& m, double chiave)
{
    // Key 0 means the entry has no key. Without the first test, every load of this kind stamped 0
    // would pass as belonging to such an entry.
    return chiave != 0 && m.marcatempo == chiave && m.progressivi == codiceLavorazione &&
           m.tipo == static_cast<int16_t>(amb::records::TipoMovimento::Carico);
}

EsitoNuovoOrdine nuovalavorazione(LavFiles& f, const Ordine& o, const Registrazione& r)
{
    EsitoNuovoOrdine esito;
    if (f.tot.read(CounterSlot::ContiLavorazione).count >= 32767) {
        esito.messaggio =
            "L'archivio " + f.lav.path() + " contiene già 32767 lavorazioni: " + nonMemorizzata;
        return esito;
    }
    Ordine nuova = dasalvare(o);
    // A new entry starts with nothing returned, whatever `o` carries in its flag and rows.
    nuova.ordineevaso = 0;
    for (auto& riga : nuova.righe)
        riga.evaso = 0;
    WriteGuard guard;
    MovementChangeResult movimenti;
    // Set to true beforehand so that, when the movements are never reached, the message below is
    // not blamed on them.
    movimenti.ok = true;
    bool lockFailed = false;
    vb::Err err;
    // The writing runs inside the lock that yields the key, and the same `chiave` goes into the
    // records and the loads. The inner step reports a failed movement through `file`, so that
    // `nuovoordine` learns of it before it finishes.
    const bool ok = amb::archives::underStampLock(
        f.tot, f.mag.file(), r.fileazienda, r.adesso,
        [&](double chiave) {
            esito = amb::archives::nuovoordine(
                f.tot, f.lav, nuova, chiave, CounterSlot::ContiLavorazione, [&](std::string& file) {
                    MovementChange c;
                    c.movements = carichi(nuova, chiave, r);
                    movimenti = amb::archives::changeMovements(f.tot, f.mag, f.art, guard, c);
                    file = movimenti.failed;
                    return movimenti.ok;
                });
            return esito.block != 0;
        },
        lockFailed, err);
    if (ok) {
        guard.commit();
        return esito;
    }
    // Callers tell failure by block 0, so it is reset here. When neither the movements nor the
    // lock failed, the message left by `nuovoordine` stands.
    esito.block = 0;
    if (!movimenti.ok)
        esito.messaggio = messaggiomovimenti(movimenti, nonMemorizzata);
    else if (lockFailed || err)
        esito.messaggio = "Impossibile bloccare il file " + f.tot.path() + ": " + nonMemorizzata;
    err.clear();
    return esito;
}

EsitoRiscrittura salvalavorazione(LavFiles& f, long block, const Ordine& caricato, const Ordine& o,
                                  const Registrazione& r)
{
    // The flag below survives only if it was already set: a fulfilled entry with 10 held and 10
    // returned keeps it, but raising the quantity to 12 reopens the entry. A save never sets the
    // flag on an entry that lacked it.
    Ordine nuova = dasalvare(o);
    // Nothing held any more: the entry stays fulfilled.
    nuova.ordineevaso = caricato.ordineevaso == 1 && !amb::archives::ordineaperto(nuova) ? 1 : 0;
    WriteGuard guard;
    const double vecchia = caricato.dataora;
    double chiave = vecchia;
    // An entry without a key gets one before anything is written, so a failure here returns with
    // nothing to undo. Success is judged by `chiave` being no longer 0.
    if (chiave == 0) {
        bool lockFailed = false;
        vb::Err err;
        amb::archives::underStampLock(
            f.tot, f.mag.file(), r.fileazienda, r.adesso,
            [&](double stamp) {
                chiave = stamp;
                return true;
            },
            lockFailed, err);
        err.clear();
        if (chiave == 0)
            return {vb::SaveStatus::Failed,
                    "Impossibile bloccare il file " + f.tot.path() + ": " + nonMemorizzata};
    }
    std::vector<RecRigaOrd> attuali;
    // The callback can fill a record from the entry as read or from the new one, which lets the
    // rewrite tell the fields the windows changed. The key is put only into the edited version.
    // `attuali` receives the stored rows, needed below when the old entry has no key.
    EsitoRiscrittura e = amb::archives::riscriviblocco<RecRigaOrd>(
        f.lav, amb::archives::primorecordordine(block), righeOrdine, caricato.letti,
        [&](RecRigaOrd& rec, int k, bool edited) {
            amb::archives::riempirecord(rec, edited ? nuova : caricato, k);
            if (edited)
                rec.dataora = chiave;
        },
        nonMemorizzata, &guard, &attuali);
    // A conflict goes back to the caller before any movement or stock is touched.
    if (e.stato == vb::SaveStatus::Conflict)
        return e;
    if (e.stato == vb::SaveStatus::Failed) {
        e.messaggio = guard.undo(e.messaggio);
        return e;
    }
    std::string failed;
    // The old stock is taken back in one of two ways, never both: row by row here without a key,
    // through `cancelStamp` below with one. A keyless row changed from 10 to 12 gives -10 here and
    // +12 from the new load, so the stock rises by 2.
    if (vecchia == 0 && !togligiacenze(f, attuali, r.articoli, guard, failed))
        return {vb::SaveStatus::Failed,
                guard.undo("Impossibile scrivere il file " + failed + ": " + nonMemorizzata)};
    MovementChange c;
    c.cancelStamp = vecchia;
    c.movements = carichi(nuova, chiave, r);
    c.markChanged = vecchia != 0;
    const MovementChangeResult m = amb::archives::changeMovements(f.tot, f.mag, f.art, guard, c);
    if (!m.ok)
        return {vb::SaveStatus::Failed, messaggiomovimenti(m, nonMemorizzata)};
    guard.commit();
    return e;
}

std::optional<std::string> eliminalavorazione(LavFiles& f, long block, const Ordine& caricato,
                                              long articoli)
{
    const auto conResi = [](const std::vector<RecRigaOrd>& righe) {
        for (const RecRigaOrd& r : righe)
            if (r.evaso != 0)
                return true;
        return false;
    };
    // The returns have their own movements and DDTs: the entry stays.
    if (conResi(caricato.letti))
        return std::string(resiPresenti);
    WriteGuard guard;
    std::vector<RecRigaOrd> attuali;
    // No earlier reading is passed for comparison, unlike in a change, which is why the returns
    // are checked again on `attuali` after this step. The mark goes on each of the entry's
    // records.
    EsitoRiscrittura e = amb::archives::riscriviblocco<RecRigaOrd>(
        f.lav, amb::archives::primorecordordine(block), righeOrdine, {},
        [](RecRigaOrd& rec, int, bool edited) {
            if (edited)
                rec.eliminato = 1;
        },
        nonEliminata, &guard, &attuali);
    if (e.stato != vb::SaveStatus::Written)
        return guard.undo(e.messaggio);
    // A return made since the window read the entry, seen under the block's lock.
    if (conResi(attuali)) {
        const std::string m = guard.undo(resiPresenti);
        return m;
    }
    // Key and rows come from the records as they stand, not from `caricato`: a save made since the
    // window read the entry may have given it a key or other quantities. The first record is
    // enough, as all of them hold the same key.
    const double chiave = attuali.empty() ? 0 : attuali.front().dataora;
    std::string failed;
    if (chiave == 0 && !togligiacenze(f, attuali, articoli, guard, failed))
        return guard.undo("Impossibile scrivere il file " + failed + ": " + nonEliminata);
    // `movements` stays empty, so loads are cancelled and none is posted.
    MovementChange c;
    c.cancelStamp = chiave;
    c.markChanged = true;
    const MovementChangeResult m = amb::archives::changeMovements(f.tot, f.mag, f.art, guard, c);
    if (!m.ok)
        return messaggiomovimenti(m, nonEliminata);
    guard.commit();
    return std::nullopt;
}

} // namespace amblav
