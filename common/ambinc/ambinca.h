#pragma once
// The collection of one issued invoice, "Incasso fattura emessa" (the payment of a received
// invoice, "Pagamento fattura ricevuta", on the payments side): the invoice, its instalments
// and earlier collections (read-only), and the date and amount of each new collection with
// the cash or bank account it came through. "Conferma" stores the collection and goes on to
// the accounting entry or back to the invoice list; "Annulla" goes back to the list.
//
// The window is shown by the invoice list after it set the selected invoice (`cliscelto`,
// `tiposcelto`) and the load flag to 0; its activation then reads the invoice again. After a
// storing it is hidden, not unloaded: the entry window reads `ver`, `dver`, `Combo2` and
// `tiva` of it.

#include "common/ambinc/host.h"
#include "common/payments/collection.h"
#include "common/records/counters.h"
#include "common/records/customer.h"
#include "common/records/invoice.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/date_controls.h"
#include "platform/forms/form.h"
#include "platform/forms/typed_work.h"

#include <string>
#include <vector>

namespace amb::ambinc {

class PaymentWindows;
struct PaymentsHost;

// The date tests of the collection store and of the posting.
using amb::payments::dataerrata;
using amb::payments::dataerrata10;

class Ambinca : public forms::Form
{
public:
    explicit Ambinca(PaymentWindows& windows);

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};

    forms::Frame Frame1{*this, "Frame1", {120, 120, 14595, 975}, nullptr, "Estremi del documento"};
    forms::ControlArray<forms::TextBox> Text2{
        *this, "Text2", 3,
        [](int i) {
            return forms::Rect{240 + i * 3000, 480, 2800, 315};
        },
        &Frame1};
    forms::TextBox total{*this, "total", {9240, 480, 2800, 315}, &Frame1};

    forms::Frame Frame2{*this, "Frame2", {120, 1200, 14595, 2500}};
    forms::ComboBox Combo1{
        *this, "Combo1", {2300, 260, 5000, 315}, &Frame2, forms::ComboBox::Style::DropDownList};
    // Instalments 1 .. 6 (0 .. 5: due date and amount) and their earlier collections
    // (6 .. 11); four rows are shown: when the fifth or sixth has an amount, the fourth row
    // shows the fourth and the later ones added up, due (collected) on the last of them.
    forms::ControlArray<forms::TextBox> dsca{
        *this, "dsca", 12,
        [](int i) {
            return forms::Rect{1900 + (i / 6) * 7160, 1000 + (i % 6) * 360, 1300, 315};
        },
        &Frame2};
    forms::ControlArray<forms::TextBox> sca{
        *this, "sca", 12,
        [](int i) {
            return forms::Rect{4100 + (i / 6) * 7160, 1000 + (i % 6) * 360, 1500, 315};
        },
        &Frame2};

    forms::Frame Frame3{*this, "Frame3", {120, 3800, 14595, 3300}};
    forms::ControlArray<forms::TextBox> dver{*this, "dver", 6,
                                             [](int i) {
                                                 return forms::Rect{2600, 300 + i * 400, 1300, 315};
                                             },
                                             &Frame3};
    forms::ControlArray<forms::DatePicker> ddver{
        *this, "ddver", 6,
        [](int i) {
            return forms::Rect{3950, 300 + i * 400, 300, 315};
        },
        &Frame3};
    forms::ControlArray<forms::TextBox> ver{*this, "ver", 6,
                                            [](int i) {
                                                return forms::Rect{5200, 300 + i * 400, 1500, 315};
                                            },
                                            &Frame3};
    // "Incasso tramite": cash ("000 Cassa contanti") or a bank of the code tables; the first
    // three characters are the account choice of the storing.
    forms::ComboBox Combo2{
        *this, "Combo2", {2600, 2500, 5000, 315}, &Frame3, forms::ComboBox::Style::DropDownList};

    // Every label of the window; the "Clic qui" ones (33, 34, 36, 38, 52, 56 for the
    // instalments, 41 for the whole invoice) fill rows of new collections.
    forms::ControlArray<forms::Label> Label1{*this, "Label1", 59};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", 2, [](int i) {
            return forms::Rect{13500 - i * 1200, 8010, 1155, 375};
        }};
    // Work value of the store: the VAT that became due through it, read by the entry window.
    forms::Label tiva{*this, "tiva", {14000, 7800, 100, 255}, nullptr, "0"};

    // Resets the collection area of the window's second invoice record.
    void azzerapagamenti();
    // Back to the invoice list, this form hidden.
    void tornaallista();
    // Stores what was entered (the "Conferma" button).
    void registraincasso();

    const amb::records::RecFattura& recfattura() const { return recfattura_; }
    const amb::records::RecFattura2& recfattura2() const { return recfattura2_; }
    const Party& party() const { return party_; }
    // The date check of the store: the first row with an amount and no valid date, or -1.
    int firstWrongDate() const;
    // The dates and amounts of the new collections as the boxes hold them; the amount of a
    // fourth row that carries the later instalments goes to them in order, each up to what
    // is still to collect on it, anything over that to the last of them.
    amb::payments::CollectionEntry newCollections() const;

private:
    void Form_Load();
    void Form_Activate();
    void caricatabinc();
    void visincasso();
    void Label1_Click(int index);
    void fillRow(int instalment);
    void layoutLabels();
    // The amount still to collect on instalment k (0-based), rounded; 0 when settled.
    double rest(int k) const;

    PaymentWindows& w_;
    PaymentsHost& h_;
    amb::records::RecContatore contatore_;
    amb::records::RecFattura recfattura_;
    amb::records::RecFattura2 recfattura2_;
    // The two records as read at opening or last written, against which storing a collection
    // tells its changes from another program's.
    amb::records::RecFattura loadedHeader_;
    amb::records::RecFattura2 loadedSecond_;
    Party party_;
    // Whether an instalment past the fourth has an amount: the fourth row then shows the
    // fourth and the later instalments added up, and collects them.
    bool folded_ = false;
    // The new collections as the invoice was shown: their dates, amounts and means.
    forms::TypedWork typed_{
        {&dver[0], &dver[1], &dver[2], &dver[3], &ver[0], &ver[1], &ver[2], &ver[3], &Combo2}};
};

} // namespace amb::ambinc
