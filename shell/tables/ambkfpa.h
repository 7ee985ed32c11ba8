#pragma once
// The electronic-invoice settings window: the company's issuer data for electronic invoices
// to public administrations, record 1 of `ambrelo.fpa`, with the fiscal code and VAT number
// checks at confirmation and the choice of the folder for the XML files.

#include "common/records/fatturapa.h"
#include "platform/forms/forms.h"
#include "shell/tables/company_hold.h"
#include "shell/tables/main_window.h"

namespace amb::tables {

class Ambkfpa : public forms::Form
{
public:
    explicit Ambkfpa(MainWindow& main);

    forms::Frame visfor{*this, "visfor", {240, 420, 14430, 7300}, nullptr,
                        "Dati dell'emittente della fattura elettronica PA"};
    forms::ComboBox Combo3{*this, "Combo3", {2400, 300, 3000, 315}, &visfor,
                           forms::ComboBox::Style::DropDownList};
    forms::ComboBox Combo1{*this, "Combo1", {7800, 300, 6400, 315}, &visfor,
                           forms::ComboBox::Style::DropDownList};
    forms::ControlArray<forms::TextBox> Text2{*this, "Text2", 25, boxLayout(), &visfor};
    forms::CheckBox rea{*this, "rea", {120, 2070, 3000, 255}, &visfor, "Soggetto iscritto al REA"};
    forms::CheckBox sociounico{*this, "sociounico", {120, 3060, 2000, 255}, &visfor, "Socio Unico"};
    forms::CheckBox liquidazione{*this, "liquidazione", {2400, 3060, 3000, 255}, &visfor,
                                 "Società in liquidazione"};
    // The captions of the lists and boxes, and the section headings (bold).
    forms::ControlArray<forms::Label> Label5{*this, "Label5", captionCount,
                                             [](int i) { return captionRect(i); }, &visfor};
    forms::ControlArray<forms::Label> Label6{*this, "Label6", sectionCount,
                                             [](int i) { return sectionRect(i); }, &visfor};
    forms::ComboBox Combo2{*this, "Combo2", {4200, 6300, 2400, 315}, &visfor,
                           forms::ComboBox::Style::DropDownList};
    forms::CheckBox numera{*this, "numera", {6800, 6300, 6000, 255}, &visfor,
                           "Utilizza numerazione separata rispetto le fatture standard"};
    forms::Label nfile{*this, "nfile", {4200, 6750, 6800, 255}, &visfor, "C:\\"};
    forms::ImageButton sfoglia{*this, "sfoglia", {11400, 7110, 1155, 375}, nullptr, "Sfoglia"};
    forms::Label note1{*this, "note1", {240, 7740, 11000, 255}, nullptr,
                       "ATTENZIONE: l'errata o omessa compilazione di uno o più campi potrebbe "
                       "comportare lo scarto della fattura elettronica PA"};
    forms::Label note2{*this, "note2", {240, 8010, 11900, 390}, nullptr,
                       "Queste impostazioni sono valide solo per l'azienda selezionata: in caso "
                       "di gestione di più aziende occorre effettuare questo settaggio per "
                       "ciascuna azienda gestita"};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone",
        {{13560, 8010, 1155, 375}, {12360, 8010, 1155, 375}, {13560, 8010, 1155, 375}}};
    forms::Frame pan{*this, "pan", {240, 420, 14430, 7300}, nullptr, "Selezione"};
    forms::DriveListBox Drive1{*this, "Drive1", {240, 360, 6000, 315}, &pan};
    forms::DirListBox Dir1{*this, "Dir1", {240, 780, 6000, 5800}, &pan};
    forms::Label Label3{*this, "Label3", {6600, 780, 3000, 255}, &pan, "Cartella selezionata"};
    forms::Label Label4{*this, "Label4", {6600, 1080, 7500, 255}, &pan};
    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};

    records::RecFatturaPA recfatturapa;
    // The settings file when it is there and could not be read ("" when read or missing).
    std::string nonletto_;

    void leggifpa();
    void inizializzafpa();
    // Puts the fields the person changed over the settings as the file holds them now, under
    // the file's lock (archives::aggiornaimpostazioni): what another desk stored meanwhile in
    // the other fields stays, the sending progressive too. A field another desk changed that
    // the person changed as well is said and nothing is written. False when nothing was
    // written (said).
    bool scrivifpa();
    void mostracartella();

    // The captions of the lines (22), then of the register list and the XML folder.
    static constexpr int lineCaptions = 22;
    static constexpr int captionCount = lineCaptions + 2;
    static constexpr int sectionCount = 6;

private:
    static std::function<forms::Rect(int)> boxLayout();
    static forms::Rect captionRect(int i);
    static forms::Rect sectionRect(int i);
    void Form_Load();
    void confirm();
    void continua();
    void browse();
    void Drive1_Change();
    // The settings file of the company the window opened on.
    std::string fpaPath() const;
    // The settings as the boxes would write them, over `base`.
    records::RecFatturaPA raccolte(records::RecFatturaPA base) const;

    // The record as the file held it when the window read it (blank when there was none), and
    // as the boxes, untouched, would write it then: what the person changed is told from them.
    records::RecFatturaPA letto_;
    records::RecFatturaPA mostrato_;

    MainWindow& main_;
    // The company's hold while the window is open: the company whose file it reads and writes.
    CompanyHold hold_;
};

} // namespace amb::tables
