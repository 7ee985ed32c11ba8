/*
 * Stores each order as a block of 200 consecutive fixed-length records, one per row, with the
 * header repeated in all of them, and reads, creates, rewrites, delivers, deletes and compacts
 * those blocks. Reading keeps the raw records in `letti` beside the decoded fields, and a save
 * hands them back to riscriviblocco with a callback that fills single records. The variants taking
 * ArticoliOrdine also move the articles' quantities, under a WriteGuard that can put back what was
 * written. Where a number is taken or changed, the counter slot is locked first and the block is
 * written inside that lock.
 */
#include "common/archives/order_archive.h"

#include "common/archives/block_read.h"
#include "platform/vb/numbers.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace amb::archives {

using records::CounterSlot;
using records::RecContatore;
using records::RecRigaOrd;

namespace {

constexpr const char* nonMemorizzato = "l'ordine non è stato memorizzato";

// The header values of record k (1 .. 200) from `o`; `testi` also for records 5 to 200,
// which a new order fills with the carrier lines and a rewrite leaves alone.
void riempitestata(RecRigaOrd& r, const Ordine& o, int k, bool testi)
{
    r.numero = o.numero;
    r.data = o.data;
    r.cliente = o.cliente;
    r.dataevasione = o.dataevasione;
    r.ordineevaso = o.ordineevaso;
    // The flag is stored as text, and decodificaordine takes exactly "1" as true.
    r.impegnati = o.impegnati ? "1" : "0";
    // Records 1 to 4 carry the four groups of texts, so record 2 takes testi[1]. With `testi` set,
    // records 5 to 200 all repeat the fourth group, testi[3]. Without it their texts stay as the
    // caller's record has them.
    if (k <= 4 || testi) {
        const auto& t = o.testi[static_cast<size_t>(k <= 4 ? k - 1 : 3)];
        r.testo1 = t[0];
        r.testo2 = t[1];
        // The third text of record 3 is the string of condition codes and not free text: whatever
        // testi[2][2] holds is not written, and `condizioni` is the source.
        r.testo3 = k == 3 ? testocondizioni(o.condizioni) : t[2];
    }
}

// Sets the row's own fields alone. The deletion mark, the stamp and the reserved bytes stay as `r`
// has them, so a caller that needs them changed does it itself.
void riempiriga(RecRigaOrd& r, const RigaOrdine& row)
{
    r.articolo = row.articolo;
    // The description is spread over two fields, 40 characters and then 10. One of 47 characters
    // puts its last 7 in descrizione2, and what lies past the 50th is dropped.
    r.descrizione = vb::left(row.descrizione, 40);
    r.descrizione2 = vb::mid(row.descrizione, 41, 10);
    r.um = row.um;
    r.quantita = row.quantita;
    r.prezzo = row.prezzo;
    r.evaso = row.evaso;
    r.iva = row.iva;
    r.sconto1 = row.sconto1;
    r.sconto2 = row.sconto2;
}

} // namespace

// Packs a position in a list of choices into one character: 0 to 9 as digits, 10 to 35 as
// capitals, from 36 on as small letters. So 12 gives 'C' and 40 gives 'e'. A position outside the
// range, such as -1 for no choice, gives a blank.
char codicecondizione(int posizione)
{
    if (posizione >= 0 && posizione <= 9)
        return static_cast<char>('0' + posizione);
    if (posizione >= 10 && posizione <= 35)
        return static_cast<char>('A' + posizione - 10);
    if (posizione >= 36 && posizione <= posizioneMassima)
        return static_cast<char>('a' + posizione - 36);
    return ' ';
}

// The inverse of codicecondizione: 'C' gives 12 and 'x', the last letter accepted, gives 59. A
// blank or any other character gives -1, so that "no choice" survives being written and read back.
int posizionecondizione(char codice)
{
    if (codice >= '0' && codice <= '9')
        return codice - '0';
    if (codice >= 'A' && codice <= 'Z')
        return codice - 'A' + 10;
    if (codice >= 'a' && codice <= 'x')
        return codice - 'a' + 36;
    return -1;
}

// Always four characters, in the order porto, trasporto, pagamento, prezzo. leggicondizioni finds
// each code by its place, so the order here and there must change together.
std::string testocondizioni(const CondizioniOrdine& c)
{
    return {codicecondizione(c.porto), codicecondizione(c.trasporto), codicecondizione(c.pagamento),
            codicecondizione(static_cast<int>(c.prezzo))};
}

CondizioniOrdine leggicondizioni(const std::string& testo)
{
    // Padding makes the four subscripts below valid for a short or empty text. "0B" reads as porto
    // 0, trasporto 11, pagamento -1 and, through the default case, Prezzo1.
    const std::string t = vb::padRight(testo, 4);
    CondizioniOrdine c;
    c.porto = posizionecondizione(t[0]);
    c.trasporto = posizionecondizione(t[1]);
    c.pagamento = posizionecondizione(t[2]);
    switch (posizionecondizione(t[3])) {
    case 1:
        c.prezzo = SceltaPrezzo::Prezzo2;
        break;
    case 2:
        c.prezzo = SceltaPrezzo::Nessuna;
        break;
    // Takes '0' as well as a blank or an unknown code, so a record without a price choice counts
    // as Prezzo1.
    default:
        c.prezzo = SceltaPrezzo::Prezzo1;
        break;
    }
    return c;
}

// `k` runs from 1 to 200. The rows of an Ordine are indexed by `k` itself, while its texts and raw
// records are indexed from 0, a difference to keep in mind in all the loops below.
void riempirecordordine(RecRigaOrd& r, const Ordine& o, int k, bool testi)
{
    riempitestata(r, o, k, testi);
    riempiriga(r, o.righe[static_cast<size_t>(k)]);
}

// Copies the order without its raw records. Such a copy has nothing in `letti` for a save to
// compare with or for decodificaordine to read.
Ordine senzaletti(const Ordine& o)
{
    // Every member named, so that one added to Ordine stops the build here.
    const auto& [numero, data, dataevasione, cliente, testi, condizioni, impegnati, ordineevaso,
                 eliminato, dataora, righe, letti] = o;
    (void)letti;
    // The values are matched to the members by position, so this list must follow the order of
    // declaration: two members of the same type swapped here would still compile.
    return {numero,    data,        dataevasione, cliente, testi, condizioni,
            impegnati, ordineevaso, eliminato,    dataora, righe, {}};
}

