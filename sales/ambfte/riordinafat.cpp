// The reorder of the invoice archives, by the shared invoice reorder (a failure at any step
// leaves the archives and their count as they were). It is refused while another program of
// the suite has a window open, since that program may hold the archives.

#include "sales/ambfte/ambfte.h"

#include "common/archives/invoice_reorder.h"
#include "common/docedit/invoice_register.h"
#include "platform/forms/application.h"
#include "platform/vb/error.h"
#include "sales/ambfte/program.h"

namespace ambfte {

using amb::records::CounterSlot;
using amb::records::RecFattura;
using forms::MsgIcon;
using forms::MsgStyle;

namespace {

const char* const domande[3] = {"Confermi il riordino per numero di fattura?",
                                "Confermi il riordino per data di registrazione?",
                                "Confermi il riordino per protocollo?"};

} // namespace

std::string Ambfte::chiaveRiordino(const RecFattura& fattura, int ordine, long numero)
{
    return amb::archives::chiaveRiordino(fattura, ordine, numero);
}

void Ambfte::erroreRiordino(int fase, const vb::Err& err)
{
    app().setMousePointer(forms::MousePointer::Default);
    app().msgBox(amb::docedit::messaggioRiordino(fase, err), MsgStyle::OkOnly | MsgIcon::Critical,
                 "Attenzione");
    srt.setVisible(false);
    mostracomandi();
    Label3.setVisible(true);
}

void Ambfte::riordinafat(int ordine)
{
    comandi_.avviaRiordino();
    InvoiceFiles& f = program_.files();
    amb::docedit::riordinaRegistro(
        app(), program_.forWork(), program_.install(), program_.codazienda,
        {"ambrelo.fte", "ambrelo.f2e", CounterSlot::FattureEmesse,
         amb::archives::SecondReset::Inizializzaest},
        ordine, domande[ordine],
        {srt, f.tot,
         [this] {
             leggicontatore();
             return contatore_.count;
         },
         [this] { elencafatture(); },
         [this] {
             mostracomandi();
             Label3.setVisible(true);
         },
         [&f] { f.closeInvoices(); },
         [&f, this] { f.openInvoices(program_.install(), program_.codazienda); },
         [this](int fase, const vb::Err& err) { erroreRiordino(fase, err); }});
}

} // namespace ambfte
