#pragma once
// The header of an extinction `amborccc` ("Estinzione conto deposito"): the customer whose
// deposits are settled, and the data of the warehouse load that takes back what the customer
// returns: its date (the calendar `text`, the working date at each opening), the description
// of the movements (`Text3(1)`) and the reference of the return document (`Text3(2)`). Every
// opening that does not follow a pick in the selection list starts again from the first
// customer with empty boxes. The confirmation of a customer not deleted hides the window and
// opens the rows `amborcrr`, which reads these boxes for its loads.

#include "common/docheader/doc_header.h"

#include <string>

namespace ambdep {

class Program;

// The caller code of this window for the selection list.
inline constexpr int codiceAmborccc = 54;

class Amborccc : public amb::docheader::DocHeader
{
public:
    explicit Amborccc(Program& program);

    forms::DatePicker text{*this, "text", {2760, 300, 1500, 300}, &Frame3};

    // The load's date as "yyyymmdd", its description and its reference.
    std::string datareso() const;
    std::string descrizione() const { return Text3[1].text(); }
    std::string documento() const { return Text3[2].text(); }

private:
    void Form_Load();
    void Form_Activate();
    void bottone_Click(int index);

    Program& program_;
    // The load's data the person types: what the close box asks before it drops.
    forms::TypedWork reso_{&text, &Text3[1], &Text3[2]};
};

} // namespace ambdep