// Record k of a block lies at this value + k - 1, which is how the rest of the code reaches single
// rows.
long primorecordordine(long block)
{
    return records::firstRecordOfDocument(block);
}

// Looks through the stored orders for `numero` in the year `anno`. The answer has three values:
// true when taken, false when free, nothing when a record could not be read and so neither can be
// said. `escluso` names a block to pass over, for an order being renumbered.
std::optional<bool> numeroOrdineUsato(vb::Archive<RecRigaOrd>& orc, long count,
                                      const std::string& anno, long numero, long escluso)
{
    RecRigaOrd r;
    for (long block = 1; block <= count; ++block) {
        if (block == escluso)
            continue;
        // One read per order is enough, because each record of a block repeats the header.
        const vb::ReadStatus status = orc.read(primorecordordine(block), r);
        // Must not be turned into false: the unread order may be the one that carries the number.
        if (status == vb::ReadStatus::Failed)
            return std::nullopt;
        // A deleted order gives its number back, and a block past the end of the file holds none.
        if (status == vb::ReadStatus::PastEnd || r.eliminato != 0)
            continue;
        // Numbers are unique within a year, the first four characters of the date: number 12 of
        // 2023 does not stand in the way of number 12 of 2024.
        if (r.data.substr(0, 4) == anno && documentNumber(r.numero) == numero)
            return true;
    }
    return false;
}

namespace {

// The row record `r` holds.
void decodificariga(const RecRigaOrd& r, RigaOrdine& row)
{
    row.articolo = r.articolo;
    // The description's 40 characters, then its last 10, trailing blanks off: when those 10
    // are blank, the first 40 alone.
    if (r.descrizione2.find_first_not_of(' ') == std::string::npos && vb::len(r.descrizione) <= 40)
        row.descrizione = vb::rtrim(r.descrizione);
    else
        row.descrizione = vb::rtrim(vb::padRight(r.descrizione, 40) + r.descrizione2);
    row.um = vb::trim(r.um);
    row.quantita = r.quantita;
    row.prezzo = r.prezzo;
    row.evaso = r.evaso;
    row.iva = r.iva;
    row.sconto1 = r.sconto1;
    row.sconto2 = r.sconto2;
}

// The rows, header texts, document fields and marks of `o` from its 200 records `o.letti`.
void decodificaordine(Ordine& o)
{
    // Indexes o.letti from 0 to 199 without a check, so the whole block must be in place before
    // the call.
    for (int k = 1; k <= righeOrdine; ++k) {
        const RecRigaOrd& r = o.letti[static_cast<size_t>(k - 1)];
        decodificariga(r, o.righe[static_cast<size_t>(k)]);
        // The header is repeated in all the records, but it is taken from the first one.
        if (k == 1) {
            o.numero = vb::trim(r.numero);
            o.data = r.data;
            o.dataevasione = r.dataevasione;
            o.cliente = r.cliente;
            o.impegnati = r.impegnati == "1";
            o.ordineevaso = r.ordineevaso;
            o.eliminato = r.eliminato;
            o.dataora = r.dataora;
        }
        // The texts of the later records are not read back: a new order fills them with copies of
        // the fourth group.
        if (k <= 4)
            o.testi[static_cast<size_t>(k - 1)] = {vb::trim(r.testo1), vb::trim(r.testo2),
                                                   vb::trim(r.testo3)};
        // Read from the record's own text and not from the trimmed one stored just above, because
        // a leading blank is itself a code. " B0 " means no porto, trasporto 11, pagamento 0;
        // trimmed to "B0" it would read as porto 11, trasporto 0.
        if (k == 3)
            o.condizioni = leggicondizioni(r.testo3);
    }
}

} // namespace

// Fills `o` even when it returns false, with whatever the records gave, so the result has to be
// looked at before the order is used or saved.
bool leggiordine(vb::Archive<RecRigaOrd>& orc, long block, Ordine& o)
{
    // The records it was read from last are decoded over (their texts' memory reused).
    std::vector<RecRigaOrd> letti = std::move(o.letti);
    // Clears all that an order read earlier into `o` left behind; its records were moved out
    // above, so their memory is not lost.
    o = {};
    const long first = primorecordordine(block);
    // The block's records in one read (one that cannot be read comes back empty).
    const bool letto = leggiblocco(orc, first, righeOrdine, letti);
    // Goes before the decoding, which works from o.letti. The records stay there afterwards
    // because a later save passes them on as the state the order was loaded in.
    o.letti = std::move(letti);
    decodificaordine(o);
    return letto;
}

Ordine leggiordine(vb::Archive<RecRigaOrd>& orc, long block)
{
    Ordine o;
    // The failure, if any, stays in the archive's Err for the caller.
    (void)leggiordine(orc, block, o);
    return o;
}

