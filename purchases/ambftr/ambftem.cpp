/*
 * Runs the supplier step between the register and the record editor. Each activation places the
 * scroll bar on a supplier of the index, and scrolling, the name search and the pick list all lead
 * to mostracli, which reads the record and fills the boxes. It leaves the record number in
 * corrente_, which Continua stores in the program's numfornitore before showing the editor. The
 * shared modifica value decides the caption, the starting supplier and whether closing hides or
 * unloads the window.
 */
#include "purchases/ambftr/ambftem.h"

#include "common/ambsel/ambsel.h"
#include "common/archives/code_tables.h"
#include "common/docedit/header_filling.h"
#include "common/program/selection_list.h"
#include "platform/forms/application.h"
#include "platform/forms/pressed_look.h"
#include "platform/forms/record_read.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "purchases/ambftr/ambftea.h"
#include "purchases/ambftr/ambftr.h"
#include "purchases/ambftr/program.h"

namespace ambftr {

namespace {

// Where each box stands: its frame and place (the frames hold the registry, the
// administrative office and the accounting data).
struct Posto
{
    int frame; // 1, 2 or 3
    forms::Rect rect;
};

// Boxes 0 to 7 go to the first frame, 8 to 16 to the second, 25 and 30 to 41 to the third. A width
// of 0 marks an unused box, which the constructor then hides.
Posto posto(int i)
{
    if (i <= 7) {
        static constexpr forms::Rect r[8] = {{1680, 300, 5400, 315},  {1680, 660, 5400, 315},
                                             {1680, 1020, 5400, 315}, {1680, 1380, 780, 315},
                                             {2520, 1380, 4560, 315}, {1680, 1740, 2400, 315},
                                             {1680, 2100, 480, 315},  {2220, 2100, 1800, 315}};
        return {1, r[i]};
    }
    if (i <= 16) {
        static constexpr forms::Rect r[9] = {
            {1680, 300, 5400, 315},  {1680, 660, 5400, 315},  {1680, 1020, 5400, 315},
            {1680, 1380, 780, 315},  {2520, 1380, 4560, 315}, {1680, 1740, 1740, 315},
            {3480, 1740, 1740, 315}, {5280, 1740, 1740, 315}, {1680, 2100, 5400, 315}};
        return {2, r[i - 8]};
    }
    if (i == 25)
        return {3, {1680, 720, 5400, 315}};
    if (i >= 30 && i <= 41) {
        // Four accounts of three parts each: group, ledger, account.
        const int conto = (i - 30) / 3;
        const int parte = (i - 30) % 3;
        static constexpr int left[3] = {0, 480, 960};
        static constexpr int width[3] = {420, 420, 720};
        // Box 37 gives conto 2 and parte 1: left 9240 + 480 = 9720, top 300 + 2 * 360 = 1020,
        // width 420. mostraforftr fills the boxes in this same order.
        return {3, {9240 + left[parte], 300 + conto * 360, width[parte], 315}};
    }
    // Boxes this window does not use stay out of sight.
    return {3, {0, 0, 0, 0}};
}

} // namespace

Ambftem::Ambftem(Program& program)
    : forms::Form(program.app(), "ambftem", {0, 0, 14910, 8520}, "Selezione fornitore"),
      program_(program)
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMaxButton(false);
    for (int i = 0; i < campi; ++i) {
        const Posto p = posto(i);
        forms::Frame* frame = p.frame == 1 ? &Frame1 : p.frame == 2 ? &Frame2 : &Frame3;
        Text2[i].setContainer(frame);
        Text2[i].move(p.rect.left, p.rect.top, p.rect.width, p.rect.height);
        if (p.rect.width == 0)
            Text2[i].setVisible(false);
        // The data can not be edited here: the focus goes on to the scroll bar.
        Text2[i].GotFocus = [this] { HScroll1.setFocus(); };
    }
    static const char* const testi[16] = {
        "Intestazione ",       "Indirizzo",     "CAP Città",      "Codice fiscale",
        "Partita iva",         "Intestazione ", "Indirizzo",      "CAP Città",
        "Recapiti telefonici", "E Mail",        "Tipo pagamento", "Banca appoggio",
        "Conto fornitore",     "Conto costi",   "Conto iva",      "Conto esenti"};
    // Runs parallel to testi: entry i is the place of caption i, so a label added or moved must
    // change in both arrays.
    static constexpr Posto etichette[16] = {
        {1, {120, 330, 1500, 255}},  {1, {120, 1050, 1500, 255}}, {1, {120, 1410, 1500, 255}},
        {1, {120, 1770, 1500, 255}}, {1, {120, 2130, 1500, 255}}, {2, {120, 330, 1500, 255}},
        {2, {120, 1050, 1500, 255}}, {2, {120, 1410, 1500, 255}}, {2, {120, 1770, 1500, 255}},
        {2, {120, 2130, 1500, 255}}, {3, {120, 330, 1500, 255}},  {3, {120, 750, 1500, 255}},
        {3, {7560, 330, 1620, 255}}, {3, {7560, 690, 1620, 255}}, {3, {7560, 1050, 1620, 255}},
        {3, {7560, 1410, 1620, 255}}};
    for (int i = 0; i < 16; ++i) {
        const Posto& p = etichette[i];
        etichetta[i].setContainer(p.frame == 1 ? &Frame1 : p.frame == 2 ? &Frame2 : &Frame3);
        etichetta[i].move(p.rect.left, p.rect.top, p.rect.width, p.rect.height);
        etichetta[i].setCaption(testi[i]);
    }
    // The payment is for display only as well, so its list gives the focus away like the boxes.
    Combo1.GotFocus = [this] { HScroll1.setFocus(); };
    label2.setCaption("Attenzione:questo fornitore è stato eliminato!");
    label2.setForeColor(forms::rgb(255, 255, 255));
    label2.setBackColor(forms::rgb(192, 0, 0));
    label2.setVisible(false);
    Label3.setCaption("Per cercare un fornitore utilizzare il cursore a lato oppure inserire nel "
                      "campo sottostante il nominativo o la ragione sociale (o parte di essa) e "
                      "clic sul bottone 'cerca'");
    Lab1.setCaption(amb::docedit::titoloRicercaFornitore);
    nome.setMaxLength(40);
    bottone[0].setCaption("Esci");
    bottone[1].setCaption("Continua");

    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    // The close box does what "Esci" does: over the editor it only hides the window, which
    // uncovers the editor; else the window unloads and the register comes back, as at the
    // program's own unload.
    QueryUnload = [this](bool& cancel, forms::UnloadMode mode) {
        if (mode == forms::UnloadMode::FormControlMenu && program_.modifica == 1) {
            // Cancelling keeps the window loaded, so a later mostra shows it again with its
            // caption unchanged.
            cancel = true;
            hide();
            return;
        }
        // "Esci" from the register also passes here through unload(), which is why bottone_Click
        // does not show the register itself.
        program_.ambftr().show();
    };
    HScroll1.Change = [this] { HScroll1_Change(); };
    // The same codicesel is given to ritornoDaLista in Form_Activate, where a choice made in the
    // list is taken up.
    amb::program::wireListSearch(nome, b_cerca, b_lista, program_, program_.codicesel,
                                 codiceTestata, [this] { cercanome(); });
    bottone.Click = [this](int i) { bottone_Click(i); };
    forms::pressedLook(bottone, 8010, 8030);
    forms::pressedLook(b_cerca, 7440, 7460);
    forms::pressedLook(b_lista, 7440, 7460);
}

