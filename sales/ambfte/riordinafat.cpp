// The reorder of the invoice archives. Each archive is read once and reordered in memory; the
// reordered archives are put in place (each through a work file renamed over it) only when
// both are complete, and the headers go back when the second records cannot follow, so that a
// failure at any step leaves the archives and their count as they were; the count goes into
// the counters record last. It is refused while another program of the suite has a window open,
// since that program may hold the archives.

#include "sales/ambfte/ambfte.h"

#include "common/docedit/invoice_register.h"
#include "platform/forms/application.h"
#include "platform/vb/archive.h"
#include "platform/vb/error.h"
#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/records.h"
#include "platform/vb/strings.h"
#include "sales/ambfte/program.h"

#include <cmath>
#include <string_view>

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

// A number as decimal text, zero-padded and cut to its last ten characters.
std::string dieciCifre(double v)
{
    return vb::right(vb::zeroPad(vb::trim(vb::str(v)), 10), 10);
}

// Record n's bytes in an archive's bytes: empty when it lies wholly past the end, cut short
// when the file ends inside it.
template <class R> std::string_view recordBytes(std::string_view file, long n)
{
    const size_t at = static_cast<size_t>(n - 1) * static_cast<size_t>(R::length);
    return at < file.size() ? file.substr(at, static_cast<size_t>(R::length)) : std::string_view();
}

// The bytes Archive::get and then put give record n: a whole record its bytes as they are (the
// codec gives any bytes back unchanged), one cut short or past the end as the codec completes
// it.
template <class R> std::string storedBytes(std::string_view file, long n)
{
    const std::string_view bytes = recordBytes<R>(file, n);
    if (bytes.size() == static_cast<size_t>(R::length))
        return std::string(bytes);
    return vb::encodeRecord(bytes.empty() ? R{} : vb::decodeRecord<R>(bytes));
}

// The same for a second record, its extra fields initialised where they were not.
std::string initialisedSecond(std::string_view file, long n)
{
    const std::string_view bytes = recordBytes<RecFattura2>(file, n);
    RecFattura2 b;
    vb::decodeMembers<RecFattura2, &RecFattura2::marcatore>(bytes, b);
    if (b.marcatore == amb::records::marcatoreFattura2)
        return storedBytes<RecFattura2>(file, n);
    b = bytes.empty() ? RecFattura2{} : vb::decodeRecord<RecFattura2>(bytes);
    amb::records::inizializzaest(b);
    return vb::encodeRecord(b);
}

// Writes a record's bytes as record n of an archive's bytes, extending them as the file would.
template <class R> void putRecord(std::string& file, long n, const std::string& bytes)
{
    const size_t at = static_cast<size_t>(n - 1) * static_cast<size_t>(R::length);
    if (file.size() < at + bytes.size())
        file.resize(at + bytes.size(), '\0');
    file.replace(at, bytes.size(), bytes);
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
    app().setMousePointer(forms::MousePointer::Hourglass);
    srt.setMin(1);
    srt.setMax(static_cast<int>(n < 1 ? 1 : n));
    srt.setVisible(true);

    // Each archive read once, whole: its records are sorted and rewritten in memory.
    const std::string fte = program_.companyFile("ambrelo.fte");
    const std::string f2e = program_.companyFile("ambrelo.f2e");
    vb::Err e;
    const std::string vecchi1 = vb::readFile(e, fte);
    if (e)
        return erroreRiordino(1, e);
    const std::string vecchi2 = vb::readFile(e, f2e);
    if (e)
        return erroreRiordino(2, e);

    // First pass: the sort entries of the live invoices.
    List1.clear();
    long annullate = 0;
    RecFattura a;
    for (long i = 1; i <= n; ++i) {
        const std::string_view bytes = recordBytes<RecFattura>(vecchi1, i);
        if (bytes.empty())
            a = RecFattura{};
        else
            vb::decodeMembers<RecFattura, &RecFattura::numero, &RecFattura::dataregistrazione,
                              &RecFattura::protocollo, &RecFattura::eliminata>(bytes, a);
        srt.setValue(static_cast<int>(i));
        app().doEvents();
        if (a.eliminata == 1)
            ++annullate;
        else
            List1.addItem(chiaveRiordino(a, ordine, i));
    }
    const long nuovo = n - annullate;

    // The copies of the archives as they are, kept in the folder.
    const std::string copia1 = program_.companyFile("ambrelo.$$$");
    const std::string copia2 = program_.companyFile("ambrelo.$2$");
    if (!vb::writeFile(e, copia1, vecchi1) || !vb::writeFile(e, copia2, vecchi2))
        return erroreRiordino(2, e);

    // The reordered archives: records 1 .. nuovo in key order over the archives as they are
    // (what lies past them stays), the second records initialised where they were not.
    std::string scritti1 = vecchi1;
    std::string scritti2 = vecchi2;
    for (long i = 1; i <= nuovo; ++i) {
        srt.setValue(static_cast<int>(i));
        app().doEvents();
        const long r = static_cast<long>(vb::val(vb::right(List1.list(static_cast<int>(i - 1)), 7)));
        putRecord<RecFattura>(scritti1, i, storedBytes<RecFattura>(vecchi1, r));
        putRecord<RecFattura2>(scritti2, i, initialisedSecond(vecchi2, r));
    }

    // Both complete: in they go, the archives are opened again shared, and the count last.
    f.closeInvoices();
    // Each archive is replaced whole (through a file renamed over it), so a failure leaves
    // that archive as it was.
    bool renamed = vb::writeFile(e, fte, scritti1);
    std::string notRestored;
    if (renamed && !vb::writeFile(e, f2e, scritti2)) {
        // The headers went in but their second records did not: the headers go back.
        vb::Err restore;
        if (!vb::writeFile(restore, fte, vecchi1))
            notRestored = "Le fatture non sono state riordinate e il ripristino non è riuscito: "
                          "controllare il file " +
                          fte + " (" + restore.description() + ")";
        renamed = false;
    }
    f.openInvoices(program_.install(), program_.codazienda);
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
