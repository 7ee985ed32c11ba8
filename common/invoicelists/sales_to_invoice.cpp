/*
 * Lists the delivery notes still to invoice, grouped by customer in name order. elaboradafatturare
 * first scans the register and collects the matching notes under their customer's record number,
 * then walks the name index and writes the rows of the customers that have some. In the detailed
 * view it also reads the body file of a note, where rigaElencata chooses the rows and rigaArticolo
 * turns them into cells and an amount. Two local variables steer the end: fallito holds the path
 * of a file that failed, pieno tells that the grid ran out of rows.
 */
#include "common/invoicelists/sales_to_invoice.h"

#include "common/archives/rows_file.h"
#include "common/invoicelists/parties.h"
#include "common/printing/number_format.h"
#include "common/records/name_index.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"

#include <string_view>
#include <unordered_map>
#include <vector>

namespace amb::invoicelists {

using records::RecDdt;
using report::GridColumn;
using report::ListingColumn;

namespace {

// The grid columns: customer, DDT, date, article, quantity, price, discounts, amount and,
// hidden, the customer's record number.
constexpr int colonnaRecord = 8;

// The fill addresses these columns by number, 0 to 7 and colonnaRecord, so moving one means
// changing the setTextMatrix calls too. The first eight pair with the eight printed columns below.
const std::array<GridColumn, 9> griglia{{{"Cliente", 4000},
                                         {"DDT", 1000},
                                         {"Data", 1000},
                                         {"Articolo", 4200},
                                         {"Quantità", 1000, forms::Alignment::Right},
                                         {"Prezzo", 1000, forms::Alignment::Right},
                                         {"%Sconto", 850},
                                         {"Importo", 0, forms::Alignment::Right},
                                         {"", -1}}};

// The DDT column holds "Estinzione c/d" whole; the article column gives up the characters it
// takes, so that the line keeps its width.
const std::array<ListingColumn, 8> stampaVendite{{{"Cliente", 24, 0},
                                                  {"DDT", 14, 0},
                                                  {"Data", 10, 0},
                                                  {"Articolo", 18, 0},
                                                  {"Quantita'", 10, 2},
                                                  {"Prezzo", 11, 5},
                                                  {"Sconto", 7, 0},
                                                  {"Importo", 13, 1}}};

// The lines of a body row (0-based): code, description, discounts, quantity, price.
constexpr size_t lineaCodice = 2, lineaDescrizione = 3, lineaSconto1 = 5, lineaSconto2 = 6,
                 lineaQuantita = 8, lineaPrezzo = 9;

} // namespace

// The code alone does not list a row: with a code, no description and a quantity of "0" the row is
// left out. A description alone is enough.
bool rigaElencata(const std::array<std::string, 10>& riga)
{
    return !vb::trim(riga[lineaDescrizione]).empty() || vb::val(vb::trim(riga[lineaQuantita])) > 0;
}

// Turns one body row into its shown cells. The amount is kept twice, as a number for the totals
// and as text for the grid, both from the same rounded value, so the totals agree with the lines
// shown.
RigaArticolo rigaArticolo(const printing::Settings& st, const std::array<std::string, 10>& riga)
{
    RigaArticolo out;
    const std::string codice = vb::trim(riga[lineaCodice]);
    const std::string descrizione = vb::trim(riga[lineaDescrizione]);
    out.articolo = codice.empty()       ? descrizione
                   : descrizione.empty() ? codice
                                         : codice + " " + descrizione;
    const double quantita = printing::valnum(vb::trim(riga[lineaQuantita]));
    const double prezzo = printing::valnum(vb::trim(riga[lineaPrezzo]));
    // A row without quantity leaves that cell empty, and its amount is the price alone; 3 pieces
    // at 2.50 start from 7.50.
    if (quantita != 0)
        out.quantita = printing::formita(st, quantita, "########0.#0");
    out.prezzo = printing::formprezzo(st, prezzo);
    const std::string s1 = vb::trim(riga[lineaSconto1]);
    const std::string s2 = vb::trim(riga[lineaSconto2]);
    const double sconto1 = vb::val(s1), sconto2 = vb::val(s2);
    if (sconto1 != 0)
        out.sconto = s1;
    // The plus sign joins two discounts: "10" and "5" show as "10+5", while a second discount
    // alone shows as "5".
    if (sconto1 > 0 && sconto2 > 0)
        out.sconto += "+";
    if (sconto2 > 0)
        out.sconto += s2;
    double importo = prezzo;
    if (quantita != 0)
        importo *= quantita;
    // Rounded before the discounts and again after them. The discounts are thus taken on a rounded
    // amount, and dropping the first rounding could move the result by a cent.
    importo = printing::arrotimporto(st, importo);
    importo = printing::arrotimporto(st, printing::scontato(st, importo, sconto1, sconto2));
    out.importo = importo;
    out.importoMostrato = printing::formimporto(st, importo);
    return out;
}

VenditeDaFatturare::VenditeDaFatturare(reportprogram::ReportProgram& program) : Elenco(program)
{
    imposta(griglia, stampaVendite, {&text1[0], &text1[1]});
    sint[0].setCaption("Visualizza elenco DDT sintetico");
    sint[1].setCaption("Visualizza dettaglio articoli");
    // The short view is chosen before Click is assigned further down, so this preset cannot start
    // a build while the window is still being set up.
    sint[0].setValue(true);
    Label2[0].setCaption("Dalla data");
    Label3[0].setCaption("Alla data");
    Label2[1].setCaption("Dal cliente");
    Label3[1].setCaption("Al cliente");
    sint.Click = [this](int) { elaboradafatturare(); };
    text1.KeyPress = [this](int i, int& key) { report::periodKeyPress(text1, i, key); };
    t_inizio.KeyPress = [this](int& key) { t_inizio_KeyPress(t_fine, key); };
}

void VenditeDaFatturare::avviata()
{
    show();
    // Lets the window handle its pending events, such as drawing itself, before the build takes
    // over.
    app().doEvents();
    elaboradafatturare();
    t_inizio.setFocus();
}

void VenditeDaFatturare::elaboradafatturare()
{
    auto& files = program_.files();
    const printing::Settings& st = program_.settings();
    beginFill(32000);
    // The total is added to only in the detailed view, so after a short list totalecomplessivo()
    // returns 0.
    totale_ = 0;
    const bool dettagliato = dettaglio();
    const report::NameRange nomi = report::NameRange::of(t_inizio.text(), t_fine.text());
    const std::string dadata = report::periodKey(text1[0]);
    const std::string adata = report::periodKey(text1[1]);
    const long clienti = program_.contatori[0];
    const long documenti = program_.contatori[1];
    // Stays empty while all goes well. Once it names a file, the later steps are skipped and the
    // message after the fill uses it.
    std::string fallito;

    // One pass over the register: each customer's DDTs to invoice, in register order, each
    // kept with the members its rows use.
    struct DaFatturare
    {
        int16_t numero;
        bool chiusura;
        float serial;
        double estinzione;
        std::string data;
    };
    // The key is the customer's record number, the same number the name index carries. Notes are
    // appended as the register is read, which keeps them in register order within a customer.
    std::unordered_map<int, std::vector<DaFatturare>> perCliente;
    RecDdt d;
    // This callback always returns true, so a false result from the scan can only come from the
    // register itself.
    if (!vb::scan(files.bol, 1, documenti, [&](long, vb::RecordBytes<RecDdt> b) {
            const std::string_view data = b.stored<&RecDdt::data>();
            // The date is tested on the stored bytes, in year, month, day order, so that records
            // outside the period are dropped before any decoding. An empty dadata excludes
            // nothing.
            if (data < dadata || data > adata)
                return true;
            // Only the members named here are filled in d, which is reused from record to record.
            // A test on a further member must add it to this list or read it from b, as is done
            // for tipo.
            b.into<&RecDdt::numero, &RecDdt::data, &RecDdt::scheda, &RecDdt::serial,
                   &RecDdt::estinzione, &RecDdt::fatturare, &RecDdt::cliente, &RecDdt::fatturato,
                   &RecDdt::eliminato>(d);
            if (d.fatturare == static_cast<int16_t>(records::StatoFatturazione::Fatturare) &&
                d.eliminato == 0 && d.fatturato == 0 && d.scheda >= 0) {
                // A type beginning with 'R' marks the note as a closing one, which is shown and
                // looked up differently below. The emptiness test must come before tipo[0].
                const std::string_view tipo = b.stored<&RecDdt::tipo>();
                perCliente[d.cliente].push_back(
                    {d.numero, !tipo.empty() && tipo[0] == 'R', d.serial, d.estinzione, d.data});
            }
            return true;
        }))
        fallito = files.bol.path();

    const auto pathOf = [this](const std::string& name) { return program_.companyFile(name); };
    Parti anagrafiche(files.cli, files.forn, Lato::Emesse);
    bool pieno = false;
    // The DDT's row, then its article rows in the detailed view; false when the grid is full
    // or a body file is there and cannot be read.
    const auto elencaDdt = [&](const DaFatturare& d, bool primo, int numrec,
                               const std::string& nome, double& totaleCliente) {
        const int r = nextRow();
        if (r < 0)
            return false;
        // Name and record number go on the customer's first row only; the rows of the following
        // notes leave both cells blank.
        if (primo) {
            elenco.setTextMatrix(r, colonnaRecord, std::to_string(numrec));
            elenco.setTextMatrix(r, 0, nome);
        }
        const bool chiusura = d.chiusura;
        elenco.setTextMatrix(r, 1, chiusura ? std::string("Estinzione c/d") : std::to_string(d.numero));
        elenco.setTextMatrix(r, 2, vb::shownFromYmd(d.data));
        // The short view stops here and never opens a body file.
        if (!dettagliato)
            return true;
        vb::Err err;
        // A closing note is looked up by its estinzione value, any other by its number.
        const auto corpo = archives::readDdtBody(err, pathOf, d.serial, chiusura,
                                                 chiusura ? d.estinzione : d.numero, d.data);
        if (!corpo) {
            // A DDT without a body file keeps its row with no articles; one that is there and
            // cannot be read is told.
            vb::clearIfMissing(err);
            if (err) {
                // The local error is let go here because the path in fallito carries the failure
                // to the message after the fill.
                err.dismiss("told below, naming the file");
                fallito = pathOf(archives::goodsFileName(archives::GoodsKind::Ddt, d.serial));
                return false;
            }
            return true;
        }
        // The first listed article shares the row of its note. After that riga is -1, which makes
        // the next listed article ask for a new row; rows that are not listed use none.
        int riga = r;
        for (const auto& cells : corpo->righe) {
            if (!rigaElencata(cells))
                continue;
            if (riga < 0 && (riga = nextRow()) < 0)
                return false;
            const RigaArticolo a = rigaArticolo(st, cells);
            elenco.setTextMatrix(riga, 3, a.articolo);
            elenco.setTextMatrix(riga, 4, a.quantita);
            elenco.setTextMatrix(riga, 5, a.prezzo);
            elenco.setTextMatrix(riga, 6, a.sconto);
            elenco.setTextMatrix(riga, 7, a.importoMostrato);
            totaleCliente += a.importo;
            riga = -1;
        }
        return true;
    };

    // Skipped altogether when the register could not be read, since the collected notes would be
    // incomplete.
    if (fallito.empty() &&
        !vb::scan(files.src, 1, clienti, [&](long, vb::RecordBytes<records::RecIndice> b) {
            const int numrec = b.get<&records::RecIndice::numrec>();
            const auto trovati = perCliente.find(numrec);
            // Most of the work is avoided here: a customer with nothing collected is left before
            // the party's record is looked up.
            if (numrec <= 0 || trovati == perCliente.end())
                return true;
            const std::string nome = vb::trim(anagrafiche.nome(numrec));
            const bool eliminato = anagrafiche.eliminato(numrec);
            // Checked after both lookups and before their results are used, as a failed read would
            // leave the name and the deleted mark without meaning.
            if (anagrafiche.failed()) {
                fallito = files.cli.path();
                return false;
            }
            // A deleted customer, or one outside the chosen names, is passed over together with
            // the notes collected for it.
            if (eliminato || !nomi.inRange(nome))
                return true;
            double totaleCliente = 0;
            bool primo = true;
            for (const DaFatturare& d : trovati->second) {
                if (!elencaDdt(d, primo, numrec, nome, totaleCliente)) {
                    // elencaDdt returns false for two reasons. If no file was named, the cause was
                    // a full grid, which is not reported as an error.
                    pieno = fallito.empty();
                    return false;
                }
                primo = false;
            }
            if (dettagliato) {
                const int r = nextRow();
                if (r < 0) {
                    pieno = true;
                    return false;
                }
                elenco.setTextMatrix(r, 3, "Importo complessivo");
                elenco.setTextMatrix(r, 7, printing::formimporto(st, totaleCliente));
                // Added once the customer's total row has found a place, so the grand total
                // matches the customer totals shown.
                totale_ += totaleCliente;
            }
            // Takes an empty row to separate this customer from the next, in both views.
            if (nextRow() < 0) {
                pieno = true;
                return false;
            }
            return true;
        }) &&
        fallito.empty() && !pieno)
        fallito = files.src.path();

    if (dettagliato) {
        // On a grid already full no row is given, and the grand total is left out.
        const int r = nextRow();
        if (r > 0) {
            elenco.setTextMatrix(r, 0, "Totale complessivo");
            elenco.setTextMatrix(r, 7, printing::formimporto(st, totale_));
        }
    }
    endFill(28);
    if (!fallito.empty())
        forms::showFileError(app(), program_.err(), fallito);
}

} // namespace amb::invoicelists
