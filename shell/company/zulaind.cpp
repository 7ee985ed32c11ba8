/*
 * Builds and runs a window of 25 text boxes laid over the 20 slots of the counters file. One table
 * ties a box to its slot, field and screen position, and both the filling of the boxes and the
 * saving go through it. Load takes the company's hold, closes the open files, reads the slots into
 * contatori_ and fills the boxes from that copy. Saving checks the boxes, builds the wanted slots
 * from the copy and writes the differences, so the copy has to stand for what was last read or
 * written.
 */
#include "shell/company/zulaind.h"

#include "common/archives/counters_file.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "shell/tables/window_helpers.h"

#include <algorithm>
#include <cmath>

namespace amb::company {

namespace {

using records::CounterSlot;
using records::RecContatore;

enum class Field { Count, LastNumber, Serial };

// What each box shows: its counters slot, the field, and where it stands (row, and column 0
// for counts, 1 for last numbers).
struct BoxPlace
{
    int slot;
    Field field;
    int row;
    int column;
};

// The position in this table is the index into Text1, and the place on screen comes from row and
// column, not from that index. One slot may feed several boxes: slot 7 fills boxes 2 and 3, slot 3
// fills boxes 10 and 22. Slot 20 has no box; scrivicontatori carries it over from the copy, so it
// never counts as changed.
constexpr std::array<BoxPlace, Zulaind::boxes> places = {{
    {1, Field::Count, 0, 0},        // 0 Clienti
    {16, Field::Count, 1, 0},       // 1 Agenti
    {7, Field::Count, 2, 0},        // 2 Fatture emesse
    {7, Field::LastNumber, 2, 1},   // 3
    {8, Field::Count, 4, 0},        // 4 Ricevute fiscali emesse
    {8, Field::LastNumber, 4, 1},   // 5
    {9, Field::Count, 5, 0},        // 6 Scontrini
    {9, Field::LastNumber, 5, 1},   // 7
    {2, Field::Count, 6, 0},        // 8 Fornitori
    {10, Field::Count, 7, 0},       // 9 Fatture ricevute
    {3, Field::Count, 8, 0},        // 10 Articoli
    {4, Field::Count, 9, 0},        // 11 Prodotti
    {11, Field::Count, 10, 0},      // 12 Movimenti di magazzino
    {12, Field::Count, 11, 0},      // 13 Documenti di trasporto
    {12, Field::LastNumber, 11, 1}, // 14
    {14, Field::Count, 12, 0},      // 15 Ordini, Clienti
    {15, Field::Count, 12, 1},      // 16 Ordini, Fornitori
    {17, Field::Count, 13, 0},      // 17 Preventivi
    {18, Field::Count, 14, 0},      // 18 Conti lavorazione
    {19, Field::Count, 15, 0},      // 19 Conti deposito
    {6, Field::Count, 16, 0},       // 20 Conti
    {13, Field::Count, 17, 0},      // 21 Movimenti contabili
    {3, Field::Serial, 8, 1},       // 22 last barcode number
    {5, Field::Count, 3, 0},        // 23 FatturaPA
    {5, Field::LastNumber, 3, 1},   // 24
}};

// The boxes in screen order: Tab and Enter go through them this way.
constexpr std::array<int, Zulaind::boxes> screenOrder = {
    0, 1, 2, 3, 23, 24, 4, 5, 6, 7, 8, 9, 10, 22, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21};

constexpr std::array<const char*, Zulaind::rows> rowCaptions = {
    "Clienti",          "Agenti",
    "Fatture emesse",   "FatturPA: numero progressivo invio",
    "Ricevute fiscali emesse", "Scontrini",
    "Fornitori",        "Fatture ricevute",
    "Articoli",         "Prodotti",
    "Movimenti di magazzino", "Documenti di trasporto",
    "Ordini",           "Preventivi",
    "Conti lavorazione", "Conti deposito",
    "Conti",            "Movimenti contabili"};

// The caption beside the second box of a row; empty where the row has none.
constexpr std::array<const char*, Zulaind::rows> secondCaptions = {
    "", "", "Numero ultima fattura emessa", "Numero ultima fatturaPA emessa",
    "Numero ultima ricevuta emessa", "Numero ultimo scontrino emesso", "", "",
    "Numero ultimo codice a barre generato", "", "", "Numero ultimo DDT emesso", "Fornitori",
    "", "", "", "", ""};

constexpr const char* invalidNumber = "Il numero di record o di documento non è valido";

// The row of the orders has a sub-caption "Clienti" before its first box.
constexpr int ordersRow = 12;

std::string boxText(const RecContatore& r, Field field)
{
    switch (field) {
    case Field::Count:
        return std::to_string(r.count);
    case Field::LastNumber:
        return std::to_string(r.lastNumber);
    case Field::Serial:
        // Str of a non-negative number starts with a space kept for the sign; the trim takes it
        // off.
        return vb::trim(vb::strSingle(r.serial));
    }
    return {};
}

} // namespace

// Box 24 stands in row 3, column 1: left 5355, top 600 + 3 * 330 - 30 = 1560, width 900. The 30
// taken off puts a box slightly above the top of its row's captions.
forms::Rect Zulaind::boxRect(int box)
{
    const BoxPlace& p = places[static_cast<size_t>(box)];
    const int width = box == serialBox ? 1200 : 900;
    return {p.column == 0 ? 3960 : 5355, rowTop(p.row) - 30, width, 285};
}

Zulaind::Zulaind(amb::tables::MainWindow& main)
    : forms::Form(main.app(), "zulaind", {0, 0, 12015, 8520}, "Variazione indici"), main_(main)
{
    setBorderStyle(forms::BorderStyle::FixedDialog);
    setMaxButton(false);
    xsfondo.setStretch(true);
    intestazione[0].setCaption("Archivio");
    intestazione[1].setCaption("Numero record");
    intestazione[2].setCaption("Progressivi e documenti");
    for (int r = 0; r < rows; ++r) {
        Label1[r].setCaption(rowCaptions[static_cast<size_t>(r)]);
        Label2[r].setCaption(secondCaptions[static_cast<size_t>(r)]);
    }
    Label1[ordersRow].setWidth(2600);
    Label3.setAlignment(forms::Alignment::Right);
    // Five characters are enough for 32767, the largest value a 16-bit field holds, but they also
    // let 99999 in, which wholeValue refuses.
    for (int i = 0; i < boxes; ++i)
        Text1[i].setMaxLength(i == serialBox ? 7 : 5);
    for (int t = 0; t < boxes; ++t)
        Text1[screenOrder[static_cast<size_t>(t)]].setTabIndex(t);
    bottone[0].setCaption("Esci");
    bottone[1].setCaption("Salva");

    Load = [this] {
        // The hold comes first: without it the window closes before it has closed the open files
        // or read a counter.
        if (!hold_.take(*this, main_.install(), main_.aziendacorrente())) {
            unload();
            return;
        }
        amb::tables::layWindow(*this, xsfondo);
        main_.closeAllFiles();
        leggicontatori();
        show();
        Text1[0].setFocus();
    };
    Deactivate = [this] { unload(); };
    Unload = [this](bool&) { hold_.release(); };
    bottone.Click = [this](int i) {
        // A refused or failed save leaves the window open with the typed values; Esci and a save
        // that went through both fall to the unload.
        if (i == 1 && !scrivicontatori())
            return;
        unload();
    };
    forms::pressedLook(bottone, 7620, 7640);
    Text1.LostFocus = [this](int i) {
        if (i != serialBox && !checking_)
            checkBox(i);
    };
    Text1.KeyPress = [this](int i, int& keyAscii) {
        if (keyAscii != 13)
            return;
        // Zero swallows the key, so the text box does not get the Enter. From box 3 the focus goes
        // to box 23, the next in screenOrder; from box 21, the last, it stays.
        keyAscii = 0;
        const auto at = std::find(screenOrder.begin(), screenOrder.end(), i);
        if (at != screenOrder.end() && at + 1 != screenOrder.end())
            Text1[*(at + 1)].setFocus();
    };
}

std::string Zulaind::counterPath() const
{
    return amb::tables::currentCompanyFile(main_, "ambrelo.tot");
}

void Zulaind::leggicontatori()
{
    vb::Err err;
    archives::CountersFile tot(err);
    if (tot.open(counterPath())) {
        for (int s = 1; s <= slots; ++s)
            contatori_[static_cast<size_t>(s - 1)] = tot.read(static_cast<CounterSlot>(s));
        tot.close();
    }
    // A file that cannot be read is said, naming it, and leaves the copy as it was: the
    // boxes show it.
    if (err)
        forms::showFileError(main_.app(), err, counterPath());
    for (int i = 0; i < boxes; ++i) {
        const BoxPlace& p = places[static_cast<size_t>(i)];
        Text1[i].setText(boxText(contatori_[static_cast<size_t>(p.slot - 1)], p.field));
    }
}

std::optional<int16_t> Zulaind::wholeValue(int box) const
{
    // The text goes through Val and then CInt, so 40000 gives no value because it is over 32767,
    // and -1 is refused by the sign test.
    const std::optional<int16_t> v = vb::cint(vb::val(Text1[box].text()));
    if (!v || *v < 0)
        return std::nullopt;
    return v;
}

bool Zulaind::checkBox(int box)
{
    if (wholeValue(box))
        return true;
    // Raised before the message, since both the message and setFocus can move the focus and fire
    // LostFocus again; lowered once the box has been given it back.
    checking_ = true;
    main_.app().msgBox(invalidNumber, forms::MsgStyle::OkOnly | forms::MsgIcon::Critical,
                       forms::titleAttenzione);
    Text1[box].setFocus();
    checking_ = false;
    return false;
}

bool Zulaind::scrivicontatori()
{
    // Every box is checked before anything is written, so a save never stops half-way.
    for (int box : screenOrder)
        if (box != serialBox && !checkBox(box))
            return false;

    std::array<RecContatore, slots> wanted = contatori_;
    for (int i = 0; i < boxes; ++i) {
        const BoxPlace& p = places[static_cast<size_t>(i)];
        RecContatore& r = wanted[static_cast<size_t>(p.slot - 1)];
        // The dereferences below rely on the first loop: every box but the serial one has passed
        // checkBox, so wholeValue has a value to give.
        if (p.field == Field::Serial)
            r.serial = vb::csng(vb::val(Text1[i].text()));
        else if (p.field == Field::Count)
            r.count = *wholeValue(i);
        else
            r.lastNumber = *wholeValue(i);
    }

    vb::Err err;
    archives::CountersFile tot(err);
    bool written = tot.open(counterPath());
    for (int s = 1; written && s <= slots; ++s) {
        const RecContatore& was = contatori_[static_cast<size_t>(s - 1)];
        const RecContatore& now = wanted[static_cast<size_t>(s - 1)];
        // Say the count was 120 when read and the box now holds 118, while the last number went
        // from 45 to 46 in the file meanwhile. Only `count` is true, so the update stores 118 and
        // leaves the 46 alone.
        const bool count = now.count != was.count;
        const bool last = now.lastNumber != was.lastNumber;
        const bool serial = now.serial != was.serial;
        if (!count && !last && !serial)
            continue;
        written = tot.update(static_cast<CounterSlot>(s), [&](RecContatore& r) {
            if (count)
                r.count = now.count;
            if (last)
                r.lastNumber = now.lastNumber;
            if (serial)
                r.serial = now.serial;
            return true;
        });
        // The copy takes over a slot as soon as it is written, so after a failure a second Salva
        // writes only the slots that still differ.
        if (written)
            contatori_[static_cast<size_t>(s - 1)] = now;
    }
    tot.close();
    if (!written) {
        const std::string cause = err.description().empty() ? "" : " (" + err.description() + ")";
        main_.app().msgBox("Impossibile scrivere il file " + counterPath() + cause +
                               ": le variazioni non salvate restano nella finestra",
                           forms::MsgStyle::OkOnly | forms::MsgIcon::Critical,
                           forms::titleAttenzione);
        return false;
    }
    return true;
}

} // namespace amb::company
