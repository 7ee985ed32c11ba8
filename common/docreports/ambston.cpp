/*
 * Lists documents as one card per counterparty, for the names between t_inizio and t_fine. In
 * elabora, controparti gives the order of the cards, caricaschedecli files the document lines
 * under their counterparties while the progress bar advances, and riempi shows the rows. The
 * custody variant adds two columns and also takes in deleted documents.
 */
#include "common/docreports/docreports.h"

#include "platform/forms/application.h"

#include <utility>

namespace amb::docreports {

Ambston::Ambston(const report::ReportContext& context, const Archivi& archivi,
                 const VarianteReport& variante)
    : DocReport(context, archivi, variante, "ambston", variante.schedeControparti),
      stampa_{{{variante.controparte, 27, 0},
               {variante.documento, 11, 0},
               {"Data", 13, 0},
               {"Descrizione", 27, 0},
               {"Articolo", 32, 0},
               {variante.quantita, 13, 2},
               {variante.valore, 13, 2}}}
{
    for (int i = 0; i < 2; ++i) {
        Text1[i].setMaxLength(10);
    }
    // Without a text of its own the variant leaves the label's caption as it is.
    if (variante.alSchede)
        Label1[1].setCaption(variante.alSchede);
    Label3[0].setCaption(variante.dalControparte);
    Label3[1].setCaption(variante.alControparte);
    srt.setVisible(false);
    Load = [this] {
        // Custody keeps the customer's record number out of sight in column 8.
        const std::array<report::GridColumn, 9> colonne{{
            {variante_.controparte, 3150},
            {variante_.documento, 900},
            {"Data", 1000},
            {"Descrizione", 3150},
            {"Articolo", 3750},
            {variante_.quantita, 1100, forms::Alignment::Right},
            {variante_.valore, 0, forms::Alignment::Right},
            {"", -1},
            {"", -1},
        }};
        // The count must match the rows of caricaschedecli, which have nine cells for custody and
        // seven otherwise.
        carica(std::span(colonne).first(variante_.custodia ? 9 : 7), false);
    };
    Activate = [this] {
        attivaInAttesa([this] { intervalloIniziale(); },
                       {"Per visualizzare il prospetto selezionare i",
                        variante_.suggerimentoControparti, "'Aggiorna lista'"});
    };
    t_inizio.KeyPress = [this](int& key) { t_inizio_KeyPress(t_fine, key); };
}

void Ambston::elabora()
{
    beginFill();
    // The cards show their grid while the progress bar runs.
    elenco.setVisible(true);
    const long count = contatori_[2].count;
    const std::vector<Controparte> ordine = controparti(count);
    // Asked after controparti has run and before any card is made: a failed reading ends in an
    // empty grid, not in cards for part of the counterparties.
    if (letturaFallita())
        return riempi({});
    if (count >= 1) {
        srt.setMin(1);
        srt.setMax(static_cast<double>(count));
        srt.setVisible(true);
    }
    std::vector<Riga> righe = caricaschedecli(
        archivi_.leggi, intervallo(), ordine, report::NameRange::of(t_inizio.text(), t_fine.text()),
        fonti(), settings(),
        [this](long i) {
            srt.setValue(static_cast<double>(i));
            // Pending events are handled between counterparties, so other handlers can run while
            // the cards are being built. The name range was already taken from the fields and
            // stays the same for the whole run.
            app().doEvents();
        },
        variante_.famiglia, variante_.custodia);
    srt.setVisible(false);
    riempi(std::move(righe));
}

std::span<const report::ListingColumn> Ambston::colonneStampa() const
{
    return stampa_;
}

} // namespace amb::docreports
