/*
 * Fills the demo company with issued and received documents, then with the collections, refunds
 * and year-end entries that rest on them. The documents come first: the later functions reach them
 * by record number or by scanning the archive, so the order in which documents are stored is part
 * of the contract. Issued invoices pass through one chain, from demo rows to totals, header
 * records, rows file, stock movement and store. The previous year lives in a company of its own,
 * which must be filled before it is closed. Each public function returns nothing on success and
 * otherwise the message of the first failure, leaving in place what was already written.
 */
#include "shell/ambdemo/demo_invoices.h"

#include "common/archives/article_indexes.h"
#include "common/archives/chart.h"
#include "common/archives/code_tables.h"
#include "common/archives/counters_file.h"
#include "common/archives/rows_file.h"
#include "common/archives/services_table.h"
#include "common/archives/write_guard.h"
#include "common/docedit/fee_note.h"
#include "common/docedit/row_totals.h"
#include "common/fatturapa/fatturapa.h"
#include "common/fatturapa/sending_progressive.h"
#include "common/invoices/due_dates.h"
#include "common/invoices/invoice_store.h"
#include "common/payments/collection.h"
#include "common/payments/entry.h"
#include "common/printing/number_format.h"
#include "common/printing/settings.h"
#include "common/records/service_sheet.h"
#include "platform/forms/file_error.h"
#include "platform/vb/archive.h"
#include "platform/vb/files.h"
#include "platform/vb/record_save.h"
#include "platform/vb/strings.h"
#include "shell/ambdemo/demo_annual_vat.h"
#include "shell/ambdemo/demo_data.h"
#include "shell/ambdemo/demo_dates.h"
#include "shell/ambdemo/demo_failures.h"
#include "shell/ambdemo/demo_journal_book.h"
#include "shell/ambdemo/demo_payments.h"
#include "shell/yearend/year_end.h"

#include <array>
#include <functional>
#include <vector>

