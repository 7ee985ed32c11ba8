#pragma once
// The collection of one issued invoice, "Incasso fattura emessa": the invoice, its instalments
// and earlier collections (read-only), and the date and amount of each new collection.

#include "common/records/invoice.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/date_controls.h"
#include "platform/forms/form.h"

#include <string>

namespace ambcli {

class Program;

// 0 when the text is a date, 1 when it is not (the empty text included).
int dataerrata(const std::string& text);
// 0 when the trimmed text is a date of exactly ten characters, 1 otherwise.
int dataerrata10(const std::string& text);

class Ambinca : public forms::Form
{
public:
    explicit Ambinca(Program& program);

    forms::ControlArray<forms::TextBox> Text2{
        *this, "Text2", 3, [](int i) {
            return forms::Rect{240 + i * 2000, 400, 1800, 315};
        }};
    forms::TextBox total{*this, "total", {6240, 400, 1800, 315}};
    forms::ComboBox Combo1{
        *this, "Combo1", {8240, 400, 3000, 315}, nullptr, forms::ComboBox::Style::DropDownList};
    forms::ControlArray<forms::TextBox> dsca{
        *this, "dsca", 12, [](int i) {
            return forms::Rect{240 + (i / 6) * 4000, 1000 + (i % 6) * 360, 1400, 315};
        }};
    forms::ControlArray<forms::TextBox> sca{
        *this, "sca", 12, [](int i) {
            return forms::Rect{1700 + (i / 6) * 4000, 1000 + (i % 6) * 360, 1400, 315};
        }};
    forms::ControlArray<forms::TextBox> dver{
        *this, "dver", 6, [](int i) {
            return forms::Rect{8240, 1000 + i * 360, 1300, 315};
        }};
    forms::ControlArray<forms::DatePicker> ddver{
        *this, "ddver", 6, [](int i) {
            return forms::Rect{9560, 1000 + i * 360, 300, 315};
        }};
    forms::ControlArray<forms::TextBox> ver{*this, "ver", 6, [](int i) {
                                                return forms::Rect{9900, 1000 + i * 360, 1400, 315};
                                            }};
    // "Incasso tramite": cash ("000 Cassa contanti") or a bank of the code tables.
    forms::ComboBox Combo2{
        *this, "Combo2", {8240, 3300, 3000, 315}, nullptr, forms::ComboBox::Style::DropDownList};
    // Work value of the store: the VAT that became due through it, read by the entry window.
    forms::Label tiva{*this, "tiva", {11400, 3300, 100, 255}, nullptr, "0"};

    // Resets the collection area of the window's second invoice record.
    void azzerapagamenti() { azzera(recfattura2_); }
    const amb::records::RecFattura2& recfattura2() const { return recfattura2_; }
    // The date check of the store: the first row with an amount and no valid date, or -1.
    int firstWrongDate() const;

private:
    void Form_Activate();
    static void azzera(amb::records::RecFattura2& r);

    Program& program_;
    bool activated_ = false;
    amb::records::RecFattura recfattura_;
    amb::records::RecFattura2 recfattura2_;
};

} // namespace ambcli
