#include "reports/ambbar/ambbar.h"

#include "common/archives/category_table.h"
#include "common/archives/code_tables.h"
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

constexpr int keyEnter = 13;
constexpr int colonnaCopie = 5;
constexpr int colonnaGiacenza = 6;
constexpr int colonnaRecord = 7;
constexpr int tipoBarre = 4;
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
    return vb::trim(vb::str(q));
}

} // namespace

std::vector<std::string> campiBarre(const amb::printing::Settings& settings, const RecArticolo& a,
                                    const amb::labels::VatTexts& iva,
                                    const amb::layouts::LabelLayout& layout)
{
    std::vector<std::string> f = amb::labels::campiArticolo(settings, a, iva, a.categoria, layout);
    f.insert(f.begin() + campoBarre, a.codicebarre);
    return f;
}

std::string nomeCategoria(const Categorie& categorie, const RecArticolo& a)
{
    const double n = vb::val(a.categoria) + 1;
    return n >= 1 && n <= 500 ? categorie[static_cast<size_t>(n)] : std::string();
}

Ambbar::Ambbar(Program& program) : LabelWindow(program, tipoBarre, colonnaCopie, colonnaRecord)
{
    elenco.setHeight(5700);
    forms::TextBox& fornitore = Text.load(1);
    fornitore.move(10300, 6540, 615, 285);
    fornitore.setVisible(true);
    fornitore.setMaxLength(4);
    for (forms::Label* l : {&Label4, &Label5, &Label6, &Label7, &Label8}) {
        l->setForeColor(forms::colorWhite);
        l->setTransparent(true);
    }
    carichi.setForeColor(forms::colorWhite);
    bottone[1].setCaption("Copie = Giacenza");
    bottone[5].setCaption("Nessuno");
    bottone[6].setCaption("Tutti");
    t_inizio.setMaxLength(15);
    t_fine.setMaxLength(15);
    Text3.setMaxLength(40);
    Combo1.setStyle(forms::ComboBox::Style::DropDownList);
    for (int i = 0; i < 6; ++i)
        srx[i].setCaption(i == 2 ? "Riord" : i == 5 ? "" : "Riordina");
    srx.Click = [this](int i) {
        if (i <= 4)
            riordina(i, forms::SortMode::GenericAscending);
        t_inizio.setFocus();
    };
    t_inizio.KeyPress = [this](int& key) { t_inizio_KeyPress(t_fine, key); };
    t_fine.KeyPress = [this](int& key) {
        if (key != keyEnter)
            return;
        key = 0;
        Text3.setFocus();
    };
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
    amb::archives::CodeTables tables;
    const std::string tab = program_.companyFile("ambrelo.tab");
    if (tables.leggitabelle(tab) == amb::archives::CodeTables::ReadStatus::Unreadable)
        forms::showFileError(app(), program_.err(), tab);
    iva_ = amb::labels::testiIva(tables);

    vb::Err err;
    const std::string tb2 = program_.companyFile("ambrelo.tb2");
    const auto table = amb::archives::CategoryTable::read(err, tb2);
    if (table.unreadable)
        forms::showFileError(app(), err, tb2);
    Combo1.clear();
    Combo1.addItem("Tutte le categorie");
    for (size_t n = 1; n < categorie_.size(); ++n) {
        categorie_[n] = table.lines[n - 1];
        Combo1.addItem(categorie_[n]);
    }
    Combo1.setListIndex(0);

    // A missing or short layout takes the kind's defaults, the sheet and the symbol's place
    // included.
    tracciato_ = amb::layouts::readLabelFile(
                     program_.install().programFile(amb::layouts::labelFileName(tipoBarre)),
                     tipoBarre)
                     .layout;
}

void Ambbar::avviata()
{
    leggetabellebarre();
    text2.setValue(forms::Date::fromVb(vb::today(program_.install())));
    disponipulsanti(srx);
    elaboraetichettebarre();
    t_inizio.setFocus();
}

amb::reportprogram::ArticleFilter Ambbar::filtro() const
{
    return amb::reportprogram::ArticleFilter::of(t_inizio.text(), t_fine.text(), Text[1].text(),
                                                 Text3.text(), Combo1.listIndex());
}

void Ambbar::riga(int r, long n, const RecArticolo& a, const std::string& copie,
                  const std::string& giacenza)
{
    elenco.setTextMatrix(r, 0, a.codice);
    elenco.setTextMatrix(r, 1, a.descrizione);
    elenco.setTextMatrix(r, 2, a.um);
    elenco.setTextMatrix(r, 3, nomeCategoria(categorie_, a));
    elenco.setTextMatrix(r, 4, a.codicebarre);
    elenco.setTextMatrix(r, colonnaCopie, copie);
    elenco.setTextMatrix(r, colonnaGiacenza, giacenza);
    elenco.setTextMatrix(r, colonnaRecord, std::to_string(n));
}

void Ambbar::elaboraetichettebarre()
{
    // Articles and receipts stored since the start are listed too.
    program_.leggicontatori();
    beginFill();
    std::string failed;
    if (carichi.value() == 1) {
        elencaCarichi(failed);
    } else {
        amb::reportprogram::elencaArticoli(
            program_.files(), program_.contatori[0], filtro(),
            [&](long n, const RecArticolo& a) {
                const int r = nextRow();
                if (r < 0)
                    return false;
                riga(r, n, a, "1", amb::labels::copieDaGiacenza(a.disponibile));
                return true;
            },
            failed);
    }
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
    const bool letti = vb::scan(
        files.mag, 1, program_.contatori[1], [&](long, vb::RecordBytes<RecMovMag> m) {
            if (m.empty() || m.stored<&RecMovMag::data>() != giorno ||
                m.get<&RecMovMag::tipo>() != 0 || m.get<&RecMovMag::annullato>() != 0)
                return true;
            // A receipt that names no article has no label to print.
            const long n = m.get<&RecMovMag::articolo>();
            if (n < 1 || n > articoli)
                return true;
            const RecArticolo& a = anagrafe(n);
            if (anagrafe.failed())
                return false;
            const int r = nextRow();
            if (r < 0)
                return false;
            const std::string q = numero(m.get<&RecMovMag::quantita>());
            riga(r, n, a, q, q);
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
    text2.setFocus();
}

void Ambbar::copieDaMagazzino()
{
    for (int r = 1; r < righe(); ++r)
        elenco.setTextMatrix(r, colonnaCopie, elenco.textMatrix(r, colonnaGiacenza));
}

void Ambbar::preparaStampa()
{
    nonValidi_.clear();
}

void Ambbar::disponiCampi(amb::layouts::LabelPrint& run)
{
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
    if (program_.files().art.read(record, a) == vb::ReadStatus::Failed) {
        forms::showFileError(app(), program_.err(), program_.files().art.path());
        return {};
    }
    articolo_ = vb::trim(a.codice);
    return campiBarre(program_.settings(), a, iva_, tracciato_);
}

void Ambbar::stampaFinita()
{
    if (nonValidi_.empty())
        return;
    std::string testo = "Codice a barre non valido:";
    for (const std::string& c : nonValidi_)
        testo += "\n" + c;
    app().msgBox(testo, forms::MsgStyle::OkOnly | forms::MsgIcon::Exclamation,
                 "Stampa etichette");
}

} // namespace ambbar
