#pragma once
// The customer window `ambftem` of the receipt program: the shared document header over the
// program's archives, opened by the record editor to change the receipt's customer, browsed,
// searched or picked from the customer list (caller 8). Continue hands the chosen customer to
// the editor, which keeps the receipt as it stands and stores the customer at its save.

#include "common/docheader/doc_header.h"

namespace ambrfe {

class Program;

// The caller code of the customer list opened by this window.
inline constexpr int codiceAmbftem = 8;

class Ambftem : public amb::docheader::DocHeader
{
public:
    explicit Ambftem(Program& program);

private:
    void Form_Load();
    void Form_Activate();
    void bottone_Click(int index);

    Program& program_;
};

} // namespace ambrfe
