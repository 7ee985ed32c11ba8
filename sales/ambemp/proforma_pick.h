#pragma once
// The two dialogs of the proforma store, shown modal over the body window: `ambemps`
// ("Memorizza parcella proforma") chooses where a proforma is stored (one listed to update, a
// new number with a description, or the base proforma); `ambempb` ("Seleziona parcella
// proforma") chooses the proforma to load, or deletes a listed one.

#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"
#include "sales/ambemp/proforma_store.h"

#include <optional>
#include <string>
#include <vector>

namespace ambemp {

class Program;

class SceltaProforma : public forms::Form
{
public:
    enum class Modo { Memorizza, Seleziona };
    SceltaProforma(Program& program, Modo modo);

    // The grid's rows, header included, when few proformas are listed.
    static constexpr int righeMinime = 28;

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};
    forms::Label Label1{*this, "Label1", {120, 120, 14600, 480}};
    forms::FlexGrid elenco{*this, "elenco", {120, 700, 14600, 5900}};
    // "Riordina" under the description and the date; on the load dialog a third button under
    // "Elimina" that only puts the rows and colours back.
    forms::ControlArray<forms::CommandButton> Command1{
        *this, "Command1", 3, [](int i) {
            return forms::Rect{120 + i * 1000, 6605, 1000, 255};
        }};
    forms::Label Label2{*this, "Label2", {120, 6900, 1500, 255}};
    forms::TextBox Text2{*this, "Text2", {1680, 6870, 9000, 315}};
    // Exit (0), new (1, store only), base proforma (2).
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", 3, [](int i) {
            static constexpr int left[3] = {13500, 12240, 10980};
            return forms::Rect{left[i], 8010, 1200, 375};
        }};

    // What the person chose when the dialog closed: "" none, "base", or the proforma's number.
    std::string scelta;
    // The description the stored proforma takes (store only).
    std::string descrizione;
    // The listed proforma chosen, as the list read it: the one to update or to load; none for
    // the base proforma or a new one.
    const VoceProforma* elencata() const { return elencata_ ? &*elencata_ : nullptr; }
    const std::vector<VoceProforma>& proforme() const { return proforme_; }

private:
    void Form_Activate();
    void caricaproforma();
    void elenco_Click();
    void bottone_Click(int index);
    void Command1_Click(int index);
    void colora();
    void chiudi(std::string valore);

    Program& program_;
    Modo modo_;
    std::vector<VoceProforma> proforme_;
    std::optional<VoceProforma> elencata_;
};

} // namespace ambemp
