#pragma once
// The received-invoice record editor `ambftea`: one received invoice or credit note with its
// number and dates, VAT register and protocol, the twelve VAT lines eight at a time with their
// totals, the due dates by payment mode, the withholding tax, the deferred VAT, the flags of
// the operations communication, the cost items and the PDF copy. Its first activation after
// the register or the supplier header asked for it sets it up for the program's open document;
// its commands lead to the supplier header, the rows form, the PDF view and the save.

#include "common/archives/code_tables.h"
#include "common/records/invoice.h"
#include "common/records/supplier.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/date_controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/form.h"

#include <array>
#include <string>

namespace ambftr {

class Program;

// The tables the editor reads when it is loaded.
struct TabelleRicevute
{
    // The first ten lines of `ambrelo.trb`, always ten (empty past the file's end).
    std::array<std::string, 10> tributi;
    // 1 when the general ledger is installed ("=PIA" in `ambrelo.prg`).
    int contattiva = 0;
};

// The panels of the editor, all in one place, one shown at a time.
enum class Pannello : int { Imponibili, Ritenute, IvaDifferita, Spesometro };

class Ambftea : public forms::Form
{
public:
    explicit Ambftea(Program& program);

    static constexpr int righeIva = 8;
    static constexpr int lineeIva = 12;
    static constexpr int rate = 6;

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};
    forms::Label fornitore{*this, "fornitore", {240, 60, 9200, 255}};
    forms::Frame Frame1{*this, "Frame1", {240, 360, 9200, 1300}, nullptr, "Estremi del documento"};
    forms::ControlArray<forms::Label> etichetta{*this, "etichetta", 5,
                                                [](int i) {
                                                    static constexpr forms::Rect r[5] = {
                                                        {120, 270, 2400, 255},
                                                        {4920, 270, 2280, 255},
                                                        {120, 630, 2400, 255},
                                                        {4920, 630, 2280, 255},
                                                        {120, 990, 2880, 255}};
                                                    return r[i];
                                                },
                                                &Frame1};
    // 0 number, 3 protocol, 5 and 6 the amounts of the second and third cost item.
    forms::ControlArray<forms::TextBox> Text2{*this, "Text2", 7};
    // 1 document date, 2 registration date (0 is not shown).
    forms::ControlArray<forms::DatePicker> text3{
        *this, "text3", 3,
        [](int i) {
            static constexpr forms::Rect r[3] = {
                {0, 0, 0, 0}, {7260, 240, 1560, 315}, {2580, 600, 1560, 315}};
            return r[i];
        },
        &Frame1};
    forms::ComboBox Combo5{
        *this, "Combo5", {7260, 600, 1200, 315}, &Frame1, forms::ComboBox::Style::DropDownList};
    forms::CheckBox esig{*this,
                         "esig",
                         {4920, 960, 4200, 285},
                         &Frame1,
                         "Documento con iva ad esigibilità differita"};
    // 2 the duplicate-number check beside the frame; 0 choose, 1 open a PDF, 3 close the view.
    forms::ControlArray<forms::ImageButton> command3d2{*this, "command3d2", 4, [](int i) {
                                                           static constexpr forms::Rect r[4] = {
                                                               {9420, 7080, 330, 315},
                                                               {9900, 7080, 600, 315},
                                                               {9540, 600, 330, 315},
                                                               {9420, 7440, 330, 315}};
                                                           return r[i];
                                                       }};

    // The four panels.
    forms::Frame Frame4{*this, "Frame4", {240, 1680, 9675, 3420}, nullptr, "Dettaglio imponibili"};
    forms::Frame Frame5{
        *this, "Frame5", {240, 1680, 9675, 3420}, nullptr, "Prospetto ritenute d'acconto"};
    forms::Frame ivadiff{
        *this, "ivadiff", {240, 1680, 9675, 3420}, nullptr, "Prospetto iva differita"};
    forms::Frame Frame6{*this, "Frame6", {240, 1680, 9675, 3420}, nullptr, "Prospetto spesometro"};

