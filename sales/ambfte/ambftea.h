#pragma once
// The record editor `ambftea`: one issued invoice, credit note or fee note with its number and
// dates, due dates and payment mode, agent commission, revenue items, the document total and
// one of four panels (VAT breakdown, deferred VAT, withholding tax, operations communication
// flags). Its activation sets it up for the open document; its commands lead to the header
// window, the rows windows, the save, the deletion, the print and the PDF panel.

#include "common/invoices/folded_row.h"
#include "common/layouts/grid_file.h"
#include "common/records/agent.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/date_controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/form.h"
#include "sales/ambfte/editor_tables.h"

#include <string>

namespace ambfte {

class Program;

// The text every command that this version does not carry answers.
inline constexpr const char* nonDisponibile =
    "Funzione non ancora disponibile in questa versione di Ambrelo";

// Panels of the editor, all in one place, one shown at a time.
enum class Pannello : int { Imponibili = 0, IvaDifferita = 1, Ritenute = 2, Spesometro = 3 };

class Ambftea : public forms::Form
{
public:
    explicit Ambftea(Program& program);

    static constexpr int righeVisibili = 8;
    static constexpr int pannelloTop = 3600;

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 12000, 8700}};
    forms::Frame Frame1{*this, "Frame1", {120, 60, 5760, 2130}, nullptr, "Estremi del documento"};
    forms::Frame Frame2{*this,
                        "Frame2",
                        {6000, 60, 5880, 3480},
                        nullptr,
                        "Scadenze, modalità di pagamento e provvigioni"};
    forms::Frame Frame3{*this,
                        "Frame3",
                        {120, 2220, 5760, 1320},
                        nullptr,
                        "Estremi contabili (bilancino di contabilità semplificata)"};
    // The panels.
    forms::ControlArray<forms::Frame> pannello{*this, "pannello", 4, [](int) {
        return forms::Rect{120, pannelloTop, 11760, 3660};
    }};

    // Number, protocol and revenue amounts: 0 number, 3 protocol, 5 and 6 the amounts of the
    // two other revenue items; the others are not shown.
    forms::ControlArray<forms::TextBox> Text2{*this, "Text2", 7};
    forms::ControlArray<forms::Label> etichetta{*this, "etichetta", 12};
    // Dates: 1 issue, 2 registration (0 is not shown).
    forms::ControlArray<forms::DatePicker> text3{*this, "text3", 3};
    forms::ComboBox Combo5{*this, "Combo5", {4440, 1260, 1200, 315}, &Frame1,
                           forms::ComboBox::Style::DropDownList};
    forms::CheckBox esig{*this, "esig", {120, 1590, 5520, 240}, &Frame1,
                         "Documento con iva ad esigibilità differita"};
    // The mark of an integrated self-invoice (reverse charge or intra-EU purchase), hidden at
    // every activation; the invoice's journal entry then posts only the VAT.
    forms::Label Label3{*this, "Label3", {120, 1860, 5520, 240}, &Frame1};

    forms::ControlArray<forms::TextBox> dsca{*this, "dsca", 6};
    // The date picker beside each due date.
    forms::ControlArray<forms::DatePicker> ddsca{*this, "ddsca", 6};
    forms::ControlArray<forms::TextBox> sca{*this, "sca", 6};
    // The fourth row while instalments past the fourth have an amount: the fourth and the later
    // ones added up, due on the last of them, as the electronic invoice and the print carry
    // them; the boxes keep the six, which the save stores.
    forms::TextBox importoaccorpato{*this, "importoaccorpato"};
    forms::TextBox scadenzaaccorpata{*this, "scadenzaaccorpata"};
    amb::invoices::FoldedRow quartariga{sca, dsca, ddsca, importoaccorpato, scadenzaaccorpata};
    forms::ComboBox Combo1{*this, "Combo1", {120, 2340, 3600, 315}, &Frame2,
                           forms::ComboBox::Style::DropDownList};
    forms::CheckBox rib{*this, "rib", {3840, 2340, 1920, 300}, &Frame2, "Emissione Ri.Ba."};
    forms::ControlArray<forms::TextBox> pro{*this, "pro", 2};

    forms::ComboBox Combo2{*this, "Combo2", {120, 240, 5520, 315}, &Frame3,
                           forms::ComboBox::Style::DropDownList};
    forms::ComboBox Combo3{*this, "Combo3", {120, 600, 3960, 315}, &Frame3,
                           forms::ComboBox::Style::DropDownList};
    forms::ComboBox Combo4{*this, "Combo4", {120, 960, 3960, 315}, &Frame3,
                           forms::ComboBox::Style::DropDownList};

    // VAT breakdown: eight visible lines of the twelve.
    forms::ControlArray<forms::Label> aliquota{*this, "aliquota", righeVisibili};
    forms::ControlArray<forms::TextBox> impon{*this, "impon", righeVisibili};
    forms::ControlArray<forms::TextBox> ivai{*this, "ivai", righeVisibili};
    forms::ControlArray<forms::TextBox> esent{*this, "esent", righeVisibili};
    // Column headings over the taxable, VAT and exempt amounts.
    forms::ControlArray<forms::Label> colonna{*this, "colonna", 3};
    // Column headings over the deferred VAT's period, paid amount and VAT share, and over the
    // withholding tax's taxable amount, amount, due date and payment date.
    forms::ControlArray<forms::Label> colonnaPannelli{*this, "colonnaPannelli", 7};
    // The exemption article of the line's VAT code, beside the exempt amount.
    forms::ControlArray<forms::Label> es{*this, "es", righeVisibili};
    forms::VScrollBar VScroll1{*this, "VScroll1", {7560, 540, 255, 3030}};
    // Deferred VAT: periods 0 .. 7 and the last payment term (8).
    forms::Label termine{*this, "termine"};
    forms::ControlArray<forms::TextBox> tmese{*this, "tmese", 9};
    forms::ControlArray<forms::TextBox> tanno{*this, "tanno", 9};
    forms::ControlArray<forms::TextBox> timp{*this, "timp", 8};
    forms::ControlArray<forms::TextBox> tiva{*this, "tiva", 8};
    // Withholding tax, four lines.
    forms::ControlArray<forms::TextBox> raimpo{*this, "raimpo", 4};
    forms::ControlArray<forms::TextBox> raimp{*this, "raimp", 4};
    forms::ControlArray<forms::TextBox> rascad{*this, "rascad", 4};
    forms::ControlArray<forms::TextBox> ravers{*this, "ravers", 4};
    // The date pickers beside the due and paid dates.
    forms::ControlArray<forms::DatePicker> rrascad{*this, "rrascad", 4};
    forms::ControlArray<forms::DatePicker> rravers{*this, "rravers", 4};
    forms::ComboBox Combo6{*this, "Combo6", {120, 2340, 6000, 315}, nullptr,
                           forms::ComboBox::Style::DropDownList};
    // Operations communication flags.
    forms::ControlArray<forms::CheckBox> xxiva{*this, "xxiva", 5};
    forms::ComboBox Combo7{*this, "Combo7", {6240, 700, 3000, 315}, nullptr,
                           forms::ComboBox::Style::DropDownList};
    // Panel switches: each array has one image in each of the three other panels.
    forms::ControlArray<forms::ImageButton> comando1{*this, "comando1", 3};
    forms::ControlArray<forms::ImageButton> comando2{*this, "comando2", 3};
    forms::ControlArray<forms::ImageButton> comando4{*this, "comando4", 3};
    forms::ControlArray<forms::ImageButton> comando5{*this, "comando5", 3};

    // Totals: taxable, VAT, exempt, document.
    forms::ControlArray<forms::Label> total{*this, "total", 4,
                                            forms::acrossFrom({120, 7520, 2880, 240}, 2940)};
    forms::ControlArray<forms::Label> totaleEtichetta{
        *this, "totaleEtichetta", 4, forms::acrossFrom({120, 7280, 2880, 240}, 2940)};

    // The PDF panel.
    forms::Label pdfEtichetta{*this, "pdfEtichetta", {120, 7800, 2400, 255}};
    forms::Label pdf{*this, "pdf", {2580, 7800, 6000, 255}};
    forms::ControlArray<forms::ImageButton> command3d2{
        *this, "command3d2", 4, forms::acrossFrom({8760, 7800, 720, 330}, 780)};
    // The file choice of the PDF panel.
    forms::CommonDialog CMDialog1{*this, "CMDialog1"};
    // The PDF made after a print is mailed to the customer (stored documents only).
    forms::CheckBox postael{*this, "postael", {2040, 2680, 3720, 300}, &Frame2,
                            "Invia il documento per posta elettronica"};

    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", 11, forms::acrossFrom({120, 8160, 1020, 375}, 1070)};

    // Recomputes the totals from the VAT lines of the open document and the withholding.
    void totaliiva();
    // Fills the boxes from the open document's records (`caricamentoeditor` 1 meanwhile).
    void caricafat();
    // Shows a number or date (box 1 emission, 2 registration) read for the open document and
    // puts it into the document, whether or not the box showed it already.
    void mostranumero(const std::string& numero);
    void mostradata(int box, const std::string& data);
    // Shows the VAT lines from scroll value + 1 on.
    void mostrarigheiva();
    // The payment mode split into due dates, and the amount due over the instalments; both
    // idle while a stored document is being loaded.
    void calcrate();
    void ricalcolarate();
    // The customer's agent by its link code, into `agente` (its commission blank when none
    // matches); false, said naming the file, when an agent cannot be read.
    bool cercaagente();
    void mostrapannello(Pannello p);
    Pannello pannelloVisibile() const { return pannello_; }

    double totaledoc() const { return totaledoc_; }
    double nettoapagare() const { return nettoapagare_; }
    int caricamentoeditor() const { return caricamentoeditor_; }
    // Set by the printout when it produced one.
    int stampaeseguita = 0;
    // The company tables read when the editor was loaded.
    TabelleEditor tabelle;
    // The customer's agent of a new document.
    amb::records::RecAgente agente;
    // The stored document's record number at the last activation, 0 for a new one.
    long recaperto = 0;
    // The company's PDF settings of the document's kind (fee notes their own), trimmed, read
    // at every activation that sets the editor up: copy flag, e-mail flag and PDF folder.
    struct ImpostazioniPdf
    {
        std::string copia, email, cartella;
    } impostazionipdf;
    void caricaimpostazionipdf();
    // Opens the PDF the label `pdf` names with the desktop's viewer; a failure is told.
    void ApriPDF();

