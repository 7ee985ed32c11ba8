#pragma once
// The start window `ambbol` ("Scarico di magazzino"): the customer of the DDT, walked by the
// scroll bar, found by the start of its name or picked in the customer list, its boxes as the
// DDT is to carry them, and the transport data: the proposed DDT number, the dates, packages,
// weight, time, reason, appearance of the goods, carrier, carriage and transport. "Continua"
// hands the customer to the rows window, which reads these boxes when it confirms.

#include "common/docheader/transport_data.h"

namespace ambbol {

class Program;

// `Text3` boxes of the transport data.
inline constexpr int casellaNumeroDdt = 0;
inline constexpr int casellaData = 1;
inline constexpr int casellaColli = 2;
inline constexpr int casellaPeso = 3;
inline constexpr int casellaInizio = 4;
inline constexpr int casellaOra = 5;
// `bottone` indexes.
inline constexpr int bottoneFine = 0;
inline constexpr int bottoneContinua = 1;

class Ambbol : public amb::docheader::DdtHeader
{
public:
    explicit Ambbol(Program& program);

private:
    void Form_Load();
    void Form_Activate();
    void bottone_Click(int index);

    Program& program_;
    // The header as the new DDT was proposed.
    forms::TypedWork proposta_;
};

} // namespace ambbol
