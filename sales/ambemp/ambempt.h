#pragma once
// The header window `ambempt` of a fee note, credit note or proforma: number, issue and
// registration dates, protocol, VAT register, the flags of the operations communication,
// the payment term with its due dates and instalments, and the amounts of the document. Its
// buttons hand a step code to the body window, which runs it.

#include "common/records/customer.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/date_controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/form.h"

#include <array>
#include <string>

namespace ambemp {

class Program;

// `comando` indexes.
inline constexpr int headerAnnulla = 0;
inline constexpr int headerConferma = 1;
inline constexpr int headerImposta = 2;
inline constexpr int headerStampa = 3;
inline constexpr int headerIndietro = 4;

inline constexpr int rateDocumento = 6;

class Ambempt : public forms::Form
{
public:
    explicit Ambempt(Program& program);

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};
    forms::Frame Frame1{*this, "Frame1", {120, 60, 7200, 4560}, nullptr, "Estremi del documento"};
    forms::Frame Frame2{*this,
                        "Frame2",
                        {7440, 60, 7350, 4560},
                        nullptr,
                        "Modalità di pagamento e riepilogo importi"};
    forms::Frame Frame3{*this,
                        "Frame3",
                        {120, 4680, 14670, 1800},
                        nullptr,
                        "Estremi contabili (bilancino di contabilità semplificata)"};
    forms::ControlArray<forms::Label> Label1{*this, "Label1", 18, etichetta};
    // Number (0), protocol (3) and the two amounts given to other items (11, 12).
    forms::ControlArray<forms::TextBox> Text2{*this, "Text2", 13, casella};
    // Issue (1) and registration (2) dates.
    forms::ControlArray<forms::DatePicker> text3{
        *this, "text3", 3, [](int i) {
            static constexpr forms::Rect r[3] = {
                {360, 7600, 100, 315}, {3840, 1140, 1500, 315}, {360, 1140, 1500, 315}};
            return r[i];
        }};
    forms::ComboBox Combo5{
        *this, "Combo5", {5400, 1080, 1680, 315}, &Frame1, forms::ComboBox::Style::DropDownList};
    forms::CheckBox esig{*this,
                         "esig",
                         {120, 2160, 6960, 255},
                         &Frame1,
                         "Documento con iva ad esigibilità differita"};
    forms::ControlArray<forms::CheckBox> xxiva{*this, "xxiva", 5,
                                               [](int i) {
                                                   static constexpr forms::Rect r[5] = {
                                                       {120, 2520, 6960, 255},
                                                       {120, 2820, 3300, 255},
                                                       {120, 3120, 3300, 255},
                                                       {120, 3420, 3300, 255},
                                                       {120, 3720, 3300, 255}};
                                                   return r[i];
                                               },
                                               &Frame1};
    forms::ComboBox Combo7{
        *this, "Combo7", {3600, 2790, 3480, 315}, &Frame1, forms::ComboBox::Style::DropDownList};
    forms::ComboBox Combo1{
        *this, "Combo1", {2160, 300, 5040, 315}, &Frame2, forms::ComboBox::Style::DropDownList};
    forms::CheckBox rib{
        *this, "rib", {120, 690, 3400, 255}, &Frame2, "Emissione ricevuta bancaria"};
    forms::CheckBox cansch{
        *this, "cansch", {3600, 690, 3600, 255}, &Frame2, "Cancella scheda prestazioni"};
    forms::ControlArray<forms::TextBox> dsca{
        *this, "dsca", rateDocumento,
        [](int i) {
            return forms::Rect{2160, 1080 + i * 360, 1300, 315};
        },
        &Frame2};
    forms::ControlArray<forms::DatePicker> ddsca{
        *this, "ddsca", rateDocumento,
        [](int i) {
            return forms::Rect{3480, 1080 + i * 360, 300, 315};
        },
        &Frame2};
    forms::ControlArray<forms::TextBox> sca{*this, "sca", rateDocumento,
                                            [](int i) {
                                                return forms::Rect{4800, 1080 + i * 360, 2400, 315};
                                            },
                                            &Frame2};
    // The document's total (0), the withholding (1) and the amount due (3).
    forms::ControlArray<forms::Label> total{
        *this, "total", 4,
        [](int i) {
            return forms::Rect{4800, 3360 + (i == 3 ? 2 : i) * 360, 2400, 255};
        },
        &Frame2};
    forms::ComboBox Combo2{
        *this, "Combo2", {4200, 300, 5000, 315}, &Frame3, forms::ComboBox::Style::DropDownList};
    forms::ComboBox Combo3{
        *this, "Combo3", {6300, 700, 5000, 315}, &Frame3, forms::ComboBox::Style::DropDownList};
    forms::ComboBox Combo4{
        *this, "Combo4", {6300, 1100, 5000, 315}, &Frame3, forms::ComboBox::Style::DropDownList};
    forms::ControlArray<forms::ImageButton> comando{
        *this, "comando", 5, [](int i) {
            static constexpr int left[5] = {13500, 12240, 1380, 2640, 120};
            return forms::Rect{left[i], 8010, 1200, 375};
        }};
    forms::CommonDialog CMDialog1{*this, "CMDialog1"};

    // At a new document: the operations-communication flag from the customer, the others
    // cleared, the first kind of vehicle.
    void nuovodocumento(const amb::records::RecCliente& cliente);
    // The document's total and the amount due, shown with the withholding between them.
    void riepilogo(double totale, double dovuto);
    // The due dates of the instalments of the payment term chosen, from the issue date.
    void calcrateemf();
    // The amount due shared over the instalments of the payment term chosen.
    void dividirate();
    double importodovuto() const { return importodovuto_; }

private:
    static forms::Rect etichetta(int i);
    static forms::Rect casella(int i);
    void Form_Load();
    void Form_Activate();
    void caricatabelle();
    void comando_Click(int index);
    bool controlli();
    void consegna(int16_t passo);
    int termine() const { return Combo1.listIndex() + 1; }

    Program& program_;
    double importodovuto_ = 0;
    // 1 while the lists are being filled: a payment term chosen recomputes nothing.
    int caricamento_ = 1;
};

} // namespace ambemp
