#pragma once
// The rows form `ambftex` ("Fattura ricevuta"): the 200 rows of the received invoice open in
// the editor, twelve at a time, by article code, barcode or list pick at the article's
// purchase price, or imported from an order of the supplier, with their totals over the 24
// VAT codes. "Conferma" writes the rows file and types the twelve VAT lines into the editor;
// "Annulla" goes back, and the rows are read again the next time the editor opens the form.

#include "common/archives/received_rows.h"
#include "common/docedit/row_totals.h"
#include "common/docedit/rows_window.h"
#include "common/records/article.h"
#include "common/records/customer.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"

#include <array>
#include <string>
#include <vector>

namespace ambftr {

class Program;

class Ambftex : public amb::docedit::RowsWindow
{
public:
    explicit Ambftex(Program& program);

    static constexpr int righeDocumento = amb::archives::righeRicevuta;

    // The text of the invoice's rows-file link, set by the editor.
    forms::Label numfat{*this, "numfat", {120, 60, 1500, 255}};
    forms::ControlArray<forms::ImageButton> comando{
        *this, "comando", 5, [](int i) {
            static constexpr int left[5] = {13500, 12240, 120, 1380, 2640};
            return forms::Rect{left[i], 8010, 1200, 375};
        }};

    // Shown by the editor's rows button: the rows are read from the rows file at the
    // activation that follows, once.
    void apri();
    // Recomputes the totals from the rows and shows them.
    void calcolatotaliftr();
    // Appends the rows of supplier order `ordinescelto` after the last used row.
    void importaordineftr();
    const amb::docedit::TotaliRighe& totali() const { return totali_; }
    // The rows as the rows file holds them.
    std::vector<amb::archives::RigaFtr> righeFile() const;
    // The rows file of the link in `numfat`.
    std::string percorso() const;

private:
    void Form_Activate();
    void caricatabelle();
    void leggirigheftr();
    bool scrivirigheftr();
    void comando_Click(int index);
    void aggiornatotali() override { calcolatotaliftr(); }
    void dallalista(std::optional<long> numero) override;
    void dalbarcode(long numero, const amb::records::RecArticolo& articolo) override;
    void riempiriga(long numero, const amb::records::RecArticolo& a, const std::string& codice);

    Program& program_;
    amb::docedit::AliquoteRighe aliquote_;
    std::array<std::string, 17> esenzioni_{};
    amb::docedit::TotaliRighe totali_;
    amb::records::RecCliente cliente_;
    // True from the editor's rows button to the activation that reads the rows.
    bool daLeggere_ = false;
};

} // namespace ambftr
