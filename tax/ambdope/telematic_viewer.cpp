/*
 * Turns a telematic file back into readable lines for a grid, reading its fixed-length records in
 * order and filling a Visura. leggifiletelematico checks the two opening records, then hands C and
 * D records to a Lettore until an E or Z record or a failure ends the loop. The Lettore cuts
 * fields out by position, builds their text and places it through riga, which moves the shared row
 * counter contarighe. It keeps the first failure, whether of reading or of a full grid, and the
 * loop tests it after every read.
 */
#include "tax/ambdope/telematic_viewer.h"

#include "platform/vb/archive.h"
#include "platform/vb/codepage.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace ambdope {

namespace {

constexpr int lunghezzaRecord = 1900;
// 75 slots of 24 positions take up 1800, from 90 to 1889, so the last slot still ends inside the
// 1900 of a record.
constexpr int slotPerRecord = 75;
// The failure of a line written past the grid's last row: it is never shown, for the
// read-failure line lies past that row too.
constexpr int erroreRigaOltre = 381;

// Positions `from` to `to` (from 1) of a record, as stored.
std::string pos(std::string_view r, int from, int to)
{
    // Both ends are included: pos(r, 2, 17) takes 16 bytes from offset 1. substr throws when its
    // start lies past the end, so callers need a record of full length, which the padding in
    // leggifiletelematico gives them.
    return vb::fromCp1252(r.substr(static_cast<std::size_t>(from - 1),
                                   static_cast<std::size_t>(to - from + 1)));
}

// A number as it is shown: what the text begins with, blanks ignored, with a blank in front
// when it is not negative.
std::string numero(const std::string& text)
{
    return vb::str(vb::val(text));
}

// Field slot i (1 to 75) of a detail or summary record: an 8-character code and a
// 16-character value.
struct Slot
{
    std::string quadro, rigo, campo, codice, valore, data;
};

Slot slotDi(std::string_view r, int i)
{
    // Slot 1 starts at 90, slot 2 at 114 and slot 75 at 1866, the same places the writer fills.
    const int at = 90 + 24 * (i - 1);
    const std::string s = pos(r, at, at + 23);
    Slot slot;
    slot.codice = s.substr(0, 8);
    slot.quadro = s.substr(0, 2);
    slot.rigo = s.substr(2, 3);
    slot.campo = s.substr(5, 3);
    slot.valore = vb::trim(s.substr(8));
    // A date takes the last 8 of the 16 value characters, behind 8 blanks, hence offset 16:
    // 31012012 gives 31/01/2012. It is cut for every slot, whatever the field holds, and means
    // something only where the field's Voce says Segue::Data.
    slot.data = s.substr(16, 2) + "/" + s.substr(18, 2) + "/" + s.substr(20, 4);
    return slot;
}

// The name rule: the denomination as stored when it holds anything, else surname and name.
std::string nome(std::string_view r, int denominazione, int cognome, int nomePersona)
{
    // The denomination is 60 positions wide, the surname 24 and the name 20. The denomination
    // keeps its trailing blanks, while the other two are trimmed before they are joined.
    const std::string d = pos(r, denominazione, denominazione + 59);
    if (!vb::trim(d).empty())
        return d;
    return vb::trim(pos(r, cognome, cognome + 23)) + " " +
           vb::trim(pos(r, nomePersona, nomePersona + 19));
}

// What a field of an analytic frame appends to the line: a text, followed by the slot's value
// or date.
enum class Segue { Niente, Valore, Data };
struct Voce
{
    const char* campo;
    const char* testo;
    Segue segue;
};
struct QuadroD
{
    const char* quadro;
    std::vector<Voce> voci;
};

// The table is built on the first call and lives until the program ends, so pointers into it stay
// valid. Texts that can open an operation have no leading separator; the others start with " | ".
const std::array<QuadroD, 5>& quadriD()
{
    using S = Segue;
    static const std::array<QuadroD, 5> quadri{{
        {"FE",
         {{"001", "Fattura emessa: P.Iva ", S::Valore},
          {"002", "Fattura emessa: Cod.Fisc. ", S::Valore},
          {"003", "Fattura emessa: Documento riepilogativo", S::Niente},
          {"004", " | Iva non esposta", S::Niente},
          {"005", " | Noleggi tipo ", S::Valore},
          {"006", " | Autofattura", S::Niente},
          {"007", " | Data documento ", S::Data},
          {"008", " | Data registrazione ", S::Data},
          {"009", " | Numero documento ", S::Valore},
          {"010", " | Importo ", S::Valore},
          {"011", " | Imposta ", S::Valore}}},
        {"NE",
         {{"001", "Nota emessa: P.Iva ", S::Valore},
          {"002", "Nota emessa: Cod.Fisc. ", S::Valore},
          {"003", " | Data documento ", S::Data},
          {"004", " | Data registrazione ", S::Data},
          {"005", " | Numero documento ", S::Valore},
          {"006", " | Importo ", S::Valore},
          {"007", " | Imposta ", S::Valore}}},
        {"FR",
         {{"001", "Fattura ricevuta: P.Iva ", S::Valore},
          {"002", "Fattura ricevuta: Documento riepilogativo", S::Niente},
          {"003", " | Data documento ", S::Data},
          {"004", " | Data registrazione ", S::Data},
          {"005", " | Iva non esposta", S::Niente},
          {"006", " | Reverse charge", S::Niente},
          {"007", " | Autofattura", S::Niente},
          {"008", " | Importo ", S::Valore},
          {"009", " | Imposta ", S::Valore}}},
        {"NR",
         {{"001", "Nota ricevuta: P.Iva ", S::Valore},
          {"002", " | Data documento ", S::Data},
          {"003", " | Data registrazione ", S::Data},
          {"004", " | Importo ", S::Valore},
          {"005", " | Imposta ", S::Valore}}},
        {"DF",
         {{"001", "Operazioni senza fattura: Cod.Fisc. ", S::Valore},
          {"002", " | Data operazione ", S::Data},
          {"003", " | Importo ", S::Valore},
          {"004", " | Noleggi tipo ", S::Valore}}},
    }};
    return quadri;
}

// Gives null for a frame outside the table, blank slots included; recordD relies on that to pass
// over them.
const QuadroD* quadroD(const std::string& quadro)
{
    for (const QuadroD& q : quadriD())
        if (quadro == q.quadro)
            return &q;
    return nullptr;
}

struct ChiaveE
{
    const char* chiave;
    const char* didascalia;
};
// The captions end without a blank because numero supplies it: a count of 12 for TA004001 reads
// "Quadro FE: numero fatture emesse 12".
constexpr ChiaveE chiaviE[] = {
    {"TA001001", "Quadro FA: numero operazioni documentate da fattura esposte in forma aggregata"},
    {"TA002001",
     "Quadro SA: numero operazioni non documentate da fattura esposte in forma aggregata"},
    {"TA004001", "Quadro FE: numero fatture emesse"},
    {"TA004002", "Quadro FE: numero fatture emesse (documenti riepilogativi)"},
    {"TA005001", "Quadro FR: numero fatture ricevute"},
    {"TA005002", "Quadro FR: numero fatture ricevute (documenti riepilogativi)"},
    {"TA006001", "Quadro NE: numero note credito emesse"},
    {"TA007001", "Quadro NR: numero note credito ricevute"},
    {"TA008001", "Quadro DF: numero operazioni senza fattura"},
};

constexpr const char* quadriCompilati[12] = {" FA", " SA", " BL", " FE", " NE", " FR",
                                             " NR", " DF", " FN", " SE", " TU", " TA"};

// Fills the rows of one Visura, held by reference, so the Visura has to outlive it. One instance
// serves the whole file, as the row counter, the failure and the detail count carry on from record
// to record.
class Lettore
{
public:
    explicit Lettore(Visura& v) : v_(v) { v_.righe.resize(1); }

