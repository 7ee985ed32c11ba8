#pragma once
// The header and the DDT rows form of a fulfilment that issues goods with a DDT to a customer
// (`amborcc`, `amborca`): the customer orders' fulfilment, the return of processed goods and
// the replenishment of deposits. Each program derives its two windows from these, giving its
// captions, its own activation and what its confirmation writes besides the stock issue; the
// choice of rows between them is fulfilment::SceltaProgramma.
//
//     Amborcc::Amborcc(Program& p)
//         : TestataEvasione(p.app(), HeaderContext::of(p), {"...", "Conferma"},
//                           {[&p] { p.main().show(); }, [&p](long c) { p.amborcr().apri(c); }}) {}
//     Amborca::Amborca(Program& p)
//         : RigheEvasione(ContestoRigheDdt::of(p), {"amborca", "...", "..."},
//                         {[&p]() -> DdtHeader& { return p.amborcc(); }, p.clientescelto,
//                          [&p] { p.main().show(); }}) {}

#include "common/docheader/transport_data.h"
#include "common/fulfilment/ddt_rows.h"
#include "common/fulfilment/order_choice.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace amb::docheader {

// The caller code of a fulfilment header for the selection list.
inline constexpr int codiceTestataEvasione = 53;

// The header's caption and the caption of its confirm.
struct TestiTestata
{
    std::string caption;
    std::string conferma;
};

// Where the header goes: back to the register (the close box), on to the choice of rows of
// the confirmed customer.
struct PezziTestata
{
    std::function<void()> registro;
    std::function<void(long cliente)> scelta;
};

// The fulfilment header: the customer and the DDT's transport data. Its confirm hands a
// customer that is not deleted to the choice of rows and hides itself (it stays loaded: the
// rows form, the DDT registration and the printout read its boxes).
class TestataEvasione : public DdtHeader
{
public:
    TestataEvasione(forms::Application& app, const HeaderContext& context,
                    const TestiTestata& testi, PezziTestata pezzi);

    void bottone_Click(int index);
    // The load (the transport lists, nothing chosen) and the activation of a header whose new
    // fulfilment starts at the first activation after the register's button
    // (`primaattivazione` 0, then 1): the DDT proposed, every list on its first entry, the
    // first customer shown. A pick of the selection list runs the name search.
    void attivazioneprima(int16_t& codicechiamante, int& primaattivazione);

protected:
    PezziTestata pezzi_;
};

// The first delivered row's document of a choice: with its "Aggiorna dati spedizione cliente"
// ticked the document's shipping data replace the destination and the carrier of `testata`
// (spedizionedadocumento over `arc`); false when they cannot be read (said).
std::function<bool(fulfilment::SceltaRighe& scelta, long blocco)>
spedizioneaggiornata(DdtHeader& testata, vb::Archive<records::RecRigaOrd>& arc);

// The header `caption` of a program whose choice of rows is `amborcr()`, going back to
// `registro`, confirming with "Conferma" and starting afresh at the first activation after the
// register's button (TestataEvasione::attivazioneprima).
template <class Program>
std::unique_ptr<TestataEvasione> testataevasione(Program& p, const std::string& caption,
                                                 forms::Form& registro)
{
    auto f = std::make_unique<TestataEvasione>(
        p.app(), HeaderContext::of(p), TestiTestata{caption, "Conferma"},
        PezziTestata{[&registro] { registro.show(); },
                     [&p](long cliente) { p.amborcr().apri(cliente); }});
    f->attivazioneprima(p.codicechiamante, p.primaattivazione);
    return f;
}

// What the rows form reads from the program: its header, the confirmed customer, the register
// it goes back to, what the confirmation writes besides the stock issue (none when empty) and
// what follows a confirmation that wrote.
struct PezziRighe
{
    std::function<DdtHeader&()> testata;
    const long& cliente;
    std::function<void()> registro;
    std::function<bool(fulfilment::Conferma&)> prepara; // false: said, nothing confirmed
    std::function<void()> confermato;

    // The hooks of a program whose header is `amborcc()` and whose customer `clientescelto`,
    // going back to `registro`; a confirmation that wrote empties the hand-over `consegne` and
    // has the register list again (`aggiornaelenco`).
    template <class Program> static PezziRighe of(Program& p, forms::Form& registro)
    {
        return {[&p]() -> DdtHeader& { return p.amborcc(); },
                p.clientescelto,
                [&registro] { registro.show(); },
                {},
                [&p] {
                    p.consegne.clear();
                    p.aggiornaelenco = 1;
                }};
    }
};

// The DDT rows form of a fulfilment whose DDT header is a TestataEvasione (or any DdtHeader).
class RigheEvasione : public fulfilment::RigheDdt
{
public:
    RigheEvasione(fulfilment::ContestoRigheDdt context, fulfilment::ImpostaRigheDdt setup,
                  PezziRighe pezzi);

protected:
    PezziRighe& pezzi() { return pezzi_; }

private:
    bool preparaconferma(fulfilment::Conferma& c) override;
    void confermato() override;
    fulfilment::DatiTrasporto trasporto() const override;
    report::DatiDdt testata(const std::array<std::string, 21>& intestazione) const override;
    std::string numeroDdt() const override;
    void scrivipeso(const std::string& peso) override;
    long clienteRighe() const override { return pezzi_.cliente; }
    void torna() override { pezzi_.registro(); }

    PezziRighe pezzi_;
};

} // namespace amb::docheader
