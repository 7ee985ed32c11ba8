#pragma once
// The finalisation window `ambemft`: the number, dates and register of the document being
// issued, its payment mode with due dates and instalments, its statistical and fiscal flags,
// the items of the simplified accounting and, for an invoice to a public administration, the
// summary of its electronic invoice. It stores nothing: its buttons check the values, write
// the step code and hand control back to the composition window, whose activation carries
// the step out; its electronic-invoice command writes the XML file.
//
//     program.ambemfx().comando[comandoAvanti].click();  // totals filled, this window shown
//     program.ambemft().comando[comandoEmetti].click();  // the checks, then step 99

#include "common/archives/write_guard.h"
#include "common/docedit/line_editor.h"
#include "common/docedit/row_totals.h"
#include "common/fatturapa/fatturapa.h"
#include "common/invoices/due_dates.h"
#include "common/invoices/folded_row.h"
#include "common/records/counters.h"
#include "common/records/customer.h"
#include "common/records/fatturapa.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/date_controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/form.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace ambemf {

class Program;

// `comando` indexes.
inline constexpr int comandoAbbandona = 0;
inline constexpr int comandoEmetti = 1;
inline constexpr int comandoStampante = 2;
inline constexpr int comandoRistampa = 3;
inline constexpr int comandoRighe = 4;
inline constexpr int comandoFatturaPA = 7;

// The boxes of the reference dates of the electronic-invoice panel: dsca(6) .. dsca(10).
inline constexpr int primaDataRiferimento = 6;
inline constexpr int dateScadenza = 6;

