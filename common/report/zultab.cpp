/*
 * Edits the columns of a printed list by keeping a layout, in per cent of the sheet, and a grid
 * that shows it. Loading reads the layout or takes the default one, then draws the grid; adding or
 * deleting a column changes the layout first and redraws the grid from it. Dragging a border goes
 * the other way, from the grid's widths back to the layout. Both directions use the same sheet
 * width, and the selected column, counted from 1, links a click on the grid to the panel buttons
 * that act on it.
 */
#include "common/report/zultab.h"

#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/forms/typed_work.h"
#include "platform/vb/optional_file.h"

#include <algorithm>

namespace amb::report {

Zultab::Zultab(forms::Application& app, LayoutCatalogue catalogue, forms::Form& owner)
    : forms::Form(app, "zultab", {75, 540, 14910, 8520}, "Imposta forma di stampa del tabulato"),
      catalogo_(std::move(catalogue))
{
    setBorderStyle(forms::BorderStyle::FixedDialog);
    setMaxButton(false);
    bottone[0].setCaption("Esci");
    bottone[1].setCaption("Memorizza");
    forms::pressedLook(bottone, 8010, 8030);
    for (int i = 0; i < 3; ++i)
        frame3d1[i].setBackColor(forms::rgb(97, 146, 222));
    Load = [this] { Form_Load(); };
    // The close box shows the list window as "Esci" does, once the person said so when the
    // columns were changed and not stored.
    forms::closeBoxAsks(*this, [this] { return layout_ != mostrato_; }, [&owner] { owner.show(); });
    // A dragged border is taken at once: the grid tells each change of a width.
    elenco.setAllowUserResizing(true);
    elenco.ColWidthChange = [this](int) { checkcol(); };
    elenco.Click = [this] { elenco_Click(); };
    bottone.Click = [this](int i) {
        if (i == 0)
            unload();
        else
            memorizza();
    };
    aggiungi.Click = [this] {
        // With 15 columns in use, 15 > 14 and the addition is refused.
        if (numcolonne_ > ColumnLayout::colonneMassime - 1) {
            this->app().msgBox("Non è possibile aggiungere altre colonne",
                               forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, "Attenzione");
            return;
        }
        // The add panel must be showing before elenco_Click() runs: that is how it knows to name
        // the clicked column instead of opening the edit panel.
        mostraPannello(2);
        Combo2.setListIndex(0);
        elenco_Click();
    };
    annullaModifica.Click = [this] { mostraPannello(0); };
    annullaAggiunta.Click = [this] { mostraPannello(0); };
    confermaModifica.Click = [this] {
        if (Combo1.listIndex() >= 0) {
            // The widths do not change, so the heading is rewritten alone, without a redraw. List
            // entry 0 is code 1.
            elenco.setTextMatrix(0, colonnasel_ - 1, Combo1.text());
            layout_.cambia(colonnasel_, Combo1.listIndex() + 1);
        }
        mostraPannello(0);
    };
    elimina.Click = [this] {
        // The layout must keep at least one column.
        if (numcolonne_ == 1) {
            this->app().msgBox("Non è possibile eliminare l'unica colonna definita",
                               forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, "Attenzione");
            return;
        }
        if (this->app().msgBox("Confermi l'eliminazione della colonna \"" +
                                   nome(layout_.codice(colonnasel_)) + "\"",
                               forms::MsgStyle::YesNo | forms::MsgIcon::Question,
                               "Attenzione") != forms::MsgResult::Yes)
            return;
        layout_.elimina(colonnasel_);
        mostraPannello(0);
        mostracolonne();
    };
    confermaAggiunta.Click = [this] {
        // When the right-hand option is not chosen, the new column goes to the left of the
        // selected one.
        layout_.aggiungi(colonnasel_, destra.value(), Combo2.listIndex() + 1);
        mostraPannello(0);
        mostracolonne();
    };
}

// Codes count from 1: with five names, code 5 gives the last, and 0 or 6 gives an empty text.
std::string Zultab::nome(int codice) const
{
    return codice >= 1 && codice <= static_cast<int>(catalogo_.nomi.size())
               ? catalogo_.nomi[static_cast<size_t>(codice) - 1]
               : std::string();
}

void Zultab::Form_Load()
{
    centre();
    vb::Err err;
    illeggibile_ = false;
    if (!ColumnLayout::leggi(err, catalogo_.file, layout_)) {
        layout_ = ColumnLayout::predefinito(catalogo_.predefinito);
        vb::clearIfMissing(err); // no layout yet: the default columns
        if (err) {
            // The default columns are shown, and never stored over the file not read.
            illeggibile_ = true;
            forms::showFileError(app(), err, catalogo_.file);
        }
    }
    Combo1.clear();
    Combo2.clear();
    for (const std::string& n : catalogo_.nomi) {
        Combo1.addItem(n);
        Combo2.addItem(n);
    }
    sinistra.setValue(true);
    elenco.setFixedCols(0);
    elenco.setRows(2);
    elenco.setFixedRows(1);
    mostraPannello(0);
    show();
    mostracolonne();
    checkcol();
    // Copied last, because the width check can already have adjusted the layout; copied earlier,
    // the close box could ask about a change nobody made.
    mostrato_ = layout_;
}

void Zultab::mostraPannello(int i)
{
    for (int k = 0; k < 3; ++k)
        frame3d1[k].setVisible(k == i);
}

int Zultab::foglio() const
{
    return elenco.width() - bordoGriglia;
}

// Opens 20 grid columns, more than a layout can use, then cuts them to those filled, at least one.
// A column of 20 per cent on a sheet of 14415 gets 2883. Clicks take the grid column plus one as
// the layout position, which holds while the used positions come first.
void Zultab::mostracolonne()
{
    elenco.setCols(20);
    const int w = foglio();
    int c = 0;
    for (int k = 1; k <= ColumnLayout::colonneMassime; ++k) {
        if (layout_.larghezza(k) <= 0)
            continue;
        ++c;
        elenco.setColWidth(c - 1, w * layout_.larghezza(k) / 100);
        elenco.setTextMatrix(0, c - 1, nome(layout_.codice(k)));
    }
    elenco.setCols(std::max(c, 1));
    numcolonne_ = c;
}

void Zultab::checkcol()
{
    if (numcolonne_ < 1)
        return;
    std::vector<int> g;
    for (int c = 0; c < numcolonne_; ++c)
        g.push_back(elenco.colWidth(c));
    // The layout takes the new percentages and gives back the width left for the last column.
    const int ultima = layout_.controllaLarghezze(g, foglio());
    elenco.setColWidth(numcolonne_ - 1, ultima);
}

void Zultab::elenco_Click()
{
    // A click outside the columns is brought back to the nearest one. The inner max keeps the
    // upper bound from falling below 1, which std::clamp does not allow.
    colonnasel_ = std::clamp(elenco.mouseCol() + 1, 1, std::max(numcolonne_, 1));
    const std::string n = "\"" + nome(layout_.codice(colonnasel_)) + "\"";
    if (frame3d1[2].visible()) {
        nomecol.setCaption(n);
        return;
    }
    mostraPannello(1);
    panel3d3.setCaption("La colonna selezionata è stata programmata per stampare il campo " + n);
    // A code of 0 gives -1, no choice, and confirming then changes nothing.
    Combo1.setListIndex(layout_.codice(colonnasel_) - 1);
}

// The window closes only after a successful write; each refusal leaves the editor open with its
// changes.
void Zultab::memorizza()
{
    if (layout_.troppoLargo()) {
        app().msgBox("Il la dimensione delle colonne è superiore alle dimensioni del foglio: "
                     "restringere qualche colonna!",
                     forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, "Attenzione");
        return;
    }
    if (illeggibile_) {
        app().msgBox("Il file " + catalogo_.file +
                         " non è stato letto: le colonne non vengono memorizzate al suo posto",
                     forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, "Attenzione");
        return;
    }
    vb::Err err;
    // A layout that could not be stored is told naming the file, and the editor stays open.
    if (!layout_.scrivi(err, catalogo_.file)) {
        forms::showFileError(app(), err, catalogo_.file);
        return;
    }
    unload();
}

} // namespace amb::report
