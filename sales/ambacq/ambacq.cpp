/*
 * Shows one supplier's card at a time and passes the chosen supplier on to the window that
 * follows. The scroll bar, the name search and the return from the selection list all lead to
 * cercafornitore, which turns the position posizione_ into a record number and a record. The card
 * is drawn from that record, and the confirm button relies on the same two values, so they must
 * change together. Form_Load has to open the archives before an activation can count the
 * suppliers.
 */
#include "sales/ambacq/ambacq.h"

#include "common/ambsel/ambsel.h"
#include "common/archives/code_tables.h"
#include "common/docedit/header_boxes.h"
#include "common/docedit/header_filling.h"
#include "common/program/selection_list.h"
#include "platform/forms/application.h"
#include "platform/forms/pressed_look.h"
#include "platform/forms/record_read.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "sales/ambacq/ambacqa.h"
#include "sales/ambacq/program.h"

namespace ambacq {

using amb::records::CounterSlot;

namespace {

using amb::docedit::HeaderBox;
using amb::docedit::HeaderCaption;
constexpr auto row = amb::docedit::headerRow;

// The boxes of the supplier's card besides the two offices' (0 to 4, 8 to 12): frame 0 the
// registered office and tax data, 1 the administrative office and commercial data; the place
// and the most characters each takes.
constexpr HeaderBox boxes[] = {
    {5, 0, {1560, row(4), 2400, 300}, 16},   {6, 0, {1560, row(5), 480, 300}, 2},
    {7, 0, {2160, row(5), 1800, 300}, 11},   {16, 0, {1560, row(6), 4080, 300}, 40},
    {13, 0, {1560, row(7), 1320, 300}, 15},  {14, 0, {2940, row(7), 1320, 300}, 15},
    {15, 0, {4320, row(7), 1320, 300}, 15},  {18, 0, {1560, row(8), 4080, 300}, 30},
    {19, 0, {1560, row(10), 600, 300}, 4},   {20, 0, {2220, row(10), 300, 300}, 1},
    {21, 0, {2580, row(10), 720, 300}, 5},   {22, 0, {3360, row(10), 720, 300}, 5},
    {23, 0, {4140, row(10), 1500, 300}, 12},
};

// The last caption sits one row above boxes 19 to 23, and its inner spaces set each word over its
// box.
constexpr HeaderCaption registeredCaptions[] = {
    {"E Mail", 0, {120, row(6), 1400, 300}},
    {"Recapiti telefonici", 0, {120, row(7), 1400, 300}},
    {"Banca appoggio", 0, {120, row(8), 1400, 300}},
    {"ITxx   CIN ABI     CAB     C/C", 0, {1560, row(9), 4080, 300}},
};
constexpr HeaderCaption administrativeCaptions[] = {
    {"Tipo pagamento", 1, {120, row(4), 1400, 300}},
    {"Conto fornitore", 1, {120, row(5), 1400, 300}},
    {"Conto iva", 1, {120, row(6), 1400, 300}},
    {"Conto costi", 1, {120, row(7), 1400, 300}},
};

// The first box of each account (three boxes: group, ledger, account), its row and the field.
struct Conto
{
    // Index in Text2 of the group box; the ledger and account boxes are the next two, so 24 stands
    // for 24, 25 and 26.
    int first;
    int row;
    std::string amb::records::RecFornitore::*field;
};

// The supplier's cost account is the one at 450, its VAT account the one at 458.
constexpr Conto conti[] = {
    {24, 5, &amb::records::RecFornitore::contofornitore},
    {27, 6, &amb::records::RecFornitore::contoiva},
    {30, 7, &amb::records::RecFornitore::contocosti},
    {33, 8, &amb::records::RecFornitore::contoesenti},
};

} // namespace

Ambacq::Ambacq(Program& program)
    : forms::Form(program.app(), "ambacq", {0, 0, 12000, 8580}, "Carico di magazzino"),
      program_(program)
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMaxButton(false);
    // The order matters: the second number of each box and caption entry is an index into this
    // array.
    forms::Control* const frames[2] = {&Frame1, &Frame2};
    using amb::docedit::placeBoxes;
    placeBoxes(Text2, frames, amb::docedit::officeBoxes(0, 0, 4080));
    placeBoxes(Text2, frames, boxes);
    placeBoxes(Text2, frames, amb::docedit::officeBoxes(8, 1, 4200));
    // The account boxes take 2, 2 and 4 characters, the same split of the eight-character field
    // that mostrafornitore makes. The entry {24, 5} puts boxes 24, 25 and 26 on row 5.
    for (const Conto& c : conti)
        for (int k = 0; k < 3; ++k) {
            static constexpr int left[3] = {1560, 2100, 2640};
            Text2[c.first + k].setContainer(&Frame2);
            Text2[c.first + k].setRect({left[k], row(c.row), k == 2 ? 720 : 480, 300});
            Text2[c.first + k].setMaxLength(k == 2 ? 4 : 2);
        }
    // Box 17 has no field behind it, only the null entry in mostrafornitore; it is hidden so that
    // the later boxes keep their numbers.
    Text2[17].setVisible(false);
    int k = amb::docedit::placeCardCaptions(etichetta, frames, registeredCaptions,
                                            administrativeCaptions);
    // "Conto esenti" and "Utilizza prezzo" take the two labels left.
    etichetta[k].setContainer(&Frame2);
    etichetta[k].setRect({120, row(8), 1400, 300});
    etichetta[k].setCaption("Conto esenti");
    ++k;
    etichetta[k].setContainer(&Frame2);
    etichetta[k].setRect({120, row(9), 1400, 300});
    etichetta[k].setCaption("Utilizza prezzo");
    // These captions must stay in the order of the price constants that mostrafornitore uses to
    // index prezz.
    static const char* const prezzi[3] = {"Vendita 1 - sconto", "Vendita 2 - sconto", "Acquisto"};
    for (int i = 0; i < 3; ++i)
        prezz[i].setCaption(prezzi[i]);
    Check1.setValue(forms::CheckBox::Checked);
    label2.setCaption("Attenzione:questo fornitore è stato eliminato!");
    label2.setForeColor(0x00000080); // bright red reads at 2.2:1 on the grey
    label2.setVisible(false);
    Label3.setCaption("Per cercare un fornitore utilizzare il cursore a lato oppure inserire nel "
                      "campo sottostante il nome (o parte di esso) del fornitore e clic sul "
                      "bottone 'cerca'");
    Lab1.setCaption("Nome fornitore da cercare:");
    nome.setMaxLength(40);

    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    QueryUnload = [this](bool&, forms::UnloadMode) { program_.endProgram(); };
    HScroll1.Change = [this] { HScroll1_Change(); };
    // The supplier's boxes only show: the focus goes back to the scroll bar.
    Text2.GotFocus = [this](int) { HScroll1.setFocus(); };
    amb::program::wireListSearch(nome, b_cerca, b_lista, program_, program_.codicechiamante,
                                 chiamanteInizio, [this] { cercanome(); });
    b_ins.Click = [this] { b_ins_Click(); };
    b_fine.Click = [this] { program_.endProgram(); };
}

