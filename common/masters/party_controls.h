#pragma once
// The controls the customer and supplier windows both have, in the order that gives their tab
// order. A window derives from the frames first, then from a struct of its own controls (on
// PartyOwnControls), then from the browsing row, so that its controls register with the form
// in that order:
//
//     class Ambcli : public forms::Form,
//                    public amb::masters::PartyFrames,
//                    public CustomerControls,
//                    public amb::masters::PartyBrowse

#include "common/masters/office_layout.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

#include <functional>

namespace amb::masters {

// The background, the three frames (registered office and tax data, second office and
// commercial data, accounting data), the `boxes` data boxes and `labels` captions the window
// places in them, and the payment list of frame 3.
struct PartyFrames
{
    PartyFrames(forms::Form& form, int boxes, int labels);

    forms::Image xsfondo;
    forms::Frame Frame1;
    forms::Frame Frame2;
    forms::Frame Frame3;
    forms::ControlArray<forms::TextBox> Text2;
    forms::ControlArray<forms::Label> fieldLabel;
    forms::ComboBox Combo1;
};

// The base of a window's own controls, declared between the frames and the browsing row: the
// form they register with and the frames that hold them.
struct PartyOwnControls
{
    PartyOwnControls(forms::Form& form, PartyFrames& frames) : form_(form), frames_(frames) {}

    // Controls inside a frame have frame-relative geometry, in the rows the masters share.
    static constexpr int row(int r) { return amb::masters::row(r); }

protected:
    forms::Form& form_;
    PartyFrames& frames_;
};

// Under the frames: the deleted-record note, the scroll bar, the search help, heading, box and
// buttons; in the frames the tax code and VAT check buttons, the copy button and the
// existence switch with its caption; the command row and the progress bar over it.
struct PartyBrowse
{
    PartyBrowse(forms::Form& form, PartyFrames& frames);

private:
    PartyFrames& cardFrames_;

public:
    forms::Label label2;
    forms::HScrollBar HScroll1;
    forms::Label Label3;
    forms::Label Lab1;
    forms::TextBox nome;
    forms::ImageButton b_cerca;
    forms::ImageButton b_lista;
    forms::ControlArray<forms::ImageButton> b_iva;
    forms::ImageButton b_copia;
    forms::ControlArray<forms::ImageButton> b_chk;
    forms::Label controll;
    // Twelve places along the bottom edge; store and cancel, shown only while editing, take
    // the last two.
    forms::ControlArray<forms::ImageButton> bottone;
    forms::ProgressBar srtval;

    // The check buttons "verifica" run `check` (0 the tax code, 1 the VAT number) and go 10
    // twips down while the mouse button is held; the copy button writes the registered office
    // into the second office's boxes; the existence switch runs `toggle`. The check and copy
    // buttons show only while `window` edits a record.
    void wireButtons(MasterBrowse& window, std::function<void(int)> check,
                     std::function<void()> toggle);
};

} // namespace amb::masters
