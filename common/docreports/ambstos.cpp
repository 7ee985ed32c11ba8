/*
 * Lists the documents still open whose validity ends by the date in text2, in summary or in
 * detail. Activation sets that date to today, and a choice in Combo2 leads to a new computation.
 */
#include "common/docreports/docreports.h"

#include "platform/vb/working_date.h"

namespace amb::docreports {

Ambstos::Ambstos(const report::ReportContext& context, const Archivi& archivi,
                 const VarianteReport& variante)
    : DocReport(context, archivi, variante, "ambstos", variante.scadenziario)
{
    stampa_ = stampaScadenziario("validità");
    Label2.setCaption(variante.etichettaScadenza);
    Combo2.addItem("Sintetico");
    Combo2.addItem("Analitico");
    Combo2.setForeColor(0x00C00000);
    Load = [this] {
        carica(grigliaScadenziario("Validità"));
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
    // The limit includes its own day. In summary only a document's first record is tested, so a
    // later line that has expired brings the document in only in detail.
    riempi(caricascadpreventivi(archivi_.leggi, intervallo(), report::periodKey(text2),
                                Combo2.listIndex() != 0, fonti(), settings()));
}

std::span<const report::ListingColumn> Ambstos::colonneStampa() const
{
    return stampa_;
}

} // namespace amb::docreports
