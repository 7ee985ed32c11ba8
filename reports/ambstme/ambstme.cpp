#include "reports/ambstme/ambstme.h"

#include "common/printing/number_format.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/vb/strings.h"
#include "reports/ambstme/program.h"

namespace ambstme {

using amb::records::RecArticolo;
using amb::report::GridColumn;

namespace {

constexpr int keyEnter = 13;
constexpr int colonnaCopie = 5;
constexpr int colonnaGiacenza = 6;
constexpr int colonnaRecord = 7;
constexpr int tipoArticoli = 3;

const std::array<GridColumn, 8> griglia{{{"Articolo", 2200},
                                         {"Descrizione", 7600},
                                         {"U.M", 600},
                                         {"C.M", 600},
                                         {"Codice a barre", 2100},
                                         {"Copie", 0, forms::Alignment::Center},
                                         {"", -1},
                                         {"", -1}}};

} // namespace

Ambstme::Ambstme(Program& program) : LabelWindow(program, tipoArticoli, colonnaCopie, colonnaRecord)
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
    bottone[1].setCaption("Da giacenza");
    t_inizio.setMaxLength(15);
    t_fine.setMaxLength(15);
    Text3.setMaxLength(40);
    Combo0[0].setStyle(forms::ComboBox::Style::DropDownList);
    for (int i = 0; i < 6; ++i)
        srx[i].setCaption(i == 2 || i == 3 ? "Riord" : i == 5 ? "" : "Riordina");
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
}

std::span<const GridColumn> Ambstme::colonne() const
{
    return griglia;
}

void Ambstme::avviata()
{
    amb::archives::CodeTables tables;
    const std::string tab = program_.companyFile("ambrelo.tab");
    if (tables.leggitabelle(tab) == amb::archives::CodeTables::ReadStatus::Unreadable)
        forms::showFileError(app(), program_.err(), tab);
    iva_ = amb::labels::testiIva(tables);
    categorie_ = amb::reportprogram::leggecategorieart(program_, Combo0[0]);
    disponipulsanti(srx);
    elaboraetichetteart();
}

amb::reportprogram::ArticleFilter Ambstme::filtro() const
{
    return amb::reportprogram::ArticleFilter::of(t_inizio.text(), t_fine.text(), Text[1].text(),
                                                 Text3.text(), Combo0[0].listIndex());
}

void Ambstme::elaboraetichetteart()
{
    beginFill();
    std::string failed;
    amb::reportprogram::elencaArticoli(
        program_.files(), program_.contatori[0], filtro(),
        [&](long n, const RecArticolo& a) {
            const int r = nextRow();
            if (r < 0)
                return false;
            elenco.setTextMatrix(r, 0, a.codice);
            elenco.setTextMatrix(r, 1, a.descrizione);
            elenco.setTextMatrix(r, 2, a.um);
            elenco.setTextMatrix(r, 3, amb::reportprogram::nomeCategoria(categorie_, a));
            elenco.setTextMatrix(r, 4, a.codicebarre);
            elenco.setTextMatrix(r, colonnaCopie, "1");
            elenco.setTextMatrix(r, colonnaGiacenza, amb::labels::copieDaGiacenza(a.disponibile));
            elenco.setTextMatrix(r, colonnaRecord, std::to_string(n));
            return true;
        },
        failed);
    endFill(program_.valori().righeMinime);
    if (!failed.empty())
        forms::showFileError(app(), program_.err(), failed);
}

void Ambstme::copieDaMagazzino()
{
    for (int r = 1; r < righe(); ++r)
        elenco.setTextMatrix(r, colonnaCopie, elenco.textMatrix(r, colonnaGiacenza));
}

void Ambstme::preparaStampa()
{
    layout_ =
        amb::layouts::readLabelFile(
            program_.install().programFile(amb::layouts::labelFileName(tipoArticoli)), tipoArticoli)
            .layout;
}

std::vector<std::string> Ambstme::campi(long record)
{
    // The article as the archive holds it now, not as the list shows it.
    RecArticolo a;
    if (program_.files().art.read(record, a) == vb::ReadStatus::Failed)
        return {};
    return amb::labels::campiArticolo(program_.settings(), a, iva_,
                                      amb::reportprogram::nomeCategoria(categorie_, a), layout_);
}

} // namespace ambstme
