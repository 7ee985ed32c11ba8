#pragma once
// The modification window of a stored quote `ambprez` ("Modifica preventivo"): its 200 rows,
// twelve at a time on the document line editor, with the article lookup by code, barcode or
// description, the VAT list and the totals; the quote's header lives in the boxes of the
// stored-quote header `ambprem`. Its commands leave, save (then print and hand the print to
// the PDF program on request), insert and delete a row, set up the printer, open the header
// and delete the quote.

#include "common/archives/quote_archive.h"
#include "common/docedit/line_editor.h"
#include "common/docedit/row_totals.h"
#include "common/layouts/grid_file.h"
#include "common/records/customer.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/form.h"
#include "sales/ambpre/quote_tables.h"

namespace ambpre {

class Program;

// `comando` indexes.
inline constexpr int comandoEsci = 0;
inline constexpr int comandoSalva = 1;
inline constexpr int comandoInserisci = 2;
inline constexpr int comandoCancella = 3;
inline constexpr int comandoStampante = 4;
inline constexpr int comandoIntestazione = 5;
inline constexpr int comandoElimina = 6;
inline constexpr int comandiPreventivo = 7;

class Ambprez : public forms::Form
{
public:
    explicit Ambprez(Program& program);

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14910, 8550}};
    forms::PictureBox Picture1{*this, "Picture1", {120, 60, 600, 300}};
    amb::docedit::LineEditor righe;
    forms::PictureBox Picture2{*this, "Picture2", {10200, 5400, 4500, 600}};
    forms::ControlArray<forms::OptionButton> prezz{*this, "prezz", 2,
                                                   [](int i) {
                                                       return forms::Rect{0, i * 300, 4500, 300};
                                                   },
                                                   &Picture2};
    forms::CheckBox scorporo{*this, "scorporo", {10200, 6060, 4500, 300}, nullptr,
                             "Utilizza prezzi comprensivi di iva (scorporo)"};
    forms::CheckBox postael{*this, "postael", {10200, 6420, 4500, 300}, nullptr,
                            "Invia documento via e-mail"};
    forms::ControlArray<forms::Label> totaEtichetta{*this, "totaEtichetta", 3, [](int i) {
        return forms::Rect{120 + i * 3300, 5400, 1500, 255};
    }};
    forms::ControlArray<forms::Label> tota{*this, "tota", 3, [](int i) {
        return forms::Rect{1620 + i * 3300, 5400, 1500, 255};
    }};
    forms::ControlArray<forms::ImageButton> comando{*this, "comando", comandiPreventivo,
                                                    [](int i) {
                                                        static constexpr int left[7] = {
                                                            13500, 12240, 120, 1380,
                                                            2640,  3900,  5160};
                                                        return forms::Rect{left[i], 8010, 1200,
                                                                           375};
                                                    }};
    forms::CommonDialog CMDialog1{*this, "CMDialog1"};

    // totalipreventivo: the totals by VAT code and the three total labels.
    void totalipreventivo();
    // The quote as the windows hold it: header boxes of `ambprem`, switches and rows.
    amb::archives::Preventivo preventivo();
    // Offers the PDF of the last print file and starts the PDF program.
    void generapdf();

    int primariga() { return righe.VScroll1.value(); }
    // 1 once a printout has written the print file.
    int stampato = 0;
    const TabellePreventivo& tabelle() const { return tabelle_; }
    const amb::layouts::Grid& griglia() const { return griglia_; }
    const amb::docedit::TotaliRighe& totaliiva() const { return totaliiva_; }
    const amb::records::RecCliente& bufcliente() const { return bufcliente_; }

private:
    void Form_Load();
    void Form_Activate();
    void caricapreventivo();
    void visrighe();
    void comando_Click(int index);
    void salva();
    void elimina();
    // Prints one copy; false when nothing was printed.
    bool stampapreventivo();
    void chiudi();
    void List1_Click();
    void artic_GotFocus(int i);
    void artic_KeyPress(int i, int& key);
    void prendi(long numero, const std::string& codice);
    void civ_GotFocus(int i);
    void Combo1_Click();
    amb::docedit::LineEditorHost host();

    Program& program_;
    amb::records::RecCliente bufcliente_;
    TabellePreventivo tabelle_;
    amb::layouts::Grid griglia_;
    amb::docedit::AliquoteRighe aliquote_;
    amb::docedit::TotaliRighe totaliiva_;
    int trovato_ = 0;
    int comboattivo_ = 1;
};

} // namespace ambpre
