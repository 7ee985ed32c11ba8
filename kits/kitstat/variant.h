#pragma once
// What tells the three statistics programs apart: what they compare, their captions and
// filters, the grid's columns, the columns the chart reads and the printout's columns, titles
// and PDF file. The frame (Statistica) and the computations take one of these.

#include "common/report/listing_print.h"
#include "kits/kitstat/monthly.h"

#include <span>

namespace amb::kitstat {

// One column of the grid: heading and width (0: the rest of the grid's width).
struct ColonnaGriglia
{
    const char* titolo;
    int larghezza;
};

struct Variante
{
    Tipo tipo;
    const char* programma; // the form's name
    const char* titolo;    // window caption and report title
    const char* domanda;   // title of the printer question
    const char* filePdf;   // the PDF's file name, lower case
    int grigliaLeft;       // Left of the chart frame
    const char* nomi;      // caption of the name filter
    const char* rica;      // caption of the item filter, null when there is none
    const char* age;       // caption of the agent or category filter, null when none
    const char* arti;      // caption of the article filter, null when none
    bool regioni;          // the region filter
    std::span<const ColonnaGriglia> colonne;
    std::span<const report::ListingColumn> stampa;
    // Grid columns the chart reads: monthly current, monthly comparison, running current,
    // running comparison.
    int mensile, mensileConfronto, progressivo, progressivoConfronto;
    // The number of series: 2 (amount), 4 (quantity and value); the second half belongs to
    // the comparison company.
    int serie;
};

const Variante& fatturatoClienti();   // ambkstv1
const Variante& fatturatoFornitori(); // ambksta1
const Variante& venditeMagazzino();   // ambkstm1

} // namespace amb::kitstat
