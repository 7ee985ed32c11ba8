#include "sales/ambmag/ambmag.h"

#include "common/archives/company_use.h"
#include "common/archives/movement_resort.h"
#include "common/docedit/grid_sort.h"
#include "common/docedit/invoice_register.h"
#include "common/docedit/window_behaviour.h"
#include "common/printing/number_format.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/forms/host.h"
#include "platform/forms/record_read.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"
#include "platform/vb/text_into.h"
#include "sales/ambmag/ambmagc.h"
#include "sales/ambmag/ambmagm.h"
#include "sales/ambmag/ambmags.h"
#include "sales/ambmag/program.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ambmag {

using amb::records::CounterSlot;
using amb::records::RecArticolo;
using amb::records::RecMovMag;
using forms::MsgIcon;
using forms::MsgStyle;

namespace {

// An almost empty list still fills the visible grid with blank rows.
constexpr int righeMinime = 26;

amb::docedit::RegisterLayout layoutMagazzino()
{
    amb::docedit::RegisterLayout l{
        "ambmag",
        {0, 0, 14910, 8520},
        "Gestione movimenti di magazzino",
        14850,
        {240, 420, 14475, 5715},
        {240, 6180, 1000, 255},
        // Sort buttons under columns 0 to 6: srx_Click sorts by them.
        {0, 1, 2, 3, 4, -1, -1},
        {240, 6600, 4800, 720},
        {10080, 6600, 4635, 480},
        {},
        {},
        nullptr,
        forms::Rect{12600, 60, 2000, 255},
        // "Carico", "Scarico" on the left, "Riordina", "Aggiorna lista" and "Fine lavoro" on
        // the right, "Cerca" beside the search box.
        {13500, 12240, 10980, 120, 1380, 8580},
        {"Fine lavoro", "Aggiorna lista", "Riordina", "Carico", "Scarico", "Cerca"},
        &amb::records::RecGenerale::vistamagazzino,
        {100, 500}};
    l.search = amb::docedit::RegisterSearch{
        {5400, 7500, 1800, 255}, {7260, 7440, 1200, 315}, "Cerca registrazione"};
    l.buttonTops = {8010, 8010, 8010, 8010, 8010, 7410};
    return l;
}

} // namespace

Ambmag::Ambmag(Program& program)
    : RegisterWindow(
          program.app(),
          {program.settings(), program.aggiornamag, [&program] { program.endProgram(); }},
          layoutMagazzino()),
      Label1(*searchLabel), Text1(*searchBox), program_(program)
{
    xx_versione->setCaption("Dez. U.15.1");
}

void Ambmag::Form_Load()
{
    avviaregistro([this] { return program_.avvia(); }, [this] { return program_.openArchives(); },
                  [this] { impostaelenco(); });
}

void Ambmag::impostaelenco()
{
    static const char* const headers[7] = {
        "Registr.", "Data", "Articolo", "Descrizione articolo", "Movimento", "Carico", "Scarico"};
    static constexpr int widths[6] = {1000, 1000, 1700, 4000, 4000, 1200};
    elenco.setCols(9);
    elenco.setFixedCols(0);
    elenco.setRow(0);
    int used = 0;
    for (int c = 0; c < 7; ++c) {
        elenco.setTextMatrix(0, c, headers[c]);
        const bool right = c == colonnaRegistrazione || c == colonnaCarico || c == colonnaScarico;
        elenco.setColAlignment(c, right ? forms::Alignment::Right : forms::Alignment::Left);
        if (c < 6) {
            elenco.setColWidth(c, widths[c]);
            used += widths[c];
        }
    }
    // Columns 7 and 8 lie out of sight: 8 holds the sort key of the dates.
    elenco.setColWidth(colonnaScarico, elenco.width() - 340 - used);
    for (int c = 7; c <= colonnaDataOrdinata; ++c)
        elenco.setColHidden(c, true);
    amb::docedit::dispostipulsanti(elenco, srx, srx.count());
}