// Appends an order as the block after the last counted one. All the work runs inside the update of
// the counter slot, and the count is raised as the last step: a failure before that leaves the old
// count, and the records already written lie beyond it, where no loop over the orders goes.
EsitoNuovoOrdine nuovoordine(CountersFile& tot, vb::Archive<RecRigaOrd>& orc, const Ordine& o,
                             double dataora, CounterSlot slot,
                             const std::function<bool(std::string& failed)>& alongside)
{
    EsitoNuovoOrdine esito;
    bool full = false;
    bool unreadable = false;
    // 0 for no failure, the number of the record that could not be written, or -1 when `alongside`
    // failed; record numbers are positive, so the three do not mix.
    long failed = 0;
    long block = 0;
    // The number the window proposed (or the person typed) is taken for good here, under the
    // slot's lock: refused when a stored document of the register and year carries it, the
    // first free one above the last number proposed instead.
    const long numero = documentNumber(o.numero);
    const std::string anno = o.data.substr(0, 4);
    const bool written = tot.update(slot, [&](RecContatore& value) {
        // A negative count is refused too, but without setting `full`, so it ends in the last
        // message of the chain below, the one about updating the counter file.
        if (value.count >= maxCount || value.count < 0) {
            full = value.count >= maxCount;
            return false;
        }
        // An order whose number comes out below 1 is stored with no search for duplicates.
        if (numero >= 1) {
            // A document that cannot be read may carry the number: nothing is stored.
            const long count = value.count;
            // Passed to checkNumber, which may ask about several numbers. After one failed read it
            // answers false at once, without going through the archive again; those answers mean
            // nothing and are thrown away below.
            const auto inUse = [&](long n) {
                if (unreadable)
                    return false;
                const std::optional<bool> used = numeroOrdineUsato(orc, count, anno, n);
                unreadable = unreadable || !used;
                return used.value_or(false);
            };
            const std::optional<NumberInUse> refused =
                checkNumber({numero, inUse, {}}, value.lastNumber);
            // Tested before `refused`, which may rest on the answers given after a failed read.
            if (unreadable)
                return false;
            if (refused) {
                esito.numeroUsato = refused;
                return false;
            }
        }
        block = value.count + 1L;
        const long first = primorecordordine(block);
        // The block's records in one write; when it fails they are written again one by one,
        // so that the failure names the record that cannot be written.
        std::string run, bytes;
        run.reserve(static_cast<size_t>(righeOrdine) * static_cast<size_t>(RecRigaOrd::length));
        for (int k = 1; k <= righeOrdine; ++k) {
            RecRigaOrd r;
            riempitestata(r, o, k, true);
            riempiriga(r, o.righe[static_cast<size_t>(k)]);
            // These follow the two fill calls on purpose: those copy the delivered quantity and
            // the fulfilled mark from `o`, and a new order starts with neither, even when `o` was
            // made from a delivered one. The deletion mark and the stamp are not set by them at
            // all.
            r.evaso = 0;
            r.ordineevaso = 0;
            r.eliminato = 0;
            r.dataora = dataora;
            vb::encodeRecord(r, bytes);
            run += bytes;
        }
        if (!orc.file().writeRun(first, run)) {
            const std::string_view records(run);
            for (int k = 1; k <= righeOrdine; ++k) {
                // Record k starts (k - 1) lengths into the run: the third one at twice the length,
                // written to record first + 2.
                const auto at =
                    static_cast<size_t>(k - 1) * static_cast<size_t>(RecRigaOrd::length);
                if (!orc.file().write(first + k - 1, records.substr(at, RecRigaOrd::length))) {
                    failed = first + k - 1;
                    return false;
                }
            }
            // Each record written after all: the run's failure tells nothing any more.
            orc.file().err().dismiss("its records were written one by one");
        }
        // Runs when the records are written but not yet counted, so that its failure still leaves
        // the order out of the archive.
        std::string file;
        if (alongside && !alongside(file)) {
            failed = -1;
            return false;
        }
        value.count = static_cast<int16_t>(block);
        value.lastNumber = lastNumberAfter(value.lastNumber, numero);
        return true;
    });
    // A block of 0 in the result means that nothing was stored; the variant with articles decides
    // on it whether to commit.
    if (written) {
        esito.block = block;
        return esito;
    }
    if (esito.numeroUsato)
        esito.messaggio = numberInUseMessage(*esito.numeroUsato);
    else if (unreadable) {
        esito.illeggibile = true;
        // A reference to the archive's own error: the message has to be put together before the
        // clear() below empties it.
        const vb::Err& why = orc.file().err();
        esito.messaggio = "Impossibile leggere il file " + orc.path() +
                          (why ? " (" + why.description() + ")" : std::string()) + ": " +
                          nonMemorizzato;
        orc.file().err().clear();
    } else if (full)
        esito.messaggio =
            "L'archivio " + orc.path() + " contiene già 32767 ordini: " + nonMemorizzato;
    else if (failed == -1)
        esito.messaggio = "Impossibile scrivere gli articoli: " + std::string(nonMemorizzato);
    else if (failed != 0)
        esito.messaggio = "Impossibile scrivere il file " + orc.path() + " (record " +
                          std::to_string(failed) + "): " + nonMemorizzato;
    else
        esito.messaggio = "Impossibile aggiornare il file " + tot.path() + ": " + nonMemorizzato;
    return esito;
}

// A change of year counts as a change of number, since numbers are unique within a year: order 12
// moved from 2023 to 2024 may meet another 12 there.
bool rinumerato(const Ordine& caricato, const Ordine& o)
{
    return documentNumber(o.numero) != documentNumber(caricato.numero) ||
           o.data.substr(0, 4) != caricato.data.substr(0, 4);
}

// Returns nothing when the order may take its number, else the message to show, closed by `esito`.
// `usato` is filled only for a real clash. The answer holds as long as the slot stays locked, so
// the caller takes the lock first, as tieninumero does.
std::optional<std::string> numerocambiato(CountersFile& tot, CounterSlot slot,
                                          vb::Archive<RecRigaOrd>& orc, long block,
                                          const Ordine& o, const std::string& esito,
                                          std::optional<NumberInUse>& usato)
{
    const long numero = documentNumber(o.numero);
    if (numero < 1)
        return std::nullopt;
    RecContatore value;
    if (tot.read(slot, value) == vb::ReadStatus::Failed) {
        // Copied out before the error is dismissed, because the message is built afterwards.
        const std::string causa = tot.err().description();
        tot.err().dismiss("said by the message, naming the file");
        return "Impossibile leggere il file " + tot.path() + " (" + causa + "): " + esito;
    }
    bool unreadable = false;
    const auto inUse = [&](long n) {
        if (unreadable)
            return false;
        // The order's own block is left out, so that its stored record does not count against it.
        const std::optional<bool> used =
            numeroOrdineUsato(orc, value.count, o.data.substr(0, 4), n, block);
        unreadable = unreadable || !used;
        return used.value_or(false);
    };
    usato = checkNumber({numero, inUse, {}}, value.lastNumber);
    if (unreadable) {
        // The check was cut short by a failed read, so a clash it may have reported is not passed
        // on.
        usato.reset();
        const vb::Err& why = orc.file().err();
        std::string said = "Impossibile leggere il file " + orc.path() +
                           (why ? " (" + why.description() + ")" : std::string()) + ": " + esito;
        orc.file().err().clear();
        return said;
    }
    if (usato)
        return numberInUseMessage(*usato);
    return std::nullopt;
}

