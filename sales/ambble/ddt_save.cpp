// The writes of a changed DDT go in one guard, in the order movements (the old ones cancelled,
// the new ones posted), body file, register record, counters slot 12 (a first serial), so that
// a failure anywhere puts every one of them back. The register record is locked and read before
// the first of them, and the save is refused there, writing nothing, when the record read does
// not allow it. The body file is written under that lock, after the record read there again
// allows the save: an invoicing program reads the
// body under that lock, so it bills the rows the DDT holds, and a DDT it invoiced meanwhile
// keeps the rows it was invoiced with.

#include "sales/ambble/ddt_save.h"

#include "common/archives/ddt_register.h"
#include "common/archives/locked_save.h"
#include "common/archives/unique_stamp.h"
#include "common/archives/warehouse_movements.h"
#include "common/archives/write_guard.h"
#include "common/docheader/transport_data.h"
#include "common/fulfilment/fulfilment.h"
#include "common/printing/number_format.h"
#include "platform/forms/application.h"
#include "platform/vb/date.h"
#include "platform/vb/files.h"
#include "platform/vb/lock.h"
#include "platform/vb/numbers.h"
#include "platform/vb/record_save.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "sales/ambble/ambblem.h"
#include "sales/ambble/ambblex.h"
#include "sales/ambble/program.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>

