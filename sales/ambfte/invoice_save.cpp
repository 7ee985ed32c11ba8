// The save keeps one order whatever happens: the records first, then the rows file, then the
// stock movements, then the ledger. A step that fails tells its file and ends the save, so no
// later step runs on the strength of one that did not happen; the records already written
// keep their stamp and link, and a second save goes on from there in place. A change asks its
// questions on the movements before its first write and leaves the invoice's change mark
// (archives::segnaModifica) from before its records to after its movements, so that one stopped
// midway is named by the check of the invoices' parts until a later change ends whole. A deletion
// asks every question first and writes what the answers chose with its mark as one save.

#include "sales/ambfte/invoice_save.h"

#include "common/archives/invoice_parts.h"
#include "common/archives/rows_file.h"
#include "common/archives/write_guard.h"
#include "common/docedit/header_filling.h"
#include "common/fatturapa/fatturapa.h"
#include "common/payments/entry.h"
#include "common/payments/journal.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "sales/ambfte/ambfte.h"
#include "sales/ambfte/ambftea.h"
#include "sales/ambfte/ambftec.h"
#include "sales/ambfte/ambftem.h"
#include "sales/ambfte/program.h"

#include <cmath>

namespace ambfte {

using amb::archives::RowsKind;
using amb::records::CounterSlot;
using forms::MsgIcon;
using forms::MsgResult;
using forms::MsgStyle;

namespace {

const char* const titoloModifica = "Modifica fattura";
const char* const titoloEliminazione = "Eliminazione fattura";

bool spuntata(const forms::CheckBox& c)
{
    return c.value() == forms::CheckBox::Checked;
}

// A save's failure or refusal, whose message names the file that failed: the program's Err
// holding it is looked at here.
void errore(Program& program, const std::string& text)
{
    program.app().setMousePointer(forms::MousePointer::Default);
    program.app().msgBox(text, MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
    program.err().dismiss("said by the message, which names the file that failed");
}

MsgResult domanda(Program& program, const std::string& text, const char* title)
{
    return program.app().msgBox(text, MsgStyle::YesNo | MsgIcon::Question, title);
}

// The invoice rows file of the open document.
amb::archives::InvoiceRows fileRigheFattura(const Documento& doc)
{
    amb::archives::InvoiceRows out;
    out.numcliente = static_cast<double>(doc.numcliente);
    out.tipodoc = doc.tipodoc;
    out.spedizione = doc.testata.trasporto;
    out.causale = doc.testata.causale;
    out.aspetto = doc.testata.aspetto;
    out.sped = doc.testata.sped == Spedizione::Mittente       ? "0"
               : doc.testata.sped == Spedizione::Destinatario ? "1"
                                                              : "2";
    out.scorporo = doc.scorporo ? "1" : "0";
    out.numero = doc.numero;
    out.dataemissione = doc.dataEmissione;
    out.dataregistrazione = doc.dataRegistrazione;
    for (int r = 0; r < righeFattura; ++r)
        for (int c = 0; c < colonneFattura; ++c)
            out.righe[static_cast<size_t>(r)][static_cast<size_t>(c)] = doc.righe.cell(r, c);
    return out;
}

amb::archives::FeeRows righeParcellaFile(const Documento& doc)
{
    amb::archives::FeeRows out;
    out.numcliente = static_cast<double>(doc.numcliente);
    out.tipodoc = doc.tipodoc;
    out.pratica = doc.testata.pratica;
    out.ivaant = doc.testata.ivaant;
    out.ivaspe = doc.testata.ivaspe;
    out.ivaono = doc.testata.ivaono;
    out.numero = doc.numero;
    out.dataemissione = doc.dataEmissione;
    out.dataregistrazione = doc.dataRegistrazione;
    for (int r = 0; r < righeParcella; ++r)
        for (int c = 0; c < colonneParcella; ++c)
            out.righe[static_cast<size_t>(r)][static_cast<size_t>(c)] = doc.righeNota.cell(r, c);
    return out;
}

// Whether the stock question of a changed invoice applies: an invoice that is no fee note, in a
// company with movements; none when the movements' count cannot be read.
std::optional<bool> chiedeMagazzino(const Documento& doc, amb::invoices::InvoiceFiles& files)
{
    if (doc.fattura.flagparcella != 0)
        return false;
    return amb::archives::slotHasRecords(files.tot, CounterSlot::MovimentiMagazzino);
}

void contatoreIlleggibile(Program& program, amb::invoices::InvoiceFiles& files,
                          const std::string& nonFatto)
{
    errore(program, "Impossibile leggere il file " + files.tot.path() + ": " + nonFatto);
}

// The stock movements of a changed invoice, which the person asked for.
bool aggiornaMagazzino(Program& program, amb::invoices::InvoiceFiles& files)
{
    Documento& doc = program.documento();
    if (doc.fattura.marcatempo == 0 || doc.fattura.flagparcella != 0)
        return true;
    program.app().setMousePointer(forms::MousePointer::Hourglass);
    amb::archives::InvoiceRows grid = fileRigheFattura(doc);
    const amb::archives::CodeTables& tabelle = program.tabelle();
    auto rows =
        amb::invoices::movimentiDaRighe(grid.righe, program.settings(), doc.scorporo, [&](int iva) {
            return iva >= 1 && iva <= 12 ? vb::val(tabelle.vatCodeIssued(iva).iva) : 0.0;
        });
    amb::archives::MovementDocument m;
    m.marcatempo = doc.fattura.marcatempo;
    m.notaCredito = doc.tipodoc == 1;
    m.data = vb::ymdFromShown(vb::trim(program.ambftea().text3[2].text()));
    m.documento = (doc.tipodoc == 1 ? "NC " : "FT ") + program.ambftea().Text2[0].text();
    m.cliente = static_cast<int16_t>(doc.numcliente);
    auto result = amb::archives::rifaiMovimenti(files.tot, files.mag, files.art, m, rows);
    program.app().setMousePointer(forms::MousePointer::Default);
    if (!result) {
        errore(program, result.message());
        return false;
    }
    return true;
}

} // namespace

amb::invoices::EditorBoxes leggiCaselle(const Ambftea& e)
{
    amb::invoices::EditorBoxes b;
    b.numero = e.Text2[0].text();
    b.dataemissione = e.text3[1].text();
    b.dataregistrazione = e.text3[2].text();
    b.protocollo = e.Text2[3].text();
    for (int i = 0; i < 5; ++i)
        b.xxiva[static_cast<size_t>(i)] = spuntata(e.xxiva[i]);
    b.leasing = e.Combo7.listIndex();
    b.esig = spuntata(e.esig);
    for (int i = 0; i < 6; ++i) {
        b.dsca[static_cast<size_t>(i)] = e.dsca[i].text();
        b.sca[static_cast<size_t>(i)] = e.sca[i].text();
    }
    b.rib = spuntata(e.rib);
    b.registroiva = e.Combo5.listIndex();
    b.pagamento = e.Combo1.listIndex();
    b.voce = e.Combo2.listIndex();
    b.voce2 = e.Combo3.listIndex();
    b.voce3 = e.Combo4.listIndex();
    b.importovoce2 = e.Text2[5].text();
    b.importovoce3 = e.Text2[6].text();
    b.aliquota = e.pro[0].text();
    b.provvigione = e.pro[1].text();
    for (int j = 0; j < 9; ++j) {
        b.tmese[static_cast<size_t>(j)] = e.tmese[j].text();
        b.tanno[static_cast<size_t>(j)] = e.tanno[j].text();
    }
    for (int j = 0; j < 8; ++j) {
        b.timp[static_cast<size_t>(j)] = e.timp[j].text();
        b.tiva[static_cast<size_t>(j)] = e.tiva[j].text();
    }
    for (int r = 0; r < 4; ++r) {
        b.raimpo[static_cast<size_t>(r)] = e.raimpo[r].text();
        b.raimp[static_cast<size_t>(r)] = e.raimp[r].text();
        b.rascad[static_cast<size_t>(r)] = e.rascad[r].text();
        b.ravers[static_cast<size_t>(r)] = e.ravers[r].text();
    }
    b.codicetributo = e.Combo6.listIndex();
    b.pdf = e.pdf.caption();
    return b;
}

amb::invoices::InvoiceFiles archiviFatture(Program& program)
{
    InvoiceFiles& f = program.files();
    const std::string tot = program.companyFile("ambrelo.tot");
    return {f.tot, f.fte, f.f2e, f.mag, f.art, f.gio, tot.substr(0, tot.rfind('/'))};
}

bool scrivirighe(Program& program)
{
    Documento& doc = program.documento();
    amb::invoices::InvoiceFiles files = archiviFatture(program);
    const std::string path = amb::invoices::rowsFilePath(files, doc.fattura);
    vb::Err err;
    const bool ok = vb::toldByCaller(
        err, doc.notaParcella()
                 ? amb::archives::writeFeeRows(err, path, righeParcellaFile(doc))
                 : amb::archives::writeInvoiceRows(err, path, fileRigheFattura(doc)));
    if (!ok)
        errore(program, "Impossibile scrivere il file " + path +
                            ": le righe del documento non sono state memorizzate");
    return ok;
}

namespace {

amb::invoices::EditorState statoEditor(const Documento& doc, bool nuovo)
{
    return {static_cast<int16_t>(doc.numcliente), doc.progressivopa,
            static_cast<int16_t>(doc.tipodoc), nuovo};
}

} // namespace

std::string comeCaselle(Program& program)
{
    const Documento& doc = program.documento();
    amb::records::RecFattura fattura = doc.fattura;
    amb::records::RecFattura2 fattura2 = doc.fattura2;
    amb::invoices::compilaFattura(leggiCaselle(program.ambftea()),
                                  statoEditor(doc, doc.numreg == 0), fattura, fattura2);
    return vb::encodeRecord(fattura) + vb::encodeRecord(fattura2);
}

void ricordaMostrata(Program& program)
{
    Documento& doc = program.documento();
    doc.fatturaMostrata = doc.fattura;
    doc.fattura2Mostrata = doc.fattura2;
    amb::invoices::compilaFattura(leggiCaselle(program.ambftea()), statoEditor(doc, false),
                                  doc.fatturaMostrata, doc.fattura2Mostrata);
}

void salvafat(Program& program)
{
    Ambftea& editor = program.ambftea();
    Documento& doc = program.documento();
    const amb::invoices::EditorBoxes boxes = leggiCaselle(editor);
    const bool nuovo = doc.numreg == 0;
    if (auto stop = amb::invoices::verificaFattura(boxes, nuovo, editor.nettoapagare(),
                                                   program.settings())) {
        using Box = amb::invoices::SaveStop::Box;
        if (stop->box == Box::Frazionamento) {
            if (domanda(program, stop->message, "Attenzione") != MsgResult::Yes)
                return;
        } else {
            program.app().msgBox(stop->message, MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
            if (stop->box == Box::DataEmissione)
                editor.text3[1].setFocus();
            else if (stop->box == Box::DataRegistrazione)
                editor.text3[2].setFocus();
            else
                editor.dsca[stop->index].setFocus();
            return;
        }
    }

    amb::invoices::InvoiceFiles files = archiviFatture(program);
    amb::invoices::PassataEmesse passata;
    const vb::Date data = vb::Date::parse(vb::trim(boxes.dataemissione));
    if (nuovo) {
        // The numbering follows the dates: a document dated before one already in its
        // register is stored only when the person says so.
        bool illeggibile = false;
        const auto successiva = amb::invoices::dataSuccessiva(
            files.fte, files.tot.read(CounterSlot::FattureEmesse).count, boxes.registroiva, data,
            illeggibile, &passata);
        // The invoices that cannot be read may hold a later date: said, nothing is stored.
        if (illeggibile)
            return forms::showArchiveError(program.app(), files.fte);
        if (successiva && domanda(program, amb::invoices::domandaDataPrecedente(data, *successiva),
                                  "Attenzione") != MsgResult::Yes) {
            editor.text3[1].setFocus();
            return;
        }
        files.passata = &passata;
        files.dataChiesta = true;
        files.dataAccettata = successiva;
    }
    // Settings that are there but cannot be read would number the invoice in the wrong register.
    const std::string impostazioniPA = program.companyFile("ambrelo.fpa");
    vb::Err errPA;
    const std::optional<bool> separata =
        amb::fatturapa::numerazioneSeparata(errPA, impostazioniPA);
    if (!separata) {
        errPA.dismiss("said by the message, naming the file");
        errore(program, "Impossibile leggere il file " + impostazioniPA +
                            ": il documento non è stato memorizzato");
        return;
    }
    program.app().setMousePointer(forms::MousePointer::Hourglass);
    amb::invoices::compilaFattura(boxes, statoEditor(doc, nuovo), doc.fattura, doc.fattura2);
    const vb::Date oggi = vb::today(program.install());
    const vb::TimeOfDay adesso = vb::TimeOfDay::systemNow();
    const bool righeAperte = doc.fattura.link == -1;
    // The record editor numbers every document in the invoices' own register (slot 7).
    const amb::invoices::Numerazione numerazione{boxes.numero, *separata, false, 0};
    // The rows of a new document whose rows were opened go into its file before its count, so
    // that a counted document's link always names a file; the file is put back unless stored.
    amb::archives::WriteGuard fileRighe;
    const amb::invoices::DocumentParts righe = [&](long, const amb::records::RecFattura& stored,
                                                   std::string& failed) {
        const std::string path = amb::invoices::rowsFilePath(files, stored);
        return amb::invoices::scriviRighe(
            fileRighe, path,
            [&](vb::Err& err) {
                return doc.notaParcella()
                           ? amb::archives::writeFeeRows(err, path, righeParcellaFile(doc),
                                                         vb::WorkName::Own)
                           : amb::archives::writeInvoiceRows(err, path, fileRigheFattura(doc),
                                                             vb::WorkName::Own);
            },
            failed);
    };
    auto salva = [&] {
        return nuovo
                   ? amb::invoices::salvaNuova(files, doc.fattura, doc.fattura2, numerazione, oggi,
                                               adesso, righeAperte ? righe
                                                                   : amb::invoices::DocumentParts{})
                   : amb::invoices::salvaModificata(files, doc.numreg, doc.fatturaCaricata,
                                                    doc.fattura, doc.fattura2Caricata, doc.fattura2,
                                                    oggi, adesso, &doc.fatturaMostrata,
                                                    &doc.fattura2Mostrata, &numerazione);
    };
    // A change asks its stock question before its first write, and marks the invoice as being
    // changed until its records, rows and movements are all written: a crash midway leaves the
    // mark, which the check of the invoices' parts names until a later change ends whole.
    bool magazzino = false;
    const std::optional<bool> chiede = nuovo ? false : chiedeMagazzino(doc, files);
    if (!chiede) {
        contatoreIlleggibile(program, files, "il documento non è stato memorizzato");
        return;
    }
    if (*chiede) {
        program.app().setMousePointer(forms::MousePointer::Default);
        magazzino = domanda(program, "Desideri aggiornare anche gli eventuali movimento di "
                                     "magazzino?",
                            titoloModifica) == MsgResult::Yes;
        program.app().setMousePointer(forms::MousePointer::Hourglass);
    }
    if (!nuovo) {
        vb::Err err;
        if (!amb::archives::segnaModifica(err, files.folder, doc.numreg, doc.fattura.marcatempo)) {
            err.dismiss("said by the message, naming the file");
            errore(program, "Impossibile scrivere il file " +
                                amb::archives::segnoModifica(files.folder, doc.numreg) +
                                ": il documento non è stato memorizzato");
            return;
        }
    }
    // The mark taken off once the change ended whole, or when it wrote nothing.
    const auto togliSegno = [&] {
        if (nuovo)
            return true;
        vb::Err err;
        if (amb::archives::togliSegnoModifica(err, files.folder, doc.numreg))
            return true;
        err.dismiss("said by the message, naming the file");
        errore(program, "Impossibile eliminare il file " +
                            amb::archives::segnoModifica(files.folder, doc.numreg));
        return false;
    };
    amb::invoices::SaveResult saved = salva();
    // Another desk stored a later-dated document of the register after the question: the
    // question is asked again with its date, and the document saved again on Yes.
    while (saved.status == amb::invoices::SaveStatus::LaterDate) {
        program.app().setMousePointer(forms::MousePointer::Default);
        if (domanda(program, amb::invoices::domandaDataPrecedente(data, saved.successiva),
                    "Attenzione") != MsgResult::Yes) {
            (void)togliSegno();
            editor.text3[1].setFocus();
            return;
        }
        files.dataAccettata = saved.successiva;
        program.app().setMousePointer(forms::MousePointer::Hourglass);
        saved = salva();
    }
    if (saved.status == amb::invoices::SaveStatus::NumberInUse) {
        // Nothing was stored: the number box proposes the first free number and the person
        // confirms again.
        (void)togliSegno();
        errore(program, saved.message());
        editor.Text2[0].setText(std::to_string(saved.numeroUsato.proposed));
        editor.Text2[0].setFocus();
        return;
    }
    if (saved.status == amb::invoices::SaveStatus::Conflict) {
        // The editor stays open with its boxes; the records keep the editor's values.
        (void)togliSegno();
        program.app().setMousePointer(forms::MousePointer::Default);
        forms::showSaveConflict(program.app(), amb::records::nomeDocumento(doc.fatturaCaricata),
                                true);
        return;
    }
    if (!saved) {
        // Unreadable archives stop the save before its writes; a failed write may have written
        // a record, and the mark stays.
        if (saved.status == amb::invoices::SaveStatus::Unreadable)
            (void)togliSegno();
        errore(program, saved.message());
        return;
    }
    program.app().setMousePointer(forms::MousePointer::Default);
    doc.fatturaMostrata = doc.fattura;
    doc.fattura2Mostrata = doc.fattura2;

    fileRighe.commit();
    if (nuovo) {
        // Stored with its rows file: a second save rewrites it in place.
        doc.numreg = saved.numreg;
        doc.fatturaCaricata = doc.fattura;
        doc.fattura2Caricata = doc.fattura2;
        setfat(program, false);
        program.modificamov = 0;
        program.inizializzato = 0;
        editor.hide();
        program.ambftec().show();
        return;
    }

    if (doc.fattura.link != 0 && !scrivirighe(program))
        return;
    if (magazzino && !aggiornaMagazzino(program, files))
        return;
    if (!togliSegno())
        return;
    if (domanda(program, "Desideri aggiornare l'eventuale movimento contabile?", titoloModifica) ==
        MsgResult::Yes) {
        program.modificamov = 1;
        if (doc.notaParcella())
            setpar(program, editor.recaperto > 0);
        else
            setfat(program, true);
        program.inizializzato = 0;
        editor.hide();
        program.ambftec().show();
        return;
    }
    editor.unload();
}

void leggedoc(Program& program)
{
    Documento& doc = program.documento();
    Ambftea& editor = program.ambftea();
    const bool parcella = doc.notaParcella();
    if (parcella) {
        doc.righeNota.clear();
        doc.testata.pratica = {};
        doc.testata.ivaant = 0;
        doc.testata.ivaspe = 0;
        doc.testata.ivaono = 0;
    } else {
        doc.righe.clear();
        doc.testata.trasporto = {};
    }
    // The customer goes into the header window first: filling its boxes loads the window, and
    // its loading sets its lists, which would otherwise overwrite the values read below.
    amb::docedit::mostracliente(program.ambftem().Text2, doc.cliente);
    // The header takes the customer from its record: a box that already showed the same text
    // raises no change.
    const auto campi = amb::docedit::campicliente(doc.cliente);
    std::copy(campi.begin(), campi.end(), doc.testata.cliente.begin());

    amb::invoices::InvoiceFiles files = archiviFatture(program);
    const RowsKind kind = amb::invoices::rowsKind(doc.fattura);
    vb::Err err;
    auto read = [&](const std::string& path) -> bool {
        if (parcella) {
            auto f = amb::archives::readFeeRows(err, path);
            if (!f)
                return false;
            const amb::archives::FeeRows& d = *f;
            for (int i = 0; i < 4; ++i)
                if (d.reached(3 + i))
                    doc.testata.pratica[static_cast<size_t>(i)] = d.pratica[static_cast<size_t>(i)];
            if (d.reached(7))
                doc.testata.ivaant = static_cast<int>(std::lround(d.ivaant));
            if (d.reached(8))
                doc.testata.ivaspe = static_cast<int>(std::lround(d.ivaspe));
            if (d.reached(9))
                doc.testata.ivaono = static_cast<int>(std::lround(d.ivaono));
            if (d.reached(10))
                editor.mostranumero(d.numero);
            if (d.reached(11))
                editor.mostradata(1, d.dataemissione);
            if (d.reached(12))
                editor.mostradata(2, d.dataregistrazione);
            for (int r = 0; r < righeParcella; ++r)
                for (int c = 0; c < colonneParcella; ++c)
                    if (d.reached(amb::archives::feeHeaderLines + r * colonneParcella + c + 1))
                        doc.righeNota.setCell(
                            r, c, d.righe[static_cast<size_t>(r)][static_cast<size_t>(c)]);
            return true;
        }
        auto f = amb::archives::readInvoiceRows(err, path);
        if (!f)
            return false;
        const amb::archives::InvoiceRows& d = *f;
        for (int i = 0; i < 6; ++i)
            if (d.reached(3 + i))
                doc.testata.trasporto[static_cast<size_t>(i)] =
                    d.spedizione[static_cast<size_t>(i)];
        if (d.reached(9))
            doc.testata.causale = static_cast<int>(std::lround(d.causale));
        if (d.reached(10))
            doc.testata.aspetto = static_cast<int>(std::lround(d.aspetto));
        if (d.reached(11)) {
            const double v = vb::val(d.sped);
            doc.testata.sped = v == 0   ? Spedizione::Mittente
                               : v == 1 ? Spedizione::Destinatario
                                        : Spedizione::Vettore;
        }
        if (d.reached(12))
            doc.scorporo = vb::val(d.scorporo) != 0;
        if (d.reached(13))
            editor.mostranumero(d.numero);
        if (d.reached(14))
            editor.mostradata(1, d.dataemissione);
        if (d.reached(15))
            editor.mostradata(2, d.dataregistrazione);
        for (int r = 0; r < righeFattura; ++r)
            for (int c = 0; c < colonneFattura; ++c)
                if (d.reached(amb::archives::invoiceHeaderLines + r * colonneFattura + c + 1))
                    doc.righe.setCell(r, c,
                                      d.righe[static_cast<size_t>(r)][static_cast<size_t>(c)]);
        return true;
    };

    bool found = false;
    if (doc.fattura.link > 0)
        found = read(files.folder + "/" + amb::archives::rowsFileName(kind, doc.fattura.link));
    // Only rows missing under the link's name are looked for under the older one.
    vb::clearIfMissing(err);
    if (!found && !err && doc.fattura.link >= 0) {
        doc.fattura.link = -1;
        found = read(
            files.folder + "/" +
            amb::archives::olderRowsFileName(kind, editor.Text2[0].text(), editor.text3[1].text()));
        if (!found)
            doc.fattura.link = 0;
    }
    vb::clearIfMissing(err); // no rows file under either name: a document without rows
    if (err)
        forms::showFileError(program.app(), err);
    program.testatapronta = 1;
}

void cancfat(Program& program)
{
    Documento& doc = program.documento();
    Ambftea& editor = program.ambftea();
    if (domanda(program, "Sei proprio sicuro?", titoloEliminazione) != MsgResult::Yes)
        return;
    amb::invoices::InvoiceFiles files = archiviFatture(program);
    // Every question comes before the first write: what the answers chose is written with the
    // deletion as one save, so that no crash leaves a deleted invoice whose goods stay issued
    // or whose entry stays in force.
    const double marca = doc.fattura.marcatempo;
    const std::optional<bool> conMovimenti =
        marca != 0 && doc.fattura.flagparcella == 0
            ? amb::archives::slotHasRecords(files.tot, CounterSlot::MovimentiMagazzino)
            : false;
    const std::optional<bool> conVoci =
        conMovimenti && marca != 0
            ? amb::archives::slotHasRecords(files.tot, CounterSlot::MovimentiContabili)
            : false;
    if (!conMovimenti || !conVoci) {
        contatoreIlleggibile(program, files, "il documento non è stato eliminato");
        return;
    }
    const bool movimenti =
        *conMovimenti &&
        domanda(program, "Desideri eliminare anche gli eventuali movimento di magazzino?",
                titoloEliminazione) == MsgResult::Yes;
    const bool contabile =
        *conVoci && domanda(program, "Desideri eliminare anche l'eventuale movimento contabile?",
                            titoloEliminazione) == MsgResult::Yes;
    program.app().setMousePointer(forms::MousePointer::Hourglass);

    // The entry is annulled first, under the invoice's lock once the invoice was found as it
    // was loaded: a crash after it leaves the invoice in force with its entry annulled, which
    // the accounting check names, never a deleted invoice whose entry counts.
    enum class Voce { NessunaDomanda, Annullata, NonTrovata };
    Voce voce = Voce::NessunaDomanda;
    std::string erroreVoce;
    amb::invoices::DeletionWith with;
    with.movements = movimenti;
    if (contabile)
        with.before = [&](std::string& failed) {
            const amb::payments::FoundEntry found =
                amb::payments::findInvoiceEntry(files.tot, files.gio, marca, "1");
            if (found.readFailed()) {
                failed = found.unreadable;
                erroreVoce = "Impossibile leggere il file " + found.unreadable +
                             ": il documento non è stato eliminato";
                return false;
            }
            voce = Voce::NonTrovata;
            if (found.numero == 0)
                return true;
            auto annulled = amb::payments::annullamovimento(files.tot, program.files().con,
                                                            files.gio, found.numero, marca);
            if (annulled) {
                voce = Voce::Annullata;
                return true;
            }
            // Another program annulled it since it was found.
            if (annulled.status == amb::payments::AppendStatus::NotInForce)
                return true;
            failed = annulled.file;
            erroreVoce = annulled.message("il documento non è stato eliminato");
            return false;
        };
    auto deleted =
        amb::invoices::eliminaFattura(files, doc.numreg, doc.fatturaCaricata, doc.fattura, with);
    if (deleted.status == amb::invoices::SaveStatus::Conflict) {
        program.app().setMousePointer(forms::MousePointer::Default);
        forms::showSaveConflict(program.app(), amb::records::nomeDocumento(doc.fatturaCaricata),
                                true);
        return;
    }
    if (!deleted) {
        if (!erroreVoce.empty())
            errore(program, erroreVoce);
        else
            errore(program, "Impossibile scrivere il file " + deleted.file +
                                ": il documento non è stato eliminato");
        return;
    }
    program.app().setMousePointer(forms::MousePointer::Default);

    // A change mark a stopped change left goes with the invoice.
    vb::Err segno;
    if (!amb::archives::togliSegnoModifica(segno, files.folder, doc.numreg)) {
        segno.dismiss("said by the message, naming the file");
        errore(program, "Impossibile eliminare il file " +
                            amb::archives::segnoModifica(files.folder, doc.numreg));
    }
    if (!amb::invoices::cancellaRighe(files, doc.fattura))
        errore(program,
               "Impossibile eliminare il file " + amb::invoices::rowsFilePath(files, doc.fattura));
    if (voce == Voce::Annullata)
        program.app().msgBox("Il movimento associato alla fattura è stato eliminato. "
                             "Riordinare l'archivio dei movimenti contabili.",
                             MsgStyle::OkOnly | MsgIcon::Information, titoloEliminazione);
    else if (voce == Voce::NonTrovata)
        program.app().msgBox("Non è stato trovato alcun movimento contabile associato alla fattura",
                             MsgStyle::OkOnly | MsgIcon::Critical, titoloEliminazione);
    editor.unload();
}

} // namespace ambfte
