#pragma once
// The layout check of a window as it shows now: every control that shows lies inside the
// frame that holds it and inside the window, no two cover each other, each caption fits its
// control by the base-font metrics, every shown column of a grid with a heading row has its
// heading and fits the grid, and the caption of every label, check box and option button
// stands out from what is behind it by a contrast ratio of at least 4.5:1; and every text box
// bound to a record's text field (forms/bound_texts.h), shown or not, takes at most the
// characters the field holds.

#include <string>
#include <vector>

#include "platform/forms/forms.h"

namespace ambtest {

struct LayoutExceptions
{
    // Controls that the window places outside its visible area on purpose (a box that only
    // takes the focus away from the others); they are not checked at all.
    std::vector<std::string> outsideByDesign;
};

// The faults of the controls that show now, one text each ("nome covers Label1", "Check1
// cuts its caption", "Label2 shows its caption at a contrast of 1.80:1", "Text2(0) takes 60
// characters, its record field holds 40"...), in the order of the controls; empty when the window
// is laid out. Behind a caption is the control's own colour (check and option buttons, labels
// unless transparent), else the colour of the picture box or coloured frame holding it, or the
// window's; a transparent caption over a picture and a disabled one are not checked for contrast.
// The stretched background picture `xsfondo` lies under everything and is left out; a text
// box lying wholly on a grid is its cell editor and covers nothing.
std::vector<std::string> layoutFaults(const forms::Form& form,
                                      const LayoutExceptions& exceptions = {});

// The captions of the shown labels on the control's row between the nearest other control
// at its left (or the row's start) and its left edge, from left to right: what the person
// reads just before the box.
std::vector<std::string> captionsBefore(const forms::Form& form, const forms::Control& c);

// The caption of the nearest shown label above the control that spans part of its width (a
// column heading); empty when there is none.
std::string headingOver(const forms::Form& form, const forms::Control& c);

// The smallest contrast ratio between a caption and what is behind it.
inline constexpr double minimumContrast = 4.5;

// The relative luminance of a colour, 0 (black) to 1 (white), from its gamma-encoded channels.
double relativeLuminance(forms::Color c);
// (L1 + 0.05) / (L2 + 0.05) of the lighter L1 and the darker L2: 1 to 21.
double contrastRatio(forms::Color a, forms::Color b);

// The control's position on the form: its rectangle moved by the containers that hold it.
forms::Rect rectOnForm(const forms::Control& c);

} // namespace ambtest
