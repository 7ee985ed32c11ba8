/*
 * Lets the user pick the supplier whose orders are to be received and hands its record number to
 * `amborcr`. The scroll bar, the name search and the list all lead to `cercacliente`, which sets
 * the position, the record number and the record together, then has `mostrafornitore` fill the
 * boxes. `posizione_` is a place in the supplier index, while `numero_` is the record in `forn`,
 * and only the latter is passed on. Nothing typed into the boxes is written back.
 */
#include "purchases/amborf/amborcc.h"

#include "common/ambsel/ambsel.h"
#include "common/archives/code_tables.h"
#include "common/docedit/header_filling.h"
#include "common/docedit/window_behaviour.h"
#include "common/fulfilment/order_choice.h"
#include "platform/forms/application.h"
#include "platform/forms/pressed_look.h"
#include "platform/forms/record_read.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "purchases/amborf/amborc.h"
#include "purchases/amborf/amborcr.h"
#include "purchases/amborf/program.h"

#include <string>

namespace amborf {

using amb::records::CounterSlot;
using amb::records::RecFornitore;

namespace {

// Top of text row `r` inside a frame: row 3 is at 300 + 360 * 3 = 1380. Boxes are 300 high, which
// leaves 60 between rows.
constexpr int row(int r)
{
    return 300 + 360 * r;
}

// Places one box of `Text2`; `frame` is 0, 1 or 2 for Frame1, Frame2 or Frame3.
struct Box
{
    int index;
    int frame;
    forms::Rect rect;
    int width; // characters
};

// The indexes decide which field a box shows: 0 to 16 follow the order of `testi` and 18 to 23
// that of `banca` in `mostrafornitore`, so renumbering here means changing both.
constexpr Box boxes[] = {
    {0, 0, {1380, row(0), 4260, 300}, 40},  {1, 0, {1380, row(1), 4260, 300}, 40},
    {2, 0, {1380, row(2), 4260, 300}, 40},  {3, 0, {1380, row(3), 780, 300}, 5},
    {4, 0, {2220, row(3), 3420, 300}, 40},  {5, 0, {1380, row(4), 2400, 300}, 16},
    {6, 0, {1380, row(5), 480, 300}, 2},    {7, 0, {2100, row(5), 1800, 300}, 11},
    {8, 1, {1500, row(0), 4260, 300}, 40},  {9, 1, {1500, row(1), 4260, 300}, 40},
    {10, 1, {1500, row(2), 4260, 300}, 40}, {11, 1, {1500, row(3), 780, 300}, 5},
    {12, 1, {2340, row(3), 3420, 300}, 40}, {13, 1, {1500, row(4), 1380, 300}, 15},
    {14, 1, {2940, row(4), 1380, 300}, 15}, {15, 1, {4380, row(4), 1380, 300}, 15},
    {16, 1, {1500, row(5), 4260, 300}, 40}, {18, 2, {1680, row(1), 4020, 300}, 36},
    {19, 2, {1680, row(3), 540, 300}, 4},   {20, 2, {2280, row(3), 300, 300}, 1},
    {21, 2, {2640, row(3), 720, 300}, 5},   {22, 2, {3420, row(3), 720, 300}, 5},
    {23, 2, {4200, row(3), 1500, 300}, 12},
};

// Carries no index: each caption takes the next free label of `etichetta` in table order.
struct Caption
{
    const char* text;
    int frame;
    forms::Rect rect;
};

constexpr Caption captions[] = {
    {"Intestazione ", 0, {120, row(0), 1200, 300}},
    {"Indirizzo", 0, {120, row(2), 1200, 300}},
    {"CAP Città", 0, {120, row(3), 1200, 300}},
    {"Codice fiscale", 0, {120, row(4), 1200, 300}},
    {"Partita iva", 0, {120, row(5), 1200, 300}},
    {"-", 0, {1920, row(5), 120, 300}},
    {"Intestazione ", 1, {120, row(0), 1320, 300}},
    {"Indirizzo", 1, {120, row(2), 1320, 300}},
    {"CAP Città", 1, {120, row(3), 1320, 300}},
    {"Recapiti telefonici", 1, {120, row(4), 1320, 300}},
    {"E Mail", 1, {120, row(5), 1320, 300}},
    {"Tipo pagamento", 2, {120, row(0), 1500, 300}},
    {"Banca appoggio", 2, {120, row(1), 1500, 300}},
    {"ITxx   CIN ABI     CAB     C/C", 2, {1680, row(2), 4020, 300}},
    {"Codice IBAN", 2, {120, row(3), 1500, 300}},
    // The four accounts' captions follow, placed by account.
};

// Same order as `codici` in `mostrafornitore`; the two must change together.
constexpr const char* conti[4] = {"Conto fornitore", "Conto iva", "Conto costi", "Conto esenti"};

// The three boxes of account `k` (0 .. 3): group, ledger, account.
constexpr int primaCasellaConto(int k)
{
    // The accounts start right after box 23: account 2 has boxes 30, 31 and 32, and the last one
    // ends at 35.
    return 24 + 3 * k;
}

} // namespace

Amborcc::Amborcc(Program& program)
    : forms::Form(program.app(), "amborcc", {0, 0, 12000, 8580}, "Evasione ordini"),
      program_(program)
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMaxButton(false);
    forms::Control* const frames[3] = {&Frame1, &Frame2, &Frame3};
    for (const Box& b : boxes) {
        Text2[b.index].setContainer(frames[b.frame]);
        Text2[b.index].setRect(b.rect);
        Text2[b.index].setMaxLength(b.width);
    }
    // There is no box 17.
    Text2[17].setVisible(false);
    for (int k = 0; k < 4; ++k) {
        static constexpr int larghezze[3] = {420, 420, 720};
        // The three boxes of an account start at 7860, 8340 and 8820, each 60 past the end of the
        // one before.
        int x = 7860;
        for (int j = 0; j < 3; ++j) {
            forms::TextBox& t = Text2[primaCasellaConto(k) + j];
            t.setContainer(&Frame3);
            t.setRect({x, row(k), larghezze[j], 300});
            // 2, 2 and 4 characters, the same cut `mostrafornitore` makes of the 8-character code.
            t.setMaxLength(j == 2 ? 4 : 2);
            x += larghezze[j] + 60;
        }
    }
    // `e` runs on through the three loops: the 15 table captions take labels 0 to 14, the accounts
    // 15 to 18, and whatever is left is hidden.
    int e = 0;
    for (const Caption& c : captions) {
        etichetta[e].setContainer(frames[c.frame]);
        etichetta[e].setRect(c.rect);
        etichetta[e].setCaption(c.text);
        ++e;
    }
    for (int k = 0; k < 4; ++k, ++e) {
        etichetta[e].setContainer(&Frame3);
        etichetta[e].setRect({6000, row(k), 1800, 300});
        etichetta[e].setCaption(conti[k]);
    }
    for (; e < etichetta.count(); ++e)
        etichetta[e].setVisible(false);
    label2.setCaption("Attenzione:questo fornitore è stato eliminato!");
    label2.setForeColor(0x00FFFFFF);
    label2.setBackColor(0x000000FF);
    label2.setVisible(false);
    Label3.setCaption("Per cercare un fornitore utilizzare il cursore a lato oppure inserire nel "
                      "campo sottostante il nominativo o la ragione sociale (o parte di essa) e "
                      "clic sul bottone 'cerca'");
    Lab1.setCaption(amb::docedit::titoloRicercaFornitore);
    nome.setMaxLength(40);
    bottone[0].setVisible(false);
    bottone[1].setCaption("Continua");
    forms::pressedLook(bottone, 8010, 8030);

    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    bottone.Click = [this](int i) { bottone_Click(i); };
    // Ignored while `Form_Activate` sets the range, and when there is at most one supplier, since
    // there is nothing to move to.
    HScroll1.Change = [this] {
        if (occupato_ == 0 && program_.files().suppliers.count() > 1)
            cercacliente(HScroll1.value());
    };
    nome.KeyPress = [this](int& key) {
        if (key == 13) {
            key = 0;
            cercanome();
        }
    };
    b_cerca.Click = [this] { cercanome(); };
    // The pick does not come back from this call: `Form_Activate` collects it when the window is
    // activated again.
    b_lista.Click = [this] {
        amb::ambsel::apriLista(program_.ambsel(), program_.codicechiamante, codiceAmborcc, nome);
    };
    Text2.KeyPress = [this](int i, int& key) { Text2_KeyPress(i, key); };
    // The close box goes back to the register: nothing was written.
    amb::docedit::closeBoxGoesBack(*this, [this] { program_.amborc().show(); });
}

