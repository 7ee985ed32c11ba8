/*
 * Builds the filter boxes and sort buttons around an article grid, then fills and totals that
 * grid. At the start avviata loads the category names, places the buttons and runs elabora, which
 * this class leaves to the deriving window. A fill calls comincia once, riga for the articles
 * until it returns false, and chiudi last; the three share the grid and totale_.
 */
#include "common/reportprogram/sold_goods.h"

#include "common/printing/number_format.h"

namespace amb::reportprogram {

using records::RecArticolo;
using report::GridColumn;

namespace {

// The hidden sort keys: code, description, category name; then the record number.
constexpr int chiaveCodice = 6;
constexpr int colonnaRecord = 9;

} // namespace

// colonne needs at least four columns, as the fourth's caption becomes a print heading, and must
// outlive the window: griglia_ is a view of them, not a copy.
SoldGoodsWindow::SoldGoodsWindow(ReportProgram& program, std::span<const GridColumn> colonne,
                                 int spostamento)
    : FrameWindow(program), griglia_(colonne), stampa_{{{"Articolo", 15, 0},
                                                        {"Descrizione", 40, 0},
                                                        {"C.M", 4, 0},
                                                        {colonne[3].titolo, 11, 2},
                                                        {"Valore", 11, 1},
                                                        {"Valore medio", 11, 5}}}
{
    // The grid ends above the sort buttons.
    elenco.move(240, 420, 14475, 5715);
    Combo0[0].setLeft(6540 + spostamento);
    forms::TextBox& fornitore = Text.load(1);
    fornitore.move(7680 + spostamento, 7440, 615, 285);
    fornitore.setVisible(true);
    fornitore.setMaxLength(4);
    filtriarticoli(t_inizio, t_fine, Text3, Combo0[0], srx, 6, chiaveCodice,
                   forms::SortMode::GenericAscending);
}

std::span<const GridColumn> SoldGoodsWindow::colonne() const
{
    return griglia_;
}

std::span<const report::ListingColumn> SoldGoodsWindow::colonneStampa() const
{
    return stampa_;
}

void SoldGoodsWindow::avviata()
{
    // Comes before elabora, because riga takes the category names from categorie_.
    categorie_ = leggecategorieart(program_, Combo0[0]);
    disponipulsanti(srx);
    elabora();
}

ArticleFilter SoldGoodsWindow::filtro() const
{
    return ArticleFilter::of(t_inizio.text(), t_fine.text(), Text[1].text(), Text3.text(),
                             Combo0[0].listIndex());
}

void SoldGoodsWindow::comincia()
{
    beginFill();
    totale_ = 0;
}

bool SoldGoodsWindow::riga(long n, const RecArticolo& a, double quantita, double valore)
{
    if (valore == 0)
        return true;
    const int r = nextRow(1);
    if (r < 0)
        return false;
    const printing::Settings& st = program_.settings();
    const std::string categoria = nomeCategoria(categorie_, a);
    celleArticolo(elenco, r, chiaveCodice, colonnaRecord, n, a, categoria);
    elenco.setTextMatrix(r, 3, printing::formquantita(st, quantita));
    elenco.setTextMatrix(r, 4, printing::formimporto(st, valore));
    // No average when the quantities cancel out.
    if (quantita != 0)
        elenco.setTextMatrix(
            r, 5, printing::formprezzo(st, printing::arrotprezzo(st, valore / quantita)));
    // Added only once the row is written, so an article refused by a full grid is not in the
    // total.
    totale_ += valore;
    return true;
}

void SoldGoodsWindow::chiudi()
{
    // On a full grid the total row is left out, but endFill still closes the fill.
    const int r = nextRow();
    if (r > 0) {
        elenco.setTextMatrix(r, 1, "Valore complessivo");
        elenco.setTextMatrix(r, 4, printing::formimporto(program_.settings(), totale_));
        // Columns 6 to 8 are the sort keys; the filler sorts after a code such as ABC, so the
        // total stays last in an ascending sort.
        for (int c = 6; c <= 8; ++c)
            elenco.setTextMatrix(r, c, "zzzzzz");
    }
    endFill(program_.valori().righeMinime);
}

} // namespace amb::reportprogram
