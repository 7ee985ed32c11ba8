#pragma once
// "Estremi movimento contabile": the rows of the accounting entry of a collection, with the
// account parts, debit and credit boxes, the account search and the running imbalance.

#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/date_controls.h"
#include "platform/forms/form.h"

#include <array>
#include <string>

namespace ambcli {

class Program;

class Ambincc : public forms::Form
{
public:
    explicit Ambincc(Program& program);

    static constexpr int rows = 10;
    forms::ControlArray<forms::TextBox> cn1{*this, "cn1", rows, row(240, 400)};
    forms::ControlArray<forms::TextBox> cn2{*this, "cn2", rows, row(700, 400)};
    forms::ControlArray<forms::TextBox> cn3{*this, "cn3", rows, row(1160, 700)};
    forms::ControlArray<forms::TextBox> ds{*this, "ds", rows, row(1920, 5000)};
    forms::ControlArray<forms::TextBox> dare{*this, "dare", rows, row(7000, 1400)};
    forms::ControlArray<forms::TextBox> avere{*this, "avere", rows, row(8460, 1400)};
    forms::TextBox ccerca{*this, "ccerca", {1920, 400, 5000, 315}};
    forms::ListBox List1{*this, "List1", {1920, 4200, 5000, 1500}};
    forms::PictureBox Picture1{*this, "Picture1", {7000, 4200, 2900, 400}};
    forms::ControlArray<forms::Label> Label1{
        *this, "Label1", 8, [](int i) {
            return forms::Rect{60 + (i == 5 ? 1300 : 0), 60, 1200, 255};
        }};
    forms::DatePicker text2{*this, "text2", {240, 4200, 1500, 315}};

    // Shows the difference of debits and credits, or hides it when they balance.
    void calcolasbilancio();
    int rigaconto() const { return rigaconto_; }
    // The account lookup of a row: the description into `ds`, false when there is none.
    bool trovaconto(int row);

private:
    static std::function<forms::Rect(int)> row(int left, int width)
    {
        return [left, width](int i) { return forms::Rect{left, 400 + i * 360, width, 315}; };
    }
    void cercaconti();
    void List1_Click();
    void accountPart(forms::ControlArray<forms::TextBox>& part, int index, int width);
    void amountGotFocus(int index, forms::ControlArray<forms::TextBox>& other);
    void amountKeyPress(int index, int& key, forms::ControlArray<forms::TextBox>& self,
                        forms::ControlArray<forms::TextBox>& other);

    Program& program_;
    int rigaconto_ = 0;
    std::array<long, rows> accountRecord_{};
};

} // namespace ambcli
