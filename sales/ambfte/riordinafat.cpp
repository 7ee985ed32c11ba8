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
    for (int i = 5; i <= 7; ++i)
        bottone[i].setVisible(false);
    Label3.setVisible(false);
    Label3.setCaption("Inserisci");
    auto fine = [this] {
        srt.setVisible(false);
        mostracomandi();
        Label3.setVisible(true);
        app().setMousePointer(forms::MousePointer::Default);
    };
    if (!amb::docedit::riordinoConsentito(app(), program_.host())) {
        fine();
        return;
    }
    InvoiceFiles& f = program_.files();
    leggicontatore();
    const long n = contatore_.count;
    if (app().msgBox(domande[ordine], MsgStyle::YesNo | MsgIcon::Question, "Riordino archivio") !=
        forms::MsgResult::Yes) {
        elencafatture();
        fine();
        return;
    }
    const amb::archives::InvoiceReorder reorder{program_.companyFile("ambrelo.fte"),
                                                program_.companyFile("ambrelo.f2e"),
                                                program_.companyFile("ambrelo.$$$"),
                                                program_.companyFile("ambrelo.$2$"),
                                                CounterSlot::FattureEmesse,
                                                [ordine](const RecFattura& fattura, long numero) {
                                                    return chiaveRiordino(fattura, ordine, numero);
                                                },
                                                amb::archives::SecondReset::Inizializzaest};
    if (!amb::docedit::eseguiriordino(
            app(), srt, f.tot, reorder, n, [&f] { f.closeInvoices(); },
            [&f, this] { f.openInvoices(program_.install(), program_.codazienda); },
            [this](int fase, const vb::Err& err) { erroreRiordino(fase, err); }))
        return;
    leggicontatore();
    elencafatture();
    fine();
}

} // namespace ambfte
