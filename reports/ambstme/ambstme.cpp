/*
 * Lists the articles that pass the filters and turns a chosen one into the texts of its label.
 * avviata loads the VAT texts and the category names before the first fill, because the fill
 * resolves each category through categorie_ and campi needs both tables. The list and the labels
 * meet only in the record number.
 */
#include "reports/ambstme/ambstme.h"

#include "common/reportprogram/article_variants.h"
#include "platform/forms/application.h"
#include "reports/ambstme/program.h"

namespace ambstme {

using amb::records::RecArticolo;
using amb::report::GridColumn;

namespace {

constexpr int tipoArticoli = 3;

} // namespace

Ambstme::Ambstme(Program& program) : ArticleLabelWindow(program, tipoArticoli)
{
    bottone[1].setCaption("Da giacenza");
    Combo0[0].setStyle(forms::ComboBox::Style::DropDownList);
}

std::span<const GridColumn> Ambstme::colonne() const
{
    return amb::reportprogram::variante(amb::reportprogram::ProgrammaArticoli::Etichette).colonne;
}

void Ambstme::avviata()
{
    iva_ = leggiIva();
    categorie_ = amb::reportprogram::leggecategorieart(program_, Combo0[0]);
    disponiOrdinamento();
    elaboraetichetteart();
}

void Ambstme::elaboraetichetteart()
{
    elencaFiltrati(Combo0[0].listIndex(), [this](const RecArticolo& a) {
        return amb::reportprogram::nomeCategoria(categorie_, a);
    });
}

std::vector<std::string> Ambstme::campi(long record)
{
    // The article as the archive holds it now, not as the list shows it.
    RecArticolo a;
    // An article that can't be read gives an empty vector instead of a label of blank fields.
    if (!leggiArticolo(record, a))
        return {};
    return amb::labels::campiArticolo(program_.settings(), a, iva_,
                                      amb::reportprogram::nomeCategoria(categorie_, a),
                                      tracciatoStampa());
}

} // namespace ambstme