void Amborcc::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    caricatabelle();
}

// Position `i` of the combo stands for payment code `i` + 1, which `mostrafornitore` relies on, so
// the list must be filled before a supplier is shown.
void Amborcc::caricatabelle()
{
    program_.caricatabelle();
    amb::docedit::caricapagamenti(program_.tabelle(), Combo1);
}

void Amborcc::Form_Activate()
{
    // Back from the list, the chosen supplier is shown and the rest is skipped; otherwise the
    // reset below would go back to the first one.
    if (amb::ambsel::ritornoDaLista(program_.codicechiamante, program_.ambsel(),
                                    [this](long scelto) { cercanome(scelto); }))
        return;
    // Keeps the bar's change handler quiet while its range and value are set; the first supplier
    // is then shown once, by the explicit call below.
    occupato_ = 1;
    const long n = program_.files().suppliers.count();
    HScroll1.setMin(1);
    // An empty archive still gets the range 1 to 1, so the maximum never falls below the minimum.
    HScroll1.setMax(static_cast<int>(n < 1 ? 1 : n));
    HScroll1.setValue(1);
    occupato_ = 0;
    cercacliente(1);
    nome.setFocus();
}

// Shows the supplier at index position `p`; zero or less blanks the window. `numero_` is left at 0
// when there is no usable record, and `bottone_Click` then refuses to go on.
void Amborcc::cercacliente(long p)
{
    posizione_ = p;
    if (p <= 0) {
        numero_ = 0;
        fornitore_ = {};
    } else {
        numero_ = program_.files().suppliers.entry(p).numrec;
        fornitore_ = {};
        // One that cannot be read is said naming its file: blank boxes, none to confirm.
        if (numero_ > 0 && !forms::readRecord(app(), program_.files().forn, numero_, fornitore_))
            numero_ = 0;
    }
    // Must come before the deletion check, which edits the name this call has just put in box 0.
    mostrafornitore();
    if (p > 0 && fornitore_.eliminato == 1) {
        // The deletion mark, the character 255, is not shown.
        Text2[0].setText(vb::mid(Text2[0].text(), 2));
        // A deleted supplier can still be looked at, but `bottone_Click` does not let it through.
        label2.setVisible(true);
    } else {
        label2.setVisible(false);
    }
}