    // VAT lines.
    forms::ControlArray<forms::Label> iv{*this, "iv", righeIva,
                                         forms::downFrom({120, 480, 2400, 300}, 330), &Frame4};
    forms::ControlArray<forms::TextBox> impon{
        *this, "impon", righeIva, forms::downFrom({2580, 480, 1300, 300}, 330), &Frame4};
    forms::ControlArray<forms::TextBox> ivai{*this, "ivai", righeIva,
                                             forms::downFrom({3940, 480, 1300, 300}, 330), &Frame4};
    forms::ControlArray<forms::Label> part{*this, "part", righeIva,
                                           forms::downFrom({5300, 480, 480, 300}, 330), &Frame4};
    forms::ControlArray<forms::Label> es{*this, "es", righeIva,
                                         forms::downFrom({5840, 480, 2100, 300}, 330), &Frame4};
    forms::ControlArray<forms::TextBox> esent{
        *this, "esent", righeIva, forms::downFrom({8000, 480, 1200, 300}, 330), &Frame4};
    forms::VScrollBar VScroll1{*this, "VScroll1", {9300, 480, 255, 2610}, &Frame4};
    // The headings over the VAT lines' columns: code, taxable, VAT, kind, exemption, exempt.
    forms::ControlArray<forms::Label> colonnaIva{
        *this, "colonnaIva", 6,
        [](int i) {
            static constexpr forms::Rect r[6] = {{120, 240, 2400, 240},  {2580, 240, 1300, 240},
                                                 {3940, 240, 1300, 240}, {5300, 240, 480, 240},
                                                 {5840, 240, 2100, 240}, {8000, 240, 1200, 240}};
            return r[i];
        },
        &Frame4};
    forms::Label totale{*this, "totale", {240, 5160, 2520, 300}, nullptr, "Totale "};
    // 0 .. 2 taxable, VAT and exempt under their columns; 3 the document total at the foot.
    forms::ControlArray<forms::Label> total{*this, "total", 4, [](int i) {
                                                static constexpr forms::Rect r[4] = {
                                                    {2820, 5160, 1300, 300},
                                                    {4180, 5160, 1300, 300},
                                                    {8240, 5160, 1200, 300},
                                                    {13080, 7500, 1560, 300}};
                                                return r[i];
                                            }};
    forms::Label importodoc{
        *this, "importodoc", {10320, 7500, 2700, 300}, nullptr, "Importo complessivo documento"};

    // Withholding tax, four lines, and the tribute code.
    forms::ControlArray<forms::TextBox> raimpo{
        *this, "raimpo", 4, forms::downFrom({120, 600, 1800, 315}, 360), &Frame5};
    forms::ControlArray<forms::TextBox> raimp{
        *this, "raimp", 4, forms::downFrom({2040, 600, 1800, 315}, 360), &Frame5};
    forms::ControlArray<forms::TextBox> rascad{
        *this, "rascad", 4, forms::downFrom({3960, 600, 1300, 315}, 360), &Frame5};
    forms::ControlArray<forms::DatePicker> rrascad{
        *this, "rrascad", 4, forms::downFrom({5280, 600, 300, 315}, 360), &Frame5};
    forms::ControlArray<forms::TextBox> ravers{
        *this, "ravers", 4, forms::downFrom({5700, 600, 1300, 315}, 360), &Frame5};
    forms::ControlArray<forms::DatePicker> rravers{
        *this, "rravers", 4, forms::downFrom({7020, 600, 300, 315}, 360), &Frame5};
    forms::Label tributo{*this, "tributo", {120, 2100, 3000, 240}, &Frame5, "Codice tributo"};
    forms::ComboBox Combo6{
        *this, "Combo6", {120, 2400, 6000, 315}, &Frame5, forms::ComboBox::Style::DropDownList};

