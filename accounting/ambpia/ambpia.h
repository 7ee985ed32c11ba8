#pragma once
// The window `ambpia` ("Gestione piano dei conti"): the company's chart of accounts as a list
// of groups, ledgers and accounts, the search by code, the integrity check and the standard
// chart, and the five edit frames a click on the list opens (new and changed group, new and
// changed ledger, new or changed account). Its Load handler is the program's start-up.

#include "accounting/ambpia/chart_list.h"
#include "common/records/account.h"
#include "common/records/counters.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"

#include <string>

namespace ambpia {

class Program;

// `bottone` indexes.
inline constexpr int bottoneFine = 0;
inline constexpr int bottonePianoStandard = 1;
inline constexpr int bottoneVerifica = 2;
inline constexpr int bottoneCerca = 3;

// `xbottone` indexes, by frame.
inline constexpr int annullaNuovoGruppo = 0, confermaNuovoGruppo = 1;
inline constexpr int confermaGruppo = 2, annullaGruppo = 3, eliminaGruppo = 4;
inline constexpr int confermaNuovoMastro = 5, annullaNuovoMastro = 6;
inline constexpr int annullaMastro = 7, confermaMastro = 8, eliminaMastro = 9;
inline constexpr int annullaConto = 10, confermaConto = 11, eliminaConto = 12, mastrinoConto = 13;

// Columns of `elenco`; column 4 holds the account's record, or "99999" and the group (and
// ledger) of an add row.
inline constexpr int colonnaGruppo = 0, colonnaMastro = 1, colonnaCodice = 2,
                     colonnaDescrizione = 3, colonnaRecord = 4;

// The caption of `newconto` for a new account and for a changed one.
inline constexpr const char* creaConto = "Crea un nuovo conto";
inline constexpr const char* modificaConto = "Modifica un conto";

class Ambpia : public forms::Form
{
public:
    explicit Ambpia(Program& program);

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 15180, 8550}};
    forms::FlexGrid elenco{*this, "elenco", {120, 120, 14850, 5400}};
    forms::Label xx_versione{*this, "xx_versione", {10500, 8070, 1770, 255}};

    forms::Frame menu{*this, "menu", frame(), nullptr, "Gestione piano dei conti"};
    forms::ControlArray<forms::Label> Label1{*this, "Label1", 4,
                                             [](int i) {
                                                 return forms::Rect{240, 300 + i * 420, 14300, 400};
                                             },
                                             &menu};

    // New group.
    forms::Frame newgruppo{*this, "newgruppo", frame(), nullptr, "Crea un nuovo gruppo"};
    forms::ControlArray<forms::Label> Label12{*this, "Label12", 3, captions(), &newgruppo};
    forms::ComboBox Combo1{*this, "Combo1", input(0, 5000), &newgruppo};
    forms::ComboBox Combo2{*this, "Combo2", input(1, 5000), &newgruppo};
    forms::TextBox Text1{*this, "Text1", input(2, 6000), &newgruppo};

    // Changed group.
    forms::Frame modgruppo{*this, "modgruppo", frame(), nullptr, "Modifica un gruppo"};
    forms::ControlArray<forms::Label> Label13{*this, "Label13", 3, captions(), &modgruppo};
    forms::Label Label3{*this, "Label3", value(0, 5000), &modgruppo};
    forms::Label Label5{*this, "Label5", value(1, 600), &modgruppo};
    forms::TextBox Text2{*this, "Text2", input(2, 6000), &modgruppo};

    // New ledger.
    forms::Frame newmastro{*this, "newmastro", frame(), nullptr, "Crea un nuovo mastro"};
    forms::ControlArray<forms::Label> Label14{*this, "Label14", 3, captions(), &newmastro};
    forms::Label Label6{*this, "Label6", value(0, 6000), &newmastro};
    forms::ComboBox Combo3{*this, "Combo3", input(1, 5000), &newmastro};
    forms::TextBox Text3{*this, "Text3", input(2, 6000), &newmastro};

    // Changed ledger.
    forms::Frame modmastro{*this, "modmastro", frame(), nullptr, "Modifica un mastro"};
    forms::ControlArray<forms::Label> Label15{*this, "Label15", 3, captions(), &modmastro};
    forms::Label Label7{*this, "Label7", value(0, 6000), &modmastro};
    forms::Label Label8{*this, "Label8", value(1, 600), &modmastro};
    forms::TextBox Text4{*this, "Text4", input(2, 6000), &modmastro};

    // New or changed account.
    forms::Frame newconto{*this, "newconto", frame(), nullptr, creaConto};
    forms::ControlArray<forms::Label> Label16{*this, "Label16", 4, captions(), &newconto};
    forms::Label Label9{*this, "Label9", value(0, 5000), &newconto};
    forms::Label Label10{*this, "Label10", value(1, 5000), &newconto};
    forms::Label Label11{*this, "Label11", value(2, 1400), &newconto};
    forms::Frame Frame1{*this,
                        "Frame1",
                        {9600, 200, 5040, 1300},
                        &newconto,
                        "Progressivi riferiti all'anno contabile precedente"};
    forms::ControlArray<forms::Label> Label17{
        *this, "Label17", {{120, 300, 2200, 255}, {2520, 300, 2200, 255}}, &Frame1};
    forms::ControlArray<forms::TextBox> Text5{
        *this, "Text5", 3, [](int i) {
            static constexpr forms::Rect place[3] = {
                {4400, 1470, 4600, 315}, {120, 600, 2200, 315}, {2520, 600, 2200, 315}};
            return place[i];
        }};

    // The commands of the frames, each in its frame.
    forms::ControlArray<forms::ImageButton> xbottone{
        *this, "xbottone", 14, [](int i) {
            static constexpr int left[14] = {13400, 12000, 10600, 13400, 12000, 12000, 13400,
                                             13400, 10600, 12000, 13400, 12000, 10600, 9200};
            return forms::Rect{left[i], 1560, 1200, 375};
        }};

    // The search by code.
    forms::PictureBox selconto{*this, "selconto", {3960, 7890, 6360, 495}};
    forms::Label Label2{*this, "Label2", {60, 120, 1800, 255}, &selconto, "Cerca il conto codice"};
    forms::ControlArray<forms::TextBox> Text6{
        *this, "Text6", 3,
        [](int i) {
            static constexpr forms::Rect place[3] = {
                {1920, 60, 450, 315}, {2430, 60, 450, 315}, {2940, 60, 800, 315}};
            return place[i];
        },
        &selconto};
    forms::ControlArray<forms::ImageButton> bottone{*this, "bottone", 4, [](int i) {
                                                        static constexpr forms::Rect place[4] = {
                                                            {13770, 8010, 1200, 375},
                                                            {120, 8010, 1200, 375},
                                                            {1440, 8010, 1200, 375},
                                                            {4980, 60, 1200, 375}};
                                                        return place[i];
                                                    }};
    forms::ProgressBar srtval{*this, "srtval", {300, 8040, 3500, 255}};

    // Rebuilds the account index from records 1 .. count of the chart.
    void caricaindiceconti();
    // Rebuilds the chart list from the names and the account index.
    void caricapiano();
    // Finds the account of the three search boxes in the list.
    void trovacodice();
    // Removes the accounts with an invalid code and puts the others back in code order.
    void verificapiano();
    // Writes the names and accounts of the minimal standard chart.
    void inseriscipiano();
    // A click on the list: opens the edit frame that fits the clicked cell.
    void elenco_Click();
    // The commands of the edit frames.
    void xbottone_Click(int index);

    const IndiceConti& indiceconti() const { return indice_; }
    // Grid rows written by the last fill, the add-group row included.
    int righepiano() const { return righe_; }
    // The remembered top row of the list.
    int primariga() const { return primariga_; }
    // The copy of counters slot 6.
    const amb::records::RecContatore& contatoreconti() const { return contatore_; }