void Ambmag::caricamovimenti()
{
    MagFiles& f = program_.files();
    app().setMousePointer(forms::MousePointer::Hourglass);
    elenco.setRows(1);
    const long count = f.tot.read(CounterSlot::MovimentiMagazzino).count;
    const long articles = f.tot.read(CounterSlot::Articoli).count;
    contati_ = count;
    const long first = primaMostrata(count);
    elenco.setVisible(false);
    // Every registration gets its row: the grid holds the heading and 32,767 rows.
    elenco.setRows(static_cast<int>(std::max<long>(righeMinime, count - first + 2)));
    int r = 0;
    // The movements read in runs; of each article its code and description, taken from the
    // articles' runs on its first movement and kept for the fill (an article's number is at
    // most 32,767).
    struct Articolo
    {
        std::string codice;
        std::string descrizione;
    };
    vb::MasterValues<RecArticolo, Articolo> articoli(f.art, std::clamp(articles, 0L, 32767L));
    const auto mostrato = [](vb::RecordBytes<RecArticolo> bytes) {
        Articolo a;
        vb::textInto<&RecArticolo::codice>(bytes, a.codice);
        vb::textInto<&RecArticolo::descrizione>(bytes, a.descrizione);
        return a;
    };
    // The same few quantities recur: each is formatted once and found again by its bits in a
    // small table, a quantity taking the place of the one whose bits fall on the same slot.
    struct Quantita
    {
        std::uint64_t bits = 0;
        bool fatta = false;
        std::string testo;
    };
    std::array<Quantita, 64> mostrate;
    const auto quantitaMostrata = [&](double q) -> const std::string& {
        const auto bits = std::bit_cast<std::uint64_t>(q);
        Quantita& k = mostrate[(bits * 0x9E3779B97F4A7C15u) >> 58];
        if (!k.fatta || k.bits != bits) {
            k.testo = amb::printing::formita(program_.settings(), q, "#########.#0");
            k.bits = bits;
            k.fatta = true;
        }
        return k.testo;
    };
    // The date's and description's texts for the whole fill; each row's texts go into the
    // grid at once, column by column.
    std::string data;
    std::string descrizione;
    std::array<std::string_view, 9> testi;
    // A movement whose article cannot be read ends the list there, as one that cannot be read.
    const auto elenca = [&](long i, vb::RecordBytes<RecMovMag> m) {
        const bool annullato = m.get<&RecMovMag::annullato>() == 1;
        const Articolo* articolo = nullptr;
        if (!annullato) {
            articolo = &articoli(m.get<&RecMovMag::articolo>(), mostrato);
            if (articoli.failed())
                return false;
        }
        ++r;
        testi.fill({});
        char numero[24];
        testi[colonnaRegistrazione] =
            std::string_view(numero, std::to_chars(numero, numero + sizeof numero, i).ptr);
        if (annullato) {
            testi[colonnaMovimento] = "Movimento annullato";
            elenco.setRowTexts(r, testi);
            return true;
        }
        const Articolo& a = *articolo;
        vb::textInto<&RecMovMag::data>(m, data);
        testi[colonnaDataOrdinata] = data;
        const std::string mostrata = vb::shownFromYmd(data);
        testi[colonnaData] = mostrata;
        testi[2] = a.codice;
        testi[3] = a.descrizione;
        vb::textInto<&RecMovMag::descrizione>(m, descrizione);
        testi[colonnaMovimento] = descrizione;
        const double quantita = m.get<&RecMovMag::quantita>();
        if (quantita != 0)
            testi[m.get<&RecMovMag::tipo>() == 0 ? colonnaCarico : colonnaScarico] =
                quantitaMostrata(quantita);
        elenco.setRowTexts(r, testi);
        return true;
    };
    const bool letto = vb::scan(f.mag, first, count, elenca);
    righepresenti_ = r + 1;
    elenco.setRows(righepresenti_ < righeMinime ? righeMinime : righepresenti_);
    if (visua[1].value() && righepresenti_ > 23)
        elenco.setTopRow(elenco.rows() - 22);
    else
        elenco.setTopRow(1);
    if (program_.settings().generale.duecolori == "1")
        amb::docedit::coloragriglia(elenco, program_.settings().generale);
    elenco.setVisible(true);
    app().setMousePointer(forms::MousePointer::Default);
    // The list stops at a movement, or a movement's article, that cannot be read rather than
    // showing it empty.
    if (!letto)
        forms::showArchiveError(app(), f.mag);
    else if (articoli.failed())
        forms::showArchiveError(app(), f.art);
}