namespace {

// The lock of `slot` held for a rewrite of stored document `block` whose number `o` changes, and
// the number checked under it; the rewrite's refusal when the number may not be taken.
struct NumeroTenuto
{
    // Kept in an object of the caller, so that the lock lasts until the rewrite is over. Empty
    // when the number does not change.
    std::optional<SlotHold> hold;
    // When set, the caller returns it and writes nothing.
    std::optional<EsitoRiscrittura> rifiuto;
};
// Fills `t` in place instead of returning it, which lets the hold be built where it will live. `t`
// must outlast the rewrite: with the lock gone, another program could take the number between the
// check and the write.
void tieninumero(NumeroTenuto& t, CountersFile& tot, CounterSlot slot,
                 vb::Archive<RecRigaOrd>& orc, long block, const Ordine& caricato, const Ordine& o)
{
    // With number and year unchanged there is nothing to check, and the counter file is neither
    // locked nor read.
    if (!rinumerato(caricato, o))
        return;
    t.hold.emplace(tot, slot);
    if (!t.hold->held()) {
        t.rifiuto = EsitoRiscrittura{vb::SaveStatus::Failed,
                                     "Impossibile bloccare il file " + tot.path() + ": " +
                                         std::string(nonMemorizzato)};
        tot.err().dismiss("said by the message, naming the file");
        return;
    }
    std::optional<NumberInUse> usato;
    if (const auto detto = numerocambiato(tot, slot, orc, block, o, nonMemorizzato, usato))
        t.rifiuto = EsitoRiscrittura{vb::SaveStatus::Failed, *detto, usato};
}

} // namespace

// Rewrites a stored order without touching the articles. Both the records as loaded and the order
// as loaded go to the rewrite, which can then tell what was edited here from what another program
// wrote.
EsitoRiscrittura salvaordine(CountersFile& tot, vb::Archive<RecRigaOrd>& orc, long block,
                             const Ordine& caricato, const Ordine& o, CounterSlot slot)
{
    // Declared before the rewrite and alive until the return, so the slot's lock covers the
    // writing of the block.
    NumeroTenuto numero;
    tieninumero(numero, tot, slot, orc, block, caricato, o);
    if (numero.rifiuto)
        return *numero.rifiuto;
    return riscriviblocco<RecRigaOrd>(
        orc, primorecordordine(block), righeOrdine, caricato.letti,
        [&](RecRigaOrd& r, int k, bool edited) {
            // The same code fills a record from the edited order or from the loaded one, as
            // `edited` asks, so the two differ only where the order was edited. The texts of
            // records 5 to 200 are left alone in both.
            const Ordine& from = edited ? o : caricato;
            riempitestata(r, from, k, false);
            riempiriga(r, from.righe[static_cast<size_t>(k)]);
        },
        nonMemorizzato);
}

// Only marks the order as deleted; its records stay in place until compattaordini frees them.
std::optional<std::string> eliminaordine(vb::Archive<RecRigaOrd>& orc, long block)
{
    const EsitoRiscrittura esito = riscriviblocco<RecRigaOrd>(
        orc, primorecordordine(block), righeOrdine, {},
        [](RecRigaOrd& r, int, bool edited) {
            // The mark goes on every record of the block, though the readers here look at the
            // first one. The unedited version is left as it is, which makes the mark the only
            // difference.
            if (edited)
                r.eliminato = 1;
        },
        "l'ordine non è stato eliminato");
    if (esito.stato == vb::SaveStatus::Written)
        return std::nullopt;
    return esito.messaggio;
}

// For each of the 200 rows, what it orders on its article before and after a save; impegnaordine
// moves the articles by it. `prima` is null for a new order and `dopo` for a deletion, and that
// side then keeps its default value.
std::vector<CambioRiga> cambiordine(const std::vector<RecRigaOrd>* prima, const Ordine* dopo,
                                    long articoli, bool fornitori)
{
    std::vector<CambioRiga> c(righeOrdine);
    for (int k = 1; k <= righeOrdine; ++k) {
        CambioRiga& r = c[static_cast<size_t>(k - 1)];
        // A list that is not a whole block counts as no earlier state, and the subscript below
        // stays in range.
        if (prima && prima->size() == static_cast<size_t>(righeOrdine)) {
            const RecRigaOrd& s = (*prima)[static_cast<size_t>(k - 1)];
            r.prima = rigaordinata(s.articolo, s.quantita, s.evaso, s.impegnati == "1", articoli,
                                   fornitori);
        }
        if (dopo) {
            const RigaOrdine& d = dopo->righe[static_cast<size_t>(k)];
            r.dopo =
                rigaordinata(d.articolo, d.quantita, d.evaso, dopo->impegnati, articoli, fornitori);
        }
    }
    return c;
}

// Adds up the open quantities of customer and supplier orders by article. A vector left empty
// means that no row is open in that archive, so a caller must test for it before indexing.
std::optional<OrdinatoDaiOrdini> ordinatodaiordini(vb::Archive<RecRigaOrd>& orc, long ordiniClienti,
                                                   vb::Archive<RecRigaOrd>& orf,
                                                   long ordiniFornitori, long articoli)
{
    OrdinatoDaiOrdini o;
    // Articles are numbered from 1 and used as subscripts, so 500 articles need 501 places, the
    // first one unused. A negative count is taken as 0.
    const auto size = static_cast<size_t>(std::max(articoli, 0L) + 1);
    const auto somma = [&](vb::Archive<RecRigaOrd>& archive, long ordini, bool fornitori,
                           std::vector<double>& out) {
        // No orders is a success with nothing to add, not a failure.
        if (ordini < 1)
            return true;
        // Of each row only what tells its open quantity on its article is decoded.
        RecRigaOrd r;
        // Goes from the first record of block 1 to the last record of the last block, 199 after
        // its first.
        return vb::scan(archive, 1, primorecordordine(ordini) + righeOrdine - 1,
                        [&](long, vb::RecordBytes<RecRigaOrd> bytes) {
                            if (bytes.empty())
                                return;
                            // `r` is used again for each record and only these four fields are
                            // refreshed: any other field would be stale, so one needed below has
                            // to be added here.
                            bytes.into<&RecRigaOrd::eliminato, &RecRigaOrd::articolo,
                                       &RecRigaOrd::quantita, &RecRigaOrd::evaso>(r);
                            if (r.eliminato != 0)
                                return;
                            const RigaOrdinata riga = rigaordinata(r.articolo, r.quantita, r.evaso,
                                                                   false, articoli, fornitori);
                            if (riga.articolo > 0 && riga.aperto > 0) {
                                // The vector is made at the first open row found.
                                if (out.empty())
                                    out.assign(size, 0);
                                out[static_cast<size_t>(riga.articolo)] += riga.aperto;
                            }
                        });
    };
    // One archive that cannot be read makes the whole answer void, as partial sums would look like
    // real ones.
    if (!somma(orc, ordiniClienti, false, o.clientiPerArticolo) ||
        !somma(orf, ordiniFornitori, true, o.fornitoriPerArticolo))
        return std::nullopt;
    return o;
}

