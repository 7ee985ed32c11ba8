/*
 * Runs a modal pick list that lets a stored document be chosen for import. The listing functions
 * read the first record of each block and add the customer's or supplier's name; the window calls
 * one of them through a function it was given and writes the result into its grid.
 * `sceglidocumento` sets the wait label to "0" and shows the window; a click, the exit button or
 * the close box then stores an answer and sets the label to "1". The answer string and the label
 * belong to the caller and are the only way the result gets out.
 */
#include "common/ambpref/ambpref.h"

#include "common/docedit/window_behaviour.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <type_traits>

namespace amb::ambpref {

const Variante preventivi{
    "Seleziona preventivo da importare",
    "Clic sulla griglia per selezionare il preventivo da importare oppure clic sul bottone "
    "'esci' per non importare alcun preventivo",
    {"Preventivo", "Data", "Descrizione preventivo", "Cliente"},
    {1100, 1100, 5050}};
const Variante ordiniClienti{
    "Seleziona ordine da importare",
    "Clic sulla griglia per selezionare l'ordine da importare oppure clic sul bottone "
    "'indietro' per non importare alcun ordine",
    {"Ordine", "Data", "Descrizione ordine", "Cliente"},
    {1100, 1100, 5050}};
// Caption and hint are taken from `ordiniClienti`, so a change to those texts shows in both lists.
const Variante ordiniFornitori{ordiniClienti.caption,
                               ordiniClienti.hint,
                               {"Ordine", "Data", "Descrizione ordine", "Fornitore"},
                               {1100, 1100, 5050}};
const Variante lavorazioni{
    "Seleziona lavorazione da importare",
    "Clic sulla griglia per selezionare la lavorazione da importare oppure clic sul bottone "
    "'indietro' per non importare alcuna lavorazione",
    {"Ordine", "Data", "Descrizione lavorazione", "Cliente"},
    {1100, 1100, 5050}};
const Variante depositi{
    "Seleziona deposito da importare",
    "Clic sulla griglia per selezionare il deposito da importare oppure clic sul bottone "
    "'indietro' per non importare alcun deposito",
    {"Deposito", "Data", "Descrizione", "Cliente"},
    {1000, 1000, 4500}};
// The empty hint leaves `Label1` blank when a window is built with it.
const Variante clienti{
    "Elenco clienti da importare", "", {"Nome", "Indirizzo", "CAP", "Città"}, {4500, 4200, 940}};
const Variante fornitori{
    "Elenco fornitori da importare", "", {"Nome", "Indirizzo", "CAP", "Città"}, {4500, 4200, 940}};

// For a form 14910 wide the background becomes 14850 wide; its height is fixed and does not follow
// the form.
void centrafinestra(forms::Form& form, forms::Image& xsfondo)
{
    const forms::Size screen = form.app().screenSize();
    form.setLeft((screen.width - form.width()) / 2);
    form.setTop((screen.height - form.height()) / 2);
    xsfondo.setStretch(true);
    xsfondo.move(0, 0, form.width() - 60, 8550);
}

// `setText` writes into the current cell, so row 0 and each column must be made current before
// their heading is set. Column 3 is left current on return.
void impostagriglia(forms::FlexGrid& elenco, const Variante& v)
{
    elenco.setCols(5);
    elenco.setFixedCols(0);
    elenco.setRow(0);
    // The running sum takes each width as the grid gives it back.
    int somma = bordoGriglia;
    for (int c = 0; c < 3; ++c) {
        elenco.setCol(c);
        elenco.setText(v.headings[static_cast<size_t>(c)]);
        elenco.setColWidth(c, v.widths[static_cast<size_t>(c)]);
        elenco.setColAlignment(c, forms::Alignment::Left);
        somma += elenco.colWidth(c);
    }
    elenco.setCol(3);
    elenco.setText(v.headings[3]);
    // Takes what the others leave. With a grid 14475 wide and widths 1100, 1100 and 5050, given
    // back unchanged, that is 14475 - (340 + 7250) = 6885.
    elenco.setColWidth(3, elenco.width() - somma);
    elenco.setColAlignment(3, forms::Alignment::Left);
    // Column 4 lies past the grid's visible width: the window model keeps it out of view.
    elenco.setColHidden(4, true);
}

namespace {

// The documents of a block archive counted in `slot` that are not deleted, in block order;
// `data` is the first record's date field.
template <class R, class M>
Elenco elencoblocchi(archives::CountersFile& tot, records::CounterSlot slot,
                     vb::Archive<R>& archive, std::string R::*data, vb::Archive<M>& masters)
{
    Elenco elenco;
    // A count of 0 gives an empty list without a failure text.
    const long n = tot.read(slot).count;
    for (long b = 1; b <= n; ++b) {
        // Only the block's first record carries the marks the list needs.
        R r;
        // A block spans 200 records: block 1 starts at record 1, block 2 at 201, block 3 at 401. A
        // failed read returns a new `Elenco`, so entries gathered so far are dropped rather than
        // shown as a complete list.
        if (archive.read((b - 1) * 200 + 1, r) == vb::ReadStatus::Failed)
            return {{}, forms::archiveErrorText(archive)};
        if (r.eliminato != 0)
            continue;
        // A customer number below 1 names no record: the name stays blank.
        const bool named = r.cliente >= 1;
        std::string nome;
        if (named) {
            M m;
            if (masters.read(r.cliente, m) == vb::ReadStatus::Failed)
                return {{}, forms::archiveErrorText(masters)};
            // The two master records name this field differently. The test is made at compile
            // time, so the branch for the other record type is never compiled against `M`.
            if constexpr (std::is_same_v<M, records::RecFornitore>)
                nome = m.nome;
            else
                nome = m.ragsoc1;
        }
        // Stores `b`, not the position in the list: with block 2 deleted, the second entry carries
        // block 3.
        elenco.voci.push_back(Voce{r.numero, r.*data, r.testo1, nome, b});
    }
    return elenco;
}

} // namespace

Elenco elencopreventivi(archives::CountersFile& tot, vb::Archive<records::RecRigaPrev>& prv,
                        vb::Archive<records::RecCliente>& cli)
{
    // The member pointer is needed because quote and order rows name their date field differently.
    return elencoblocchi(tot, records::CounterSlot::Preventivi, prv,
                         &records::RecRigaPrev::datapreventivo, cli);
}

Elenco elencoordini(archives::CountersFile& tot, vb::Archive<records::RecRigaOrd>& orc,
                    vb::Archive<records::RecCliente>& cli, records::CounterSlot slot)
{
    return elencoblocchi(tot, slot, orc, &records::RecRigaOrd::data, cli);
}

Elenco elencoordinifornitori(archives::CountersFile& tot, vb::Archive<records::RecRigaOrd>& orf,
                             vb::Archive<records::RecFornitore>& forn)
{
    // Here `cliente` in the row is used as the record number in the supplier archive.
    return elencoblocchi(tot, records::CounterSlot::OrdiniFornitori, orf,
                         &records::RecRigaOrd::data, forn);
}

// The variant, the general settings, the answer string and the wait label are kept by reference
// and must outlive the window.
Ambpref::Ambpref(forms::Application& app, const Variante& variante,
                 const records::RecGenerale& generale, std::function<Elenco()> caricaelenco,
                 std::string& risposta, forms::Label& attesa)
    : forms::Form(app, "ambpref", {0, 0, 14910, 8520}, variante.caption), variante_(variante),
      generale_(generale), caricaelenco_(std::move(caricaelenco)), risposta_(risposta),
      attesa_(attesa)
{
    Label1.setCaption(variante.hint);
    bottone[0].setCaption("Esci");
    setBorderStyle(forms::BorderStyle::FixedDialog);
    setMaxButton(false);
    forms::pressedLook(bottone, 8010, 8030);

    Load = [this] { Form_Load(); };
    Activate = [this] { caricapreventivi(); };
    elenco.Click = [this] { elenco_Click(); };
    // The answer is stored before the unload, so that `QueryUnload` finds the label at "1" and
    // leaves it alone.
    bottone.Click = [this](int) {
        rispondi("");
        unload();
    };
    // Closed any other way (the close box): the empty answer, so that the wait ends.
    QueryUnload = [this](bool&, forms::UnloadMode) {
        // Only an open wait gets the empty answer. After a click on block 5 the label is already
        // "1", and " 5" stays as it is.
        if (attesa_.caption() == "0")
            rispondi("");
    };
}

// The grid needs its five columns before the fill writes the block number into column 4.
void Ambpref::Form_Load()
{
    centrafinestra(*this, xsfondo);
    impostagriglia(elenco, variante_);
    carica(false);
}

// `r` counts the grid's rows with the heading, so the first document goes to row 1. This holds
// only if `puliscigriglia` leaves just the heading row.
void Ambpref::carica(bool dire)
{
    app().setMousePointer(forms::MousePointer::Hourglass);
    docedit::puliscigriglia(elenco);
    int r = 1;
    const Elenco letti = caricaelenco_ ? caricaelenco_() : Elenco{};
    for (const Voce& v : letti.voci) {
        elenco.addItem("");
        ++r;
        const int riga = r - 1;
        elenco.setTextMatrix(riga, 0, v.numero);
        // Turns "20240315" into "15/03/2024"; `mid` counts from 1.
        elenco.setTextMatrix(riga, 1,
                             vb::mid(v.data, 7, 2) + "/" + vb::mid(v.data, 5, 2) + "/" +
                                 vb::mid(v.data, 1, 4));
        elenco.setTextMatrix(riga, 2, v.descrizione);
        elenco.setTextMatrix(riga, 3, v.nome);
        // The block number with the blank that a positive number's sign leaves.
        elenco.setTextMatrix(riga, 4, " " + std::to_string(v.block));
    }
    // Three documents leave `r` at 4, and 24 empty rows bring the grid to 28.
    for (; r < righeMinime; ++r)
        elenco.addItem("");
    // Comes after the padding, so that the empty rows are there when the grid is coloured.
    if (generale_.duecolori == "1")
        docedit::coloragriglia(elenco, generale_);
    // The pointer is reset before the message box, which would otherwise wait for its answer under
    // the hourglass.
    app().setMousePointer(forms::MousePointer::Default);
    if (dire && !letti.illeggibile.empty())
        app().msgBox(letti.illeggibile, forms::MsgStyle::OkOnly | forms::MsgIcon::Critical,
                     forms::titleAttenzione);
}

// The cell text goes out as the answer unchanged, leading blank included; `val` is used only to
// test it. An empty cell gives 0 and ends the click with the window still open.
void Ambpref::elenco_Click()
{
    const int riga = elenco.row();
    elenco.setCol(4);
    const std::string testo = elenco.textMatrix(riga, 4);
    // Rows added to fill the grid carry no block number and are not a choice.
    if (riga < 1 || vb::val(testo) <= 0)
        return;
    rispondi(testo);
    unload();
}

// The label is set last because "1" tells that the answer is already in place.
void Ambpref::rispondi(const std::string& testo)
{
    risposta_ = testo;
    attesa_.setCaption("1");
}

// `attesa` and `risposta` must be the same objects the list was built with, or its answer is not
// seen here. The label has to be reset before the window shows: a "1" left from an earlier pick
// would return that pick's answer and keep `QueryUnload` from storing the empty one.
std::string sceglidocumento(Ambpref& list, forms::Label& attesa, const std::string& risposta)
{
    attesa.setCaption("0");
    list.showModal();
    // A list that went away without its handlers (the program ending) gave no answer.
    return attesa.caption() == "1" ? risposta : std::string{};
}

} // namespace amb::ambpref
