#pragma once
// The return rows form `amborca` ("Evasione ordine - generazione DDT e movimento di
// magazzino"): the DDT rows form over the entry rows the choice handed over, with the return
// header `amborcc` as the DDT's header. "Conferma" writes the returned quantities on the
// entry rows (entries fulfilled when nothing is held any more) together with the stock issue
// and the DDT, leaving out a row another desk returned or changed since it was listed; the
// articles' ordered and committed quantities stay as they are, since the entry raised
// neither. "DDT da fatturare" ticked makes the issue a sale (kind 1, the net price) and the
// DDT one to invoice; unticked, kind 0 and value 0. "Annulla" writes nothing.

#include "common/docheader/fulfilment_windows.h"

namespace amblav {

class Program;

class Amborca : public amb::docheader::RigheEvasione
{
public:
    explicit Amborca(Program& program);

    forms::CheckBox fatturare{
        *this, "fatturare", {10200, 6780, 4500, 300}, nullptr, "DDT da fatturare"};

private:
    // False when an entry cannot be read (said): nothing is confirmed.
    bool prepara(amb::fulfilment::Conferma& c);

    Program& program_;
};

} // namespace amblav
