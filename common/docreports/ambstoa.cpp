/*
 * Lists documents as one card per article, for the articles chosen by code range, description,
 * supplier code and category. Load sets up the grid and the category list. Then elabora reads the
 * article index, takes the filter from the fields, has caricaschedeart gather the document lines
 * by article and hands the rows to riempi. The cards follow the order of the index, not of the
 * article records. The variant gives the headings and, through famiglia and ancheEliminati,
 * decides what the cards add up and whether deleted documents count.
 */
#include "common/docreports/docreports.h"

#include "common/archives/category_table.h"
#include "platform/forms/application.h"
#include "platform/vb/scan.h"

#include <utility>

namespace amb::docreports {

namespace {

// The article cards' grid is lower: it keeps fewer empty rows.
constexpr int righeMinimeArticoli = 26;

} // namespace

Ambstoa::Ambstoa(const report::ReportContext& context, const Archivi& archivi,
                 const VarianteReport& variante)
    : DocReport(context, archivi, variante, "ambstoa", variante.schedeArticoli),
      stampa_{{{"Articolo", 32, 0},
               {variante.documento, 11, 0},
               {"Data", 13, 0},
               {"Descrizione", 27, 0},
               {variante.controparte, 27, 0},
               {variante.quantita, 13, 2},
               {variante.valore, 13, variante.formatoValore(5)}}}
{
    elenco.move(240, 420, 14475, 6015);
    for (int i = 0; i < 2; ++i)
        Text1[i].setMaxLength(10);
    t_inizio.setMaxLength(15);
    t_fine.setMaxLength(15);
    Text3.setMaxLength(40);
    Text.setMaxLength(4);
    static const char* const etichette[5] = {"Dall'articolo", "Descrizione", "All'articolo",
                                             "Categoria merceologica", "Codice fornitore"};
    for (int i = 0; i < 5; ++i) {
        Label4[i].setCaption(etichette[i]);
    }
    srt.setVisible(false);
    // Column 8 carries the article's record number on the first row of a card; caricaschedeart
    // makes rows of nine cells to match this array.
    Load = [this] {
        const std::array<report::GridColumn, 9> colonne{{
            {"Articolo", 3550},
            {variante_.documento, 900},
            {"Data", 1000},
            {"Descrizione", 3250},
            {variante_.controparte, 3250},
            {variante_.quantita, 1100, forms::Alignment::Right},
            {variante_.valore, 0, forms::Alignment::Right},
            {"", -1},
            {"", -1},
        }};
        carica(colonne, false);
        leggecategorie();
    };
    Activate = [this] {
        attivaInAttesa([this] { intervalloIniziale(); },
                       {"Per visualizzare il prospetto selezionare gli",
                        variante_.suggerimentoArticoli, "'Aggiorna lista'"});
    };
    t_inizio.KeyPress = [this](int& key) { t_inizio_KeyPress(t_fine, key); };
}

void Ambstoa::leggecategorie()
{
    vb::Err err;
    const archives::CategoryTable t = archives::CategoryTable::read(
        err, context().install.companyFile(context().company, "ambrelo.tb2"));
    // A table that cannot be read leaves its names blank; the list keeps its positions.
    if (err)
        err.dismiss("a category table that cannot be read leaves the names blank; the list keeps "
                    "its positions");
    Combo0.clear();
    Combo0.addItem("Tutte le categorie");
    // Category n lands at list position n + 1, after the entry for all. FiltroArticoli::accetta
    // adds 1 to the article's category before comparing, so category 3 matches position 4, and
    // position 0 filters nothing.
    for (int n = 0; n < archives::CategoryTable::categories; ++n)
        Combo0.addItem(t.lines[static_cast<size_t>(n)]);
    Combo0.setListIndex(0);
}

void Ambstoa::elabora()
{
    beginFill();
    elenco.setVisible(true);
    // The typed range is cut to the stored documents: with 120 of them, 0 to 500 becomes 1 to 120.
    // With none it becomes 0 to 0 and no document is read.
    const Intervallo r = intervalloSchede(intervallo(), contatori_[1].count);
    const long count = contatori_[0].count;
    std::vector<long> ordine;
    ordine.reserve(static_cast<size_t>(std::max(0L, count)));
    // The index read in runs; an index entry without a record names no article.
    if (!vb::scan(archivi_.sra, 1, count, [&](long, vb::RecordBytes<records::RecIndiceCod> e) {
            const long numero = e.get<&records::RecIndiceCod::record>();
            // The 0 holds the entry's place, so the progress count keeps in step with the index;
            // caricaschedeart counts it, then passes over it.
            ordine.push_back(numero >= 1 ? numero : 0);
        }))
        nonLetto(forms::archiveErrorText(archivi_.sra));
    if (letturaFallita())
        return riempi({}, righeMinimeArticoli);
    if (count >= 1) {
        srt.setMin(1);
        srt.setMax(static_cast<double>(count));
        srt.setVisible(true);
    }
    // A blank code field leaves its end of the range open. The filter is taken before doEvents
    // lets handlers run, so typing during the run does not alter it.
    const FiltroArticoli filtro = FiltroArticoli::of(t_inizio.text(), t_fine.text(), Text.text(),
                                                     Text3.text(), Combo0.listIndex());
    std::vector<Riga> righe = caricaschedeart(
        archivi_.leggi, r, ordine, filtro, fontiUnaVolta(), settings(),
        [this](long i) {
            srt.setValue(static_cast<double>(i));
            app().doEvents();
        },
        variante_.famiglia, variante_.ancheEliminati);
    srt.setVisible(false);
    riempi(std::move(righe), righeMinimeArticoli);
}

std::span<const report::ListingColumn> Ambstoa::colonneStampa() const
{
    return stampa_;
}

} // namespace amb::docreports
