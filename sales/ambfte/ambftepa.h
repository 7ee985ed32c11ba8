#pragma once
// The electronic-invoice window `ambftepa` ("Fattura elettronica PA") of a stored invoice to a
// public administration. It shows the customer's registered data, proposes the invoice's
// electronic-invoice data from the record editor, the header window and the rows (or reloads
// them from the invoice's data file `\fpa<n>`), lets the user complete them and, on "create",
// has the shared writer make the XML file and store the data file. The record editor opens it
// and shows itself again when it closes. The sending progressive the file carries is taken for
// good under counters slot 5's lock as the file is made, by the routine every program making
// such a file calls (fatturapa::prendiprogressivo: the one typed when free, else the next free
// one proposed); an invoice without a data file takes the progressive's.

#include "common/archives/code_tables.h"
#include "common/docedit/line_editor.h"
#include "common/fatturapa/fatturapa.h"
#include "common/records/customer.h"
#include "common/records/fatturapa.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/date_controls.h"
#include "platform/forms/form.h"
#include "platform/forms/typed_work.h"

#include <string>
#include <vector>

namespace ambfte {

class Program;

class Ambftepa : public forms::Form
{
public:
    explicit Ambftepa(Program& program);

    // Boxes 0 .. 16 edit the invoice's data; 17 .. 24 show the customer.
    static constexpr int campiFattura = 17;
    static constexpr int caselle = 25;
    static constexpr int dateFattura = 6;

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 12000, 8550}};
    forms::Frame Frame1{
        *this, "Frame1", {120, 60, 11760, 1440}, nullptr, "Sede legale e dati fiscali"};
    forms::Frame Frame2{
        *this, "Frame2", {120, 1560, 11760, 5640}, nullptr, "Estremi della fattura elettronica PA"};
    forms::ControlArray<forms::TextBox> Text2{*this, "Text2", caselle};
    // Dates: 0 document, 1 transport document, 2 order, 3 contract, 4 agreement, 5 receipt;
    // each with its picker beside it.
    forms::ControlArray<forms::TextBox> dsca{*this, "dsca", dateFattura};
    forms::ControlArray<forms::DatePicker> ddsca{*this, "ddsca", dateFattura};
    // Code lists: 0 document type, 1 withholding causal, 2 withholding type, 3 payment terms,
    // 4 payment mode.
    forms::ControlArray<forms::ComboBox> Combo7{*this, "Combo7", 5};
    forms::ComboBox Combo1{*this, "Combo1", {}, nullptr, forms::ComboBox::Style::DropDownList};
    forms::CheckBox art73{
        *this, "art73", {}, nullptr, "Documento emesso ai sensi art.73 DPR 633/72"};
    forms::CheckBox esig{*this, "esig", {}, nullptr, "Documento con iva ad esigibilità differita"};
    forms::ControlArray<forms::Label> etichetta{*this, "etichetta", 42};
    // 4 closes the window, 1 creates the file; the others are not shown.
    forms::ControlArray<forms::ImageButton> comando{*this, "comando", 5};

    // The window's rows and totals, from the open document's rows.
    void caricarighepa();
    void calcolatotalipa();
    // The create command.
    void creaxmlpa();

    // The company's electronic-invoice settings (record 1 of ambrelo.fpa) and this invoice's
    // data as edited.
    const amb::records::RecFatturaPA& aziendapa() const { return aziendapa_; }
    const amb::records::RecFatturaPA& fatturapa() const { return fatturapa_; }
    const amb::fatturapa::TotaliPa& totalipa() const { return totali_; }
    double importoritenutapa() const { return importoritenutapa_; }
    double aliquotaritenutapa() const { return aliquotaritenutapa_; }
    // The path of the last XML file written, empty before.
    const std::string& filexml() const { return filexml_; }

private:
    void Form_Load();
    void Form_Activate();
    void caricacodicipa();
    void caricaliste();
    // False, with a message, when the invoice's data file is there but cannot be read.
    bool ricaricadati();
    void Combo1_Click();
    // The record editor's instalments, all six, as the file is made from them.
    std::vector<amb::fatturapa::RataPa> rateeditor();
    void Text2_Change(int index);
    void dsca_GotFocus(int index);
    void dsca_Change(int index);
    void invio(int& key, const forms::Control& from);

    Program& program_;
    amb::archives::CodeTables tabelle_;
    amb::records::RecFatturaPA aziendapa_;
    std::string erroreFpa_; // the company settings file could not be read: what to say
    amb::records::RecFatturaPA fatturapa_;
    amb::records::RecCliente cliente_;
    std::vector<amb::docedit::RigaDoc> righepa_;
    amb::fatturapa::TotaliPa totali_;
    double importoritenutapa_ = 0;
    double aliquotaritenutapa_ = 0;
    std::string filexml_;
    // The sending progressive this invoice's XML file was made with (from its data file or the
    // last create), which a new create may use again; 0 when it has none.
    int progressivoProprio_ = 0;
    // The data as proposed, reloaded or made into a file: the close box asks while they differ.
    forms::TypedWork dati_;
};

} // namespace ambfte
