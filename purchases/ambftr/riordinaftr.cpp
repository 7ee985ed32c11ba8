// The reorder of the received-invoice archives by the shared invoice reorder: a failure at any
// step leaves the archives and their count as they were. It is refused while another program
// of the suite has a window open, since that program may hold the archives.

#include "purchases/ambftr/ambftr.h"

#include "common/archives/invoice_reorder.h"
#include "common/docedit/invoice_register.h"
#include "platform/forms/application.h"
#include "purchases/ambftr/program.h"

namespace ambftr {

using amb::records::CounterSlot;
using forms::MsgIcon;
using forms::MsgStyle;

void Ambftr::erroreRiordino(int fase, const vb::Err& err)
{
    app().setMousePointer(forms::MousePointer::Default);
    srt.setVisible(false);
    mostracomandi();
    app().msgBox(amb::docedit::messaggioRiordino(fase, err), MsgStyle::OkOnly | MsgIcon::Critical,
                 "Attenzione");
}

void Ambftr::riordinaftr(int tipo)
{
    comandi_.avviaRiordino();
    ReceivedFiles& f = program_.files();
    const char* domanda = tipo == 1 ? "Confermi il riordino per data di registrazione?"
                                    : "Confermi il riordino per protocollo?";
    amb::docedit::riordinaRegistro(
        app(), program_.forWork(), program_.install(), program_.codazienda,
        {"ambrelo.ftr", "ambrelo.f2r", CounterSlot::FattureRicevute,
         amb::archives::SecondReset::Pulisciestr},
        tipo, domanda,
        {srt, f.tot,
         [this] {
             leggicontatore();
             return contatore_.count;
         },
         [this] { caricaelencoftr(); }, [this] { mostracomandi(); }, [&f] { f.closeInvoices(); },
         [&f, this] { f.openInvoices(program_.install(), program_.codazienda); },
         [this](int fase, const vb::Err& err) { erroreRiordino(fase, err); }});
}

} // namespace ambftr
