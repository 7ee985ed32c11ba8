#pragma once
// The VAT register settings window `ambivai`: the three heading lines of the VAT printouts
// (`ambrelo.itv`) and, for each VAT position and exemption code of the code tables, the flags
// of `ambrelo.ilx` that tell how the annual VAT communication and the customer and supplier
// lists summarise its amounts. One window for the programs that carry it, fed their variant
// (caption, the window shown again on leaving):
//
//     auto& w = own(std::make_unique<amb::ambivai::Ambivai>(*this, amb::ambivai::registriIva,
//                                                            mainWindow));
//     w.show();    // every showing loads it afresh: tables and both files read again
//
// Button 2 saves both files and closes; button 1 and the close box close without saving. A save
// that cannot write a file says so naming it, and the window stays open with its changes.
// Entries 13 to 16, never shown, are written back as read. The communication program carries
// the exclusions variant of this window instead (exclusions.h).

#include "common/archives/vat_register_settings.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/typed_work.h"

#include <array>
#include <string>

namespace amb::program {
class ProgramCore;
}

namespace amb::ambivai {

struct Variante
{
    const char* caption;
};
// The VAT program's window and the annual VAT program's copy.
inline constexpr Variante registriIva{"Impostazioni registri iva"};
inline constexpr Variante tabelleCodiciIva{"Impostazione tabelle codici iva"};

// `bottone` indexes.
inline constexpr int bottoneChiudi = 1;
inline constexpr int bottoneSalva = 2;
// `VScroll1` indexes.
inline constexpr int scorriAliquote = 0;
inline constexpr int scorriEsenzioni = 1;

class Ambivai : public forms::Form
{
public:
    Ambivai(program::ProgramCore& program, Variante variante, forms::Form& opener);

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};
    forms::Frame Frame1{*this, "Frame1", {240, 60, 14415, 1140}, nullptr,
                        "Intestazione registri iva"};
    forms::ControlArray<forms::Label> Label1;
    forms::ControlArray<forms::TextBox> Text1;
    // 0 the exemption rows, 1 the rate rows.
    forms::ControlArray<forms::Frame> visres{
        *this, "visres", 2,
        [](int i) { return forms::Rect{240, i == 1 ? 1260 : 3780, 14415, 2460}; }};
    // Half headings: 3 and 2 of the rate frame, 0 and 1 of the exemption frame.
    forms::ControlArray<forms::Label> Label2;
    // Row labels: 0 .. 7 sales and 8 .. 15 purchase exemptions, 16 .. 23 sales and 24 .. 31
    // purchase rates.
    forms::ControlArray<forms::Label> esx;
    // 0 .. 15 "Esente"; 16 .. 31 "Importi senza esposiz.iva"; 32 .. 47 "Beni strumentali".
    forms::ControlArray<forms::CheckBox> esente;
    forms::ControlArray<forms::CheckBox> nonimpo;
    forms::ControlArray<forms::VScrollBar> VScroll1;
    // 2 and 3 the explanations.
    forms::ControlArray<forms::Label> Label3;
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", 3, [](int i) {
            static constexpr int left[3] = {10320, 13440, 11880};
            return forms::Rect{left[i], 8010, i == 1 ? 1245 : 1485, 375};
        }};

    // The flags as the window holds them.
    const archives::FlagCodiciIva& flag() const { return flag_; }

private:
    void Form_Load();
    void leggecodiva();
    void VScroll1_Change(int index);
    void esente_Click(int index);
    void nonimpo_Click(int index);
    // False when a file could not be written: told naming it.
    bool salvacodiva();
    void chiudi();

    program::ProgramCore& program_;
    forms::Form& opener_;
    std::array<std::array<std::string, 4>, 17> aliquotevendite_;
    std::array<std::array<std::string, 3>, 17> aliquoteacquisti_;
    std::array<std::array<std::string, 2>, 17> esenzionivendite_;
    std::array<std::array<std::string, 2>, 17> esenzioniacquisti_;
    archives::FlagCodiciIva flag_;
    // The headings and the flags as read: the close box asks while they differ.
    forms::TypedWork intestazioni_{&Text1[0], &Text1[1], &Text1[2]};
    std::array<std::string, archives::FlagCodiciIva::righeFile> flagLetti_;
    // 1 while the window sets its own check boxes: their clicks store nothing.
    int caricamento = 0;
};

} // namespace amb::ambivai
