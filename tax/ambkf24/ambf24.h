#pragma once
// The window "Ambrelo Velpagon": the F24 form on screen, header, contributor and one of the
// five payment sections at a time, and the commands that end, clear, open, print and send it.
//
// The form's record `recf24` of the program is the one copy of its data: every box writes
// into it as it changes (unless a data file is being pushed into the boxes), and the save,
// the print and the payment file read only the record.

#include "platform/forms/forms.h"
#include "tax/ambkf24/f24_boxes.h"
#include "tax/ambkf24/f24_captions.h"

#include <functional>
#include <string>

namespace ambkf24 {

class Program;

// The command images.
enum Comando : int {
    comandoFine = 0,
    comandoNuovo = 1,
    comandoImpostazioni = 2,
    comandoCarica = 3,
    comandoFileF24 = 4,
    comandoPdf = 5,
};
// The section and contributor buttons: 0 .. 4 the sections, then "Importa" and "Salva".
inline constexpr int comandooImporta = 5;
inline constexpr int comandooSalva = 6;

class Ambf24 : public forms::Form
{
public:
    explicit Ambf24(Program& program);

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};
    // The model's header; it holds the bank, branch and province boxes.
    forms::PictureBox Image1{*this, "Image1", {270, 360, 12750, 765}};
    forms::ControlArray<forms::TextBox> Text0{
        *this, "Text0", {{7350, 100, 5355, 225}, {7350, 460, 4155, 225}, {12030, 460, 675, 225}},
        &Image1};
    forms::PictureBox Picture2{*this, "Picture2", {270, 1140, 12750, 2910}};
    forms::ControlArray<forms::TextBox> Text1{*this, "Text1", 13, layoutContribuente, &Picture2};
    forms::ControlArray<forms::PictureBox> Picture1{*this, "Picture1", 5, [](int i) {
        static constexpr int altezza[5] = {2580, 2025, 2025, 2025, 2835};
        return forms::Rect{270, 4060, 12750, altezza[i]};
    }};
    forms::ControlArray<forms::TextBox> Text2{*this, "Text2", 35, layoutErario, &Picture1[0]};
    forms::ControlArray<forms::TextBox> Text3{*this, "Text3", 39, layoutInps, &Picture1[1]};
    forms::ControlArray<forms::TextBox> Text4{*this, "Text4", 27, layoutRegioni, &Picture1[2]};
    forms::ControlArray<forms::TextBox> Text5{*this, "Text5", 49, layoutImu, &Picture1[3]};
    forms::ControlArray<forms::TextBox> Text6{*this, "Text6", 46, layoutInail, &Picture1[4]};
    // The model's headings and box captions on each panel (f24_captions.h).
    forms::ControlArray<forms::Label> captionsImage1{
        *this, "captionsImage1", numeroDidascalie(pannelloIntestazione),
        postoDidascalia(pannelloIntestazione), &Image1};
    forms::ControlArray<forms::Label> captionsPicture2{
        *this, "captionsPicture2", numeroDidascalie(pannelloContribuente),
        postoDidascalia(pannelloContribuente), &Picture2};
    forms::ControlArray<forms::Label> captionsErario{*this, "captionsErario",
                                                     numeroDidascalie(pannelloErario),
                                                     postoDidascalia(pannelloErario), &Picture1[0]};
    forms::ControlArray<forms::Label> captionsInps{*this, "captionsInps",
                                                   numeroDidascalie(pannelloInps),
                                                   postoDidascalia(pannelloInps), &Picture1[1]};
    forms::ControlArray<forms::Label> captionsRegioni{
        *this, "captionsRegioni", numeroDidascalie(pannelloRegioni),
        postoDidascalia(pannelloRegioni), &Picture1[2]};
    forms::ControlArray<forms::Label> captionsImu{*this, "captionsImu",
                                                  numeroDidascalie(pannelloImu),
                                                  postoDidascalia(pannelloImu), &Picture1[3]};
    forms::ControlArray<forms::Label> captionsInail{*this, "captionsInail",
                                                    numeroDidascalie(pannelloInail),
                                                    postoDidascalia(pannelloInail), &Picture1[4]};
    forms::ControlArray<forms::Label> Label1{*this,
                                             "Label1",
                                             {{13140, 420, 1575, 615},
                                              {13140, 1080, 1575, 1755},
                                              {13140, 2880, 1575, 1755}}};
    // The two lines that set the right-hand column apart.
    forms::Line Line1{*this, "Line1", 13080, 360, 13080, 6900};
    forms::Line Line2{*this, "Line2", 13095, 360, 13095, 6900};
    forms::ControlArray<forms::ImageButton> comandoo{*this, "comandoo", 7, [](int i) {
        if (i >= comandooImporta)
            return forms::Rect{i == comandooImporta ? 10380 : 11520, 20, 1095, 225};
        return forms::Rect{13200, 5040 + 360 * i, 1485, 300};
    }};
    forms::ControlArray<forms::Label> Label11{
        *this, "Label11", {{240, 7500, 2000, 255}, {11880, 7500, 1200, 255}, {240, 7200, 2000, 255}}};
    forms::DatePicker ddata{*this, "ddata", {2340, 7140, 1515, 285}};
    forms::ComboBox Combo2{*this, "Combo2", {2340, 7440, 4830, 315}, nullptr,
                           forms::ComboBox::Style::DropDownList};
    forms::TextBox Text{*this, "Text", {13140, 7440, 1515, 285}};
    forms::ComboBox Combo1{*this, "Combo1", {240, 8040, 2535, 315}, nullptr,
                           forms::ComboBox::Style::DropDownList};
    forms::ControlArray<forms::ImageButton> comando{
        *this, "comando", 6, forms::acrossFrom({3000, 8010, 1200, 375}, 1300)};
    forms::Label xx_versione{*this, "xx_versione", {13680, 60, 1000, 255}, nullptr, "Dez. U.15.1"};
    forms::CommonDialog cmDialog1{*this, "cmDialog1"};

