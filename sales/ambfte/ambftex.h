#pragma once
// The invoice rows window `ambftex`: the 500 rows of the open invoice or credit note, twelve
// at a time, filled from the article archive by code, barcode, list pick or description
// search, with their totals. "Conferma" hands the VAT breakdown, the withholding and the rows
// to the record editor; "Annulla" goes back and keeps the rows as they were.

#include "common/docedit/line_editor.h"
#include "common/docedit/row_totals.h"
#include "common/records/article.h"
#include "common/records/customer.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

#include <array>
#include <string>

namespace ambfte {

class Program;

class Ambftex : public forms::Form
{
public:
    explicit Ambftex(Program& program);

    static constexpr int righeDocumento = 500;

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14910, 8550}};
    amb::docedit::LineEditor righe;
    forms::PictureBox Picture1{*this, "Picture1", {120, 60, 600, 300}};
    forms::PictureBox Picture2{*this, "Picture2", {10200, 5400, 4500, 600}};
    forms::ControlArray<forms::OptionButton> prezz{*this, "prezz", 2,
                                                   [](int i) {
                                                       return forms::Rect{0, i * 300, 4500, 300};
                                                   },
                                                   &Picture2};
    forms::CheckBox scorporo{*this, "scorporo", {10200, 6060, 4500, 300}, nullptr,
                             "Utilizza prezzi comprensivi di iva (scorporo)"};
    forms::ControlArray<forms::Label> totaEtichetta{*this, "totaEtichetta", 3, [](int i) {
        return forms::Rect{120 + i * 3300, 5400, 1500, 255};
    }};
    forms::ControlArray<forms::Label> tota{*this, "tota", 3, [](int i) {
        return forms::Rect{1620 + i * 3300, 5400, 1500, 255};
    }};
    forms::Label numfat{*this, "numfat", {120, 60, 1500, 255}};
    forms::ControlArray<forms::ImageButton> comando{*this, "comando", 4, [](int i) {
        static constexpr int left[4] = {13500, 12240, 120, 1380};
        return forms::Rect{left[i], 8010, 1200, 375};
    }};

    // Recomputes the totals from the rows and shows them.
    void totalirighe();
    // The rows into the open document's invoice rows.
    void righeingriglia();
    const amb::docedit::TotaliRighe& totali() const { return totali_; }
    const amb::docedit::AliquoteRighe& aliquote() const { return aliquote_; }
    int primariga() { return righe.VScroll1.value(); }

private:
    void Form_Load();
    void Form_Activate();
    void caricatabelle();
    void comando_Click(int index);
    void inserisci(int r);
    void cancella(int r);
    void mostrarighe(int from);
    void artic_GotFocus(int i);
    void artic_KeyPress(int i, int& key);
    void posiziona(const std::string& chiave);
    void List1_Click();
    void civ_GotFocus(int i);
    void Combo1_Click();
    // Fills the row at the cursor from `articolo_`; `codice` is what the code cell shows.
    void riempiriga(long numero, const std::string& codice);
    void descrizioniaggiuntive(int r, long numero);
    amb::docedit::LineEditorHost host();

    Program& program_;
    amb::docedit::AliquoteRighe aliquote_;
    std::array<std::string, 17> esenzioni_{};
    amb::docedit::TotaliRighe totali_;
    amb::records::RecCliente cliente_;
    amb::records::RecArticolo articolo_;
    int trovato_ = 0;
    int armato_ = 0;
    int articolipresenti_ = 0;
};

} // namespace ambfte
