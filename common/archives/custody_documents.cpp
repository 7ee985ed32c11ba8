#include "common/archives/custody_documents.h"

#include "common/archives/block_rewrite.h"
#include "common/archives/unique_stamp.h"
#include "common/archives/write_guard.h"
#include "platform/vb/strings.h"

#include <algorithm>
#include <map>
#include <optional>

namespace amb::archives {

using records::RecMovMag;
using records::RecRigaOrd;

namespace {

constexpr double unSecondo = 1.0 / 86400.0;

std::string nonMemorizzato(const VarianteCustodia& v)
{
    return std::string(v.documento) +
           (v.femminile ? " non è stata memorizzata" : " non è stato memorizzato");
}

// Whether a document among the first `count` blocks of the archive carries `chiave`: a document
// without rows posts no movement that would tell the stamp taken. Nothing when one cannot be
// read (the error in the archive's Err): the key is not known free.
std::optional<bool> chiaveUsata(vb::Archive<RecRigaOrd>& arc, long count, double chiave)
{
    RecRigaOrd r;
    for (long n = 1; n <= count; ++n) {
        if (arc.read(primorecordordine(n), r) == vb::ReadStatus::Failed)
            return std::nullopt;
        if (r.dataora == chiave)
            return true;
    }
    return false;
}

// The failure of a guarded save, told with the file and, when putting back failed too, the file
// to check.
std::string fallimento(const MovementChangeResult& moved, const std::string& failed,
                       const std::string& esito)
{
    std::string said = moved.full ? std::string(movementsFullMessage) + " (" + failed + ")"
                                  : (moved.readFailed ? "Impossibile leggere il file "
                                                      : "Impossibile scrivere il file ") +
                                        failed + ": " + esito;
    if (!moved.notRestored.empty())
        said += restoreFailedNote(moved.notRestored);
    return said;
}

// Runs `work` with a key from `adesso` unique among the stamps of the suite's documents and the
// keys of the archive's documents, under the lock of counters slot 7.
bool sottoChiaveUnica(ArchiviCustodia& a, const VarianteCustodia& v, double adesso,
                      const std::function<bool(double chiave)>& work, std::string& messaggio)
{
    double momento = adesso;
    for (int tentativi = 0; tentativi < 1000; ++tentativi) {
        bool usata = false;
        bool illeggibile = false;
        bool contoIlleggibile = false; // the counters file's count, not the archive
        bool lockFailed = false;
        vb::Err err;
        const bool ok = underStampLock(
            a.tot, a.mag.file(), a.pathOf, momento,
            [&](double chiave) {
                const std::optional<long> count = slotCount(a.tot, v.slot);
                if (!count) {
                    contoIlleggibile = true;
                    return false;
                }
                const std::optional<bool> found = chiaveUsata(a.arc, *count, chiave);
                if (!found) {
                    illeggibile = true;
                    return false;
                }
                if (*found) {
                    usata = true;
                    momento = chiave + unSecondo;
                    return false;
                }
                return work(chiave);
            },
            lockFailed, err, {}, StampFor::CustodyDocument);
        if (ok)
            return true;
        if (usata)
            continue;
        if (contoIlleggibile) {
            a.tot.err().dismiss("said by the message, naming the file");
            messaggio = "Impossibile leggere il file " + a.tot.path() + ": " + nonMemorizzato(v);
            return false;
        }
        if (illeggibile) {
            vb::Err& why = a.arc.file().err();
            messaggio = "Impossibile leggere il file " + a.arc.path() + " (" + why.description() +
                        "): " + nonMemorizzato(v);
            why.clear();
            return false;
        }
        if (err)
            messaggio = "Impossibile leggere il file " + err.file() + ": " + nonMemorizzato(v);
        else if (lockFailed)
            messaggio = "Impossibile bloccare il file " + a.tot.path() + ": " + nonMemorizzato(v);
        return false;
    }
    messaggio = "Impossibile assegnare una chiave al documento: " + nonMemorizzato(v);
    return false;
}

// A document stored without a key whose rows posted movements: those carry key 0 like every
// other keyless document's, so they cannot be told apart and taken back.
bool senzaChiave(const VarianteCustodia& v, const Ordine& o, long articoli, const char* esito,
                 std::string& messaggio)
{
    if (o.dataora != 0 || movimenticustodia(v, {o, {}, {}}, 0, articoli).empty())
        return false;
    messaggio = std::string("Il documento è stato registrato senza chiave: i suoi movimenti di "
                            "magazzino non possono essere ritrovati, ") +
                v.documento + esito;
    return true;
}

// What a new document killed between the count of its movements and its own count left: its
// 200 records just past the count of the variant's slot as the save writes them (its key in
// every record, nothing returned, neither fulfilled nor annulled, something still held), whose
// key no counted document of the archive carries. Its own movements in force (kind 99, the
// variant's direction, its key), counted before it, are cancelled with their effect: the save
// is lost whole and the next document takes its place. While such a block lies there no other
// document or movement takes its key (archives::underStampLock), so what carries the key is the
// block's own. What an annual reset leaves past the count is a document moved down (its key
// carried by the counted copy) or one it dropped (annulled, fulfilled or with nothing held);
// what a save that failed leaves has no movement counted. Under the locks of counters slot 11
// and of the variant's slot, which the caller holds. False, naming the file in `failed`
// (`readFailed` when it could not be read), when a read or a write failed.
bool recuperacustodia(ArchiviCustodia& a, const VarianteCustodia& v, std::string& failed,
                      bool& readFailed)
{
    const auto unreadable = [&](const std::string& file) {
        failed = file;
        readFailed = true;
        return false;
    };
    records::RecContatore slot;
    if (a.tot.read(v.slot, slot) == vb::ReadStatus::Failed)
        return unreadable(a.tot.path());
    if (slot.count < 0 || slot.count >= maxCount)
        return true;
    const long block = slot.count + 1L;
    // Most saves find the file ending at the count: one record tells it.
    RecRigaOrd first;
    const vb::ReadStatus at = a.arc.read(primorecordordine(block), first);
    if (at == vb::ReadStatus::Failed)
        return unreadable(a.arc.path());
    if (at != vb::ReadStatus::Found || first.dataora == 0 || first.eliminato != 0 ||
        first.ordineevaso != 0)
        return true;
    Ordine left;
    if (!leggiordine(a.arc, block, left))
        return unreadable(a.arc.path());
    const bool asSaved =
        std::all_of(left.letti.begin(), left.letti.end(),
                    [&](const RecRigaOrd& r) { return r.dataora == left.dataora && r.evaso == 0; });
    if (!asSaved || !trattenuto(left))
        return true;
    const std::optional<bool> claimed = chiaveUsata(a.arc, slot.count, left.dataora);
    if (!claimed)
        return unreadable(a.arc.path());
    if (*claimed)
        return true;
    const MovementsResult undone =
        annullaPropri(a.tot, a.mag, a.art, MovimentiPropri{left.dataora, v.direzione}, true);
    if (undone)
        return true;
    failed = undone.file;
    readFailed = undone.readFailed;
    return false;
}

} // namespace

std::vector<RecMovMag> movimenticustodia(const VarianteCustodia& v, const DocumentoCustodia& d,
                                         double chiave, long articoli)
{
    std::vector<RecMovMag> out;
    const Ordine& o = d.documento;
    for (int k = 1; k <= righeOrdine && static_cast<size_t>(k) < o.righe.size(); ++k) {
        const RigaOrdine& r = o.righe[static_cast<size_t>(k)];
        if (r.quantita == 0 || r.articolo < 1 || r.articolo > articoli)
            continue;
        RecMovMag m;
        m.data = d.datamovimenti.empty() ? o.data : d.datamovimenti;
        m.descrizione = v.descrizione;
        m.progressivi = tipoPropri;
        m.documento = d.riferimento;
        m.marcatempo = chiave;
        m.articolo = r.articolo;
        m.anagrafica = o.cliente;
        m.quantita = r.quantita;
        m.prezzo = 0;
        m.tipo = v.direzione;
        m.annullato = 0;
        out.push_back(m);
    }
    return out;
}

bool trattenuto(const Ordine& o)
{
    for (const RigaOrdine& r : o.righe)
        if (r.quantita - r.evaso > 0)
            return true;
    return false;
}

EsitoCustodia nuovodocumentocustodia(ArchiviCustodia& a, const VarianteCustodia& v,
                                     const DocumentoCustodia& d, long articoli, double adesso)
{
    EsitoCustodia e;
    if (slotFull(a.tot, v.slot)) {
        e.messaggio = "L'archivio " + a.arc.path() + " contiene già 32767 " + v.documenti + ": " +
                      nonMemorizzato(v);
        return e;
    }
    if (!movementsFit(a.tot, static_cast<long>(movimenticustodia(v, d, 1, articoli).size()))) {
        e.messaggio = std::string(movementsFullMessage) + " (" + a.mag.path() + ")";
        return e;
    }
    Ordine o = d.documento;
    o.impegnati = v.impegnati;
    o.ordineevaso = 0;
    o.eliminato = 0;
    for (RigaOrdine& r : o.righe)
        r.evaso = 0;
    WriteGuard guard;
    MovementChangeResult moved;
    EsitoNuovoOrdine blocco;
    std::string messaggio;
    std::string recovery;      // the file the repair of a lost save, or a read before, failed on
    bool recoveryRead = false; // it could not read `recovery`
    bool slotsNotHeld = false;
    std::string notRestored;
    const bool ok = sottoChiaveUnica(
        a, v, adesso,
        [&](double chiave) {
            // The movements' slot, then the document's, held from the repair of a lost save to
            // the document's count: the block past the count, the movements past theirs with
            // their articles, the movements' count, the document's count, so that a crash never
            // leaves a counted document without its movements, and one killed between the two
            // counts is undone by the next new document (recuperacustodia).
            const SlotHold movimenti(a.tot, records::CounterSlot::MovimentiMagazzino);
            const SlotHold documenti(a.tot, v.slot);
            if (!movimenti.held() || !documenti.held()) {
                slotsNotHeld = true;
                return false;
            }
            if (!recuperacustodia(a, v, recovery, recoveryRead))
                return false;
            // The movements' slot as the document's movements find it, put back should the
            // document's count fail once they count.
            records::RecContatore prima;
            if (a.tot.read(records::CounterSlot::MovimentiMagazzino, prima) ==
                vb::ReadStatus::Failed) {
                recovery = a.tot.path();
                recoveryRead = true;
                return false;
            }
            MovementChange change;
            change.movements = movimenticustodia(v, d, chiave, articoli);
            blocco = nuovoordine(a.tot, a.arc, o, chiave, v.slot, [&](std::string& failed) {
                moved = changeMovements(a.tot, a.mag, a.art, guard, change);
                if (moved)
                    return true;
                failed = moved.failed;
                return false;
            });
            if (blocco.block != 0) {
                e.chiave = chiave;
                return true;
            }
            if (moved) {
                // The movements counted, the document's count not written: they go back while
                // the slots are held.
                notRestored = putBackCountedMovements(a.tot, guard, prima);
            }
            return false;
        },
        messaggio);
    if (ok) {
        guard.commit();
        e.scritto = true;
        e.block = blocco.block;
        e.movimenti = moved.added;
        return e;
    }
    if (!messaggio.empty())
        e.messaggio = messaggio;
    else if (slotsNotHeld)
        e.messaggio = "Impossibile bloccare il file " + a.tot.path() + ": " + nonMemorizzato(v);
    else if (blocco.numeroUsato) {
        e.numeroUsato = blocco.numeroUsato;
        e.messaggio = blocco.messaggio;
    } else if (blocco.illeggibile)
        e.messaggio = "Impossibile leggere il file " + a.arc.path() + ": " + nonMemorizzato(v);
    else if (!recovery.empty())
        e.messaggio =
            (recoveryRead ? "Impossibile leggere il file " : "Impossibile scrivere il file ") +
            recovery + ": " + nonMemorizzato(v);
    else if (moved)
        e.messaggio = "Impossibile scrivere il file " + a.tot.path() + ": " + nonMemorizzato(v) +
                      (notRestored.empty() ? "" : restoreFailedNote(notRestored));
    else if (moved.failed.empty())
        // The block could not be written: the movements were not begun.
        e.messaggio = "Impossibile scrivere il file " + a.arc.path() + ": " + nonMemorizzato(v);
    else
        e.messaggio = fallimento(moved, moved.failed, nonMemorizzato(v));
    return e;
}

EsitoCustodia salvadocumentocustodia(ArchiviCustodia& a, const VarianteCustodia& v, long block,
                                     const Ordine& caricato, const DocumentoCustodia& d,
                                     long articoli, double adesso)
{
    EsitoCustodia e;
    e.block = block;
    if (senzaChiave(v, caricato, articoli,
                    v.femminile ? " non è stata memorizzata" : " non è stato memorizzato",
                    e.messaggio))
        return e;
    WriteGuard guard;
    MovementChangeResult moved;
    EsitoRiscrittura riscritto;
    const auto work = [&](double chiave) {
        // The rewrite takes the records as read from `caricato`: the edited document's are not
        // copied.
        Ordine o = senzaletti(d.documento);
        o.dataora = chiave;
        o.impegnati = v.impegnati;
        o.ordineevaso = trattenuto(o) ? 0 : caricato.ordineevaso;
        MovementChange change;
        change.cancelOwn = MovimentiPropri{caricato.dataora, v.direzione};
        change.movements = movimenticustodia(v, d, chiave, articoli);
        change.markChanged = true;
        change.alongside = [&](std::string& failed) {
            riscritto = riscriviblocco<RecRigaOrd>(
                a.arc, primorecordordine(block), righeOrdine, caricato.letti,
                [&](RecRigaOrd& r, int k, bool edited) {
                    const Ordine& from = edited ? o : caricato;
                    riempirecordordine(r, from, k, false);
                    r.dataora = from.dataora;
                },
                nonMemorizzato(v), &guard);
            if (riscritto.stato == vb::SaveStatus::Written)
                return true;
            failed = a.arc.path();
            return false;
        };
        moved = changeMovements(a.tot, a.mag, a.art, guard, change);
        if (moved)
            e.chiave = chiave;
        return static_cast<bool>(moved);
    };
    std::string messaggio;
    const bool ok = caricato.dataora != 0 ? work(caricato.dataora)
                                          : sottoChiaveUnica(a, v, adesso, work, messaggio);
    if (ok) {
        guard.commit();
        e.scritto = true;
        e.movimenti = moved.added;
        e.annullati = moved.cancelled;
        return e;
    }
    if (riscritto.stato == vb::SaveStatus::Conflict) {
        e.conflitto = true;
        e.messaggio =
            "Un altro programma ha modificato il documento nel frattempo: " + nonMemorizzato(v);
    } else if (!messaggio.empty())
        e.messaggio = messaggio;
    else if (riscritto.stato == vb::SaveStatus::Failed)
        e.messaggio = moved.notRestored.empty()
                          ? riscritto.messaggio
                          : riscritto.messaggio + restoreFailedNote(moved.notRestored);
    else
        e.messaggio = fallimento(moved, moved.failed, nonMemorizzato(v));
    return e;
}

EsitoCustodia eliminadocumentocustodia(ArchiviCustodia& a, const VarianteCustodia& v, long block)
{
    EsitoCustodia e;
    e.block = block;
    const Ordine o = leggiordine(a.arc, block);
    for (const RigaOrdine& r : o.righe)
        if (r.evaso != 0) {
            e.messaggio = v.nonEliminabile;
            return e;
        }
    if (senzaChiave(v, o, a.tot.read(records::CounterSlot::Articoli).count,
                    v.femminile ? " non è stata eliminata" : " non è stato eliminato", e.messaggio))
        return e;
    const std::string esito = std::string(v.documento) +
                              (v.femminile ? " non è stata eliminata" : " non è stato eliminato");
    WriteGuard guard;
    EsitoRiscrittura riscritto;
    MovementChange change;
    change.cancelOwn = MovimentiPropri{o.dataora, v.direzione};
    change.markDeleted = true;
    // The block's mark makes the document deleted: its movements go with it, or with the next
    // posting when a crash stops the deletion after it.
    change.deletes =
        DeletionMark{DeletedRecord::OrderHeader, a.arc.path(), primorecordordine(block)};
    // The returned quantities checked again on the rows read under the document's lock: a
    // return another program wrote since the check above refuses the deletion too.
    bool reso = false;
    change.alongside = [&](std::string& failed) {
        riscritto = riscriviblocco<RecRigaOrd>(
            a.arc, primorecordordine(block), righeOrdine, o.letti,
            [](RecRigaOrd& r, int, bool edited) {
                if (edited)
                    r.eliminato = 1;
            },
            esito, &guard, nullptr, nullptr,
            [&reso](const std::vector<RecRigaOrd>& letti) {
                reso = std::any_of(letti.begin(), letti.end(),
                                   [](const RecRigaOrd& r) { return r.evaso != 0; });
                return !reso;
            });
        if (riscritto.stato == vb::SaveStatus::Written)
            return true;
        failed = a.arc.path();
        return false;
    };
    const MovementChangeResult moved = changeMovements(a.tot, a.mag, a.art, guard, change);
    if (moved) {
        guard.commit();
        e.scritto = true;
        e.annullati = moved.cancelled;
        return e;
    }
    if (reso) {
        e.messaggio = moved.notRestored.empty()
                          ? std::string(v.nonEliminabile)
                          : v.nonEliminabile + restoreFailedNote(moved.notRestored);
    } else if (riscritto.stato == vb::SaveStatus::Conflict) {
        e.conflitto = true;
        e.messaggio = "Un altro programma ha modificato il documento nel frattempo: " + esito;
    } else if (riscritto.stato == vb::SaveStatus::Failed)
        e.messaggio = riscritto.messaggio;
    else
        e.messaggio = fallimento(moved, moved.failed, esito);
    return e;
}

EsitoCustodia estinguideposito(ArchiviCustodia& a, const Estinzione& e, long articoli)
{
    EsitoCustodia esito;
    const std::string nonEstinto = "l'estinzione non è stata registrata";
    // The returns by deposit, in the order they were listed.
    std::map<long, std::vector<Consegna>> resi;
    std::vector<long> depositi;
    const auto elencato = [&](long n) {
        if (std::find(depositi.begin(), depositi.end(), n) == depositi.end())
            depositi.push_back(n);
    };
    for (long n : e.depositi)
        if (n > 0)
            elencato(n);
    MovementChange change;
    change.markChanged = true;
    std::map<long, Ordine> letti;
    for (const Estinzione::Reso& r : e.resi) {
        if (r.quantita == 0)
            continue;
        const long n = (r.record - 1) / righeOrdine + 1;
        const int k = static_cast<int>(r.record - primorecordordine(n) + 1);
        if (r.record < 1 || std::find(depositi.begin(), depositi.end(), n) == depositi.end()) {
            esito.messaggio = "La riga " + std::to_string(r.record) + " del file " + a.arc.path() +
                              " non appartiene ai depositi elencati: " + nonEstinto;
            return esito;
        }
        if (letti.count(n) == 0)
            letti.emplace(n, leggiordine(a.arc, n));
        const Ordine& o = letti.at(n);
        RigaOrdine riga = o.righe[static_cast<size_t>(k)];
        for (const Consegna& c : resi[n])
            if (c.riga == k)
                riga.evaso += c.quantita;
        const std::string quale = "deposito " + vb::trim(o.numero) + ", riga " + std::to_string(k);
        if (r.elencata && rigaelencata(o.righe[static_cast<size_t>(k)]) != *r.elencata) {
            esito.messaggio = "Un'altra postazione ha cambiato la riga dopo l'elenco (" + quale +
                              "): " + nonEstinto;
            return esito;
        }
        if (r.quantita < 0) {
            esito.messaggio =
                "La quantità resa non può essere negativa (" + quale + "): " + nonEstinto;
            return esito;
        }
        if (riga.evaso + r.quantita > riga.quantita) {
            esito.messaggio = "La quantità resa supera la quantità ancora in giacenza (" + quale +
                              "): " + nonEstinto;
            return esito;
        }
        // The row as checked here: under the deposit's lock it must still be so.
        resi[n].push_back({k, r.quantita, rigaelencata(o.righe[static_cast<size_t>(k)])});
        if (riga.articolo < 1 || riga.articolo > articoli)
            continue;
        RecMovMag m;
        m.data = e.data;
        m.descrizione = e.descrizione;
        m.progressivi = tipoPropri;
        m.documento = e.documento;
        // Each load carries the key of its own deposit.
        m.marcatempo = o.dataora;
        m.articolo = riga.articolo;
        m.anagrafica = e.cliente;
        m.quantita = r.quantita;
        m.prezzo = 0;
        m.tipo = static_cast<int16_t>(records::TipoMovimento::Carico);
        m.annullato = 0;
        change.movements.push_back(m);
    }
    if (!movementsFit(a.tot, static_cast<long>(change.movements.size()))) {
        esito.messaggio = std::string(movementsFullMessage) + " (" + a.mag.path() + ")";
        return esito;
    }
    // The deposits in rising block order, as every save takes the locks of several documents,
    // each with its returns; no article count: the deposit moved no ordered or committed
    // quantity.
    std::sort(depositi.begin(), depositi.end());
    std::vector<ConsegneOrdine> ordini;
    for (long n : depositi) {
        const auto it = resi.find(n);
        ordini.push_back({n, it == resi.end() ? std::vector<Consegna>{} : it->second});
    }
    // Under the lock of counters slot 11, then of each deposit read again there: the loads past
    // the count with their articles, the loads' count, then each deposit's returned quantities
    // and fulfilled flag in one write of its own, so that a crash never leaves a return recorded
    // without its load.
    const SlotHold movimenti(a.tot, records::CounterSlot::MovimentiMagazzino);
    records::RecContatore prima;
    if (!movimenti.held()) {
        esito.messaggio = "Impossibile bloccare il file " + a.tot.path() + ": " + nonEstinto;
        return esito;
    }
    if (a.tot.read(records::CounterSlot::MovimentiMagazzino, prima) == vb::ReadStatus::Failed) {
        esito.messaggio = "Impossibile leggere il file " + a.tot.path() + ": " + nonEstinto;
        return esito;
    }
    WriteGuard guard;
    MovementChangeResult moved;
    // A return on a row another program changed since the check, or on a deposit it
    // extinguished or annulled meanwhile, leaves the whole extinction unwritten.
    std::string cambiato;
    std::string messaggio;
    const bool ok = evadiordini(
        a.arc, ArticoliOrdine{a.art, 0}, ordini, guard,
        [&](long, const EsitoConsegne& letto) {
            if (cambiato.empty() && !letto.escluse.empty())
                cambiato = letto.numero;
        },
        [&] {
            if (!cambiato.empty())
                return false;
            moved = changeMovements(a.tot, a.mag, a.art, guard, change);
            return static_cast<bool>(moved);
        },
        messaggio);
    if (ok) {
        guard.commit();
        esito.scritto = true;
        esito.movimenti = moved.added;
        return esito;
    }
    std::string notRestored = moved.notRestored;
    if (moved) {
        // The loads counted, a deposit not written: all of it goes back while slot 11 is held.
        notRestored = putBackCountedMovements(a.tot, guard, prima);
    }
    if (!cambiato.empty()) {
        esito.conflitto = true;
        esito.messaggio = "Un altro programma ha modificato il deposito " + cambiato +
                          " nel frattempo: " + nonEstinto;
    } else if (!messaggio.empty()) {
        esito.messaggio =
            notRestored.empty() ? messaggio : messaggio + restoreFailedNote(notRestored);
    } else {
        esito.messaggio = fallimento(moved, moved.failed, nonEstinto);
    }
    return esito;
}

EsitoCompattazione compattacustodia(CountersFile& tot, vb::Archive<RecRigaOrd>& arc,
                                    const VarianteCustodia& v, bool ancheEvasi,
                                    const std::function<void(long block)>& progress)
{
    return compattaordini(tot, arc, ancheEvasi, progress, v.slot);
}

} // namespace amb::archives
