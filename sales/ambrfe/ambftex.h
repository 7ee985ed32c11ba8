#pragma once
// The rows form `ambftex` of a stored receipt ("Modifca ricevuta fiscale"): its 200 rows, twelve
// at a time, by article code, barcode, list pick or description search, with their totals over
// the receipt's sixteen VAT codes (1 to 8 with a rate, 9 to 16 exemptions). It works on the open
// receipt's rows (`ddd`): each activation shows them as they stand, "Conferma" puts the rows
// back and types the eight VAT lines into the record editor, "Annulla" drops the changes.

#include "common/archives/rows_file.h"
#include "common/docedit/row_totals.h"
#include "common/docedit/rows_window.h"
#include "common/records/article.h"
#include "common/records/customer.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"

#include <array>
#include <string>

namespace ambrfe {

class Program;

// A row of the rows file as the form holds it, and back: the file's exemption codes (the rows'
// 13 to 20) are the form's 9 to 16; a code the receipt has no place for is kept as 0.
amb::docedit::RigaDoc rigaForm(const amb::archives::ReceiptRow& r);
amb::archives::ReceiptRow rigaFile(const amb::docedit::RigaDoc& l);

class Ambftex : public amb::docedit::RowsWindow
{
public:
    explicit Ambftex(Program& program);

    static constexpr int righeDocumento = amb::archives::goodsRowCount;

    // The receipt's number, set by the editor's rows button.
    forms::Label numfat{*this, "numfat", {120, 60, 1500, 255}};
    forms::ControlArray<forms::ImageButton> comando{
        *this, "comando", 4, [](int i) {
            static constexpr int left[4] = {13500, 12240, 120, 1380};
            return forms::Rect{left[i], 8010, 1200, 375};
        }};

    // Recomputes the totals from the rows and shows them (`calcolatotali`).
    void calcolatotali();
    const amb::docedit::TotaliRighe& totali() const { return totali_; }

private:
    void Form_Activate();
    void caricatabelle();
    void comando_Click(int index);
    // The rows into the open receipt's rows (`righeingriglia`).
    void righeingriglia();
    void aggiornatotali() override { calcolatotali(); }
    void dallalista(std::optional<long> numero) override { prendidallalista(numero); }
    void prendi(long numero, const amb::records::RecArticolo& a,
                const std::string& codice) override;

    Program& program_;
    amb::docedit::AliquoteRighe aliquote_;
    std::array<std::string, 9> esenzioni_{};
    amb::docedit::TotaliRighe totali_;
    amb::records::RecCliente cliente_;
};

} // namespace ambrfe
