#pragma once
// The fee rows window `ambftek`: the 200 rows of a fee note (date, description, advances,
// expenses, fees), twelve at a time, filled by hand or from the services table. "Conferma"
// computes contributions, VAT and withholding into the record editor and hands the rows over.

#include "common/docedit/fee_note.h"
#include "common/docedit/fee_rows.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"

namespace ambfte {

class Program;

class Ambftek : public amb::docedit::FeeRowsForm
{
public:
    explicit Ambftek(Program& program);

    forms::ControlArray<forms::ImageButton> comando{
        *this, "comando", 4, [](int i) {
            static constexpr int left[4] = {13500, 12240, 120, 1380};
            return forms::Rect{left[i], 8010, 1200, 375};
        }};

    void parcellaingriglia();

private:
    void Form_Load();
    void Form_Activate();
    void comando_Click(int index);
    void conferma();

    Program& program_;
    amb::docedit::AliquoteParcella aliquote_{};
    bool applicaIva_ = false;
};

} // namespace ambfte
