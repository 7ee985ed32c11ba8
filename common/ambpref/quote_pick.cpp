/*
 * Lists one customer's quotes in a window that hides after an answer instead of unloading. Loading
 * sets up the grid and fills it, and each activation fills it again, asking the caller for the
 * customer anew. A click on a quote, the back button and the close box all end in `rispondi`,
 * which hides the window and calls the caller's function. The block number travels in the hidden
 * column 3 of the grid.
 */
#include "common/ambpref/quote_pick.h"

#include "common/docedit/window_behaviour.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

namespace amb::ambpref {

// The description column gets 8400 - 340 - 1500 - 1500 = 5060. The limit of 16000 rows includes
// the heading, so at most 15999 quotes are listed.
const VarianteScelta preventiviFattura{
    "ambemfp",
    "Clic sulla griglia per selezionare il preventivo da importare oppure clic sul bottone "
    "'esci' per non importare alcun preventivo",
    {0, 0, 9000, 8550},
    {240, 240, 8400, 7080},
    {240, 7440, 6900, 660},
    {7440, 7860, 1200, 375},
    "Esci",
    7880,
    1500,
    16000};

// Here the description column gets 14430 - 340 - 1100 - 1500 = 11490.
const VarianteScelta preventiviOrdine{
    "amborcb",
    "Clic sulla griglia per selezionare il preventivo da importare oppure clic sul bottone "
    "'indietro' per non importare alcun preventivo",
    {0, 0, 14910, 8520},
    {240, 240, 14430, 7080},
    {240, 7440, 12000, 480},
    {13470, 8010, 1200, 375},
    "Indietro",
    8030,
    1100,
    32000};

// The variant, both archives and the settings are held by reference and must outlive the window;
// the two functions are moved in and owned by it.
SceltaPreventivo::SceltaPreventivo(forms::Application& app, const VarianteScelta& variante,
                                   archives::CountersFile& tot,
                                   vb::Archive<records::RecRigaPrev>& prv,
                                   const records::RecGenerale& generale,
                                   std::function<long()> cliente,
                                   std::function<void(std::optional<long> block)> risposta)
    : forms::Form(app, variante.name, variante.finestra, "Seleziona preventivo da importare"),
      xsfondo(*this, "xsfondo", {0, 0, variante.finestra.width, 8550}),
      elenco(*this, "elenco", variante.griglia), Label1(*this, "Label1", variante.nota),
      bottone(*this, "bottone", {variante.bottone}), variante_(variante), tot_(tot), prv_(prv),
      generale_(generale), cliente_(std::move(cliente)), risposta_(std::move(risposta))
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMaxButton(false);
    bottone[0].setCaption(variante.bottoneCaption);
    forms::pressedLook(bottone, variante.bottone.top, variante.giu);
    Label1.setCaption(variante.hint);
    Load = [this] { Form_Load(); };
    Activate = [this] { carica(); };
    // Refuses the unload and hides the window instead, so it stays loaded for the next showing.
    // The empty optional keeps this apart from the back button's 0.
    QueryUnload = [this](bool& cancel, forms::UnloadMode) {
        cancel = true;
        rispondi(std::nullopt);
    };
    elenco.Click = [this] { elenco_Click(); };
    bottone.Click = [this](int) { rispondi(0); };
}

void SceltaPreventivo::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    elenco.setFixedCols(0);
    elenco.setCols(4);
    // Only the heading row is left; `carica` sets the row count itself.
    elenco.setRows(1);
    const char* const titles[3] = {"Preventivo", "Data", "Descrizione"};
    for (int c = 0; c < 3; ++c)
        elenco.setTextMatrix(0, c, titles[c]);
    elenco.setColWidth(0, variante_.larghezzaNumero);
    elenco.setColWidth(1, 1500);
    elenco.setColWidth(2, elenco.width() - 340 - variante_.larghezzaNumero - 1500);
    // The block number rides in a column nobody sees.
    elenco.setColHidden(3, true);
    carica();
}

void SceltaPreventivo::carica()
{
    app().setMousePointer(forms::MousePointer::Hourglass);
    docedit::puliscigriglia(elenco);
    // The rows are made in advance, because the loop writes by row index and adds none; the
    // surplus is cut off after it.
    elenco.setRows(variante_.righeMassime);
    int righegriglia = 1;
    // Asked once, so one fill cannot mix the quotes of two customers.
    const long cliente = cliente_();
    const long count = tot_.read(records::CounterSlot::Preventivi).count;
    // Stops when the grid is full: `righegriglia` is the next free row and must stay below the row
    // count. Quotes past that point are left out without a message.
    for (long i = 1; i <= count && righegriglia < variante_.righeMassime; ++i) {
        records::RecRigaPrev p;
        if (prv_.read(records::firstRecordOfDocument(i), p) == vb::ReadStatus::Failed) {
            // No quote of the list stands without the one that cannot be read.
            docedit::puliscigriglia(elenco);
            elenco.setRows(righeMinimeScelta);
            app().setMousePointer(forms::MousePointer::Default);
            // Shown last, when the grid is already back to empty rows and the pointer to normal.
            forms::showArchiveError(app(), prv_);
            return;
        }
        if (p.cliente != cliente || p.eliminato != 0)
            continue;
        // After three quotes in rows 1 to 3 `righegriglia` is 4, which is also the number of rows
        // in use. The resize below raises that to 28.
        const int r = righegriglia++;
        elenco.setTextMatrix(r, 0, vb::trim(p.numero));
        elenco.setTextMatrix(r, 1, vb::shownFromYmd(p.datapreventivo));
        elenco.setTextMatrix(r, 2, vb::trim(p.testo1));
        // The block number `i`, not the row: skipped quotes make the two differ.
        elenco.setTextMatrix(r, 3, std::to_string(i));
    }
    elenco.setRows(righegriglia < righeMinimeScelta ? righeMinimeScelta : righegriglia);
    docedit::coloraSeDueColori(elenco, generale_);
    app().setMousePointer(forms::MousePointer::Default);
}

// The heading is turned away by its row number, an empty filler row by its blank block cell, which
// `val` reads as 0. Neither hides the window.
void SceltaPreventivo::elenco_Click()
{
    const int r = elenco.row();
    if (r < 1)
        return;
    const double block = vb::val(elenco.textMatrix(r, 3));
    if (!(block > 0))
        return;
    rispondi(static_cast<long>(block));
}

// Hides first, so that the caller's function runs with the list off the screen and may open or
// focus another window.
void SceltaPreventivo::rispondi(std::optional<long> block)
{
    hide();
    risposta_(block);
}

} // namespace amb::ambpref
