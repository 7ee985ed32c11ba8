/*
 * Values each document of a number range and closes with a total row. Load reads the VAT rates
 * before the first elabora, because documents with VAT-inclusive prices need them to come to net.
 * The family decides which of the two valuations runs, and Combo1 what it counts.
 */
#include "common/docreports/docreports.h"

namespace amb::docreports {

Ambstov::Ambstov(const report::ReportContext& context, const Archivi& archivi,
                 const VarianteReport& variante)
    : DocReport(context, archivi, variante, "ambstov", variante.valorizzazione),
      stampa_{{{"Numero", 10, 0},
               {"Data", 10, 0},
               {"Descrizione", 23, 0},
               {variante.controparte, 23, 0},
               {"Valore", 10, 1}}}
{
    Combo1.setForeColor(0x00C00000);
    Load = [this] {
        const std::array<report::GridColumn, 9> colonne{{
            {variante_.documento, 1000},
            {"Data", 1000},
            {variante_.descrizioneDocumento, 5500},
            {variante_.controparte, 5500},
            {"Valore", 0, forms::Alignment::Right},
            {"", -1},
            {"", -1},
            {"", -1},
            {"", -1},
        }};
        carica(colonne);
        leggetabpdf();
        guardia = 0;
        for (const char* f : variante_.filtri)
            Combo1.addItem(f);
        elabora();
    };
    Activate = [this] { attivaSubito(nullptr, [this] { intervalloIniziale(); }, {&Combo1}); };
    Combo1.Click = ricalcolaSeArmato();
}

void Ambstov::leggetabpdf()
{
    const archives::CodeTables& t = archivi_.tabelle();
    // Each rate keeps its code as index, so slot 0 is not filled here. At a rate of 22, a
    // VAT-inclusive 122 is valued at 122 / 1.22 = 100.
    for (int c = 1; c <= 12; ++c)
        aliquote_[static_cast<size_t>(c)] = t.vatCodeIssued(c).iva;
}

void Ambstov::elabora()
{
    // The valuations show each document's counterparty and value: no article is read. Their
    // rows are made in the memory of the last computation's.
    beginFill();
    // For 10 ordered at 5 with 4 fulfilled and no discounts, filter 0 gives 50, filter 1 the
    // remaining 30 and filter 2 the fulfilled 20. Documents worth 0 get no row.
    riempi(variante_.famiglia == Famiglia::Ordini
               ? valorizzaordini(archivi_.leggi, intervallo(), Combo1.listIndex(),
                                 fontiControparti(), settings(), &righe_)
               : valorizzapreventivi(archivi_.leggi, intervallo(), Combo1.listIndex(), aliquote_,
                                     fontiControparti(), settings(), &righe_),
           righe_);
}

std::span<const report::ListingColumn> Ambstov::colonneStampa() const
{
    return stampa_;
}

} // namespace amb::docreports