void Ambftem::mostra()
{
    // Asked before show(), which loads the window: afterwards loaded() would be true and the
    // caption would never be set.
    if (!loaded())
        setCaption(program_.modifica == 1 ? "Modifica fornitore" : "Selezione fornitore");
    show();
}

void Ambftem::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    // The tables must be read first, since the payment list is filled from them.
    program_.caricatabelle();
    amb::docedit::caricapagamenti(program_.tabelle(), Combo1);
}

void Ambftem::Form_Activate()
{
    // On the return from the pick list the chosen supplier is already shown by cercanome. Going on
    // would put the position back to the starting supplier.
    if (amb::ambsel::ritornoDaLista(program_.codicesel, program_.ambsel(),
                                    [this](long scelto) { cercanome(scelto); }))
        return;
    posizione_ = 1;
    const long n = program_.files().suppliers.count();
    HScroll1.setMin(1);
    // The maximum is held at 1 or more, so an empty index still gives the bar a valid range of 1
    // to 1.
    HScroll1.setMax(static_cast<int>(n < 1 ? 1 : n));
    if (program_.modifica == 1) {
        // The editor's supplier is looked up by record number; if the index does not have it, the
        // first position stays.
        const long p = program_.files().suppliers.positionOf(program_.numfornitore);
        if (p > 0)
            posizione_ = p;
    }
    // Setting the value can raise Change. With caricato_ false the handler ignores it, and
    // mostracli is called once below, also when the value was already the right one.
    caricato_ = false;
    HScroll1.setValue(static_cast<int>(posizione_));
    caricato_ = true;
    mostracli();
    HScroll1.setFocus();
}

