#include "sales/ambemf/ambxord.h"

#include "platform/forms/pressed_look.h"
#include "sales/ambemf/ambemf.h"
#include "sales/ambemf/program.h"

namespace ambemf {

namespace {

// The bottom row of buttons, resting and pressed.
constexpr int bottoniTop = 8010;
constexpr int bottoniPremuti = 8030;

} // namespace

Ambxord::Ambxord(Program& program)
    : EntryRows({amb::payments::Side::Collections, program.app(), program.install(),
                 program.codazienda, program.settings(), program.files().tot, program.files().con},
                "ambxord"),
      program_(program)
{
    move(0, 0, 14910, 8520);
    setBorderStyle(forms::BorderStyle::FixedDialog);
    setMaxButton(false);
    // The descriptions the chart gives the rows show in red.
    for (int r = 0; r < rows; ++r)
        ds[r].setForeColor(forms::rgb(255, 0, 0));
    // The cash warning belongs to the collection entry: an invoice's movement has no cash row.
    Label4.setVisible(false);
    // The account list takes the width beside the rows, the imbalance sits above the buttons
    // at the right; insert and delete at the bottom left, store and back at the bottom right.
    Frame2.move(10240, 840, 4500, 6900);
    List1.move(120, 240, 4260, 6540);
    Picture1.move(7200, 7340, 2900, 400);
    static constexpr int lefts[5] = {13860, 12960, 0, 1020, 120};
    for (int i : {0, 1, 3, 4})
        bottone[i].move(lefts[i], bottoniTop, 800, 375);
    forms::pressedLook(bottone, bottoniTop, bottoniPremuti);
    Activate = [this] { Form_Activate(); };
    // Closing from the frame is going back: nothing is stored, the customer window returns.
    QueryUnload = [this](bool&, forms::UnloadMode) { program_.ambemf().show(); };
}

void Ambxord::Form_Activate()
{
    caricalistaconti();
    verificaconti();
    calcolasbilancio();
    cn1[0].setFocus();
}

void Ambxord::back()
{
    hide();
    program_.ambemf().show();
}

void Ambxord::posted()
{
    hide();
    program_.ambemf().show();
}

amb::payments::EntryKind Ambxord::entryKind()
{
    return amb::payments::issuedInvoiceEntry(program_.documento().momentoregistrazione, 0);
}

} // namespace ambemf
