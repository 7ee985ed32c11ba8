#pragma once
// The header dialog `ambblex` ("Selezione cliente") of a stored DDT: its customer and transport
// data as its body file holds them, the destination, carrier and note lines over the
// customer's own, and the customer changed by the browse bar, a name search or the list.
// "Continua" confirms the customer and opens the modification form, which reads these boxes
// when it saves, prints or names the PDF.

#include "common/docheader/transport_data.h"
#include "platform/forms/typed_work.h"

namespace ambble {

class Program;

// `Text3` boxes of the transport data.
inline constexpr int casellaNumeroDdt = 0;
inline constexpr int casellaData = 1;
inline constexpr int casellaPeso = 3;

class Ambblex : public amb::docheader::DdtHeader
{
public:
    explicit Ambblex(Program& program);

    forms::ImageButton b_fine{*this, "b_fine", {120, 8010, 1200, 375}, nullptr, "Indietro"};
    forms::ImageButton b_ins{*this, "b_ins", {10680, 8010, 1200, 375}, nullptr, "Continua"};

    // The customer record read from line 1 of the body file (0 when none could be read).
    long clientememorizzato() const { return memorizzato_; }

private:
    void Form_Load();
    void Form_Activate();
    void b_ins_Click();
    void b_fine_Click();
    // Shows the stored customer: at its place in the name index, or from its record when the
    // index does not hold it.
    void mostramemorizzato();

    Program& program_;
    long memorizzato_ = 0;
    // The header's boxes, lists and customer as read from the body file.
    forms::TypedWork letta_;
};

} // namespace ambble
