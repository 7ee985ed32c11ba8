// The table of the programs that share the article window's start, against the captions and
// columns those programs are described with.
#include "common/reportprogram/article_variants.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using amb::reportprogram::ProgrammaArticoli;
using amb::reportprogram::variante;
using forms::Alignment;

// What is compared of a grid column. The caption is a std::string so that EXPECT_EQ compares the
// text, not the address of a literal.
struct Colonna
{
    std::string titolo;
    int larghezza; // 0 the rest of the width
    Alignment allineamento;
};

TEST(ArticleVariants, EachProgramHasItsCaptionAndTheColumnsOverItsSortButtons)
{
    constexpr auto L = Alignment::Left, R = Alignment::Right, C = Alignment::Center;
    struct Case
    {
        ProgrammaArticoli programma;
        const char* nome;
        const char* caption;
        // Counts all the grid's columns, while visibili lists only those with a heading: 8 with
        // six visible leaves two to be checked as hidden.
        size_t colonne;
        std::vector<Colonna> visibili;
    };
    // The two statistics share their layout and differ in the fourth heading, Venduto or
    // Acquistato. The label and list programs differ in the last heading and in having 8 or 7
    // columns.
    const Case cases[] = {
        {ProgrammaArticoli::Etichette,
         "ambstme",
         "Etichette articoli",
         8,
         {{"Articolo", 2200, L},
          {"Descrizione", 7600, L},
          {"U.M", 600, L},
          {"C.M", 600, L},
          {"Codice a barre", 2100, L},
          {"Copie", 0, C}}},
        {ProgrammaArticoli::Elenco,
         "ambstma",
         "Elenco articoli",
         7,
         {{"Articolo", 2200, L},
          {"Descrizione", 7600, L},
          {"U.M", 600, L},
          {"C.M", 600, L},
          {"Codice a barre", 2100, L},
          {"Stampa", 0, C}}},
        {ProgrammaArticoli::StatisticaVendite,
         "ambstmt",
         "Statistica vendite",
         10,
         {{"Articolo", 2500, L},
          {"Descrizione", 7800, L},
          {"C.M", 500, L},
          {"Venduto", 1100, R},
          {"Valore", 1100, R},
          {"Medio", 0, R}}},
        {ProgrammaArticoli::StatisticaAcquisti,
         "ambstmq",
         "Statistica acquisti",
         10,
         {{"Articolo", 2500, L},
          {"Descrizione", 7800, L},
          {"C.M", 500, L},
          {"Acquistato", 1100, R},
          {"Valore", 1100, R},
          {"Medio", 0, R}}},
    };
    for (const Case& c : cases) {
        const auto& v = variante(c.programma);
        SCOPED_TRACE(c.nome);
        EXPECT_STREQ(v.programma, c.nome);
        EXPECT_STREQ(v.caption, c.caption);
        // Has to stop the test on a mismatch, because the loop below indexes v.colonne by the
        // expected columns and would run past the end of a shorter table. The programs after it
        // then go unchecked.
        ASSERT_EQ(v.colonne.size(), c.colonne);
        for (size_t k = 0; k < c.visibili.size(); ++k) {
            EXPECT_EQ(v.colonne[k].titolo, c.visibili[k].titolo) << k;
            EXPECT_EQ(v.colonne[k].larghezza, c.visibili[k].larghezza) << k;
            EXPECT_EQ(v.colonne[k].allineamento, c.visibili[k].allineamento) << k;
        }
        // The columns past the sixth lie beyond the visible width, without a heading.
        for (size_t k = c.visibili.size(); k < v.colonne.size(); ++k) {
            EXPECT_STREQ(v.colonne[k].titolo, "") << k;
            // Strictly below 0, since a width of 0 means the rest of the grid and would show the
            // column.
            EXPECT_LT(v.colonne[k].larghezza, 0) << k;
        }
    }
}

} // namespace
