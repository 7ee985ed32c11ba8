#pragma once
// The main window `ambdiva`: the eighteen amounts of the communication on its home page, the
// sender page, the telematic data page, the model print page and the folder page laid over it
// one at a time, the folder of the telematic file, the comparison company (`prec` with the
// company list `Combo1`) and the command row. Its Load handler is the program's start-up, its
// first activation reads the saved entries and the tables and works out the figures.

#include "common/program/companies_box.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/date_controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/form.h"
#include "tax/ambdiva/communication.h"

#include <string>

namespace ambdiva {

class Program;

// `bottone` indexes.
inline constexpr int bottoneFine = 0;
inline constexpr int bottoneCreaPdf = 1;
inline constexpr int bottoneStampa = 2;
inline constexpr int bottoneImposta = 3;
inline constexpr int bottoneAggiorna = 4;
inline constexpr int bottoneModello = 5;
inline constexpr int bottoneFornitore = 6;
inline constexpr int bottoneTelematico = 7;
inline constexpr int bottoneCreaFile = 8;
inline constexpr int bottoneImpostazioni = 9;
inline constexpr int bottoneIndietro = 10;

// The folder of the telematic file before any choice.
inline constexpr const char* cartellaIniziale = "C:\\";

// The labels of the pages: how many each holds.
inline constexpr int etichetteImporti = 23;
inline constexpr int etichetteFornitore = 28;
inline constexpr int etichetteTelematico = 16;
inline constexpr int etichetteModello = 8;

class Ambdiva : public forms::Form
{
public:
    explicit Ambdiva(Program& program);

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};
    forms::Frame importi{*this, "importi", {240, 240, 14445, 6660}, nullptr, "Riepilogo importi"};
    forms::ControlArray<forms::Label> Label1;
    forms::ControlArray<forms::TextBox> Text1;
    forms::Label Label2{*this, "Label2", {120, 6240, 11400, 255}, &importi};
    forms::TextBox anno{*this, "anno", {11640, 6210, 600, 285}, &importi};

    forms::ControlArray<forms::Frame> visfor;
    forms::ControlArray<forms::Label> Label4;
    forms::ControlArray<forms::TextBox> Text2;
    forms::PictureBox Picture1{*this, "Picture1", {4900, 300, 9300, 255}, nullptr};
    forms::ControlArray<forms::OptionButton> tipofor;
    forms::ControlArray<forms::OptionButton> sessofor;
    forms::ControlArray<forms::Label> Label5;
    forms::ControlArray<forms::TextBox> Text3;
    forms::ControlArray<forms::CheckBox> flag;
    forms::ControlArray<forms::DatePicker> ddata;

    forms::Frame acro{*this, "acro", {240, 240, 14445, 6660}, nullptr,
                      "Acrobat Reader ed altri paramentri per la stampa del modello ministeriale"};
    forms::ControlArray<forms::Label> Label6;
    forms::ControlArray<forms::TextBox> text4;
    forms::ControlArray<forms::Label> text5;

    forms::Frame pan{*this, "pan", {240, 240, 14445, 6660}, nullptr,
                     "Selezione unità sulla quale creare il file telematico"};
    forms::ControlArray<forms::Label> Label3;
    forms::ImageButton scegli{*this, "scegli", {120, 780, 1485, 375}, &pan};

    forms::ControlArray<forms::ImageButton> xbottone{*this, "xbottone",
                                                     {{13440, 7080, 1155, 315}}};
    forms::CheckBox prec{*this, "prec", {240, 7500, 5600, 255}};
    forms::ComboBox Combo1{*this, "Combo1", {6000, 7440, 8655, 285}, nullptr,
                           forms::ComboBox::Style::DropDownList};
    forms::ControlArray<forms::ImageButton> bottone;
    forms::CommonDialog CMDialog1{*this, "CMDialog1"};

    // The comparison company of `prec` and `Combo1` (`aziendaconfronto` its company taken).
    amb::program::ConfrontoAziende confronto;

    // The communication as the boxes hold it, and pushed into the data pages' boxes.
    Comunicazione comunicazione() const;
    DatiComunicazioneIva dati() const;
    void mostradati(const DatiComunicazioneIva& d);
    // The folder chosen for the telematic file (`cartellafile`).
    std::string cartellafile() const;

    void calcolaimporti();
    void creafiletelematico();
    void sceltastampa();
    // Reads and writes `ambrelo.tlm`; a failure is told naming the file.
    void leggedatisalvati();
    bool scrivedatisalvati();
    void leggetabelleiva();

private:
    void Form_Load();
    void Form_Activate();
    void bottone_Click(int index);
    void xbottone_Click(int index);
    void sceglicartella();
    void apripagina(forms::Control& pagina);
    // A page of typed entries shows: the supplier, the telematic or the model page.
    bool paginadati() const;
    void indietro();
    void modo(bool pagina);

    Program& program_;
    bool attivato = false;
};

} // namespace ambdiva
