/*
 * Creates a new deposit from the typed rows and the boxes of the hidden header `amborcx`, then
 * handles its DDT. The confirmation stores the deposit first; only then may the DDT be registered,
 * printed and turned into a PDF, all with the key the creation returned. The outcome decides
 * whether the window closes. `stampato` carries the result of each copy back to the print loop.
 */
#include "purchases/ambdep/amborcs.h"

#include "common/docheader/doc_header.h"
#include "common/fulfilment/ddt_rows.h"
#include "platform/forms/application.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "purchases/ambdep/ambdep.h"
#include "purchases/ambdep/amborcx.h"
#include "purchases/ambdep/program.h"

namespace ambdep {

using amb::fulfilment::Esito;
using forms::MsgIcon;
using forms::MsgResult;
using forms::MsgStyle;

Amborcs::Amborcs(Program& program)
    : NuovaCustodia(programmaDeposito(program), finestreDeposito, finestreDi(program),
                    "Creazione nuovo deposito"),
      program_(program)
{
    // The DDT layout is read once per load and serves each copy printed from this window.
    Load = [this] {
        caricatabelle();
        griglia_ = amb::report::leggelayout(program_.install(), program_.codiceazienda,
                                            amb::report::tipoDdt);
    };
}

// Relies on the header's confirmation having set `program_.codcliente` and left `amborcx` loaded.
amb::archives::DocumentoCustodia Amborcs::deposito() const
{
    const Amborcx& h = program_.amborcx();
    amb::archives::DocumentoCustodia d;
    amb::docheader::intestazioneordine(d.documento, h);
    d.documento.condizioni = h.condizioni(sceltaprezzo());
    inrighe(d.documento);
    d.documento.cliente = program_.codcliente;
    // A box holding "128 " gives the reference "DDT 128".
    d.riferimento = "DDT " + vb::trim(h.Text3[6].text());
    return d;
}

Esito Amborcs::crea()
{
    const double chiave = adesso();
    auto a = archivi();
    app().setMousePointer(forms::MousePointer::Hourglass);
    const amb::archives::EsitoCustodia e =
        amb::archives::nuovodocumentocustodia(a, variante, deposito(), articoli(), chiave);
    app().setMousePointer(forms::MousePointer::Default);
    if (!e) {
        // Nothing was written: the rows stay as typed, so the person can try again, under the
        // first free number when another document took the one proposed.
        if (e.numeroUsato)
            program_.amborcx().Text3[0].setText(std::to_string(e.numeroUsato->proposed));
        app().msgBox(e.messaggio, MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        program_.err().dismiss("said by the message, naming the file");
        return Esito::ScritturaFallita;
    }
    // Set before the DDT question, because the deposit is already stored whatever becomes of its
    // DDT.
    program_.aggiornaelenco = 1;
    // The returned key is used from here on, so the deposit and its DDT share one key.
    program_.dataoraregistrazione = e.chiave;
    if (app().msgBox("Stampare il documento di trasporto?", MsgStyle::YesNo | MsgIcon::Question,
                     "Gestione c/deposito") != MsgResult::Yes)
        return Esito::Fatto;
    // Has to start at 0: a refused copy leaves the value alone, and an old 1 would then ask for
    // another copy and offer a PDF.
    stampato = 0;
    if (!registraddtdeposito(e.chiave)) {
        program_.err().dismiss("the DDT's print says its own failure, naming the file");
        return Esito::Interrotta;
    }
    // The print file is this DDT's from its copies to the end of its PDF.
    amb::report::TurnoStampa turno(app(), program_.install());
    do
        stampaddtdeposito(turno);
    while (stampato == 1 && app().msgBox("Stampa altra copia?", MsgStyle::YesNo | MsgIcon::Question,
                                         "Stampa documento di trasporto") == MsgResult::Yes);
    // The last value decides. A copy printed and the next refused leaves 1, so the PDF is still
    // offered; a copy printed and the next failed gives 0, and it is not.
    if (stampato == 1)
        amb::fulfilment::generapdfddt(app(), program_.install(), program_.runProgram,
                                      program_.codiceazienda, program_.amborcx().Text3[6].text(),
                                      postael().value() == forms::CheckBox::Checked,
                                      bufcliente_.email);
    return Esito::Fatto;
}

// Returns false when no DDT was registered; `crea` then ends as `Interrotta` and prints nothing.
bool Amborcs::registraddtdeposito(double chiave)
{
    auto& f = program_.files();
    amb::fulfilment::ArchiviEvasione a{f.tot, f.art, f.mag, f.bol, [this](const std::string& n) {
                                           return program_.companyFile(n);
                                       }};
    // Not to be invoiced; the goods left the stock with the deposit's unloads.
    return amb::fulfilment::registraddt(app(), a, righe.righe, program_.amborcx().datitrasporto(),
                                        chiave, true, 0)
        .has_value();
}

void Amborcs::stampaddtdeposito(amb::report::TurnoStampa& turno)
{
    amb::report::DatiDdt d = program_.amborcx().datiddt(tabelle().intestazioneazienda);
    // Element 0 is skipped: the printed rows are elements 1 to `righeDdt`, so the vector must hold
    // at least `righeDdt` + 1 elements.
    d.righe.assign(righe.righe.begin() + 1, righe.righe.begin() + 1 + amb::report::righeDdt);
    const amb::fulfilment::CopiaDdt copia = amb::fulfilment::stampacopiaddt(
        app(), program_.install(), turno, program_.settings(), d, tabelle().tracciato, griglia_);
    if (copia != amb::fulfilment::CopiaDdt::Rifiutata)
        stampato = copia == amb::fulfilment::CopiaDdt::Stampata ? 1 : 0;
}

// Closes on `Interrotta` too, since the deposit is stored by then and confirming the same rows
// again would ask for a second one.
void Amborcs::conferma()
{
    if (crea() != Esito::ScritturaFallita)
        chiudi();
}

} // namespace ambdep
