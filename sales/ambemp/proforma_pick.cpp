/*
 * Runs the store dialog and the load dialog as one form, told apart by modo_. On activation the
 * customer's proformas are read into proforme_ and shown in the grid. A click that makes a choice
 * ends in chiudi, which records it and hides the form, leaving the result for the caller to read.
 * Sorting moves the grid rows but not proforme_, so a clicked row finds its proforma through the
 * number in a hidden column, not through its position.
 */
#include "sales/ambemp/proforma_pick.h"

#include "common/docedit/grid_sort.h"
#include "common/docedit/window_behaviour.h"
#include "platform/forms/application.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "sales/ambemp/program.h"

namespace ambemp {

using forms::MsgIcon;
using forms::MsgResult;
using forms::MsgStyle;

namespace {

// Set on the cells and also passed to the calls that stripe and sort the grid, which recognise by
// it the cells to leave alone.
constexpr forms::Color coloreElimina = 12632319;

// The date's sort key: yyyymmdd, or last of all for a date line that holds no number.
std::string chiaveData(const std::string& data)
{
    // The text is day first: 15/03/2024 gives 2024, 03 and 15, so 20240315. The key of nines comes
    // after every real date in an ascending sort.
    return vb::val(data) > 0 ? vb::mid(data, 7, 4) + vb::mid(data, 4, 2) + vb::mid(data, 1, 2)
                             : std::string("99999999");
}

} // namespace

// Storing uses the columns description, date, number and sort key; loading puts Elimina at 2,
// which moves number and key to 3 and 4. Those two have width 0 and serve the code only. The fill,
// click and sort methods repeat these positions, so a change must reach them all.
SceltaProforma::SceltaProforma(Program& program, Modo modo)
    : forms::Form(
          program.app(), modo == Modo::Memorizza ? "ambemps" : "ambempb", {0, 0, 14910, 8550},
          modo == Modo::Memorizza ? "Memorizza parcella proforma" : "Seleziona parcella proforma"),
      program_(program), modo_(modo)
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMaxButton(false);
    const bool memorizza = modo == Modo::Memorizza;
    Label1.setCaption(memorizza
                          ? "Per aggiornare una proforma memorizzata in precedenza selezionarla "
                            "proforma clickando sulla griglia; per memorizzarla come proforma "
                            "base clic sul bottone 'proforma base', per una nuova proforma "
                            "scrivere la descrizione e clic sul bottone 'nuova'"
                          : "Selezionare la proforma clickando sulla griglia oppure clic sul "
                            "bottone 'proforma base' per utilizzare la proforma base");
    Label2.setCaption("Descrizione");
    Label2.setVisible(memorizza);
    Text2.setVisible(memorizza);
    bottone[1].setVisible(memorizza);
    static const char* const captions[3] = {"Esci", "nuova", "proforma base"};
    for (int i = 0; i < 3; ++i)
        bottone[i].setCaption(captions[i]);
    forms::pressedLook(bottone, 8010, 8030);
    elenco.setCols(memorizza ? 4 : 5);
    elenco.setFixedRows(1);
    elenco.setFixedCols(0);
    // With elenco 14600 wide this is 14260, which leaves 1260 for the last visible column when
    // storing and 1060 when loading.
    const int visibile = elenco.width() - 340;
    if (memorizza) {
        elenco.setColWidth(0, 13000);
        elenco.setColWidth(1, visibile - 13000);
        elenco.setColWidth(2, 0);
        elenco.setColWidth(3, 0);
    } else {
        elenco.setColWidth(0, 12000);
        elenco.setColWidth(1, 1200);
        elenco.setColWidth(2, visibile - 13200);
        elenco.setColWidth(3, 0);
        elenco.setColWidth(4, 0);
    }
    // The sort buttons stand under the visible columns, as wide as each, the first 60 twips
    // and the last 240 twips wider.
    const int colonne = memorizza ? 2 : 3;
    for (int i = 0, left = elenco.left(); i < 3; ++i) {
        // On the load dialog the widths are 12000 + 60, 1200 and 1060 + 240, so the buttons start
        // at 120, 12180 and 13380. When storing, the third is hidden.
        const int width = elenco.colWidth(i) + (i == 0 ? 60 : 0) + (i == colonne - 1 ? 240 : 0);
        Command1[i].move(left, Command1[i].top(), width, Command1[i].height());
        Command1[i].setCaption(i < 2 ? "Riordina" : "");
        Command1[i].setVisible(i < colonne);
        left += width;
    }
    elenco.setTextMatrix(0, 0, "Fattura proforma");
    elenco.setTextMatrix(0, 1, "Data");
    if (!memorizza)
        elenco.setTextMatrix(0, 2, "Elimina");

    Load = [this] { centre(); };
    Activate = [this] { Form_Activate(); };
    // Closing the window without a button or a row counts as no choice.
    QueryUnload = [this](bool&, forms::UnloadMode) { scelta.clear(); };
    elenco.Click = [this] { elenco_Click(); };
    bottone.Click = [this](int i) { bottone_Click(i); };
    Command1.Click = [this](int i) { Command1_Click(i); };
}

void SceltaProforma::Form_Activate()
{
    scelta.clear();
    descrizione.clear();
    elencata_.reset();
    caricaproforma();
}

