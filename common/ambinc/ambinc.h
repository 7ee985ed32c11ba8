#pragma once
// "Gestione incassi fatture emesse" / "Gestione pagamenti fatture ricevute": the issued
// invoices of one customer (the received invoices of one supplier) with what is still to be
// collected (paid), optionally with the uncovered invoices of the previous-year company. As the
// main window of the collections (payments) program it lists every invoice of the company, the
// whole archive or its last 1000 or 5000 records.

#include "common/ambinc/host.h"
#include "common/payments/variant.h"
#include "common/records/counters.h"
#include "common/records/customer.h"
#include "common/records/invoice.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"
#include "platform/vb/archive.h"
#include "platform/vb/error.h"

#include <functional>
#include <string>

namespace amb::ambinc {

class PaymentWindows;
struct PaymentsHost;

class Ambinc : public forms::Form
{
public:
    explicit Ambinc(PaymentWindows& windows);

private:
    // First, so that the controls can be laid out by it.
    const payments::Side side_;

public:
    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};
    forms::FlexGrid elenco{*this, "elenco", {240, 420, 14475, 6135}};
    forms::CheckBox paga{
        *this, "paga", {240, 7150, 3500, 255}, nullptr, "Visualizza solo le fatture scoperte"};
    forms::CheckBox prec{*this, "prec", {3900, 7150, 255, 255}};
    forms::Label Label3{*this,
                        "Label3",
                        {4200, 7150, 4500, 255},
                        nullptr,
                        "Analizza anche le fatture dell'azienda (o anno precedente)"};
    forms::ComboBox Combo1{
        *this, "Combo1", {8800, 7110, 4000, 315}, nullptr, forms::ComboBox::Style::DropDownList};
    // How many records of the archive the whole-company list reads; hidden in a master program.
    forms::PictureBox Picture1{*this, "Picture1", {180, 7080, 4095, 675}};
    forms::ControlArray<forms::OptionButton> selvis{
        *this, "selvis", 3,
        [](int i) {
            return forms::Rect{60, 15 + i * 225, 3960, 210};
        },
        &Picture1};
    forms::Label xx_versione{*this, "xx_versione", {13650, 60, 975, 255}, nullptr, "Dez. U.15.1"};
    forms::ControlArray<forms::OptionButton> visua{
        *this, "visua", 2, [](int i) {
            return forms::Rect{240 + i * 4000, 7550, 3900, 255};
        }};
    forms::ControlArray<forms::CommandButton> srx{
        *this, "srx", side_ == payments::Side::Payments ? 8 : 7, [](int i) {
            return forms::Rect{240 + i * 1100, 6560, 1100, 255};
        }};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", 2, [](int i) {
            return forms::Rect{13900 - i * 900, 8010, 800, 375};
        }};
    // The payment situation of the clicked invoice: per instalment two lines, the amount due
    // `iscad` and due date `scad` (2n-2), the amount collected `iver` and collection date
    // `scad` (2n-1).
    forms::PictureBox Picture2{*this, "Picture2", {8200, 0, 5600, 2220}};
    forms::ControlArray<forms::Label> rata{*this, "rata", 6,
                                           [](int i) {
                                               return forms::Rect{60, 30 + i * 360, 700, 180};
                                           },
                                           &Picture2};
    forms::ControlArray<forms::Label> ldov{*this, "ldov", 6,
                                           [](int i) {
                                               return forms::Rect{800, 30 + i * 360, 1300, 180};
                                           },
                                           &Picture2};
    forms::ControlArray<forms::Label> iscad{*this, "iscad", 6,
                                            [](int i) {
                                                return forms::Rect{2100, 30 + i * 360, 1200, 180};
                                            },
                                            &Picture2};
    forms::ControlArray<forms::Label> lscad{*this, "lscad", 6,
                                            [](int i) {
                                                return forms::Rect{3400, 30 + i * 360, 800, 180};
                                            },
                                            &Picture2};
    forms::ControlArray<forms::Label> lver{*this, "lver", 6,
                                           [](int i) {
                                               return forms::Rect{800, 210 + i * 360, 1300, 180};
                                           },
                                           &Picture2};
    forms::ControlArray<forms::Label> iver{*this, "iver", 6,
                                           [](int i) {
                                               return forms::Rect{2100, 210 + i * 360, 1200, 180};
                                           },
                                           &Picture2};
    forms::ControlArray<forms::Label> dver{*this, "dver", 6,
                                           [](int i) {
                                               return forms::Rect{3400, 210 + i * 360, 800, 180};
                                           },
                                           &Picture2};
    forms::ControlArray<forms::Label> scad{
        *this, "scad", 12,
        [](int i) {
            return forms::Rect{4250, 30 + (i / 2) * 360 + (i % 2) * 180, 1200, 180};
        },
        &Picture2};
    forms::Label Label2{*this,
                        "Label2",
                        {240, 6830, 8000, 255},
                        nullptr,
                        "Per visualizzare la situazione pagamenti clic sulla colonna \"Scoperto\""};

    void caricafatturecli();
    // The whole-company list: every invoice from the first record that `selvis` gives, then,
    // while `prec` is ticked, every uncovered invoice of the other company.
    void caricafatture();
    int righeelenco() const { return righeelenco_; }
    // Resets the collection area of a second invoice record that predates it.
    static void azzeraincassocli(amb::records::RecFattura2& record);
    // Clears the collections of instalments 5 and 6 and the deferred-VAT table of an
    // initialised second record; the due dates and amounts stay.
    static void azzerapagamentiinv(amb::records::RecFattura2& record);
    // The second company's archives, open while `prec` is ticked.
    vb::Archive<amb::records::RecFattura>& fteSec() { return fteSec_; }
    vb::Archive<amb::records::RecFattura2>& f2eSec() { return f2eSec_; }
    PartyArchive& partySec() { return partySec_; }
    vb::Archive<amb::records::RecContatore>& totSec() { return totSec_; }