    // Advances the row counter by `passi` and writes the line into the row before it.
    void riga(int passi, RigaVisore r)
    {
        // A step of 2 leaves a blank row: with contarighe at 5 it becomes 7, row 6 is written and
        // row 5 stays empty. The counter moves even when the line is then refused for lying past
        // the grid.
        v_.contarighe += passi;
        const int row = v_.contarighe - 1;
        if (row >= righeVisore) {
            guasto(erroreRigaOltre);
            return;
        }
        // Rows grow on demand, and any row skipped by a larger step comes into being empty.
        if (static_cast<int>(v_.righe.size()) <= row)
            v_.righe.resize(static_cast<std::size_t>(row) + 1);
        v_.righe[static_cast<std::size_t>(row)] = std::move(r);
    }
    void avanza(int passi) { v_.contarighe += passi; }
    void dati(int passi, std::string testo) { riga(passi, {"", "", "", std::move(testo)}); }
    void guasto(int numero)
    {
        // Later failures do not replace the first, so the number reported is the one that ended
        // the reading.
        if (errore_ == 0)
            errore_ = numero;
    }
    int errore() const { return errore_; }

    void recordB(std::string_view r);
    void recordC(std::string_view r);
    void recordD(std::string_view r);
    void recordE(std::string_view r);
    void recordZ(std::string_view r);

private:
    Visura& v_;
    int errore_ = 0; // the failure state: the first failure's number
    // Detail records met so far, C and D together; it counts records, not operations.
    int dettagli_ = 0;
};

void Lettore::recordB(std::string_view r)
{
    riga(2, {"B", "", "", "Codice fiscale soggetto obbligato " + pos(r, 2, 17)});
    const std::string invio = pos(r, 90, 92);
    const std::string protocolli = "(Prot.Tel." + vb::trim(pos(r, 93, 109)) + "Prot.Doc." +
                                   vb::trim(pos(r, 110, 115));
    // Each case writes exactly one row, an empty one for an unknown code, so the lines that follow
    // keep their places.
    if (invio == "100")
        dati(1, "Invio ordinario");
    else if (invio == "010")
        dati(1, "Invio sostitutivo " + protocolli);
    else if (invio == "001")
        dati(1, "Annullamento " + protocolli);
    else
        dati(1, "");
    dati(1, "Anno di riferimento " + pos(r, 376, 379));
    std::string quadri = "Quadri compilati ";
    // p - 118 runs from 0 to 11, the twelve entries of quadriCompilati; a wider range would need a
    // longer table.
    for (int p = 118; p <= 129; ++p)
        if (pos(r, p, p) == "1")
            quadri += quadriCompilati[p - 118];
    dati(1, quadri);
    dati(1, "Soggetto cui si riferisce la comunicazione " + nome(r, 316, 221, 245));
    dati(1, "Partita iva " + pos(r, 130, 140) + " - Codice attività " + pos(r, 141, 146));
    dati(1, "Telefono/mail " + vb::trim(pos(r, 147, 158)) + " " + pos(r, 159, 170) + " " +
                pos(r, 171, 220));
    dati(1, "Soggetto tenuto alla comunicazione " + nome(r, 511, 416, 440));
    dati(1, "Codice fiscale " + pos(r, 382, 397) + " - Codice carica " + pos(r, 398, 399));
    dati(1, "Inizio precedura " + pos(r, 400, 401) + "/" + pos(r, 402, 403) + "/" +
                pos(r, 404, 407) + " - Fine procedura " + pos(r, 408, 409) + "/" +
                pos(r, 410, 411) + "/" + pos(r, 412, 415));
    // The only optional line of this record: with a blank tax code the block is one row shorter.
    if (!vb::trim(pos(r, 571, 586)).empty())
        dati(1, "Codice fiscale intermediario " + pos(r, 571, 586) + " - Codice CAF " +
                    pos(r, 587, 591));
}

// Joins the slots of one operation into one line. A change of rigo closes the line, and the
// numbering starts again from 1 in each record, so an operation continued in the next record gets
// a second line there.
void Lettore::recordC(std::string_view r)
{
    ++dettagli_;
    const std::string attiveIniziale = " | Op.Attive:";
    const std::string passiveIniziale = " | Op.Passive:";
    std::string marca = "C", riga_, rigoPrec, quadroPrec;
    std::string attive = attiveIniziale, passive = passiveIniziale;
    int posizione = 0;
    auto emetti = [&] {
        ++posizione;
        // The mark C appears on the first line of the record only, while frame and record number,
        // such as FA:2, are on each line.
        riga(1, {marca, quadroPrec + ":" + std::to_string(dettagli_), std::to_string(posizione),
                 riga_});
        marca.clear();
    };
    static constexpr const char* importi[5] = {" | Importo ", " | Imposta ", " | Iva N.E. ",
                                               " | NC Importo ", " | NC Imposta "};
    for (int i = 1; i <= slotPerRecord; ++i) {
        const Slot s = slotDi(r, i);
        if (s.quadro != "FA" && s.quadro != "SA")
            continue;
        // Before the first operation rigoPrec is empty and its value 0, so no empty line is
        // written ahead of it.
        if (s.rigo != rigoPrec && vb::val(rigoPrec) > 0) {
            emetti();
            riga_.clear();
            // The prefixes start afresh, or a count that no amount followed would carry over to
            // the next operation.
            attive = attiveIniziale;
            passive = passiveIniziale;
        }
        // Updated only after emetti, which labels the finished line with the frame still in
        // quadroPrec.
        rigoPrec = s.rigo;
        quadroPrec = s.quadro;
        const int campo = static_cast<int>(vb::val(s.campo));
        if (s.quadro == "FA") {
            if (campo == 1)
                riga_ += "P.Iva " + s.valore;
            else if (campo == 2)
                riga_ += "Cod.Fisc. " + s.valore;
            else if (campo == 3)
                riga_ += "Documento riepilogativo";
            else if (campo == 4)
                attive += s.valore;
            else if (campo == 5)
                passive += s.valore;
            else if (campo == 6)
                riga_ += " | Noleggi tipo " + s.valore;
            else if (campo >= 7 && campo <= 11) {
                // The first amount of a side brings the prefix with its count, and clearing it
                // keeps it off the others: field 4 with 3, 7 with 100 and 8 with 22 give " |
                // Op.Attive:3 | Importo 100 | Imposta 22".
                riga_ += attive + importi[campo - 7] + s.valore;
                attive.clear();
            } else if (campo >= 12 && campo <= 16) {
                riga_ += passive + importi[campo - 12] + s.valore;
                passive.clear();
            }
        } else if (campo == 1) {
            riga_ += "Cod.Fisc. " + s.valore;
        } else if (campo == 2) {
            riga_ += " | Numero operazioni " + s.valore;
        } else if (campo == 3) {
            riga_ += " | Importo " + s.valore;
        } else if (campo == 4) {
            riga_ += " | Noleggi tipo " + s.valore;
        }
    }
    // The last operation has no following slot to close it, so it is written here; a record
    // without usable slots writes no line.
    if (!riga_.empty())
        emetti();
}

void Lettore::recordD(std::string_view r)
{
    ++dettagli_;
    std::string marca = "D", riga_, rigoPrec, quadroPrec;
    int posizione = 0;
    auto emetti = [&] {
        ++posizione;
        std::string rec;
        // Only the first line of a record carries the mark and its number, such as D:3; clearing
        // marca leaves that column empty on the rest.
        if (!marca.empty())
            rec = marca + ":" + std::to_string(dettagli_);
        marca.clear();
        riga(1, {rec, quadroPrec, std::to_string(posizione), riga_});
    };
    for (int i = 1; i <= slotPerRecord; ++i) {
        const Slot s = slotDi(r, i);
        const QuadroD* q = quadroD(s.quadro);
        if (!q)
            continue;
        // The frame is compared too because positions are counted within a frame: position 001 of
        // FE followed by 001 of NE has the same rigo but is another operation.
        if ((s.rigo != rigoPrec && vb::val(rigoPrec) > 0) ||
            (s.quadro != quadroPrec && !quadroPrec.empty())) {
            emetti();
            riga_.clear();
        }
        rigoPrec = s.rigo;
        quadroPrec = s.quadro;
        // Text is added in the order of the slots, not of the table. A field code without an
        // entry, such as 012 of FE, adds nothing.
        for (const Voce& v : q->voci) {
            if (s.campo != v.campo)
                continue;
            riga_ += v.testo;
            if (v.segue == Segue::Valore)
                riga_ += s.valore;
            else if (v.segue == Segue::Data)
                riga_ += s.data;
        }
    }
    if (!riga_.empty())
        emetti();
}

void Lettore::recordE(std::string_view r)
{
    riga(2, {"E", "TA", "", "Riepilogo documenti dichiarati"});
    // Codes are matched wherever they stand, since the writer leaves out zero totals and moves the
    // following ones forward.
    for (int i = 1; i <= slotPerRecord; ++i) {
        const Slot s = slotDi(r, i);
        for (const ChiaveE& k : chiaviE)
            if (s.codice == k.chiave)
                dati(1, k.didascalia + numero(s.valore));
    }
}

void Lettore::recordZ(std::string_view r)
{
    // The writer puts its number of detail records in one of these two counts, by the form of the
    // list, and zero in the other.
    riga(2, {"Z", "", "", "Numero quadri C compilati" + numero(pos(r, 25, 33))});
    dati(1, "Numero quadri D compilati" + numero(pos(r, 34, 42)));
}

} // namespace

