#include "common/docreports/docreports.h"

#include "platform/vb/working_date.h"

namespace amb::docreports {

Ambstos::Ambstos(const report::ReportContext& context, const Archivi& archivi,
                 const VarianteReport& variante)
    : DocReport(context, archivi, variante, "ambstos", variante.scadenziario)
{
    Label2.setCaption(variante.etichettaScadenza);
    Label2.setForeColor(0x00FFFFFF);
    Combo2.addItem("Sintetico");
    Combo2.addItem("Analitico");
    Combo2.setForeColor(0x00C00000);
    Load = [this] {
        const std::array<report::GridColumn, 10> colonne{{
            {variante_.documento, 900},
            {"Data", 1000},
            {variante_.descrizioneDocumento, 1900},
            {"Validità", 1000},
            {variante_.controparte, 3400},
            {"Articolo", 3765},
            {"Quantità", 1100, forms::Alignment::Right},
            {"Prezzo", 0, forms::Alignment::Right},
            {"", -1},
            {"", -1},
        }};
        carica(colonne);
        elabora();
    };
    Activate = [this] {
        attivaSubito(&archivi_.primaattivazione,
                     [this] {
                         intervalloIniziale();
                         text2.setValue(forms::Date::fromVb(vb::today(this->context().install)));
                     },
                     {&Combo2});
    };
    Combo2.Click = ricalcolaSeArmato();
}

void Ambstos::elabora()
{
    beginFill();
    riempi(caricascadpreventivi(archivi_.leggi, intervallo(), report::periodKey(text2),
                                Combo2.listIndex() != 0, fonti(), settings()));
}

std::span<const report::ListingColumn> Ambstos::colonneStampa() const
{
    static const std::array<report::ListingColumn, 8> colonne{{{"Numero", 8, 0},
                                                               {"Data", 10, 0},
                                                               {"Descrizione", 19, 0},
                                                               {"validità", 10, 0},
                                                               {"Cliente", 19, 0},
                                                               {"Articolo", 23, 0},
                                                               {"Quantità", 10, 2},
                                                               {"Prezzo", 10, 2}}};
    return colonne;
}

} // namespace amb::docreports
