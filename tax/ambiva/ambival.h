#pragma once
// The settlement window `ambival` ("Liquidazione iva"): the period list, the year, the sheet
// `Text1` that the totals fill and the arithmetic works out, the residue table `visres`, and
// the commands: leave with the residue, statement as PDF or on the printer, printer set-up,
// rounding, residue table, invoice check, F24 hand-over.

#include "common/archives/code_tables.h"
#include "common/records/f24.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/date_controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/form.h"
#include "tax/ambiva/residue_file.h"
#include "tax/ambiva/settlement_sheet.h"
#include "tax/ambiva/settlement_totals.h"

#include <string>
#include <vector>

namespace ambiva {

class Program;

// `bottone` indexes.
inline constexpr int bottoneEsci = 0;
inline constexpr int bottoneCreaPdf = 1;
inline constexpr int bottoneStampa = 2;
inline constexpr int bottoneImposta = 3;
inline constexpr int bottoneArrotonda = 4;
inline constexpr int bottoneTabellaResidui = 5;
inline constexpr int bottoneVerifica = 6;
inline constexpr int bottoneIndietro = 7;
inline constexpr int bottoneF24 = 8;

class Ambival : public forms::Form
{
public:
    explicit Ambival(Program& program);

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 10900, 8550}};
    forms::Label Label3{*this, "Label3", {120, 150, 1900, 255}};
    forms::ComboBox Combo1{
        *this, "Combo1", {2040, 120, 6000, 315}, nullptr, forms::ComboBox::Style::DropDownList};
    forms::Label Label4{*this, "Label4", {8160, 150, 500, 255}};
    forms::TextBox anno{*this, "anno", {8700, 120, 700, 315}};
    forms::CheckBox numera{*this, "numera", {120, 480, 3600, 285}};
    forms::ControlArray<forms::TextBox> Text{
        *this, "Text", {{3780, 480, 700, 285}, {4700, 480, 700, 285}}};
    forms::Label Label5{*this, "Label5", {4520, 480, 150, 285}};
    forms::Frame Frame1{*this, "Frame1", {120, 840, 10700, 4560}, nullptr, "Importi"};
    forms::Frame Frame2{*this, "Frame2", {120, 5460, 10700, 2220}, nullptr, "Riepilogo"};
    // Labels of the boxes, index = box; 16 and 17 share the label of 15 and stay hidden.
    forms::ControlArray<forms::Label> Label2;
    forms::ControlArray<forms::TextBox> Text1;
    forms::CheckBox magg;
    forms::DatePicker ddata;
    forms::Label Labix{*this, "Labix", {120, 7720, 10700, 255}};
    forms::Frame visres{*this, "visres", {120, 840, 10700, 6840}, nullptr, "Tabella residui"};
    forms::ControlArray<forms::Label> Label6;
    forms::ControlArray<forms::TextBox> Text3;
    forms::Label Label7;
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", 9, [](int i) {
            static constexpr int left[9] = {9500, 120, 1350, 2580, 3810, 5040, 6270, 9500, 7500};
            return forms::Rect{left[i], 8010, i == 0 || i == 7 ? 1245 : 1185, 375};
        }};
    forms::CommonDialog CMDialog1{*this, "CMDialog1"};

    // Shown by the main window: the tables, residues and first period loaded afresh and the
    // sheet emptied; then the window shows. Coming back to it from a dialog, the invoice
    // check or another program keeps what it shows.
    void mostra();

    // The sheet as the boxes hold it, and back into the boxes.
    Prospetto prospetto() const;
    void mostraProspetto(const Prospetto& p);

    // Window-level values.
    int periodo = 0; // list position + 1; 0 until a period is chosen
    Residui residui;
    // Whether `residui` is the table the file holds (or the file is missing): a table that
    // could not be read is never written back over the file.
    bool residuiLetti = false;
    // The table as this window last read it from the file or wrote it: what another program's
    // change of a slot is told from.
    Residui residuiFile;
    // The table the sheet's figures were worked out from: as the file held it when box 1 was
    // loaded, with this window's own writes since. A slot the file holds otherwise was changed
    // by another program after that, and saving the sheet over it is refused until the period
    // is loaded again.
    Residui residuiProspetto;
    // A save of the sheet or of the table was refused because another program changed the
    // table: the period chosen next reads the table again and starts from a sheet with nothing
    // typed, without asking to save the refused figures.
    bool rifiutato = false;
    std::string aliquotainteressi;
    TabelleLiquidazione tabelle;
    Detrforfettaria detrforfettaria{};
    // The record of the last F24 hand-over.
    amb::records::RecF24 datiF24;

    // The residue table read from its file into `residui` and `residuiFile`; a table that
    // cannot be read is said naming the file.
    void leggiresidui();
    void leggeparametriliq();
    void calcolaliquidazione();
    void ricalcolaprospetto();
    void arrotondaimporti();

private:
    void Combo1_Click();
    void Text1_GotFocus(int i);
    void Text1_KeyPress(int i, int& key);
    void numera_Click();
    void bottone_Click(int index);
    void esci();
    enum class Salvataggio { Nessuno, Scritto, Fallito };
    // Asks whether to save the residue of the period being left and, on Yes, saves and writes
    // it (a failure told naming the file).
    Salvataggio salvaresiduo();
    // Writes slots `slots` of the residue table over the file's table, refused (and said)
    // when the table was not read from the file or another program changed one of those slots
    // since the values put were taken from it: for the sheet's residue (`dalProspetto`) since
    // the sheet was loaded, otherwise since the file was last read or written. The window's
    // table is then the file's.
    bool scrivifile(const std::vector<int>& slots, bool dalProspetto = false);
    void tabellaresidui();
    // Back from the residue table to the sheet, the slots typed over written; false when the
    // write failed (said).
    bool indietro();
    void consegnaF24();
    void stampa(int route);

    Program& program_;
    amb::archives::CodeTables codici_;
    std::string cartellaPdf_;
    int caricamento_ = 0; // 1 while the period list is filled
};

} // namespace ambiva
