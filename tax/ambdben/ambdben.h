#pragma once
// The main window `ambdben`: the subjects of the register in their index order, the front page
// of the communication laid over them on request, the folder of the telematic file (chosen on
// the desktop's folder dialog) and the command row. Its Load handler is the program's start-up.

#include "common/archives/goods_front_page.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/date_controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"

#include <string>
#include <vector>

namespace ambdben {

using amb::archives::FrontespizioBeni;

class Program;

// `bottone` indexes (there is no 9).
inline constexpr int bottoneFine = 0;
inline constexpr int bottoneCreaPdf = 1;
inline constexpr int bottoneStampa = 2;
inline constexpr int bottoneImposta = 3;
inline constexpr int bottoneAggiorna = 4;
inline constexpr int bottoneEsporta = 5;
inline constexpr int bottoneSoci = 6;
inline constexpr int bottoneTelematico = 7;
inline constexpr int bottoneCreaFile = 8;
inline constexpr int bottoneIndietro = 10;

// The folder of the telematic file before any choice.
inline constexpr const char* cartellaIniziale = "C:\\";
// Rows the grid shows at least, the heading included.
inline constexpr int righeMinimeElenco = 26;
// Captions of the front page.
inline constexpr int etichetteFrontespizioBeni = 22;

class Ambdben : public forms::Form
{
public:
    explicit Ambdben(Program& program);

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};
    forms::FlexGrid elenco{*this, "elenco", {240, 420, 14445, 6135}};
    forms::Frame visfor{*this, "visfor", {240, 420, 14445, 6135}, nullptr,
                        "Dati relativi al contribuente"};
    forms::ControlArray<forms::Label> Label6;
    forms::ControlArray<forms::TextBox> Text2;
    forms::ControlArray<forms::TextBox> text;
    forms::ControlArray<forms::DatePicker> ttext;
    forms::ControlArray<forms::CheckBox> impegno;
    forms::ControlArray<forms::OptionButton> sessofor;
    forms::ComboBox Combo1{*this, "Combo1", {6900, 1380, 7300, 285}, &visfor,
                           forms::ComboBox::Style::DropDownList};
    forms::ComboBox Combo2{*this, "Combo2", {2760, 660, 2900, 285}, &visfor,
                           forms::ComboBox::Style::DropDownList};
    forms::ComboBox Combo3{*this, "Combo3", {4800, 300, 4600, 285}, &visfor,
                           forms::ComboBox::Style::DropDownList};
    forms::Label Label2{*this, "Label2", {240, 6660, 12800, 255}};
    forms::ControlArray<forms::Label> text1{*this, "text1", {{13100, 6660, 700, 255}}};
    forms::ControlArray<forms::Label> Label3{
        *this, "Label3", {{240, 7440, 3200, 255}, {3500, 7440, 8600, 255}}};
    forms::ControlArray<forms::ImageButton> xbottone{*this, "xbottone",
                                                     {{13440, 7400, 1155, 315}}};
    forms::ControlArray<forms::ImageButton> bottone;
    forms::CommonDialog CMDialog1{*this, "CMDialog1"};

    // The PDF folder of the company's PDF settings (element 7 of the settings list).
    std::string cartellapdf;
    // The record numbers of the subjects the grid lists, row 1 first; the print, the export
    // and the telematic file work on them.
    const std::vector<long>& numeri() const { return numeri_; }
    // Rows filled by the last caricasoggetti, the heading included.
    int righeelenco() const { return static_cast<int>(numeri_.size()) + 1; }

    FrontespizioBeni frontespizio() const;
    void mostrafrontespizio(const FrontespizioBeni& f);
    // The folder of the telematic file, always ending in a separator.
    std::string cartella() const { return Label3[1].caption(); }

    void caricasoggetti();
    void creafiletelematico();
    void esportabeni();
    // Writes the front page; a failure is said naming the file.
    bool scrivefrontespizio();

private:
    void Form_Load();
    void leggefrontespizio();
    void bottone_Click(int index);
    void xbottone_Click(int index);
    void impegno_Click(int index);
    void vista(bool fronte);
    void chiudi();

    // What the subjects grid shows of the subject an index entry names: the entries of a fill
    // are kept for the next one, their texts' room with them.
    struct Voce
    {
        long progr = 0;
        long numero = 0;
        bool letto = false; // its record read (a record past the end reads as empty)
        bool eliminato = false;
        std::string denominazione, nomepersona, codicefiscale, comunedomicilio;
        bool elencato = false;
    };

    Program& program_;
    std::vector<long> numeri_;
    std::vector<Voce> voci_;
    // Of a fill: the entries naming a subject in rising record order, the first place of each
    // record number in it, and the entries listed; their room kept for the next fill.
    std::vector<std::size_t> ordine_;
    std::vector<std::size_t> posto_;
    std::vector<const Voce*> elencate_;
    // The runs the fill reads the index and then the subjects into, one after the other.
    std::string corsa_;
    bool inimpegno_ = false;
};

} // namespace ambdben
