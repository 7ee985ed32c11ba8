/*
 * Shows one day's takings from two yearly files and writes them back. A change of date runs
 * mostragiorno, which reads each file's record into letti_ and fills the boxes; salvagiorno lays
 * the boxes over letti_ and saves both records under one guard, so that either both files change
 * or neither does. A save therefore needs a day shown before it, with both records read. typed_ is
 * retaken after each showing and each successful save, and the close box asks by it.
 */
#include "sales/ambcor/ambcor.h"

#include "common/archives/code_tables.h"
#include "common/archives/rows_file.h"
#include "common/archives/takings_file.h"
#include "common/archives/write_guard.h"
#include "common/printing/number_format.h"
#include "platform/forms/application.h"
#include "platform/forms/bound_texts.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/files.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "sales/ambcor/program.h"

#include <vector>

namespace ambcor {

using amb::archives::TakingsFile;
using amb::archives::TakingsKind;
using amb::records::RecCorrispettivo;

namespace {

constexpr const char* titolo = "Gestione corrispettivi";

void avviso(forms::Application& app, const std::string& text)
{
    app.msgBox(text, forms::MsgStyle::OkOnly | forms::MsgIcon::Exclamation, "Attenzione");
}

// The file a failure names, read from the error so that the failure counts as told.
std::string fileDi(const vb::Err& err, const std::string& path)
{
    return err && !err.file().empty() ? err.file() : path;
}

} // namespace

Ambcor::Ambcor(Program& program)
    : forms::Form(program.app(), "ambcor", {0, 0, 8880, 8520}, titolo), program_(program)
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMaxButton(false);
    Label1.setCaption("Giorno");
    Label2.setCaption("Vendite assogettate ad iva");
    Label3.setCaption("Vendite non assogettate ad iva (esenti, non imponibili)");
    Label4.setCaption("Annotazioni");
    forms::bind<&RecCorrispettivo::annotazioni>(annotazioni);
    for (int k = 0; k < righe; ++k) {
        importoiva[k].setAlignment(forms::Alignment::Right);
        importoesenti[k].setAlignment(forms::Alignment::Right);
    }
    bottone[bottoneFine].setCaption("Fine lavoro");
    bottone[bottoneSalva].setCaption("Salva");
    forms::pressedLook(bottone, 8010, 8030);

    Load = [this] { Form_Load(); };
    typed_ = forms::TypedWork(forms::controlli(annotazioni, importoiva, importoesenti));
    // The close box ends the program as "Fine lavoro" does, once the person said so when the
    // day's takings were typed and not stored.
    forms::closeBoxAsks(
        *this, [this] { return typed_.typed(); }, [this] { program_.endProgram(); });
    bottone.Click = [this](int i) { bottone_Click(i); };
    giorno.Change = [this] { mostragiorno(); };
}

// When avvia refuses the start, nothing is loaded or shown. The tables must be loaded before the
// captions are built from them.
void Ambcor::Form_Load()
{
    centre();
    if (!program_.avvia())
        return;
    program_.caricatabelle();
    const amb::archives::CodeTables& t = program_.tabelle();
    for (int k = 0; k < righe; ++k) {
        // The tables count codes from 1, the control arrays from 0: k = 0 with rate "22" gives
        // "Codice iva 1 - aliquota 22%". A code without a rate shows its number alone.
        const std::string iva = vb::trim(t.vatCodeIssued(k + 1).iva);
        descrizioneiva[k].setCaption("Codice iva " + std::to_string(k + 1) +
                                     (iva.empty() ? std::string() : " - aliquota " + iva + "%"));
        const std::string esente = vb::trim(t.exemptionIssued(k + 1).descrizione);
        descrizioneesenti[k].setCaption("Codice esenzione " + std::to_string(k + 1) +
                                        (esente.empty() ? std::string() : " - " + esente));
    }
    const forms::Date oggi = forms::Date::fromVb(vb::today(program_.install()));
    // A date already equal to the working date is shown directly; otherwise setValue reaches
    // mostragiorno through giorno.Change.
    if (giorno.value() == oggi)
        mostragiorno();
    else
        giorno.setValue(oggi);
}

void Ambcor::mostragiorno()
{
    const forms::Date d = giorno.value();
    for (int k = 0; k < 2; ++k) {
        // Emptied first, so that a kind that fails below stays without a record and salvagiorno
        // refuses the day.
        letti_[k].reset();
        const auto name = amb::archives::takingsFileName(
            vb::zeroPad(d.year, 4), k == 0 ? TakingsKind::ConIva : TakingsKind::SenzaIva);
        if (!name || !amb::archives::takingsDayRecord(d.year, d.month, d.day))
            continue;
        const std::string path = program_.companyFile(*name);
        // A year not yet made holds no takings.
        if (!vb::fileExists(path)) {
            RecCorrispettivo vuoto;
            vuoto.annotazioni = std::string(40, ' '); // as an empty record reads
            // Counts as read, so the first save of a new year is let through.
            letti_[k] = vuoto;
            continue;
        }
        vb::Err err;
        TakingsFile file(err);
        RecCorrispettivo day;
        if (!file.open(path, vb::Access::Read) ||
            file.day(d.month, d.day, day) == vb::ReadStatus::Failed) {
            avviso(program_.app(), "Impossibile leggere il file " + fileDi(err, path) +
                                       ": i corrispettivi del giorno non sono disponibili");
            continue;
        }
        letti_[k] = day;
    }
    const amb::printing::Settings& s = program_.settings();
    for (int k = 0; k < 2; ++k) {
        // A kind that was not read shows blank boxes, just as a day without takings does; only
        // letti_ tells the two apart.
        const RecCorrispettivo shown = letti_[k].value_or(RecCorrispettivo{});
        auto& boxes = k == 0 ? importoiva : importoesenti;
        for (int r = 0; r < righe; ++r) {
            const double v = shown.importo[static_cast<size_t>(r)];
            // Zero is left blank, and 1220 shows as "1.220,00".
            boxes[r].setText(v == 0 ? std::string() : amb::printing::formimporto(s, v));
        }
        // The note shown comes from the VAT file alone.
        if (k == 0)
            annotazioni.setText(vb::trim(shown.annotazioni));
    }
    typed_.take();
}

