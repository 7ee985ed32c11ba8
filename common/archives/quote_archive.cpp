#include "common/archives/quote_archive.h"

#include "common/archives/block_read.h"
#include "common/records/order_row.h"
#include "platform/vb/ascii.h"
#include "platform/vb/lock.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <cmath>
#include <functional>

namespace amb::archives {

using records::CounterSlot;
using records::RecRigaPrev;

namespace {

// The third text of record 3: three blanks and the choice's digit.
std::string testoSceltaPrezzo(SceltaPrezzo s)
{
    return "   " + std::to_string(static_cast<int>(s));
}

// Record k (1 .. 200) of the block from `p`, over the bytes `r` already holds.
void riempirecord(RecRigaPrev& r, const Preventivo& p, int k)
{
    r.numero = p.numero;
    r.datapreventivo = p.datapreventivo;
    r.datascadenza = p.datascadenza;
    r.cliente = p.cliente;
    // Records past the fourth carry the fourth's texts.
    const auto& t = p.testi[static_cast<size_t>(k <= 4 ? k - 1 : 3)];
    r.testo1 = t[0];
    r.testo2 = t[1];
    r.testo3 = k == 3 ? testoSceltaPrezzo(p.prezzo) : t[2];
    const RigaPreventivo& row = p.righe[static_cast<size_t>(k)];
    r.articolo = row.articolo;
    r.descrizione = vb::left(row.descrizione, 40);
    r.descrizione2 = vb::mid(row.descrizione, 41, 10);
    r.um = row.um;
    r.quantita = row.quantita;
    r.prezzo = row.prezzo;
    r.sconto1 = row.sconto1;
    r.sconto2 = row.sconto2;
    r.codiceiva = row.codiceiva < 1 || row.codiceiva > 24 ? int16_t{1} : row.codiceiva;
    r.scorporo = p.scorporo;
    r.pagamento = p.pagamento;
    r.evaso = 0;
    r.eliminato = 0;
}

std::string scritturaFallita(const vb::Archive<RecRigaPrev>& prv, long record)
{
    return "Impossibile scrivere il file " + prv.path() + " (record " + std::to_string(record) +
           "): il preventivo non è stato memorizzato";
}

// `s` padded with blanks (or cut) to `width` characters, appended to `out` (padRight): a plain
// ASCII text that fits, as a stored field nearly always is, straight into `out`'s memory.
void appendPadded(std::string& out, std::string_view s, long width)
{
    if (s.size() <= static_cast<size_t>(width) && vb::isAscii(s)) {
        out.append(s);
        out.append(static_cast<size_t>(width) - s.size(), ' ');
        return;
    }
    out += vb::padRight(s, width);
}

} // namespace

long primorecordpreventivo(long block)
{
    return records::firstRecordOfDocument(block);
}

SceltaPrezzo sceltaprezzo(const std::string& testo3)
{
    const std::string c = vb::mid(testo3, 4, 1);
    const int v = c.size() == 1 && c[0] >= '0' && c[0] <= '9' ? c[0] - '0' : 0;
    switch (v) {
    case 0:
        return SceltaPrezzo::Prezzo1;
    case 1:
        return SceltaPrezzo::Prezzo2;
    default:
        return SceltaPrezzo::Nessuna;
    }
}

bool leggipreventivo(vb::Archive<RecRigaPrev>& prv, long block, Preventivo& p)
{
    // The records it was read from last are decoded over, and its rows written over (their
    // texts' memory reused): each of rows 1 .. 200 takes every member below, row 0 none.
    std::vector<RecRigaPrev> letti = std::move(p.letti);
    std::vector<RigaPreventivo> righe = std::move(p.righe);
    righe.resize(static_cast<size_t>(righePreventivo) + 1);
    righe[0] = {};
    p = {};
    p.righe.swap(righe);
    const long first = primorecordpreventivo(block);
    // The block's records in one read (one that cannot be read comes back empty).
    const bool letto = leggiblocco(prv, first, righePreventivo, letti);
    p.letti = std::move(letti);
    for (int k = 1; k <= righePreventivo; ++k) {
        const RecRigaPrev& r = p.letti[static_cast<size_t>(k - 1)];
        RigaPreventivo& row = p.righe[static_cast<size_t>(k)];
        row.articolo = r.articolo;
        row.descrizione.clear();
        appendPadded(row.descrizione, r.descrizione, 40);
        appendPadded(row.descrizione, r.descrizione2, 10);
        row.um = r.um;
        row.quantita = r.quantita;
        row.prezzo = r.prezzo;
        row.sconto1 = r.sconto1;
        row.sconto2 = r.sconto2;
        row.codiceiva = r.codiceiva;
        if (k == 1) {
            p.numero = vb::trim(r.numero);
            p.datapreventivo = r.datapreventivo;
            p.datascadenza = r.datascadenza;
            p.cliente = r.cliente;
            p.evaso = r.evaso;
            p.eliminato = r.eliminato;
            p.datainserimento = r.datainserimento;
        }
        if (k <= 4)
            p.testi[static_cast<size_t>(k - 1)] = {vb::trim(r.testo1), vb::trim(r.testo2),
                                                   vb::trim(r.testo3)};
        if (k == 3)
            p.prezzo = sceltaprezzo(r.testo3);
        if (k == righePreventivo) {
            p.scorporo = r.scorporo;
            p.pagamento = r.pagamento;
        }
    }
    return letto;
}

Preventivo leggipreventivo(vb::Archive<RecRigaPrev>& prv, long block)
{
    Preventivo p;
    // The failure, if any, stays in the archive's Err for the caller.
    (void)leggipreventivo(prv, block, p);
    return p;
}

EsitoRiscrittura salvapreventivo(vb::Archive<RecRigaPrev>& prv, long block,
                                 const Preventivo& caricato, const Preventivo& p)
{
    return riscriviblocco<RecRigaPrev>(
        prv, primorecordpreventivo(block), righePreventivo, caricato.letti,
        [&](RecRigaPrev& r, int k, bool edited) { riempirecord(r, edited ? p : caricato, k); },
        "il preventivo non è stato memorizzato");
}

bool numeroPreventivoUsato(vb::Archive<RecRigaPrev>& prv, long count, const std::string& anno,
                           long numero, bool* unreadable)
{
    RecRigaPrev r;
    for (long block = 1; block <= count; ++block) {
        const vb::ReadStatus status = prv.read(primorecordpreventivo(block), r);
        if (status == vb::ReadStatus::Failed) {
            if (unreadable)
                *unreadable = true;
            return false;
        }
        if (status == vb::ReadStatus::PastEnd || r.eliminato != 0)
            continue;
        if (r.datapreventivo.substr(0, 4) == anno && documentNumber(r.numero) == numero)
            return true;
    }
    return false;
}

EsitoNuovo nuovopreventivo(CountersFile& tot, vb::Archive<RecRigaPrev>& prv, const Preventivo& p,
                           double datainserimento)
{
    EsitoNuovo esito;
    long failed = 0;
    bool unreadable = false;
    bool countUnread = false; // the counters file's, not the archive's
    const std::string anno = p.datapreventivo.substr(0, 4);
    auto inUse = [&](long n) {
        // Read under the slot's lock: the count cannot grow meanwhile.
        const std::optional<long> count = slotCount(tot, CounterSlot::Preventivi);
        if (!count) {
            unreadable = countUnread = true;
            return true;
        }
        return numeroPreventivoUsato(prv, *count, anno, n, &unreadable);
    };
    NumberClaim number{documentNumber(p.numero), inUse, {}};
    const auto added = insertRecord(
        tot, CounterSlot::Preventivi,
        [&](long block, float) {
            // A quote that could not be read may carry the number: nothing is stored.
            if (unreadable)
                return false;
            const long first = primorecordpreventivo(block);
            for (int k = 1; k <= righePreventivo; ++k) {
                RecRigaPrev r;
                riempirecord(r, p, k);
                r.datainserimento = datainserimento;
                if (!prv.put(first + k - 1, r)) {
                    failed = first + k - 1;
                    return false;
                }
            }
            return true;
        },
        &number);
    if (added) {
        esito.block = added->recordNumber;
        return esito;
    }
    if (number.refused) {
        esito.numeroUsato = number.refused;
        esito.messaggio = numberInUseMessage(*number.refused);
        return esito;
    }
    // The limit is told by the count the insert found under the lock, which another program
    // may have raised since this one last read it.
    if (countUnread) {
        tot.err().dismiss("said by the message, naming the file");
        esito.messaggio =
            "Impossibile leggere il file " + tot.path() + ": il preventivo non è stato memorizzato";
    } else if (unreadable) {
        const vb::Err& why = prv.file().err();
        esito.messaggio = "Impossibile leggere il file " + prv.path() +
                          (why ? " (" + why.description() + ")" : std::string()) +
                          ": il preventivo non è stato memorizzato";
        prv.file().err().clear();
    } else if (failed != 0)
        esito.messaggio = scritturaFallita(prv, failed);
    else if (slotFull(tot, CounterSlot::Preventivi))
        esito.messaggio = "L'archivio " + prv.path() +
                          " contiene già 32767 preventivi: il preventivo non è stato memorizzato";
    else
        esito.messaggio = "Impossibile aggiornare il file " + tot.path() +
                          ": il preventivo non è stato memorizzato";
    return esito;
}

namespace {

// Writes one mark of the block's first record, the rest of the record as it was read, all
// under the record's lock. `check` (when given) sees the record read under the lock and may
// refuse the mark with its message.
std::optional<std::string>
marcaprimo(vb::Archive<RecRigaPrev>& prv, long block, int16_t RecRigaPrev::*field, int16_t mark,
           const std::function<std::optional<std::string>(const RecRigaPrev&)>& check = {})
{
    const long first = primorecordpreventivo(block);
    vb::FileLock lock = vb::lockRecord(prv, first);
    if (!lock.locked())
        return "Impossibile bloccare il file " + prv.path() + " (record " + std::to_string(first) +
               "): il preventivo è in uso da un altro programma";
    RecRigaPrev r;
    if (!prv.get(first, r))
        return "Impossibile leggere il file " + prv.path() + " (record " +
               std::to_string(first) + ")";
    if (check)
        if (auto refused = check(r))
            return refused;
    r.*field = mark;
    if (!prv.put(first, r))
        return "Impossibile scrivere il file " + prv.path() + " (record " +
               std::to_string(first) + ")";
    return std::nullopt;
}

} // namespace

std::optional<std::string> marcaeliminato(vb::Archive<RecRigaPrev>& prv, long block, int16_t mark)
{
    return marcaprimo(prv, block, &RecRigaPrev::eliminato, mark);
}

std::optional<std::string> marcaevaso(vb::Archive<RecRigaPrev>& prv, long block, int16_t mark)
{
    return marcaprimo(prv, block, &RecRigaPrev::evaso, mark);
}

} // namespace amb::archives

namespace amb::archives {

std::optional<std::string> accettapreventivo(vb::Archive<RecRigaPrev>& prv, long block)
{
    return marcaprimo(prv, block, &RecRigaPrev::evaso, 1,
                      [](const RecRigaPrev& r) -> std::optional<std::string> {
                          if (r.evaso == 0 && r.eliminato == 0)
                              return std::nullopt;
                          const std::string numero = vb::trim(r.numero);
                          if (r.evaso != 0)
                              return "Il preventivo n. " + numero +
                                     " è già stato accettato da un'altra postazione: la merce non "
                                     "viene scaricata e il documento di trasporto non viene emesso";
                          return "Il preventivo n. " + numero +
                                 " è stato eliminato da un'altra postazione: non può essere "
                                 "accettato";
                      });
}

} // namespace amb::archives
