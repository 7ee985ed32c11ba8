#include "common/docreports/docreports.h"

#include "platform/vb/working_date.h"

namespace amb::docreports {

AmbstosOrdini::AmbstosOrdini(const report::ReportContext& context, const Archivi& archivi,
                             const VarianteReport& variante)
    : DocReport(context, archivi, variante, "ambstos", variante.scadenziario)
{
    stampa_ = stampaScadenziario("Evasione");
    // The number range sits at the right, the date range beside it.
    for (int i = 0; i < 2; ++i) {
        Text1[i].move(13740, 7140 + 300 * i, 975, 285);
        Label1[i].move(11640, 7200 + 300 * i, 2055, 195);
    }
    Label2[0].setCaption("Dalla data");
    Label2[1].setCaption("Alla data");
    Combo2.addItem("Sintetico");
    Combo2.addItem("Analitico");
    Combo2.setForeColor(0x00C00000);
    Load = [this] {
        carica(grigliaScadenziario("Evasione"));
        elabora();
    };
    // From today to the end of its year.
    Activate = [this] {
        attivaSubito(&archivi_.primaattivazione,
                     [this] {
                         intervalloIniziale();
                         const forms::Date oggi =
                             forms::Date::fromVb(vb::today(this->context().install));
                         text2[0].setValue(oggi);
                         text2[1].setValue(forms::Date{oggi.year, 12, 31});
                     },
                     {&Combo2});
    };
    Combo2.Click = ricalcolaSeArmato();
}

void AmbstosOrdini::elabora()
{
    beginFill();
    // The schedule names its lines' articles in the orders' order, a few of the master's: each
    // is read by itself, and of it only its cell's code and description kept.
    riempi(caricascadenze(archivi_.leggi, intervallo(), report::periodKey(text2[0]),
                          report::periodKey(text2[1]), Combo2.listIndex() != 0,
                          fontiCodiceDescrizione(1), settings(), variante_.ancheEliminati));
}

std::span<const report::ListingColumn> AmbstosOrdini::colonneStampa() const
{
    return stampa_;
}

} // namespace amb::docreports
