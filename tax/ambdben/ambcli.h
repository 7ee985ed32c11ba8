#pragma once
// The register window `ambcli` of the goods-granted program: one subject at a time in
// name-index order (subject area `Frame1`), the goods of the subject in the grid `elenco`
// below it, and the goods area `Frame2` that takes the place of both while one good, or a new
// one, is edited. Its own class: the customer program has a window of the same name.

#include "common/masters/master_window.h"
#include "common/records/subject.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/date_controls.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"
#include "tax/ambdben/subject_files.h"

#include <string>

namespace ambdben {

class Program;

using Modo = amb::masters::Modo;

// The current good while none is chosen; a new good is 1000 plus the free slot it will take.
inline constexpr int nessunBene = -1;
inline constexpr int nuovoBene = 1000;
// Rows of the goods grid, the heading included, and its columns.
inline constexpr int righeBeni = slotBeni + 1;
inline constexpr int colonneBeni = 15;
inline constexpr const char* rigaAggiungi = "Aggiungi un nuovo bene";

class Ambcli : public forms::Form
{
public:
    explicit Ambcli(Program& program);

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};
    forms::Frame Frame1{*this, "Frame1", {240, 420, 14475, 3375}, nullptr,
                        "Sede legale e dati fiscali"};
    forms::Frame Frame2{*this, "Frame2", {240, 420, 14475, 6435}, nullptr,
                        "Descrizione del bene ceduto al socio/familiare o del finanziamento "
                        "attivo/passivo"};
    forms::FlexGrid elenco{*this, "elenco", {240, 3900, 14445, 2475}};
    forms::Label Label5{*this, "Label5", {240, 6420, 14415, 435}};
    forms::Line Line5{*this, "Line5", 4560, 7020, 4560, 7680};
    forms::Label Label3{*this, "Label3", {4680, 6960, 8235, 450}};
    forms::Label Lab1{*this, "Lab1", {4680, 7470, 4260, 255}};
    forms::TextBox nome{*this, "nome", {9000, 7440, 3885, 285}};
    forms::HScrollBar HScroll1{*this, "HScroll1", {13020, 7080, 1635, 285}};
    forms::ImageButton b_cerca{*this, "b_cerca", {13020, 7440, 795, 300}, nullptr, "Cerca"};
    forms::ImageButton b_lista{*this, "b_lista", {13860, 7440, 795, 300}, nullptr, "Lista"};
    forms::ControlArray<forms::ImageButton> bottone;
    forms::ProgressBar srtval{*this, "srtval", {260, 8040, 11000, 300}};

    // Subject area.
    forms::ControlArray<forms::TextBox> Text2;
    forms::ControlArray<forms::Label> Label1;
    forms::ComboBox Combo1{*this, "Combo1", {6900, 1500, 7305, 285}, &Frame1,
                           forms::ComboBox::Style::DropDownList};
    forms::CheckBox pfisica{*this, "pfisica", {180, 1980, 1560, 255}, &Frame1};
    forms::ControlArray<forms::OptionButton> sesso;
    forms::CheckBox riporta{*this, "riporta", {180, 3000, 9000, 255}, &Frame1};
    forms::ControlArray<forms::ImageButton> b_iva;
    forms::Label label2{*this, "label2", {10140, 60, 4155, 255}, &Frame1};
    // The date boxes: text(0) the birth date in Frame1, text(1) .. text(4) the goods' dates.
    forms::ControlArray<forms::TextBox> text;
    forms::ControlArray<forms::DatePicker> ttext;

    // Goods area.
    forms::ControlArray<forms::TextBox> Text3;
    forms::ControlArray<forms::Label> Label4;
    forms::CheckBox rriporta{*this, "rriporta", {8520, 420, 5775, 255}, &Frame2};
    forms::ComboBox Combo3{*this, "Combo3", {2280, 780, 5475, 285}, &Frame2,
                           forms::ComboBox::Style::DropDownList};
    forms::ComboBox Combo2{*this, "Combo2", {2280, 1140, 5475, 285}, &Frame2,
                           forms::ComboBox::Style::DropDownList};
    forms::ControlArray<forms::CheckBox> Check2;

    // --- State other windows and tests read ---
    Modo modo() const { return window_.modo; }
    long posizione() const { return window_.position; }
    long numerosoggetto() const { return window_.recordNumber; }
    const RecSoggetto& soggetto() const { return window_.record; }
    int benecorrente() const { return benecorrente_; }

    void mostrasoggetto();
    void caricabeni();
    void nome_search();

private:
    void Form_Load();
    void Form_Activate();
    void caricaliste();
    void mostradatisoggetto();
    void mostrabottonisoc();
    void nascondibottonisoc(bool mostraconferma);
    void controllaposizione();
    void tornaascorrere();
    void bottone_Click(int index);
    void nuovosoggetto();
    void duplicasoggetto();
    void compilasoggetto();
    void memorizzasoggetto();
    bool controllasoggetto();
    void memorizzabene();
    void annullaoperazione();
    void eliminasoggetto();
    void eliminabene();
    void esci();
    void b_iva_Click(int index);
    void elenco_Click();
    void Check2_Click(int index);
    void mostraricerca(bool visibile);
    void apriareabeni();
    void chiudiareabeni();
    void svuotagriglia();
    // Shows the subject of record number n after a store: the index put in order first, the
    // scroll bar at its new place.
    void mostranumero(long n);

    Program& program_;
    amb::masters::MasterWindow<amb::archives::SubjectMaster> window_;
    int benecorrente_ = nessunBene;
    RecBene bene_;        // the goods record last read
    RecBene beneletto_;   // as read, against which a save tells the form's changes
    int caricando_ = 0;   // above 0 while code ticks the kind boxes
};

} // namespace ambdben
