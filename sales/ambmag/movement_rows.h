#pragma once
// What the two rows windows of the register share: the manual receipt `ambmagc` and the manual
// issue `ambmags` host the document line editor over 200 rows under one movement
// description, document reference and date, with the shared article lookup by code, list or
// barcode and the totals by VAT code; "Conferma" posts one movement per row that names an
// article and a quantity, all in one batch through the warehouse writer.

#include "common/docedit/row_totals.h"
#include "common/docedit/rows_window.h"
#include "common/records/customer.h"
#include "common/records/movement.h"
#include "platform/forms/date_controls.h"

#include <string>
#include <utility>
#include <vector>

namespace ambmag {

class Program;

// `comando` indexes of the rows windows.
inline constexpr int righeAnnulla = 0;
inline constexpr int righeConferma = 1;
inline constexpr int righeInserisci = 2;
inline constexpr int righeCancella = 3;
inline constexpr int comandiRighe = 4;

class MovementRows : public amb::docedit::RowsWindow
{
public:
    // `scarico`: the issue window (movements of kind 1, the stock question, a batch stamp).
    MovementRows(Program& program, std::string name, std::string caption, bool scarico);

    forms::ControlArray<forms::Label> etichetta{
        *this, "etichetta", 3, [](int i) {
            static constexpr forms::Rect r[3] = {
                {120, 6060, 1200, 300}, {6120, 6060, 1080, 300}, {120, 6420, 1200, 300}};
            return r[i];
        }};
    // 0 "Movimento", 1 "Documento".
    forms::ControlArray<forms::TextBox> Text1{
        *this, "Text1", 2, [](int i) {
            return i == 0 ? forms::Rect{1380, 6060, 4620, 300} : forms::Rect{7260, 6060, 1560, 300};
        }};
    forms::DatePicker text{*this, "text", {1380, 6420, 1500, 300}};
    forms::ControlArray<forms::ImageButton> comando{
        *this, "comando", comandiRighe, [](int i) {
            static constexpr int left[comandiRighe] = {13500, 12240, 120, 1380};
            return forms::Rect{left[i], 8010, 1200, 375};
        }};

protected:
    void aggiornatotali() override;

private:
    void Form_Load();
    void Form_Activate();
    void comando_Click(int index);
    void dallalista(std::optional<long> numero) override;
    void dalbarcode(long numero, const amb::records::RecArticolo& a) override;
    // The article into the current row: its code (or barcode), description, unit, VAT code
    // and the price the window takes from it.
    void prendi(long numero, const amb::records::RecArticolo& a, const std::string& codice);
    // The rows that name an article of the archive and a quantity, with their movements.
    std::vector<std::pair<int, amb::records::RecMovMag>> movimenti() const;
    void conferma();
    void torna();

    Program& program_;
    bool scarico_;
    amb::records::RecCliente nessuncliente_;
    amb::docedit::AliquoteRighe aliquote_;
};

} // namespace ambmag
