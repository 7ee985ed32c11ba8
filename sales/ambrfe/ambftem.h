#pragma once
// The customer window `ambftem` of the receipt program: the receipt's header over the program's
// archives, opened by the record editor to change the receipt's customer, browsed, searched or
// picked from the customer list (caller 8). Its boxes are the receipt's heading as printed and
// its transport data, filled by the editor when it opens the receipt, edited here and stored in
// the rows file at the save. Continue hands the chosen customer to the editor, which keeps the
// receipt as it stands and stores the customer at its save.

#include "common/archives/rows_file.h"
#include "common/docheader/transport_data.h"
#include "common/records/customer.h"

namespace ambrfe {

class Program;

// The caller code of the customer list opened by this window.
inline constexpr int codiceAmbftem = 8;

class Ambftem : public amb::docheader::ReceiptHeader
{
public:
    explicit Ambftem(Program& program);

    // The receipt's customer `numero` and its transport data into the boxes (`leggedoc`); the
    // bar is put on the customer when the window shows.
    void mostraricevuta(long numero, const amb::records::RecCliente& cliente,
                        const amb::archives::ReceiptRows& doc);

private:
    void Form_Load();
    void Form_Activate();
    void bottone_Click(int index);

    Program& program_;
    // The bar still to be put on the customer of the receipt opened: the customers' index is
    // searched only when the window shows, as an opening that never shows it needs no place.
    bool barraDaPorre_ = false;
};

} // namespace ambrfe