void Ambmag::bottone_Click(int index)
{
    if (riordinando_)
        return;
    switch (index) {
    case bottoneFine:
        program_.endProgram();
        return;
    case bottoneAggiorna:
        caricamovimenti();
        return;
    case bottoneRiordina:
        riordinamag();
        return;
    case bottoneCerca:
        cerca();
        return;
    case bottoneCarico:
    case bottoneScarico:
        program_.primaattivazione = 0;
        hide();
        if (index == bottoneCarico)
            program_.ambmagc().show();
        else
            program_.ambmags().show();
        return;
    default:
        return;
    }
}

void Ambmag::cerca()
{
    const double wanted = vb::val(Text1.text());
    auto refuse = [this](const char* text) {
        app().msgBox(text, MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        Text1.setText("");
        Text1.setFocus();
    };
    if (wanted < 1 || wanted > static_cast<double>(contati_))
        return refuse("Il numero di registrazione cercato non è valido");
    for (int r = 1; r < righepresenti_; ++r) {
        elenco.setRow(r);
        if (vb::val(elenco.textMatrix(r, colonnaRegistrazione)) != wanted)
            continue;
        elenco.setTopRow(r < righepresenti_ - 24 ? r : elenco.rows() - 24);
        return;
    }
    refuse("Il numero di registrazione cercato non è stato trovato");
}

void Ambmag::elenco_Click()
{
    if (riordinando_)
        return;
    const int r = elenco.mouseRow();
    if (r < 1 || r >= elenco.rows())
        return;
    elenco.setCol(colonnaRegistrazione);
    const long n = static_cast<long>(vb::val(elenco.textMatrix(r, colonnaRegistrazione)));
    if (n <= 0)
        return;
    program_.numeromovimento = n;
    RecMovMag m;
    if (!forms::readRecord(app(), program_.files().mag, n, m))
        return;
    if (m.annullato == 1) {
        app().msgBox("Movimento annullato", MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        return;
    }
    program_.primaattivazione = 0;
    hide();
    program_.ambmagm().show();
}

void Ambmag::srx_Click(int index)
{
    if (riordinando_ || index > 4)
        return;
    // The date button sorts by the stored date out of sight, read as a number: cancelled
    // movements, whose date cell is empty, come first.
    const bool byDate = index == colonnaData;
    amb::docedit::riordina(app(), elenco, righepresenti_, byDate ? colonnaDataOrdinata : index,
                           true, program_.settings().generale, -1,
                           byDate ? forms::SortMode::NumericAscending
                                  : forms::SortMode::GenericAscending);
    elenco.setFocus();
}

void Ambmag::mostracomandi(bool visibili)
{
    for (int i = 0; i < bottoniRegistro; ++i)
        bottone[i].setVisible(visibili);
    srt.setVisible(!visibili);
}

void Ambmag::riordinamag()
{
    // The archive is replaced whole: another program holding it open, at this desk or another,
    // would go on with the old one. The company stays alone until the work ends.
    const std::optional<amb::archives::CompanyAlone> alone = program_.companyForWork("al riordino");
    if (!alone)
        return;
    MagFiles& f = program_.files();
    const long n = f.tot.read(CounterSlot::MovimentiMagazzino).count;
    if (app().msgBox("Confermi il riordino?", MsgStyle::YesNo | MsgIcon::Question,
                     "Riordino archivio") != forms::MsgResult::Yes) {
        caricamovimenti();
        return;
    }
    riordinando_ = true;
    app().setMousePointer(forms::MousePointer::Hourglass);
    srt.setMin(1);
    srt.setMax(static_cast<double>(std::max(n, 1L)));
    srt.setValue(1);
    mostracomandi(false);
    f.closeMovements();
    const amb::archives::Resort done = amb::archives::riordinamovimenti(
        f.tot, f.art, program_.companyFile("ambrelo.mag"), program_.companyFile("ambrelo.$$$"),
        [this](long position, long total) {
            if (position <= total)
                srt.setValue(static_cast<double>(position));
            app().doEvents();
        });
    f.openMovements(program_.install(), program_.company);
    riordinando_ = false;
    app().setMousePointer(forms::MousePointer::Default);
    if (done) {
        caricamovimenti();
        mostracomandi(true);
        return;
    }
    mostracomandi(true);
    app().msgBox(amb::docedit::messaggioRiordino(done.stage, done.err),
                 MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
    if (!done.notRestored.empty())
        app().msgBox(
            "Il ripristino dell'archivio dei movimenti non è riuscito: controllare il file " +
                done.notRestored + " con la copia in " + program_.companyFile("ambrelo.$$$"),
            MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
}

} // namespace ambmag