// Stores a new order and reserves its articles as one operation: the articles are written through
// the callback, after the records and before the count is raised.
EsitoNuovoOrdine nuovoordine(CountersFile& tot, vb::Archive<RecRigaOrd>& orc, const Ordine& o,
                             double dataora, ArticoliOrdine articoli)
{
    WriteGuard guard;
    // The inner call stores every row with nothing delivered, so the articles are worked out from
    // a copy in the same state. A row of 10 with 4 delivered in `o` counts as 10 here.
    Ordine nuovo = o;
    for (RigaOrdine& r : nuovo.righe)
        r.evaso = 0;
    std::string failed;
    EsitoNuovoOrdine esito = nuovoordine(
        tot, orc, o, dataora,
        articoli.fornitori ? CounterSlot::OrdiniFornitori : CounterSlot::OrdiniClienti,
        [&](std::string& file) {
            const bool ok = impegnaordine(
                articoli.art, cambiordine(nullptr, &nuovo, articoli.articoli, articoli.fornitori),
                guard, failed);
            file = failed;
            return ok;
        });
    if (esito.block != 0) {
        // Only now are the articles' writes final: the count has been raised and the order exists.
        guard.commit();
        return esito;
    }
    // Filled only when an article could not be written. In the other cases the message of the
    // inner call already names the cause and is kept.
    if (!failed.empty())
        esito.messaggio = guard.undo("Impossibile scrivere il file " + failed +
                                     ": l'ordine non è stato memorizzato");
    return esito;
}

namespace {

// A block rewrite, then the articles moved from the records as read under the block's lock
// to the records as written (none for a deletion: `elimina`), so that what another program
// wrote meanwhile and the rewrite kept moves nothing twice; everything written is put back
// when a step fails.
EsitoRiscrittura
riscrivieimpegna(vb::Archive<RecRigaOrd>& orc, ArticoliOrdine articoli, long block,
                 const std::vector<RecRigaOrd>& letti,
                 const std::function<void(RecRigaOrd&, int, bool)>& fill, bool elimina,
                 const std::string& esito, WriteGuard* esterna = nullptr,
                 const std::function<bool(const std::vector<RecRigaOrd>&)>& sottoLock = {},
                 const std::function<bool()>& primaDiScrivere = {}, bool unaScrittura = false)
{
    // Within a larger save the outer guard keeps what is written, and puts it back.
    WriteGuard propria;
    WriteGuard& guard = esterna ? *esterna : propria;
    // With an outer guard the message is returned as it is and the undoing is left to whoever owns
    // that guard, since it may cover other orders too.
    const auto annulla = [&](const std::string& m) { return esterna ? m : guard.undo(m); };
    // The records as read under the block's lock, which may differ from those the caller loaded;
    // the articles are moved from this state.
    std::vector<RecRigaOrd> attuali;
    Ordine dopo;
    EsitoRiscrittura e = riscriviblocco<RecRigaOrd>(
        orc, primorecordordine(block), righeOrdine, letti, fill, esito, &guard, &attuali,
        elimina ? nullptr : &dopo.letti, sottoLock, primaDiScrivere, unaScrittura);
    // Handed back with its state unchanged, which callers use to tell it from a failure:
    // eliminaordine has its own sentence for it.
    if (e.stato == vb::SaveStatus::Conflict)
        return e;
    if (e.stato == vb::SaveStatus::Failed) {
        e.messaggio = annulla(e.messaggio);
        return e;
    }
    // A deletion asks for no written records, so dopo.letti is empty and decoding it would read
    // past its end.
    if (!elimina)
        decodificaordine(dopo);
    std::string failed;
    if (!impegnaordine(
            articoli.art,
            cambiordine(&attuali, elimina ? nullptr : &dopo, articoli.articoli, articoli.fornitori),
            guard, failed, true))
        return {vb::SaveStatus::Failed,
                annulla("Impossibile scrivere il file " + failed + ": " + esito)};
    // An outer save commits by itself, once all its parts are written.
    if (!esterna)
        guard.commit();
    return e;
}

// Whether the order the records read under its lock hold is still not deleted: an order
// another program deleted is neither saved nor deleted again, which would move its articles
// a second time.
bool nonEliminato(const std::vector<RecRigaOrd>& letti)
{
    // The first record is enough, as a deletion marks all of them. An empty list counts as not
    // deleted.
    return letti.empty() || letti.front().eliminato == 0;
}

} // namespace

// Like the save above, and also moves the articles. It takes the number lock before the block's
// lock, and in the slot of the register that `articoli` belongs to.
EsitoRiscrittura salvaordine(CountersFile& tot, vb::Archive<RecRigaOrd>& orc,
                             ArticoliOrdine articoli, long block, const Ordine& caricato,
                             const Ordine& o)
{
    NumeroTenuto numero;
    tieninumero(numero, tot,
                articoli.fornitori ? CounterSlot::OrdiniFornitori : CounterSlot::OrdiniClienti, orc,
                block, caricato, o);
    if (numero.rifiuto)
        return *numero.rifiuto;
    return riscrivieimpegna(
        orc, articoli, block, caricato.letti,
        [&](RecRigaOrd& r, int k, bool edited) {
            const Ordine& from = edited ? o : caricato;
            riempitestata(r, from, k, false);
            riempiriga(r, from.righe[static_cast<size_t>(k)]);
        },
        false, nonMemorizzato, nullptr,
        [&caricato](const std::vector<RecRigaOrd>& letti) {
            // An order that was already deleted when it was loaded may still be saved; refused is
            // the one deleted by someone else since then.
            return caricato.eliminato != 0 || nonEliminato(letti);
        });
}