    // Deferred VAT: periods 0 .. 7, and 8 the last month of deduction.
    forms::ControlArray<forms::TextBox> tmese{*this, "tmese", 9,
                                              [](int i) {
                                                  return i < 8 ? forms::Rect{120, 480 + 330 * i,
                                                                             600, 300}
                                                               : forms::Rect{5520, 840, 600, 300};
                                              },
                                              &ivadiff};
    forms::ControlArray<forms::TextBox> tanno{*this, "tanno", 9,
                                              [](int i) {
                                                  return i < 8 ? forms::Rect{780, 480 + 330 * i,
                                                                             900, 300}
                                                               : forms::Rect{6180, 840, 900, 300};
                                              },
                                              &ivadiff};
    forms::ControlArray<forms::TextBox> timp{
        *this, "timp", 8, forms::downFrom({1740, 480, 1800, 300}, 330), &ivadiff};
    forms::ControlArray<forms::TextBox> tiva{
        *this, "tiva", 8, forms::downFrom({3600, 480, 1800, 300}, 330), &ivadiff};
    forms::Label termine{*this,
                         "termine",
                         {5520, 480, 3960, 300},
                         &ivadiff,
                         "Termine ultimo detrazione iva esigibilità differita"};

    // Operations communication flags.
    forms::ControlArray<forms::CheckBox> xxiva{
        *this, "xxiva", 5, forms::downFrom({240, 480, 6000, 300}, 400), &Frame6};

    // Panel switches, three for each panel, shown with it: comando2 shows the VAT lines,
    // comando4 the withholding, comando1 the deferred VAT, comando5 the flags. Each array's
    // buttons lie in one place beside the document data.
    forms::ControlArray<forms::ImageButton> comando1{*this, "comando1", 3, [](int) {
                                                         return forms::Rect{9960, 780, 2300, 315};
                                                     }};
    forms::ControlArray<forms::ImageButton> comando2{*this, "comando2", 3, [](int) {
                                                         return forms::Rect{9960, 360, 2300, 315};
                                                     }};
    forms::ControlArray<forms::ImageButton> comando4{*this, "comando4", 6, [](int) {
                                                         return forms::Rect{12360, 360, 2300, 315};
                                                     }};
    forms::ControlArray<forms::ImageButton> comando5{*this, "comando5", 3, [](int) {
                                                         return forms::Rect{12360, 780, 2300, 315};
                                                     }};

    // Due dates and payment mode.
    forms::Frame Frame2{
        *this, "Frame2", {9960, 1680, 4710, 3795}, nullptr, "Scadenze e modalità di pagamento"};
    forms::ControlArray<forms::Label> rata{*this, "rata", rate,
                                           forms::downFrom({120, 600, 840, 300}, 360), &Frame2};
    forms::ControlArray<forms::TextBox> dsca{*this, "dsca", rate,
                                             forms::downFrom({1000, 600, 1300, 315}, 360), &Frame2};
    forms::ControlArray<forms::DatePicker> ddsca{
        *this, "ddsca", rate, forms::downFrom({2340, 600, 300, 315}, 360), &Frame2};
    forms::ControlArray<forms::TextBox> sca{*this, "sca", rate,
                                            forms::downFrom({2700, 600, 1860, 315}, 360), &Frame2};
    forms::ControlArray<forms::Label> colonnaScadenze{
        *this, "colonnaScadenze", 3,
        [](int i) {
            static constexpr forms::Rect r[3] = {
                {1000, 300, 1640, 240}, {2700, 300, 1860, 240}, {120, 2760, 4440, 240}};
            return r[i];
        },
        &Frame2};
    forms::ComboBox Combo1{
        *this, "Combo1", {120, 3060, 4440, 315}, &Frame2, forms::ComboBox::Style::DropDownList};

    // Cost items of the simplified-accounting summary.
    forms::Frame Frame3{*this,
                        "Frame3",
                        {240, 5520, 9675, 1500},
                        nullptr,
                        "Estremi contabili (bilancino di contabilità semplificata)"};
    forms::ControlArray<forms::Label> voci{*this, "voci", 3,
                                           forms::downFrom({120, 270, 4000, 240}, 400), &Frame3};
    forms::ComboBox Combo2{
        *this, "Combo2", {4200, 240, 5300, 315}, &Frame3, forms::ComboBox::Style::DropDownList};
    forms::ComboBox Combo3{
        *this, "Combo3", {4200, 640, 3600, 315}, &Frame3, forms::ComboBox::Style::DropDownList};
    forms::ComboBox Combo4{
        *this, "Combo4", {4200, 1040, 3600, 315}, &Frame3, forms::ComboBox::Style::DropDownList};