void Amborcc::mostrafornitore()
{
    const RecFornitore& f = fornitore_;
    const std::string testi[] = {f.nome,     f.intestazione,    f.indirizzo,    f.cap,
                                 f.citta,    f.codicefiscale,   f.nazione,      f.partitaiva,
                                 f.nomeamm,  f.intestazioneamm, f.indirizzoamm, f.capamm,
                                 f.cittaamm, f.telefono1,       f.telefono2,    f.telefono3,
                                 f.email};
    for (int i = 0; i <= 16; ++i)
        Text2[i].setText(vb::trim(testi[i]));
    const std::string banca[] = {f.banca, f.iban, f.cin, f.abi, f.cab, f.contocorrente};
    // Starts at 18 because box 17 is not in use.
    for (int i = 0; i < 6; ++i)
        Text2[18 + i].setText(vb::trim(banca[i]));
    // "Conto iva" and "Conto costi" read the supplier master's own fields.
    const std::string* const codici[4] = {&f.contofornitore, &f.contoiva, &f.contocosti,
                                          &f.contoesenti};
    for (int k = 0; k < 4; ++k) {
        // Padded to 8 characters so that a short code still cuts into the same places: 01020003
        // gives 01, 02 and 0003.
        const std::string c = vb::padRight(*codici[k], 8);
        Text2[primaCasellaConto(k)].setText(vb::mid(c, 1, 2));
        Text2[primaCasellaConto(k) + 1].setText(vb::mid(c, 3, 2));
        Text2[primaCasellaConto(k) + 2].setText(vb::mid(c, 5, 4));
    }
    // With no position, the blanks that padding left in the account boxes are replaced by empty
    // text too, and no payment term is selected.
    if (posizione_ <= 0) {
        for (int i = 0; i < caselleFornitore; ++i)
            Text2[i].setText("");
        Combo1.setListIndex(-1);
        return;
    }
    // A blank, a code that is no number, 0 or one past the list selects no payment term.
    const std::string codice = vb::trim(f.pagamento);
    const double p = vb::val(codice);
    const bool numero = !codice.empty() && codice[0] >= '0' && codice[0] <= '9';
    // Codes count from 1 and the list from 0: "07" selects index 6 if the list has at least 7
    // terms.
    Combo1.setListIndex(numero && p >= 1 && p <= Combo1.listCount() ? static_cast<int>(p) - 1 : -1);
}

// Serves both the typed name and a pick from the list, which arrives as `scelto`.
void Amborcc::cercanome(long scelto)
{
    const long found = program_.files().suppliers.search(nome.text(), scelto);
    // The callback reads `posizione_` when it runs, not when it is created, so it shows the
    // position held at that moment.
    amb::docedit::cercaposizione(app(), found, HScroll1, posizione_,
                                 [this] { cercacliente(posizione_); });
    // Not found: the supplier shown is shown again.
    if (found <= 0)
        cercacliente(posizione_);
    // Cleared only after the search has read it, leaving the box ready for another name.
    nome.setText("");
    nome.setFocus();
}

void Amborcc::Text2_KeyPress(int index, int& key)
{
    if (key != 13)
        return;
    // Enter is consumed even in the boxes where the focus stays put.
    key = 0;
    // Box 16 has no successor, and from box 21 on Enter stays.
    if (index <= 20 && index != 16)
        Text2[index + 1].setFocus();
}

void Amborcc::bottone_Click(int index)
{
    // Goes on only from "Continua", with a supplier that was read and is not marked deleted; in
    // other cases the window stays open without a message.
    if (index != 1 || numero_ <= 0 || fornitore_.eliminato == 1)
        return;
    hide();
    // Takes the record number, not the position in the index.
    program_.amborcr().apri(numero_);
}

} // namespace amborf