class Ambemft : public forms::Form
{
public:
    explicit Ambemft(Program& program);

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14910, 8550}};
    forms::Frame Frame1{*this, "Frame1", {120, 60, 7200, 4560}, nullptr, "Estremi del documento"};
    forms::Frame Frame2{*this, "Frame2", {7440, 60, 7350, 4560}, nullptr,
                        "Riepilogo del documento"};
    forms::Frame Frame3{*this, "Frame3", {7440, 4680, 7350, 2280}, nullptr,
                        "Estremi contabili (bilancino di contabilità semplificata)"};
    // The electronic-invoice summary: over Frame2 and Frame3 while it shows.
    forms::Frame Frame4{*this, "Frame4", {7440, 60, 7350, 6900}, nullptr,
                        "Riepilogo dati fatturaPA"};
    // The captions of the boxes; Label1(45) is the caption of the sending progressive.
    forms::ControlArray<forms::Label> Label1{*this, "Label1", 46};

    // 0 number, 3 custom protocol, 4 sending progressive, 11 and 12 the amounts of the second
    // and third item; the others are not shown.
    forms::ControlArray<forms::TextBox> Text2{*this, "Text2", 13};
    // 1 issue date, 2 registration date (0 is not shown).
    forms::ControlArray<forms::DatePicker> text3{*this, "text3", 3};
    // Combo1 payment mode, Combo2 .. Combo4 items of the simplified accounting, Combo5 VAT
    // register, Combo6 carrier, Combo7 vehicle type; 0 is not shown.
    forms::ControlArray<forms::ComboBox> combo{*this, "Combo", 8};
    // The electronic-invoice codes: 0 document type, 1 withholding causal, 2 withholding type,
    // 3 payment terms, 4 payment means.
    forms::ControlArray<forms::ComboBox> Combo8{*this, "Combo8", 5};
    forms::ControlArray<forms::CheckBox> xxiva{*this, "xxiva", 5};
    forms::CheckBox esig{*this, "esig", {120, 3900, 6960, 240}, &Frame1,
                         "Documento con iva ad esigibilità differita"};
    forms::CheckBox art73{*this, "art73", {120, 4170, 6960, 240}, &Frame1,
                          "Documento emesso ai sensi art.73 DPR 633/72"};
    // Never shown: only carries the separate numbering of electronic invoices.
    forms::CheckBox numera{*this, "numera", {120, 4170, 6960, 240}, &Frame1,
                           "Numerazione separata fatturaPA"};
    forms::CheckBox rib{*this, "rib", {1860, 690, 5280, 255}, &Frame2,
                        "Emissione ricevuta bancaria"};

    // Due dates 0 .. 5 (0 .. 3 shown) and the reference dates 6 .. 10, each with its picker.
    forms::ControlArray<forms::TextBox> dsca{*this, "dsca", 11};
    forms::ControlArray<forms::DatePicker> ddsca{*this, "ddsca", 11};
    forms::ControlArray<forms::TextBox> sca{*this, "sca", 6};
    // The fourth row while instalments past the fourth have an amount: the fourth and the later
    // ones added up, due on the last of them, as the electronic invoice and the print carry
    // them; the boxes keep the six, which the invoice stores.
    forms::TextBox importoaccorpato{*this, "importoaccorpato"};
    forms::TextBox scadenzaaccorpata{*this, "scadenzaaccorpata"};
    amb::invoices::FoldedRow quartariga{sca, dsca, ddsca, importoaccorpato, scadenzaaccorpata};
    forms::ControlArray<forms::Label> total{*this, "total", 5,
                                            forms::downFrom({4200, 2880, 2000, 240}, 250), &Frame2};
    forms::ControlArray<forms::TextBox> pro{*this, "pro", 2};
    // 1 .. 15 the electronic-invoice references and codes (0 is not shown).
    forms::ControlArray<forms::TextBox> Text4{*this, "Text4", 16};
    // 0 opens the electronic-invoice summary, 1 goes back to the document summary.
    forms::ControlArray<forms::ImageButton> ccomando{*this, "ccomando", 2};
    forms::ControlArray<forms::ImageButton> comando{*this, "comando", 8, [](int i) {
        static constexpr int left[8] = {13500, 12240, 9720, 10980, 120, 0, 0, 1380};
        return forms::Rect{left[i], 8010, 1200, 375};
    }};
    forms::CommonDialog CMDialog1{*this, "CMDialog1"};

    // State of the window (see the activation).
    amb::records::RecCliente cliente;
    std::array<amb::records::RecContatore, 8> contatori{}; // copies of slots 5 and 7
    amb::records::RecFatturaPA datipa;
    double importodovuto = 0;
    int caricamento = 1;
    // The rows handed over by the composition window and their totals (the electronic
    // invoice's copy).
    std::vector<amb::docedit::RigaDoc> righepa;
    amb::docedit::TotaliRighe riepilogoiva;

    // The kind button of the customer window: the electronic-invoice summary is emptied.
    void svuotariepilogo();
    // A new document of customer `cliente`: the flags the composition window sets.
    void nuovodocumento(const amb::records::RecCliente& cliente);
    // The summary amounts handed over by the composition window.
    void riepilogo(double imponibile, double imposta, double esente, double totale,
                   double dovuto);
    // The agent's commission: the rate text and its amount on the commission base.
    void provvigione(const std::string& aliquota, double base);
    // After a save refused the document number: `numero` goes into the number box, and into
    // the protocol box when that still held the refused number.
    void proponinumero(long numero);

    // Due dates of the chosen payment mode from the issue date; the amount due over its
    // instalments. Both fill the six boxes, the fifth and sixth hidden (quartariga shows them).
    void calcrateemf();
    void dividirate();
    // The rows of the composition window's hand-over grid and their totals.
    void caricarighepa();
    void totaliivapa();
    // The electronic-invoice XML file of the document, carrying the sending progressive of its
    // box, taken for good as the file is made (fatturapa::prendiprogressivo: the one typed when
    // free or the document's own, else the next free one proposed and said); the closing message
    // says what happened. The per-invoice data file is written only when the document is stored
    // (salvafatemf).
    void scrivixmlpaemf();
    // The document is dropped, or its file no longer describes it: the XML file written for it
    // is removed, or what it replaced put back, and the document has no file any more.
    void lasciafilexml();
    // The document was stored with its file's progressive: the file stays.
    void tienifilexml();
    // Blanks the invoice half of `datipa`.
    void puliscifpaemf();

private:
    void Form_Load();
    void Form_Activate();
    void caricacodicipaemf();
    // Says the company's electronic-invoice settings file that could not be read, if so.
    bool impostazioniIllegibili();
    void comando_Click(int index);
    void conferma();
    void consegna(int passo);
    void mostrariepilogopa(bool show);
    void Text2_KeyPress(int i, int& keyAscii);
    void dsca_KeyPress(int i, int& keyAscii);
    void Text4_KeyPress(int i, int& keyAscii);
    void dsca_Change(int i);
    void dsca_GotFocus(int i);
    void dsca_LostFocus(int i);
    void ddsca_Change(int i);
    void dataEmissione_Change();
    void place();

    Program& program_;
    // What the XML file written for the document replaced, until the document is stored.
    std::unique_ptr<amb::archives::WriteGuard> filexml_;
    std::string percorsoxml_;
    // The instalments and the amount due that the person let the XML file carry though they do
    // not add up: the issue of the same figures asks no more.
    std::string rateAccettate_;
    std::string rateEDovuto() const;
    // The rule of the chosen payment mode (none chosen: one instalment on the issue date).
    amb::archives::PaymentRule regolascelta() const;
    // The instalments as their boxes show them, in order, for the file and its summary.
    std::vector<amb::fatturapa::RataPa> ratepa() const;
    std::string erroreFpa_; // the settings file could not be read: what to say
};

} // namespace ambemf
