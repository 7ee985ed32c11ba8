#pragma once
// The journal book window "Giornale in partita doppia": the period and its carry-forward
// start, the listing from an entry number, page numbering, the VAT details and the addresses;
// the grid of the last compilation and the buttons that print it, compute it again and open
// the heading lines dialog.

#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/date_controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"
#include "reports/ambstig/journal_compilation.h"

#include <array>
#include <string>

namespace ambstig {

class Program;

class Ambstig : public forms::Form
{
public:
    explicit Ambstig(Program& program);

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};
    forms::FlexGrid elenco{*this, "elenco", {240, 420, 14475, 6015}};
    forms::Label Label2{*this, "Label2", {11160, 6900, 1035, 195}, nullptr, "Dalla data"};
    forms::ControlArray<forms::DatePicker> text1{
        *this, "text1", 3, [](int i) { return forms::Rect{13200, 6840 + 300 * i, 1515, 285}; }};
    forms::ControlArray<forms::Label> Label3{
        *this, "Label3", {{11160, 7200, 1035, 195}, {11160, 7500, 1815, 195}, {10140, 7500, 135, 195}}};
    forms::CheckBox limsta{*this, "limsta", {5520, 7200, 4575, 195}, nullptr,
                           "Elenca solo le registrazioni a partire dalla numero:"};
    forms::TextBox Text2{*this, "Text2", {10320, 7140, 615, 285}};
    forms::CheckBox numera{*this, "numera", {5520, 7500, 3795, 195}, nullptr,
                           "Numera le pagine a partire dal  numero:"};
    forms::ControlArray<forms::TextBox> Text{
        *this, "Text", 2, [](int i) { return forms::Rect{i == 0 ? 9420 : 10320, 7440, 615, 285}; }};
    forms::CheckBox clifor{*this, "clifor", {240, 7500, 3075, 195}, nullptr,
                           "Stampa indirizzo clienti/fornitori"};
    forms::CheckBox visiva{*this, "visiva", {3420, 7500, 1875, 195}, nullptr, "Stampa dati iva"};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", 6, [](int i) {
            static constexpr int left[6] = {13440, 11880, 10320, 8760, 7200, 300};
            static constexpr int width[6] = {1245, 1485, 1485, 1485, 1485, 1635};
            return forms::Rect{left[i], 8010, width[i], 375};
        }};
    forms::Label xx_versione{*this, "xx_versione", {12600, 60, 2100, 255}};
    forms::CommonDialog CMDialog1{*this, "CMDialog1"};

    // Compiles the grid from the controls as they stand (button 4, and at the load).
    void elaboragiornale();
    // Prints the rows of the last compilation, every one of them, also those the grid could
    // not list: 0 printer, 1 print file and PDF.
    void stampagiornale(int route);

    // The grid lists at most `capacita` rows, the heading included; the rows past it are
    // said to be left out of the grid, not of the print.
    static constexpr int capacitaGriglia = 32000;
    int capacita = capacitaGriglia;

    // The last compilation: its rows (grid rows 1 ..) and VAT summary accumulators.
    const JournalBook& giornale() const { return book_; }
    int righe() const { return righe_; }
    const VatLabels& etichette() const { return labels_; }

private:
    void Form_Load();
    void bottone_Click(int index);
    void text1_KeyPress(int index, int& keyAscii);
    void text1_LostFocus(int index);
    void numera_Click();
    // The heading lines of `ambrelo.itg` over the company's own, the code tables and the PDF
    // folder (leggetabgiornale); the heading lines are read again at every compilation.
    void leggetabgiornale();
    bool leggeintestazioni();

    Program& program_;
    JournalBook book_;
    VatLabels labels_;
    int righe_ = 1;
    std::array<std::string, 4> aziendali_; // the company header's lines 1 .. 3
};

} // namespace ambstig
