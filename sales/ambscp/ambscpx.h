/*
 * Declares a form whose rows are a moving view over one in-memory Scheda: the scroll bar chooses
 * which entries they show, and typing, picking a service, inserting, deleting and clearing work on
 * that copy. The customer comes from the Program's clientecorrente, and schedacaricata at 0 has
 * the sheet loaded at the next activation. The archive takes the edits at the store command;
 * clearing and then closing leaves the stored records as they were.
 */
#pragma once
// The sheet window `ambscpx` ("Aggiornamento schede clienti"): the 200 entries of the chosen
// customer's sheet, twelve at a time, typed or filled from the services table, totalled,
// cleared, stored into `ambrelo.sch` and printed.

#include "common/archives/services_table.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/date_controls.h"
#include "platform/forms/form.h"
#include "sales/ambscp/sheet_entries.h"

#include <string>

namespace ambscp {

class Program;

// The rows stand 300 apart from 600 on, so the last ends at 600 + 11 * 300 + 285 = 4185, within
// Frame1's height of 4320; a thirteenth would end at 4485.
inline constexpr int righeScheda = 12;
// The commands of `comando`: close, store and close, insert, delete, print, clear.
inline constexpr int comandoSchedaChiudi = 0;
inline constexpr int comandoSchedaMemorizza = 1;
inline constexpr int comandoSchedaInserisci = 2;
inline constexpr int comandoSchedaElimina = 3;
// An entry without a description is left off the paper, though its amounts count in the totals on
// screen.
inline constexpr int comandoSchedaStampa = 4;
inline constexpr int comandoSchedaCancella = 5;

class Ambscpx : public forms::Form
{
public:
    explicit Ambscpx(Program& program);

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};
    forms::Frame Frame1{*this, "Frame1", {120, 60, 10560, 4320}, nullptr, "Dettaglio documento"};
    forms::ControlArray<forms::Label> Label1{*this,
                                             "Label1",
                                             {{240, 300, 1100, 255},
                                              {1740, 300, 4900, 255},
                                              {6720, 300, 1200, 255},
                                              {7980, 300, 1200, 255},
                                              {9240, 300, 1200, 255}}};
    forms::ControlArray<forms::TextBox> artic{*this, "artic", righeScheda, [](int r) {
                                                  return forms::Rect{240, 600 + r * 300, 1100, 285};
                                              }};
    forms::ControlArray<forms::DatePicker> aartic{
        *this, "aartic", righeScheda,
        [](int r) { return forms::Rect{1380, 600 + r * 300, 300, 285}; }};
    forms::ControlArray<forms::TextBox> ds{*this, "ds", righeScheda, [](int r) {
                                               return forms::Rect{1740, 600 + r * 300, 4900, 285};
                                           }};
    // Text that is no number, such as 3x,5, is refused in the three amount columns when the focus
    // leaves: a message, the box emptied and the focus back in it.
    forms::ControlArray<forms::TextBox> antic{*this, "antic", righeScheda, [](int r) {
                                                  return forms::Rect{6720, 600 + r * 300, 1200, 285};
                                              }};
    forms::ControlArray<forms::TextBox> spese{*this, "spese", righeScheda, [](int r) {
                                                  return forms::Rect{7980, 600 + r * 300, 1200, 285};
                                              }};
    forms::ControlArray<forms::TextBox> prezzo{
        *this, "prezzo", righeScheda,
        [](int r) { return forms::Rect{9240, 600 + r * 300, 1200, 285}; }};
    // The value is the entry shown in row 0: at 189, row 11 shows entry 189 + 11 = 200.
    forms::VScrollBar VScroll1{*this, "VScroll1", {10740, 60, 255, 4320}};
    forms::Frame Frame2{*this, "Frame2", {11100, 60, 3690, 4320}, nullptr, "Tabella prestazioni"};
    // Members are built in declaration order, so Frame2 has to stand above the list that takes it
    // as parent.
    forms::ListBox List1{*this, "List1", {120, 300, 3450, 3900}, &Frame2};
    forms::ControlArray<forms::Label> Label2{
        *this, "Label2", 3, [](int i) { return forms::Rect{240 + i * 3600, 4560, 1800, 255}; }};
    // The totals follow the columns antic, spese, prezzo, whereas VoceScheda holds spese before
    // anticipazioni.
    forms::ControlArray<forms::Label> tota{
        *this, "tota", 3, [](int i) { return forms::Rect{2100 + i * 3600, 4560, 1500, 255}; }};
    forms::ControlArray<forms::ImageButton> comando{
        *this, "comando", 6, [](int i) {
            // Indexed by the command constants, not by place: from left to right the buttons are
            // 2, 3, 4, 5, 1, 0.
            static constexpr int left[6] = {13440, 11880, 120, 1680, 8760, 10320};
            return forms::Rect{left[i], 8010, i == 0 ? 1245 : 1485, 375};
        }};

    const Scheda& scheda() const { return scheda_; }
    int rigacorrente() const { return riga_; }
    // The services as the window read them: 1 .. 100 at 0 .. 99.
    const amb::archives::TabellaServizi& servizi() const { return servizi_; }
    // The customer's name, the title of the printout.
    const std::string& nomecliente() const { return nomecliente_; }

private:
    void Form_Load();
    void Form_Activate();
    void puliscischedacliente();
    void caricatpr();
    // Hides the free function of the same name inside the class, so a call to that one needs
    // ambscp:: in front.
    bool scrivischeda();
    void totalischeda();
    void stampascheda();
    void mostrarighe(int from = 0);
    int voce(int r) const;
    void List1_Click();
    void comando_Click(int index);
    void chiudi();

    Program& program_;
    Scheda scheda_;
    // The entries as the sheet was read.
    decltype(Scheda::voci) lette_{};
    amb::archives::TabellaServizi servizi_;
    std::string nomecliente_;
    int riga_ = 0;
};

} // namespace ambscp