private:
    // The document's records as the boxes made them when it was first shown.
    std::string mostrate_;
    void Form_Load();
    void Form_Activate();
    // False when the stored invoice could not be read (said naming its file).
    bool impostazione();
    void caricaliste();
    void bottone_Click(int index);
    void righe_Click();
    void pannellopdf();
    // The PDF panel's own commands: 0 chooses a PDF file, 1 opens it, any other closes.
    void collegapannellopdf();
    void command3d2_Click(int index);
    void sceglipdf();
    void chiudipannellopdf();
    // The mail box of the PDF hand-off, as the open document and the PDF settings say.
    void impostapostael();
    // The print command and the PDF offer that follows a print that wrote its file.
    void stampa();
    void creapdf();
    void comando1_Click();
    void dataEmissione_Change();
    // Sets up a new document for the chosen customer; false, said naming the file, when the
    // customer cannot be read.
    bool nuovoDocumento();
    // Loads the stored invoice; false, said naming the file, when a record cannot be read.
    bool documentoMemorizzato();
    // The document's customer (none below 1) into the document, read checked: false, said
    // naming the file, when it cannot be read (nothing is proposed from an empty one).
    bool leggicliente();
    void impon_Change(int i);
    void importo_Change(int i, int quale);
    void etichettaIva(int i, int linea);
    void fatturaintegrata();
    void tasti();
    void numero_LostFocus();

    Program& program_;
    double totaledoc_ = 0;
    double nettoapagare_ = 0;
    int caricamentoeditor_ = 0;
    // 1 while the program writes the VAT boxes: their change handlers store nothing.
    int mostrando_ = 0;
    // The document number when its box got the focus.
    std::string testoprec_;
    // The form grid of the last print; the drawing keeps its corners on the page.
    amb::layouts::Grid griglia_;
    Pannello pannello_ = Pannello::Imponibili;
};

} // namespace ambfte