namespace ambble {

using amb::archives::GoodsKind;
using amb::records::CounterSlot;
using amb::records::RecDdt;
using amb::records::RecMovMag;
using forms::MsgIcon;
using forms::MsgStyle;

StatoScelto statoscelto(int indice)
{
    switch (indice) {
    case 1:
        return {0, 0, 0};
    case 2:
        return {1, 0, 0};
    case 3:
        return {1, 1, 0};
    default:
        return {99, 0, 0};
    }
}

int statomostrato(const RecDdt& d)
{
    int i = 0;
    if (d.fatturare == 0)
        i = 1;
    if (d.fatturare == 1)
        i = 2;
    if (d.fatturato == 1)
        i = 3;
    if (d.eliminato == 1)
        i = 0;
    return i;
}

namespace {

void errore(forms::Application& app, const std::string& text)
{
    app.msgBox(text, MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
}

} // namespace

void fallito(Program& p, const std::string& file, const std::string& notRestored, const char* what)
{
    p.err().dismiss("said below, naming the file");
    std::string text = "Impossibile scrivere il file " + file + ": " + what;
    if (!notRestored.empty())
        text += amb::archives::restoreFailedNote(notRestored);
    errore(p.app(), text);
}

namespace {

bool stessostato(const RecDdt& a, const RecDdt& b)
{
    return a.fatturare == b.fatturare && a.fatturato == b.fatturato && a.eliminato == b.eliminato;
}

// Whether the status a record shows counts its movements in the sales.
bool invendita(const RecDdt& d)
{
    return statoscelto(statomostrato(d)).fatturare == 1;
}

std::string nomeddt(const RecDdt& d)
{
    return "Il documento di trasporto n. " + std::to_string(d.numero);
}

constexpr const char* nonMemorizzato = ": le modifiche non sono state memorizzate";
constexpr const char* nonEliminato = ": non viene eliminato";

// Why the DDT the window loaded as `caricato` is not saved over `attuale`, the record as the
// file holds it now: another program deleted it, or changed its status while the window changed
// the status too (`scelto`, the status the window writes), or while the save posts its
// movements again (`riposta`) as a sale the status another program set no longer says, or the
// other way round. None: it is saved, the status another program set kept.
std::optional<std::string> rifiutosalvataggio(const RecDdt& caricato, const RecDdt& attuale,
                                              const std::optional<RecDdt>& scelto, bool riposta)
{
    if (attuale.eliminato == 1 && caricato.eliminato != 1)
        return nomeddt(caricato) + " è stato eliminato da un'altra postazione" + nonMemorizzato;
    if (stessostato(attuale, caricato))
        return std::nullopt;
    if ((scelto && !stessostato(attuale, *scelto)) ||
        (!scelto && riposta && invendita(attuale) != invendita(caricato)))
        return "Lo stato del documento di trasporto n. " + std::to_string(caricato.numero) +
               " è stato cambiato da un'altra postazione" + nonMemorizzato;
    return std::nullopt;
}

// The goods of a row of a body file: article, description, unit, discounts, VAT code, quantity
// and price, as a window shows them, whatever the writer's number format.
bool stessamerce(const std::array<std::string, amb::archives::goodsRowCells>& a,
                 const std::array<std::string, amb::archives::goodsRowCells>& b)
{
    for (size_t c : {size_t{3}, size_t{4}})
        if (vb::trim(a[c]) != vb::trim(b[c]))
            return false;
    for (size_t c : {size_t{0}, size_t{5}, size_t{6}, size_t{7}, size_t{8}, size_t{9}})
        if (amb::archives::valvirgola(a[c]) != amb::archives::valvirgola(b[c]))
            return false;
    return true;
}

// Why the rows `corpo` the save writes are not saved over the DDT `attuale` (read under its
// lock): another program invoiced it since the window loaded it as `caricato`, and its body
// file holds other goods, those the invoice bills. A body file that cannot be read then is said
// naming it.
std::optional<std::string>
rifiutorighe(const std::function<std::string(const std::string&)>& pathOf, const RecDdt& caricato,
             const RecDdt& attuale, const amb::archives::GoodsRows& corpo)
{
    if (attuale.fatturato != 1 || caricato.fatturato == 1)
        return std::nullopt;
    vb::Err err;
    const std::optional<amb::archives::GoodsRows> fatturato =
        amb::archives::readDdtBodyOf(err, pathOf, attuale);
    if (!fatturato) {
        const std::string file =
            err.file().empty()
                ? pathOf(amb::archives::goodsFileName(GoodsKind::Ddt, attuale.serial))
                : err.file();
        err.dismiss("said by the message, naming the file");
        return "Impossibile leggere il file " + file +
               " delle righe del documento di trasporto n. " + std::to_string(caricato.numero) +
               ", fatturato da un'altra postazione" + nonMemorizzato;
    }
    const size_t righe = std::max(fatturato->righe.size(), corpo.righe.size());
    const std::array<std::string, amb::archives::goodsRowCells> vuota{};
    for (size_t r = 0; r < righe; ++r)
        if (!stessamerce(r < fatturato->righe.size() ? fatturato->righe[r] : vuota,
                         r < corpo.righe.size() ? corpo.righe[r] : vuota))
            return nomeddt(caricato) +
                   " è stato fatturato da un'altra postazione con le righe che aveva" +
                   nonMemorizzato;
    return std::nullopt;
}

// Who changed a DDT the deletion finds changed: any other program of the suite, this desk's
// other windows as well as another desk's.
constexpr const char* altroProgramma = " da un altro programma, su questo o su un altro computer";

// Why the DDT the window loaded as `caricato` is not deleted over `attuale`: another program
// invoiced it or deleted it meanwhile.
std::optional<std::string> rifiutoeliminazione(const RecDdt& caricato, const RecDdt& attuale)
{
    if (attuale.eliminato == 1 && caricato.eliminato != 1)
        return nomeddt(caricato) + " è già stato eliminato" + altroProgramma;
    if (attuale.fatturato == 1 && caricato.fatturato != 1)
        return nomeddt(caricato) + " è stato fatturato" + altroProgramma + nonEliminato;
    return std::nullopt;
}

// The save of register record `n` under its lock (salvasottolock), `prima` writing the body
// file there.
vb::SaveStatus scriviregistro(
    BleFiles& f, amb::archives::WriteGuard& guard, long n, const RecDdt& caricato, RecDdt& nuovo,
    const std::function<std::optional<std::string>(const RecDdt&)>& rifiuto,
    const std::string& cambiato, std::string& motivo, const std::function<bool()>& prima = {})
{
    return amb::archives::salvasottolock(f.bol, guard, n, caricato, nuovo, rifiuto, cambiato,
                                         motivo, prima);
}

} // namespace

void rifiutato(Program& p, const std::string& motivo, const std::string& notRestored)
{
    p.app().msgBox(motivo + (notRestored.empty() ? std::string()
                                                 : amb::archives::restoreFailedNote(notRestored)),
                   MsgStyle::OkOnly | MsgIcon::Exclamation, "Attenzione");
}

namespace {

// The description of the DDT's first own issue in force (carrying `link`), else the default;
// none when the movements' count or a movement cannot be read (the failure is in the file's
// Err, `unreadable` names the file).
std::optional<std::string> descrizioneMovimenti(BleFiles& f, double link, std::string& unreadable)
{
    if (link > 0) {
        const auto propri = amb::archives::scarichiPropri(link);
        const std::optional<long> count =
            amb::archives::slotCount(f.tot, CounterSlot::MovimentiMagazzino);
        if (!count) {
            unreadable = f.tot.path();
            return std::nullopt;
        }
        for (long n = 1; n <= *count; ++n) {
            RecMovMag m;
            if (f.mag.read(n, m) == vb::ReadStatus::Failed) {
                unreadable = f.mag.path();
                return std::nullopt;
            }
            if (amb::archives::movimentoProprio(m, propri) && m.annullato == 0)
                return vb::trim(m.descrizione);
        }
    }
    return "Scarico di magazzino";
}

// Removes a body file; a missing one is no failure.
bool rimuovi(const std::string& path, std::string& failed)
{
    if (!vb::fileExists(path))
        return true;
    vb::Err err;
    if (vb::toldByCaller(err, vb::deleteFile(err, path)))
        return true;
    failed = path;
    return false;
}

} // namespace

bool eliminaconmovimenti(Program& p, long n, const RecDdt& caricato, const RecDdt& letto,
                         RecDdt& eliminato, std::string& failed, std::string& notRestored,
                         std::string& motivo)
{
    BleFiles& f = p.files();
    amb::archives::WriteGuard guard;
    const auto marca = [&](std::string& fail) {
        const vb::SaveStatus s = scriviregistro(
            f, guard, n, caricato, eliminato,
            [&caricato](const RecDdt& attuale) { return rifiutoeliminazione(caricato, attuale); },
            nomeddt(caricato) + " è stato modificato" + altroProgramma + nonEliminato, motivo);
        if (s != vb::SaveStatus::Written) {
            fail = f.bol.path();
            return false;
        }
        return true;
    };
    bool ok = false;
    if (letto.marcatempo > 0) {
        amb::archives::MovementChange change;
        change.cancelOwn = amb::archives::scarichiPropri(letto.marcatempo);
        change.markDeleted = true;
        change.alongside = marca;
        // The record's mark makes the DDT deleted: the movements go with it, or with the next
        // posting when a crash stops the deletion after it.
        change.deletes =
            amb::archives::DeletionMark{amb::archives::DeletedRecord::Ddt, f.bol.path(), n};
        const amb::archives::MovementChangeResult done =
            amb::archives::changeMovements(f.tot, f.mag, f.art, guard, change);
        ok = done.ok;
        failed = done.failed;
        notRestored = done.notRestored;
    } else {
        ok = marca(failed);
        if (!ok)
            notRestored = guard.rollback();
    }
    if (ok)
        guard.commit();
    return ok;
}

bool modificaddt(Program& p)
{
    BleFiles& f = p.files();
    Ambblex& x = p.ambblex();
    Ambblem& m = p.ambblem();
    const long n = p.recordcorrente;
    // The record as the window filled its boxes: only what the window changed from it is put
    // over the record read under its lock, so that a mark another program set meanwhile (the
    // DDT invoiced) stays.
    const RecDdt caricato = p.ddtcorrente;
    RecDdt letto;
    if (f.bol.read(n, letto) != vb::ReadStatus::Found) {
        p.err().dismiss("said below, naming the file");
        errore(p.app(), "Impossibile leggere il file " + f.bol.path() +
                            ": il documento di trasporto non è stato memorizzato");
        return false;
    }
    const int scelta = m.Combo2.listIndex();
    const StatoScelto stato = statoscelto(scelta);
    RecDdt nuovo = caricato;
    nuovo.cliente = static_cast<int16_t>(p.clienteddt);
    if (!p.nomecorpo.chiusura()) {
        if (auto numero = vb::cint(vb::val(x.Text3[0].text())))
            nuovo.numero = *numero;
        const std::string data = x.Text3[1].text();
        nuovo.data = vb::mid(data, 7, 4) + vb::mid(data, 4, 2) + vb::mid(data, 1, 2);
    }
    // The status box writes its three fields only when the person changed it.
    std::optional<RecDdt> scelto;
    if (scelta != statomostrato(caricato)) {
        nuovo.fatturare = stato.fatturare;
        nuovo.fatturato = stato.fatturato;
        nuovo.eliminato = stato.eliminato;
        scelto = nuovo;
    }
    const auto pathOf = [&p](const std::string& name) { return p.companyFile(name); };
    const amb::archives::GoodsRows corpo =
        amb::fulfilment::ddtBody(amb::docheader::datitrasporto(x, nuovo.cliente), m.righe.righe);
    const auto rifiuto = [&](const RecDdt& attuale, bool conMovimenti) {
        std::optional<std::string> r = rifiutosalvataggio(caricato, attuale, scelto, conMovimenti);
        return r ? r : rifiutorighe(pathOf, caricato, attuale, corpo);
    };
    const std::string cambiato =
        nomeddt(caricato) + " è stato modificato da un'altra postazione" + nonMemorizzato;
    // Why the save is refused over the record as read now: a reason of `rifiuto`, or a field
    // the window changed that another program changed too.
    const auto rifiutoletto = [&](const RecDdt& attuale, bool conMovimenti) {
        std::optional<std::string> r = rifiuto(attuale, conMovimenti);
        if (!r && vb::mergeRead<RecDdt>(vb::encodeRecord(attuale), true, caricato, nuovo).status ==
                      vb::SaveStatus::Conflict)
            r = cambiato;
        return r;
    };
    // Told before the question, and again under the record's lock.
    if (const auto r = rifiutoletto(letto, false)) {
        rifiutato(p, *r, {});
        return false;
    }
    // The rows' articles as the archive counts them now; a count that cannot be read is said
    // and nothing is stored.
    const std::optional<long> articoli = m.righe.articoliContati();
    if (!articoli)
        return false;
    const bool riposta =
        letto.noscarico == 0 &&
        p.app().msgBox("Desideri aggiornare anche il registro dei movimenti di magazzino?",
                       MsgStyle::YesNo | MsgIcon::Question, "Attenzione") == forms::MsgResult::Yes;
    // Only the invoiceable statuses count in the sales: a later undo then lowers no sales that
    // were never raised.
    const bool vendita = stato.fatturare == 1;

    std::vector<amb::archives::RowMovement> righe;
    for (int r = 1; r <= amb::fulfilment::righeDdt; ++r) {
        const amb::docedit::RigaDoc& l = m.righe.righe[static_cast<size_t>(r)];
        if (l.quantita == 0 || l.numart < 1 || l.numart > *articoli)
            continue;
        const double netto =
            vendita ? amb::printing::scontato(p.settings(), l.prezzo, l.sconto1, l.sconto2) : 0;
        righe.push_back({l.numart, l.quantita, netto});
    }
    amb::archives::MovementDocument doc;
    doc.data = nuovo.data;
    doc.documento = vb::left(vb::trim(x.Text3[0].text()), 12);
    doc.cliente = nuovo.cliente;
    if (riposta) {
        // The new movements take the description of the old ones.
        std::string illeggibile;
        const std::optional<std::string> descrizione =
            descrizioneMovimenti(f, letto.marcatempo, illeggibile);
        if (!descrizione) {
            p.err().dismiss("said below, naming the file");
            errore(p.app(), "Impossibile leggere il file " + illeggibile +
                                ": il documento di trasporto non è stato memorizzato");
            return false;
        }
        doc.descrizione = *descrizione;
    }
    doc.progressivi = vendita ? 1 : 0;

    std::string serialText = p.nomecorpo.serial;
    amb::archives::WriteGuard guard;
    std::string motivo;
    // The record and the body file; a DDT without a serial takes its first one here.
    const auto registro = [&](std::string& failed) {
        const auto scrivi = [&](float serial, std::string& fail) {
            const std::string file = pathOf(amb::archives::goodsFileName(GoodsKind::Ddt, serial));
            bool corpoFallito = false;
            // Written under the record's lock, which every save of this DDT's body takes (a
            // registration or a rebuild writes only a serial that names no body file, under
            // slot 12's lock, as a first serial here is taken): through the body's own work
            // copy, so that the one a save killed while writing it left is removed by the next
            // save of the DDT.
            const auto scrivicorpo = [&] {
                vb::Err err;
                if (guard.writeFile(
                        file,
                        amb::archives::rowsFileLimit(amb::archives::goodsFileLines(GoodsKind::Ddt)),
                        [&] {
                            return amb::archives::writeGoodsRows(err, file, GoodsKind::Ddt, corpo,
                                                                 vb::WorkName::Own);
                        }))
                    return true;
                fail = guard.failed().empty() ? file : guard.failed();
                err.dismiss("said by the message, naming the file");
                corpoFallito = true;
                return false;
            };
            RecDdt daScrivere = nuovo;
            daScrivere.serial = serial;
            if (scriviregistro(
                    f, guard, n, caricato, daScrivere,
                    [&](const RecDdt& attuale) { return rifiuto(attuale, riposta); }, cambiato,
                    motivo, scrivicorpo) != vb::SaveStatus::Written) {
                if (!corpoFallito)
                    fail = f.bol.path();
                return false;
            }
            nuovo = daScrivere;
            serialText = amb::archives::goodsFileName(GoodsKind::Ddt, serial).substr(1);
            return true;
        };
        if (vb::val(p.nomecorpo.serial) == 0)
            return amb::archives::nuovoSerialeDdt(f.tot, pathOf, scrivi, failed);
        return scrivi(letto.serial, failed);
    };
    std::string failed;
    std::string notRestored;
    const auto salva = [&](double link) {
        nuovo.marcatempo = link;
        doc.marcatempo = link;
        if (!riposta) {
            const bool ok = registro(failed);
            if (!ok)
                notRestored = guard.rollback();
            return ok;
        }
        // The old movements carry the record's link, the new ones too.
        amb::archives::MovementChange change = amb::archives::cambioMovimenti(doc, righe);
        change.markChanged = true;
        change.alongside = registro;
        const amb::archives::MovementChangeResult done =
            amb::archives::changeMovements(f.tot, f.mag, f.art, guard, change);
        failed = done.full ? std::string(amb::archives::movementsFullMessage) : done.failed;
        notRestored = done.notRestored;
        return done.ok;
    };
    // The refusal decided under the record's lock before the first write, the lock held from
    // there through the save (the record, then the slots the save takes): another program's
    // mark waits for it, so a refused save writes nothing, not even a movement past the count.
    // The lock is taken again on the same open file when the record is written, and let go
    // there.
    vb::FileLock bloccato = vb::lockRecord(f.bol, n);
    std::string bytes;
    bool exists = false;
    const bool letta = bloccato.locked() && vb::readRecordChecked(f.bol.file(), n, bytes, exists);
    const std::optional<std::string> rifiutata =
        letta ? rifiutoletto(exists ? vb::decodeRecord<RecDdt>(bytes) : RecDdt{}, riposta)
              : std::nullopt;
    if (!letta || rifiutata) {
        bloccato.release();
        if (rifiutata)
            rifiutato(p, *rifiutata, {});
        else
            fallito(p, f.bol.path(), {}, "il documento di trasporto non è stato memorizzato");
        return false;
    }
    bool ok = false;
    if (letto.marcatempo == 0) {
        bool lockFailed = false;
        vb::Err stampErr;
        const double adesso =
            vb::dateTimeSerial(vb::today(p.install()), vb::TimeOfDay::systemNow());
        ok = amb::archives::underStampLock(f.tot, f.mag.file(), pathOf, adesso, salva, lockFailed,
                                           stampErr);
        if (!ok && failed.empty())
            failed = stampErr ? stampErr.file() : f.tot.path();
    } else {
        ok = salva(letto.marcatempo);
    }
    // Let go before any box is shown.
    bloccato.release();
    if (!ok) {
        if (!motivo.empty())
            rifiutato(p, motivo, notRestored);
        else
            fallito(p, failed, notRestored, "il documento di trasporto non è stato memorizzato");
        return false;
    }
    guard.commit();
    p.nomecorpo.serial = serialText;
    p.ddtcorrente = nuovo;
    return true;
}

bool cancelladdt(Program& p)
{
    BleFiles& f = p.files();
    const long n = p.recordcorrente;
    // The record as the window showed it; the one read now gives the movements' link.
    const RecDdt caricato = p.ddtcorrente;
    RecDdt letto;
    if (f.bol.read(n, letto) != vb::ReadStatus::Found) {
        p.err().dismiss("said below, naming the file");
        errore(p.app(), "Impossibile leggere il file " + f.bol.path() +
                            ": il documento di trasporto non è stato eliminato");
        return false;
    }
    if (const auto r = rifiutoeliminazione(caricato, letto)) {
        rifiutato(p, *r, {});
        return false;
    }
    RecDdt eliminato = caricato;
    eliminato.fatturare = 0;
    eliminato.fatturato = 0;
    eliminato.eliminato = 1;
    std::string failed;
    std::string notRestored;
    std::string motivo;
    const bool ok =
        eliminaconmovimenti(p, n, caricato, letto, eliminato, failed, notRestored, motivo);
    if (!ok) {
        if (!motivo.empty())
            rifiutato(p, motivo, notRestored);
        else
            fallito(p, failed, notRestored, "il documento di trasporto non è stato eliminato");
        return false;
    }
    p.ddtcorrente = eliminato;
    // The body files the DDT was opened from, whatever number the header now shows.
    for (const std::string& path : {p.corpoPrecedente(), p.corpoSeriale()})
        if (!rimuovi(path, failed)) {
            p.err().dismiss("said below, naming the file");
            errore(p.app(), "Impossibile eliminare il file " + failed);
        }
    return true;
}

} // namespace ambble