    // The PDF view.
    forms::Label Label2{
        *this, "Label2", {240, 7080, 2400, 255}, nullptr, "Documento in formato PDF"};
    forms::Label pdf{*this, "pdf", {2700, 7080, 6600, 255}};
    forms::CommonDialog CMDialog1{*this, "CMDialog1"};

    // 0 back, 1 save, 2 PDF, 3 supplier, 4 delete, 5 rows.
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", 6, [](int i) {
            static constexpr int left[6] = {13530, 12330, 1590, 300, 4170, 2880};
            return forms::Rect{left[i], 8010, 1200, 375};
        }};

    // The open document's records (the program's open document).
    const amb::records::RecFattura& fattura() const;
    const amb::records::RecFattura2& fattura2() const;

    // The tables read when the window was loaded.
    TabelleRicevute tabelle;
    // 1 while a stored document is loaded into the boxes: the due dates and instalments are
    // not computed.
    int caricando = 0;
    // 1 once the rows form was opened since the editor set itself up: the save moves stock.
    int righeaperte = 0;
    // The unrounded sum of the twelve lines' taxable, VAT and exempt amounts.
    double totaledoc() const { return totaledoc_; }
    Pannello pannelloVisibile() const { return pannello_; }

    // Recomputes the four totals and the document total, then the instalments.
    void totaliivaftr();
    // Refills the eight rows of VAT lines for the scroll value.
    void VScroll1_Change();
    // One due date "dd/mm/yyyy" from the document date (the working date when it is none).
    std::string calcscadftr(int mesi, int fineMese, int giorno) const;
    // The due dates of the payment mode chosen, and the total over its instalments.
    void calcrate();
    void calcrateftr();
    // Fills the boxes from the stored document (`caricando` set by the caller).
    void caricafatftr();
    void mostrapannello(Pannello p);

private:
    void Form_Load();
    void Form_Activate();
    void impostafattura();
    // Sets up a new invoice of the chosen supplier; false, said naming the file, when the
    // supplier cannot be read.
    bool nuovaFattura();
    // Loads the stored invoice; false, said naming the file, when a record cannot be read.
    bool fatturaMemorizzata();
    // Supplier `n` (none below 1) into `s`, read checked: false, said naming the file, when it
    // cannot be read (nothing is proposed or stored from an empty one).
    bool leggifornitore(long n, amb::records::RecFornitore& s);
    // Whether the boxes hold anything typed since the document was shown (or last stored).
    bool datiDigitati();
    void prendilink();
    void caricatabftr();
    void bottone_Click(int index);
    void command3d2_Click(int index);
    void controllaNumero();
    void sceglipdf();
    void chiudipdf();
    void comando1_Click();
    void impon_Change(int index);
    void ivai_Change(int index);
    void esent_Change(int index);
    void text3_Change(int index);
    void esig_Click();
    void dsca_Change(int k);
    void datiRitenuta_Change(forms::ControlArray<forms::TextBox>& box,
                             forms::ControlArray<forms::DatePicker>& picker, int k);
    void dsca_LostFocus(int k);
    void tasti();
    // The taxable amount, the VAT and the exempt amount of VAT line 1 .. 12.
    double& imponibile(int linea);
    double& imposta(int linea);
    double& esente(int linea);
    double aliquota(int linea) const;
    // The coding of the chosen payment mode, trimmed.
    std::string codifica() const;

    Program& program_;
    double totaledoc_ = 0;
    // 1 while the program refills the VAT boxes: their change handlers store nothing.
    int mostrando_ = 0;
    Pannello pannello_ = Pannello::Imponibili;
};

} // namespace ambftr
