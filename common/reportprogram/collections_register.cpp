/*
 * Lists the instalments paid on issued or received invoices in a period, by date, and in a second
 * window the invoices registered in a period, grouped by customer or supplier. A RegisterSide
 * picks the side, so the same code serves both. For the register, leggiFatture passes each invoice
 * with its second record through incassi, first for the work company, then for another one held in
 * an InvoiceSet; elaboraincassi sorts and writes the rows. The detail groups invoices by master
 * number, then walks the masters. The payment descriptions must be loaded before a fill, and a
 * file failing during one is told after the grid is finished.
 */
#include "common/reportprogram/collections_register.h"

#include "common/archives/code_tables.h"
#include "common/printing/number_format.h"
#include "common/program/companies_box.h"
#include "platform/forms/application.h"
#include "platform/vb/ascii.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <algorithm>
#include <climits>
#include <type_traits>
#include <unordered_map>

namespace amb::reportprogram {

using records::RecFattura;
using records::RecFattura2;
using report::GridColumn;
using report::ListingColumn;

// The static is built on the first call and lives until the program ends, so the reference stays
// valid. The captions go by position: elaboraincassi writes its cells 0 to 6 in this order, and
// RegisterDetailWindow takes captions 5 and 6 for its own columns.
const RegisterSide& registroIncassi()
{
    static const RegisterSide side{
        true,
        "Dalla data di incasso",
        "Alla data di incasso",
        "Il dettaglio degli incassi per cliente verrà visualizzato per le sole fatture "
        "dell'azienda di lavoro",
        {"Incasso", "Fattura", "Data fattura", "Importo", "Cliente", "Incassato",
         "Modalità di incasso"},
        {"Incasso", "Fattura", "Data", "Importo", "Cliente", "Incassato", "Modalità di incasso"},
        records::CounterSlot::FattureEmesse};
    return side;
}

// The leading false sends the fills to the received invoices and the suppliers. The last value is
// the counter slot that bounds the scan of a second company and of the detail window.
const RegisterSide& registroPagamenti()
{
    static const RegisterSide side{
        false,
        "Dalla data di pagamento",
        "Alla data di pagamento",
        "Il dettaglio dei pagamenti per fornitore verrà visualizzato per le sole fatture "
        "dell'azienda di lavoro",
        {"Pagamento", "Fattura", "Data fattura", "Importo", "Fornitore", "Pagato",
         "Modalità di pagamento"},
        {"Pagamento", "Fattura", "Data", "Importo", "Fornitore", "Pagato", "Modalità di pagamento"},
        records::CounterSlot::FattureRicevute};
    return side;
}

// The sum carries no sign for the document type: incassi applies segno to it. The amounts of f2
// are added without a look at its marcatore, so the caller must have tested that first.
double totaleDocumento(const RecFattura& f, const RecFattura2& f2)
{
    double t = 0;
    for (size_t k = 0; k < f.imponibile.size(); ++k)
        t += f.imponibile[k] + f.imposta[k] + f.esente[k];
    for (size_t k = 0; k < f2.imponibile.size(); ++k)
        t += f2.imponibile[k] + f2.imposta[k] + f2.esente[k];
    return t;
}

// Multiplies both the document total and what was paid: a credit note of 100 with 40 paid is
// listed as -100 and -40 and so lowers the totals.
double segno(const RecFattura& f)
{
    return f.notacredito == static_cast<int16_t>(records::TipoFattura::NotaCredito) ? -1 : 1;
}

// Turns ddmmyyyy into yyyymmdd, so that comparing strings compares dates: 05032024 gives 2024, 03,
// 05, that is 20240305. A short text is filled up with blanks, so an empty date becomes eight
// blanks, which sort before any digit.
std::string chiaveData(const std::string& d)
{
    // A date of plain ASCII (every stored date) is cut by bytes; another text by characters.
    if (!vb::isAscii(d)) {
        // The blanks are added before the cut so that at least eight bytes are left; otherwise
        // substr(4, 4) could start past the end of a short text and throw.
        const std::string t = vb::left(d + std::string(8, ' '), 8);
        return t.substr(4, 4) + t.substr(2, 2) + t.substr(0, 2);
    }
    char t[8];
    for (size_t i = 0; i < 8; ++i)
        t[i] = i < d.size() ? d[i] : ' ';
    std::string key(t + 4, 4);
    key.append(t + 2, 2).append(t, 2);
    return key;
}

// One entry for each instalment paid from `dal` to `al`, both included and both in the yyyymmdd
// form of chiaveData. An invoice with two instalments in the period gives two entries, each with
// the whole document total; a deleted one gives none.
std::vector<Incasso> incassi(const RecFattura& f, const RecFattura2& f2, const std::string& dal,
                             const std::string& al, long record)
{
    std::vector<Incasso> out;
    if (f.eliminata != 0)
        return out;
    const double s = segno(f);
    const double totale = s * totaleDocumento(f, f2);
    auto rata = [&](const std::string& data, double pagato) {
        const double a = s * pagato;
        // An instalment with nothing paid is left out whatever its date, so unpaid ones never
        // reach the register.
        if (a == 0)
            return;
        std::string d = chiaveData(data);
        if (dal <= d && d <= al)
            out.push_back({std::move(d), totale, a, record});
    };
    // The first record's instalments go before the second's; the stable sort in elaboraincassi
    // keeps this order for equal dates.
    for (size_t k = 0; k < f.datapagamento.size(); ++k)
        rata(f.datapagamento[k], f.pagato[k]);
    for (size_t k = 0; k < f2.datapagamento.size(); ++k)
        rata(f2.datapagamento[k], f2.pagato[k]);
    return out;
}

// Returns the path of the first archive that failed for a reason other than being missing, or
// empty. The remaining archives are still tried after a failure. The side chooses the extensions
// and which one of `clienti` and `fornitori` is opened.
std::string InvoiceSet::open(vb::Err& err, const vb::Installation& install, int company,
                             bool clientiSide)
{
    auto path = [&](const char* ext) {
        return install.companyFile(company, std::string("ambrelo.") + ext);
    };
    std::string failed;
    // Another company's archives are only read: nothing is created there, and a missing one
    // reads as empty.
    auto apri = [&](auto& archive, const char* ext) {
        if (archive.open(path(ext), vb::Access::Read))
            return;
        // The error of a missing file is dismissed here so that it does not stay pending; the
        // archive stays closed, which leggiFatture and elaboraincassi test with isOpen.
        if (err.code() == vb::ErrorCode::FileNotFound)
            err.dismiss("a missing archive of the other company has no records to list");
        else if (failed.empty())
            failed = path(ext);
    };
    apri(tot, "tot");
    apri(fatture, clientiSide ? "fte" : "ftr");
    apri(seconde, clientiSide ? "f2e" : "f2r");
    if (clientiSide)
        apri(clienti, "cli");
    else
        apri(fornitori, "for");
    return failed;
}

// Closes both master archives although open uses only one of them. It also runs on a set that was
// never opened, as Combo1_Click calls it before its first open.
void InvoiceSet::close()
{
    tot.close();
    fatture.close();
    seconde.close();
    clienti.close();
    fornitori.close();
}

namespace {

// A row of the register before it is written: the instalment and what the grid shows of it.
struct Riga
{
    Incasso incasso;
    std::string numero, datafattura, nome, pagamento;
};

// 20240305 becomes 05/03/2024. A text under eight bytes is returned as it is, since the cuts at 4
// and 6 need the full length.
std::string dataGiornoDa(const std::string& yyyymmdd)
{
    if (yyyymmdd.size() < 8)
        return yyyymmdd;
    return yyyymmdd.substr(6, 2) + "/" + yyyymmdd.substr(4, 2) + "/" + yyyymmdd.substr(0, 4);
}

// The name member of a customer or supplier record (the register's "Cliente" / "Fornitore").
template <class Rec> constexpr auto campoNome()
{
    // The two record types name the member differently. The choice is made at compile time because
    // leggiFatture passes the result as a template argument.
    if constexpr (std::is_same_v<Rec, records::RecCliente>)
        return &records::RecCliente::ragsoc1;
    else
        return &records::RecFornitore::nome;
}

// The collected instalments of invoices 1 .. `count` of one company into `out`; the path of the
// archive that could not be read, or empty. Both invoice archives are read in runs, each
// record decoded into one kept for the pass (only the members the register needs), each
// party's name once.
template <class Rec>
std::string leggiFatture(vb::Archive<RecFattura>& fatture, vb::Archive<RecFattura2>& seconde,
                         vb::Archive<Rec>& masters, long count, const std::string& dal,
                         const std::string& al, const std::array<std::string, 61>& pagamenti,
                         std::vector<Riga>& out)
{
    // A closed archive is no failure here: a second company without invoices simply adds no rows.
    if (!fatture.isOpen())
        return {};
    vb::Beside<RecFattura2, &RecFattura2::marcatore, &RecFattura2::imponibile,
               &RecFattura2::imposta, &RecFattura2::esente, &RecFattura2::datapagamento,
               &RecFattura2::pagato>
        f2(seconde, count);
    // This function is not told how many masters there are, so an open archive gets the largest
    // long as its count and a closed one 0.
    vb::Masters<Rec, campoNome<Rec>()> anagrafiche(masters, masters.isOpen() ? LONG_MAX : 0);
    RecFattura f;
    RecFattura2& second = f2.record();
    bool secondeLette = true;
    const bool read = vb::scan(fatture, 1, count, [&](long n, vb::RecordBytes<RecFattura> b) {
        // Deleted invoices are dropped on their stored bytes, before the cost of decoding and of
        // reading the second record.
        if (b.get<&RecFattura::eliminata>() != 0)
            return true;
        // `f` is reused for each invoice, so a member missing from this list would not be
        // refreshed. The list must cover what incassi, segno, totaleDocumento and the lines below
        // read, `eliminata` included, since incassi tests it again.
        b.into<&RecFattura::numcli, &RecFattura::numero, &RecFattura::dataemissione,
               &RecFattura::datapagamento, &RecFattura::imponibile, &RecFattura::imposta,
               &RecFattura::esente, &RecFattura::pagato, &RecFattura::notacredito,
               &RecFattura::pagamento, &RecFattura::eliminata>(f);
        if (!f2.read(n)) {
            secondeLette = false;
            return false;
        }
        // Must come before incassi, which adds up the amounts and instalments of the second record
        // without looking at its marker.
        if (second.marcatore != records::marcatoreFattura2)
            records::azzeraest(second);
        const std::vector<Incasso> rate = incassi(f, second, dal, al, n);
        // Leaving here spares the name lookup for invoices with no payment in the period.
        if (rate.empty())
            return true;
        const std::string& nome = anagrafiche(f.numcli).*campoNome<Rec>();
        // Tested straight after the lookup, before the name is copied into a row; the path is told
        // after the scan.
        if (anagrafiche.failed())
            return false;
        const std::string pagamento = pagamentoDocumento(f.pagamento, pagamenti);
        const std::string datafattura = dataGiornoDa(f.dataemissione);
        for (const Incasso& i : rate)
            out.push_back({i, f.numero, datafattura, nome, pagamento});
        return true;
    });
    // A callback that stops the scan sets its own sign, `secondeLette` or anagrafiche.failed(), so
    // each of the three archives can be named apart.
    if (!secondeLette)
        return seconde.path();
    if (!read)
        return fatture.path();
    if (anagrafiche.failed())
        return masters.path();
    return {};
}

} // namespace

// Width 0 gives a column the rest of the grid and -1 hides it. Hidden column 7 takes the yyyymmdd
// date and 8 the invoice's record number, as elaboraincassi writes them. Columns 3 and 5 are the
// amounts, aligned right.
RegisterWindow::RegisterWindow(ReportProgram& program, const RegisterSide& side)
    : FrameWindow(program), side_(side), secondo_(program.err())
{
    for (size_t c = 0; c < 7; ++c) {
        static constexpr int larghezze[7] = {1000, 1300, 1000, 1200, 3800, 1200, 0};
        const bool importo = c == 3 || c == 5;
        griglia_[c] = {side_.intestazioni[c], larghezze[c],
                       importo ? forms::Alignment::Right : forms::Alignment::Left};
        static constexpr int pesi[7] = {10, 11, 10, 11, 25, 11, 25};
        stampa_[c] = {side_.stampa[c], pesi[c], importo ? 1 : 0};
    }
    griglia_[7] = {"", -1};
    griglia_[8] = {"", -1};
    collegaPeriodo(text1, program_.install());
    prec.Click = [this] { Combo1_Click(); };
    Combo1.Click = [this] { Combo1_Click(); };
    dettaglio.Click = [this] { dettaglio_Click(); };
    // The second company's archives belong to this window, so they are closed before the program
    // is ended.
    QueryUnload = [this](bool&, forms::UnloadMode) {
        secondo_.close();
        program_.endProgram();
    };
}

std::span<const GridColumn> RegisterWindow::colonne() const
{
    return griglia_;
}

std::span<const ListingColumn> RegisterWindow::colonneStampa() const
{
    return stampa_;
}

// The span points into the member `date_`; an array local to this method would be gone when the
// caller reads it.
std::span<forms::DatePicker* const> RegisterWindow::date()
{
    date_ = {&text1[0], &text1[1]};
    return date_;
}

// The table is the work company's, and its descriptions are used for the second company's invoices
// too.
void RegisterWindow::leggetabelle()
{
    leggipagamenti(app(), program_.companyFile("ambrelo.tab"), descpagamento);
}

// `guardia` stays 0 while the company list is filled, so a click raised by the filling is ignored
// by Combo1_Click; the first fill is then made once, after the payment descriptions are there.
void RegisterWindow::avviata()
{
    leggetabelle();
    elenco.setFixedCols(0);
    guardia = 0;
    amb::program::caricaaziende(Combo1, program_.install(),
                                program_.settings().generale.aziendaprec, program_.company);
    guardia = 1;
    elaboraincassi();
}

// Serves both the tick box and the company list. It acts only when the box is ticked, so the
// setValue(0) below cannot start a fill if it raises a click of its own.
void RegisterWindow::Combo1_Click()
{
    if (guardia == 0 || prec.value() != 1)
        return;
    // The company's code is read from the first three characters of the list's text: a text
    // starting with 012 gives 12.
    const int codice = static_cast<int>(vb::val(vb::left(Combo1.text(), 3)));
    // With no company chosen, or the work company itself, the tick is taken off: otherwise the
    // same invoices would be listed twice.
    if (Combo1.listIndex() < 0 || codice == program_.company) {
        prec.setValue(0);
        return;
    }
    secondo_.close();
    seconda_ = codice;
    // A failure is told at once and the fill still follows, so the grid is brought up to date with
    // what could be opened.
    const std::string failed =
        secondo_.open(program_.err(), program_.install(), seconda_, side_.clienti);
    if (!failed.empty())
        forms::showFileError(app(), program_.err(), failed);
    elaboraincassi();
}

// Gathers the rows of one or two companies, sorts them, then writes them with their total. Rows
// read before a failure are still listed, and the message comes last.
void RegisterWindow::elaboraincassi()
{
    const std::string dal = report::periodKey(text1[0]);
    const std::string al = report::periodKey(text1[1]);
    auto& files = program_.files();
    std::vector<Riga> righe;
    // The count is read again at each fill, as the second company's is: invoices stored by
    // another program since the start are listed too. A counter that cannot be read is told
    // and nothing of the company listed.
    const long count = program_.leggicontatori() ? program_.contatori[0] : 0;
    // The work company comes first in `righe`, so on equal dates its rows stand before the second
    // company's. If it fails, the second is not read.
    std::string failed = side_.clienti ? leggiFatture(files.fte, files.f2e, files.cli, count, dal,
                                                      al, descpagamento, righe)
                                       : leggiFatture(files.ftr, files.f2r, files.forn, count, dal,
                                                      al, descpagamento, righe);
    // A second company whose archives are missing lists nothing of its own.
    if (failed.empty() && prec.value() == 1 && seconda_ >= 0 && secondo_.tot.isOpen()) {
        records::RecContatore c;
        if (secondo_.tot.read(static_cast<long>(side_.contatore), c) == vb::ReadStatus::Failed)
            failed = secondo_.tot.path();
        else
            failed = side_.clienti
                         ? leggiFatture(secondo_.fatture, secondo_.seconde, secondo_.clienti,
                                        c.count, dal, al, descpagamento, righe)
                         : leggiFatture(secondo_.fatture, secondo_.seconde, secondo_.fornitori,
                                        c.count, dal, al, descpagamento, righe);
    }
    // By collection date; the same date keeps the order of the archives. The rows stay where
    // they are: only their places are sorted.
    std::vector<size_t> ordine(righe.size());
    for (size_t k = 0; k < ordine.size(); ++k)
        ordine[k] = k;
    // The keys are yyyymmdd strings, so plain comparison gives date order.
    std::stable_sort(ordine.begin(), ordine.end(), [&](size_t a, size_t b) {
        return righe[a].incasso.data < righe[b].incasso.data;
    });
    beginFill();
    double totale = 0;
    for (const size_t k : ordine) {
        const Riga& x = righe[k];
        // The total row is kept free: a full grid still ends with the total of its rows.
        const int r = nextRow(1);
        if (r < 0)
            break;
        elenco.setTextMatrix(r, 8, std::to_string(x.incasso.record));
        elenco.setTextMatrix(r, 0, dataGiornoDa(x.incasso.data));
        elenco.setTextMatrix(r, 1, x.numero);
        elenco.setTextMatrix(r, 2, x.datafattura);
        elenco.setTextMatrix(r, 3, printing::formimporto(settings(), x.incasso.totale));
        elenco.setTextMatrix(r, 4, x.nome);
        elenco.setTextMatrix(r, 5, printing::formimporto(settings(), x.incasso.incassato));
        elenco.setTextMatrix(r, 6, x.pagamento);
        elenco.setTextMatrix(r, 7, x.incasso.data);
        // Only the amounts paid are totalled. An invoice of 300 paid in 100 and 200 fills two rows
        // that both show 300, so adding column 3 would give 600 where 300 was paid.
        totale += x.incasso.incassato;
    }
    // Needs no test for a full grid, because the loop kept one row free; with no rows it is the
    // first one and shows zero.
    const int t = nextRow();
    elenco.setTextMatrix(t, 0, "Totale");
    elenco.setTextMatrix(t, 5, printing::formimporto(settings(), totale));
    endFill(program_.valori().righeMinime);
    if (!failed.empty())
        forms::showFileError(app(), program_.err(), failed);
}

// The message is only a notice that the detail covers the work company alone; the detail is opened
// after it all the same.
void RegisterWindow::dettaglio_Click()
{
    if (prec.value() == 1)
        app().msgBox(side_.messaggio, forms::MsgStyle::OkOnly | forms::MsgIcon::Critical,
                     "Attenzione");
    if (apriDettaglio)
        apriDettaglio();
}

// Gives no value for a deleted invoice, nor, with `scoperte`, for one whose amount due is not
// above what was paid.
std::optional<ImportiDettaglio> importiDettaglio(const printing::Settings& settings,
                                                 const RecFattura& f, const RecFattura2& f2,
                                                 bool scoperte)
{
    if (f.eliminata != 0)
        return std::nullopt;
    const records::InstalmentSums somme = records::instalmentSums(f, f2);
    ImportiDettaglio d{somme.due, somme.paid};
    // Compared before the sign is applied: for a credit note of 100 with 40 paid the test sees 100
    // and 40, while -100 and -40 would turn the order round and drop it.
    if (scoperte && !printing::amountAbove(settings, d.importo, d.pagato))
        return std::nullopt;
    const double s = segno(f);
    d.importo *= s;
    d.pagato *= s;
    return d;
}

// The seventh grid column is hidden and keeps the master's number; the print has only the six
// visible ones.
RegisterDetailWindow::RegisterDetailWindow(ReportProgram& program, const RegisterSide& side)
    : ReportWindow(program.reportContext(), "ambstcii",
                   side.clienti ? "Registro incassi fatture emesse - dettaglio clienti"
                                : "Registro pagamenti fatture ricevute - dettaglio fornitori"),
      program_(program), side_(side)
{
    const char* nome = side_.clienti ? "Cliente" : "Fornitore";
    const char* modalita = side_.intestazioni[6];
    const char* pagato = side_.intestazioni[5];
    griglia_ = {{{nome, 6100},
                 {"Fattura", 1000},
                 {"Data", 1000},
                 {modalita, 4000},
                 {"Importo", 1000, forms::Alignment::Right},
                 {pagato, 0, forms::Alignment::Right},
                 {"", -1}}};
    stampa_ = {{{nome, 25, 0},
                {"Fattura", 10, 0},
                {"Data", 10, 0},
                {modalita, 30, 0},
                {"Importo", 10, 1},
                {pagato, 10, 1}}};
    Load = [this] { Form_Load(); };
    t_inizio.KeyPress = [this](int& key) { t_inizio_KeyPress(t_fine, key); };
    collegaPeriodo(text1, program_.install());
}

report::ReportWindow::PrintSpec RegisterDetailWindow::printSpec() const
{
    return {stampa_,
            side_.clienti ? "Registro incassi - dettaglio clienti"
                          : "Registro pagamenti - dettaglio fornitori",
            side_.clienti ? "Stampa dettaglio incassi" : "Stampa dettaglio pagamenti",
            "prospetto.pdf"};
}

// The counters read here bound each later run of elabora, which does not read them again. The
// period and filters are set before elabora takes them from the controls.
void RegisterDetailWindow::Form_Load()
{
    loadFrame(griglia_);
    leggipagamenti(app(), program_.companyFile("ambrelo.tab"), descpagamento);
    auto& tot = program_.files().tot;
    records::RecContatore m;
    records::RecContatore f;
    if (tot.read(side_.clienti ? records::CounterSlot::Clienti : records::CounterSlot::Fornitori,
                 m) == vb::ReadStatus::Failed ||
        tot.read(side_.contatore, f) == vb::ReadStatus::Failed)
        forms::showFileError(app(), program_.err(), program_.companyFile("ambrelo.tot"));
    masters_ = m.count;
    fatture_ = f.count;
    report::presetYear(text1[0], text1[1], program_.install());
    t_inizio.setText("");
    t_fine.setText("");
    vis.setValue(0);
    elenco.setFixedCols(0);
    show();
    elabora();
}

// Works in two passes: invoices are collected by master number, then the masters are walked and
// each one with lines gets a block. The period is tested on the registration date, not on the
// payment dates as in the register.
void RegisterDetailWindow::elabora()
{
    const std::string dal = report::periodKey(text1[0]);
    const std::string al = report::periodKey(text1[1]);
    const report::NameRange nomi = report::NameRange::of(t_inizio.text(), t_fine.text());
    const bool scoperte = vis.value() == 1;
    auto& files = program_.files();
    auto& fatture = side_.clienti ? files.fte : files.ftr;
    auto& seconde = side_.clienti ? files.f2e : files.f2r;

    // One pass over the invoices: the lines of each master in archive order.
    struct Linea
    {
        std::string numero, data, pagamento;
        ImportiDettaglio importi;
    };
    std::unordered_map<long, std::vector<Linea>> perMaster;
    std::string failed;
    vb::Masters<RecFattura2> f2(seconde, fatture_);
    if (!vb::scan(fatture, 1, fatture_, [&](long n, vb::RecordBytes<RecFattura> b) {
            // The date is compared as stored with the period's keys, both ends included, so
            // invoices outside the period are not decoded.
            const std::string registrata = b.get<&RecFattura::dataregistrazione>();
            if (registrata < dal || registrata > al)
                return true;
            const RecFattura f = b.record();
            RecFattura2 second;
            if (!secondoRecord(f2, n, second))
                return false;
            const auto d = importiDettaglio(settings(), f, second, scoperte);
            if (!d)
                return true;
            const std::string pagamento = pagamentoDocumento(f.pagamento, descpagamento);
            // An entry is created only once there is a line to keep, so a master found in the map
            // has at least one.
            perMaster[f.numcli].push_back({f.numero, dataGiornoDa(f.dataemissione), pagamento, *d});
            return true;
        }))
        failed = fatture.path();
    else if (f2.failed())
        failed = seconde.path();

    beginFill();
    double totImporto = 0;
    double totPagato = 0;
    // Returns true to go on to the next master, also when this one is skipped, and false when the
    // grid is full, which ends the walk.
    auto blocco = [&](long n, const Anagrafica& a) {
        if (a.eliminato || !nomi.inRange(vb::ucase(vb::trim(a.nome1))))
            return true;
        const auto it = perMaster.find(n);
        if (it == perMaster.end())
            return true;
        const std::vector<Linea>& linee = it->second;
        const int k = static_cast<int>(linee.size());
        // Name, address and town stand beside the first three invoices, so a master with a single
        // invoice shows only its name. The outer trim removes the blank left by an empty postcode.
        const std::array<std::string, 3> testa{a.nome1, a.indirizzo,
                                               vb::trim(vb::trim(a.cap) + " " + a.citta)};
        double importo = 0;
        double pagato = 0;
        for (int i = 0; i < k; ++i) {
            // A block goes in whole with its total and blank row, and the grand total stays.
            const int r = nextRow(k - 1 - i + 3);
            if (r < 0)
                return false;
            const Linea& l = linee[static_cast<size_t>(i)];
            if (i < 3)
                elenco.setTextMatrix(r, 0, testa[static_cast<size_t>(i)]);
            // The master's number is put only on the first row of its block, after a blank.
            if (i == 0)
                elenco.setTextMatrix(r, 6, " " + std::to_string(n));
            elenco.setTextMatrix(r, 1, l.numero);
            elenco.setTextMatrix(r, 2, l.data);
            elenco.setTextMatrix(r, 3, l.pagamento);
            elenco.setTextMatrix(r, 4, printing::formimporto(settings(), l.importi.importo));
            elenco.setTextMatrix(r, 5, printing::formimporto(settings(), l.importi.pagato));
            importo += l.importi.importo;
            pagato += l.importi.pagato;
        }
        // Two rows stay free after this one: the blank row and the grand total.
        const int t = nextRow(2);
        elenco.setTextMatrix(t, 1, "Totale");
        elenco.setTextMatrix(t, 4, printing::formimporto(settings(), importo));
        elenco.setTextMatrix(t, 5, printing::formimporto(settings(), pagato));
        nextRow(1);
        // Added only when the block is complete, so the grand total matches the blocks in the
        // grid.
        totImporto += importo;
        totPagato += pagato;
        return true;
    };
    // After a failed read of the invoices the map may be incomplete, so no block is written and
    // the grand total stays at zero.
    if (failed.empty()) {
        const char* fileMancante =
            side_.clienti
                ? scorrianagrafiche(files.src, files.cli, masters_, "ambrelo.src", "ambrelo.cli",
                                    [&](long n, const records::RecCliente& c) {
                                        // anagrafica brings customers and suppliers to one form,
                                        // so `blocco` serves both sides.
                                        return blocco(n, anagrafica(c));
                                    })
                : scorrianagrafiche(files.srf, files.forn, masters_, "ambrelo.srf", "ambrelo.for",
                                    [&](long n, const records::RecFornitore& f) {
                                        return blocco(n, anagrafica(f));
                                    });
        // The walk gives back just the name of the file that failed, or null; the company's path
        // is added here. Blocks written before the failure stay in the grid.
        if (fileMancante)
            failed = program_.companyFile(fileMancante);
    }
    // Takes the row each block left free, so it is there even when the grid filled up.
    const int t = nextRow();
    elenco.setTextMatrix(t, 0, "Totale complessivo");
    elenco.setTextMatrix(t, 4, printing::formimporto(settings(), totImporto));
    elenco.setTextMatrix(t, 5, printing::formimporto(settings(), totPagato));
    endFill(righeMinime);
    if (!failed.empty())
        forms::showFileError(app(), program_.err(), failed);
}

} // namespace amb::reportprogram