private:
    static forms::Rect frame() { return {120, 5640, 14850, 2190}; }
    static std::function<forms::Rect(int)> captions()
    {
        return [](int i) { return forms::Rect{240, 300 + i * 400, 4000, 255}; };
    }
    static forms::Rect input(int line, int width) { return {4400, 270 + line * 400, width, 315}; }
    static forms::Rect value(int line, int width) { return {4400, 300 + line * 400, width, 255}; }

    void Form_Load();
    void bottone_Click(int index);
    void Combo1_Click();
    void nascondibottoni(int nascondi);
    void apri(forms::Frame& f);
    void chiudi();
    void ricarica();
    bool postiliberimastro(int gruppo);
    void confermaconto();
    void eliminaconto();
    void leggicontatore();
    // Says a failed write of the names archive, naming the file.
    void nomenonscritto();
    // The name of group g, of ledger m of group g, as stored, into `nome`; false when it cannot
    // be read, said naming the file (nothing is then shown or decided from it).
    bool nomegruppo(int g, std::string& nome);
    bool nomemastro(int g, int m, std::string& nome);

    Program& program_;
    IndiceConti indice_;
    amb::records::RecContatore contatore_{};
    int righe_ = 0;
    int primariga_ = 0;
    int gruppo_ = 0;                 // the group of the open frame
    int mastro_ = 0;                 // its ledger
    std::string nomeletto_;          // the group's or ledger's name as the list showed it
    long record_ = 0;                // the account being changed
    amb::records::RecConto conto_{}; // that account as read when the frame opened
};

} // namespace ambpia
