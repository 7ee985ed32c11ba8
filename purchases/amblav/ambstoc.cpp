/*
 * Lists the processing entries overdue at a chosen day, on the grid and in print. The window reads
 * the range, the day and the summary or detail choice, and `caricalavscadute` turns them into
 * finished text lines without touching the window. It gathers the 200 records of an entry in one
 * buffer, decides on the entry as a whole and only then adds its lines. A failed read ends the
 * list but keeps the lines found so far, so the window can show them before the error.
 */
#include "purchases/amblav/ambstoc.h"

#include "common/printing/number_format.h"
#include "common/records/customer_names.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "purchases/amblav/amblav.h"
#include "purchases/amblav/program.h"

#include <algorithm>

namespace amblav {

using amb::records::CounterSlot;
using amb::records::RecRigaOrd;

namespace {

// The positions match `RigaScaduta::celle`: eight titled columns, then two untitled ones that take
// the record number and the entry number. A column added here needs the array size and the copying
// loop in `elabora` changed with it.
constexpr amb::report::GridColumn colonne[] = {
    {"Lavoro", 1000},
    {"Data", 1000},
    {"Evasione", 1000},
    {"Descrizione", 2900},
    {"Cliente", 2900},
    {"Articolo", 3145},
    {"Quantità", 1100, forms::Alignment::Right},
    {"Evaso", 0, forms::Alignment::Right},
    {"", -1},
    {"", -1},
};

constexpr amb::report::ListingColumn colonneStampa[] = {
    {"Numero", 8, 0},   {"Data", 10, 0},     {"Data", 10, 0},     {"Descrizione", 19, 0},
    {"Cliente", 19, 0}, {"Articolo", 23, 0}, {"Quantità", 10, 2}, {"Evaso", 10, 2}};

std::string quantita(const amb::printing::Settings& s, double q)
{
    return q == 0 ? std::string() : amb::printing::formita(s, q, "########0.#0");
}

} // namespace

Scadute caricalavscadute(const ArchiviScadute& a, long da, long finoa, const std::string& giorno,
                         bool analitico, const amb::printing::Settings& settings)
{
    Scadute out;
    constexpr long perEntry = amb::records::recordsPerDocument;
    // A start below 1 becomes 1, because entry 0 would ask for records from -199. A reversed
    // range, such as 5 to 3, gives an empty list and no error.
    da = std::max(da, 1L);
    if (da > finoa)
        return out;
    amb::records::CustomerNames nomi(a.cli);
    vb::Masters<amb::records::RecArticolo, &amb::records::RecArticolo::codice,
                &amb::records::RecArticolo::descrizione>
        articoli(a.art);
    // Summary examines record 1 alone, while the open test below looks at all 200 rows in both
    // modes. An open entry whose first row has no description therefore gets no summary line.
    const int esaminati = analitico ? static_cast<int>(perEntry) : 1;
    std::vector<RecRigaOrd> blocco;
    blocco.reserve(static_cast<size_t>(perEntry));
    // The rows of entry e, once all of them are read: listed when the entry still holds goods.
    const auto elenca = [&](long e) {
        // One row is enough: 10 held with 4 returned leaves the entry open, 10 with 10 does not.
        // Once the entry is open, detail also lists its fully returned rows, since the row filter
        // does not look at `evaso`.
        const bool aperta = std::any_of(blocco.begin(), blocco.end(), [](const RecRigaOrd& r) {
            return r.quantita > r.evaso;
        });
        if (!aperta)
            return true;
        // Records are numbered from 1 through the whole archive: entry 3 has base 400, so its row
        // 5 is record 405.
        const long base = (e - 1) * perEntry;
        bool prima = true;
        for (int k = 1; k <= esaminati; ++k) {
            const RecRigaOrd& r = blocco[static_cast<size_t>(k - 1)];
            // A row due on the reference day is overdue.
            if (vb::trim(r.descrizione).empty() || r.quantita == 0 || r.dataevasione > giorno)
                continue;
            RigaScaduta l;
            l.celle[8] = std::to_string(base + k);
            // The entry's columns go on the first line that passes the filter, not necessarily row
            // 1: with rows 1 and 2 skipped, row 3 carries them, taken from its own record.
            if (prima) {
                prima = false;
                l.celle[9] = std::to_string(e);
                l.celle[0] = r.numero;
                l.celle[1] = vb::shownFromYmd(r.data);
                l.celle[2] = vb::shownFromYmd(r.dataevasione);
                l.celle[3] = r.testo1;
                if (r.cliente >= 1 && r.cliente <= a.clienti)
                    l.celle[4] = vb::left(nomi.name(r.cliente), 40);
                if (nomi.failed()) {
                    out.fallito = a.cli.path();
                    return false;
                }
            }
            if (analitico) {
                if (r.articolo >= 1) {
                    const amb::records::RecArticolo& art = articoli(r.articolo);
                    if (articoli.failed()) {
                        out.fallito = a.art.path();
                        return false;
                    }
                    l.celle[5] = vb::trim(art.codice) + " " + art.descrizione;
                } else {
                    // A row without an article shows its own two texts, the first padded to 40
                    // characters to keep the second in line.
                    l.celle[5] = vb::padRight(r.descrizione, 40) + r.descrizione2;
                }
                l.celle[6] = quantita(settings, r.quantita);
                l.celle[7] = quantita(settings, r.evaso);
            }
            out.righe.push_back(std::move(l));
        }
        return true;
    };
    // The counter moves on once per full block of 200, which relies on the records arriving in
    // order. For entries 2 to 3 the scan asks for records 201 to 600, and the first full block is
    // entry 2, the value of `da`.
    long entry = da;
    const bool letto = vb::scan(a.lav, (da - 1) * perEntry + 1, finoa * perEntry,
                                [&](long, vb::RecordBytes<RecRigaOrd> b) {
                                    RecRigaOrd r;
                                    // Only the fields named here are filled. A field newly used by
                                    // `elenca` must be added to this list, or it would be read at
                                    // its default value.
                                    b.into<&RecRigaOrd::numero, &RecRigaOrd::data,
                                           &RecRigaOrd::cliente, &RecRigaOrd::testo1,
                                           &RecRigaOrd::articolo, &RecRigaOrd::descrizione,
                                           &RecRigaOrd::quantita, &RecRigaOrd::evaso,
                                           &RecRigaOrd::dataevasione,
                                           &RecRigaOrd::descrizione2>(r);
                                    blocco.push_back(std::move(r));
                                    if (static_cast<long>(blocco.size()) < perEntry)
                                        return true;
                                    const bool avanti = elenca(entry++);
                                    blocco.clear();
                                    return avanti;
                                });
    // When `elenca` stopped the scan it has already named the customer or article archive, and
    // that name must not be replaced by the one of the entries.
    if (!letto && out.fallito.empty())
        out.fallito = a.lav.path();
    return out;
}

Ambstoc::Ambstoc(Program& program)
    : ReportWindow(program.reportContext(), "ambstoc", "Lavorazioni scadute"), program_(program)
{
    Label1[0].setCaption("Dalla lavorazione numero");
    Label1[1].setCaption("Alla lavorazione numero");
    Label2.setCaption("Lavorazioni scadute al");
    for (int i = 0; i < 2; ++i)
        text1[i].setMaxLength(15);
    Load = [this] {
        loadFrame(colonne);
        // The order of the two items counts: `elabora` takes index 1 as the detail.
        Combo2.addItem("Sintetico");
        Combo2.addItem("Analitico");
    };
    Activate = [this] { Form_Activate(); };
    Combo2.Click = [this] {
        if (guardia == 1)
            elabora();
    };
    text1.KeyPress = [this](int i, int& key) { Text1_KeyPress(text1, i, key, lavorazioni_); };
    text2.KeyPress = [](int, int& key) {
        if (key == 13)
            key = 0;
    };
    showOnClose(program.amblav());
}

void Ambstoc::Form_Activate()
{
    attivaSubito(&program_.primaattivazione,
                 [this] {
                     // The count read at activation is both the proposed end of the range and the
                     // limit handed to the key handler of the range boxes.
                     lavorazioni_ = program_.files().tot.read(CounterSlot::ContiLavorazione).count;
                     text1[0].setText("1");
                     text1[1].setText(std::to_string(lavorazioni_));
                     text2[0].setValue(forms::Date::fromVb(vb::today(program_.install())));
                 },
                 {&Combo2});
}

void Ambstoc::elabora()
{
    LavFiles& f = program_.files();
    const long da = static_cast<long>(vb::val(rangeValue(text1[0])));
    const long finoa = static_cast<long>(vb::val(rangeValue(text1[1])));
    const ArchiviScadute a{f.arc, f.art, f.cli, f.tot.read(CounterSlot::Clienti).count};
    const Scadute scadute = caricalavscadute(a, da, finoa, amb::report::periodKey(text2[0]),
                                             Combo2.listIndex() == 1, settings());
    beginFill();
    for (const RigaScaduta& l : scadute.righe) {
        // A negative row ends the filling: the remaining lines are dropped, and `endFill` still
        // runs.
        const int r = nextRow();
        if (r < 0)
            break;
        for (int c = 0; c < 10; ++c)
            elenco.setTextMatrix(r, c, l.celle[static_cast<size_t>(c)]);
    }
    endFill();
    // What could not be read is said once the rows read before it are shown.
    if (scadute.fallito == f.arc.path())
        forms::showArchiveError(app(), f.arc);
    else if (scadute.fallito == f.art.path())
        forms::showArchiveError(app(), f.art);
    else if (!scadute.fallito.empty())
        forms::showArchiveError(app(), f.cli);
}

Ambstoc::PrintSpec Ambstoc::printSpec() const
{
    return {colonneStampa, "Lavorazioni scadute", "Stampa lavorazioni scadute",
            "lavorazioniscadute.pdf"};
}

} // namespace amblav
