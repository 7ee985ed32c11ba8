/*
 * Ties the two windows of a fulfilment that issues goods with a DDT to the program around them.
 * The header proposes a new DDT and, when confirmed, hides itself and hands the customer number to
 * the choice of rows. The rows form holds no copy of the transport data: its overrides fetch the
 * header through a callback at each call, so they see what its boxes hold at that moment.
 */
#include "common/docheader/fulfilment_windows.h"

#include "common/ambsel/ambsel.h"
#include "common/docedit/window_behaviour.h"
#include "common/fulfilment/order_choice.h"

namespace amb::docheader {

TestataEvasione::TestataEvasione(forms::Application& app, const HeaderContext& context,
                                 const TestiTestata& testi, PezziTestata pezzi)
    : DdtHeader(app, context, "amborcc", codiceTestataEvasione, testiSpedizione),
      pezzi_(std::move(pezzi))
{
    setCaption(testi.caption);
    bottone[0].setVisible(false);
    bottone[1].setCaption(testi.conferma);
    fuocoSulNome_ = true;
    bottone.Click = [this](int i) { bottone_Click(i); };
    // The close box abandons the fulfilment: nothing was written.
    docedit::closeBoxGoesBack(*this, [this] { pezzi_.registro(); });
}

// Only installs the handlers; the work runs when the form loads or activates. Both arguments are
// captured by reference, so they must outlive this form.
void TestataEvasione::attivazioneprima(int16_t& codicechiamante, int& primaattivazione)
{
    Load = [this] {
        centre();
        xsfondo.move(0, 0, width() - 60, 8550);
        caricalistetrasporto();
    };
    Activate = [this, &codicechiamante, &primaattivazione] {
        if (ritornoDaLista(codicechiamante))
            return;
        if (primaattivazione != 0)
            return;
        // Set before the proposal, so a later activation keeps what was typed until the flag is
        // put back to 0.
        primaattivazione = 1;
        proponiddt();
        primocliente({&Combo1, &Combo2, &Combo3, &Combo4[0], &Combo4[1]});
    };
}

void TestataEvasione::bottone_Click(int index)
{
    if (index != 1 || !contropartevalida())
        return;
    hide();
    pezzi_.scelta(numerocliente_);
}

std::function<bool(fulfilment::SceltaRighe& scelta, long blocco)>
spedizioneaggiornata(DdtHeader& testata, vb::Archive<records::RecRigaOrd>& arc)
{
    return [&testata, &arc](fulfilment::SceltaRighe& scelta, long blocco) {
        // Without the tick the archive is not read and the answer is true.
        return scelta.aggiorna.value() != forms::CheckBox::Checked ||
               spedizionedadocumento(testata, arc, blocco).has_value();
    };
}

RigheEvasione::RigheEvasione(fulfilment::ContestoRigheDdt context,
                             fulfilment::ImpostaRigheDdt setup, PezziRighe pezzi)
    : RigheDdt(std::move(context), std::move(setup)), pezzi_(std::move(pezzi))
{
}

fulfilment::DatiTrasporto RigheEvasione::trasporto() const
{
    return datitrasporto(pezzi_.testata(), static_cast<int16_t>(pezzi_.cliente));
}

report::DatiDdt RigheEvasione::testata(const std::array<std::string, 21>& intestazione) const
{
    return datiddt(pezzi_.testata(), intestazione);
}

bool RigheEvasione::preparaconferma(fulfilment::Conferma& c)
{
    // An empty hook counts as consent.
    return !pezzi_.prepara || pezzi_.prepara(c);
}

void RigheEvasione::confermato()
{
    if (pezzi_.confermato)
        pezzi_.confermato();
}

std::string RigheEvasione::numeroDdt() const
{
    return pezzi_.testata().Text3[0].text();
}

void RigheEvasione::scrivipeso(const std::string& peso)
{
    pezzi_.testata().Text3[3].setText(peso);
}

} // namespace amb::docheader
