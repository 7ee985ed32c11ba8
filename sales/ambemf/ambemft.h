#pragma once
// The finalisation window `ambemft`, in its least form: the number and dates of the document,
// its due dates and instalments, the summary the composition window hands over, and the four
// buttons that hand control back to the composition window with a step code (abandon, issue,
// print again, back to the rows).

#include "common/records/customer.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/date_controls.h"
#include "platform/forms/form.h"

namespace ambemf {

class Program;

// `comando` indexes.
inline constexpr int comandoAbbandona = 0;
inline constexpr int comandoEmetti = 1;
inline constexpr int comandoRistampa = 3;
inline constexpr int comandoRighe = 4;

class Ambemft : public forms::Form
{
public:
    explicit Ambemft(Program& program);

    forms::ControlArray<forms::TextBox> Text2{*this, "Text2", 13, [](int i) {
        return forms::Rect{240 + (i % 4) * 3000, 360 + (i / 4) * 400, 2800, 315};
    }};
    forms::ControlArray<forms::DatePicker> text3{*this, "text3", 3, [](int i) {
        return forms::Rect{240 + i * 2000, 2100, 1800, 315};
    }};
    forms::ControlArray<forms::TextBox> dsca{*this, "dsca", 11, [](int i) {
        return forms::Rect{240 + (i % 6) * 1500, 2600 + (i / 6) * 400, 1400, 315};
    }};
    forms::ControlArray<forms::TextBox> sca{*this, "sca", 6, [](int i) {
        return forms::Rect{240 + i * 1500, 3500, 1400, 315};
    }};
    forms::ControlArray<forms::TextBox> Text4{*this, "Text4", 16, [](int i) {
        return forms::Rect{240 + (i % 8) * 1500, 4000 + (i / 8) * 400, 1400, 315};
    }};
    forms::ControlArray<forms::ComboBox> combo{*this, "Combo", 8, [](int i) {
        return forms::Rect{240 + (i % 4) * 3000, 5000 + (i / 4) * 400, 2800, 315};
    }};
    forms::ControlArray<forms::CheckBox> xxiva{*this, "xxiva", 5, [](int i) {
        return forms::Rect{240 + (i % 3) * 4000, 5900 + (i / 3) * 300, 3900, 255};
    }};
    forms::CheckBox rib{*this, "rib", {240, 6550, 2300, 255}};
    forms::CheckBox esig{*this, "esig", {2640, 6550, 2300, 255}};
    forms::CheckBox numera{*this, "numera", {5040, 6550, 2300, 255}};
    forms::ControlArray<forms::Label> total{*this, "total", 5, [](int i) {
        return forms::Rect{240 + i * 2400, 6900, 2300, 255};
    }};
    forms::ControlArray<forms::Label> pro{*this, "pro", 2, [](int i) {
        return forms::Rect{240 + i * 2400, 7250, 2300, 255};
    }};
    forms::ControlArray<forms::ImageButton> comando{*this, "comando", 5, [](int i) {
        static constexpr int left[5] = {13500, 12240, 0, 10980, 120};
        return forms::Rect{left[i], 8010, 1200, 375};
    }};

    // The kind button of the customer window: the electronic-invoice summary is emptied.
    void svuotariepilogo();
    // A new document of customer `cliente`: next number, today's dates, the register boxes.
    void nuovodocumento(const amb::records::RecCliente& cliente);
    // The summary amounts handed over by the composition window.
    void riepilogo(double imponibile, double imposta, double esente, double totale,
                   double dovuto);

private:
    void comando_Click(int index);

    Program& program_;
};

} // namespace ambemf