// A failed start leaves before the tables and archives are touched; a failed opening keeps the
// caption given in the constructor.
void Ambacq::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    if (!program_.avvia())
        return;
    caricatabelle();
    program_.leggimodalita();
    if (!program_.openArchives())
        return;
    setCaption(titolo(program_));
}

// The program's tables are loaded first because the payment list is filled from them.
// mostrafornitore counts on term 1 being the first entry of Combo1.
void Ambacq::caricatabelle()
{
    program_.caricatabelle();
    amb::docedit::caricapagamenti(program_.tabelle(), Combo1);
}

// Coming back from the selection list ends early, so the supplier found there is not replaced by
// the first one. Any other activation starts again from position 1.
void Ambacq::Form_Activate()
{
    if (amb::ambsel::ritornoDaLista(program_.codicechiamante, program_.ambsel(),
                                    [this](long scelto) { cercanome(scelto); }))
        return;
    program_.codicechiamante = 0;
    const long n = program_.files().tot.read(CounterSlot::Fornitori).count;
    // With no suppliers the position is 0, which blanks the card, while the bar still gets the
    // range 1 to 1.
    posizione_ = n > 0 ? 1 : 0;
    HScroll1.setMin(1);
    HScroll1.setMax(static_cast<int>(n > 0 ? n : 1));
    HScroll1.setValue(1);
    // Called directly because HScroll1_Change does nothing when there are fewer than two
    // suppliers.
    cercafornitore();
    HScroll1.setFocus();
}

void Ambacq::HScroll1_Change()
{
    // In an empty archive the bar still stands at 1; without this test that value would replace
    // position 0 and an entry that does not exist would be looked up.
    if (program_.files().tot.read(CounterSlot::Fornitori).count <= 1)
        return;
    posizione_ = HScroll1.value();
    cercafornitore();
}

