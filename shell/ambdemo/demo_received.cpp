/*
 * Stores a company's demo received invoices with their payments, a supplier order, the tables the
 * invoices refer to and a certificate template. An invoice is built as two records and a list of
 * rows, which one helper places under the received-invoice counter; the record number it hands
 * back is what the payment step needs, so storing comes before paying. Invoices with article rows
 * get their amounts from the shared totals routine, while fee invoices carry amounts worked out
 * here. Withholdings already paid are summed over their invoices and posted as a single journal
 * entry. A failure returns a message at once and leaves in place what was written before.
 */
#include "shell/ambdemo/demo_received.h"

#include "common/ambnote/rtf_file.h"
#include "common/archives/code_tables.h"
#include "common/archives/counters_file.h"
#include "common/archives/order_archive.h"
#include "common/archives/received_rows.h"
#include "common/archives/tribute_codes.h"
#include "common/docedit/row_totals.h"
#include "common/payments/entry.h"
#include "common/printing/settings.h"
#include "common/records/article.h"
#include "common/records/invoice.h"
#include "common/records/journal.h"
#include "pdf/ambxpdf/writer/pdf_writer.h"
#include "platform/forms/file_error.h"
#include "platform/vb/archive.h"
#include "platform/vb/files.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"
#include "shell/ambdemo/demo_data.h"
#include "shell/ambdemo/demo_dates.h"
#include "shell/ambdemo/demo_failures.h"
#include "shell/ambdemo/demo_payments.h"

#include <string>
#include <vector>

