#pragma once
// The programs that start on the article window's load: the article labels, the article list
// and the sales and purchase statistics. Each is fed its row of one table: its name, its caption
// and its grid's columns (the visible ones, then the hidden ones beyond the width). All four
// read the categories into their category list at the start (the labels also their VAT texts
// and layout); the sort buttons lie over columns 0 to 5 in all four; the fill is each
// program's own.
//
//     const VarianteArticoli& v = variante(ProgrammaArticoli::Elenco);
//     std::span<const report::GridColumn> colonne = v.colonne;

#include "common/report/report_window.h"

#include <array>
#include <span>

namespace amb::reportprogram {

enum class ProgrammaArticoli { Etichette, Elenco, StatisticaVendite, StatisticaAcquisti };

struct VarianteArticoli
{
    const char* programma;                       // the program's name
    const char* caption;                         // the window's caption
    std::span<const report::GridColumn> colonne; // column 5 takes the rest of the width
};

namespace detail {

using report::GridColumn;
inline constexpr auto destra = forms::Alignment::Right;
inline constexpr auto centro = forms::Alignment::Center;

// The labels' and the list's columns with the caption of their choice column ("Copie",
// "Stampa"); the hidden ones the stock (the labels') and the record number.
template <std::size_t N> constexpr std::array<GridColumn, N> colonneArticoli(const char* scelta)
{
    std::array<GridColumn, N> c{{{"Articolo", 2200},
                                 {"Descrizione", 7600},
                                 {"U.M", 600},
                                 {"C.M", 600},
                                 {"Codice a barre", 2100},
                                 {scelta, 0, centro}}};
    for (std::size_t k = 6; k < N; ++k)
        c[k] = {"", -1};
    return c;
}
inline constexpr std::array<GridColumn, 8> colonneEtichette = colonneArticoli<8>("Copie");
inline constexpr std::array<GridColumn, 7> colonneElenco = colonneArticoli<7>("Stampa");
// The statistics' columns with the caption of their quantity column; the hidden ones the sort
// keys of code, description and category, then the record number.
constexpr std::array<GridColumn, 10> colonneStatistica(const char* quantita)
{
    return {{{"Articolo", 2500},
             {"Descrizione", 7800},
             {"C.M", 500},
             {quantita, 1100, destra},
             {"Valore", 1100, destra},
             {"Medio", 0, destra},
             {"", -1},
             {"", -1},
             {"", -1},
             {"", -1}}};
}
inline constexpr std::array<GridColumn, 10> colonneVendite = colonneStatistica("Venduto");
inline constexpr std::array<GridColumn, 10> colonneAcquisti = colonneStatistica("Acquistato");

inline constexpr std::array<VarianteArticoli, 4> varianti{{
    {"ambstme", "Etichette articoli", colonneEtichette},
    {"ambstma", "Elenco articoli", colonneElenco},
    {"ambstmt", "Statistica vendite", colonneVendite},
    {"ambstmq", "Statistica acquisti", colonneAcquisti},
}};

} // namespace detail

constexpr const VarianteArticoli& variante(ProgrammaArticoli p)
{
    return detail::varianti[static_cast<std::size_t>(p)];
}

} // namespace amb::reportprogram
