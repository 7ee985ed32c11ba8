#pragma once
// "Produzione": a production run of the handed product. For the pieces typed, the product to
// load and every component to unload down to the chosen level; a sub-product above the level
// is produced within the run (its row loads and unloads it) and its components follow. The
// run is posted by "Conferma" (registraproduzione) as warehouse movements.

#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"
#include "platform/forms/typed_work.h"
#include "purchases/ambdis/explosion.h"
#include "purchases/ambdis/production_posting.h"

#include <vector>

namespace ambdis {

class Program;

class Ambdisx : public forms::Form
{
public:
    explicit Ambdisx(Program& program);

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};
    forms::FlexGrid elenco{*this, "elenco", {240, 420, 14475, 6435}};
    forms::ControlArray<forms::Label> Label2{
        *this, "Label2", {{240, 7500, 2295, 195}, {240, 7200, 2295, 195}}};
    forms::ControlArray<forms::TextBox> Text1{
        *this, "Text1", {{2640, 7140, 915, 285}, {2640, 7440, 5055, 285}}};
    forms::ComboBox Combo1{*this, "Combo1", {10440, 7380, 4275, 315}};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", {{13440, 8010, 1245, 375}, {12240, 8010, 1155, 375}}};

    void caricaproduzione();
    void registraproduzione();
    int numrighe() const { return numrighe_; }
    // The quantities of each filled row, row 1 first, as the last fill computed them.
    const std::vector<RunRow>& righe() const { return rows_; }

private:
    void Form_Load();
    void Text1_KeyPress(int index, int& keyAscii);
    void bottone_Click(int index);
    void close();

    Program& program_;
    Explosion explosion_;
    std::vector<RunRow> rows_;
    int numrighe_ = 1;
    bool full_ = false;
    bool filling_ = false;
    // The pieces and description as the window set them up.
    forms::TypedWork typed_;
};

} // namespace ambdis
