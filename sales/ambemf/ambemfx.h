#pragma once
// The composition window `ambemfx`: the 500 rows of the document under composition, twelve at
// a time, filled by keying or from the stored-articles list, with their totals by VAT code.
// Each showing with `attivazione` at 0 carries out the step code once (new document, back to
// the rows, imports, print again, abandon, issue); its buttons insert and delete rows, open the
// import selectors, go forward to the finalisation or back to the customer choice.

#include "common/docedit/rows_window.h"
#include "common/layouts/grid_file.h"
#include "common/layouts/layout_file.h"
#include "common/records/article.h"
#include "common/records/customer.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"

namespace ambemf {

class Program;

// `comando` indexes.
inline constexpr int comandoIndietro = 0;
inline constexpr int comandoAvanti = 1;
inline constexpr int comandoInserisci = 2;
inline constexpr int comandoCancella = 3;
inline constexpr int comandoDdt = 4;
inline constexpr int comandoRicevute = 5;
inline constexpr int comandoFattura = 6;
inline constexpr int comandoPreventivo = 7;

class Ambemfx : public amb::docedit::RowsWindow
{
public:
    explicit Ambemfx(Program& program);

    forms::CheckBox postael{*this,
                            "postael",
                            {10200, 6420, 4500, 300},
                            nullptr,
                            "Invia il documento per posta elettronica"};
    forms::Label Label2{*this, "Label2", {2700, 8070, 900, 255}};
    forms::ControlArray<forms::ImageButton> comando{*this, "comando", 8, [](int i) {
        static constexpr int left[8] = {13500, 12240, 120, 1380, 4920, 7440, 3660, 6180};
        return forms::Rect{left[i], 8010, 1200, 375};
    }};
    // The rows handed to the finalisation: rows 1 .. 500, columns 0 .. 10.
    forms::FlexGrid elenco2{*this, "elenco2", {0, 0, 100, 100}};

    // The invoice layout and its form grid, read at load (caricalayoutemf); the grid keeps the
    // corners its drawing keeps on the page.
    amb::layouts::Layout campilayout;
    amb::layouts::Grid griglia;

    // totalirigheemf: the totals by VAT code, the withholding and the three total labels.
    void totalirigheemf();
    // The rows from row `from` (0 .. 11) of the grid to the last, shown again.
    void mostrarighe(int from) override;
    int articolipresenti() const { return articolipresenti_; }
    int ddtpresenti() const { return ddtpresenti_; }
    int ricevutepresenti() const { return ricevutepresenti_; }
    const amb::records::RecCliente& clientedoc() const { return clientedoc_; }

private:
    void Form_Load();
    void Form_Activate();
    void caricatabelleemfx();
    void nuovodocumento();
    // Step 99: save, rows file, then back to the customer choice.
    void emetti();
    void comando_Click(int index);
    // Tells the user what an import or the marks after the save report; nothing for "".
    void avvisa(const std::string& message);
    void avanti();
    void aggiornatotali() override { totalirigheemf(); }
    void dallalista(std::optional<long> numero) override;
    void dalbarcode(long numero, const amb::records::RecArticolo& articolo) override;
    // Takes article `numero` (bufarticolo_) into the current row under `codice`.
    void prendi(std::optional<long> numero, const std::string& codice);

    Program& program_;
    amb::records::RecCliente clientedoc_;
    amb::records::RecArticolo bufarticolo_;
    int ricevutepresenti_ = 0;
    int ddtpresenti_ = 0;
    int filestampato_ = 0;
};

} // namespace ambemf
