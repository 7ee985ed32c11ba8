#pragma once
// The record editor `ambftea` of a stored receipt: its number and dates, its eight VAT lines
// with their totals, the payment mode and the paid and to-be-invoiced marks; the save of the
// receipt record and its deletion, optionally giving its stock back.

#include "common/archives/pdf_settings.h"
#include "common/archives/rows_file.h"
#include "common/archives/warehouse_movements.h"
#include "common/records/customer.h"
#include "common/records/invoice.h"
#include "common/report/invoice_page.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/date_controls.h"
#include "platform/forms/form.h"

#include <string>
#include <vector>

namespace amb::archives {
class CodeTables;
}
namespace amb::printing {
class Settings;
}

namespace ambrfe {

class Program;

// The older name of a receipt's rows file, read when `r<link>` cannot be opened: "rfs", the
// receipt's number, ".a" and the last two digits of its issue year ("rfs15.a02").
std::string nomeRigheVecchio(const amb::records::RecFattura& ricevuta);
// What the movements of a receipt say about it: its stock key, date, "RF " + number, customer;
// a receipt whose rows file says kind 1 takes its goods back.
amb::archives::MovementDocument documentoMovimenti(const amb::records::RecFattura& ricevuta,
                                                   const amb::archives::ReceiptRows& righe);
// The stock movements of a receipt's rows: each row with an article and no reference, at its
// unit price less its two discounts, and, when the prices include VAT, less the VAT of its
// rate (exemption codes 9 to 16 keep their price).
std::vector<amb::archives::RowMovement> righeMovimenti(const amb::printing::Settings& settings,
                                                       const amb::archives::CodeTables& tabelle,
                                                       const amb::archives::ReceiptRows& righe);
// The rows file to write at a save: the file as it is `ora`, with each value the windows changed
// from what they read at the opening (`lette`) to `nuove` put over it (a row as a whole), so
// that what another program wrote meanwhile stays.
amb::archives::ReceiptRows unisciRighe(const amb::archives::ReceiptRows& lette,
                                       const amb::archives::ReceiptRows& nuove,
                                       const amb::archives::ReceiptRows& ora);

// The buttons of the editor.
enum BottoneEditor : int {
    editorEsci = 0,
    editorSalva = 1,
    editorRighe = 2,
    editorElimina = 4,
    editorStampa = 5,
    editorCliente = 6
};

inline constexpr int righeIva = 8;
inline constexpr int rateRicevuta = 4;
inline constexpr int modiPagamento = 30;

class Ambftea : public forms::Form
{
public:
    explicit Ambftea(Program& program);

    forms::Frame Frame1{*this, "Frame1", {120, 60, 5760, 1440}, nullptr, "Estremi del documento"};
    forms::Frame Frame2{*this,
                        "Frame2",
                        {6000, 60, 8760, 2820},
                        nullptr,
                        "Scadenze, modalità di pagamento e provvigioni"};
    forms::Frame Frame4{
        *this, "Frame4", {120, 1560, 5760, 1320}, nullptr, "Informazioni relative allo spesometro"};
    forms::Frame Frame3{*this, "Frame3", {120, 2940, 14640, 4200}, nullptr, "Dettaglio imponibili"};
    forms::ControlArray<forms::Label> etichetta{
        *this, "etichetta", 3, forms::downFrom({120, 300, 2400, 255}, 360), &Frame1};
    forms::ControlArray<forms::TextBox> Text2{*this, "Text2", {{2640, 270, 1800, 315}}, &Frame1};
    // Dates: 1 issue, 2 registration.
    forms::ControlArray<forms::DatePicker> text3{
        *this, "text3", {{}, {2640, 630, 1800, 315}, {2640, 990, 1800, 315}}, &Frame1};
    // Operations communication: 0 the receipt is reported, 1 rental or leasing of the vehicle
    // kind of `Combo7`.
    forms::ControlArray<forms::CheckBox> xxiva{
        *this, "xxiva", {{120, 300, 5520, 240}, {120, 600, 5520, 240}}, &Frame4};
    forms::ComboBox Combo7{
        *this, "Combo7", {120, 900, 3000, 315}, &Frame4, forms::ComboBox::Style::DropDownList};
    forms::Label etichettaPagamento{
        *this, "etichettaPagamento", {120, 300, 2400, 255}, &Frame2, "Modalità di pagamento"};
    forms::ComboBox Combo1{
        *this, "Combo1", {2640, 270, 5880, 315}, &Frame2, forms::ComboBox::Style::DropDownList};
    // Instalments 1 to 4, one a row: "k' rata", its due date "dd/mm/yyyy" with the calendar
    // beside it, and its amount.
    forms::ControlArray<forms::Label> colonnaRate{
        *this, "colonnaRate", 2,
        [](int i) {
            return forms::Rect{i == 0 ? 1440 : 3240, 720, 1560, 255};
        },
        &Frame2};
    forms::ControlArray<forms::Label> rata{*this, "rata", rateRicevuta,
                                           forms::downFrom({120, 1050, 1200, 255}, 420), &Frame2};
    forms::ControlArray<forms::TextBox> dsca{
        *this, "dsca", rateRicevuta, forms::downFrom({1440, 1020, 1320, 315}, 420), &Frame2};
    forms::ControlArray<forms::DatePicker> ddsca{
        *this, "ddsca", rateRicevuta, forms::downFrom({2790, 1020, 300, 315}, 420), &Frame2};
    forms::ControlArray<forms::TextBox> sca{*this, "sca", rateRicevuta,
                                            forms::downFrom({3240, 1020, 1560, 315}, 420), &Frame2};
    forms::CheckBox pga{*this, "pga", {5040, 1050, 3600, 300}, &Frame2, "Ricevuta pagata"};
    forms::CheckBox fattu{
        *this, "fattu", {5040, 1470, 3600, 300}, &Frame2, "Ricevuta da fatturare"};