Visura leggifiletelematico(vb::Err& err, const std::string& path)
{
    vb::RandomFile file(err, lunghezzaRecord);
    if (!file.open(path, vb::Access::Read)) {
        Visura v;
        v.righe.resize(1);
        v.esito = Visura::Esito::Illeggibile;
        return v;
    }
    // The reader borrows `file` by reference, which holds because the call ends before `file` is
    // destroyed.
    return leggifiletelematico(err,
                               [&file](long n, bool& trovato) { return file.read(n, &trovato); });
}

Visura leggifiletelematico(vb::Err& err, const LeggiRecord& leggi)
{
    Visura v;
    Lettore l(v);
    bool trovato = false;
    // Every record as long as the layout, whatever the reader gave.
    auto record = [&](long n) {
        std::string bytes = leggi(n, trovato);
        // A short or empty record is filled with NUL bytes, so r[0] and the fixed positions can be
        // read without a length check; a type letter read from the filling matches no record.
        bytes.resize(lunghezzaRecord, '\0');
        return bytes;
    };
    std::string r = record(1);
    if (err) {
        v.esito = Visura::Esito::Illeggibile;
        return v;
    }
    if (r[0] != 'A' && r.substr(15, 5) != "NSP00") {
        v.esito = Visura::Esito::NonSpesometro;
        return v;
    }
    l.riga(1, {"A", "", "", "Codice fiscale fornitore comunicazione " + pos(r, 23, 38)});
    r = record(2);
    if (r[0] != 'B') {
        // esito keeps its initial value here, as it does for a failure further on: the trouble is
        // told by a line in the grid.
        l.riga(1, {"ERR", "", "", "Record B non trovato o non in sequenza"});
        return v;
    }
    l.recordB(r);

    l.avanza(1); // a blank row before the first detail line
    bool finito = false; // ended on an E or Z record
    long n = 0;
    while (true) {
        ++n;
        // Details start at record 3, so n = 1 reads record 3. A record of another type adds no
        // line and the loop goes on.
        r = record(n + 2);
        // A read error takes precedence over the end of the file. Reaching the end counts as a
        // failure too, which stops the loop on a file without an E or Z record.
        if (err)
            l.guasto(err.number());
        else if (!trovato)
            l.guasto(erroreFineFile);
        // This also catches a grid filled by the previous record's lines, one read later.
        if (l.errore() != 0)
            break;
        if (r[0] == 'C') {
            l.recordC(r);
        } else if (r[0] == 'D') {
            l.recordD(r);
        } else if (r[0] == 'E' || r[0] == 'Z') {
            finito = true;
            break;
        }
    }
    if (finito) {
        if (r[0] == 'E')
            l.recordE(r);
        // n + 3 is the record after the one that ended the loop: with two details, E is record 5
        // at n = 3 and Z is record 6. If no Z is found there, its lines are left out and no
        // failure is noted.
        const std::string z = record(n + 3);
        if (trovato && !err && z[0] == 'Z')
            l.recordZ(z);
    } else {
        v.errore = l.errore();
        l.dati(2, "Riscontrato errore in lettura file " + std::to_string(v.errore));
    }
    // The counter can have run past the grid, since riga advances it even for refused lines.
    // Cutting it first and then sizing the rows to it makes the two agree.
    v.contarighe = std::min(v.contarighe, righeVisore);
    v.righe.resize(static_cast<std::size_t>(v.contarighe));
    return v;
}

} // namespace ambdope
