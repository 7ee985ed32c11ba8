/*
 * Fills a grid with the stock movements of customers or suppliers, as parte_ says, within a period
 * and a range of names. elaboravendite first scans the movements and gathers the wanted ones by
 * party number, then walks the party index and writes one block of rows for each party that has
 * some, so blocks follow the index and not the movements. A block holds either one row per
 * movement or, through raggruppa, one row per article, and ends with a total and an empty row. The
 * first read failure is kept in fallito, holds back the later scans and is shown once the grid is
 * finished.
 */
#include "common/partysales/party_sales.h"

#include "common/printing/number_format.h"
#include "common/records/article.h"
#include "common/records/movement.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/vb/date.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace amb::partysales {

using records::CounterSlot;
using records::RecArticolo;
using records::RecIndice;
using records::RecMovMag;
using report::GridColumn;
using report::ListingColumn;

namespace {

constexpr int keyEnter = 13;

const std::array<GridColumn, 8> grigliaClienti{{{"Cliente", 4555},
                                                {"Data", 1000},
                                                {"Articolo", 5500},
                                                {"Quantità", 1000, forms::Alignment::Right},
                                                {"Prezzo", 1000, forms::Alignment::Right},
                                                {"Totale", 0, forms::Alignment::Right},
                                                {"", -1},
                                                {"", -1}}};
const std::array<GridColumn, 8> grigliaFornitori{{{"Fornitore", 4555},
                                                  {"Data", 1000},
                                                  {"Articolo", 5500},
                                                  {"Quantità", 1000, forms::Alignment::Right},
                                                  {"Prezzo", 1000, forms::Alignment::Right},
                                                  {"Totale", 0, forms::Alignment::Right},
                                                  {"", -1},
                                                  {"", -1}}};
// The six printed columns follow the order of the grid's first six; the grid's last two, the
// record number among them, have no printed counterpart.
const std::array<ListingColumn, 6> stampaClienti{{{"Cliente", 25, 0},
                                                  {"Data", 10, 0},
                                                  {"Articolo", 30, 0},
                                                  {"Quantita'", 10, 2},
                                                  {"Prezzo", 10, 5},
                                                  {"Totale", 10, 1}}};
const std::array<ListingColumn, 6> stampaFornitori{{{"Fornitore", 25, 0},
                                                    {"Data", 10, 0},
                                                    {"Articolo", 30, 0},
                                                    {"Quantita'", 10, 2},
                                                    {"Prezzo", 10, 5},
                                                    {"Totale", 10, 1}}};

// Grid column that carries the party's record number, written on the first row of its block alone,
// next to the name.
constexpr int colonnaRecord = 7;

// A party as the list reads it.
struct Anagrafe
{
    std::string nome;
    bool eliminato = false;
};

} // namespace

// Sums quantity and value by article, in ascending article number as the map keeps them. Each
// movement is rounded before it is added, as in the ungrouped rows: with rounding to two decimals,
// three movements of 1 at 1.004 give 3.00, while rounding the sum would give 3.01.
std::map<long, Somma> raggruppa(const std::vector<Movimento>& movimenti,
                                double (*round)(const printing::Settings&, double),
                                const printing::Settings& settings)
{
    std::map<long, Somma> somme;
    for (const Movimento& m : movimenti) {
        Somma& s = somme[m.articolo];
        s.quantita += m.quantita;
        s.valore += round(settings, m.prezzo * m.quantita);
    }
    // An article whose quantities cancel out, such as 5 and -5, gets no row and its value stays
    // out of the block's total. This also protects the caller, which divides the value by the
    // quantity.
    std::erase_if(somme, [](const auto& kv) { return kv.second.quantita == 0; });
    return somme;
}

PartySales::PartySales(reportprogram::ReportProgram& program, Parte parte)
    : FrameWindow(program), parte_(parte)
{
    const bool fornitori = parte == Parte::Fornitori;
    Label3.setCaption(fornitori ? "Dal fornitore" : "Dal cliente");
    Label4.setCaption(fornitori ? "Al fornitore" : "Al cliente");
    for (forms::Label* l : {&Label1, &Label2, &Label3, &Label4}) {
        l->setTransparent(true);
    }
    t_inizio.KeyPress = [this](int& key) { t_inizio_KeyPress(t_fine, key); };
    // Enter is swallowed in the last name box by zeroing the key, so the control does not process
    // it.
    t_fine.KeyPress = [](int& key) {
        if (key == keyEnter)
            key = 0;
    };
    text1.KeyPress = [this](int i, int& key) { report::periodKeyPress(text1, i, key); };
}

