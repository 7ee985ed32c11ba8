#include "common/fulfilment/fulfilment.h"

#include "common/archives/ddt_register.h"
#include "common/archives/order_archive.h"
#include "common/archives/unique_stamp.h"
#include "common/archives/warehouse_movements.h"
#include "common/archives/write_guard.h"
#include "common/docedit/article_taking.h"
#include "common/printing/number_format.h"
#include "common/records/invoice.h"
#include "common/records/journal.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/vb/date.h"
#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/print_format.h"
#include "platform/vb/strings.h"
#include "platform/vb/write_order.h"

#include <algorithm>
#include <map>
#include <optional>

namespace amb::fulfilment {

using forms::MsgIcon;
using forms::MsgResult;
using forms::MsgStyle;
using records::CounterSlot;
using records::RecDdt;
using records::RecMovMag;

namespace {

constexpr const char* attenzione = "Attenzione";

// The numeric value of a box as a 16-bit whole number; 0 when it holds none or one out of range.
int16_t boxNumber(const std::string& box)
{
    return vb::cint(vb::val(box)).value_or(0);
}

// Whether a live DDT of year `anno` ("yyyy") among the register's first `count` records
// carries `numero`; none when a record cannot be read (the failure is in the register's Err).
std::optional<bool> numeroDdtUsato(vb::Archive<RecDdt>& bol, long count, const std::string& anno,
                                   long numero)
{
    for (long n = 1; n <= count; ++n) {
        RecDdt d;
        if (bol.read(n, d) == vb::ReadStatus::Failed)
            return std::nullopt;
        if (d.numero == numero && d.eliminato != 1 && vb::left(d.data, 4) == anno)
            return true;
    }
    return false;
}

// How the DDT number of the transport boxes stands before the registration.
enum class NumeroDdt {
    Rifiutato, // not a number from 1 to 32,767, or one already used that the user kept back
    Libero,    // no live DDT of the year carried it when asked
    Ripetuto,  // a live DDT of the year carries it and the user registers it all the same
};

// Whether the DDT number of the transport boxes may be registered: a box that holds no whole
// number from 1 to 32,767 is refused (the register would store 0 or a number out of its 16
// bits), and a number a live DDT of the same year already carries is taken only when the user
// says so.
NumeroDdt numeroAccettato(forms::Application& app, ArchiviEvasione& a, const DatiTrasporto& t)
{
    const std::string box = vb::trim(t.caselle[0]);
    const double value = vb::val(box);
    if (box.empty() || box[0] < '0' || box[0] > '9' || value < 0.5 || value >= 32767.5) {
        app.msgBox("Il numero DDT deve essere un numero da 1 a 32767",
                   MsgStyle::OkOnly | MsgIcon::Critical, attenzione);
        return NumeroDdt::Rifiutato;
    }
    const int16_t numero = boxNumber(box);
    const std::string anno = vb::left(vb::ymdFromShown(t.caselle[1]), 4);
    const std::optional<long> ddtContati =
        archives::slotCount(a.tot, CounterSlot::DocumentiTrasporto);
    if (!ddtContati) {
        forms::showFileError(app, a.tot.err(), a.tot.path());
        a.tot.err().dismiss("said by the message, naming the file");
        return NumeroDdt::Rifiutato;
    }
    const std::optional<bool> usato = numeroDdtUsato(a.bol, *ddtContati, anno, numero);
    if (!usato) {
        forms::showArchiveError(app, a.bol);
        return NumeroDdt::Rifiutato;
    }
    if (!*usato)
        return NumeroDdt::Libero;
    return app.msgBox("Il numero DDT " + std::to_string(numero) +
                          " è già stato utilizzato: registrarlo ugualmente?",
                      MsgStyle::YesNo | MsgIcon::Question, attenzione) == MsgResult::Yes
               ? NumeroDdt::Ripetuto
               : NumeroDdt::Rifiutato;
}

// The check under the register's lock of a number found free when asked: another program may
// have registered it since. None for a number the user chose to repeat. A register that cannot
// be read then takes no number: `illeggibile` is set (the failure is in the register's Err) and
// every number counts as taken, so that nothing is registered.
std::function<bool(long)> numeroPreso(ArchiviEvasione& a, const DatiTrasporto& t, NumeroDdt n,
                                      bool& illeggibile)
{
    illeggibile = false;
    if (n != NumeroDdt::Libero)
        return {};
    const std::string anno = vb::left(vb::ymdFromShown(t.caselle[1]), 4);
    return [&a, anno, &illeggibile](long numero) {
        if (illeggibile)
            return true;
        // Read under the slot's lock: the count cannot grow meanwhile.
        const std::optional<long> ddtContati =
            archives::slotCount(a.tot, CounterSlot::DocumentiTrasporto);
        const std::optional<bool> usato =
            ddtContati ? numeroDdtUsato(a.bol, *ddtContati, anno, numero) : std::nullopt;
        illeggibile = !usato;
        return usato.value_or(true);
    };
}

// A line refused at the stock question: out of the operation, an empty line of the DDT.
void clearRefusedLine(docedit::RigaDoc& g)
{
    g.numart = 0;
    g.codice.clear();
    g.descrizione.clear();
    g.um.clear();
    g.iva = 0;
    g.quantita = 0;
    g.prezzo = 0;
    g.peso = 0;
}

bool issuable(const docedit::RigaDoc& g, long articoli)
{
    return g.quantita != 0 && g.numart >= 1 && g.numart <= articoli;
}

// One past the last line of the form that the confirmation looks at (lines 1 .. 200).
size_t lineEnd(const std::vector<docedit::RigaDoc>& righe)
{
    return std::min(righe.size(), static_cast<size_t>(archives::goodsRowCount) + 1);
}

void fullMessage(forms::Application& app, const char* text, const std::string& file)
{
    app.msgBox(std::string(text) + " (" + file + ")", MsgStyle::OkOnly | MsgIcon::Exclamation,
               attenzione);
}

// The movements of the form's lines, without their stamp, after the stock question of each
// line that asks for more than its article has left (what earlier lines of the operation take
// counted); a line refused there is cleared and moves nothing. `linee` gets the line of each
// movement. Nothing is written here. None when an article cannot be read: said naming its
// file.
std::optional<std::vector<RecMovMag>> movimenti(forms::Application& app,
                                                const printing::Settings& settings,
                                                ArchiviEvasione& a,
                                                std::vector<docedit::RigaDoc>& righe, long articoli,
                                                const Conferma& c, std::vector<size_t>& linee)
{
    std::vector<RecMovMag> out;
    std::map<int16_t, double> taken;
    const size_t last = lineEnd(righe);
    const std::string data = vb::ymdFromShown(vb::trim(c.data));
    app.setMousePointer(forms::MousePointer::Hourglass);
    for (size_t r = 1; r < last; ++r) {
        docedit::RigaDoc& g = righe[r];
        if (!issuable(g, articoli))
            continue;
        records::RecArticolo article;
        if (a.art.read(g.numart, article) == vb::ReadStatus::Failed) {
            // No stock question about an empty article: said, and nothing is issued.
            app.setMousePointer(forms::MousePointer::Default);
            forms::showArchiveError(app, a.art);
            return std::nullopt;
        }
        const auto liberato = c.liberati.find(g.numart);
        const double disponibile =
            article.disponibile + (liberato == c.liberati.end() ? 0 : liberato->second);
        if (g.quantita > disponibile - taken[g.numart]) {
            app.setMousePointer(forms::MousePointer::Default);
            const MsgResult answer =
                app.msgBox("La giacenza dell' articolo " + vb::trim(article.codice) + " " +
                               vb::trim(article.descrizione) +
                               " è insufficiente. Lo si deve scaricare ugualmente?",
                           MsgStyle::YesNo | MsgIcon::Question, attenzione);
            app.setMousePointer(forms::MousePointer::Hourglass);
            if (answer != MsgResult::Yes) {
                clearRefusedLine(g);
                continue;
            }
        }
        RecMovMag m;
        m.data = data;
        m.descrizione = c.descrizione;
        m.progressivi = c.vendita;
        m.documento = c.documento;
        m.articolo = g.numart;
        m.anagrafica = c.clienteMovimenti;
        m.quantita = g.quantita;
        m.prezzo = printing::scontato(settings, g.prezzo, g.sconto1, g.sconto2);
        m.tipo = static_cast<int16_t>(records::TipoMovimento::Scarico);
        taken[g.numart] += g.quantita;
        out.push_back(m);
        linee.push_back(r);
    }
    app.setMousePointer(forms::MousePointer::Default);
    return out;
}

// The lines (1 .. 200) an operation leaves out with the order rows `escluse` names: each line
// taken from one of those rows, then each reference line no line taken from an order row
// still follows before the next reference line.
std::vector<bool> lineeescluse(const std::vector<docedit::RigaDoc>& righe, const Escluse& escluse)
{
    const size_t last = lineEnd(righe);
    std::vector<bool> via(last, false);
    for (size_t r = 1; r < last; ++r)
        via[r] = righe[r].origine > 0 && escluse.record.count(righe[r].origine) > 0;
    for (size_t r = 1; r < last; ++r) {
        if (righe[r].origine != -1)
            continue;
        bool seguita = false;
        for (size_t s = r + 1; s < last && righe[s].origine != -1 && !seguita; ++s)
            seguita = righe[s].origine > 0 && !via[s];
        via[r] = !seguita;
    }
    return via;
}

// The lines left out taken away, the later ones moving up, so that the DDT and its printout
// carry only what the operation took.
void togli(std::vector<docedit::RigaDoc>& righe, const std::vector<bool>& via)
{
    for (size_t r = via.size(); r-- > 1;)
        if (via[r])
            docedit::cancellariga(righe, static_cast<int>(r));
}

// What was left out said, then whether the rest was written; `notRestored`: the file that
// could not be put back after nothing was left to write.
void direscluse(forms::Application& app, const Escluse& e, const std::string& notRestored = {})
{
    std::string t = "Queste righe sono cambiate da quando sono state elencate e non sono state "
                    "evase:";
    for (const std::string& v : e.voci)
        t += "\n" + v;
    t += e.tutte ? "\nNon è stato registrato nulla."
                 : "\nSono state registrate solo le altre righe.";
    if (!notRestored.empty()) {
        t.pop_back(); // the closing full stop, which follows the note
        t += archives::restoreFailedNote(notRestored) + ".";
    }
    app.msgBox(t, MsgStyle::OkOnly | MsgIcon::Exclamation, attenzione);
}

// A failure of the guarded write, told once with the file and, when putting back failed too,
// the file to check.
void tellFailure(forms::Application& app, bool full, const char* fullText,
                 const std::string& failed, const std::string& notRestored)
{
    if (notRestored.empty()) {
        if (full)
            fullMessage(app, fullText, failed);
        else
            forms::showFileError(app, failed);
        return;
    }
    std::string said = full ? std::string(fullText) + " (" + failed + ")"
                            : forms::fileErrorText(vb::Err{}, failed);
    if (!said.empty() && said.back() == '.')
        said.pop_back();
    app.msgBox(said + archives::restoreFailedNote(notRestored) + ".",
               MsgStyle::OkOnly | MsgIcon::Critical, attenzione);
}

// A file that could not be read or written, naming it: the DDT is not registered.
void nonRegistrato(forms::Application& app, const std::string& file, bool read)
{
    app.msgBox((read ? "Impossibile leggere il file " : "Impossibile scrivere il file ") + file +
                   ": il documento di trasporto non è stato registrato",
               MsgStyle::OkOnly | MsgIcon::Critical, attenzione);
}

// The stamp of the operation, unique among invoices, movements and journal entries
// (archives::underStampLock).
bool underStampLock(ArchiviEvasione& a, double moment,
                    const std::function<bool(double stamp)>& work, bool& lockFailed, vb::Err& err)
{
    return archives::underStampLock(a.tot, a.mag.file(), a.pathOf, moment, work, lockFailed, err);
}

// Whether the save a suspended delivery names was counted: its DDT (by serial and number, and
// by its stamp when it issued goods, else by its customer, so that another program's DDT that
// took the place and serial of a DDT lost before its count is not taken for it) among the
// counted ones of slot 12, its loads (by stamp) among the counted movements of slot 11. Read
// under those slots' locks, the latest first. None, the file named, when a record cannot be
// read.
std::optional<bool> contata(archives::CountersFile& tot, vb::Archive<RecDdt>* bol,
                            vb::Archive<RecMovMag>& mag, const archives::ConsegnaSospesa& s,
                            std::string& file)
{
    records::RecContatore slot;
    const bool ddt = s.serial != 0;
    if (ddt && !bol)
        return false;
    if (tot.read(ddt ? CounterSlot::DocumentiTrasporto : CounterSlot::MovimentiMagazzino, slot) ==
        vb::ReadStatus::Failed) {
        tot.err().dismiss("said by the caller, naming the file");
        file = tot.path();
        return std::nullopt;
    }
    for (long n = slot.count; n >= 1; --n) {
        if (ddt) {
            RecDdt d;
            if (bol->read(n, d) == vb::ReadStatus::Failed) {
                bol->file().err().dismiss("said by the caller, naming the file");
                file = bol->path();
                return std::nullopt;
            }
            if (d.serial == s.serial && d.numero == s.numero &&
                (s.marca != 0 ? d.marcatempo == s.marca : d.cliente == s.cliente))
                return true;
        } else {
            RecMovMag m;
            if (mag.read(n, m) == vb::ReadStatus::Failed) {
                mag.file().err().dismiss("said by the caller, naming the file");
                file = mag.path();
                return std::nullopt;
            }
            if (s.marca != 0 && m.marcatempo == s.marca)
                return true;
        }
    }
    return false;
}

} // namespace

RecDdt ddtRecord(const DatiTrasporto& t, double marcatempo, bool scarica, int16_t vendita)
{
    RecDdt d;
    d.numero = boxNumber(t.caselle[0]);
    d.data = vb::ymdFromShown(t.caselle[1]);
    d.marcatempo = marcatempo;
    d.fatturare = static_cast<int16_t>(vendita == 1 ? records::StatoFatturazione::Fatturare
                                                    : records::StatoFatturazione::NonFatturare);
    d.cliente = t.cliente;
    d.noscarico = scarica ? 0 : 1;
    return d;
}

archives::GoodsRows ddtBody(const DatiTrasporto& t, const std::vector<docedit::RigaDoc>& righe)
{
    archives::GoodsRows body;
    body.testata.push_back(vb::printNumber(t.cliente));
    for (const std::string& box : t.caselle)
        body.testata.push_back(box);
    body.testata.push_back(vb::printNumber(t.causale));
    body.testata.push_back(vb::printNumber(t.aspetto));
    // One digit each, the carriage terms then the transport by: a list with nothing chosen
    // counts as its empty last entry, so that the reader's two characters stay apart.
    const auto posizione = [](int p) { return std::to_string(p >= 0 && p <= 3 ? p : 3); };
    body.testata.push_back(posizione(t.porto) + posizione(t.trasporto));
    for (int r = 1; r <= archives::goodsRowCount; ++r) {
        const docedit::RigaDoc g = static_cast<size_t>(r) < righe.size()
                                       ? righe[static_cast<size_t>(r)]
                                       : docedit::RigaDoc{};
        body.righe[static_cast<size_t>(r - 1)] = {
            vb::printNumber(g.numart),   vb::padRight(g.codice2, 15),
            vb::padRight(g.codice, 15),  vb::padRight(g.descrizione, 60),
            vb::padRight(g.um, 2),       vb::printNumber(g.sconto1),
            vb::printNumber(g.sconto2),  vb::printNumber(g.iva),
            vb::printNumber(g.quantita), vb::printNumber(g.prezzo)};
    }
    body.coda.assign(t.coda.begin(), t.coda.end());
    return body;
}

std::optional<archives::Inserted> registraddt(forms::Application& app, ArchiviEvasione& a,
                                              const std::vector<docedit::RigaDoc>& righe,
                                              const DatiTrasporto& t, double dataoraregistrazione,
                                              bool scarica, int16_t vendita)
{
    const NumeroDdt numero = numeroAccettato(app, a, t);
    if (numero == NumeroDdt::Rifiutato)
        return std::nullopt;
    // A DDT whose goods were not issued has no movements: its movement link is 0.
    const RecDdt record = ddtRecord(t, scarica ? dataoraregistrazione : 0, scarica, vendita);
    // What an issue killed between its two counts left is undone first.
    std::string recovery;
    bool recoveryRead = false;
    if (!archives::recuperaddt(a.tot, a.bol, a.mag, a.art, a.pathOf, recovery, recoveryRead)) {
        nonRegistrato(app, recovery, recoveryRead);
        return std::nullopt;
    }
    bool illeggibile = false;
    const archives::DdtPlace at = archives::registerDdt(
        a.tot, a.bol, a.pathOf, record, ddtBody(t, righe), numeroPreso(a, t, numero, illeggibile));
    if (!at) {
        if (illeggibile)
            forms::showArchiveError(app, a.bol);
        else if (at.refused)
            app.msgBox(archives::numberInUseMessage(*at.refused),
                       MsgStyle::OkOnly | MsgIcon::Exclamation, attenzione);
        else if (at.full)
            fullMessage(app, archives::ddtFullMessage, at.failed);
        else
            forms::showFileError(app, at.failed);
        return std::nullopt;
    }
    return archives::Inserted{at.recordNumber, at.serial};
}

Esito conferma(forms::Application& app, const printing::Settings& settings, ArchiviEvasione& a,
               std::vector<docedit::RigaDoc>& righe, long articoli, const Conferma& c,
               const DatiTrasporto& t, double& dataoraregistrazione, int& stampato,
               const PassiForm& passi)
{
    std::vector<RecMovMag> issues;
    std::vector<size_t> issueLines;
    const NumeroDdt numero = numeroAccettato(app, a, t);
    if (numero == NumeroDdt::Rifiutato)
        return Esito::ScritturaFallita;
    if (c.scarica) {
        const std::string data = vb::trim(c.data);
        if (vb::len(data) != 10 || !vb::Date::parse(data).isValid()) {
            app.msgBox("La data del movimento non è corretta", MsgStyle::OkOnly | MsgIcon::Critical,
                       attenzione);
            if (passi.dataErrata)
                passi.dataErrata();
            return Esito::DataErrata;
        }
        // Refused before any question when the movements could not all go in.
        long candidates = 0;
        for (size_t r = 1; r < lineEnd(righe); ++r)
            candidates += issuable(righe[r], articoli) ? 1 : 0;
        if (!archives::movementsFit(a.tot, candidates)) {
            fullMessage(app, archives::movementsFullMessage, a.mag.path());
            return Esito::ScritturaFallita;
        }
        std::optional<std::vector<RecMovMag>> letti =
            movimenti(app, settings, a, righe, articoli, c, issueLines);
        if (!letti)
            return Esito::ScritturaFallita;
        issues = std::move(*letti);
    }
    stampato = 0;
    const bool ddt = app.msgBox("Stampare il documento di trasporto?",
                                MsgStyle::YesNo | MsgIcon::Question, c.titolo) == MsgResult::Yes;

    // Every answer is in: the movements, their articles, the DDT and the orders are written in
    // one go, all or nothing, in an order a crash stops only where the next issue repairs it:
    // the movements and the DDT's body and record past their counts, the movements counted,
    // the DDT counted (recuperaddt undoes an issue killed between the two), then what the orders
    // deliver (ScritturaOrdini).
    app.setMousePointer(forms::MousePointer::Hourglass);
    archives::WriteGuard guard;
    archives::MovementChangeResult moved;
    archives::DdtPlace at;
    const bool conDdt = c.scarica || ddt || c.registraSempre;
    bool ddtTried = false;
    bool illeggibile = false;
    bool slotsNotHeld = false;
    bool esclusa = false;
    std::string ordersFailed;  // an order that could not be read or written, said
    std::string countFailed;   // the DDT's count that could not be written
    std::string recovery;      // the repair of a lost issue that failed
    bool recoveryRead = false; // it could not read `recovery`
    std::string notRestored;
    Escluse escluse;
    const int16_t numeroDdt = ddtRecord(t, 0, c.scarica, c.vendita).numero;
    long long registroPrima = 0; // the register's size before the DDT's record
    if (c.sospese)
        c.sospese->contata = [&a](const archives::ConsegnaSospesa& s, std::string& file) {
            return contata(a.tot, &a.bol, a.mag, s, file);
        };
    // The DDT's record and body past its count, then the orders' deliveries in suspense under
    // its serial (and stamp), which its count makes final.
    const auto prepareTheDdt = [&](double link) {
        ddtTried = true;
        registroPrima = a.bol.file().size();
        at = archives::preparaddt(a.tot, a.bol, a.pathOf,
                                  ddtRecord(t, c.scarica ? link : 0, c.scarica, c.vendita),
                                  ddtBody(t, righe), numeroPreso(a, t, numero, illeggibile));
        if (!at)
            return false;
        if (c.sospese && c.sospese->annota &&
            !c.sospese->annota({0, c.scarica ? link : 0, at.serial, numeroDdt}, ordersFailed))
            return false;
        return true;
    };
    // The writes under the locks of the movements' slot and the DDTs' (in that order, as every
    // goods issue takes them), then of each order.
    const auto scrivi = [&](double stamp) -> bool {
        const archives::SlotHold movimenti(a.tot, CounterSlot::MovimentiMagazzino);
        const archives::SlotHold ddts(a.tot, CounterSlot::DocumentiTrasporto);
        records::RecContatore prima11, prima12;
        if (!movimenti.held() || !ddts.held() ||
            a.tot.read(CounterSlot::MovimentiMagazzino, prima11) == vb::ReadStatus::Failed ||
            a.tot.read(CounterSlot::DocumentiTrasporto, prima12) == vb::ReadStatus::Failed) {
            slotsNotHeld = true;
            return false;
        }
        // What an issue killed between its two counts left is undone first.
        if (conDdt &&
            !archives::recuperaddt(a.tot, a.bol, a.mag, a.art, a.pathOf, recovery, recoveryRead))
            return false;
        bool contati11 = false, contati12 = false;
        const auto proprie = [&]() -> bool {
            if (escluse.tutte) {
                // Nothing of the operation is left to deliver: no stock issue, no DDT.
                esclusa = true;
                return false;
            }
            if (!escluse.record.empty()) {
                // The lines of the rows left out leave the stock issue and the DDT.
                const std::vector<bool> via = lineeescluse(righe, escluse);
                std::vector<RecMovMag> prese;
                for (size_t i = 0; i < issues.size(); ++i)
                    if (!via[issueLines[i]])
                        prese.push_back(issues[i]);
                issues = std::move(prese);
                togli(righe, via);
            }
            if (c.scarica) {
                for (RecMovMag& m : issues)
                    m.marcatempo = stamp;
                archives::MovementChange change;
                change.movements = issues;
                // Slot 11 is marked changed also when no line was issued.
                change.markChanged = true;
                // Goods that leave the stock always have their DDT registered; the question
                // was about printing it. Its record goes past the count with the movements,
                // and is counted after them.
                change.alongside = [&](std::string& failed) {
                    if (prepareTheDdt(stamp))
                        return true;
                    // The orders' message (ordersFailed) says a failure of their writes.
                    failed = at ? a.bol.path() : at.failed;
                    return false;
                };
                // The DDT's count follows the movements' at once: one flush puts both on the
                // disk, in the order they were written.
                {
                    const vb::FlushWithNextCount withTheDdt(a.tot.file().descriptor(), conDdt);
                    moved = archives::changeMovements(a.tot, a.mag, a.art, guard, change);
                }
                if (!moved)
                    return false;
                contati11 = true;
                dataoraregistrazione = stamp;
            } else if (conDdt && !prepareTheDdt(dataoraregistrazione)) {
                return false;
            }
            if (conDdt) {
                if (!archives::contaddt(a.tot, at, numeroDdt, countFailed))
                    return false;
                contati12 = true;
            }
            return true;
        };
        const bool ok = c.ordini ? c.ordini(guard, ordersFailed, escluse, proprie) : proprie();
        if (ok)
            return true;
        // Put back while the slots are still held (the orders' locks are let go already): the
        // movements, articles and orders by the guard, then the counts.
        notRestored = !moved.notRestored.empty() ? moved.notRestored : guard.rollback();
        const auto indietro = [&](CounterSlot slot, const records::RecContatore& prima) {
            if (!a.tot.putBack(slot, prima) && notRestored.empty())
                notRestored = a.tot.path();
        };
        if (contati12)
            indietro(CounterSlot::DocumentiTrasporto, prima12);
        if (contati11)
            indietro(CounterSlot::MovimentiMagazzino, prima11);
        if (at) {
            // The DDT's body and record go too: its serial and place are free again.
            vb::Err e;
            const std::string body =
                a.pathOf(archives::goodsFileName(archives::GoodsKind::Ddt, at.serial));
            if (!vb::toldByCaller(e, vb::deleteFile(e, body)) && notRestored.empty())
                notRestored = body;
            if (registroPrima <= static_cast<long long>(at.recordNumber - 1) * RecDdt::length &&
                !a.bol.file().shorten(registroPrima) && notRestored.empty())
                notRestored = a.bol.path();
        }
        return false;
    };
    bool ok = true;
    bool lockFailed = false;
    vb::Err stampFiles;
    if (c.scarica) {
        const double moment =
            c.adesso ? c.adesso()
                     : vb::dateTimeSerial(vb::Date::systemToday(), vb::TimeOfDay::systemNow());
        ok = underStampLock(a, moment, scrivi, lockFailed, stampFiles);
    } else {
        ok = scrivi(dataoraregistrazione);
    }
    app.setMousePointer(forms::MousePointer::Default);
    if (!ok) {
        if (esclusa) {
            direscluse(app, escluse, notRestored);
            return Esito::Esclusa;
        }
        if (!ordersFailed.empty()) {
            app.msgBox(notRestored.empty()
                           ? ordersFailed
                           : ordersFailed + archives::restoreFailedNote(notRestored),
                       MsgStyle::OkOnly | MsgIcon::Critical, attenzione);
        } else if (!recovery.empty()) {
            nonRegistrato(app, recovery, recoveryRead);
        } else if (ddtTried && illeggibile) {
            // The register could not be read under its lock: no number was taken.
            forms::showArchiveError(app, a.bol);
        } else if (ddtTried && at.refused) {
            // Taken by another program since the question: nothing stays written, and the
            // next free number is proposed.
            app.msgBox(archives::numberInUseMessage(*at.refused),
                       MsgStyle::OkOnly | MsgIcon::Exclamation, attenzione);
            if (passi.numeroProposto)
                passi.numeroProposto(at.refused->proposed);
        } else if (stampFiles)
            forms::showFileError(app, stampFiles);
        else if (lockFailed || slotsNotHeld)
            forms::showFileError(app, a.tot.err(), a.tot.path());
        else if (!countFailed.empty())
            tellFailure(app, false, archives::ddtFullMessage, countFailed, notRestored);
        else if (ddtTried && !at)
            tellFailure(app, at.full, archives::ddtFullMessage, at.failed, notRestored);
        else
            tellFailure(app, moved.full, archives::movementsFullMessage, moved.failed, notRestored);
        return Esito::ScritturaFallita;
    }
    guard.commit();
    if (!escluse.voci.empty())
        direscluse(app, escluse);
    if (!ddt)
        return Esito::Fatto;
    // Another copy is offered only after a copy was printed.
    do {
        if (passi.stampaddt)
            passi.stampaddt();
    } while (stampato == 1 && app.msgBox("Stampa altra copia?", MsgStyle::YesNo | MsgIcon::Question,
                                         "Stampa documento di trasporto") == MsgResult::Yes);
    if (stampato == 1 && passi.generapdf)
        passi.generapdf();
    return Esito::Fatto;
}

BasePrezzo baseprezzo(char cifra)
{
    if (cifra == '0')
        return BasePrezzo::Vendita1;
    if (cifra == '1')
        return BasePrezzo::Vendita2;
    return BasePrezzo::Acquisto;
}

double prezzocarico(const printing::Settings& settings, const docedit::RigaDoc& g, BasePrezzo base)
{
    if (base == BasePrezzo::Acquisto)
        return g.prezzo;
    return printing::scontato(settings, g.prezzo, g.sconto1, g.sconto2);
}

std::vector<RecMovMag> movimenticarico(const printing::Settings& settings,
                                       const std::vector<docedit::RigaDoc>& righe, long articoli,
                                       const Carico& c)
{
    std::vector<RecMovMag> out;
    const std::string data = vb::ymdFromShown(vb::trim(c.data));
    for (size_t r = 1; r < lineEnd(righe); ++r) {
        const docedit::RigaDoc& g = righe[r];
        if (!issuable(g, articoli))
            continue;
        RecMovMag m;
        m.data = data;
        m.descrizione = c.descrizione;
        m.progressivi = 1; // a purchase: its cancellation takes it out of the purchases too
        m.documento = c.documento;
        m.articolo = g.numart;
        m.anagrafica = c.fornitore;
        m.quantita = g.quantita;
        m.prezzo = prezzocarico(settings, g, c.base);
        m.tipo = static_cast<int16_t>(records::TipoMovimento::Carico);
        out.push_back(m);
    }
    return out;
}

Esito carica(forms::Application& app, const printing::Settings& settings, ArchiviCarico& a,
             const std::vector<docedit::RigaDoc>& righe, long articoli, const Carico& c)
{
    const std::string data = vb::trim(c.data);
    if (vb::len(data) != 10 || !vb::Date::parse(data).isValid()) {
        app.msgBox("La data del movimento non è corretta", MsgStyle::OkOnly | MsgIcon::Critical,
                   attenzione);
        return Esito::DataErrata;
    }
    std::vector<RecMovMag> loads = movimenticarico(settings, righe, articoli, c);
    if (!archives::movementsFit(a.tot, static_cast<long>(loads.size()))) {
        fullMessage(app, archives::movementsFullMessage, a.mag.path());
        return Esito::ScritturaFallita;
    }
    app.setMousePointer(forms::MousePointer::Hourglass);
    archives::WriteGuard guard;
    archives::MovementChangeResult moved;
    bool started = false;
    std::string ordersFailed;
    Escluse escluse;
    bool lockFailed = false;
    vb::Err stampFiles;
    const double moment =
        c.adesso ? c.adesso()
                 : vb::dateTimeSerial(vb::Date::systemToday(), vb::TimeOfDay::systemNow());
    std::string notRestored;
    if (c.sospese)
        c.sospese->contata = [&a](const archives::ConsegnaSospesa& s, std::string& file) {
            return contata(a.tot, nullptr, a.mag, s, file);
        };
    // Under the lock of the movements' slot, then of each order: the loads counted, then what
    // the orders received (ScritturaOrdini), so that a crash never leaves an order received
    // without its loads.
    const bool ok = archives::underStampLock(
        a.tot, a.mag.file(), a.pathOf, moment,
        [&](double stamp) {
            const archives::SlotHold movimenti(a.tot, CounterSlot::MovimentiMagazzino);
            records::RecContatore prima;
            // Not had: nothing started, the counters file said below.
            if (!movimenti.held() ||
                a.tot.read(CounterSlot::MovimentiMagazzino, prima) == vb::ReadStatus::Failed)
                return false;
            const auto proprie = [&]() -> bool {
                // Nothing left to receive: no movement is written.
                if (escluse.tutte)
                    return false;
                if (!escluse.record.empty()) {
                    // The lines of the rows left out load nothing.
                    std::vector<docedit::RigaDoc> prese = righe;
                    togli(prese, lineeescluse(prese, escluse));
                    loads = movimenticarico(settings, prese, articoli, c);
                }
                for (RecMovMag& m : loads)
                    m.marcatempo = stamp;
                archives::MovementChange change;
                change.movements = loads;
                change.markChanged = true; // slot 11 is marked changed also when no line moved
                change.arrotprezzo = [&settings](double p) {
                    return printing::arrotprezzo(settings, p);
                };
                // The orders' receipts in suspense under the loads' stamp, which their count
                // makes final.
                change.alongside = [&](std::string& failed) {
                    if (!c.sospese || !c.sospese->annota ||
                        c.sospese->annota({0, stamp, 0, 0}, ordersFailed))
                        return true;
                    failed = a.mag.path();
                    return false;
                };
                started = true;
                moved = archives::changeMovements(a.tot, a.mag, a.art, guard, change);
                return static_cast<bool>(moved);
            };
            if (c.ordini ? c.ordini(guard, ordersFailed, escluse, proprie) : proprie())
                return true;
            if (moved) {
                // The orders failed once the loads counted: all of it goes back while the
                // slot is held.
                notRestored = archives::putBackCountedMovements(a.tot, guard, prima);
            }
            return false;
        },
        lockFailed, stampFiles);
    app.setMousePointer(forms::MousePointer::Default);
    if (ok) {
        guard.commit();
        if (!escluse.voci.empty())
            direscluse(app, escluse);
        return Esito::Fatto;
    }
    if (escluse.tutte) {
        direscluse(app, escluse, guard.rollback());
        return Esito::Esclusa;
    }
    if (!ordersFailed.empty()) {
        const std::string also = guard.rollback();
        if (notRestored.empty())
            notRestored = also;
        app.msgBox(notRestored.empty() ? ordersFailed
                                       : ordersFailed + archives::restoreFailedNote(notRestored),
                   MsgStyle::OkOnly | MsgIcon::Critical, attenzione);
        return Esito::ScritturaFallita;
    }
    if (!started) {
        if (stampFiles)
            forms::showFileError(app, stampFiles);
        else
            forms::showFileError(app, a.tot.err(), a.tot.path());
        return Esito::ScritturaFallita;
    }
    // changeMovements put back what it wrote before telling.
    tellFailure(app, moved.full, archives::movementsFullMessage, moved.failed, moved.notRestored);
    return moved.full ? Esito::ScritturaFallita : Esito::Interrotta;
}

Conferma valoriconferma(const forms::CheckBox& scarica, const forms::DatePicker& data,
                        const forms::TextBox& descrizione, const forms::TextBox& documento)
{
    Conferma c;
    c.scarica = scarica.value() == forms::CheckBox::Checked;
    c.data = data.text();
    c.descrizione = descrizione.text();
    c.documento = documento.text();
    return c;
}

} // namespace amb::fulfilment
