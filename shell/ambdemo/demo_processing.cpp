/*
 * Stores two documents for goods that customers sent in for work, dated relative to the given day.
 * The archives are opened once and handed as a set to the writer of custody documents, which is
 * called with the processing variant. For each table entry the customer record supplies the
 * address lines and payment, and the article records supply the row texts. The first failure is
 * returned at once, and an entry stored before it remains.
 */
#include "shell/ambdemo/demo_processing.h"

#include "common/archives/counters_file.h"
#include "common/archives/custody_documents.h"
#include "common/records/article.h"
#include "common/records/customer.h"
#include "platform/vb/archive.h"
#include "platform/vb/strings.h"
#include "shell/ambdemo/demo_dates.h"
#include "shell/ambdemo/demo_failures.h"

#include <array>

namespace ambdemo {

namespace {

// Either an article with its quantity or a line of text. A row with neither, as {} gives, is
// skipped.
struct DemoEntryRow
{
    long articolo; // 0: a text row
    double quantita;
    const char* descrizione; // of a text row
};

struct DemoEntry
{
    int16_t cliente;
    const char* descrizione;
    const char* ddtCliente; // the customer's DDT, the third reference line
    int giorniFa;           // registered this many days before today
    // Expected back this many days before today (after it when below 0): overdue on any day
    // but 1 January, never before the registration.
    int giorniResa;
    std::array<DemoEntryRow, 2> righe;
};

// In the second entry -22 puts the return 22 days after today, 25 days after a registration 3 days
// back.
constexpr std::array<DemoEntry, 2> entries{{
    {1,
     "Revisione trapani",
     "DDT 145 del cliente",
     20,
     5,
     {{{3, 2, nullptr}, {0, 0, "Sostituzione spazzole e mandrino"}}}},
    {2, "Revisione attrezzature", "DDT 88", 3, -22, {{{4, 1, nullptr}, {}}}},
}};

} // namespace

std::optional<std::string> addDemoProcessing(const vb::Installation& install, int company,
                                             const vb::Date& today)
{
    auto path = [&](const std::string& name) { return install.companyFile(company, name); };
    vb::Err err;
    amb::archives::CountersFile tot(err);
    vb::Archive<amb::records::RecRigaOrd> lav(err);
    vb::Archive<amb::records::RecMovMag> mag(err);
    vb::Archive<amb::records::RecArticolo> art(err);
    vb::Archive<amb::records::RecCliente> cli(err);
    for (auto [ok, name] : {std::pair{tot.open(path("ambrelo.tot")), "ambrelo.tot"},
                            std::pair{lav.open(path("ambrelo.lav")), "ambrelo.lav"},
                            std::pair{mag.open(path("ambrelo.mag")), "ambrelo.mag"},
                            std::pair{art.open(path("ambrelo.art")), "ambrelo.art"},
                            std::pair{cli.open(path("ambrelo.cli")), "ambrelo.cli"}})
        if (!ok)
            return cannotWrite(err, path(name));
    amb::archives::ArchiviCustodia a{tot, lav, mag, art, path};
    // Read once for both entries, as no article is added here.
    const long articoli = tot.read(amb::records::CounterSlot::Articoli).count;
    for (const DemoEntry& d : entries) {
        amb::records::RecCliente c;
        if (auto failure = readDemoRecord(cli, d.cliente, c))
            return failure;
        const vb::Date registered = demoDay(today, d.giorniFa);
        amb::archives::DocumentoCustodia doc;
        amb::archives::Ordine& o = doc.documento;
        // The number the new-entry header proposes: the last one + 1.
        o.numero =
            std::to_string(tot.read(amb::records::CounterSlot::ContiLavorazione).lastNumber + 1);
        o.data = registered.ymd();
        const vb::Date back = demoDay(today, d.giorniResa);
        // The later of the two days is taken, so the return cannot precede the registration: with
        // 20 and 5 days back, it is the day 5 days back.
        o.dataevasione = (back.serial() < registered.serial() ? registered : back).ymd();
        o.cliente = d.cliente;
        o.testi = {{{d.descrizione, "", d.ddtCliente},
                    {c.nomesec1, c.nomesec2, c.indirizzosec},
                    {c.capsec, c.cittasec, ""},
                    {c.vettore1, c.vettore2, c.vettore3}}};
        // Shifted from counting from 1 to counting from 0; a customer with no payment set gives
        // -1.
        o.condizioni.pagamento = c.pagamento > 0 ? c.pagamento - 1 : -1;
        int r = 0;
        for (const DemoEntryRow& q : d.righe) {
            if (q.articolo < 1 && q.descrizione == nullptr)
                continue;
            // Incremented before use, so the first row is 1 and place 0 stays unused.
            amb::archives::RigaOrdine& row = o.righe[static_cast<size_t>(++r)];
            if (q.articolo >= 1) {
                amb::records::RecArticolo x;
                if (auto failure = readDemoRecord(art, q.articolo, x))
                    return failure;
                row.articolo = static_cast<int16_t>(q.articolo);
                // Description, unit and quantity are all that is taken over; unlike a quote's row,
                // this one gets no price, discount or VAT code.
                row.descrizione = vb::trim(x.descrizione);
                row.um = vb::trim(x.um);
                row.quantita = q.quantita;
            } else {
                row.descrizione = q.descrizione;
            }
        }
        // Cut to 12 characters: "DDT 145 del cliente" becomes "n.DDT 145 de", while "n.DDT 88"
        // fits whole.
        doc.riferimento = vb::left("n." + std::string(d.ddtCliente), 12);
        // The stock movements carry the registration day, the same as the document.
        doc.datamovimenti = registered.ymd();
        const auto e = amb::archives::nuovodocumentocustodia(
            a, amb::archives::varianteLavorazione, doc, articoli,
            vb::dateTimeSerial(registered, vb::TimeOfDay{9, 30, 0}));
        if (!e)
            return e.messaggio;
    }
    return std::nullopt;
}

} // namespace ambdemo
