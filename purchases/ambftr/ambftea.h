#pragma once
// The received-invoice record editor `ambftea` in its first form: it sets itself up at its
// first activation after the register or the supplier header asked for it, captioned for a new
// or a stored invoice or credit note; it proposes the working date as registration date (a
// valid date typed becomes the working date), gives the invoice its rows-file link from the
// counters, shows the twelve VAT lines eight at a time with their totals, opens the rows form
// and the supplier header. Saving and deleting are not part of this version.

#include "common/records/invoice.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

#include <string>

namespace ambftr {

class Program;

class Ambftea : public forms::Form
{
public:
    explicit Ambftea(Program& program);

    static constexpr int righeIva = 8;
    static constexpr int lineeIva = 12;

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};
    forms::Frame Frame1{*this, "Frame1", {240, 360, 9600, 1200}, nullptr, "Estremi del documento"};
    forms::ControlArray<forms::TextBox> Text2{
        *this, "Text2", 4,
        [](int i) {
            static constexpr forms::Rect r[4] = {
                {1800, 300, 1800, 315}, {0, 0, 0, 0}, {0, 0, 0, 0}, {7560, 720, 1800, 315}};
            return r[i];
        },
        &Frame1};
    forms::ControlArray<forms::TextBox> text3{
        *this, "text3", 3,
        [](int i) {
            static constexpr forms::Rect r[3] = {
                {0, 0, 0, 0}, {5400, 300, 1500, 315}, {1800, 720, 1500, 315}};
            return r[i];
        },
        &Frame1};
    forms::Label fornitore{*this, "fornitore", {240, 1680, 9600, 315}};
    forms::Frame Frame4{*this, "Frame4", {240, 2160, 14400, 3240}, nullptr, "Dettaglio imponibili"};
    forms::ControlArray<forms::Label> iv{*this, "iv", righeIva,
                                         forms::downFrom({120, 480, 1800, 300}, 330), &Frame4};
    forms::ControlArray<forms::TextBox> impon{
        *this, "impon", righeIva, forms::downFrom({2040, 480, 1800, 300}, 330), &Frame4};
    forms::ControlArray<forms::TextBox> ivai{*this, "ivai", righeIva,
                                             forms::downFrom({3960, 480, 1800, 300}, 330), &Frame4};
    forms::ControlArray<forms::Label> es{*this, "es", righeIva,
                                         forms::downFrom({5880, 480, 4200, 300}, 330), &Frame4};
    forms::ControlArray<forms::TextBox> esent{
        *this, "esent", righeIva, forms::downFrom({10200, 480, 1800, 300}, 330), &Frame4};
    forms::VScrollBar VScroll1{*this, "VScroll1", {12120, 480, 255, 2610}, &Frame4};
    forms::ControlArray<forms::Label> total{
        *this, "total", 4, [](int i) {
            return forms::Rect{2040 + i * 2640, 5520, 2400, 300};
        }};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", 6, [](int i) {
            static constexpr int left[6] = {240, 13320, 0, 1680, 11880, 3120};
            return forms::Rect{left[i], 8010, 1245, 375};
        }};

    // The document open in the window: header and second record.
    const amb::records::RecFattura& fattura() const { return fattura_; }
    const amb::records::RecFattura2& fattura2() const { return fattura2_; }

private:
    void Form_Activate();
    void impostafattura();
    void prendilink();
    void VScroll1_Change();
    void mostratotali();
    void impon_Change(int index);
    void ivai_Change(int index);
    void esent_Change(int index);
    void text3_Change(int index);
    void bottone_Click(int index);
    // The taxable amount, the VAT and the exempt amount of VAT line 1 .. 12.
    double& imponibile(int linea);
    double& imposta(int linea);
    double& esente(int linea);
    double aliquota(int linea) const;

    Program& program_;
    amb::records::RecFattura fattura_;
    amb::records::RecFattura2 fattura2_;
    // 1 while the boxes are filled from the document: their change handlers store nothing.
    int caricamento_ = 0;
};

} // namespace ambftr
