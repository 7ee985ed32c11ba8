// The register maintenance of the main window: the re-sort of the register, and the rebuild
// and the deletion of the DDT shown in the recovery panel. Each writes only through the
// register's and the movements' writers, under their locks; a failed write is said naming the
// file and leaves the files as they were.

#include "common/archives/company_use.h"
#include "common/archives/ddt_register.h"
#include "common/archives/warehouse_movements.h"
#include "common/archives/write_guard.h"
#include "platform/forms/application.h"
#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/print_format.h"
#include "platform/vb/record_save.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"
#include "sales/ambble/ambble.h"
#include "sales/ambble/ddt_save.h"
#include "sales/ambble/program.h"

#include <algorithm>
#include <optional>

namespace ambble {

using amb::records::CounterSlot;
using amb::records::RecDdt;
using amb::records::RecMovMag;
using forms::MsgIcon;
using forms::MsgStyle;

namespace {

// The rows a rebuilt body holds at most.
constexpr long righeCorpo = 200;

void errore(forms::Application& app, const std::string& text)
{
    app.msgBox(text, MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
}

// The movements of DDT `d`: its own issues by its link when the DDT has one (never a load or a
// deposit's movement that older data gave the same stamp), else the issues in force of the
// DDT's date and customer.
class MovimentiDdt
{
public:
    explicit MovimentiDdt(const RecDdt& d)
        : d_(d), propri_(amb::archives::scarichiPropri(d.marcatempo))
    {
    }
    // Whether the movement of `bytes` is one of them; of it `m` gets the members that tell,
    // the date and the party only for a DDT without a link.
    bool prende(vb::RecordBytes<RecMovMag> bytes, RecMovMag& m) const
    {
        bytes.into<&RecMovMag::annullato, &RecMovMag::marcatempo, &RecMovMag::progressivi,
                   &RecMovMag::tipo>(m);
        if (m.annullato != 0)
            return false;
        if (d_.marcatempo > 0)
            return amb::archives::movimentoProprio(m, propri_);
        bytes.into<&RecMovMag::data, &RecMovMag::anagrafica>(m);
        return m.data == d_.data && m.anagrafica == d_.cliente &&
               m.tipo == static_cast<int16_t>(amb::records::TipoMovimento::Scarico);
    }

private:
    const RecDdt& d_;
    amb::archives::MovimentiPropri propri_;
};

} // namespace

void Ambble::riordinaddt()
{
    // The register is replaced whole: another program holding it open, at this desk or another,
    // would go on with the old one. The company stays alone until the work ends.
    const std::optional<amb::archives::CompanyAlone> alone = program_.companyForWork("al riordino");
    if (!alone)
        return;
    BleFiles& f = program_.files();
    const long n = f.tot.read(CounterSlot::DocumentiTrasporto).count;
    if (app().msgBox("Confermi il riordino?", MsgStyle::YesNo | MsgIcon::Question,
                     "Riordino archivio") != forms::MsgResult::Yes)
        return;
    app().setMousePointer(forms::MousePointer::Hourglass);
    for (int i = 0; i < indice.count(); ++i)
        indice[i].setVisible(false);
    srt.setMin(1);
    srt.setMax(static_cast<double>(std::max(n, 1L)));
    srt.setValue(1);
    srt.setVisible(true);
    const std::string bol = program_.companyFile("ambrelo.bol");
    const std::string copia = program_.companyFile("ambrelo.$bl");
    f.bol.close();
    const amb::archives::Resort done =
        amb::archives::riordinaddt(f.tot, bol, copia, [this](long position, long total) {
            if (position <= total)
                srt.setValue(static_cast<double>(position));
            app().doEvents();
        });
    f.bol.open(bol);
    srt.setVisible(false);
    for (int i = 0; i < indice.count(); ++i)
        indice[i].setVisible(true);
    app().setMousePointer(forms::MousePointer::Default);
    if (!done) {
        using Stage = amb::archives::Resort::Stage;
        const std::string file = done.stage == Stage::Copy || done.stage == Stage::Open ? copia
                                 : done.stage == Stage::Counters ? f.tot.path()
                                                                 : bol;
        std::string text = "Impossibile riordinare l'archivio dei documenti di trasporto (file " +
                           file + "): l'archivio è rimasto com'era";
        if (!done.notRestored.empty())
            text = "Impossibile scrivere il file " + f.tot.path() +
                   ": l'archivio dei documenti di trasporto non è stato ripristinato, "
                   "controllare il file " +
                   done.notRestored + " con la copia in " + copia;
        program_.err().dismiss("said below, naming the file");
        errore(app(), text);
    }
    caricaddt();
}

void Ambble::ricostruisciddt()
{
    BleFiles& f = program_.files();
    const RecDdt& d = program_.ddtcorrente;
    app().setMousePointer(forms::MousePointer::Hourglass);
    amb::archives::GoodsRows corpo;
    corpo.conCoda = false;
    corpo.testata = {vb::printNumber(d.cliente),
                     vb::printNumber(d.numero),
                     vb::mid(d.data, 7, 2) + "/" + vb::mid(d.data, 5, 2) + "/" +
                         vb::mid(d.data, 1, 4),
                     "",
                     "",
                     "",
                     "",
                     "0",
                     "0",
                     "0"};
    const std::string zero = vb::printNumber(0);
    for (auto& row : corpo.righe)
        row = {zero, "", vb::space(15), vb::space(60), vb::space(2), zero, zero, zero, zero, zero};
    const long count = f.tot.read(CounterSlot::MovimentiMagazzino).count;
    long n = 0;
    std::string unread;
    // One pass over the movements' bytes: only the members that tell a movement of the DDT are
    // decoded, into one record for the pass, and of one that is, the three its row shows.
    const MovimentiDdt movimenti(d);
    RecMovMag m;
    const bool read = vb::scan(f.mag, 1, count, [&](long, vb::RecordBytes<RecMovMag> bytes) {
        // Past 200 rows the first 200 stay.
        if (n >= righeCorpo)
            return false;
        if (!movimenti.prende(bytes, m))
            return true;
        bytes.into<&RecMovMag::articolo, &RecMovMag::quantita, &RecMovMag::prezzo>(m);
        amb::records::RecArticolo a;
        if (f.art.read(m.articolo, a) == vb::ReadStatus::Failed) {
            // No body row from an empty article.
            unread = f.art.path();
            return false;
        }
        corpo.righe[static_cast<size_t>(n)] = {vb::printNumber(m.articolo),
                                               "",
                                               vb::left(vb::padRight(a.codice, 15), 15),
                                               vb::left(vb::padRight(a.descrizione, 60), 60),
                                               vb::left(vb::padRight(a.um, 2), 2),
                                               zero,
                                               zero,
                                               vb::printNumber(a.codiceiva),
                                               vb::printNumber(m.quantita),
                                               vb::printNumber(m.prezzo)};
        ++n;
        return true;
    });
    if (!read)
        unread = f.mag.path();
    if (!unread.empty()) {
        app().setMousePointer(forms::MousePointer::Default);
        program_.err().dismiss("said below, naming the file");
        errore(app(),
               "Impossibile leggere il file " + unread + ": il documento non è stato ricostruito");
        return;
    }
    app().setMousePointer(forms::MousePointer::Default);
    if (n == 0) {
        // Nothing to rebuild from: no serial is spent and no empty body written.
        app().msgBox("Esplorando l'archivio dei movimenti di magazzino non è stato possibile "
                     "ricostruire il documento",
                     MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        mostrapannello(false);
        return;
    }
    const long record = program_.recordcorrente;
    RecDdt letto = d;
    RecDdt nuovo = d;
    std::string failed;
    const auto pathOf = [this](const std::string& name) { return program_.companyFile(name); };
    const bool ok = amb::archives::nuovoSerialeDdt(
        f.tot, pathOf,
        [&](float serial, std::string& fail) {
            const std::string file =
                pathOf(amb::archives::goodsFileName(amb::archives::GoodsKind::Ddt, serial));
            vb::Err err;
            // The serial names no body file and is written only under slot 12's lock: through
            // the body's own work copy, which the next write of the body removes when a crash
            // left it.
            if (!amb::archives::writeGoodsRows(err, file, amb::archives::GoodsKind::Ddt, corpo,
                                               vb::WorkName::Own)) {
                fail = file;
                err.dismiss("said by the message, naming the file");
                return false;
            }
            letto = d;
            nuovo = d;
            nuovo.serial = serial;
            if (vb::saveRecord(f.bol, record, letto, nuovo) != vb::SaveStatus::Written) {
                fail = f.bol.path();
                // The body just written goes with its record; one that stays is only an
                // unused file, for the record keeps its earlier body's number.
                vb::Err removal;
                if (!vb::deleteFile(removal, file))
                    removal.dismiss("a body left behind is unused: its record names another");
                return false;
            }
            return true;
        },
        failed);
    if (!ok) {
        program_.err().dismiss("said below, naming the file");
        errore(app(),
               "Impossibile scrivere il file " + failed + ": il documento non è stato ricostruito");
        return;
    }
    program_.ddtcorrente = nuovo;
    app().msgBox("Esplorando l'archivio dei movimenti di magazzino è stato possibile ricostruire "
                 "un documento con " +
                     std::to_string(n) +
                     " articoli. E' consigliabile verificare la corrispondenza dei dati ed "
                     "effettuare le eventuali correzioni.",
                 MsgStyle::OkOnly | MsgIcon::Information, "Attenzione");
    mostrapannello(false);
}

void Ambble::eliminaddt()
{
    if (app().msgBox("Confermi l'eliminazione dei DDT?", MsgStyle::YesNo | MsgIcon::Question,
                     "Attenzione") != forms::MsgResult::Yes)
        return;
    const long record = program_.recordcorrente;
    RecDdt letto = program_.ddtcorrente;
    RecDdt eliminato = letto;
    eliminato.eliminato = 1;
    std::string failed;
    std::string notRestored;
    std::string motivo;
    const bool ok =
        eliminaconmovimenti(program_, record, letto, letto, eliminato, failed, notRestored, motivo);
    if (!ok) {
        if (!motivo.empty())
            rifiutato(program_, motivo, notRestored);
        else
            fallito(program_, failed, notRestored, "il documento non è stato eliminato");
        return;
    }
    program_.ddtcorrente = eliminato;
    caricaddt();
    mostrapannello(false);
}

} // namespace ambble