namespace ambdemo {

namespace {

struct DemoRow
{
    int16_t articolo;
    double quantita;
    int16_t sconto1;
};

// One document to store. The two int16_t flags are copied unchanged into the record, and
// registroiva comes last so that an entry can omit it: 0 stands for register 1, 1 for register 2.
struct DemoReceived
{
    int16_t fornitore;
    const char* numero;
    int16_t notacredito;
    int16_t eliminata;
    bool pdf;
    std::vector<DemoRow> righe;
    int16_t registroiva = 0; // VAT register less one
};

// A one-page PDF standing for the supplier's invoice as it was received.
std::optional<std::string> writeDemoPdf(const std::string& path, const std::string& numero)
{
    vb::Err err;
    // The folder is what precedes the last '/', so the path must already be resolved to one with
    // forward slashes.
    if (!vb::makeFolders(err, path.substr(0, path.find_last_of('/'))))
        return cannotWrite(err, path);
    pdf::PdfWriter w;
    w.SetScale(3);
    w.SetPaperSize(0);
    w.BeginDoc(path);
    if (w.ErrNumber() != 0)
        return cannotWrite(path) + " (" + w.ErrDescription() + ")";
    w.BeginPage();
    w.SetFont("Arial", 14);
    w.DrawText(2, 3, "Fattura " + numero);
    w.EndPage();
    w.EndDoc();
    // The drawing and closing calls are not checked one by one; the file's presence at the end
    // decides the outcome.
    if (!vb::fileExists(path))
        return cannotWrite(err, path);
    return std::nullopt;
}

// Adds the received invoice `f` with its second record and rows file after the last one
// (counters slot 10); the message naming the file on a failure.
std::optional<std::string>
addReceived(const vb::Installation& install, int company, amb::archives::CountersFile& tot,
            vb::Archive<amb::records::RecFattura>& ftr, vb::Archive<amb::records::RecFattura2>& f2r,
            amb::records::RecFattura& f, const amb::records::RecFattura2& second,
            const std::vector<amb::archives::RigaFtr>& righe, long* placed = nullptr)
{
    auto path = [&](const std::string& name) { return install.companyFile(company, name); };
    vb::Err err;
    std::string failedFile;
    // The callback receives the record number and the serial. The serial goes into f.link and also
    // names the rows file, which is how an invoice finds its rows, so the caller's record is
    // changed here. The rows are written first, then the two records under the same number; the
    // first write that fails stops the chain and makes the callback return false.
    const auto added = amb::archives::insertRecord(
        tot, amb::records::CounterSlot::FattureRicevute, [&](long n, float serial) {
            f.link = serial;
            const std::string rows = path(amb::archives::receivedRowsFile(serial));
            if (!amb::archives::writeReceivedRows(err, rows, righe))
                failedFile = rows;
            else if (!ftr.put(n, f))
                failedFile = path("ambrelo.ftr");
            else if (!f2r.put(n, second))
                failedFile = path("ambrelo.f2r");
            return failedFile.empty();
        });
    // The error object is local and the returned message already names the file, so an error
    // nobody has read is dismissed explicitly before leaving.
    if (err.unread())
        err.dismiss("the rows file is named in the message returned");
    // With no file noted by the callback, the failure lies in the counting itself, and the
    // counters file is named.
    if (!added)
        return "Non è stato possibile scrivere il file " +
               (failedFile.empty() ? path("ambrelo.tot") : failedFile);
    if (placed)
        *placed = added->recordNumber;
    return std::nullopt;
}

// Received invoice `n` paid in full on `date` through the payments program, its entry posted.
std::optional<std::string> pay(const vb::Installation& install, int company, long n,
                               const vb::Date& date)
{
    // The callers in this code fill rata[0] alone, so settling the first instalment settles the
    // whole invoice.
    return registraPrimaRata(install, amb::payments::Side::Payments, company, n, date);
}

// Opens the counters and the received invoices with their second records; the message
// naming the file that cannot be opened.
std::optional<std::string> openReceived(const vb::Installation& install, int company,
                                        amb::archives::CountersFile& tot,
                                        vb::Archive<amb::records::RecFattura>& ftr,
                                        vb::Archive<amb::records::RecFattura2>& f2r)
{
    auto path = [&](const std::string& name) { return install.companyFile(company, name); };
    // The archives report to the caller's error object, which is not passed in, so the message can
    // give the file but not the cause.
    for (auto [ok, name] : {std::pair{tot.open(path("ambrelo.tot")), "ambrelo.tot"},
                            std::pair{ftr.open(path("ambrelo.ftr")), "ambrelo.ftr"},
                            std::pair{f2r.open(path("ambrelo.f2r")), "ambrelo.f2r"}})
        if (!ok)
            return "Non è stato possibile scrivere il file " + path(name);
    return std::nullopt;
}

// The withholding of `amount` paid on `date`, as the withholding program posts the payment when
// the journal is in use: an ordinary entry, with no document, of the withholding account of
// purchases against the cash; the message naming the file on a failure.
std::optional<std::string> postWithholdingPayment(const vb::Installation& install, int company,
                                                  const vb::Date& date, double amount)
{
    vb::Err err;
    DemoBooks books(err);
    if (auto failed = books.open(install, company))
        return failed;
    amb::archives::CodeTables tables;
    if (auto failed = readCodeTables(install, company, tables))
        return failed;
    using amb::archives::DefaultAccount;
    amb::payments::ProposedEntry proposal;
    proposal.data = date.format();
    // The description comes from the company's own code tables, trimmed and then cut to 40
    // characters.
    proposal.descrizione = vb::left(
        vb::trim(tables.postingDescription(amb::archives::PostingDescription::VersamentoRitenute)),
        40);
    // Row 0 debits the withholding account and row 1 credits the cash with the same amount, so the
    // entry balances: for the demo's fees, 200 on either side.
    proposal.rows[0] =
        amb::payments::accountRow(tables.defaultAccount(DefaultAccount::RitenutaAcquisti));
    proposal.rows[0].dare = amb::payments::amountText(amount);
    proposal.rows[1] = amb::payments::accountRow(tables.defaultAccount(DefaultAccount::Cassa));
    proposal.rows[1].avere = amb::payments::amountText(amount);
    amb::payments::EntryKind ordinario;
    ordinario.tipo = static_cast<int16_t>(amb::records::TipoMovimentoContabile::Ordinario);
    return postProposed(books, proposal, ordinario);
}

// The tribute of the professionals' fees, the first of the demo's tribute codes: the slot the
// certificates' first base and withholding belong to.
constexpr const char* codiceLavoroAutonomo = "1040";
// Used both for the first row of the tribute table and for the certificate's text, so that the two
// agree; change the wording here and not in either place.
constexpr const char* tributoLavoroAutonomo = "Lavoro autonomo";

} // namespace

std::optional<std::string> addDemoReceivedDocuments(const vb::Installation& install, int company,
                                                    const vb::Date& today)
{
    auto path = [&](const std::string& name) { return install.companyFile(company, name); };
    vb::Err err;
    amb::archives::CountersFile tot(err);
    vb::Archive<amb::records::RecFattura> ftr(err);
    vb::Archive<amb::records::RecFattura2> f2r(err);
    vb::Archive<amb::records::RecRigaOrd> orf(err);
    vb::Archive<amb::records::RecArticolo> art(err);
    for (auto [ok, name] : {std::pair{tot.open(path("ambrelo.tot")), "ambrelo.tot"},
                            std::pair{ftr.open(path("ambrelo.ftr")), "ambrelo.ftr"},
                            std::pair{f2r.open(path("ambrelo.f2r")), "ambrelo.f2r"},
                            std::pair{orf.open(path("ambrelo.orf")), "ambrelo.orf"},
                            std::pair{art.open(path("ambrelo.art")), "ambrelo.art"}})
        if (!ok)
            return cannotWrite(err, path(name));

    amb::archives::CodeTables tables;
    tables.leggitabelle(path("ambrelo.tab"));
    amb::docedit::AliquoteRighe aliquote;
    // Received documents have their own VAT codes, read here for 1 to 16; slot 0 is left alone so
    // that a row's code can serve directly as the index.
    for (int i = 1; i <= 16; ++i)
        aliquote.aliquote[static_cast<size_t>(i)] = tables.vatCodeReceived(i).iva;
    amb::printing::Settings settings(install, company);
    settings.caricaconfig();

    const DemoReceived documents[] = {
        {1, "NC/12", 1, 0, false, {{1, 2, 0}}},
        // Kept in VAT register 2, the others in register 1.
        {2, "2024/81", 0, 0, true, {{2, 5, 0}, {3, 1, 10}}, 1},
        {1, "A/119", 0, 1, false, {{1, 1, 0}}},
    };
    // Protocols after the three plain invoices.
    double protocollo = tot.read(amb::records::CounterSlot::FattureRicevute).count;
    // The protocol starts from the count read once before the loop and rises by one per document,
    // the deleted one included: with three invoices stored, these get 4, 5 and 6. A document added
    // to the list must therefore also be stored, or protocols and count drift apart.
    for (const DemoReceived& d : documents) {
        std::vector<amb::archives::RigaFtr> righe;
        // The same rows are kept in two forms: righe goes to the rows file, perTotali to the
        // totals routine. A field that affects the amount has to be set in both, or the stored
        // rows would not add up to the invoice.
        std::vector<amb::docedit::RigaDoc> perTotali;
        for (const DemoRow& r : d.righe) {
            amb::records::RecArticolo a;
            if (auto failure = readDemoRecord(art, r.articolo, a))
                return failure;
            // Purchase price and VAT code are taken from the article as it is now; the demo's
            // table supplies just the quantity and the first discount.
            amb::archives::RigaFtr riga{r.articolo,
                                        "",
                                        vb::trim(a.codice),
                                        vb::trim(a.descrizione),
                                        vb::trim(a.um),
                                        r.sconto1,
                                        0,
                                        a.codiceiva,
                                        r.quantita,
                                        a.prezzoacquisto};
            righe.push_back(riga);
            amb::docedit::RigaDoc l;
            l.iva = riga.iva;
            l.quantita = riga.quantita;
            l.prezzo = riga.prezzo;
            l.sconto1 = riga.sconto1;
            perTotali.push_back(l);
        }
        // The false flag goes with purchase prices that exclude VAT, unlike the receipts, which
        // pass true.
        const amb::docedit::TotaliRighe t =
            amb::docedit::totalirighe(perTotali, aliquote, false, settings);
        amb::records::RecFattura f;
        f.numcli = d.fornitore;
        f.numero = d.numero;
        // Registered some weeks before and settled, so that, once the demo is made after
        // January, this month's VAT and the documents still to pay are the three plain
        // invoices'.
        f.dataemissione = demoDay(today, 50).ymd();
        f.dataregistrazione = demoDay(today, 45).ymd();
        f.notacredito = d.notacredito;
        f.eliminata = d.eliminata;
        f.registroiva = d.registroiva;
        f.protocollo = ++protocollo;
        f.voce = 1; // goods

        amb::records::RecFattura2 second;
        // Clears the second record before anything is put in it; called later, it would wipe the
        // VAT amounts and the PDF path.
        amb::records::azzeraest(second);
        // The VAT summary counts from 1 and is split over two records: codes 1 to 8 fill places 0
        // to 7 of the first, codes 9 to 12 places 0 to 3 of the second. Code 8 goes to
        // f.imponibile[7], code 9 to second.imponibile[0].
        for (size_t k = 1; k <= 12; ++k) {
            const amb::docedit::LineaIva& l = t.riepilogoiva[k];
            (k <= 8 ? f.imponibile[k - 1] : second.imponibile[k - 9]) = l.imponibile;
            (k <= 8 ? f.imposta[k - 1] : second.imposta[k - 9]) = l.imposta;
            (k <= 8 ? f.esente[k - 1] : second.esente[k - 9]) = l.esente;
        }
        f.rata[0] = t.totaleComplessivo;
        // The due date is the same day the payment is made below. Due dates are kept in the
        // stored() form, while the issue and registration dates use ymd().
        f.scadenza[0] = demoDay(today, 15).stored();
        // The record keeps the path in its installation form and the file is written at the
        // resolved one. The PDF is made before the invoice is stored, so a failure here leaves no
        // invoice pointing to a copy that does not exist.
        if (d.pdf) {
            second.percorsopdf = demoReceivedPdf;
            if (auto failed = writeDemoPdf(install.resolve(demoReceivedPdf), d.numero))
                return failed;
        }
        long n = 0;
        if (auto failed = addReceived(install, company, tot, ftr, f2r, f, second, righe, &n))
            return failed;
        // A deleted invoice is never paid.
        if (d.eliminata == 0)
            if (auto failed = pay(install, company, n, demoDay(today, 15)))
                return failed;
    }

    // An order placed with the first supplier: three articles.
    amb::archives::Ordine o;
    o.numero = "1";
    o.data = demoDay(today, 20).ymd();
    o.dataevasione = demoDay(today, 5).ymd();
    // The order record is shared with customer orders: for a supplier order, cliente holds the
    // supplier's number.
    o.cliente = 1;
    o.testi[0][0] = "Riordino scorte";
    int r = 0;
    for (int16_t articolo : {1, 2, 4}) {
        amb::records::RecArticolo a;
        if (auto failure = readDemoRecord(art, articolo, a))
            return failure;
        // Order rows are filled from 1, hence the increment before use: articles 1, 2 and 4 land
        // in rows 1, 2 and 3, and row 0 stays as constructed.
        amb::archives::RigaOrdine& riga = o.righe[static_cast<size_t>(++r)];
        riga.articolo = articolo;
        riga.descrizione = vb::trim(a.descrizione);
        riga.um = vb::trim(a.um);
        riga.quantita = 10;
        riga.prezzo = a.prezzoacquisto;
        riga.iva = a.codiceiva;
    }
    // The counter slot makes this a supplier order. A returned block of 0 means that nothing was
    // stored, and the message then says why.
    const amb::archives::EsitoNuovoOrdine stored =
        amb::archives::nuovoordine(tot, orf, o, 0, amb::records::CounterSlot::OrdiniFornitori);
    if (stored.block == 0)
        return stored.messaggio;
    return std::nullopt;
}

std::optional<std::string> addDemoWithholdingInvoice(const vb::Installation& install,
                                                     int company, const vb::Date& today)
{
    vb::Err err;
    amb::archives::CountersFile tot(err);
    vb::Archive<amb::records::RecFattura> ftr(err);
    vb::Archive<amb::records::RecFattura2> f2r(err);
    if (auto failed = openReceived(install, company, tot, ftr, f2r))
        return failed;
    // A fee of 1000 with VAT at 22% (code 1) and a withholding of 20% on the fee.
    const std::vector<amb::archives::RigaFtr> righe = {
        {0, "", "", "Consulenza sistemistica", "", 0, 0, 1, 0, 1000}};
    amb::records::RecFattura f;
    f.numcli = 4;
    f.numero = "P/27";
    f.voce = 2; // services
    f.dataemissione = demoDay(today, 50).ymd();
    f.dataregistrazione = demoDay(today, 45).ymd();
    // Set by hand, since the fee row has quantity 0 and does not pass through the totals routine.
    // Place 0 belongs to VAT code 1, the code in the row, so the two must change together.
    f.imponibile[0] = 1000;
    f.imposta[0] = 220;
    f.protocollo = tot.read(amb::records::CounterSlot::FattureRicevute).count + 1;
    // The count is read through the shared error object; stopping here keeps an invoice with a
    // protocol taken from a failed read from being stored.
    if (err)
        return forms::fileErrorText(err);
    // What the supplier is actually paid: 1000 of fee plus 220 of VAT, less 200 withheld.
    f.rata[0] = 1020;
    f.scadenza[0] = demoDay(today, 15).stored();
    amb::records::RecFattura2 second;
    amb::records::azzeraest(second);
    // The withholding falls due in two halves, 100 on a base of 500 each, which together make the
    // 200 taken off the instalment and the fee of 1000. The payment dates stay as cleared, which
    // leaves both halves unpaid.
    second.ritenuta = {100, 100, 0, 0};
    second.imponibilerit = {500, 500, 0, 0};
    // Counted forward from today with addDays, not back with demoDay, so that both due dates are
    // still to come when the demo is made.
    second.scadritenuta[0] = today.addDays(5).stored();
    second.scadritenuta[1] = today.addDays(35).stored();
    second.codicetributo = 1;
    long n = 0;
    if (auto failed = addReceived(install, company, tot, ftr, f2r, f, second, righe, &n))
        return failed;
    return pay(install, company, n, demoDay(today, 15));
}

std::optional<std::string> addDemoWithholdingPayments(const vb::Installation& install,
                                                      int company, const vb::Date& today)
{
    auto path = [&](const std::string& name) { return install.companyFile(company, name); };
    vb::Err err;
    amb::archives::CountersFile tot(err);
    vb::Archive<amb::records::RecFattura> ftr(err);
    vb::Archive<amb::records::RecFattura2> f2r(err);
    if (auto failed = openReceived(install, company, tot, ftr, f2r))
        return failed;
    // Paid 30 days before the demo's day, their withholding 10 days before, each on 1 January
    // at the earliest.
    const vb::Date versata = demoDay(today, 10);
    // A fee invoice given by its taxable amount alone; VAT, withholding and the net to pay are
    // derived from it in the loop.
    struct Parcella
    {
        int16_t fornitore;
        const char* numero;
        const char* descrizione;
        double compenso;
    };
    static const Parcella parcelle[] = {{4, "P/12", "Assistenza annuale", 600},
                                        {3, "T/5", "Consulenza logistica", 400}};
    // Grows only after an invoice is both stored and paid: 20% of 600 and of 400 gives 120 + 80 =
    // 200.
    double withheld = 0;
    for (const Parcella& p : parcelle) {
        const std::vector<amb::archives::RigaFtr> righe = {
            {0, "", "", p.descrizione, "", 0, 0, 1, 0, p.compenso}};
        amb::records::RecFattura f;
        f.numcli = p.fornitore;
        f.numero = p.numero;
        f.dataemissione = demoDay(today, 50).ymd();
        f.dataregistrazione = demoDay(today, 45).ymd();
        f.imponibile[0] = p.compenso;
        f.imposta[0] = p.compenso * 0.22;
        // Read again on each pass, because storing the previous invoice has moved the count on.
        f.protocollo = tot.read(amb::records::CounterSlot::FattureRicevute).count + 1;
        const double ritenuta = p.compenso * 0.2;
        // Net to pay, VAT added and withholding taken off: 732 - 120 = 612 for the fee of 600, and
        // 488 - 80 = 408 for the fee of 400.
        f.rata[0] = p.compenso * 1.22 - ritenuta;
        f.scadenza[0] = demoDay(today, 30).stored();
        amb::records::RecFattura2 second;
        amb::records::azzeraest(second);
        second.ritenuta = {ritenuta, 0, 0, 0};
        second.imponibilerit = {p.compenso, 0, 0, 0};
        // Due date and payment date are the same day, and the entry posted after the loop bears it
        // too, so the invoices and the journal agree.
        second.scadritenuta[0] = versata.stored();
        second.versritenuta[0] = versata.stored();
        second.codicetributo = 1;
        long n = 0;
        if (auto failed = addReceived(install, company, tot, ftr, f2r, f, second, righe, &n))
            return failed;
        if (auto failed = pay(install, company, n, demoDay(today, 30)))
            return failed;
        withheld += ritenuta;
    }
    // One entry covers both withholdings, so it must wait until the loop has completed the sum.
    if (auto failed = postWithholdingPayment(install, company, versata, withheld))
        return failed;
    // The template as a company types it: the withholding agent (the company itself), the
    // year, the payee's name, address and tax codes (fields 2 to 7, 16 and 17), the tribute
    // code and the figures of its slot (fields 22 and 23).
    forms::CharFormat titolo;
    titolo.bold = true;
    titolo.size = 14;
    forms::RichText prospetto("CERTIFICAZIONE DELLE RITENUTE D'ACCONTO\n", titolo);
    const forms::CharFormat testo;
    const DemoCompany& sostituto = demoCompany();
    // The company's data and the year are written in as plain text now, while the $$$nnn$$$ marks
    // stay in the template as fields to be filled for each certificate. The year is that of the
    // withholding payment and not simply today's, so the text matches the payments it certifies.
    prospetto.append(std::string("Sostituto d'imposta: ") + sostituto.denominazione + " - " +
                         sostituto.indirizzo + " - " + sostituto.citta + "\n" + "Codice fiscale " +
                         sostituto.codiceFiscale + " - Partita iva " + sostituto.partitaIva +
                         "\n\n" +
                         "Percipiente: $$$003$$$ $$$004$$$ (codice $$$002$$$)\n"
                         "$$$005$$$ - $$$006$$$ $$$007$$$\n"
                         "Codice fiscale $$$016$$$ - Partita iva $$$017$$$\n\n"
                         "Si certifica che nell'anno " +
                         std::to_string(versata.year()) +
                         " sono stati corrisposti i compensi e operate e versate le ritenute "
                         "seguenti.\n"
                         "Certificazione n. $$$019$$$: fatture $$$021$$$, importo lordo "
                         "$$$020$$$\n"
                         "Codice tributo " +
                         codiceLavoroAutonomo + " (" + tributoLavoroAutonomo +
                         "): imponibile $$$022$$$, ritenute $$$023$$$\n",
                     testo);
    const std::string file = path(amb::ambnote::prospettoCertificati);
    if (!amb::ambnote::scriviprospetto(err, file, prospetto))
        return cannotWrite(err, file);
    return std::nullopt;
}

std::optional<std::string> addDemoReceivedTables(const vb::Installation& install, int company)
{
    // The order matters: the invoices stored here refer to these types by position, 1 for goods
    // and 2 for services.
    static const amb::archives::CostType voci[] = {
        {"Acquisto di merci", "100"},
        {"Spese per servizi", "100"},
        {"Spese telefoniche", "80"},
        {"Carburanti e lubrificanti", "20"},
    };
    const std::string tab = install.companyFile(company, "ambrelo.tab");
    amb::archives::CodeTables tables;
    // The whole table file is written back below, so it has to be read first to keep its other
    // tables; a file that cannot be read stops the work before anything is overwritten.
    if (tables.leggitabelle(tab) != amb::archives::CodeTables::ReadStatus::Ok)
        return "Non è stato possibile leggere il file " + tab;
    int k = 0;
    // Cost types are numbered from 1, so the four entries take places 1 to 4.
    for (const amb::archives::CostType& v : voci)
        tables.setCostType(++k, v);
    vb::Err err;
    if (!tables.scrivitabelle(tab, err))
        return cannotWrite(err, tab);
    // The tribute codes live in a file of their own, written after the code tables; if this write
    // fails, the cost types are already stored.
    const std::string trb = install.companyFile(company, amb::archives::TributeCodes::fileName);
    amb::archives::TributeCodes tributi;
    tributi.righe[0] = std::string(codiceLavoroAutonomo) + " " + tributoLavoroAutonomo;
    tributi.righe[1] = "1038 Provvigioni";
    tributi.righe[2] = "1019 Condomini";
    if (!tributi.write(err, trb))
        return cannotWrite(err, trb);
    return std::nullopt;
}

} // namespace ambdemo
