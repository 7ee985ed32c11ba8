#pragma once
// The agent window `ambage`: one agent at a time in name-index order, the search box, the
// command row and the editing layout (store and cancel only).

#include "common/masters/master_window.h"
#include "common/masters/office_layout.h"
#include "common/records/agent.h"
#include "platform/forms/bound_texts.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/vb/error.h"
#include "platform/vb/record_save.h"

#include <functional>
#include <optional>
#include <string>

namespace ambage {

class Program;

// The caller code of the agent form for the selection list.
inline constexpr int16_t codiceAmbage = 21;

using Modo = amb::masters::Modo;

class Ambage : public forms::Form
{
public:
    explicit Ambage(Program& program);

    // Controls inside a frame have frame-relative geometry, in the rows the masters share.
    static constexpr int row(int r) { return amb::masters::row(r); }
    static constexpr int boxCount = 25;

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 11940, 8550}};
    forms::Frame Frame1{
        *this, "Frame1", {120, 60, 5760, 2700}, nullptr, "Sede legale e dati fiscali"};
    forms::Frame Frame2{*this, "Frame2", {6000, 60, 5760, 2700}, nullptr, "Sede ammistrativa"};
    forms::Frame Frame3{*this, "Frame3", {120, 2880, 11640, 2040}, nullptr, "Dati contabili"};
    // The 25 data boxes and their captions are placed in their frames by the constructor.
    forms::ControlArray<forms::TextBox> Text2{*this, "Text2", boxCount};
    static constexpr int fieldLabelCount = 16;
    forms::ControlArray<forms::Label> fieldLabel{*this, "fieldLabel", fieldLabelCount};
    forms::Label label2{*this, "label2", {7320, 6840, 4440, 255}};
    forms::HScrollBar HScroll1{*this, "HScroll1", {120, 6840, 7080, 255}};
    forms::Label Label3{*this, "Label3", {120, 7170, 5760, 660}};
    forms::Label Lab1{*this, "Lab1", {6000, 7170, 5760, 255}};
    forms::TextBox nome{*this, "nome", {6000, 7440, 4380, 315}};
    forms::ImageButton b_cerca{*this, "b_cerca", {10440, 7440, 630, 315}, nullptr, "cerca"};
    forms::ImageButton b_lista{*this, "b_lista", {11130, 7440, 630, 315}, nullptr, "lista"};
    forms::ControlArray<forms::ImageButton> b_iva{
        *this, "b_iva", 2,
        [](int i) {
            return forms::Rect{3600, row(4 + i), 900, 300};
        },
        &Frame1};
    forms::ImageButton b_copia{*this, "b_copia", {4260, row(5), 1380, 300}, &Frame2, "copia"};
    // Eleven places along the bottom edge; store and cancel, shown only while editing, take
    // the last two.
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", 13, [](int i) {
            static constexpr int place[13] = {10, 0, 1, 2, 3, 5, 6, 8, 10, 9, 4, 7, 9};
            return forms::Rect{120 + place[i] * 1060, 8010, 1045, 375};
        }};
    forms::ProgressBar srtval{*this, "srtval", {260, 8040, 11400, 300}};

    // --- Procedures other windows and tests use ---
    void caricaagente();
    void nome_search();
    Modo modo() const { return window_.modo; }
    long posizione() const { return window_.position; }
    long numagente() const { return window_.recordNumber; }
    const amb::records::RecAgente& recagente() const { return window_.record; }

private:
    void Form_Load();
    void Form_Activate();
    void visagente();
    void setagente();
    void controllaposizione();
    void mostrabottoniage();
    void nascondibottoni(bool mostraconferma);
    void returnToBrowsing();
    void bottone_Click(int index);
    void nuovoagente();
    void duplicaagente();
    void memorizzaagente();
    void annullaagente();
    void eliminaagente();
    void b_iva_Click(int index);
    void openChild(forms::Form& child);

    Program& program_;
    // The browsing, search, store, delete and recover of the agents; the agent shown.
    amb::masters::MasterWindow<amb::archives::AgentMaster> window_;
    // The boxes that show and store the agent's text fields, each taking at most what its
    // field holds.
    forms::BoundTexts<amb::records::RecAgente> texts_;
};

} // namespace ambage
