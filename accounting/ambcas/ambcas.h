#pragma once
// The window `ambcas` ("Gestione prima nota"): the cash movements of a period (the journal's
// kind-100 entries in force) and the form of one movement: date, description, document
// reference, amount, "Entrata" or "Uscita", the counter-part (the generic one or a statement
// position's revenue text for a receipt, cost text for a payment) and the means (cash or a
// bank of the code tables). A click on a listed movement loads it; "Salva" stores a new one or
// the change, "Elimina" annuls it.

#include "common/records/journal.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/date_controls.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"
#include "platform/forms/typed_work.h"

#include <string>
#include <vector>

namespace ambcas {

class Program;

// The image buttons of `bottone`.
inline constexpr int bottoneFine = 0;
inline constexpr int bottoneNuovo = 1;
inline constexpr int bottoneSalva = 2;
inline constexpr int bottoneElimina = 3;
inline constexpr int bottoneElenco = 4;

class Ambcas : public forms::Form
{
public:
    explicit Ambcas(Program& program);

    forms::Label Label1{*this, "Label1", {120, 180, 1000, 255}};
    forms::ControlArray<forms::DatePicker> text1{
        *this, "text1", 2, [](int i) {
            return forms::Rect{1140 + i * 2760, 120, 1500, 315};
        }};
    forms::Label Label2{*this, "Label2", {2760, 180, 1000, 255}};
    forms::FlexGrid elenco{*this, "elenco", {120, 540, 11655, 3960}};
    forms::Label Label3{*this, "Label3", {120, 4740, 1500, 255}};
    forms::DatePicker data{*this, "data", {1740, 4680, 1500, 315}};
    forms::OptionButton entrata{*this, "entrata", {3600, 4710, 1200, 255}};
    forms::OptionButton uscita{*this, "uscita", {4920, 4710, 1200, 255}};
    forms::Label Label4{*this, "Label4", {120, 5220, 1500, 255}};
    forms::TextBox descrizione{*this, "descrizione", {1740, 5160, 5400, 315}};
    forms::Label Label5{*this, "Label5", {120, 5700, 1500, 255}};
    forms::TextBox documento{*this, "documento", {1740, 5640, 3000, 315}};
    forms::Label Label6{*this, "Label6", {120, 6180, 1500, 255}};
    forms::TextBox importo{*this, "importo", {1740, 6120, 1800, 315}};
    forms::Label Label7{*this, "Label7", {120, 6660, 1500, 255}};
    forms::ComboBox contropartita{*this,
                                  "contropartita",
                                  {1740, 6600, 6000, 315},
                                  nullptr,
                                  forms::ComboBox::Style::DropDownList};
    forms::Label Label8{*this, "Label8", {120, 7140, 1500, 255}};
    forms::ComboBox mezzo{
        *this, "mezzo", {1740, 7080, 6000, 315}, nullptr, forms::ComboBox::Style::DropDownList};
    forms::Label Label9{*this, "Label9", {7980, 4740, 3795, 255}};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", 5, [](int i) {
            // From right to left: "Fine lavoro", "Elimina", "Salva", "Nuovo", "Elenco".
            static constexpr int left[5] = {10980, 8280, 9180, 7380, 6480};
            return forms::Rect{left[i], 8010, 800, 375};
        }};

    // Lists the cash movements of the period.
    void caricaelenco();
    // Loads the movement of list row `row` into the form.
    void caricamovimento(int row);
    // Empties the form for a new movement.
    void nuovomovimento();
    // Stores the form: a new movement or the change of the loaded one; true when written.
    bool memorizza();
    // Annuls the loaded movement after the question; true when annulled.
    bool elimina();

    // The entry numbers of the list's rows, from row 1.
    const std::vector<long>& numeri() const { return numeri_; }
    // The entry the form holds, 0 for a new movement.
    long numero() const { return numero_; }

private:
    // The movement's boxes: what they hold once a movement is shown, cleared or stored is not
    // typed work; the close box asks before it drops anything else.
    forms::TypedWork typed_{
        {&data, &entrata, &uscita, &descrizione, &documento, &importo, &contropartita, &mezzo}};
    void Form_Load();
    void bottone_Click(int index);
    // The counter-parts of a receipt (revenue texts) or of a payment (cost texts).
    void caricacontropartite(bool diEntrata, int scelta);
    void scegli(forms::ComboBox& list, long item);

    Program& program_;
    std::vector<long> numeri_;
    long numero_ = 0;
    amb::records::RecMovimento letto_;
};

} // namespace ambcas
