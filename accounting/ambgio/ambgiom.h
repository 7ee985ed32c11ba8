#pragma once
// The entry form `ambgiom` ("Movimento contabile"): one journal entry keyed in or changed on
// the shared entry rows, with the template choice of a new entry, the kind boxes of a stored
// one and "Elimina", which cancels it. The main window shows it for `numeromovimento`.

#include "common/ambinc/entry_rows.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"

namespace ambgio {

class Program;

// `bottone` indexes beyond those of the entry rows.
inline constexpr int bottoneElimina = 2;

class Ambgiom : public amb::ambinc::EntryRows
{
public:
    explicit Ambgiom(Program& program);

    // Below the account list: the template choice of a new entry, or the kind boxes of a
    // stored one (the closing box under the cash notice).
    forms::Label Label8{*this, "Label8", {120, 7260, 2700, 255}};
    forms::ComboBox Combo1{*this, "Combo1", {2880, 7230, 2700, 315}};
    forms::ControlArray<forms::CheckBox> fattura{
        *this, "fattura", 3, [](int i) {
            static constexpr forms::Rect at[3] = {
                {120, 7230, 5400, 240}, {120, 7490, 5400, 240}, {7200, 6900, 2900, 240}};
            return at[i];
        }};

    // Empties the rows, the description and the document and sets the date to today.
    void azzeramovimento();
    // Reads entry `numeromovimento` into the entry buffer and the form.
    // Shows the stored entry; false when it cannot be read (said naming the file).
    bool caricamovimento();
    // The template chooser: "000 movimento manuale", then one entry per template that can be
    // read, its number and its identifying description.
    void caricamodelli();
    // Fills a new entry from template `numeromodello`: description, today's date, the
    // accounts and a "0" on the side each works on.
    void applicamodello();
    // Asks, then cancels the stored entry and goes back to the list.
    void eliminamovimento();

private:
    void Form_Activate();
    void fattura_Click(int index);
    void command(int index) override;
    void back() override;
    void posted() override;
    amb::payments::EntryKind entryKind() override;
    bool asksWhenUnbalanced() const override { return true; }
    bool kindAccepted() override;

    Program& program_;
};

} // namespace ambgio
