#pragma once
// The main window `ambemr` ("Emissione ricevute fiscali"): the customer of the receipt, walked
// by the scroll bar, found by the start of its name or picked in the customer list, its boxes
// as the receipt is to print them, and the transport data: references, packages, weight, start
// date and time, reason, appearance of the goods, carrier, shipment by and the description of
// the stock movements. "Continua" hands the customer to the rows window.

#include "common/docheader/transport_data.h"

namespace ambemr {

class Program;

using amb::docheader::casellaInizio;
using amb::docheader::casellaOra;
using amb::docheader::casellaPeso;
// `bottone` indexes.
inline constexpr int bottoneFine = 0;
inline constexpr int bottoneContinua = 1;

class Ambemr : public amb::docheader::ReceiptHeader
{
public:
    explicit Ambemr(Program& program);

    // "Descrizione magazzino": the description of the receipt's stock movements.
    forms::TextBox magazzino{*this, "magazzino", {2760, 1620, 2940, 315}, &Frame3};

private:
    void Form_Load();
    void Form_Activate();
    void bottone_Click(int index);

    Program& program_;
    // The header as the new receipt was proposed.
    forms::TypedWork proposta_;
};

} // namespace ambemr
