#pragma once
// The header window of the quote program's dialogs (new quote `ambprex`, stored quote
// `ambprem`, transport details `ambprec`): the shared document header over the program's
// archives, with the quote's texts.

#include "common/docheader/doc_header.h"

#include <string>

namespace ambpre {

class Program;

// What the program's header windows read: its archives, code tables and selection list.
amb::docheader::HeaderContext contestoPreventivo(Program& program);

class QuoteHeader : public amb::docheader::DocHeader
{
public:
    static constexpr int campiPreventivo = campiDocumento;

protected:
    QuoteHeader(Program& program, std::string name, int codiceLista);

    Program& program_;
};

} // namespace ambpre
