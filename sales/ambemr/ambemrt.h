#pragma once
// The header window `ambemrt` ("Emissione ricevuta fiscale") of a receipt: the proposed
// number, the two dates, the payment term (preset from the customer) with its due dates and
// instalments, the totals the rows window handed over and the flags. Its buttons set the step
// in `passo` and show the rows window, whose activation carries it out; "Conferma" first
// checks the dates and the instalment split.

#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/date_controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/form.h"

#include <string>

namespace ambemr {

class Program;

// `comando` indexes.
inline constexpr int testataAnnulla = 0;
inline constexpr int testataConferma = 1;
inline constexpr int testataImposta = 2;
inline constexpr int testataStampa = 3;
inline constexpr int testataIndietro = 4;
// `total` boxes.
inline constexpr int totaleImponibile = 0;
inline constexpr int totaleImposta = 1;
inline constexpr int totaleEsente = 2;
inline constexpr int totaleDocumento = 3;
inline constexpr int totaleDovuto = 4;
inline constexpr int scadenzeRicevuta = 6; // boxes; the last two stay hidden

class Ambemrt : public forms::Form
{
public:
    explicit Ambemrt(Program& program);

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 12000, 8550}};
    forms::ControlArray<forms::Label> etichetta{
        *this, "etichetta", 4, [](int i) {
            return forms::Rect{240, 240 + 420 * i, 2400, 300};
        }};
    forms::ControlArray<forms::TextBox> Text2{*this, "Text2", 1, [](int) {
                                                  return forms::Rect{2700, 240, 2400, 315};
                                              }};
    // 1 "Data di emissione", 2 "Data di registrazione" (0 unused, hidden).
    forms::ControlArray<forms::DatePicker> text3{
        *this, "text3", 3, [](int i) {
            return forms::Rect{i == 0 ? 5400 : 2700, i == 2 ? 660 : 1080, 1500, 315};
        }};
    forms::ComboBox Combo1{
        *this, "Combo1", {2700, 1500, 4200, 315}, nullptr, forms::ComboBox::Style::DropDownList};
    forms::ControlArray<forms::Label> etichettascadenza{
        *this, "etichettascadenza", scadenzeRicevuta, [](int i) {
            return forms::Rect{240, 1920 + 420 * i, 2400, 300};
        }};
    forms::ControlArray<forms::TextBox> dsca{
        *this, "dsca", scadenzeRicevuta, [](int i) {
            return forms::Rect{2700, 1920 + 420 * i, 1200, 315};
        }};
    // The calendar beside each due date.
    forms::ControlArray<forms::DatePicker> ddsca{
        *this, "ddsca", scadenzeRicevuta, [](int i) {
            return forms::Rect{3960, 1920 + 420 * i, 300, 315};
        }};
    forms::ControlArray<forms::Label> etichettaimporto{
        *this, "etichettaimporto", scadenzeRicevuta, [](int i) {
            return forms::Rect{4440, 1920 + 420 * i, 900, 300};
        }};
    forms::ControlArray<forms::TextBox> sca{*this, "sca", scadenzeRicevuta, [](int i) {
                                                return forms::Rect{5400, 1920 + 420 * i, 1500, 315};
                                            }};
    forms::ControlArray<forms::Label> etichettatotale{
        *this, "etichettatotale", 5, [](int i) {
            return forms::Rect{7400, 240 + 420 * i, 2700, 300};
        }};
    forms::ControlArray<forms::Label> total{*this, "total", 5, [](int i) {
                                                return forms::Rect{10200, 240 + 420 * i, 1560, 300};
                                            }};
    forms::CheckBox pga{*this, "pga", {7400, 2520, 4300, 300}, nullptr, "Documento pagato"};
    forms::CheckBox fatrip{
        *this, "fatrip", {7400, 2940, 4300, 300}, nullptr, "Emissione fattura riepilogativa"};
    forms::ControlArray<forms::CheckBox> xxiva{
        *this, "xxiva", 2, [](int i) {
            return forms::Rect{7400, 3360 + 420 * i, 4300, 300};
        }};
    forms::ComboBox Combo7{
        *this, "Combo7", {7400, 4200, 3000, 315}, nullptr, forms::ComboBox::Style::DropDownList};
    forms::ControlArray<forms::ImageButton> comando{
        *this, "comando", 5, [](int i) {
            static constexpr int left[5] = {120, 10680, 1440, 2760, 9360};
            return forms::Rect{left[i], 8010, 1200, 375};
        }};
    forms::CommonDialog cmDialog1{*this, "cmDialog1"};

    // The receipt total handed over by the rows window.
    double totale() const { return totale_; }

private:
    void Form_Load();
    void Form_Activate();
    void comando_Click(int index);
    void caricatabelle();
    // Due dates of the chosen payment term from the issue date, and the instalments of the
    // total over them.
    void calcrateemf();
    void dividirate();
    bool conferma();

    Program& program_;
    double totale_ = 0;
    int caricamentoPagamenti_ = 1;
};

} // namespace ambemr
