/*
 * Lists articles, or one day's receipts, with a number of copies each, and prints their barcode
 * labels. `avviata` loads the tables and fills the list; `elaboraetichettebarre` refills it from
 * the filters or from the warehouse movements, as `carichi` says. For a print, `preparaStampa`
 * empties `nonValidi_`, `campi` reads the article again and sets `articolo_`, the callback set by
 * `disponiCampi` draws the symbol or notes the article whose code makes none, and `stampaFinita`
 * names those articles.
 */
#include "reports/ambbar/ambbar.h"

#include "common/archives/category_table.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/vb/numbers.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "reports/ambbar/ambbarre.h"
#include "reports/ambbar/program.h"

#include <algorithm>

namespace ambbar {

using amb::records::RecArticolo;
using amb::records::RecMovMag;
using amb::report::GridColumn;

namespace {

constexpr int tipoBarre = 4;
// Both the element at which `campiBarre` inserts the barcode and the field whose drawing
// `disponiCampi` takes over: the two must stay equal.
constexpr int campoBarre = 4;

const std::array<GridColumn, 8> griglia{{{"Articolo", 2200},
                                         {"Descrizione", 6700},
                                         {"U.M", 600},
                                         {"C.M", 1500},
                                         {"Codice a barre", 2100},
                                         {"Copie", 0, forms::Alignment::Center},
                                         {"", -1},
                                         {"", -1}}};

// A quantity as a plain decimal number with a point: "5", "2.5".
std::string numero(double q)
{
    // `vb::str` leaves a blank where a positive number's sign would stand; the trim drops it.
    return vb::trim(vb::str(q));
}

} // namespace

std::vector<std::string> campiBarre(const amb::printing::Settings& settings, const RecArticolo& a,
                                    const amb::labels::VatTexts& iva,
                                    const amb::layouts::LabelLayout& layout)
{
    std::vector<std::string> f = amb::labels::campiArticolo(settings, a, iva, a.categoria, layout);
    // The insertion moves the later fields up by one: the category, passed as its stored number,
    // goes from element 5 to element 6, and the vector grows from 18 to 19.
    f.insert(f.begin() + campoBarre, a.codicebarre);
    return f;
}

std::string nomeCategoria(const Categorie& categorie, const RecArticolo& a)
{
    // Category 0 is element 1 and category 499 element 500; "-1" gives 0 and so no name. The range
    // is tested on the double, before the cast to an index.
    const double n = vb::val(a.categoria) + 1;
    return n >= 1 && n <= 500 ? categorie[static_cast<size_t>(n)] : std::string();
}

Ambbar::Ambbar(Program& program) : ArticleLabelWindow(program, tipoBarre)
{
    const char* captions[] = {"Fine lavoro",    "Copie = Giacenza", "Stampa", "Imposta",
                              "Aggiorna lista", "Nessuno",          "Tutti"};
    for (int i = 0; i < 7; ++i)
        bottone[i].setCaption(captions[i]);
    Combo1.setStyle(forms::ComboBox::Style::DropDownList);
    t_inizio.GotFocus = [this] { soloCarichi(); };
    t_fine.GotFocus = [this] { soloCarichi(); };
    Text3.GotFocus = [this] { soloCarichi(); };
    Text.GotFocus = [this](int) { soloCarichi(); };
    carichi.Click = [this] { elaboraetichettebarre(); };
}

std::span<const GridColumn> Ambbar::colonne() const
{
    return griglia;
}

void Ambbar::leggetabellebarre()
{
    iva_ = leggiIva();

    vb::Err err;
    const std::string tb2 = program_.companyFile("ambrelo.tb2");
    const auto table = amb::archives::CategoryTable::read(err, tb2);
    if (table.unreadable)
        forms::showFileError(app(), err, tb2);
    Combo1.clear();
    Combo1.addItem("Tutte le categorie");
    // Empty names are added too, so that the combo index equals the element number: item 0 is all
    // the categories, item 500 is category 499.
    for (size_t n = 1; n < categorie_.size(); ++n) {
        categorie_[n] = table.lines[n - 1];
        Combo1.addItem(categorie_[n]);
    }
    Combo1.setListIndex(0);

    // A missing or short layout takes the kind's defaults, the sheet and the symbol's place
    // included.
    const std::string etb = program_.install().programFile(amb::layouts::labelFileName(tipoBarre));
    const amb::layouts::LabelRead layout = amb::layouts::readLabelFile(etb, tipoBarre);
    if (layout.unreadable)
        forms::showFileError(app(), layout.error, etb);
    tracciato_ = layout.layout;
}

void Ambbar::avviata()
{
    // The tables come before the first fill, which needs the category names and the combo's
    // selected index.
    leggetabellebarre();
    text2.setValue(forms::Date::fromVb(vb::today(program_.install())));
    disponiOrdinamento();
    elaboraetichettebarre();
    t_inizio.setFocus();
}

void Ambbar::elaboraetichettebarre()
{
    // Articles and receipts stored since the start are listed too.
    program_.leggicontatori();
    if (carichi.value() != 1) {
        elencaFiltrati(Combo1.listIndex(),
                       [this](const RecArticolo& a) { return nomeCategoria(categorie_, a); });
        return;
    }
    beginFill();
    std::string failed;
    elencaCarichi(failed);
    // The fill is closed before any message is shown, whether or not a read failed.
    endFill(program_.valori().righeMinime);
    if (!failed.empty())
        forms::showFileError(app(), program_.err(), failed);
}

void Ambbar::elencaCarichi(std::string& failed)
{
    auto& files = program_.files();
    const std::string giorno = amb::report::periodKey(text2);
    const long articoli = program_.contatori[0];
    vb::Masters<RecArticolo, &RecArticolo::codice, &RecArticolo::descrizione,
                &RecArticolo::codicebarre, &RecArticolo::um, &RecArticolo::categoria>
        anagrafe(files.art, articoli);
    const bool letti =
        vb::scan(files.mag, 1, program_.contatori[1], [&](long, vb::RecordBytes<RecMovMag> m) {
            // True goes on to the next movement, false stops the scan. The day is compared as the
            // record stores it, 20240315 for 15/03/2024, and only movements of type 0 that are not
            // cancelled pass.
            if (m.empty() || m.stored<&RecMovMag::data>() != giorno ||
                m.get<&RecMovMag::tipo>() != 0 || m.get<&RecMovMag::annullato>() != 0)
                return true;
            // A receipt that names no article has no label to print.
            const long n = m.get<&RecMovMag::articolo>();
            // The bound is the counter just read again: with 2 articles stored, a receipt for
            // article 9 is skipped before the lookup.
            if (n < 1 || n > articoli)
                return true;
            const RecArticolo& a = anagrafe(n);
            // Tested before `a` is used, so a failed read adds no row.
            if (anagrafe.failed())
                return false;
            const int r = nextRow();
            if (r < 0)
                return false;
            const std::string q = numero(m.get<&RecMovMag::quantita>());
            // The quantity goes in twice, as the copies (column 5) and in the column after them: a
            // receipt of 2.5 puts "2.5" in both.
            rigaArticolo(r, n, a, nomeCategoria(categorie_, a), q, q);
            return true;
        });
    if (!letti)
        failed = files.mag.path();
    else if (anagrafe.failed())
        failed = files.art.path();
}

void Ambbar::soloCarichi()
{
    if (carichi.value() != 1)
        return;
    app().msgBox("Non è possibile effettuare questa selezione in quanto è stata abilitata la "
                 "ricerca per carichi giornalieri",
                 forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, "Attenzione");
    // This takes the focus off the filter just entered. `text2` gets no such guard in the
    // constructor, so the message does not come up again.
    text2.setFocus();
}

void Ambbar::preparaStampa()
{
    nonValidi_.clear();
}

void Ambbar::disponiCampi(amb::layouts::LabelPrint& run)
{
    // `articolo_` must already be that of the label being drawn; `campi` sets it. Two copies of
    // one bad code note the article once, and an empty barcode is not noted, since `simbolo`
    // returns true for it.
    run.drawField(campoBarre, [this](const std::string& code) {
        if (simbolo(app().printer(), code))
            return;
        if (std::find(nonValidi_.begin(), nonValidi_.end(), articolo_) == nonValidi_.end())
            nonValidi_.push_back(articolo_);
    });
}

std::vector<std::string> Ambbar::campi(long record)
{
    // The article as the archive holds it now, not as the list shows it.
    RecArticolo a;
    if (!leggiArticolo(record, a))
        return {};
    articolo_ = vb::trim(a.codice);
    return campiBarre(program_.settings(), a, iva_, tracciato_);
}

void Ambbar::stampaFinita()
{
    // The codes stay in `nonValidi_` after the message, until `preparaStampa` clears them for the
    // next print.
    if (nonValidi_.empty())
        return;
    std::string testo = "Codice a barre non valido:";
    for (const std::string& c : nonValidi_)
        testo += "\n" + c;
    app().msgBox(testo, forms::MsgStyle::OkOnly | forms::MsgIcon::Exclamation, "Stampa etichette");
}

} // namespace ambbar
