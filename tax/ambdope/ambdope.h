#pragma once
// The main window `ambdope`: the list of the gathered operations, the front page of the
// communication laid over it on request, the output folder of the telematic file chosen on the
// folder panel `pan` (drive list, folder list, the folder chosen), the second
// company (`prec` with the company list `Combo1`) and the command row. Its Load handler is the
// program's start-up.

#include "common/archives/communication_front_page.h"
#include "common/program/companies_box.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/date_controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"

#include <optional>
#include <string>

namespace ambdope {

using amb::archives::Frontespizio;

class Program;

// `bottone` indexes (there is no 6).
inline constexpr int bottoneFine = 0;
inline constexpr int bottoneCreaPdf = 1;
inline constexpr int bottoneStampa = 2;
inline constexpr int bottoneImposta = 3;
inline constexpr int bottoneAggiorna = 4;
inline constexpr int bottoneEsporta = 5;
inline constexpr int bottoneFrontespizio = 7;
inline constexpr int bottoneCreaFile = 8;
inline constexpr int bottoneImpostazioni = 9;
inline constexpr int bottoneIndietro = 10;

// The output folder before any choice.
inline constexpr const char* cartellaIniziale = "C:\\";

// The labels of the front page: how many there are.
inline constexpr int etichetteFrontespizio = 40;

class Ambdope : public forms::Form
{
public:
    explicit Ambdope(Program& program);

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};
    forms::FlexGrid elenco{*this, "elenco", {240, 420, 14445, 5835}};
    forms::Frame visfor{*this,
                        "visfor",
                        {240, 420, 14445, 5835},
                        nullptr,
                        "Dati del frontespizio della comunicazione (Quadri A e B)"};
    forms::ControlArray<forms::Label> Label6;
    forms::ControlArray<forms::TextBox> Text2;
    forms::ControlArray<forms::TextBox> text;
    forms::ControlArray<forms::DatePicker> ttext;
    forms::ControlArray<forms::OptionButton> sessofor;
    forms::PictureBox Picture1{*this, "Picture1", {6200, 3540, 2100, 240}, &visfor};
    forms::ControlArray<forms::OptionButton> xsessofor;
    forms::ComboBox Combo2{
        *this, "Combo2", {1920, 660, 2895, 285}, &visfor, forms::ComboBox::Style::DropDownList};
    forms::ComboBox Combo3{
        *this, "Combo3", {9720, 300, 4515, 285}, &visfor, forms::ComboBox::Style::DropDownList};
    forms::Label Label2{*this, "Label2", {240, 6360, 11640, 255}};
    forms::ControlArray<forms::Label> text1{*this, "text1", {{12000, 6360, 700, 255}}};
    forms::ComboBox Combo5{
        *this, "Combo5", {300, 7080, 3795, 285}, nullptr, forms::ComboBox::Style::DropDownList};
    forms::ImageButton bottonex{*this, "bottonex", {4200, 7080, 1000, 315}};
    forms::ComboBox Combo4{
        *this, "Combo4", {300, 7440, 3795, 285}, nullptr, forms::ComboBox::Style::DropDownList};
    forms::ControlArray<forms::Label> Label3{
        *this, "Label3", {{5400, 7080, 2900, 255}, {8360, 7080, 4980, 255}}};
    forms::ControlArray<forms::ImageButton> xbottone{*this, "xbottone", {{13440, 7080, 1155, 315}}};
    forms::CheckBox prec{*this, "prec", {5400, 7500, 3555, 195}};
    forms::ComboBox Combo1{
        *this, "Combo1", {9060, 7440, 5595, 285}, nullptr, forms::ComboBox::Style::DropDownList};
    forms::ControlArray<forms::ImageButton> bottone;
    forms::CommonDialog CMDialog1{*this, "CMDialog1"};
    // The folder panel, laid over the list: the drive list, the folder list of its drive and
    // the folder chosen (`Label5`), which is also the output folder (`Label3`(1)).
    forms::Frame pan{*this,
                     "pan",
                     {240, 420, 14445, 5835},
                     nullptr,
                     "Selezione unità sulla quale creare il file telematico"};
    forms::DriveListBox Drive1{*this, "Drive1", {240, 360, 6000, 315}, &pan};
    forms::DirListBox Dir1{*this, "Dir1", {240, 780, 6000, 4815}, &pan};
    // Element 1 "Unità selezionata".
    forms::ControlArray<forms::Label> Label4{*this, "Label4", 0};
    forms::Label Label5{*this, "Label5", {6600, 1080, 7500, 255}, &pan, cartellaIniziale};

    // The folder of `Dir1`, ending with a separator, into `Label5` and the output folder.
    void visdir();

    // The second company of `prec` and `Combo1` (`aziendaprec` its company taken).
    amb::program::ConfrontoAziende confronto;
    // The PDF folder of the company's PDF settings.
    std::string cartellapdf;

    // The front page as the boxes hold it, and pushed into the boxes.
    Frontespizio frontespizio() const;
    void mostrafrontespizio(const Frontespizio& f);

    void elaboraspesometro();
    void creafiletelematico();
    void esportadati();

private:
    void Form_Load();
    void caricafrontespizio();
    bool salvafrontespizio();
    void Combo4_Click();
    void bottone_Click(int index);
    void bottonex_Click();
    void xbottone_Click(int index);
    enum class Modo { Normale, Frontespizio, Cartella };
    void modo(Modo m);
    void Drive1_Change();
    void mostraelenco();
    // The folder of Label3(1) and the file name: the chosen folder as given, "C:\" on the
    // installation's root.
    std::string percorsoUscita(const std::string& nome) const;
    bool elencoCompleto(const char* cosa);

    Program& program_;
};

} // namespace ambdope
