/*
 * Declares the form, with most of its layout in the member initialisers, and the state that must
 * survive from loading to saving. Three control arrays get their positions in the constructor
 * instead. Members are built in declaration order, so each frame stands before the controls that
 * take its address. Load and save share the lines of the euro file through two members and reach
 * the company's record through printing().
 */
#pragma once
// The general settings ("Impostazioni generali"): for the whole installation the euro
// currency code and the decimals of unit prices (lines 4 and 5 of `ambrelo.eur`, lines 1 .. 3
// written back as read); for the current company the switches of the general record
// `ambrelo.gnr` (VAT-inclusive prices, barcode selection, DDT weight, year in invoice numbers,
// default VAT code, list refresh, two-colour lists and their colours).

#include "shell/settings/table_form.h"

#include "common/printing/settings.h"

#include <array>
#include <memory>
#include <vector>

namespace amb::settings {

// The two colours that the "Default" button puts back, the first in car[0] and the second in
// car[1].
inline constexpr forms::Color coloreDefault1 = 16579315;
inline constexpr forms::Color coloreDefault2 = 16777215;

// Edits stay in the controls until conferma; neither file is written before that.
class Zultimp : public SettingsForm
{
public:
    explicit Zultimp(Context& context);

    forms::Label Label1{*this, "Label1", {240, 420, 14415, 435}};
    forms::Frame Frame1{*this,
                        "Frame1",
                        {240, 960, 14415, 1695},
                        nullptr,
                        "Automatismi durante l'emissione dei documenti"};
    forms::CheckBox scorporo{*this,
                             "scorporo",
                             {120, 300, 14000, 285},
                             &Frame1,
                             "Nell'emissione dei documenti abilita automaticamente lo scorporo "
                             "iva"};
    forms::CheckBox cerca{*this,
                          "cerca",
                          {120, 630, 14000, 285},
                          &Frame1,
                          "Nell'emissione dei documenti abilita automaticamente la selezione "
                          "articoli tramite lettore di codici a barre"};
    forms::CheckBox peso{*this,
                         "peso",
                         {120, 960, 14000, 285},
                         &Frame1,
                         "Nell'emissione dei DDT calcola automaticamente il peso totale"};
    // Kept as text in annonumero but compared by numeric value at the load, so "01" ticks the box
    // as well as "1".
    forms::CheckBox anno{*this,
                         "anno",
                         {120, 1290, 14000, 285},
                         &Frame1,
                         "Nella numerazione delle fatture aggiungi l'anno di emissione"};
    forms::Frame Frame2{*this, "Frame2", {240, 2760, 7095, 1455}, nullptr, "Impostazioni Euro"};
    forms::Label Label2{*this, "Label2", {120, 330, 2000, 255}, &Frame2, "Sigla valuta Euro"};
    forms::ControlArray<forms::TextBox> text1{*this, "text1", 1,
                                              [](int) {
                                                  return forms::Rect{2200, 300, 1000, 285};
                                              },
                                              &Frame2};
    forms::Label Label3{*this, "Label3", {120, 720, 2000, 255}, &Frame2, "Nei prezzi unitari"};
    // Index plus 2 is the number of decimals, from 2 at index 0 to 5 at index 3.
    forms::ControlArray<forms::OptionButton> decim;
    forms::Frame Frame3{
        *this, "Frame3", {7440, 2760, 7215, 1455}, nullptr, "Codice iva di default"};
    forms::Label Label4{*this,
                        "Label4",
                        {120, 330, 6900, 255},
                        &Frame3,
                        "Codice iva di default da utilizzare nell'emissione dei documenti"};
    // Read by position: index 0 is VAT code 1 and index 23 is code 24, the codes above 12 being
    // exemptions.
    forms::ComboBox Combo1{
        *this, "Combo1", {120, 720, 6900, 315}, &Frame3, forms::ComboBox::Style::DropDownList};
    forms::Frame Frame4{*this, "Frame4", {240, 4320, 14415, 3495}, nullptr, "Prospetti e liste"};
    forms::CheckBox liste{*this,
                          "liste",
                          {120, 300, 14000, 285},
                          &Frame4,
                          "Aggiorna automaticamente le liste (fatture, movimenti, ddt, ordini, "
                          "preventivi ecc) dopo un inserimento o una modifica"};
    forms::CheckBox lettura{*this,
                            "lettura",
                            {120, 630, 14000, 285},
                            &Frame4,
                            "Visualizza gli elenchi utilizzando due diversi colori (lettura "
                            "facilitata)"};
    forms::Label Label5{*this, "Label5", {120, 1020, 1200, 255}, &Frame4, "1' colore"};
    forms::Label Label6{*this, "Label6", {120, 1350, 1200, 255}, &Frame4, "2' colore"};
    // The back colour of each box is the value itself, read from there at the save; the text is
    // locked.
    forms::ControlArray<forms::TextBox> car;
    // Indexes 0 and 1 choose the colour of the car box with the same index; 2 resets both.
    forms::ControlArray<forms::ImageButton> command3d5;
    forms::CommonDialog CMDialog1{*this, "CMDialog1"};

    // The five values of `ambrelo.eur` as held (index 1 .. 5).
    const std::array<std::string, 6>& voci() const { return voci_; }

private:
    void Form_Load();
    // Reads the company's tables and general record, so it runs after holdCompany and caricaconfig
    // in Form_Load.
    void leggiimpostazioni();
    // Writes the installation's file first and the company's record second.
    bool scriviimpostazioni();
    void command3d5_Click(int index);
    bool conferma() override;
    // Not const, because it may create or replace ownSettings_.
    amb::printing::Settings& printing();
    std::string eurPath() const;

    std::array<std::string, 6> voci_;
    // Lines from the sixth on, put back after the first five at the save; empty when the defaults
    // are in use.
    std::vector<std::string> further_;
    // Created only when the context gives no settings object; owned by the form and tied to one
    // company.
    std::unique_ptr<amb::printing::Settings> ownSettings_;
};

} // namespace amb::settings
