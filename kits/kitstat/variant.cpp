/*
 * Builds the three fixed descriptions that make one statistics frame serve customers, suppliers
 * and warehouse sales. Each accessor fills a Variante on its first call and returns that same
 * object afterwards, so callers share it read-only. The customer and supplier variants use the
 * same column tables; the warehouse has its own. The variants hold spans over these tables, whose
 * static storage keeps them valid.
 */
#include "kits/kitstat/variant.h"

namespace amb::kitstat {

namespace {

// Headings repeat, so a column is known only by its position, counted from 0. Inserting or moving
// one means changing the chart indices in both variants that use this table.
constexpr ColonnaGriglia colonneFatturato[] = {
    {"Mese", 8555}, {"Fatturato", 1400}, {"Totale", 1400}, {"Fatturato", 1400}, {"Totale", 0}};
// Quantity, its total, value, its total, then the same four for the comparison: columns 1 to 4 and
// 5 to 8.
constexpr ColonnaGriglia colonneMagazzino[] = {
    {"Mese", 4555},     {"Quantità", 1200}, {"Totale", 1200}, {"Valore", 1200}, {"Totale", 1200},
    {"Quantità", 1200}, {"Totale", 1200},   {"Valore", 1200}, {"Totale", 0}};

constexpr report::ListingColumn stampaFatturato[] = {{"Mese", 35, 0},
                                                     {"Anno in corso", 10, 1},
                                                     {"Totale", 10, 1},
                                                     {"Anno precedente", 10, 1},
                                                     {"Totale", 10, 1}};
// Same column order as the grid table; here (P) marks the comparison half, which the grid headings
// leave unmarked.
constexpr report::ListingColumn stampaMagazzino[] = {
    {"Mese", 10, 0},       {"Quantità", 10, 1},   {"Totale", 10, 1},
    {"Valore", 10, 1},     {"Totale", 12, 1},     {"Quantità (P)", 10, 1},
    {"Totale (P)", 10, 1}, {"Valore (P)", 10, 1}, {"Totale (P)", 12, 1}};

} // namespace

const Variante& fatturatoClienti()
{
    // The initialisers go by position, in the order of Variante's fields. The closing integers are
    // all int, so swapping two still compiles and makes the chart read the wrong column.
    static const Variante v{Tipo::Clienti,
                            "ambkstv1",
                            "Statistica fatturato clienti",
                            "Stampa statistica fatturato clienti",
                            "statisticaclienti.pdf",
                            1320,
                            "Analizza solo i documenti del cliente",
                            "Analizza solo la tipologia di ricavo",
                            "Analizza solo i documenti dell'agente",
                            nullptr,
                            true,
                            colonneFatturato,
                            stampaFatturato,
                            1,
                            3,
                            2,
                            4,
                            2};
    return v;
}

const Variante& fatturatoFornitori()
{
    // The two nulls are the agent and article captions: suppliers have neither filter, nor the
    // region one.
    static const Variante v{Tipo::Fornitori,
                            "ambksta1",
                            "Statistica fatturato fornitori",
                            "Stampa statistica fatturato fornitori",
                            "statisticafornitori.pdf",
                            1260,
                            "Analizza solo i documenti del fornitore",
                            "Analizza solo la tipologia di costo",
                            nullptr,
                            nullptr,
                            false,
                            colonneFatturato,
                            stampaFatturato,
                            1,
                            3,
                            2,
                            4,
                            2};
    return v;
}

const Variante& venditeMagazzino()
{
    // The chart reads value, not quantity: columns 3 and 7 by month, 4 and 8 running. The null is
    // the item filter, and the agent slot carries the product category caption.
    static const Variante v{Tipo::Magazzino,
                            "ambkstm1",
                            "Statistica vendite magazzino",
                            "Stampa statistica vendite magazzino",
                            "statisticavendite.pdf",
                            1200,
                            "Analizza solo le vendite al cliente",
                            nullptr,
                            "Analizza solo la categoria merceologica",
                            "Analizza solo le vendite dell'articolo",
                            true,
                            colonneMagazzino,
                            stampaMagazzino,
                            3,
                            7,
                            4,
                            8,
                            4};
    return v;
}

} // namespace amb::kitstat
