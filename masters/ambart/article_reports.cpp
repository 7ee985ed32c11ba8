/*
 * Fills and describes for printing two report windows about the article whose record number is in
 * the program's numrecord: its sales by customer and its stock card. On loading, each window
 * presets its dates, sets up the grid and runs elabora, which reads the dates back from the text
 * boxes and lists the result between beginFill and endFill. elabora also stores the article it
 * read in articolo_, from which printSpec later makes the page title. Closing either window shows
 * the ambart window again.
 */
#include "masters/ambart/article_reports.h"

#include "common/printing/number_format.h"
#include "common/report/stock_card_rows.h"
#include "masters/ambart/ambart.h"
#include "masters/ambart/program.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/forms/record_read.h"
#include "platform/vb/strings.h"

#include <array>
#include <map>
#include <unordered_map>

namespace ambart {

using amb::records::CounterSlot;
using amb::records::RecMovMag;
using amb::report::GridColumn;
using amb::report::ListingColumn;

namespace {

// The movements 1 .. count of the register into `out` (an empty one past the end of the file);
// false when one cannot be read (the error in the register's Err).
bool movimenti(ArticleFiles& f, long count, std::vector<RecMovMag>& out)
{
    out.clear();
    // A negative count is raised to 0 first, since converting -1 to size_t would ask for an
    // impossibly large reservation.
    out.reserve(static_cast<size_t>(std::max(count, 0L)));
    RecMovMag m;
    for (long i = 1; i <= count; ++i) {
        if (f.mag.read(i, m) == vb::ReadStatus::Failed)
            return false;
        // A record that is merely not found is added as well, so movement i stays at out[i - 1].
        out.push_back(m);
    }
    return true;
}

std::string pageTitle(const amb::records::RecArticolo& a)
{
    return vb::trim(a.codice) + " " + vb::trim(a.descrizione);
}

} // namespace

// Adds up one article's movements by customer and returns one entry per customer, in ascending
// customer number because the map is sorted by it. Both ends of the period are included. The dates
// are compared as text, so from and to must be in the same form as the movement's date.
std::vector<CustomerSales> venditeArticolo(const std::vector<RecMovMag>& movements, long article,
                                           const std::string& from, const std::string& to,
                                           const std::function<double(double)>& round)
{
    std::map<long, CustomerSales> sums;
    for (const RecMovMag& m : movements) {
        if (m.annullato == 1 || m.data < from || m.data > to || m.articolo != article ||
            m.progressivi != 1 || m.tipo != 1 || m.anagrafica < 1)
            continue;
        CustomerSales& s = sums[m.anagrafica];
        s.cliente = m.anagrafica;
        s.quantita += m.quantita;
        // Each movement is rounded before it is added, so the sum agrees with amounts rounded one
        // by one. If round keeps two decimals, three movements of 1 piece at 0.333 give 0.33 * 3 =
        // 0.99, not 1.00.
        s.importo += round(m.prezzo * m.quantita);
    }
    std::vector<CustomerSales> out;
    for (const auto& [c, s] : sums)
        if (s.quantita != 0)
            out.push_back(s);
    return out;
}

// --- Sales analysis ---

Ambarta::Ambarta(Program& program)
    : ReportWindow(program.reportContext(), "ambarta", "Analisi vendite"), program_(program)
{
    for (forms::Label* l : {&Label2, &Label3}) {
        l->setTransparent(true);
    }
    Load = [this] {
        static const std::array<GridColumn, 4> columns{{{"Cliente", 10500},
                                                        {"Quantità", 1200, forms::Alignment::Right},
                                                        {"Prezzo", 1200, forms::Alignment::Right},
                                                        {"Importo", 0, forms::Alignment::Right}}};
        // The dates must be in the boxes before elabora runs, as it takes its period from them.
        amb::report::presetYear(text1[0], text1[1], program_.install());
        loadFrame(columns);
        elabora();
    };
    QueryUnload = [this](bool&, forms::UnloadMode) { program_.ambart().show(); };
    text1.KeyPress = [this](int i, int& key) { amb::report::periodKeyPress(text1, i, key); };
    amb::report::collegaControllodata(text1);
}

// Lists the article's sales for the period in the boxes, one row per customer and a total. Every
// way out after beginFill passes through endFill, and that includes the read errors.
void Ambarta::elabora()
{
    beginFill();
    const amb::printing::Settings& s = settings();
    ArticleFiles& f = program_.files();
    // The article, its movements and its customers as stored: one that cannot be read is said
    // and nothing is listed from it.
    std::vector<RecMovMag> moves;
    if (!forms::readRecord(app(), f.art, program_.numrecord, articolo_)) {
        endFill();
        return;
    }
    // The register is read again at each run, with the count of that moment.
    if (!movimenti(f, f.tot.read(CounterSlot::MovimentiMagazzino).count, moves)) {
        endFill();
        forms::showArchiveError(app(), f.mag);
        return;
    }
    const std::vector<CustomerSales> sales =
        venditeArticolo(moves, program_.numrecord, amb::report::periodKey(text1[0]),
                        amb::report::periodKey(text1[1]),
                        [&](double x) { return amb::printing::arrotimporto(s, x); });
    double quantity = 0, amount = 0;
    for (const CustomerSales& c : sales) {
        const int r = nextRow();
        // No row is left to give. The sums below grow only after a row is written, so they cover
        // just the customers listed.
        if (r < 0)
            break;
        amb::records::RecCliente cliente; // none for a sale without customer
        if (c.cliente > 0 && f.cli.read(c.cliente, cliente) == vb::ReadStatus::Failed) {
            // Starting the fill again drops the customers already written, so no partial list
            // stays beside the error message.
            beginFill();
            endFill();
            forms::showArchiveError(app(), f.cli);
            return;
        }
        elenco.setTextMatrix(r, 0, cliente.ragsoc1);
        elenco.setTextMatrix(r, 1, amb::printing::formita(s, c.quantita, "########0.#0"));
        // The price is the average over the period: 2 pieces at 10 and 3 at 20 make 80 / 5 = 16.
        elenco.setTextMatrix(r, 2, amb::printing::formimporto(s, c.importo / c.quantita));
        elenco.setTextMatrix(r, 3, amb::printing::formimporto(s, c.importo));
        quantity += c.quantita;
        amount += c.importo;
    }
    if (!sales.empty()) {
        const int r = nextRow();
        if (r >= 0) {
            elenco.setTextMatrix(r, 0, "Totale");
            elenco.setTextMatrix(r, 1, amb::printing::formimporto(s, quantity));
            elenco.setTextMatrix(r, 3, amb::printing::formimporto(s, amount));
        }
    }
    endFill();
}

Ambarta::PrintSpec Ambarta::printSpec() const
{
    static const std::array<ListingColumn, 4> columns{
        {{"Cliente", 40, 0}, {"Quantità", 10, 2}, {"Prezzo", 10, 5}, {"Importo", 10, 1}}};
    return {columns, pageTitle(articolo_), "Stampa analisi vendite", "analisivendite.pdf"};
}

// --- Article card ---

Ambstms::Ambstms(Program& program)
    : ReportWindow(program.reportContext(), "ambstms", "Schede articoli"), program_(program)
{
    elenco.setHeight(5955);
    static const char* const captions[3] = {"Dalla data", "Alla data", "Riporto calcolato dal"};
    for (int i = 0; i < 3; ++i) {
        Label3[i].setCaption(captions[i]);
        Label3[i].setTransparent(true);
    }
    Load = [this] {
        static const std::array<GridColumn, 5> columns{{{"Registr", 800, forms::Alignment::Right},
                                                        {"Data", 1100},
                                                        {"Movimento", 9845},
                                                        {"Carico", 1200, forms::Alignment::Right},
                                                        {"Scarico", 0, forms::Alignment::Right}}};
        // The movement count is taken once, at loading, and elabora reuses it when the dates
        // change; movements added meanwhile are not counted until the window is loaded again.
        movimenti_ = program_.files().tot.read(CounterSlot::MovimentiMagazzino).count;
        amb::report::presetYear(text1[0], text1[1], program_.install());
        // The carry-forward starts out calculated from the first day of the period itself.
        text1[2].setText(text1[0].text());
        loadFrame(columns);
        elabora();
    };
    QueryUnload = [this](bool&, forms::UnloadMode) { program_.ambart().show(); };
    text1.KeyPress = [this](int i, int& key) {
        if (key != 13)
            return;
        // Enter in the first two boxes only moves on to the next one, and setting the key to 0
        // swallows it.
        if (i < 2) {
            key = 0;
            text1[i + 1].setFocus();
            return;
        }
        // Enter in the carry date compares the period as Enter in an end date does.
        amb::report::periodKeyPress(text1, 1, key);
    };
    amb::report::collegaControllodata(text1);
}

// Lists the article's stock card for the period, with the third date as the start of the
// carry-forward. schedeArticoli returns cards keyed by article record number, and only the card of
// the current article is shown.
void Ambstms::elabora()
{
    beginFill();
    ArticleFiles& f = program_.files();
    if (!forms::readRecord(app(), f.art, program_.numrecord, articolo_)) {
        endFill(); // an article that cannot be read is said and has no card
        return;
    }
    const amb::archives::CardPeriod period{amb::report::periodKey(text1[0]),
                                           amb::report::periodKey(text1[1]),
                                           amb::report::periodKey(text1[2])};
    std::unordered_map<long, amb::archives::StockCard> cards;
    const bool read = amb::archives::schedeArticoli(f.mag, movimenti_, period, cards,
                                                    std::max(program_.numrecord, 1L));
    const auto card = cards.find(program_.numrecord);
    // An article without a card leaves the list empty, which is not an error.
    if (card != cards.end())
        for (const amb::report::StockCardRow& row :
             amb::report::righeScheda(settings(), card->second)) {
            const int r = nextRow();
            if (r < 0)
                break;
            for (int c = 0; c < 5; ++c)
                elenco.setTextMatrix(r, c, row[static_cast<size_t>(c)]);
        }
    endFill();
    // Unlike the sales analysis, a failed read keeps the rows obtained so far in the list; the
    // error is shown once the fill is finished.
    if (!read)
        forms::showFileError(app(), program_.err(), f.mag.path());
}

Ambstms::PrintSpec Ambstms::printSpec() const
{
    static const std::array<ListingColumn, 5> columns{{{"Reg.", 6, 0},
                                                       {"Data", 10, 0},
                                                       {"Descrizione movimento", 30, 0},
                                                       {"Carico", 11, 2},
                                                       {"Scarico", 11, 2}}};
    return {columns, pageTitle(articolo_), "Stampa scheda articolo", "schedaarticolo.pdf"};
}

} // namespace ambart