// Both callers' kinds must have been read: letti_ is dereferenced unchecked here, after the test
// in salvagiorno. Starting from the read record keeps the exempt file's own note unchanged.
RecCorrispettivo Ambcor::dalleCaselle(bool conIva) const
{
    RecCorrispettivo r = *letti_[conIva ? 0 : 1];
    const auto& boxes = conIva ? importoiva : importoesenti;
    // "1.220,50" gives 1220.5 and an empty box gives 0.
    for (int k = 0; k < righe; ++k)
        r.importo[static_cast<size_t>(k)] = amb::archives::valvirgola(boxes[k].text());
    // Cut or filled to the 40 characters of the record; mostragiorno trimmed the note, so unpadded
    // it would differ from the one read.
    if (conIva)
        r.annotazioni = vb::padRight(vb::left(annotazioni.text(), 40), 40);
    return r;
}

bool Ambcor::salvagiorno()
{
    const forms::Date d = giorno.value();
    const std::string anno = vb::zeroPad(d.year, 4);
    const auto cor = amb::archives::takingsFileName(anno, TakingsKind::ConIva);
    const auto crr = amb::archives::takingsFileName(anno, TakingsKind::SenzaIva);
    if (!cor || !crr || !amb::archives::takingsDayRecord(d.year, d.month, d.day)) {
        avviso(program_.app(), "Il giorno " + d.text() + " non esiste: scegliere un'altra data");
        return false;
    }
    // Without this stop, the blank boxes of an unread day would be saved as zeros.
    if (!letti_[0] || !letti_[1]) {
        avviso(program_.app(), "I corrispettivi del giorno non sono stati letti: non vengono "
                               "memorizzati");
        return false;
    }
    vb::Err err;
    if (!amb::archives::ensureTakingsYear(err, program_.install(), program_.company, d.year)) {
        avviso(program_.app(), "Impossibile creare il file " + err.file() +
                                   ": i corrispettivi non sono stati memorizzati");
        return false;
    }
    // Copies, so that letti_ stays as last shown while the save can still fail.
    RecCorrispettivo caricati[2] = {*letti_[0], *letti_[1]};
    RecCorrispettivo scritti[2] = {dalleCaselle(true), dalleCaselle(false)};
    TakingsFile file0(err), file1(err);
    TakingsFile* files[2] = {&file0, &file1};
    const std::string paths[2] = {program_.companyFile(*cor), program_.companyFile(*crr)};
    amb::archives::WriteGuard guard;
    // Each month takes 31 records: 15 May is 4 * 31 + 15 = 139, 31 December is 372. Both files use
    // the same number.
    const long record = amb::records::takingsRecord(d.month, d.day);
    for (int k = 0; k < 2; ++k) {
        // The guard must hold the old record before saveDay changes it. If the second file fails
        // to open, undo puts the first one back.
        if (!files[k]->open(paths[k]) || !guard.keep(files[k]->archive(), record)) {
            avviso(program_.app(),
                   guard.undo("Impossibile scrivere il file " + fileDi(err, paths[k]) +
                              ": i corrispettivi non sono stati memorizzati"));
            return false;
        }
        switch (files[k]->saveDay(d.month, d.day, caricati[k], scritti[k])) {
        case vb::SaveStatus::Written:
            continue;
        case vb::SaveStatus::Conflict:
            avviso(program_.app(),
                   guard.undo("I corrispettivi del giorno sono stati modificati da un altro "
                              "programma: non sono stati memorizzati"));
            // Reads the day again, replacing what was typed, so the next save starts from the
            // records now stored.
            mostragiorno();
            return false;
        case vb::SaveStatus::Failed:
            // Leaves only the switch and falls to the failure message below, while Written goes on
            // to the next file.
            break;
        }
        avviso(program_.app(), guard.undo("Impossibile scrivere il file " + fileDi(err, paths[k]) +
                                          ": i corrispettivi non sono stati memorizzati"));
        return false;
    }
    guard.commit();
    // Reached only with both files written; the next save compares against these records.
    letti_[0] = caricati[0];
    letti_[1] = caricati[1];
    typed_.take();
    return true;
}

void Ambcor::bottone_Click(int index)
{
    switch (index) {
    case bottoneFine:
        program_.endProgram();
        break;
    case bottoneSalva:
        // A failed save has already shown its own message, so false needs nothing more here.
        if (salvagiorno())
            program_.app().msgBox("Corrispettivi del giorno " + giorno.value().text() +
                                      " memorizzati",
                                  forms::MsgStyle::OkOnly | forms::MsgIcon::Information, titolo);
        break;
    default:
        break;
    }
}

} // namespace ambcor