std::optional<std::string> eliminaordine(vb::Archive<RecRigaOrd>& orc, ArticoliOrdine articoli,
                                         long block)
{
    // No loaded records are given, as there are no edits to compare. nonEliminato, asked under the
    // block's lock, keeps two programs from both taking the same order off the articles.
    const EsitoRiscrittura e = riscrivieimpegna(
        orc, articoli, block, {},
        [](RecRigaOrd& r, int, bool edited) {
            if (edited)
                r.eliminato = 1;
        },
        true, "l'ordine non è stato eliminato", nullptr, nonEliminato);
    if (e.stato == vb::SaveStatus::Written)
        return std::nullopt;
    if (e.stato == vb::SaveStatus::Conflict)
        return "L'ordine è già stato eliminato da un altro programma";
    return e.messaggio;
}

// Judged row by row and not on totals: with 12 delivered of 10 on one row and 3 of 5 on another
// the sums agree at 15, yet the second row keeps the order open. An order without quantities is
// not open.
bool ordineaperto(const Ordine& o)
{
    for (int k = 1; k <= righeOrdine; ++k) {
        const RigaOrdine& r = o.righe[static_cast<size_t>(k)];
        if (r.quantita > r.evaso)
            return true;
    }
    return false;
}

// Returns a copy with the deliveries added: 3 on a row that has 4 delivered makes 7. Several on
// the same row add up, nothing is capped at the ordered quantity, and rows outside 1 to 200 are
// ignored.
Ordine consegnato(const Ordine& o, const std::vector<Consegna>& consegne)
{
    Ordine dopo = o;
    for (const Consegna& c : consegne)
        if (c.riga >= 1 && c.riga <= righeOrdine)
            dopo.righe[static_cast<size_t>(c.riga)].evaso += c.quantita;
    return dopo;
}

// Goes through decodificariga, so the texts are trimmed as in a decoded order. A row listed from
// its record therefore compares equal to the same row taken from an Ordine, which the check in
// evadirighe depends on.
RigaElencata rigaelencata(const RecRigaOrd& r)
{
    RigaElencata row;
    decodificariga(r, row);
    return row;
}

RigaElencata rigaelencata(const RigaOrdine& r)
{
    return r;
}

namespace {

// Where a suspended delivery lies in an order record (its reserved bytes), and the byte that
// tells one is there.
constexpr size_t offsetSospesa = 208;
// Comes right after the last field, the two bytes of `numero` at 20 and 21.
constexpr size_t presenteSospesa = 22;
// The fields are copied as they lie in memory, so on a machine with the other byte order the
// numbers would be stored reversed; the build stops instead.
static_assert(std::endian::native == std::endian::little, "the records are stored little-endian");

// The layout is `evaso` at 0, `marca` at 8, `serial` at 16, `numero` at 20 and the presence byte
// at 22. consegnasospesa reads the same offsets, so the two change together. The customer is not
// packed, because the record has a field for it.
std::array<uint8_t, 24> bytesospesa(const ConsegnaSospesa& s)
{
    // Zeroed first, so that the last byte, which no field covers, has a fixed value.
    std::array<uint8_t, 24> b{};
    std::memcpy(b.data(), &s.evaso, 8);
    std::memcpy(b.data() + 8, &s.marca, 8);
    std::memcpy(b.data() + 16, &s.serial, 4);
    std::memcpy(b.data() + 20, &s.numero, 2);
    b[presenteSospesa] = 1;
    return b;
}

} // namespace

// Gives nothing unless the presence byte is exactly 1. The `evaso` it returns is the row's total
// once the delivery is done, not the quantity of that delivery.
std::optional<ConsegnaSospesa> consegnasospesa(const RecRigaOrd& r)
{
    if (r.riserva[presenteSospesa] != 1)
        return std::nullopt;
    ConsegnaSospesa s;
    std::memcpy(&s.evaso, r.riserva.data(), 8);
    std::memcpy(&s.marca, r.riserva.data() + 8, 8);
    std::memcpy(&s.serial, r.riserva.data() + 16, 4);
    std::memcpy(&s.numero, r.riserva.data() + 20, 2);
    s.cliente = r.cliente;
    return s;
}

