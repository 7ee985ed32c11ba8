#pragma once
// The frame `dsagg` "Descrizione analitica" of the article window: the ten lines of the
// article's extended description, shown over the card while an article is edited and closed
// by its own button.

#include "common/records/article.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

namespace ambart {

class Dsagg
{
public:
    explicit Dsagg(forms::Form& form);

    static constexpr int lines = 10;

    forms::Frame frame;
    forms::Label didascalia;
    forms::ControlArray<forms::TextBox> voce;
    // `bottone(14)` of the window: closes the frame.
    forms::ImageButton chiudi;

    // The lines of a description record; a record without the marker shows empty lines.
    void show(const amb::records::RecDescrizione& d);
    // The description record of the lines: each in its 50 characters, marker 123.
    amb::records::RecDescrizione record() const;
    void clear();
};

} // namespace ambart