namespace ambdemo {

namespace {

using amb::docedit::RigaDoc;

// The counters, the issued invoices with their second records and the journal, which the
// demo's invoices and their collections write.
struct IssuedArchives
{
    // The four archives report into the one error object of the caller, so a single check after
    // several reads covers them together. The members are unpacked by position with a structured
    // binding, so their order here must match the names used there.
    explicit IssuedArchives(vb::Err& e) : tot(e), fte(e), f2e(e), gio(e) {}
    amb::archives::CountersFile tot;
    vb::Archive<amb::records::RecFattura> fte;
    vb::Archive<amb::records::RecFattura2> f2e;
    vb::Archive<amb::records::RecMovimento> gio;
};

// One row as a person would type it. It is filled by position, so new members belong at the end
// with a default. A row with zero quantity, price and VAT code is pure description and adds
// nothing to the totals.
struct DemoRow
{
    const char* codice;
    const char* descrizione;
    const char* um;
    double quantita;
    double prezzo;
    int iva;
    int sconto1 = 0;
};

struct DemoInvoice
{
    // Used both as the record number stored in the invoice header and as the customer number in
    // the rows file.
    int16_t cliente;
    // Stored as the header's `notacredito`: 0 for an ordinary invoice, 1 for a credit note,
    // `tipoPa` for a public administration. The rows file knows just 0 and 1.
    int tipodoc;
    std::vector<DemoRow> righe;
    // When true the header's `ivadifferita` is set to "1"; otherwise the field is left as the
    // record starts.
    bool differita = false; // VAT due on collection
    // The statement positions: the main one, and one split with its amount.
    int16_t voce = 1;
    int16_t voce2 = 0;
    // The part of the amount that goes to `voce2`. The first invoice gives 180 to position 3,
    // which is exactly its consultancy row of 3 x 60.
    double importovoce2 = 0;
    // Instalments a month apart, the first `primaScadenza` days after the document date.
    int rate = 1;
    // Read only when `rate` is above 1; with a single instalment the due date becomes the document
    // date.
    long primaScadenza = 0;
};

// The order matters: the second element receives the article row and its stock movement, and the
// collections later address records 1 and 2. Adding or moving an invoice shifts the numbers of the
// documents stored after it.
const std::array<DemoInvoice, 3> invoices{{
    {1, 0,
     {{"CONS01", "Consulenza tecnica", "OR", 3, 60, 1},
      {"", "Sopralluogo presso la sede del cliente", "", 0, 0, 0},
      {"MAT12", "Materiale di consumo", "PZ", 10, 4.5, 1, 10}},
     false, 1, 3, 180},
    // An ordinary 4 % sale beside flour of the company's own farm under the special
    // agricultural regime.
    {2, 0,
     {{"LIB07", "Manuale tecnico", "PZ", 2, 25, 4},
      {"ASS", "Assistenza annuale", "", 1, 300, 1},
      {"FAR-GT", "Farina di grano tenero di produzione propria", "KG", 50, 1.2, codiceAgricolo}},
     false, 2},
    {1, 1, {{"MAT12", "Reso materiale di consumo", "PZ", 2, 4.5, 1}}},
}};

// Kind of an invoice to a public administration.
constexpr int tipoPa = 7;
// Customer 12 is the demo's public administration.
const DemoInvoice paInvoice{
    12,
    tipoPa,
    {{"MANUT", "Manutenzione impianto di illuminazione pubblica", "OR", 8, 45, 1},
     {"LED", "Lampade a LED per illuminazione stradale", "PZ", 20, 12.5, 1}},
    false,
    2,
    0,
    0,
    rateFatturaPa,
    0};
// A design job whose VAT is due on collection: 1000 at 22 %, 1220 in all.
const DemoInvoice deferredInvoice{
    4, 0, {{"PROG", "Progettazione impianto elettrico", "", 1, 1000, 1}}, true, 3};

// An invoice of 500 at 22 % to the third customer, deleted once stored.
const DemoInvoice deletedInvoice{3, 0, {{"CONS01", "Consulenza tecnica", "OR", 5, 100, 1}}};

// The company's electronic-invoice settings, from the demo company, with the XML files going
// to the folder "fatturepa" of the drive.
std::optional<std::string> writeFatturaPaSettings(const vb::Installation& install, int company)
{
    using R = amb::records::RecFatturaPA;
    // An existing settings file is kept as it is, so running this again cannot overwrite settings
    // already in place.
    const std::string path = install.companyFile(company, "ambrelo.fpa");
    if (vb::fileExists(path))
        return std::nullopt;
    const DemoCompany& c = demoCompany();
    R r;
    // The values are text because the record is set field by field. Two are cut out of longer demo
    // strings: the register number starts at the fourth character of `cciaa`, and the postal code
    // is the first five characters of `citta`, so both strings must keep that layout.
    const std::pair<amb::records::FieldAt, std::string> fields[] = {
        {R::marca, "999"},
        {R::idPaese, "IT"},
        {R::idCodice, c.partitaIva},
        {R::codiceFiscale, c.codiceFiscale},
        {R::partitaIva, c.partitaIva},
        {R::regimeFiscale, "0"},
        {R::tipoSoggetto, "2"},
        {R::rea, "1"},
        {R::reaUfficio, "MI"},
        {R::numeroRea, vb::mid(c.cciaa, 4)},
        {R::capitaleSociale, "10000.00"},
        {R::socioUnico, "SM"},
        {R::statoLiquidazione, "LN"},
        {R::denominazione, c.denominazione},
        {R::sedeIndirizzo, c.indirizzo},
        {R::sedeCap, vb::left(c.citta, 5)},
        {R::sedeComune, "MILANO"},
        {R::sedeProvincia, "MI"},
        {R::sedeNazione, "IT"},
        {R::telefono, c.telefono},
        {R::email, c.email},
        {R::numerazioneSeparata, "0"},
        {R::registroIva, "0"},
        {R::cartellaXml, cartellaFatturePa},
    };
    for (const auto& [field, value] : fields)
        r.set(field, value);
    vb::Err err;
    // The setting holds the folder as written in the demo data, while the folder is created at the
    // place the installation resolves it to. It is created before the settings are saved, so saved
    // settings do not name a folder that could not be made.
    const std::string folder = install.resolve(cartellaFatturePa);
    if (!vb::makeFolders(err, folder))
        return "Non è stato possibile creare la cartella " + folder;
    if (!amb::fatturapa::scrivifpa(err, path, r))
        return cannotWrite(err, path);
    return std::nullopt;
}

// The electronic-invoice data of a stored invoice to a public administration, as its
// electronic-invoice window proposes them.
std::optional<std::string> writeFatturaPaData(const vb::Installation& install, int company,
                                              const amb::records::RecFattura& a, int progressivo,
                                              const std::string& date)
{
    // Runs after the invoice is stored, because the proposal is built from the customer together
    // with the finished header and its progressive.
    vb::Err err;
    vb::Archive<amb::records::RecCliente> cli(err);
    const std::string customers = install.companyFile(company, "ambrelo.cli");
    if (!cli.open(customers))
        return cannotWrite(err, customers);
    amb::records::RecCliente c;
    // The customer is read again by the number in the header, so the data sheet follows the
    // customer the invoice was really stored for.
    if (auto failure = readDemoRecord(cli, a.numcli, c))
        return failure;
    const amb::records::RecFatturaPA r = amb::fatturapa::datiproposti(c, a, progressivo, date);
    // The file path is derived from the progressive, so a progressive used twice would lead both
    // invoices to the same file.
    const std::string path = amb::fatturapa::percorsofpa(install, company, progressivo);
    if (!amb::fatturapa::scrivifpa(err, path, r))
        return cannotWrite(err, path);
    return std::nullopt;
}

} // namespace

// Stores the issued documents in a fixed order: three invoices, a fee note, then the public
// administration's, the deferred and the deleted invoice, numbered 1 to 7. `fatturaEliminata` and
// the constants used by the collection functions are record numbers that depend on this order. The
// customers, articles and code tables must already exist.
std::optional<std::string> addDemoInvoices(const vb::Installation& install, int company,
                                           const vb::Date& today)
{
    auto path = [&](const char* name) { return install.companyFile(company, name); };
    vb::Err err;
    IssuedArchives issued(err);
    // Names for the members of `issued`, bound by reference, so the helpers below and the invoice
    // store work on the same open archives.
    auto& [tot, fte, f2e, gio] = issued;
    vb::Archive<amb::records::RecMovMag> mag(err);
    vb::Archive<amb::records::RecArticolo> art(err);
    if (auto failed = openAll(install, company, std::pair{&tot, "ambrelo.tot"},
                              std::pair{&fte, "ambrelo.fte"}, std::pair{&f2e, "ambrelo.f2e"},
                              std::pair{&mag, "ambrelo.mag"}, std::pair{&art, "ambrelo.art"},
                              std::pair{&gio, "ambrelo.gio"}))
        return failed;
    // Bundles the open archives with the company folder, which the store needs in order to place
    // and find the rows files.
    amb::invoices::InvoiceFiles files{tot, fte, f2e, mag, art, gio, install.companyFolder(company)};

    // The barcode index of the articles, so that rows can be entered by barcode; the second
    // invoice sells the first article that has a barcode.
    vb::Archive<amb::records::RecIndiceBar> srb(err);
    if (!srb.open(path("ambrelo.srb")))
        return cannotWrite(err, path("ambrelo.srb"));
    // The rebuild reads the articles through their counter, so it needs `tot` and `art` open
    // already.
    if (!amb::archives::rebuildBarcodeIndex(art, srb, tot))
        return cannotWrite(err, path("ambrelo.srb"));
    // Zero means that no suitable article was found. In that case `venduto` still holds the last
    // article read, so `articolo` must be tested before `venduto` is used.
    long articolo = 0;
    amb::records::RecArticolo venduto;
    const long articoli = tot.read(amb::records::CounterSlot::Articoli).count;
    for (long n = 1; n <= articoli && articolo == 0; ++n) {
        if (auto failure = readDemoRecord(art, n, venduto))
            return failure;
        // Deleted articles are passed over even if they have a barcode, since the invoice row
        // would sell an article no longer in use.
        if (!vb::trim(venduto.codicebarre).empty() && venduto.eliminato == 0)
            articolo = n;
    }

    amb::archives::CodeTables tables;
    tables.leggitabelle(path("ambrelo.tab"));
    amb::printing::Settings settings(install, company);
    settings.caricaconfig();
    // Rates are indexed by VAT code from 1 to 16. Index 0 is left at its default, and that is the
    // index the purely descriptive rows carry.
    amb::docedit::AliquoteRighe rates;
    for (int code = 1; code <= 16; ++code) {
        rates.aliquote[static_cast<size_t>(code)] = tables.vatCodeIssued(code).iva;
        rates.ritenute[static_cast<size_t>(code)] = tables.vatCodeIssued(code).ra;
    }
    // The same day is needed in two text forms: `ymd` goes into the invoice headers, `shown` into
    // the rows files, the service sheet and the electronic-invoice data.
    const std::string ymd = today.ymd();
    const std::string shown = today.format();
    const vb::TimeOfDay time{9, 0, 0};

    // The common end of every issued document. It completes the header with number, dates and
    // defaults and hands both records to the store. The header is changed in place, so the caller
    // can use `a.numero` afterwards, as the fee note does for its rows file.
    auto store = [&](amb::records::RecFattura& a, amb::records::RecFattura2& b, int16_t number,
                     const amb::invoices::DocumentParts& parts = {}) -> std::optional<std::string> {
        a.numero = std::to_string(number);
        a.dataregistrazione = ymd;
        a.dataemissione = ymd;
        // A header left without a statement position gets the main one, 1.
        if (a.voce == 0)
            a.voce = 1;
        a.pagamento = "1";
        a.link = -1;
        // Instalments worked out earlier keep their dates; a document with a single instalment
        // falls due on the day it is issued.
        if (a.scadenza[0].empty())
            a.scadenza[0] = today.stored();
        const auto saved =
            amb::invoices::salvaNuova(files, a, b, {a.numero, false, false, 0}, today, time, parts);
        if (!saved)
            return saved.message();
        return std::nullopt;
    };

    // Number of the last document passed to `store`, shared by invoices, credit note and fee note.
    // It is raised at the moment of storing, so while an invoice is being built it still counts
    // the documents before it.
    int16_t number = 0;
    // Builds one invoice twice over, as numbers for the totals and as text cells for the rows
    // file, and the two must describe the same rows. It then works out the instalments and stores
    // everything through `store`.
    auto addInvoice = [&](const DemoInvoice& d) -> std::optional<std::string> {
        std::vector<RigaDoc> lines(500);
        amb::archives::InvoiceRows rows;
        rows.numcliente = d.cliente;
        // A public administration's invoice, type 7 in the header, is an ordinary document in the
        // rows file and is written there as 0.
        rows.tipodoc = d.tipodoc == 1 ? 1 : 0;
        rows.sped = "0";
        // Every row of the file gets its ten cells first, so that unused rows carry zeros in the
        // numeric cells instead of empty text.
        for (size_t i = 0; i < rows.righe.size(); ++i)
            rows.righe[i] = {"0", "", "", "", "", "0", "0", "0", "0", "0"};
        for (size_t i = 0; i < d.righe.size(); ++i) {
            const DemoRow& r = d.righe[i];
            lines[i].quantita = r.quantita;
            lines[i].prezzo = r.prezzo;
            lines[i].iva = static_cast<int16_t>(r.iva);
            lines[i].sconto1 = static_cast<int16_t>(r.sconto1);
            // The cells go by position: article record ("0" for a row typed by hand), an empty
            // cell, code, description, unit, first discount, "0", VAT code, quantity, price. The
            // article row below keeps the same order.
            rows.righe[i] = {"0", "", r.codice, r.descrizione, r.um,
                             amb::archives::cellNumber(r.sconto1), "0",
                             amb::archives::cellNumber(r.iva),
                             amb::archives::cellNumber(r.quantita),
                             amb::archives::cellNumber(r.prezzo)};
        }
        std::vector<amb::archives::RowMovement> movimenti;
        // One document stored so far means that this is the second invoice. Without an article
        // that has a barcode it is stored with its typed rows alone and no stock movement.
        if (number == 1 && articolo > 0) {
            // The article row goes right after the typed ones: with three typed rows, indexes 0 to
            // 2, it takes index 3.
            const size_t i = d.righe.size();
            const int code = venduto.codiceiva;
            // Codes 1 to 12 are looked up for a rate; any other code counts as 0 per cent in the
            // price of the movement.
            const double rate =
                code >= 1 && code <= 12 ? vb::val(rates.aliquote[static_cast<size_t>(code)]) : 0;
            // The movement refers to the same article and the same single piece as the invoice
            // row, so stock and invoice agree.
            movimenti.push_back({static_cast<int16_t>(articolo), 1,
                                 amb::invoices::prezzoMovimento(settings, venduto.prezzo1, 0, 0,
                                                                false, code, rate)});
            lines[i].quantita = 1;
            lines[i].prezzo = venduto.prezzo1;
            lines[i].iva = venduto.codiceiva;
            rows.righe[i] = {amb::archives::cellNumber(static_cast<double>(articolo)), "",
                             vb::trim(venduto.codice), vb::trim(venduto.descrizione),
                             vb::trim(venduto.um), "0", "0",
                             amb::archives::cellNumber(venduto.codiceiva), "1",
                             amb::archives::cellNumber(venduto.prezzo1)};
        }
        // Totals come from the numeric rows under the company's settings, so amounts follow the
        // same rounding rules as the printed values.
        const auto t = amb::docedit::totalirighe(lines, rates, false, settings);
        amb::records::RecFattura a;
        amb::records::RecFattura2 b;
        // The second record is reset before use, because the instalments and the progressive fill
        // just some of its fields.
        amb::records::azzeraest(b);
        a.numcli = d.cliente;
        a.notacredito = static_cast<int16_t>(d.tipodoc);
        a.voce = d.voce;
        a.voce2 = d.voce2;
        a.importovoce2 = d.importovoce2;
        if (d.differita)
            a.ivadifferita = "1";
        // The VAT summary is indexed by code, while the header arrays start at zero: code 1 goes
        // to slot 0 and code 4, the manual in the second invoice, to slot 3.
        for (size_t k = 0; k < 8; ++k) {
            a.imponibile[k] = t.riepilogoiva[k + 1].imponibile;
            a.imposta[k] = t.riepilogoiva[k + 1].imposta;
            a.esente[k] = t.riepilogoiva[k + 1].esente;
        }
        const double totale = amb::printing::arrotimporto(settings, t.totaleComplessivo);
        // The whole total is the single instalment. When there are more, the loop below replaces
        // it with the first share.
        a.rata[0] = totale;
        if (d.rate > 1) {
            // The amount shared over the instalments and their due dates as the invoice window
            // proposes them for a term of that many monthly instalments.
            amb::archives::PaymentRule rule;
            // Months counted from the first due date: four instalments give 0, 1, 2 and 3, so the
            // first falls on the start date itself and the others follow at monthly steps.
            for (int k = 0; k < d.rate; ++k)
                rule.mesi[static_cast<size_t>(k)] = k;
            rule.tipo = amb::archives::TipoPagamento::Bonifico;
            const auto amounts = amb::invoices::rate(settings, totale, rule);
            // The start date is shifted by `primaScadenza` days before the months are added, so
            // the delay moves the whole series and not just the first date.
            const auto dates = amb::invoices::scadenze(today.addDays(d.primaScadenza), rule, {});
            for (size_t k = 0; k < amb::invoices::rateMassime; ++k) {
                // Positions beyond the requested instalments have no amount or no date and leave
                // the records untouched.
                if (!amounts[k] || !dates[k])
                    continue;
                const std::string due = vb::Date::parse(*dates[k]).stored();
                // As the window's boxes hold it: to the currency.
                const double amount = amb::printing::arrotimporto(settings, *amounts[k]);
                // The header holds the first instalments and the second record the rest. The index
                // restarts there: the first instalment that does not fit in `a.rata` goes to
                // `b.rata[0]`.
                if (k < a.rata.size()) {
                    a.rata[k] = amount;
                    a.scadenza[k] = due;
                } else {
                    b.rata[k - a.rata.size()] = amount;
                    b.scadenza[k - a.rata.size()] = due;
                }
            }
        }
        if (d.tipodoc == tipoPa) {
            // An invoice to a public administration carries its electronic-invoice progressive,
            // taken as every program takes one.
            const amb::fatturapa::ProgressivoInvio preso =
                amb::fatturapa::prendiprogressivo(tot, path("ambrelo.fpa"), {});
            // Without a progressive the invoice is not stored at all. Taking it needs the settings
            // file `ambrelo.fpa`, which is why the settings are written before this kind of
            // invoice.
            if (preso.esito != amb::fatturapa::EsitoProgressivo::Preso)
                return preso.rifiuto("la fattura non è stata memorizzata");
            // Set before storing, so the saved second record already carries the progressive that
            // names the electronic-invoice file.
            b.numeropa = preso.progressivo;
        }
        // What the counted invoice needs is written before its count, as the issue writes it:
        // its rows file, then the stock movement of its article row.
        rows.dataemissione = shown;
        rows.dataregistrazione = shown;
        // Called by the store with the header being saved. Returning false with `failed` naming
        // the file tells it that a part is missing, and `store` then reports the failure.
        const amb::invoices::DocumentParts parts = [&](long, const amb::records::RecFattura& stored,
                                                       std::string& failed) {
            // The number and the file path are taken from the header received, not from the local
            // one, so the rows file matches the record as the store saves it.
            rows.numero = stored.numero;
            const std::string file = amb::invoices::rowsFilePath(files, stored);
            vb::Err rowsErr;
            if (!amb::archives::writeInvoiceRows(rowsErr, file, rows)) {
                // The error has a local object of its own and is dismissed here because the file
                // name in `failed` already carries the failure outwards.
                rowsErr.dismiss("the demo's failure names the file");
                failed = file;
                return false;
            }
            // Invoices without an article row are complete once their rows file is written.
            if (movimenti.empty())
                return true;
            amb::archives::MovementDocument md;
            md.marcatempo = stored.marcatempo;
            md.notaCredito = d.tipodoc == 1;
            md.data = stored.dataregistrazione;
            // Cut to 12 characters for the movement's document field: the second invoice gives "FT
            // 2", a credit note would start with "NC ".
            md.documento = vb::left((md.notaCredito ? "NC " : "FT ") + vb::trim(stored.numero), 12);
            md.cliente = stored.numcli;
            md.descrizione = "Scarico per vendita diretta";
            const amb::archives::MovementsResult moved =
                amb::archives::movimentiNuovi(tot, mag, art, md, movimenti);
            if (!moved)
                failed = moved.file;
            return static_cast<bool>(moved);
        };
        // The number is raised in the call itself, so the first invoice is 1. The
        // electronic-invoice data below follow only if the store succeeded.
        if (auto failure = store(a, b, ++number, parts))
            return failure;
        if (d.tipodoc == tipoPa)
            return writeFatturaPaData(install, company, a, static_cast<int>(b.numeropa), shown);
        return std::nullopt;
    };
    for (const DemoInvoice& d : invoices)
        if (auto failure = addInvoice(d))
            return failure;

    // The services table, and a fee note drawn from it.
    amb::archives::TabellaServizi services;
    // Each service has a code, a description and three amounts kept as text, in the order
    // advances, expenses, fees. The fee note repeats the 50, 100 and 1000 of this first entry, so
    // change them together.
    services[0] = {"CONSULENZA", "Consulenza e assistenza nella redazione del bilancio d'esercizio "
                                 "e della nota integrativa",
                   "50", "100", "1000"};
    services[1] = {"PARERE", "Parere scritto", "", "", "300"};
    services[2] = {"VISURA", "Visura camerale", "15", "", ""};
    if (!amb::archives::scriviservizi(err, path("ambrelo.tpr"), services))
        return cannotWrite(err, path("ambrelo.tpr"));

    // As with the invoices, the note is kept both as numbers for the totals and as text cells for
    // the rows file.
    std::vector<amb::docedit::RigaParcella> fees(200);
    amb::archives::FeeRows feeRows;
    feeRows.numcliente = 3;
    feeRows.pratica = {"Bilancio d'esercizio", "", "", ""};
    // Fees and expenses at code 6 (withholding and integrative contribution), advances at
    // the first exemption ("Escluso art. 15"), after the agricultural code.
    feeRows.ivaono = 5;
    feeRows.ivaspe = 5;
    feeRows.ivaant = codiceAgricolo;
    // A long description takes several rows. The date stands on the first and the amounts on the
    // last, so the note reads as a single service.
    const std::vector<std::string> lines = amb::docedit::spezzadescrizione(services[0].descrizione);
    for (size_t i = 0; i < feeRows.righe.size(); ++i)
        feeRows.righe[i] = {"", "", "0", "0", "0"};
    for (size_t i = 0; i < lines.size(); ++i) {
        feeRows.righe[i][0] = i == 0 ? shown : "";
        feeRows.righe[i][1] = lines[i];
    }
    // An empty description would give no lines, and subtracting one from zero would wrap around;
    // row 0 is used then.
    const size_t last = lines.empty() ? 0 : lines.size() - 1;
    fees[last].anticipazioni = 50;
    fees[last].spese = 100;
    fees[last].onorari = 1000;
    // The cells here run expenses, advances, fees, unlike the services table, where advances come
    // first. Hence 100 in cell 2 and 50 in cell 3.
    feeRows.righe[last][2] = "100";
    feeRows.righe[last][3] = "50";
    feeRows.righe[last][4] = "1000";
    // The rows file keeps each code less one.
    auto code = [](double stored) { return static_cast<int>(stored) + 1; };
    const auto s = amb::docedit::scomponiparcella(
        fees, {code(feeRows.ivaono), code(feeRows.ivaspe), code(feeRows.ivaant)},
        amb::docedit::aliquoteParcella(tables), tables.applicaIva(), settings);
    amb::records::RecFattura a;
    amb::records::RecFattura2 b;
    amb::records::azzeraest(b);
    a.numcli = 3;
    a.flagparcella = 1;
    a.voce = 3;
    for (size_t k = 0; k < 8; ++k) {
        a.imponibile[k] = s.riepilogoiva[k + 1].imponibile;
        a.imposta[k] = s.riepilogoiva[k + 1].imposta;
        a.esente[k] = s.riepilogoiva[k + 1].esente;
    }
    // The withheld amount and its base go to the second record, since they are not part of the VAT
    // summary in the header.
    b.imponibilerit[0] = s.imponibileRitenuta;
    b.ritenuta[0] = s.ritenuta;
    // The total adds taxable amounts, tax and exempt amounts over all codes, so advances under an
    // exemption are counted too.
    double total = 0;
    for (const auto& l : s.riepilogoiva)
        total += l.imponibile + l.imposta + l.esente;
    // The instalment is what the customer really pays: the total less the tax withheld, rounded
    // after the subtraction.
    a.rata[0] = amb::printing::arrotimporto(settings, total - s.ritenuta);
    if (auto failure = store(a, b, ++number))
        return failure;
    // The number exists only once `store` has filled the header, so the rows file of the fee note
    // is written after the record, not through the parts callback.
    feeRows.numero = a.numero;
    feeRows.dataemissione = shown;
    feeRows.dataregistrazione = shown;
    const std::string file = amb::invoices::rowsFilePath(files, a);
    if (!amb::archives::writeFeeRows(err, file, feeRows))
        return cannotWrite(err, file);

    // The same customer's service sheet: two services done since, waiting for the next fee note.
    vb::Archive<amb::records::RecScheda> sch(err);
    if (!sch.open(path("ambrelo.sch")))
        return cannotWrite(err, path("ambrelo.sch"));
    const std::array<amb::records::RecScheda, 2> sheet{{
        {shown, "SOPRALLUOGO PRESSO LA SEDE", 40, 0, 300, amb::records::RecScheda::voce},
        {shown, "RELAZIONE SULLA CHIUSURA INFRANNUALE", 0, 20, 500, amb::records::RecScheda::voce},
    }};
    for (size_t i = 0; i < sheet.size(); ++i)
        if (!sch.put(amb::records::RecScheda::record(3, static_cast<int>(i) + 1), sheet[i]))
            return cannotWrite(err, path("ambrelo.sch"));
    sch.close();

    // Last, an invoice to the public-administration customer with its electronic-invoice data.
    if (auto failure = writeFatturaPaSettings(install, company))
        return failure;
    // Must follow the settings just written, because storing this invoice takes its progressive
    // through them.
    if (auto failure = addInvoice(paInvoice))
        return failure;
    if (auto failure = addInvoice(deferredInvoice))
        return failure;

    // An invoice issued by mistake, then deleted as the invoice window deletes it: marked,
    // its rows file removed. The lists show it and count nothing of it.
    if (auto failure = addInvoice(deletedInvoice))
        return failure;
    amb::records::RecFattura loaded;
    // `fatturaEliminata` must be the record that the invoice just stored has received. If a
    // document is added before it, the constant has to follow, or another invoice is deleted.
    if (auto failure = readDemoRecord(fte, fatturaEliminata, loaded))
        return failure;
    // The deletion takes both the record as read and a working copy; the copy then serves to find
    // the rows file.
    amb::records::RecFattura header = loaded;
    const auto deleted = amb::invoices::eliminaFattura(files, fatturaEliminata, loaded, header);
    // A failure that names no file is reported against the invoice archive.
    if (!deleted)
        return cannotWrite(err, deleted.file.empty() ? path("ambrelo.fte") : deleted.file);
    // The rows go after the invoice is marked: if the marking fails, the invoice still has its
    // rows.
    if (!amb::invoices::cancellaRighe(files, header))
        return "Non è stato possibile eliminare il file " +
               amb::invoices::rowsFilePath(files, header);
    return std::nullopt;
}

// Collects part or all of the first instalment of three invoices, dated today. The company is
// passed twice because the invoices and the journal that takes the entries belong to the same one.
std::optional<std::string> addDemoCollections(const vb::Installation& install, int company,
                                              const vb::Date& today)
{
    // Record number and share collected: invoice 1 in full, invoice 2 by half, so that one stays
    // partly open, and the deferred one by its own quota.
    const std::pair<long, double> collected[] = {
        {1, 1}, {2, 0.5}, {fatturaDifferita, quotaIncassataDifferita}};
    for (const auto& [n, share] : collected)
        if (auto failure = registraIncasso(
                install, amb::payments::Side::Collections, company, company, n,
                [&](const amb::printing::Settings& settings, const amb::records::RecFattura& f,
                    CollectionTexts& dates, CollectionTexts& amounts) {
                    dates[0] = today.format();
                    // Rounded after the share is applied: half of an instalment of 25.50 is 12.75,
                    // while half of 25.25 has to be brought to the currency first.
                    amounts[0] = amb::payments::amountText(
                        amb::printing::arrotimporto(settings, f.rata[0] * share));
                }))
            return failure;
    return std::nullopt;
}

// Collects the first instalment of `fatturaRate` in full and a share of the second, leaving the
// rest of the invoice open. The invoice must have at least two instalments with their due dates.
std::optional<std::string> addDemoInstalmentCollections(const vb::Installation& install,
                                                        int company, const vb::Date& today)
{
    return registraIncasso(
        install, amb::payments::Side::Collections, company, company, fatturaRate,
        [&](const amb::printing::Settings& settings, const amb::records::RecFattura& f,
            CollectionTexts& dates, CollectionTexts& amounts) {
            // Each collection is dated on its due date, but not later than today: an instalment
            // due next month is entered as collected today.
            for (size_t k = 0; k < 2; ++k)
                dates[k] = notAfter(today, vb::Date::parseStored(f.scadenza[k])).format();
            amounts[0] = amb::payments::amountText(f.rata[0]);
            // The share can give fractions of a cent and is rounded; the first amount was already
            // rounded when the invoice was stored.
            amounts[1] = amb::payments::amountText(
                amb::printing::arrotimporto(settings, f.rata[1] * quotaIncassataSecondaRata));
        });
}

// Finds the first credit note among the issued documents and posts the refund of its first
// instalment on the given date. The search makes it independent of the note's record number.
std::optional<std::string> addDemoCreditNoteRefund(const vb::Installation& install, int company,
                                                   const vb::Date& date)
{
    vb::Err err;
    amb::archives::CountersFile tot(err);
    vb::Archive<amb::records::RecFattura> fte(err);
    if (auto failed = openAll(install, company, std::pair{&tot, "ambrelo.tot"},
                              std::pair{&fte, "ambrelo.fte"}))
        return failed;
    const long count = tot.read(amb::records::CounterSlot::FattureEmesse).count;
    long nota = 0;
    for (long n = 1; n <= count && nota == 0; ++n)
        if (fte.get(n).notacredito == static_cast<int16_t>(amb::records::TipoFattura::NotaCredito))
            nota = n;
    // Reads in the loop report through the shared error object, so it is checked once at the end,
    // before the result of the search is relied on.
    if (err)
        return forms::fileErrorText(err);
    // No credit note means nothing to refund, which counts as success.
    if (nota == 0)
        return std::nullopt;
    fte.close();
    return registraPrimaRata(install, amb::payments::Side::Collections, company, nota, date);
}

// Settles invoices of the previous year within this one: they are read from company `previous`,
// while the entries go to the journal of `company`. The two arguments must not be swapped.
std::optional<std::string> addDemoPreviousYearCollection(const vb::Installation& install,
                                                         int company, int previous,
                                                         const vb::Date& today)
{
    // Invoice 41 collected today; invoice 43, its VAT due on collection, in January, on its due
    // date or ahead of it when the demo is made before. The entries go to this year's journal.
    const std::pair<long, vb::Date> collected[] = {
        {1, today},
        {fatturaDifferitaPrecedente, notAfter(today, vb::Date::fromDmy(15, 1, today.year()))}};
    // Both invoices are collected in full. On 3 March the deferred one is dated 15 January; on 10
    // January it is dated that same day, since no entry may lie in the future.
    for (const auto& [n, date] : collected)
        if (auto failure = registraIncasso(
                install, amb::payments::Side::Collections, previous, company, n,
                [&](const amb::printing::Settings&, const amb::records::RecFattura& f,
                    CollectionTexts& dates, CollectionTexts& amounts) {
                    dates[0] = date.format();
                    amounts[0] = amb::payments::amountText(f.rata[0]);
                }))
            return failure;
    return std::nullopt;
}

// Adds three supplier invoices to the received archive. The suppliers are referred to by record
// number and must exist already.
std::optional<std::string> addDemoReceivedInvoices(const vb::Installation& install, int company,
                                                   const vb::Date& today)
{
    vb::Err err;
    amb::archives::CountersFile tot(err);
    vb::Archive<amb::records::RecFattura> ftr(err);
    if (auto failed = openAll(install, company, std::pair{&tot, "ambrelo.tot"},
                              std::pair{&ftr, "ambrelo.ftr"}))
        return failed;
    struct Received
    {
        int16_t fornitore;
        const char* numero;
        double imponibile;
        int codice = 1; // VAT code 1 .. 8 of the received side, all at 22 %
        int16_t voce = 1; // the statement's cost position
    };
    const Received received[] = {{1, "A/118", 450, 1, 1},
                                 {2, "2024/77", 1200, 1, 2},
                                 {4, "V-2291", 500, codiceDetraibileParziale, 3}};
    // The protocol runs 1, 2, 3 in the order of the list. It is local to this call, so the
    // numbering starts from 1 each time.
    int16_t protocollo = 0;
    for (const Received& r : received) {
        amb::records::RecFattura f;
        f.numcli = r.fornitore;
        f.numero = r.numero;
        f.dataemissione = demoDay(today, 10).ymd();
        f.dataregistrazione = today.ymd();
        // VAT code 1 uses slot 0, so a code must be 1 or more; a zero would wrap to a huge index.
        const auto slot = static_cast<size_t>(r.codice - 1);
        f.imponibile[slot] = r.imponibile;
        // Tax and total use 22 per cent whatever the code. For the first invoice 450 gives 99 of
        // tax and an instalment of 549.
        f.imposta[slot] = r.imponibile * 0.22;
        f.rata[0] = r.imponibile * 1.22;
        f.scadenza[0] = today.addDays(30).stored();
        f.protocollo = ++protocollo;
        f.voce = r.voce;
        // The counter supplies the record number and the callback writes the record there, so
        // counter and archive advance together.
        const auto added =
            amb::archives::insertRecord(tot, amb::records::CounterSlot::FattureRicevute,
                                        [&](long n, float) { return ftr.put(n, f); });
        if (!added)
            return cannotWrite(err, install.companyFile(company, "ambrelo.ftr"));
    }
    return std::nullopt;
}

// Prepares the previous year's company with one customer, two issued invoices and the few accounts
// needed to close it and open the next year. Names and codes are copied from this year's company,
// which must be complete first.
std::optional<std::string> addDemoPreviousYear(const vb::Installation& install, int company,
                                               int previous, const vb::Date& lastDay)
{
    vb::Err err;
    amb::archives::CountersFile tot(err);
    vb::Archive<amb::records::RecCliente> cli(err);
    vb::Archive<amb::records::RecFattura> fte(err);
    vb::Archive<amb::records::RecConto> con(err);
    if (auto failed = openAll(install, previous, std::pair{&tot, "ambrelo.tot"},
                              std::pair{&cli, "ambrelo.cli"}, std::pair{&fte, "ambrelo.fte"},
                              std::pair{&con, "ambrelo.con"}))
        return failed;
    auto path = [&](const char* name) { return install.companyFile(previous, name); };
    // The first customer as this year's company has it, with the same accounts.
    vb::Err ownErr;
    // This year's archives have an error object of their own, so a read error there is not
    // mistaken for a write error in the previous year.
    vb::Archive<amb::records::RecCliente> ownCli(ownErr);
    vb::Archive<amb::records::RecConto> ownCon(ownErr);
    amb::archives::CountersFile ownTot(ownErr);
    if (auto failed = openAll(install, company, std::pair{&ownTot, "ambrelo.tot"},
                              std::pair{&ownCli, "ambrelo.cli"}, std::pair{&ownCon, "ambrelo.con"}))
        return failed;
    amb::records::RecCliente own;
    if (auto failure = readDemoRecord(ownCli, 1, own))
        return failure;
    // Just the name and the accounts are carried over; the remaining fields keep their defaults.
    amb::records::RecCliente customer;
    customer.ragsoc1 = own.ragsoc1;
    customer.contocliente = own.contocliente;
    customer.contoricavi = own.contoricavi;
    customer.contoiva = own.contoiva;
    customer.contoesenti = own.contoesenti;
    const auto added =
        amb::archives::insertRecord(tot, amb::records::CounterSlot::Clienti,
                                    [&](long n, float) { return cli.put(n, customer); });
    if (!added)
        return cannotWrite(err, path("ambrelo.cli"));
    // Totals and their taxable parts, paired by index: 500 plus 110 of tax is 610, and 200 plus 44
    // is 244. A change to one array needs the matching change in the other.
    const double amounts[] = {610, 244};
    const double taxable[] = {500, 200};
    for (int k = 0; k < 2; ++k) {
        amb::records::RecFattura f;
        // The invoices point to the record the customer was really given, not to an assumed 1.
        f.numcli = static_cast<int16_t>(added->recordNumber);
        f.numero = std::to_string(k + 41);
        // With 31 December as the last day, invoice 41 is dated 21 November and invoice 42 is
        // dated 1 December.
        f.dataemissione = lastDay.addDays(-40 + 10 * k).ymd();
        f.dataregistrazione = f.dataemissione;
        // Taxable at 22 per cent: the instalment is the document's total.
        f.imponibile[0] = taxable[k];
        f.imposta[0] = amounts[k] - taxable[k];
        f.rata[0] = amounts[k];
        // Invoice 41 falls due on the last day itself and invoice 42 twenty days later, so one due
        // date lies in the new year.
        f.scadenza[0] = lastDay.addDays(20 * k).stored();
        if (!amb::archives::insertRecord(tot, amb::records::CounterSlot::FattureEmesse,
                                         [&](long n, float) { return fte.put(n, f); }))
            return cannotWrite(err, path("ambrelo.fte"));
    }
    // A small chart: the customer's, revenue and VAT accounts of its invoices and the year-end
    // accounts, each as this year's chart holds it, so that the year opens into this one.
    amb::archives::CodeTables tables;
    if (auto failed = readCodeTables(install, company, tables))
        return failed;
    // The codes come from this year's customer and default accounts, so they exist in both charts
    // and the balances can pass from one year to the next.
    for (const std::string& codice :
         {own.contocliente, own.contoricavi, own.contoiva,
          tables.defaultAccount(amb::archives::DefaultAccount::IvaDebitoDifferita),
          std::string(contoProfittiPerdite), std::string(contoBilancioChiusura)}) {
        const amb::archives::AccountFound found =
            amb::archives::findAccountRecord(ownTot, ownCon, codice);
        // A chart that cannot be read and a chart that lacks the account are different failures
        // and get different messages.
        if (found.esito == amb::archives::Search::Failed)
            return forms::fileErrorText(ownCon.file().err(), ownCon.path());
        if (found.esito != amb::archives::Search::Found)
            return "Il conto " + codice + " manca nel piano dei conti " + ownCon.path();
        // Code and description alone are copied, so nothing else recorded on this year's account
        // enters the previous year.
        amb::records::RecConto a;
        a.codice = found.conto.codice;
        a.descrizione = found.conto.descrizione;
        if (!amb::archives::insertRecord(tot, amb::records::CounterSlot::Conti,
                                         [&](long n, float) { return con.put(n, a); }))
            return cannotWrite(err, path("ambrelo.con"));
    }
    return std::nullopt;
}

namespace {

// The chart record of the year-end account `code`; none, with `failure` naming the chart, when
// the chart cannot be read or lacks it.
std::optional<long> yearEndAccount(amb::archives::CountersFile& tot,
                                   vb::Archive<amb::records::RecConto>& con, const char* code,
                                   std::string& failure)
{
    // Writes to `failure` only when it returns no record, so the caller can return that text
    // directly.
    const amb::archives::AccountFound found = amb::archives::findAccountRecord(tot, con, code);
    if (found.esito == amb::archives::Search::Found)
        return found.record;
    failure = found.esito == amb::archives::Search::Failed
                  ? forms::fileErrorText(con.file().err(), con.path())
                  : "Il conto " + std::string(code) + " manca nel piano dei conti " + con.path();
    return std::nullopt;
}

} // namespace

// Posts the previous year's sales, closes its accounts on `lastDay` and links it to this year's
// company. It needs the accounts and invoices already in the previous company, since both closing
// accounts are looked up in its chart.
std::optional<std::string> closeDemoPreviousYear(const vb::Installation& install, int company,
                                                 int previous, const vb::Date& lastDay)
{
    // The sales of the year, each invoice posted as the invoice program posts it.
    if (auto failed = postDemoInvoiceEntries(install, previous, lastDay))
        return failed;
    vb::Err err;
    DemoBooks books(err);
    if (auto failed = books.open(install, previous))
        return failed;
    auto& [tot, con, gio] = books;
    amb::printing::Settings settings(install, previous);
    settings.caricaconfig();
    // The income statement closed into the profit and loss, then the balance sheet, the
    // profit and loss with it, into the closing account: the balances closed sum to nothing.
    const std::pair<amb::yearend::Mode, const char*> closings[] = {
        {amb::yearend::Mode::IncomeStatement, contoProfittiPerdite},
        {amb::yearend::Mode::BalanceSheet, contoBilancioChiusura}};
    for (const auto& [mode, into] : closings) {
        // Built anew in each pass, so the second closing works with an index made after the first
        // one was posted.
        const amb::yearend::AccountIndex index(tot, con);
        // The analysis comes before any posting of this pass, so a failure found here leaves no
        // entry of this closing in the journal.
        const auto closing = amb::yearend::analizzachiusura(settings, tot, con, gio, index, mode,
                                                            lastDay.ymd(), into);
        if (!closing.failure.empty())
            return closing.failure;
        std::string failure;
        const std::optional<long> account = yearEndAccount(tot, con, into, failure);
        if (!account)
            return failure;
        const auto posted =
            amb::yearend::registrachiusura(settings, tot, con, gio, *account, into, mode,
                                           {lastDay.format(), "Chiusura contabile", ""});
        if (!posted.failure.empty())
            return posted.failure;
    }
    amb::printing::Settings own(install, company);
    own.caricaconfig();
    // The link is the company number padded to three digits, so company 7 is kept as "007". It is
    // written last, once both closings have been posted.
    own.generale.aziendaprec = vb::zeroPad(previous, 3);
    vb::Err gnr;
    if (!own.scrivegnr(gnr))
        return cannotWrite(gnr, install.companyFile(company, "ambrelo.gnr"));
    return std::nullopt;
}

// Carries the previous company's balances into this year's journal, dated 1 January of today's
// year, against the opening account. Both companies must have their books, and this year's chart
// must hold each account that has a balance to bring over.
std::optional<std::string> openDemoYear(const vb::Installation& install, int company, int previous,
                                        const vb::Date& today)
{
    vb::Err err;
    DemoBooks books(err);
    if (auto failed = books.open(install, company))
        return failed;
    // The previous year's books are opened beside this year's, and just their counters and chart
    // are passed to the analysis. The entries are posted to this year's books.
    DemoBooks last(err);
    if (auto failed = last.open(install, previous))
        return failed;
    auto& [tot, con, gio] = books;
    amb::printing::Settings settings(install, company);
    settings.caricaconfig();
    // As the opening window proposes it: the previous-year company's balances, on the year's
    // first day, into the opening account.
    const amb::payments::PostingHeader header{vb::Date::fromDmy(1, 1, today.year()).format(),
                                              descrizioneApertura, ""};
    const auto analysis = amb::yearend::analizzaapertura(
        settings, tot, con, gio, header, contoBilancioApertura, &last.tot, &last.con);
    if (!analysis.failure.empty())
        return analysis.failure;
    // One missing account stops the opening before anything is posted, since opening entries
    // without it would be incomplete. The message names the first one.
    if (!analysis.missing.empty())
        return "Il conto " + vb::trim(analysis.missing.front().codice) +
               " dell'anno precedente manca nel piano dei conti " + con.path();
    std::string failure;
    const std::optional<long> account = yearEndAccount(tot, con, contoBilancioApertura, failure);
    if (!account)
        return failure;
    // Posts the very lines the analysis produced, under the same header, so what was checked is
    // what gets written.
    const auto posted = amb::yearend::registraapertura(
        tot, con, gio, *account, contoBilancioApertura, analysis.lines, header);
    if (!posted.failure.empty())
        return posted.failure;
    return std::nullopt;
}

} // namespace ambdemo