// Delivers on rows of one order. Under the block's lock it reads the order again, finishes or
// drops suspended deliveries, decides which rows may still be delivered, calls `poi` and then
// writes the rows and moves the articles. Rows that changed since they were listed are not an
// error: they come back in `escluse`, so a Written state alone does not mean that every delivery
// was made.
EsitoConsegne evadirighe(vb::Archive<RecRigaOrd>& orc, ArticoliOrdine articoli, long block,
                         const std::vector<Consegna>& consegne, WriteGuard* guard,
                         const std::function<bool(const EsitoConsegne&)>& poi, Sospese* sospese)
{
    EsitoConsegne esito;
    // Checked before any lock or write, so one bad row refuses the whole request; the subscripts
    // further down rely on it.
    for (const Consegna& c : consegne)
        if (c.riga < 1 || c.riga > righeOrdine) {
            esito.stato = vb::SaveStatus::Failed;
            esito.messaggio = "Riga " + std::to_string(c.riga) + " inesistente";
            return esito;
        }
    // Worked out under the block's lock, from the records read there.
    Ordine dopo;
    bool evaso = false;
    // Tells whether the block was ever read, and so, at the end, whether a failure came from the
    // reading itself.
    bool letto = false;
    // The rows whose suspended delivery this rewrite finishes or drops, the rows this save
    // delivers on (in suspense when it asks), and the file a check of a suspended one could
    // not read.
    std::vector<bool> sciolte(righeOrdine + 1, false);
    std::vector<int> consegnate;
    std::string illeggibile;
    const auto sottoLock = [&](const std::vector<RecRigaOrd>& letti) {
        letto = true;
        Ordine prima;
        prima.letti = letti;
        decodificaordine(prima);
        esito.numero = prima.numero;
        esito.finite.clear();
        std::fill(sciolte.begin(), sciolte.end(), false);
        // What an earlier save killed after its count left in suspense is finished first.
        for (size_t k = 1; sospese && sospese->contata && k <= letti.size() &&
                           k <= static_cast<size_t>(righeOrdine);
             ++k) {
            const std::optional<ConsegnaSospesa> s = consegnasospesa(letti[k - 1]);
            if (!s)
                continue;
            // Three answers: nothing when it cannot be checked, which stops the save with the file
            // named in `illeggibile`; true when the delivery was counted and must be completed;
            // false when it was not and is dropped.
            const std::optional<bool> contata = sospese->contata(*s, illeggibile);
            if (!contata)
                return false;
            // Set in both cases, so that the rewrite clears the reserved bytes whether the
            // delivery is completed or dropped.
            sciolte[k] = true;
            if (*contata) {
                // Assigned and not added, because the suspended value is already the new total: a
                // row with 4 delivered and 7 in suspense becomes 7, not 11.
                prima.righe[k].evaso = s->evaso;
                esito.finite.push_back({static_cast<int>(k), *s});
            }
        }
        if (prima.eliminato != 0)
            esito.trovato = StatoOrdine::Eliminato;
        else if (prima.ordineevaso != 0)
            esito.trovato = StatoOrdine::Evaso;
        std::vector<Consegna> prese;
        for (const Consegna& c : consegne) {
            // A row just completed from suspense takes no new delivery, as the person chose the
            // quantity before that one was counted.
            const bool finita =
                std::any_of(esito.finite.begin(), esito.finite.end(),
                            [&](const auto& f) { return f.first == c.riga; });
            const bool uguale =
                !finita && rigaelencata(prima.righe[static_cast<size_t>(c.riga)]) == c.elencata;
            // Taken only if the order is still open and the row is the same as when it was listed.
            // Any other row is reported, once even when several deliveries name it.
            if (esito.trovato == StatoOrdine::Aperto && uguale) {
                prese.push_back(c);
            } else if (std::find(esito.escluse.begin(), esito.escluse.end(), c.riga) ==
                       esito.escluse.end()) {
                esito.escluse.push_back(c.riga);
            }
        }
        dopo = consegnato(prima, prese);
        consegnate.clear();
        // Keeps the rows whose delivered total really changes, each one once: a delivery of 0, or
        // two that cancel out, needs no mark.
        for (const Consegna& c : prese)
            if (std::find(consegnate.begin(), consegnate.end(), c.riga) == consegnate.end() &&
                dopo.righe[static_cast<size_t>(c.riga)].evaso !=
                    prima.righe[static_cast<size_t>(c.riga)].evaso)
                consegnate.push_back(c.riga);
        // annotaqui takes the first and last elements as the ends of the stretch to write.
        std::sort(consegnate.begin(), consegnate.end());
        // Fulfilled when no row is still open: a row delivered beyond its quantity does not
        // close another one.
        evaso = esito.trovato == StatoOrdine::Aperto && !ordineaperto(dopo);
        return true;
    };
    // This save's deliveries written in suspense under `link`, over the records as they lie
    // under the block's lock (the rewrite below, from the records read before, takes the mark
    // off again), from the first row delivered on to the last in one write.
    const auto annotaqui = [&](const ConsegnaSospesa& link, std::string& messaggio) {
        // Nothing to mark, and front() and back() below need at least one row.
        if (consegnate.empty())
            return true;
        // With rows 3 and 5 delivered, the stretch starts at the block's third record and is 3
        // records long, row 4 included.
        const long primo = primorecordordine(block) + consegnate.front() - 1;
        const long quanti = consegnate.back() - consegnate.front() + 1;
        std::string run;
        if (!orc.file().readRun(primo, quanti, run)) {
            orc.file().err().dismiss("said by the returned message, naming the file");
            messaggio = "Impossibile leggere il file " + orc.path() +
                        ": la consegna non è stata registrata";
            return false;
        }
        const size_t length = static_cast<size_t>(RecRigaOrd::length);
        const size_t trovati = run.size();
        // A file that ends inside the stretch gives fewer bytes; the rest is filled with zeros so
        // that every record has its place. `trovati` remembers where the real content ended.
        run.resize(static_cast<size_t>(quanti) * length, '\0');
        // The old bytes go to the guard before the write, with a flag for whether the record was
        // there, so that an undo can restore them.
        for (long i = 0; i < quanti; ++i)
            if (guard)
                guard->keepRead(orc, primo + i, run.substr(static_cast<size_t>(i) * length, length),
                                static_cast<size_t>(i) * length < trovati);
        // Only the delivered rows get the mark; those between them are written back as they were
        // read.
        for (const int k : consegnate) {
            ConsegnaSospesa s = link;
            // The link is the same for all the rows, but the total is each row's own: a later save
            // assigns it as it is.
            s.evaso = dopo.righe[static_cast<size_t>(k)].evaso;
            const std::array<uint8_t, 24> b = bytesospesa(s);
            std::memcpy(run.data() + static_cast<size_t>(k - consegnate.front()) * length +
                            offsetSospesa,
                        b.data(), b.size());
        }
        if (!orc.file().writeRun(primo, run)) {
            orc.file().err().dismiss("said by the returned message, naming the file");
            messaggio = "Impossibile scrivere il file " + orc.path() +
                        ": la consegna non è stata registrata";
            return false;
        }
        return true;
    };
    const auto riscrivi = [&](WriteGuard* g, const std::function<bool()>& primaDiScrivere) {
        return riscrivieimpegna(
            orc, articoli, block, {},
            [&](RecRigaOrd& r, int k, bool edited) {
                // The unedited version stays as read, so only the fields set below count as
                // changed.
                if (!edited)
                    return;
                r.evaso = dopo.righe[static_cast<size_t>(k)].evaso;
                if (sciolte[static_cast<size_t>(k)])
                    r.riserva = {};
                // The first record carries the mark that decodificaordine and compattaordini look
                // at.
                if (k == 1 && evaso)
                    r.ordineevaso = 1;
            },
            false, "la consegna non è stata registrata", g, sottoLock, primaDiScrivere,
            // The rows delivered and the fulfilled mark in one write: an order stands delivered
            // whole or not at all.
            true);
    };
    EsitoRiscrittura e = riscrivi(
        guard, poi ? std::function<bool()>([&] {
            // The orders outside this one write theirs first, when the save asks.
            const std::function<bool(const ConsegnaSospesa&, std::string&)> fuori =
                sospese ? sospese->annota : nullptr;
            // While `poi` runs, asking for the marks first goes through the orders outside this
            // one and then marks this one, stopping at the first failure.
            if (sospese)
                sospese->annota = [&, fuori](const ConsegnaSospesa& link, std::string& m) {
                    return (!fuori || fuori(link, m)) && annotaqui(link, m);
                };
            esito.interrotta = !poi(esito);
            // Put back as soon as `poi` returns, because the function set above refers to
            // variables of this call.
            if (sospese)
                sospese->annota = fuori;
            return !esito.interrotta;
        })
                   : std::function<bool()>());
    if (e.stato == vb::SaveStatus::Conflict && esito.interrotta &&
        std::find(sciolte.begin(), sciolte.end(), true) != sciolte.end()) {
        // What the earlier save left in suspense is finished whatever this one does: alone,
        // read again under the block's lock, with no delivery of this save.
        const std::vector<int> tenute = esito.escluse;
        const auto finite = esito.finite;
        // Passes no deliveries, no guard and no `poi`: it commits by itself and cannot be
        // interrupted, so it does not repeat this step.
        const EsitoConsegne sole = evadirighe(orc, articoli, block, {}, nullptr, {}, sospese);
        if (sole.stato == vb::SaveStatus::Failed) {
            esito.stato = sole.stato;
            esito.messaggio = sole.messaggio;
            return esito;
        }
        esito.escluse = tenute;
        esito.finite = finite;
    }
    // The refusal came from a check that could not read a file, so it is reported as a failure
    // naming that file and not as a conflict.
    if (!illeggibile.empty()) {
        e.stato = vb::SaveStatus::Failed;
        e.messaggio = "Impossibile leggere il file " + illeggibile +
                      ": la consegna non è stata registrata";
    }
    esito.stato = e.stato;
    esito.messaggio = e.messaggio;
    // A block that could not be read is told by the message, which names the file.
    if (e.stato == vb::SaveStatus::Failed && !letto && orc.file().err())
        orc.file().err().dismiss("said by the returned message, naming the file");
    return esito;
}

