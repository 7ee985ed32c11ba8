/*
 * Keeps each date box and the picker of the same index in step: a change in the box moves the
 * picker, and closing the picker writes its date back into the box. collegadate installs the
 * handlers, which call seguidata and lasciadata. They hold pointers to the two arrays, the
 * installation and the Enter target, so all of these must outlive them.
 */
#include "common/ambinc/date_boxes.h"

#include "platform/vb/date.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"

#include <utility>

namespace amb::ambinc {

void seguidata(const forms::TextBox& box, forms::DatePicker& picker,
               const vb::Installation& install)
{
    vb::Date d = vb::Date::parse(vb::trim(box.text()));
    // A half-typed date also lands here: the picker shows today meanwhile and the box keeps its
    // text.
    if (!d.isValid())
        d = vb::today(install);
    picker.setText(d.format());
}

void lasciadata(forms::TextBox& box)
{
    forms::leaveDateBox(box);
}

void collegadate(forms::ControlArray<forms::TextBox>& boxes,
                 forms::ControlArray<forms::DatePicker>& pickers, const vb::Installation& install,
                 forms::ControlArray<forms::TextBox>* invio, bool seguiFocus,
                 std::function<void(int)> cambiata)
{
    auto* b = &boxes;
    auto* p = &pickers;
    const vb::Installation* inst = &install;
    pickers.CloseUp = [b, p](int i) { (*b)[i].setText((*p)[i].text()); };
    boxes.Change = [b, p, inst, cambiata = std::move(cambiata)](int i) {
        seguidata((*b)[i], (*p)[i], *inst);
        if (cambiata)
            cambiata(i);
    };
    if (seguiFocus)
        boxes.GotFocus = [b, p, inst](int i) { seguidata((*b)[i], (*p)[i], *inst); };
    boxes.LostFocus = [b](int i) { lasciadata((*b)[i]); };
    if (auto* next = invio)
        boxes.KeyPress = [next](int i, int& key) {
            if (key == 13) {
                key = 0;
                (*next)[i].setFocus();
            }
        };
}

} // namespace amb::ambinc
