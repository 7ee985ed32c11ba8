#pragma once
// The grid window "Personalizza modulo": the pre-printed grid of one document kind (lines,
// boxes, captions and a logo in millimetres on an A4 page), listed, previewed on the window,
// edited in one frame per kind of item, replaced by the kind's default grid, test-printed and
// cleared. Everything changes in memory until "Salva" writes the grid file.

#include "common/layouts/grid_file.h"
#include "platform/forms/forms.h"
#include "platform/forms/picture_file.h"
#include "platform/vb/held_folder.h"
#include "shell/tables/company_hold.h"
#include "shell/tables/main_window.h"

#include <string>

namespace amb::grids {

// Where the picture display stands in the picture frame, in twips (fractions kept).
struct LogoPlace
{
    double left = 0, top = 0, width = 0, height = 0;
    bool stretched = false;
    bool operator==(const LogoPlace&) const = default;
};

class Zullyy : public forms::Form
{
public:
    explicit Zullyy(amb::tables::MainWindow& main);

    // Opens the window on a document kind with a grid (1, 2, 3, 5 to 11); another kind is
    // refused with a message.
    void open(int kind);
    int kind() const { return kind_; }

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};
    forms::Shape rett{*this, "rett", {300, 540, 4860, 6240}};
    forms::ListBox List1{*this, "List1", {5220, 540, 9435, 3375}};
    forms::Frame nulla{*this, "nulla", {5220, 4020, 9435, 2775}, nullptr,
                       "Personalizzazione della griglia si stampa"};
    forms::ControlArray<forms::Label> didascalia{*this, "didascalia", 2, nullptr, &nulla};
    // Arrows 4 left, 5 up, 6 down, 7 right.
    forms::ControlArray<forms::CommandButton> Command1{
        *this, "Command1", 8,
        [](int i) {
            return i < 4 ? forms::Rect{} : forms::Rect{3000 + (i - 4) * 600, 420, 555, 375};
        },
        &nulla};
    forms::ControlArray<forms::ImageButton> command11{
        *this, "command11", 4, forms::acrossFrom({3000, 1320, 1275, 375}, 1320), &nulla};

    forms::Frame linea{*this, "linea", {5220, 4020, 9435, 2775}, nullptr,
                       "Aggiungi o modifica una linea"};
    forms::Frame rettangolo{*this, "rettangolo", {5220, 4020, 9435, 2775}, nullptr,
                            "Aggiungi o modifica un rettangolo"};
    forms::Frame testo{*this, "testo", {5220, 4020, 9435, 2775}, nullptr,
                       "Aggiungi o modifica un testo"};
    forms::Frame logo{*this, "logo", {5220, 4020, 9435, 2775}, nullptr,
                      "Aggiungi o modifica una immagine"};
    forms::ControlArray<forms::TextBox> coord1{*this, "coord1", 4, boxAt, &linea};
    forms::ControlArray<forms::TextBox> coord2{*this, "coord2", 4, boxAt, &rettangolo};
    forms::ControlArray<forms::TextBox> coord3{
        *this, "coord3", 3,
        [](int i) { return i < 2 ? boxAt(i) : forms::Rect{1500, 1080, 7700, 285}; }, &testo};
    forms::ControlArray<forms::TextBox> coord4{
        *this, "coord4", 4,
        [](int i) { return forms::Rect{1500, i < 2 ? 300 + i * 330 : 660 + i * 330, 1200, 285}; },
        &logo};
    // The captions of the boxes and choosers, by frame.
    forms::ControlArray<forms::Label> nomi{*this, "nomi", 21};
    forms::Label colore1{*this, "colore1", {5700, 360, 600, 285}, &linea};
    forms::Label colore2{*this, "colore2", {5700, 360, 600, 285}, &rettangolo};
    forms::Label colore3{*this, "colore3", {5700, 360, 600, 285}, &testo};
    forms::CheckBox pieno{*this, "pieno", {3300, 720, 3000, 255}, &rettangolo, "Rettangolo pieno"};
    forms::Label carattere{*this, "carattere", {5700, 720, 2400, 285}, &testo};
    forms::Label nomefile{*this, "nomefile", {1500, 1950, 5900, 285}, &logo};
    forms::Image picture2{*this, "picture2", {4740, 240, 1515, 1455}, &logo};
    // Colour choosers of the line, rectangle and text frames.
    forms::ControlArray<forms::ImageButton> xsfoglia{
        *this, "xsfoglia", 3, [](int) { return forms::Rect{6400, 360, 375, 285}; }};
    forms::ImageButton sfoglia2{*this, "sfoglia2", {8200, 720, 375, 285}, &testo, "..."};
    forms::ImageButton sfoglia3{*this, "sfoglia3", {7500, 1950, 375, 285}, &logo, "..."};
    // Confirm (0 to 3) and close (0 to 3) or delete (4 to 7) of the frame of kind index + 1.
    forms::ControlArray<forms::ImageButton> xaggiungi{
        *this, "xaggiungi", 4, [](int) { return forms::Rect{6000, 2340, 1100, 375}; }};
    forms::ControlArray<forms::ImageButton> xelimina{
        *this, "xelimina", 8,
        [](int i) { return forms::Rect{i < 4 ? 7150 : 8250, 2340, 1100, 375}; }};

