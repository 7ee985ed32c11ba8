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
using amb::records::RecFattura;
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
    bottone[5].setVisible(false);
    bottone[6].setVisible(false);
    Label3.setVisible(false);
    Label3.setCaption("Inserisci");
    auto fine = [this] {
        srt.setVisible(false);
        mostracomandi();
        app().setMousePointer(forms::MousePointer::Default);
    };
    if (!amb::docedit::riordinoConsentito(app(), program_.host())) {
        fine();
        return;
    }
    leggicontatore();
    const long n = contatore_.count;
    const char* domanda = tipo == 1 ? "Confermi il riordino per data di registrazione?"
                                    : "Confermi il riordino per protocollo?";
    if (app().msgBox(domanda, MsgStyle::YesNo | MsgIcon::Question, "Riordino archivio") !=
        forms::MsgResult::Yes) {
        caricaelencoftr();
        fine();
        return;
    }
    ReceivedFiles& f = program_.files();
    const amb::archives::InvoiceReorder reorder{program_.companyFile("ambrelo.ftr"),
                                                program_.companyFile("ambrelo.f2r"),
                                                program_.companyFile("ambrelo.$$$"),
                                                program_.companyFile("ambrelo.$2$"),
                                                CounterSlot::FattureRicevute,
                                                [tipo](const RecFattura& fattura, long numero) {
                                                    return amb::archives::chiaveRiordino(
                                                        fattura, tipo, numero);
                                                },
                                                amb::archives::SecondReset::Pulisciestr};
    if (!amb::docedit::eseguiriordino(
            app(), srt, f.tot, reorder, n, [&f] { f.closeInvoices(); },
            [&f, this] { f.openInvoices(program_.install(), program_.codazienda); },
            [this](int fase, const vb::Err& err) { erroreRiordino(fase, err); }))
        return;
    leggicontatore();
    caricaelencoftr();
    fine();
}

} // namespace ambftr
