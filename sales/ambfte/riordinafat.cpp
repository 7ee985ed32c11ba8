// The reorder of the invoice archives. The reordered archives are written into work files
// beside the originals and put in their place only when both are complete, so that a failure
// at any step leaves the archives and their count as they were; the count goes into the
// counters record last. It is refused while another program of the suite has a window open,
// since that program may hold the archives.

#include "sales/ambfte/ambfte.h"

#include "platform/forms/application.h"
#include "platform/vb/archive.h"
#include "platform/vb/error.h"
#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "sales/ambfte/program.h"

#include <cmath>

namespace ambfte {

using amb::records::CounterSlot;
using amb::records::RecFattura;
using amb::records::RecFattura2;
using forms::MsgIcon;
using forms::MsgStyle;

namespace {

const char* const domande[3] = {"Confermi il riordino per numero di fattura?",
                                "Confermi il riordino per data di registrazione?",
                                "Confermi il riordino per protocollo?"};

const char* const fasi[4] = {
    " durante la procedura di caricamento in memoria del dati da riordinare.",
    " durante la procedura di duplicazione del file indici.",
    " durante la procedura di apertura del file indici.",
    " durante la procedura di salvataggio dei dati riordinati.",
};

constexpr const char* causa =
    " Probabilmente qualche applicazione non è stata chiusa correttamente oppure qualche "
    "computer della rete sta utilizzando Ambrelo. Verificate ed eventualmente riavviate Windows.";

// A number as decimal text, zero-padded and cut to its last ten characters.
std::string dieciCifre(double v)
{
    return vb::right(vb::zeroPad(vb::trim(vb::str(v)), 10), 10);
}

} // namespace

std::string Ambfte::chiaveRiordino(const RecFattura& fattura, int ordine, long numero)
{
    std::string key;
    if (ordine == 0)
        key = dieciCifre(vb::val(fattura.numero));
    else if (ordine == 1)
        key = vb::padRight(vb::left(fattura.dataregistrazione, 8), 8) + "  ";
    else
        key = dieciCifre(fattura.protocollo);
    return key + vb::zeroPad(numero, 7);
}

void Ambfte::erroreRiordino(int fase, const vb::Err& err)
{
    app().setMousePointer(forms::MousePointer::Default);
    app().msgBox("Si è verificato l'errore " + std::to_string(err.number()) + fasi[fase - 1] + causa,
                 MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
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
    const std::vector<std::string> altri = program_.host().otherProgramWindows();
    if (!altri.empty()) {
        app().msgBox("Chiudere gli altri programmi di Ambrelo prima del riordino",
                     MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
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
    app().setMousePointer(forms::MousePointer::Hourglass);
    srt.setMin(1);
    srt.setMax(static_cast<int>(n < 1 ? 1 : n));
    srt.setVisible(true);

    // First pass: the sort entries of the live invoices.
    vb::Err& err = f.err;
    err.clear();
    List1.clear();
    long annullate = 0;
    for (long i = 1; i <= n; ++i) {
        const RecFattura a = f.fte.get(i);
        srt.setValue(static_cast<int>(i));
        app().doEvents();
        if (a.eliminata == 1)
            ++annullate;
        else
            List1.addItem(chiaveRiordino(a, ordine, i));
    }
    const long nuovo = n - annullate;
    if (err)
        return erroreRiordino(1, err);

    // The copies of the archives as they are, kept in the folder.
    const std::string fte = program_.companyFile("ambrelo.fte");
    const std::string f2e = program_.companyFile("ambrelo.f2e");
    const std::string copia1 = program_.companyFile("ambrelo.$$$");
    const std::string copia2 = program_.companyFile("ambrelo.$2$");
    const std::string nuovo1 = program_.companyFile("ambrelo.n$$");
    const std::string nuovo2 = program_.companyFile("ambrelo.n2$");
    vb::Err e;
    if (!vb::copyFile(e, fte, copia1) || !vb::copyFile(e, f2e, copia2) ||
        !vb::copyFile(e, fte, nuovo1) || !vb::copyFile(e, f2e, nuovo2))
        return erroreRiordino(2, e);

    vb::Archive<RecFattura> vecchi1(e);
    vb::Archive<RecFattura2> vecchi2(e);
    vb::Archive<RecFattura> scritti1(e);
    vb::Archive<RecFattura2> scritti2(e);
    if (!vecchi1.open(copia1) || !vecchi2.open(copia2) || !scritti1.open(nuovo1) ||
        !scritti2.open(nuovo2))
        return erroreRiordino(3, e);

    // Rewrite into the work files; the archives themselves are not touched yet.
    bool ok = true;
    for (long i = 1; i <= nuovo && ok; ++i) {
        srt.setValue(static_cast<int>(i));
        app().doEvents();
        const long r = static_cast<long>(vb::val(vb::right(List1.list(static_cast<int>(i - 1)), 7)));
        const RecFattura a = vecchi1.get(r);
        RecFattura2 b = vecchi2.get(r);
        amb::records::inizializzaest(b);
        ok = scritti1.put(i, a) && scritti2.put(i, b);
    }
    vecchi1.close();
    vecchi2.close();
    scritti1.close();
    scritti2.close();
    if (!ok || e) {
        // The work files are made anew by the next reorder, so a failed removal is let go.
        vb::Err ignored;
        (void)vb::deleteFile(ignored, nuovo1);
        (void)vb::deleteFile(ignored, nuovo2);
        ignored.clear();
        return erroreRiordino(4, e);
    }

    // Both complete: in they go, the archives are opened again shared, and the count last.
    f.closeInvoices();
    // The copy replaces each archive whole (through a file renamed over it), so a failure
    // leaves that archive as it was.
    bool renamed = vb::copyFile(e, nuovo1, fte);
    std::string notRestored;
    if (renamed && !vb::copyFile(e, nuovo2, f2e)) {
        // The headers went in but their second records did not: the headers go back.
        vb::Err restore;
        if (!vb::copyFile(restore, copia1, fte))
            notRestored = "Le fatture non sono state riordinate e il ripristino non è riuscito: "
                          "controllare il file " +
                          fte + " (" + restore.description() + ")";
        renamed = false;
    }
    f.openInvoices(program_.install(), program_.codazienda);
    vb::Err ignored;
    (void)vb::deleteFile(ignored, nuovo1);
    (void)vb::deleteFile(ignored, nuovo2);
    ignored.clear(); // made anew by the next reorder
    if (!renamed) {
        erroreRiordino(4, e);
        if (!notRestored.empty())
            app().msgBox(notRestored, MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        return;
    }
    const bool counted = f.tot.update(CounterSlot::FattureEmesse, [&](amb::records::RecContatore& c) {
        c.count = static_cast<int16_t>(nuovo);
        return true;
    });
    if (!counted)
        return erroreRiordino(4, f.tot.err());
    leggicontatore();
    elencafatture();
    fine();
}

} // namespace ambfte