void SceltaProforma::caricaproforma()
{
    app().setMousePointer(forms::MousePointer::Hourglass);
    proforme_ = elencoProforme(program_.install(), program_.company, program_.condivisi.numcliente);
    // The header row is counted: 5 proformas give 6, and the grid is then filled up to 28 rows
    // with blank ones.
    const int usate = static_cast<int>(proforme_.size()) + 1;
    elenco.setRows(1);
    elenco.setRows(std::max(usate, righeMinime));
    const int numero = modo_ == Modo::Memorizza ? 2 : 3;
    for (int r = 1; r < elenco.rows(); ++r)
        for (int c = 0; c < elenco.cols(); ++c)
            elenco.setTextMatrix(r, c, "");
    for (int r = 1; r < usate; ++r) {
        const VoceProforma& v = proforme_[static_cast<size_t>(r - 1)];
        elenco.setTextMatrix(r, 0, v.descrizione);
        elenco.setTextMatrix(r, 1, v.data);
        elenco.setTextMatrix(r, numero, std::to_string(v.numero));
        elenco.setTextMatrix(r, numero + 1, chiaveData(v.data));
    }
    if (modo_ == Modo::Seleziona)
        for (int r = 1; r < usate; ++r) {
            elenco.setTextMatrix(r, 2, "Elimina");
            // The colour goes to the current cell, so row and column are set first. This must
            // happen before colora, which spares only cells already in this colour.
            elenco.setRow(r);
            elenco.setCol(2);
            elenco.setCellBackColor(coloreElimina);
        }
    colora();
    app().setMousePointer(forms::MousePointer::Default);
}

void SceltaProforma::colora()
{
    // The "Elimina" cells keep their colour through the stripes.
    if (program_.settings().generale.duecolori == "1")
        amb::docedit::coloraelenco(elenco, program_.settings().generale, elenco.cols() - 1,
                                   coloreElimina);
}

void SceltaProforma::Command1_Click(int index)
{
    // The sort leaves the empty rows below the proformas out, and gives them back after.
    const int usate = static_cast<int>(proforme_.size()) + 1;
    const int righe = elenco.rows();
    // Dates shown day first would not sort in order of time, so the date button sorts on the
    // hidden key.
    const int chiave = index == 0 ? 0 : modo_ == Modo::Memorizza ? 3 : 4;
    elenco.setRows(usate);
    amb::docedit::riordina(app(), elenco, usate, chiave, index < 2, program_.settings().generale,
                           -1, forms::SortMode::GenericAscending, coloreElimina);
    elenco.setRows(righe);
    colora();
}

// The listed proforma is copied into elencata_, so it stays valid if the list is read again. With
// base the number reads as 0, and a new number matches no entry, so in both cases elencata_ stays
// empty.
void SceltaProforma::chiudi(std::string valore)
{
    scelta = std::move(valore);
    elencata_.reset();
    const int n = static_cast<int>(vb::val(scelta));
    for (const VoceProforma& v : proforme_)
        if (n > 0 && v.numero == n && scelta != "base")
            elencata_ = v;
    hide();
}

void SceltaProforma::elenco_Click()
{
    const int r = elenco.row();
    if (r < 1)
        return;
    if (modo_ == Modo::Memorizza) {
        // Blank filler rows carry no number, which reads as 0, and the click is ignored.
        const int n = static_cast<int>(vb::val(elenco.textMatrix(r, 2)));
        if (n == 0)
            return;
        // A typed description renames the proforma being updated; with the box blank it keeps the
        // listed one.
        descrizione = vb::trim(Text2.text()).empty() ? elenco.textMatrix(r, 0) : Text2.text();
        chiudi(std::to_string(n));
        return;
    }
    if (elenco.col() == 2) {
        const std::string voce =
            vb::trim(elenco.textMatrix(r, 0)) + " del " + vb::trim(elenco.textMatrix(r, 1));
        if (app().msgBox("Confermi l'eliminazione della parcella proforma" + voce + "?",
                         MsgStyle::YesNo | MsgIcon::Question, "Attenzione") != MsgResult::Yes)
            return;
        const int n = static_cast<int>(vb::val(elenco.textMatrix(r, 3)));
        for (const VoceProforma& v : proforme_) {
            if (n <= 0 || v.numero != n)
                continue;
            // Deleted only while its file holds what the list shows.
            const std::string told = eliminaproforma(program_.install(), program_.company,
                                                     program_.condivisi.numcliente, v);
            if (!told.empty())
                app().msgBox(told, MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
            break;
        }
        // Done after a refusal too, so the list shows what is on disk. It replaces proforme_, so
        // it must stay outside the loop that walks it.
        caricaproforma();
        return;
    }
    chiudi(elenco.textMatrix(r, 3));
}

void SceltaProforma::bottone_Click(int index)
{
    switch (index) {
    case 0:
        chiudi("");
        break;
    case 1: {
        // Only a proposal from the list as read: memorizzaproforma looks for a free number again
        // under the lock. With none left the dialog stays open, so a listed proforma can still be
        // updated.
        const std::optional<int> n = numeroLibero(proforme_);
        if (!n) {
            app().msgBox(proformeEsaurite, MsgStyle::OkOnly | MsgIcon::Exclamation, "Attenzione");
            return;
        }
        descrizione = Text2.text();
        chiudi(std::to_string(*n));
        break;
    }
    case 2:
        chiudi("base");
        break;
    default:
        break;
    }
}

} // namespace ambemp