    // The VAT lines: rate label, taxable, VAT, exemption label, exempt amount.
    forms::ControlArray<forms::Label> colonna{
        *this, "colonna", 3,
        [](int i) {
            static constexpr int left[3] = {2640, 4800, 11280};
            return forms::Rect{left[i], 300, 2040, 255};
        },
        &Frame3};
    forms::ControlArray<forms::Label> iv{*this, "iv", righeIva,
                                         forms::downFrom({120, 600, 2400, 255}, 450), &Frame3};
    forms::ControlArray<forms::TextBox> impon{
        *this, "impon", righeIva, forms::downFrom({2640, 570, 2040, 315}, 450), &Frame3};
    forms::ControlArray<forms::TextBox> ivai{*this, "ivai", righeIva,
                                             forms::downFrom({4800, 570, 2040, 315}, 450), &Frame3};
    forms::ControlArray<forms::Label> es{*this, "es", righeIva,
                                         forms::downFrom({6960, 600, 4200, 255}, 450), &Frame3};
    forms::ControlArray<forms::TextBox> esent{
        *this, "esent", righeIva, forms::downFrom({11280, 570, 2040, 315}, 450), &Frame3};
    // Totals: taxable, VAT, exempt, document.
    forms::ControlArray<forms::TextBox> total{*this, "total", 4,
                                              forms::acrossFrom({120, 7260, 2880, 315}, 2940)};

    // The receipt's customer, as `numcliente` names it.
    forms::Label cliente{*this, "cliente", {120, 7680, 8000, 255}};
    // When ticked, the PDF made after a reprint is mailed to the customer; shown once the
    // receipt is loaded.
    forms::CheckBox postael{*this,
                            "postael",
                            {8400, 7650, 5400, 300},
                            nullptr,
                            "Invia il documento per posta elettronica"};
    forms::ControlArray<forms::ImageButton> bottone{*this,
                                                    "bottone",
                                                    {{120, 8010, 1200, 375},
                                                     {1380, 8010, 1200, 375},
                                                     {6420, 8010, 1200, 375},
                                                     {},
                                                     {2640, 8010, 1200, 375},
                                                     {3900, 8010, 1200, 375},
                                                     {5160, 8010, 1200, 375}}};

    // The receipt as the editor read it.
    const amb::records::RecFattura& letta() const { return letta_; }
    // The receipt as the boxes give it.
    amb::records::RecFattura dalleCaselle() const;
    // The receipt to save: the stored one with each field the person changed since the
    // opening taken from the boxes, so that a receipt saved as it was opened keeps its bytes.
    amb::records::RecFattura daSalvare() const;
    // Recomputes the totals from the VAT lines (`totaliiva`).
    void totaliiva();
    // The due dates of the four instalments from the payment mode and the issue date
    // (`calcrate`), and the document total shared over them (`dividirate`).
    void calcrate();
    void dividirate();
    // Shows the name of customer `c`, the one `numcliente` names.
    void mostracliente(const amb::records::RecCliente& c);
    // The receipt's rows file into the rows, the customer window and the editor's number and
    // dates (`leggedoc`); false, said naming the file, when the customer cannot be read.
    // `letto` is customer `numcliente` as the activation read it: it serves unless the rows
    // file names another customer.
    bool leggedoc(const amb::records::RecCliente& letto);
    // The customer `numcliente` names (none below 1) into `c`, read checked: false, said naming
    // the file, when it cannot be read.
    bool leggicliente(amb::records::RecCliente& c);

private:
    void Form_Load();
    void Form_Activate();
    void caricaricevuta();
    // The VAT of line i from its taxable amount and its code's rate, then the totals.
    void impon_Change(int i);
    // The Enter moves across the VAT lines, down to the instalments and along them.
    void tasti();
    void bottone_Click(int index);
    void salvaricevutarfe();
    // The record, the rows file and slot 8, all or none; false (said) when nothing was saved.
    // The rows file is written under the record's lock: a receipt another desk invoiced since
    // the opening is refused, naming it, when the rows to write bill other goods.
    bool salva();
    // The rows file as the windows give it now.
    amb::archives::ReceiptRows righeDalleCaselle() const;
    void eliminaricevuta();
    // Replaces the receipt's movements by those of its rows file, all or nothing.
    void rifaimovimenti();
    // The receipt's rows file into `righe`, under its link's name or the older one; false when
    // neither can be read.
    bool leggirighe(amb::archives::ReceiptRows& righe);
    // The reprint, then on request the PDF (`creapdfemf`).
    void stamparicevuta();
    amb::report::DatiFattura datistampa(const amb::archives::ReceiptRows& righe,
                                        const amb::records::RecCliente& c) const;
    void creapdfemf(const amb::report::DatiFattura& d);
    void chiudi();

    Program& program_;
    amb::records::RecFattura letta_;
    // The receipt as the boxes gave it once filled: a field the boxes still give so is no
    // change of the person's.
    amb::records::RecFattura mostrata_;
    // The record the boxes made once the receipt was shown whole: what differs from it is typed
    // work the close box asks about.
    std::string aperta_;
    // The rows-file link as the save will store it: -1 when rows were opened for a receipt
    // without rows file, which takes one at the save.
    float link_ = 0;
    // The rows file as read at the opening, and whether it could be read.
    amb::archives::ReceiptRows lette_;
    bool righelette_ = false;
    int caricamento_ = 0;
    double totaledocumento_ = 0;
    // The company's PDF settings, read at each opening; entry 2 is the receipts'.
    amb::archives::PdfSettings impostazionipdf_;
};

} // namespace ambrfe
