#pragma once
// The window `ambmagm` ("Modifica movimento di magazzino"): one movement of the register with
// the article it belongs to. "Conferma" saves the changed movement, its stored effect taken
// back from its old article and the new one put on the article shown; "Elimina" cancels it;
// "Annulla" goes back to the register. The articles are browsed by the scroll bar, searched by
// code or barcode, or picked from the article list.

#include "common/records/article.h"
#include "common/records/movement.h"
#include "platform/forms/bound_texts.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/date_controls.h"
#include "platform/forms/form.h"
#include "platform/forms/picture_file.h"
#include "platform/forms/typed_work.h"

#include <string>
#include <vector>

namespace ambmag {

class Program;

// `bottone` indexes.
inline constexpr int modificaAnnulla = 0;
inline constexpr int modificaConferma = 1;
inline constexpr int modificaElimina = 2;

// `Text1` indexes of the movement's boxes.
inline constexpr int casellaDescrizione = 1;
inline constexpr int casellaDocumento = 2;
inline constexpr int casellaQuantita = 3;
inline constexpr int casellaPrezzo = 4;

// `Text2` indexes of the article's boxes that show.
inline constexpr int articoloCodice = 0;
inline constexpr int articoloDescrizione = 1;
inline constexpr int articoloBarcode = 2;
inline constexpr int articoloUm = 3;
inline constexpr int articoloFornitore1 = 5;
inline constexpr int articoloLocazione = 8;
inline constexpr int articoloDisponibile = 16;
inline constexpr int articoloPezzi = 21;

class Ambmagm : public forms::Form
{
public:
    explicit Ambmagm(Program& program);

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 11880, 8250}};
    forms::Frame Frame1{
        *this, "Frame1", {120, 120, 11520, 2400}, nullptr, "Estremi del movimento di magazzino"};
    forms::ControlArray<forms::Label> Label1{*this, "Label1", 5,
                                             forms::downFrom({120, 300, 5400, 255}, 360), &Frame1};
    forms::DatePicker text{*this, "text", {5640, 270, 1500, 300}, &Frame1};
    // Index 0 is not used; 1 description, 2 document, 3 quantity, 4 price.
    forms::ControlArray<forms::TextBox> Text1{
        *this, "Text1", 5,
        [](int i) {
            static constexpr int widths[5] = {0, 5160, 1800, 1500, 1500};
            return forms::Rect{5640, 270 + 360 * i, widths[i], 315};
        },
        &Frame1};
    forms::Frame Frame4{*this, "Frame4", {7320, 1350, 4080, 900}, &Frame1, "Tipo di movimento"};
    forms::ControlArray<forms::OptionButton> tipo{
        *this, "tipo", 2, forms::acrossFrom({120, 300, 1200, 255}, 1320), &Frame4};
    forms::CheckBox stat{
        *this, "stat", {120, 600, 3840, 255}, &Frame4, "Movimento di acquisto o vendita"};

    forms::Frame Frame2{*this, "Frame2", {120, 2640, 11520, 2520}, nullptr, "Descrizioni e codici"};
    forms::ControlArray<forms::Label> Label2{*this, "Label2", 22, nullptr, &Frame2};
    forms::ControlArray<forms::TextBox> Text2{*this, "Text2", 22, nullptr, &Frame2};
    forms::ControlArray<forms::ComboBox> Combo1{*this, "Combo1", 2, nullptr, &Frame2};
    forms::Image picture1{*this, "picture1", {7800, 300, 3555, 1695}, &Frame2};
    forms::Label eliminato{*this, "eliminato", {120, 2220, 5400, 255}, &Frame2};

    forms::Frame Frame3{*this, "Frame3", {120, 5280, 11520, 960}, nullptr, "Giacenze ed impegni"};

    forms::HScrollBar HScroll1{*this, "HScroll1", {120, 6360, 11520, 255}};
    forms::Label Label3{*this, "Label3", {120, 6780, 2400, 255}};
    forms::TextBox nome{*this, "nome", {2640, 6750, 4200, 315}};
    forms::ImageButton b_cerca{*this, "b_cerca", {6960, 6720, 1200, 375}, nullptr, "Cerca"};
    forms::ImageButton b_lista{*this, "b_lista", {8280, 6720, 1200, 375}, nullptr, "Lista"};
    // "Annulla" bottom right, "Conferma" beside it, "Elimina" bottom left.
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", 3, [](int i) {
            static constexpr int left[3] = {10440, 9120, 120};
            return forms::Rect{left[i], 7560, 1200, 375};
        }};

    // The record number of the article shown, 0 when none is.
    long numeroarticolo() const { return numeroarticolo_; }
    // The position in the code index the scroll bar shows.
    long posizione() const { return posizione_; }
    // The entries of the VAT list.
    const std::vector<std::string>& vociIva() const { return vociIva_; }

private:
    // The movement as shown: what differs from it is a change typed and not confirmed.
    forms::TypedWork typed_;
    void Form_Load();
    void Form_Activate();
    void caricatabelle();
    // Shows the movement; false, said naming the file, when it cannot be read.
    bool impostamovimento();
    // Shows the article at index position `posizione_`; false, said naming the file, when its
    // index entry or its record cannot be read (no article is shown to confirm).
    bool caricaarticolo();
    void visarticolo(const amb::records::RecArticolo& a);
    void pulisciarticolo();
    // The search of the code in `nome`, or with `scelto` the article picked in the list.
    void cercaarticolo(long scelto = 0);
    void salvamovmag();
    void eliminamovmag();
    void torna();
    void mostraErrore(const std::string& failed, bool readFailed, const std::string& notRestored,
                      const char* what);

    Program& program_;
    // The article's picture, which its record names.
    forms::SharedPictures pictures_;
    amb::records::RecMovMag movmag_;
    // The movement's description and document, each box taking at most what its field holds.
    const forms::BoundTexts<amb::records::RecMovMag> texts_{
        forms::bind<&amb::records::RecMovMag::descrizione>(Text1[casellaDescrizione]),
        forms::bind<&amb::records::RecMovMag::documento>(Text1[casellaDocumento])};
    long posizione_ = 0;
    long numeroarticolo_ = 0;
    std::vector<std::string> vociIva_;
};

} // namespace ambmag
