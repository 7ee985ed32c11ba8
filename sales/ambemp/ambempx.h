#pragma once
// The body window `ambempx` ("Dettaglio documento"): the rows of the fee note, credit note or
// proforma being issued, the services table and the import of the customer's service sheet.
// "Conferma" works out contributions, VAT and withholding of the whole document and hands the
// amounts to the header window; the window's activation runs the step the other windows left.

#include "common/docedit/fee_note.h"
#include "common/docedit/fee_rows.h"
#include "common/report/print_file_lock.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"

#include <string>
#include <vector>

namespace ambemp {

class Program;

// `comando` indexes.
inline constexpr int comandoAnnulla = 0;
inline constexpr int comandoConferma = 1;
inline constexpr int comandoInserisci = 2;
inline constexpr int comandoCancella = 3;
inline constexpr int comandoScheda = 4;
inline constexpr int comandoProforma = 5;

class Ambempx : public amb::docedit::FeeRowsForm
{
public:
    explicit Ambempx(Program& program);

    forms::Label Label1{*this, "Label1", {3960, 8070, 900, 255}};
    forms::ControlArray<forms::ImageButton> comando{
        *this, "comando", 6, [](int i) {
            static constexpr int left[6] = {13500, 12240, 120, 1380, 4920, 6180};
            return forms::Rect{left[i], 8010, 1200, 375};
        }};
    forms::CheckBox postael{*this,
                            "postael",
                            {120, 5100, 5000, 255},
                            nullptr,
                            "Invia il documento per posta elettronica"};

    // Empties every row of the document (pulisciparcella).
    void pulisciparcella() { pulisci(); }
    // Appends the marked entries of the customer's service sheet after the last described
    // row; entries that do not fit in the 200 rows are left out and said.
    void importascheda();
    // 1 once a copy of the document was printed and its print file closed in the copies loop.
    int stampata = 0;

    // Stores the rows as the customer's base proforma or a numbered one, as the store dialog
    // chose; a file not written says so.
    void salvaproforma();
    // Loads the rows of the proforma chosen in the pick dialog; one not read says so.
    void leggeproforma();
    // Shows or hides the import buttons and their label (not for a credit note).
    void mostraimportazioni(bool visibili);

private:
    void Form_Load();
    void Form_Activate();
    void comando_Click(int index);
    void conferma();
    // Step 99: the sheet the document took read again under its lock, the document stored,
    // its rows file written, the sheet emptied when asked, then its journal entry proposed
    // when the company keeps the accounts. A refused or failed write says why, naming the
    // file, and stops the flow. Entries of the sheet billed or changed by another desk since
    // they were taken are taken out of the rows and said, and nothing is stored: the person
    // confirms again what is left.
    void emetti();
    // Takes out of the rows the entries `voci` (1 .. 200) of the sheet, each at the first row
    // that holds it as it was taken, and takes them as not taken; what the person is told.
    std::string togliVoci(const std::vector<int>& voci);
    // The copies loop: a copy printed, then "Stampa altra copia" until the answer is not Yes; a
    // copy declined at "Iniziare la stampa?" (or not printed) ends it, no other copy offered.
    // True when a copy was printed. The copies hold the print file by `turno`.
    bool stampacopie(bool proforma, amb::report::TurnoStampa& turno);
    // Steps 990, 980 and 98: the copies and the PDF; the header comes back, or after a
    // confirmed proforma the customer window.
    void stampasolo(bool proforma);

    Program& program_;
    amb::docedit::AliquoteParcella aliquote_{};
    bool applicaIva_ = false;
};

} // namespace ambemp
