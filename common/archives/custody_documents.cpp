#include "common/archives/custody_documents.h"

#include "common/archives/block_rewrite.h"
#include "common/archives/unique_stamp.h"
#include "common/archives/write_guard.h"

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
// without rows posts no movement that would tell the stamp taken.
bool chiaveUsata(vb::Archive<RecRigaOrd>& arc, long count, double chiave)
{
    for (long n = 1; n <= count; ++n)
        if (arc.get(primorecordordine(n)).dataora == chiave)
            return true;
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
        bool lockFailed = false;
        vb::Err err;
        const bool ok = underStampLock(
            a.tot, a.mag.file(), a.pathOf, momento,
            [&](double chiave) {
                if (chiaveUsata(a.arc, a.tot.read(v.slot).count, chiave)) {
                    usata = true;
                    momento = chiave + unSecondo;
                    return false;
                }
                return work(chiave);
            },
            lockFailed, err);
        if (ok)
            return true;
        if (usata)
            continue;
        if (err)
            messaggio = "Impossibile leggere il file " + err.file() + ": " + nonMemorizzato(v);
        else if (lockFailed)
            messaggio = "Impossibile bloccare il file " + a.tot.path() + ": " + nonMemorizzato(v);
        return false;
    }
    messaggio = "Impossibile assegnare una chiave al documento: " + nonMemorizzato(v);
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
    const bool ok = sottoChiaveUnica(
        a, v, adesso,
        [&](double chiave) {
            MovementChange change;
            change.movements = movimenticustodia(v, d, chiave, articoli);
            change.alongside = [&](std::string& failed) {
                blocco = nuovoordine(a.tot, a.arc, o, chiave, v.slot);
                if (blocco.block != 0)
                    return true;
                failed = a.arc.path();
                return false;
            };
            moved = changeMovements(a.tot, a.mag, a.art, guard, change);
            if (!moved && blocco.block != 0) {
                // The document was counted but its movements were put back: it stays
                // annulled, so that no stock is told held that never left.
                (void)eliminaordine(a.arc, blocco.block);
            }
            if (moved)
                e.chiave = chiave;
            return static_cast<bool>(moved);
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
    else if (moved.failed == a.arc.path() && blocco.block == 0 && !blocco.messaggio.empty())
        e.messaggio = fallimento(moved, a.arc.path(), nonMemorizzato(v));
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
    WriteGuard guard;
    MovementChangeResult moved;
    EsitoRiscrittura riscritto;
    const auto work = [&](double chiave) {
        Ordine o = d.documento;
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
            e.messaggio = std::string("Non è possibile eliminare ") + v.documento +
                          ": sono già rientrate delle quantità, con i loro movimenti e documenti "
                          "di trasporto";
            return e;
        }
    const std::string esito = std::string(v.documento) +
                              (v.femminile ? " non è stata eliminata" : " non è stato eliminato");
    WriteGuard guard;
    EsitoRiscrittura riscritto;
    MovementChange change;
    change.cancelOwn = MovimentiPropri{o.dataora, v.direzione};
    change.markDeleted = true;
    change.alongside = [&](std::string& failed) {
        riscritto = riscriviblocco<RecRigaOrd>(
            a.arc, primorecordordine(block), righeOrdine, o.letti,
            [](RecRigaOrd& r, int, bool edited) {
                if (edited)
                    r.eliminato = 1;
            },
            esito, &guard);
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
    if (riscritto.stato == vb::SaveStatus::Conflict) {
        e.conflitto = true;
        e.messaggio = "Un altro programma ha modificato il documento nel frattempo: " + esito;
    } else if (riscritto.stato == vb::SaveStatus::Failed)
        e.messaggio = riscritto.messaggio;
    else
        e.messaggio = fallimento(moved, moved.failed, esito);
    return e;
}

EsitoCompattazione compattacustodia(CountersFile& tot, vb::Archive<RecRigaOrd>& arc,
                                    const VarianteCustodia& v, bool ancheEvasi,
                                    const std::function<void(long block)>& progress)
{
    return compattaordini(tot, arc, ancheEvasi, progress, v.slot);
}

} // namespace amb::archives
