#pragma once
// The certificates window `ambkracc_c` ("Stampa certificazioni"): one row per supplier whose
// withholding was paid in a period of payment dates, numbered from the first certificate
// number; the person marks the rows not to print ("NO"), prints the certificates merged into
// the company's template `ambkracc.txt`, or the list of them on the printer or as
// `prospetto.pdf`. The main window's button puts back the default period (01/02 of this year
// to 31/01 of the next), the number 1 and every mark "SI"; coming back from another window
// keeps what the person typed.

#include "common/report/listing_print.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/date_controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"
#include "platform/forms/rich_text_box.h"
#include "tax/ambkracc/certificates.h"

#include <string>
#include <vector>

namespace ambkracc {

class Program;

// `bottone` indexes.
inline constexpr int certificatiChiudi = 0;
inline constexpr int certificatiPdf = 1;
inline constexpr int certificatiStampa = 2;
inline constexpr int certificatiStampante = 3;
inline constexpr int certificatiElabora = 4;
inline constexpr int certificatiCertificazioni = 5;

// Grid columns beyond the visible ones.
inline constexpr int colonnaStampa = 6;
inline constexpr int colonnaFornitore = 7;
inline constexpr int colonnaTributi = 8;  // 8 + 2(t - 1) base, 9 + 2(t - 1) withheld
inline constexpr int colonnaAnnoCertificato = 28; // "1" for a previous year's supplier
// The grid holds 12,000 rows while it is filled, heading included.
inline constexpr int righeCertificati = 12000;

class AmbkraccC : public forms::Form
{
public:
    explicit AmbkraccC(Program& program);

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};
    forms::FlexGrid elenco{*this, "elenco", {240, 420, 14475, 6855}};
    forms::ControlArray<forms::Label> Label3{
        *this, "Label3",
        {{240, 7500, 2820, 195}, {8580, 7500, 2200, 195}, {3120, 7500, 1035, 195},
         {5880, 7500, 855, 195}}};
    forms::ControlArray<forms::DatePicker> text1{
        *this, "text1", {{4200, 7440, 1515, 285}, {6780, 7440, 1515, 285}}};
    forms::TextBox Text2{*this, "Text2", {10800, 7440, 1000, 285}};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", 6, [](int i) {
            return forms::Rect{i == 0 ? 13440 : 300 + (i - 1) * 1560, 8010,
                               i == 0 ? 1245 : 1485, 375};
        }};
    // The merge area of the certificate being printed; never shown.
    forms::RichTextBox testo{*this, "testo", {240, 420, 14475, 6855}};
    forms::CommonDialog CMDialog1{*this, "CMDialog1"};

    // Grid rows in use, heading included.
    int numerorighe = 0;
    // The folder of `prospetto.pdf`, "C:" when none is set.
    std::string cartellapdf;

    // Shows the window for the main window: the default period, number 1, then the figures.
    void mostra();
    // The figures of the period and first number now in the window (calcolacertificazioni).
    void calcolacertificazioni();
    // The certificates of the rows marked "SI", one print job each (stampacertificazioni).
    void stampacertificazioni();
    // The list of the rows marked "SI" (stampalistacertificazioni).
    void stampalistacertificazioni(amb::report::Destination destination);

private:
    void Form_Load();
    void bottone_Click(int index);

    Program& program_;
};

} // namespace ambkracc
