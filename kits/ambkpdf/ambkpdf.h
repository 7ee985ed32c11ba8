#pragma once
// The window `ambkpdf` ("Kit documenti PDF"): for each of the nine document kinds the folder
// that receives its PDF copies (rows 1 to 9, the last one the reports) and for the first eight
// the background PDF laid under their pages, the copy address and the copy box. A folder is
// chosen in the panel `pan` that covers the rows meanwhile; a background in the file dialog.
// "Salva" writes the settings and ends the kit, "Esci" ends it without writing.

#include "common/archives/pdf_settings.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/form.h"

#include <string>
#include <vector>

namespace ambkpdf {

class Program;

// `bottone` indexes.
inline constexpr int bottoneEsci = 0;
inline constexpr int bottoneSalva = 1;
inline constexpr int bottoneConferma = 2;
// The rows: document kinds 1 to 9, backgrounds for the first eight.
inline constexpr int righe = 9;
inline constexpr int righeSfondo = 8;

// The resting top of the row of kind k (1 .. 9) in the main frame.
int altezzaRiga(int k);

class Ambkpdf : public forms::Form
{
public:
    explicit Ambkpdf(Program& program);

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};
    forms::Label xx_versione{*this, "xx_versione", {13680, 60, 1100, 255}};
    forms::Frame Frame1{*this, "Frame1", {240, 420, 14475, 6435}};
    forms::ControlArray<forms::Label> Label1{*this, "Label1", 17, [](int) {
                                                 return forms::Rect{0, 0, 100, 100};
                                             }, &Frame1};
    forms::ControlArray<forms::Label> perifer{*this, "perifer", 17, [](int i) {
                                                  return i < righe
                                                             ? forms::Rect{5640, altezzaRiga(i + 1), 3675, 300}
                                                             : forms::Rect{10320, altezzaRiga(i - 8), 3195, 300};
                                              }, &Frame1};
    forms::ControlArray<forms::ImageButton> sfoglia{*this, "sfoglia", 17, [](int i) {
                                                        return i < righe
                                                                   ? forms::Rect{9360, altezzaRiga(i + 1), 795, 300}
                                                                   : forms::Rect{13560, altezzaRiga(i - 8), 795, 300};
                                                    }, &Frame1};
    forms::ControlArray<forms::CheckBox> pdf{*this, "pdf", 21, [](int) {
                                                 return forms::Rect{180, 5580, 5340, 255};
                                             }, &Frame1};
    forms::TextBox Text1{*this, "Text1", {5640, 5520, 8655, 285}, &Frame1};
    forms::Frame pan{*this, "pan", {240, 420, 14475, 6435}};
    forms::DriveListBox Drive1{*this, "Drive1", {240, 360, 14025, 315}, &pan};
    forms::DirListBox Dir1{*this, "Dir1", {240, 660, 13995, 5040}, &pan};
    forms::Label Label3{*this, "Label3", {240, 5820, 1800, 255}, &pan};
    forms::Label Label4{*this, "Label4", {2160, 5820, 12000, 255}, &pan};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", 3, [](int i) {
            return forms::Rect{i == bottoneSalva ? 12360 : 13560, 8010, 1155, 375};
        }};
    forms::CommonDialog CMDialog1{*this, "CMDialog1"};

    // Reads the company's settings and shows them (leggeimpostazionipdf).
    void leggeimpostazionipdf();
    // Writes the settings as the window shows them; true when written (salvaimpostazionipdf).
    bool salvaimpostazionipdf();
    // The settings as the window would write them now.
    amb::archives::PdfSettings impostazioni() const;
    // The folder selection for row `riga` (0 .. 8), then its confirmation.
    void sceglicartella(int riga);
    void confermacartella();
    // The background choice of row `riga` (1 .. 8).
    void sceglisfondo(int riga);

    int rigascelta = 0;

private:
    void Form_Load();
    void bottone_Click(int index);
    void mostracartella();

    Program& program_;
    amb::archives::PdfSettings tabpdf_;
    // Their lines as shown after reading or saving: the close box asks while they differ.
    std::vector<std::string> mostrate_;
};

} // namespace ambkpdf