std::span<const GridColumn> PartySales::colonne() const
{
    return parte_ == Parte::Fornitori ? std::span<const GridColumn>(grigliaFornitori)
                                      : std::span<const GridColumn>(grigliaClienti);
}

std::span<const ListingColumn> PartySales::colonneStampa() const
{
    return parte_ == Parte::Fornitori ? std::span<const ListingColumn>(stampaFornitori)
                                      : std::span<const ListingColumn>(stampaClienti);
}

// The span looks into the member date_, so it stays valid after the return; a local array would
// leave it dangling.
std::span<forms::DatePicker* const> PartySales::date()
{
    date_ = {&text1[0], &text1[1]};
    return date_;
}

void PartySales::avviata()
{
    elaboravendite();
    t_inizio.setFocus();
}

// Rebuilds the whole list from the boxes as they stand now. Counters come first, because both
// scans take their upper limit from program_.contatori.
void PartySales::elaboravendite()
{
    beginFill();
    const printing::Settings& st = program_.settings();
    auto& files = program_.files();
    const bool fornitori = parte_ == Parte::Fornitori;
    const report::NameRange nomi = report::NameRange::of(t_inizio.text(), t_fine.text());
    const std::string dal = report::periodKey(text1[0]);
    const std::string al = report::periodKey(text1[1]);
    const bool raggruppa_ = raggr.value() == 1;
    // The movement's tipo that belongs to the chosen side: 0 for suppliers, 1 for customers.
    const int16_t tipo = fornitori ? 0 : 1;
    std::string fallito;
    records::RecContatore articoli;
    if (!program_.leggicontatori())
        fallito = files.tot.path();
    else if (files.tot.read(CounterSlot::Articoli, articoli) == vb::ReadStatus::Failed)
        fallito = files.tot.path();

    // One pass over the movements: the counting ones of each party, in record order.
    std::unordered_map<long, std::vector<Movimento>> perParte;
    // Testing fallito first keeps the scan from running on counters that were not read.
    if (fallito.empty() &&
        !vb::scan(files.mag, 1, program_.contatori[1], [&](long, vb::RecordBytes<RecMovMag> m) {
            if (m.empty() || m.get<&RecMovMag::annullato>() == 1 ||
                m.get<&RecMovMag::progressivi>() != 1 || m.get<&RecMovMag::tipo>() != tipo)
                return;
            // The date compared as stored, made a text only for a movement kept.
            const std::string_view d = m.stored<&RecMovMag::data>();
            // Stored dates have the year first, so comparing them as text follows the calendar.
            // Both ends are included: a movement dated on the first or last day is kept.
            if (d < dal || d > al)
                return;
            // The date is copied into a string of its own, since d is a view and the movement is
            // kept until the second scan.
            perParte[m.get<&RecMovMag::anagrafica>()].push_back(
                {std::string(d), m.get<&RecMovMag::articolo>(), m.get<&RecMovMag::quantita>(),
                 m.get<&RecMovMag::prezzo>()});
        }))
        fallito = files.mag.path();

    vb::Masters<RecArticolo, &RecArticolo::codice, &RecArticolo::descrizione> anagraficaArticoli(
        files.art, articoli.count);
    // Each article's text made on its first row and kept by number: its record is decoded
    // then, into one record the next article's overwrites.
    std::vector<std::optional<std::string>> testi(
        static_cast<size_t>(std::max<long>(articoli.count, 0)) + 1);
    // Returned for an article number outside 1 to the count. It has to be a named object, because
    // the lambda returns a reference and a temporary would be gone by then.
    const std::string nessuno;
    auto testoArticolo = [&](long n) -> const std::string& {
        if (n < 1 || n > articoli.count)
            return nessuno;
        // The vector has one entry more than there are articles, so the number is the index: with
        // 3 articles, entries 1 to 3 are used and 0 is not.
        std::optional<std::string>& t = testi[static_cast<size_t>(n)];
        if (!t) {
            const RecArticolo& a = anagraficaArticoli.once(n);
            t = vb::trim(a.codice) + " " + a.descrizione;
        }
        return *t;
    };
    vb::Masters<records::RecCliente, &records::RecCliente::ragsoc1, &records::RecCliente::eliminato>
        clienti(files.cli);
    vb::Masters<records::RecFornitore, &records::RecFornitore::nome,
                &records::RecFornitore::eliminato>
        fornitoriLetti(files.forn);
    // Each party's name and mark taken at once: its record decoded into one the next overwrites.
    auto leggi = [&](long n) {
        if (fornitori) {
            const records::RecFornitore& f = fornitoriLetti.once(n);
            return Anagrafe{f.nome, f.eliminato != 0};
        }
        const records::RecCliente& c = clienti.once(n);
        return Anagrafe{c.ragsoc1, c.eliminato != 0};
    };
    auto anagraficaFallita = [&] { return fornitori ? fornitoriLetti.failed() : clienti.failed(); };

    bool pieno = false;
    auto& indice = fornitori ? files.srf : files.src;
    // The callback's result tells the scan whether to go on: true passes to the next index entry,
    // false stops.
    if (fallito.empty() &&
        !vb::scan(indice, 1, program_.contatori[0], [&](long, vb::RecordBytes<RecIndice> e) {
            const long n = e.get<&RecIndice::numrec>();
            const auto trovati = perParte.find(n);
            // Parties without a kept movement are passed over before their record is read, which
            // limits the reads to those that may be listed.
            if (n < 1 || trovati == perParte.end())
                return true;
            const Anagrafe a = leggi(n);
            // Checked before the name and the deleted mark are used, since after a failed read
            // they mean nothing.
            if (anagraficaFallita()) {
                fallito = fornitori ? files.forn.path() : files.cli.path();
                return false;
            }
            if (a.eliminato || !nomi.inRange(a.nome))
                return true;
            double totale = 0;
            bool primo = true;
            // Takes the next grid row for the block and puts name and record number on the first
            // one. It returns -1 when there is no room and sets pieno, which ends the row loop and
            // then the index scan.
            auto riga = [&]() {
                // The block's total row and the empty row after it are kept free.
                const int r = nextRow(2);
                if (r < 0) {
                    pieno = true;
                    return -1;
                }
                if (primo) {
                    elenco.setTextMatrix(r, 0, a.nome);
                    elenco.setTextMatrix(r, colonnaRecord, " " + std::to_string(n));
                    primo = false;
                }
                return r;
            };
            if (!raggruppa_) {
                for (const Movimento& m : trovati->second) {
                    const int r = riga();
                    if (r < 0)
                        break;
                    // The rounded value is both shown and added up, so the total equals the sum of
                    // the amounts on the rows.
                    const double v = printing::arrotimporto(st, m.prezzo * m.quantita);
                    elenco.setTextMatrix(r, 1, vb::shownFromYmd(m.data));
                    elenco.setTextMatrix(r, 2, testoArticolo(m.articolo));
                    elenco.setTextMatrix(r, 3, printing::formquantita(st, m.quantita));
                    elenco.setTextMatrix(r, 4, printing::formprezzo(st, m.prezzo));
                    elenco.setTextMatrix(r, 5, printing::formimporto(st, v));
                    totale += v;
                }
            } else {
                // Grouped rows leave the date column unwritten, as one row may cover several days.
                for (const auto& [articolo, s] :
                     raggruppa(trovati->second, &printing::arrotimporto, st)) {
                    const int r = riga();
                    if (r < 0)
                        break;
                    elenco.setTextMatrix(r, 2, testoArticolo(articolo));
                    elenco.setTextMatrix(r, 3, printing::formquantita(st, s.quantita));
                    // The price shown is the average weighted by quantity: 2 at 10 and 3 at 5 make
                    // 35 over 5 pieces, so 7.
                    elenco.setTextMatrix(r, 4, printing::formimporto(st, s.valore / s.quantita));
                    elenco.setTextMatrix(r, 5, printing::formimporto(st, s.valore));
                    totale += s.valore;
                }
            }
            // No total for a party that got no row, either because the grid was full or because
            // all its articles cancelled out. The row number needs no check here: riga left two
            // rows free, one for the total and one for the empty line.
            if (!primo) {
                const int r = nextRow();
                elenco.setTextMatrix(r, 2, "Totale");
                elenco.setTextMatrix(r, 5, printing::formimporto(st, totale));
                nextRow();
            }
            return !pieno;
        }))
        fallito = indice.path();
    // An unreadable article does not stop the list; it is reported at the end, and only if nothing
    // failed earlier.
    if (fallito.empty() && anagraficaArticoli.failed())
        fallito = files.art.path();
    // Runs after a failure too, so the fill begun above is closed before the message appears.
    endFill(program_.valori().righeMinime);
    if (!fallito.empty())
        forms::showFileError(app(), program_.err(), fallito);
}

} // namespace amb::partysales