    // The box `index` of array `quadro` (Text0 .. Text6).
    forms::TextBox& casella(int quadro, int index);
    // The caption labels of panel `pannello` (f24_captions.h).
    forms::ControlArray<forms::Label>& captions(int pannello);

    // Shows section `index` (0 .. 4) and puts the focus on its first box.
    void mostraquadro(int index);
    // Loads `filedati` into the form: 0 when loaded, 1 (after its message, the form as it
    // was) when not.
    int caricaf24();
    // The save question and, when agreed, the save: 0 when saved or declined, 1 when no valid
    // name was given.
    int salvaf24();
    // The save offer of the commands that leave the form.
    void offrisalvataggio();
    // Makes sure the folder `ff24` and the contributor memory exist; false after telling why
    // not.
    bool predisponiff24();
    void importacontribuente();
    void salvacontribuente();
    // The print description file of the form; false after telling why it was not written.
    bool stampaf24();
    // The print and its PDF under the print file lock; false when either failed (said).
    bool pdff24();
    // The PDF of the copy chosen in Combo1, opened once made; true when it was made.
    bool creapdff24();
    void creafilef24();
    void nuovo();

private:
    static int numeroDidascalie(int pannello);
    static std::function<forms::Rect(int)> postoDidascalia(int pannello);
    static forms::Rect layoutContribuente(int i);
    static forms::Rect layoutErario(int i);
    static forms::Rect layoutInps(int i);
    static forms::Rect layoutRegioni(int i);
    static forms::Rect layoutImu(int i);
    static forms::Rect layoutInail(int i);

    void Form_Load();
    void preparaf24();
    void cambio(int quadro, int index);
    void ricalcola(const Sezione& s);
    void uscita(int quadro, int index);
    void invio(int quadro, int index, int& key);
    void attivazione(int quadro, int index);
    void svuota();
    void comando_Click(int index);
    void comandoo_Click(int index);
    void apriF24();
    bool risultato(int quadro, int index) const;

    Program& program_;
    bool rifiutando_ = false; // an amount's refusal is being said (uscita)
};

} // namespace ambkf24