    forms::ControlArray<forms::ImageButton> bottone{*this,
                                                    "bottone",
                                                    {{13560, 8010, 1155, 375},
                                                     {12360, 8010, 1155, 375},
                                                     {10680, 8010, 1605, 375},
                                                     {9150, 8010, 1455, 375},
                                                     {7620, 8010, 1455, 375}}};
    forms::CommonDialog CMDialog1{*this, "CMDialog1"};

    // The grid as the window holds it.
    amb::layouts::Grid griglia;
    // The item last chosen in the list (0 until one is); 1 while a frame edits it, 0 while a
    // frame adds a new item.
    int selezionato = 0;
    int modoeditazione = 0;
    // The text style of the text frame: font name, size, bold and italic ("1" or "0").
    std::string stilefont, stiledimensione, stilegrassetto, stilecorsivo;

    // The grid file of the kind in the company folder.
    std::string gridPath() const;
    // Reads the grid file, or installs the kind's default grid without a question when it
    // cannot be read whole; then the list and the preview.
    void leggigriglia();
    // Writes the grid file, first keeping aside a file that could not be read; false, with
    // the message said, when it could not be written.
    bool scrivigriglia();
    void descrivivoce();
    // The preview on the window, item `evidenziato` in red (0 for none).
    void disegnagriglia(int evidenziato);
    // The picture of the picture frame; hidden for a blank path.
    void vislogo(const std::string& path);
    const LogoPlace& logoPlace() const { return logoPlace_; }
    void provastampa();
    void azzeragriglia();
    void grigliadefault();
    void spostagriglia(int index);

private:
    static forms::Rect boxAt(int i) { return {1500, 360 + i * 360, 1200, 285}; }
    void Form_Load();
    void List1_Click();
    void bottone_Click(int index);
    void command11_Click(int index);
    void xaggiungi_Click(int index);
    void xelimina_Click(int index);
    void checkBox(int frame, int index);
    void chooseColour(int index);
    void chooseFont();
    void choosePicture();
    void showFrame(int kind);
    forms::Frame& frameOf(int kind);
    forms::ControlArray<forms::TextBox>& boxesOf(int kind);
    bool ask(const std::string& title, const std::string& text);
    void say(const std::string& text);

    amb::tables::MainWindow& main_;
    // The company's hold while the window is open.
    amb::tables::CompanyHold hold_;
    int kind_ = 1;
    // Default grids go in without their question only while the reading installs one.
    bool automatica_ = false;
    // The file on disk could not be read: it is kept aside before the first save.
    bool keepAside_ = false;
    // The natural size of the picture last loaded into the display, in twips.
    double logoWidth_ = 0, logoHeight_ = 0;
    // The logos the grid names, read only from the installation, and the folder of the one the
    // person last chose in the file box at this desk, held so that it is read from there too.
    forms::SharedPictures pictures_;
    vb::HeldFolder chosenFolder_;
    LogoPlace logoPlace_;
};

// The caption of the window for a document kind.
std::string gridCaption(int kind);

} // namespace amb::grids