void Ambftem::HScroll1_Change()
{
    if (!caricato_)
        return;
    // With one supplier or none there is nowhere to scroll to, so the display stays as it is.
    if (program_.files().suppliers.count() > 1) {
        posizione_ = HScroll1.value();
        mostracli();
    }
}

void Ambftem::mostracli()
{
    auto& fornitori = program_.files().suppliers;
    const auto entry = fornitori.entry(posizione_);
    // posizione_ counts places in the index, while numrec is the record number in the supplier
    // file; the two must not be exchanged.
    corrente_ = entry.numrec;
    // A supplier that cannot be read is said naming its file and leaves none to go on with.
    amb::records::RecFornitore f;
    if (corrente_ > 0 && !forms::readRecord(app(), program_.files().forn, corrente_, f))
        corrente_ = 0;
    mostraforftr(f);
}

void Ambftem::mostraforftr(const amb::records::RecFornitore& f)
{
    const auto set = [this](int i, const std::string& s) { Text2[i].setText(vb::trim(s)); };
    // A deleted supplier is still shown, without the first character of its stored name, but
    // eliminato_ raises the warning and stops Continua.
    eliminato_ = f.eliminato == 1;
    set(0, eliminato_ ? vb::mid(f.nome, 2) : f.nome);
    set(1, f.intestazione);
    set(2, f.indirizzo);
    set(3, f.cap);
    set(4, f.citta);
    set(5, f.codicefiscale);
    set(6, f.nazione);
    set(7, f.partitaiva);
    set(8, f.nomeamm);
    set(9, f.intestazioneamm);
    set(10, f.indirizzoamm);
    set(11, f.capamm);
    set(12, f.cittaamm);
    set(13, f.telefono1);
    set(14, f.telefono2);
    set(15, f.telefono3);
    set(16, f.email);
    set(25, f.banca);
    // Each account is one string cut 2 + 2 + 4: "12345678" shows as "12", "34" and "5678". The
    // account at c = 1 fills boxes 33, 34 and 35.
    const std::string* conti[4] = {&f.contofornitore, &f.contocosti, &f.contoiva, &f.contoesenti};
    for (int c = 0; c < 4; ++c) {
        set(30 + c * 3, vb::mid(*conti[c], 1, 2));
        set(31 + c * 3, vb::mid(*conti[c], 3, 2));
        set(32 + c * 3, vb::mid(*conti[c], 5, 4));
    }
    // A payment of 0 clears the choice; one not in 1 .. 60 leaves it as it was.
    const std::optional<double> p = vb::cdbl(vb::trim(f.pagamento));
    // Payments count from 1 and the list from 0: payment 3 selects entry 2, and payment 0 gives
    // -1, no selection.
    if (p && *p >= 0 && *p <= 60)
        Combo1.setListIndex(static_cast<int>(*p) - 1);
    label2.setVisible(eliminato_);
}

void Ambftem::cercanome(long scelto)
{
    auto& fornitori = program_.files().suppliers;
    // The result is a position in the index, not a record number, and 0 or less means that nothing
    // was found.
    const long trovato = fornitori.search(nome.text(), scelto);
    if (trovato > 0) {
        posizione_ = trovato;
        caricato_ = false;
        HScroll1.setValue(static_cast<int>(trovato));
        caricato_ = true;
        mostracli();
    } else {
        app().msgBox("Anagrafica non trovata",
                     forms::MsgStyle::OkOnly | forms::MsgIcon::Exclamation, "Attenzione");
        // posizione_ has not changed, so the supplier shown before the search is shown again.
        mostracli();
    }
    nome.setText("");
    HScroll1.setFocus();
}

void Ambftem::bottone_Click(int index)
{
    if (index == 0) {
        if (program_.modifica == 1)
            hide();
        else
            unload();
        return;
    }
    // Continua does nothing without a readable supplier or on a deleted one: the window stays open
    // for another choice.
    if (corrente_ <= 0 || eliminato_)
        return;
    // Set before the editor is shown, so that the chosen supplier is already in place at its
    // activation.
    program_.numfornitore = static_cast<int>(corrente_);
    hide();
    program_.ambftea().show();
}

} // namespace ambftr