void Ambacq::cercanome(long scelto)
{
    const long found = program_.files().suppliers.search(nome.text(), scelto);
    amb::docedit::cercaposizione(app(), found, HScroll1, posizione_, [this] { cercafornitore(); });
    if (found <= 0)
        cercafornitore();
    // Cleared only after the search has read it, whether or not a supplier was found.
    nome.setText("");
}

// Works in two steps: the position gives an entry of the supplier index, and the entry's numrec
// gives the record to read. If the entry at position 3 holds numrec 12, record 12 is shown.
void Ambacq::cercafornitore()
{
    if (posizione_ <= 0) {
        for (int i = 0; i < caselle; ++i)
            Text2[i].setText("");
        Combo1.setListIndex(-1);
        numfornitore_ = 0;
        fornitore_ = {};
        label2.setVisible(false);
        return;
    }
    numfornitore_ = program_.files().suppliers.entry(posizione_).numrec;
    // Emptied before reading, so that an entry without a record number does not show the previous
    // supplier's data.
    fornitore_ = {};
    // One that cannot be read is said naming its file: blank boxes, none to confirm.
    if (numfornitore_ > 0 &&
        !forms::readRecord(app(), program_.files().fornitori, numfornitore_, fornitore_))
        numfornitore_ = 0;
    mostrafornitore();
    if (fornitore_.eliminato == 1) {
        // Drops the first character of the name shown, so "XRossi" appears as "Rossi". It works on
        // the box's text and so must follow mostrafornitore; the record keeps the full name.
        Text2[0].setText(vb::mid(Text2[0].text(), 2));
        label2.setVisible(true);
    } else {
        label2.setVisible(false);
    }
}

void Ambacq::mostrafornitore()
{
    const amb::records::RecFornitore& f = fornitore_;
    // The place in this array is the box number, so a field added or moved here shifts the boxes
    // after it.
    const std::string* const fields[] = {
        &f.nome,          &f.intestazione, &f.indirizzo,  &f.cap,          &f.citta,
        &f.codicefiscale, &f.nazione,      &f.partitaiva, &f.nomeamm,      &f.intestazioneamm,
        &f.indirizzoamm,  &f.capamm,       &f.cittaamm,   &f.telefono1,    &f.telefono2,
        &f.telefono3,     &f.email,        nullptr,       &f.banca,        &f.iban,
        &f.cin,           &f.abi,          &f.cab,        &f.contocorrente};
    for (int i = 0; i < 24; ++i)
        Text2[i].setText(fields[i] ? vb::trim(*fields[i]) : std::string());
    // A payment code outside 1 .. 60 leaves no term selected.
    const long p = static_cast<long>(vb::val(f.pagamento));
    // Code 3 selects list index 2; an empty code reads as 0 and selects nothing.
    Combo1.setListIndex(p >= 1 && p <= Combo1.listCount() ? static_cast<int>(p - 1) : -1);
    for (const Conto& c : conti) {
        // Padding to eight keeps substr within the string when the account is short: "1203" gives
        // "12", "03" and an empty third box.
        const std::string conto = vb::padRight(f.*c.field, 8);
        Text2[c.first].setText(vb::trim(conto.substr(0, 2)));
        Text2[c.first + 1].setText(vb::trim(conto.substr(2, 2)));
        Text2[c.first + 2].setText(vb::trim(conto.substr(4, 4)));
    }
    // Only the first character counts: "2" is the purchase price, "1" the second sale price, and
    // anything else, blank included, the first sale price.
    const std::string listino = vb::left(f.tipoprezzo, 1);
    prezz[listino == "2"   ? prezzoAcquisto
          : listino == "1" ? prezzoVendita2
                           : prezzoVendita1]
        .setValue(true);
}

// Returns the index of the first button that is set, or the first sale price when none is.
int Ambacq::prezzoscelto() const
{
    for (int i = 0; i < 3; ++i)
        if (prezz[i].value())
            return i;
    return prezzoVendita1;
}

void Ambacq::b_ins_Click()
{
    // A record number of 0 covers both an empty archive and a record that could not be read; a
    // supplier with any non-zero eliminato is refused too.
    if (numfornitore_ <= 0 || fornitore_.eliminato != 0)
        return;
    // Both values are stored before the next window is shown, so its handlers already find them
    // set.
    program_.fornitorescelto = numfornitore_;
    program_.primaattivazione = 0;
    hide();
    program_.ambacqa().show();
}

} // namespace ambacq
