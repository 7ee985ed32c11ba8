#pragma once
// The frame `selpre` of the article window: the archive-wide utilities (price recalculation
// in three modes, stock and valuation recalculation, VAT code change, the two category
// utilities), the selection by code range and category they share, and the rounding options.
// Opened by the window's command 11 over the card; every run asks first and reloads the card.

#include "common/articles/price_rounding.h"
#include "masters/ambart/article_utilities.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

#include <string>

namespace ambart {

class Program;

class Selpre
{
public:
    Selpre(forms::Form& form, Program& program);

    forms::Frame frame;
    forms::ControlArray<forms::Label> didascalia;
    // 0, 1, 2 price runs; 3 close; 4 stock; 5, 6, 7 previews; 8 VAT change; 9, 10 categories.
    forms::ControlArray<forms::ImageButton> command3d6;
    // 0 .. 6 percentages, 11 and 12 the code range (7 .. 10 are not used).
    forms::ControlArray<forms::TextBox> pre;
    forms::ControlArray<forms::ComboBox> Combo2;
    forms::ControlArray<forms::OptionButton> arro;

    // Empties the percentages and the range (the window's command 11 opens the panel so).
    void clearInputs();
    // The selection as typed; the category filter is the window's `Combo1(2)`.
    Selection selection() const;
    amb::articles::Arrotondamento rounding() const;
    PanelPercentages percentages() const;

    void command3d6_Click(int index);

private:
    bool confirm(const std::string& title);
    void afterRun(const RunResult& result);
    // Names the file when a run skipped records it could not read or write.
    void reportFailures(const RunResult& result);
    void categoryUtility(bool reorder);

    forms::Form& form_;
    Program& program_;
};

} // namespace ambart
