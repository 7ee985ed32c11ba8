/*
 * Prepares the F24 payment forms of the demo: it draws the blank model as three background PDFs,
 * saves the contributor's data, and stores one filled form for the VAT of the latest ended
 * quarter. The amount is not a constant: demoVatPayment runs the settlement over the invoices the
 * company already holds, so these must be stored first. addDemoF24 drives the steps in that order
 * and stops at the first failure with a message naming the file.
 */
#include "shell/ambdemo/demo_f24.h"

#include "common/archives/code_tables.h"
#include "common/archives/contributor_memory.h"
#include "common/archives/f24_file.h"
#include "common/printing/number_format.h"
#include "common/printing/settings.h"
#include "common/vat/settlement_sheet.h"
#include "common/vat/settlement_totals.h"
#include "pdf/ambxpdf/writer/pdf_writer.h"
#include "platform/forms/file_error.h"
#include "platform/vb/files.h"
#include "platform/vb/records.h"
#include "platform/vb/strings.h"
#include "shell/ambdemo/demo_data.h"
#include "shell/ambdemo/demo_failures.h"

namespace ambdemo {

namespace {

// One page of the model, in millimetres from the top left of an A4 page: the frames of the
// header, the contributor and the six sections, their titles and the captions of their
// columns, placed beside or above the places where the form's values are printed.
void disegnaModello(pdf::PdfWriter& w, const std::string& copia)
{
    // Sets its font on every call, as title does, so that captions and titles can follow in any
    // order without inheriting each other's size or weight.
    auto caption = [&](float x, float y, const std::string& text, float size = 5) {
        w.SetFont("Arial", size);
        w.DrawText(x, y, text);
    };
    auto title = [&](float x, float y, const std::string& text) {
        w.SetFont("Arial", 7, 1);
        w.DrawText(x, y, text);
    };
    w.SetColorLine("#7F7F7F");
    w.SetColorText("#3F3F3F");
    w.SetLineWidth(0.2f);

    w.SetFont("Arial", 14, 1);
    w.DrawText(8, 9, "Modello F24");
    caption(8, 14, copia, 7);
    caption(95, 15, "DELEGA IRREVOCABILE A:");
    caption(95, 25, "AGENZIA");
    caption(178, 25, "PROV.");

    w.DrawRect(5, 31, 200, 45);
    title(7, 34, "CONTRIBUENTE");
    caption(7, 39, "CODICE FISCALE");
    caption(130, 39, "anno d'imposta non coincidente con anno solare");
    caption(7, 47, "DATI ANAGRAFICI");
    caption(42, 44, "cognome, denominazione o ragione sociale");
    caption(149, 44, "nome");
    caption(42, 53, "data di nascita");
    caption(84, 53, "sesso (M o F)");
    caption(97, 53, "comune (o Stato estero) di nascita");
    caption(191, 53, "prov.");
    caption(7, 64, "DOMICILIO FISCALE");
    caption(42, 61, "comune");
    caption(117, 61, "prov.");
    caption(130, 61, "via e numero civico");
    caption(7, 72, "CODICE FISCALE del coobbligato,", 4);
    caption(7, 74, "erede, genitore, tutore o curatore", 4);
    caption(160, 72, "codice identificativo");

    struct Sezione
    {
        // Both top and captions are measured from the top of the page, so moving a section means
        // changing both, and also its own captions further down, which repeat the heights as plain
        // numbers.
        float top, height;
        const char* titolo;
        float captions; // the line of the column captions
    };
    // Frames stand 1 mm apart: the first runs from 78 to 78 + 35 = 113 and the next starts at 114.
    // The last ends at 204 + 42 = 246, above the final balance at 250. A changed height has to be
    // carried through the rows after it.
    const Sezione sezioni[] = {{78, 35, "SEZIONE ERARIO", 82},
                               {114, 29, "SEZIONE INPS", 119},
                               {144, 29, "SEZIONE REGIONI", 149},
                               {174, 29, "SEZIONE IMU E ALTRI TRIBUTI LOCALI", 178},
                               {204, 42, "SEZIONE ALTRI ENTI PREVIDENZIALI E ASSICURATIVI", 208}};
    for (const Sezione& s : sezioni) {
        w.DrawRect(5, s.top, 200, s.height);
        title(7, s.top + 3, s.titolo);
        // The amount columns start at 118 and 148 in all five sections; the captions of the totals
        // reuse these positions so that they fall under their columns.
        caption(118, s.captions, "importi a debito versati");
        caption(148, s.captions, "importi a credito compensati");
    }
    caption(60, 82, "codice tributo");
    caption(78, 80, "rateazione/regione/");
    caption(78, 82, "prov./mese rif.");
    caption(96, 82, "anno di rif.");
    caption(8, 107, "codice ufficio");
    caption(29, 107, "codice atto");
    caption(118, 110, "TOTALE        A");
    caption(148, 110, "B");
    caption(180, 107, "SALDO (A-B)");

    caption(9, 119, "codice sede");
    caption(21, 119, "causale");
    caption(34, 119, "matricola INPS/codice INPS/filiale azienda");
    caption(79, 117, "periodo di riferimento");
    caption(79, 119, "da mm/aaaa");
    caption(97, 119, "a mm/aaaa");
    caption(118, 140, "TOTALE        C");
    caption(148, 140, "D");
    caption(180, 137, "SALDO (C-D)");

    caption(9, 149, "codice regione");
    caption(60, 149, "codice tributo");
    caption(78, 149, "rateazione/mese rif.");
    caption(96, 149, "anno di rif.");
    caption(118, 170, "TOTALE        E");
    caption(148, 170, "F");
    caption(180, 167, "SALDO (E-F)");

    caption(84, 174, "identificativo operazione");
    caption(8, 180, "codice ente/comune");
    // Captions 5 mm apart alternate between heights 178 and 180, so that one does not run into its
    // neighbour.
    caption(26, 178, "ravv.");
    caption(31, 180, "immob.");
    caption(36, 178, "acc.");
    caption(41, 180, "saldo");
    caption(46, 178, "n. immobili");
    caption(60, 180, "codice tributo");
    caption(78, 180, "rateazione/mese rif.");
    caption(96, 180, "anno di rif.");
    caption(30, 200, "detrazione");
    caption(118, 200, "TOTALE        G");
    caption(148, 200, "H");
    caption(180, 197, "SALDO (G-H)");

    caption(36, 210, "codice sede");
    caption(51, 210, "codice ditta");
    caption(71, 210, "c.c.");
    caption(84, 210, "numero di riferimento");
    caption(101, 208, "causale");
    caption(118, 225, "TOTALE        I");
    caption(148, 225, "L");
    caption(180, 222, "SALDO (I-L)");
    caption(8, 231, "codice ente");
    caption(25, 231, "codice sede");
    caption(39, 229, "causale contributo");
    caption(52, 231, "codice posizione");
    caption(79, 229, "periodo di riferimento");
    caption(118, 242, "TOTALE        M");
    caption(148, 242, "N");
    caption(180, 239, "SALDO (M-N)");

    title(150, 250, "SALDO FINALE");
    caption(178, 250, "EURO");
    w.DrawRect(5, 264, 200, 18);
    title(7, 267, "ESTREMI DEL VERSAMENTO");
    caption(11, 272, "DATA");
}

// Checks for failure twice: once the file is begun, adding the writer's own description, and again
// after it is closed, when the file must also exist on disk. Nothing is drawn if the file could
// not be begun.
std::optional<std::string> scriviSfondo(const std::string& path, const std::string& copia)
{
    pdf::PdfWriter w;
    w.SetScale(2); // millimetres
    w.SetPaperSize(0);
    w.BeginDoc(path);
    if (w.ErrNumber() != 0)
        return cannotWrite(path) + " (" + w.ErrDescription() + ")";
    w.BeginPage();
    disegnaModello(w, copia);
    w.EndPage();
    w.EndDoc();
    if (w.ErrNumber() != 0 || !vb::fileExists(path))
        return cannotWrite(path);
    return std::nullopt;
}

// Replaces one 20-character slot of a field that packs the rows of a column end to end, leaving
// the other slots alone. For row 1 it keeps characters 1 to 20, writes the padded text over 21 to
// 40 and goes on from 41, since vb::mid counts from 1. A text of up to 20 characters leaves the
// length of a full-width field unchanged.
void slot(std::string& field, int row, const std::string& text)
{
    field = vb::left(field, 20 * row) + vb::padRight(text, 20) + vb::mid(field, 20 * row + 21);
}

} // namespace

std::optional<std::string> scriviSfondiF24(const vb::Installation& install)
{
    vb::Err err;
    if (!vb::makeFolders(err, install.programFolder())) {
        err.dismiss("said, naming the folder");
        return cannotWrite(install.programFolder());
    }
    for (int k = 0; k < 3; ++k) {
        const std::string path = install.programFile("ambkf24_" + std::to_string(k + 1) + ".pdf");
        // A background already there is kept, so a change to the drawing shows up only once the
        // old file is gone.
        if (vb::fileExists(path))
            continue;
        if (auto failed = scriviSfondo(path, copieF24[k]))
            return failed;
    }
    return std::nullopt;
}

// An empty result has two meanings, told apart by failure: with text in it, something could not be
// read; left empty, there is nothing to pay, because no quarter has ended or the amount due is not
// above zero. Callers have to test failure first.
std::optional<DemoVatPayment> demoVatPayment(const vb::Installation& install, int company,
                                             const vb::Date& today, std::string& failure)
{
    failure.clear();
    // The quarters of the year that have ended by the day before `today`.
    const int ended = (today.month() - 1) / 3;
    // The integer division gives 0 for January to March, 1 from April, 2 from July and 3 from
    // October to December.
    if (ended == 0)
        return std::nullopt;
    const int quarter = ended; // 1 .. 3: the fourth ends with the year
    amb::archives::CodeTables tables;
    const std::string tab = install.companyFile(company, "ambrelo.tab");
    const std::string ilm = install.companyFile(company, "ambrelo.ilm");
    if (tables.leggitabelle(tab) != amb::archives::CodeTables::ReadStatus::Ok) {
        failure = "Non è stato possibile leggere il file " + tab;
        return std::nullopt;
    }
    if (tables.readIlm(ilm) != amb::archives::CodeTables::ReadStatus::Ok) {
        failure = "Non è stato possibile leggere il file " + ilm;
        return std::nullopt;
    }
    amb::printing::Settings settings(install, company);
    settings.caricaconfig();
    vb::Err err;
    amb::vat::InvoiceArchives invoices(err);
    invoices.open(install, company);
    const std::string anno = std::to_string(today.year());
    // Periods are counted from 0 here, so the third quarter is passed as 2, and likewise to
    // ricalcolaprospetto.
    const amb::vat::Totali t =
        amb::vat::calcolaliquidazione(settings, invoices, nullptr, install, company, quarter - 1,
                                      anno, amb::vat::tabelleLiquidazione(tables));
    if (err || t.errore) {
        failure = forms::fileErrorText(t.errore ? t.errore : err);
        return std::nullopt;
    }
    // The sheet as the settlement window fills it for the quarter: no credits set off, no
    // residue of an earlier period (the demo saves none), the quarter's interest ticked.
    using namespace amb::vat;
    Prospetto sheet;
    auto put = [&](int box, double v) {
        sheet.box[static_cast<size_t>(box)] =
            testoImporto(amb::printing::arrotimporto(settings, v));
    };
    put(residuo, 0);
    put(vendite, t.ivavendite);
    put(agricoltura, t.ivacompensazione);
    put(corrispettivi, t.ivacorrispettivi);
    put(acquisti, t.ivaacquisti);
    put(nondetraibile, t.ivanondetraibile);
    bool interest = true;
    // The input boxes must be filled by now: the recalculation derives from them the amount to
    // pay, which is read back just after.
    ricalcolaprospetto(settings, sheet, quarter - 1, interest, tables.interestRate());
    const double due = sheet.valore(daversare);
    if (!(due > 0))
        return std::nullopt;
    // The tribute code ends in the quarter's number: quarter 2 gives 6032.
    return DemoVatPayment{quarter, "603" + std::to_string(quarter), testoImporto(due)};
}

// Backgrounds and contributor data are written whatever the date, the form only when
// demoVatPayment finds an amount: made in February, the demo gets no form and the call still
// succeeds.
std::optional<std::string> addDemoF24(const vb::Installation& install, int company,
                                      const vb::Date& today)
{
    if (auto failed = scriviSfondiF24(install))
        return failed;
    vb::Err err;
    const std::string chk = amb::archives::fileContribuente(install, company);
    if (!amb::archives::predisponiContribuente(err, install, company)) {
        err.dismiss("said, naming the file");
        return cannotWrite(chk);
    }
    const DemoCompany& c = demoCompany();
    amb::archives::ContributorLines lines;
    lines[0] = c.codiceFiscale;
    lines[2] = c.denominazione;
    lines[8] = "MILANO";
    lines[9] = "MI";
    lines[10] = c.indirizzo;
    if (!amb::archives::scriviContribuente(err, chk, lines)) {
        err.dismiss("said, naming the file");
        return cannotWrite(chk);
    }

    // A form as the F24 window saves it once the settlement of an ended quarter is paid: the
    // contributor from the memory, the settlement's amount on its Erario row, the contributions
    // of the quarter's last month on an INPS row, the payment date; NUL where no box was ever
    // written. No quarter ended yet, or one with nothing to pay: no form.
    std::string failure;
    const std::optional<DemoVatPayment> payment = demoVatPayment(install, company, today, failure);
    if (!failure.empty())
        return failure;
    if (!payment)
        return std::nullopt;
    amb::records::RecF24 r =
        vb::decodeRecord<amb::records::RecF24>(std::string(amb::records::RecF24::length, '\0'));
    r.marcatore = amb::records::marcatoreF24;
    // Position k means the same in the contributor's memory and in the form, so the lines are
    // copied one to one, unset ones included.
    for (int k = 0; k < amb::archives::righeContribuente; ++k)
        amb::archives::campoContribuente(r, k) = lines[static_cast<size_t>(k)];
    const std::string anno = std::to_string(today.year());
    const std::string mese = vb::zeroPad(payment->quarter * 3, 2);
    // Row 0 is the first slot of each field; slot keeps what follows it, so the rows below stay
    // NUL.
    slot(r.erariotributo, 0, payment->tributo);
    slot(r.erarioanno, 0, anno);
    slot(r.erariodebito, 0, payment->importo);
    slot(r.inpssede, 0, "1300");
    slot(r.inpscausale, 0, "DM10");
    slot(r.inpsmatricola, 0, "1234567890");
    // Two groups of month and year, the start and end of the period, run together without a gap:
    // quarter 2 of 2025 gives 06 202506 2025. Both name the quarter's last month, zero-padded so
    // that each group is 7 characters wide.
    slot(r.inpsperiodo, 0, mese + " " + anno + mese + " " + anno);
    slot(r.inpsdebito, 0, "350");
    r.datavers = today.format();
    const std::string path = amb::archives::cartellaF24(install, company) + "/versamento.f24";
    if (!amb::archives::scriviF24(err, path, r)) {
        err.dismiss("said, naming the file");
        return cannotWrite(path);
    }
    return std::nullopt;
}

} // namespace ambdemo