// Delivers on several orders as one save, by nesting each order inside the `poi` of the one
// before. With three orders the blocks are locked 1, 2, 3, then `poi` runs, then they are written
// 3, 2, 1. It returns true only if all were written, and neither commits nor undoes: the guard
// belongs to the caller.
bool evadiordini(vb::Archive<RecRigaOrd>& orc, ArticoliOrdine articoli,
                 const std::vector<ConsegneOrdine>& ordini, WriteGuard& guard,
                 const std::function<void(long blocco, const EsitoConsegne& letto)>& letto,
                 const std::function<bool()>& poi, std::string& messaggio, Sospese* sospese)
{
    // The chain of marks is built up order by order, so it has to start empty.
    if (sospese)
        sospese->annota = nullptr;
    // Order i under its lock, orders i + 1 onwards inside it.
    const std::function<bool(size_t)> sotto = [&](size_t i) -> bool {
        // All the orders are locked and read, and none of their rows is written yet.
        if (i == ordini.size())
            return poi();
        const ConsegneOrdine& o = ordini[i];
        const EsitoConsegne e =
            evadirighe(
                orc, articoli, o.blocco, o.consegne, &guard,
                [&](const EsitoConsegne& l) {
                    // Reports what was found under this order's lock before the next one is
                    // locked.
                    if (letto)
                        letto(o.blocco, l);
                    return sotto(i + 1);
                },
                sospese);
        if (e.interrotta) {
            // What an earlier save left in suspense could not be finished: said when nothing
            // else is.
            if (messaggio.empty())
                messaggio = e.messaggio;
            return false;
        }
        // The first message set is the one kept, so the innermost cause is not covered by the
        // orders around it; the general text serves when the result brings none.
        if (e.stato != vb::SaveStatus::Written) {
            if (messaggio.empty())
                messaggio = !e.messaggio.empty() ? e.messaggio
                                                 : "Impossibile scrivere il file " + orc.path() +
                                                       ": la consegna non è stata registrata";
            return false;
        }
        return true;
    };
    return sotto(0);
}

// With no outer guard the rewrite uses and commits its own. If the row changed since it was listed
// nothing is delivered and it is found in `escluse`, which the caller has to look at.
EsitoConsegne evadiriga(vb::Archive<RecRigaOrd>& orc, ArticoliOrdine articoli, long block,
                        const Consegna& consegna)
{
    return evadirighe(orc, articoli, block, {consegna}, nullptr);
}

// Frees the places of deleted orders and, with `ancheEvasi`, of fulfilled ones as well.
EsitoCompattazione compattaordini(CountersFile& tot, vb::Archive<RecRigaOrd>& orc, bool ancheEvasi,
                                  const std::function<void(long block)>& progress, CounterSlot slot)
{
    // What the places freed up to the old count hold: an empty order marked deleted, which no
    // stamp names.
    RecRigaOrd deleted;
    deleted.eliminato = 1;
    return compattablocchi<RecRigaOrd>(
        tot, slot, orc, righeOrdine,
        [ancheEvasi](long, vb::RecordBytes<RecRigaOrd> first) {
            // True for an order that stays, judged by its first record alone: a fulfilled one
            // stays when `ancheEvasi` is false and goes when it is true, a deleted one goes in
            // both cases.
            return first.get<&RecRigaOrd::eliminato>() != 1 &&
                   !(ancheEvasi && first.get<&RecRigaOrd::ordineevaso>() == 1);
        },
        deleted, progress);
}

} // namespace amb::archives
