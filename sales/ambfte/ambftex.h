#pragma once
// The invoice rows window `ambftex`: the 500 rows of the open invoice or credit note, twelve
// at a time, filled from the article archive by code, barcode, list pick or description
// search, with their totals. "Conferma" hands the VAT breakdown, the withholding and the rows
// to the record editor; "Annulla" goes back and keeps the rows as they were.

#include "common/docedit/row_totals.h"
#include "common/docedit/rows_window.h"
#include "common/records/article.h"
#include "common/records/customer.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

#include <array>
#include <string>

namespace ambfte {

class Program;

class Ambftex : public amb::docedit::RowsWindow
{
public:
    explicit Ambftex(Program& program);

    static constexpr int righeDocumento = 500;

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

private:
    void Form_Activate();
    void caricatabelle();
    void comando_Click(int index);
    void aggiornatotali() override { totalirighe(); }
    void mostrarighe(int from) override;
    void dallalista(std::optional<long> numero) override;
    void dalbarcode(long numero, const amb::records::RecArticolo& articolo) override;
    // Fills the row at the cursor from `articolo_`; `codice` is what the code cell shows.
    void riempiriga(long numero, const std::string& codice);
    void descrizioniaggiuntive(int r, long numero);

    Program& program_;
    amb::docedit::AliquoteRighe aliquote_;
    std::array<std::string, 17> esenzioni_{};
    amb::docedit::TotaliRighe totali_;
    amb::records::RecCliente cliente_;
    amb::records::RecArticolo articolo_;
};

} // namespace ambfte