private:
    void Form_Load();
    void Form_Activate();
    void apriarchiviprec();
    void prec_Click();
    void Combo1_Click();
    void elenco_Click();
    void mostrapagamenti(const amb::records::RecFattura& f, const amb::records::RecFattura2& f2);
    // Hides the instalment panel; no row has it then.
    void nascondipagamenti();
    void wholeCompanyLayout();
    void refill();
    void memorizzavista();
    void fill(long first);
    // Lists the invoices in force with every instalment of both their records. Null when the
    // list is complete; else the file whose record could not be read (the failure in its Err),
    // or, when a party could not be read (the message in partyUnreadable_), the invoices: the
    // list ends there, the caller says it.
    vb::RandomFile* scan(vb::Archive<amb::records::RecFattura>& fte,
                         vb::Archive<amb::records::RecFattura2>& f2e,
                         const std::function<Party(long)>& party, long first, long count,
                         bool second);

    PaymentWindows& w_;
    PaymentsHost& h_;
    int rigalista_ = 1;
    // What a scan could not read of a party, said when the list is filled ("" when read).
    std::string partyUnreadable_;
    int righeelenco_ = 0;
    int incaricamento_ = 0;
    bool inPrec_ = false;
    int aziendasec_ = 0;
    amb::records::RecContatore contatore_;
    vb::Err errSec_;
    amb::records::RecContatore contatoreSec_;
    vb::Archive<amb::records::RecFattura> fteSec_{errSec_};
    vb::Archive<amb::records::RecFattura2> f2eSec_{errSec_};
    PartyArchive partySec_{side_, errSec_};
    vb::Archive<amb::records::RecContatore> totSec_{errSec_};
    int mouseX_ = 0, mouseY_ = 0;
    // The grid row whose invoice the instalment panel shows, 0 while it is hidden.
    int panelRow_ = 0;
};

} // namespace amb::ambinc
