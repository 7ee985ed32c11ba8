/*
 * Lists the documents of a number range, either as a summary with one row per document or in
 * detail with a row per line. The two combo boxes choose the filter and the level of detail and
 * keep each other consistent, with guardia holding back their handlers meanwhile. Each accepted
 * choice rebuilds the whole list through elabora.
 */
#include "common/docreports/docreports.h"

namespace amb::docreports {

Ambstoe::Ambstoe(const report::ReportContext& context, const Archivi& archivi,
                 const VarianteReport& variante)
    : DocReport(context, archivi, variante, "ambstoe", variante.elenco),
      stampa_{{{"Numero", 8, 0},
               {"Data", 10, 0},
               {"Descrizione", 22, 0},
               {variante.controparte, 22, 0},
               {"Articolo", 27, 0},
               {variante.quantita, 10, 2},
               {variante.valore, 10, variante.formatoValore(5)}}}
{
    Label1[1].setCaption(variante.alElenco);
    Combo1.setForeColor(0x00C00000);
    Combo2.setForeColor(0x00C00000);
    Load = [this] {
        const std::array<report::GridColumn, 7> colonne{{
            {variante_.documento, 900},
            {"Data", 1000},
            {variante_.descrizioneDocumento, 3000},
            {variante_.controparte, 3000},
            {"Articolo", 3865},
            {variante_.quantita, 1200, forms::Alignment::Right},
            {variante_.valoreElenco ? variante_.valoreElenco : variante_.valore, 0,
             forms::Alignment::Right},
        }};
        carica(colonne);
        guardia = 0;
        for (const char* f : variante_.filtri)
            Combo1.addItem(f);
        Combo2.addItem("Sintetico");
        Combo2.addItem("Analitico");
        elabora();
    };
    Activate = [this] {
        attivaSubito(nullptr, [this] { intervalloIniziale(); }, {&Combo1, &Combo2});
    };
    // A filter is for the lines: choosing one shows them; the summary shows every document.
    Combo1.Click = [this] {
        // Setting the other box's index can raise its Click in turn. With guardia at 0 that nested
        // handler returns at once, so one choice leads to one elabora.
        if (guardia != 1)
            return;
        if (Combo1.listIndex() > 0) {
            guardia = 0;
            Combo2.setListIndex(1);
            guardia = 1;
        }
        elabora();
    };
    Combo2.Click = [this] {
        if (guardia != 1)
            return;
        if (Combo2.listIndex() == 0) {
            guardia = 0;
            Combo1.setListIndex(0);
            guardia = 1;
        }
        elabora();
    };
}

void Ambstoe::elabora()
{
    beginFill();
    // No selection (-1) counts as filter 0, since passaFiltro refuses values other than 0, 1 and 2
    // and the list would come out empty.
    const int filtro = Combo1.listIndex() < 0 ? 0 : Combo1.listIndex();
    const bool analitico = Combo2.listIndex() == 1;
    // For orders the filter is asked of each line: 10 ordered and 4 fulfilled passes filter 1
    // (still to fulfil) but not 2. For the other family it is asked of the whole document, by its
    // chiuso flag.
    riempi(
        variante_.famiglia == Famiglia::Ordini
            ? caricaelencoordini(archivi_.leggi, intervallo(), filtro, analitico, fonti(),
                                 settings())
            : caricaelenco(archivi_.leggi, intervallo(), filtro, analitico, fonti(), settings()));
}

std::span<const report::ListingColumn> Ambstoe::colonneStampa() const
{
    return stampa_;
}

} // namespace amb::docreports
