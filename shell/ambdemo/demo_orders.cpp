/*
 * Writes a fixed table of four customer orders into one company's files, dated back from the given
 * day. The files are opened first; then each table entry becomes an order built from its customer
 * and article records, is stored, and, depending on its state, is rewritten as fulfilled or passed
 * to the deletion writer. The first failure ends the run with its message, and orders stored
 * before it stay stored. The table refers to customers and articles by record number, so those
 * records have to be written beforehand.
 */
#include "shell/ambdemo/demo_orders.h"

#include "common/archives/counters_file.h"
#include "common/archives/order_archive.h"
#include "common/docedit/article_taking.h"
#include "common/docedit/order_lines.h"
#include "common/printing/settings.h"
#include "common/records/article.h"
#include "common/records/customer.h"
#include "platform/vb/archive.h"
#include "platform/vb/strings.h"
#include "shell/ambdemo/demo_dates.h"
#include "shell/ambdemo/demo_failures.h"

#include <array>
#include <vector>

namespace ambdemo {

namespace {

// An article row of an order: the article's record number, the quantity and the first discount.
struct DemoOrderRow
{
    long articolo;
    double quantita;
    int16_t sconto1;
};

// What follows the storing of an order: Aperto leaves it as written, Evaso rewrites it with its
// rows delivered, Eliminato passes it to eliminaordine.
enum class StatoOrdine { Aperto, Evaso, Eliminato };

struct DemoOrder
{
    int16_t cliente;
    const char* descrizione; // the references' first line, what the register shows
    std::array<DemoOrderRow, 3> righe; // article 0: no row
    const char* nota; // a text row after the article rows
    int giorniFa;     // ordered this many days before today, expected 15 days later
    StatoOrdine stato;
    bool impegnati = true; // the ordered goods are committed in the stock
};

constexpr std::array<DemoOrder, 4> orders{{
    {1,
     "Ordine materiale per cantiere",
     // The set of keys, an article with a barcode, brings its extended description along.
     {{{1, 20, 5}, {2, 4, 0}, {4, 2, 0}}},
     "Consegna in cantiere",
     2,
     StatoOrdine::Aperto},
    {2,
     "Rifornimento officina",
     {{{3, 2, 0}, {4, 1, 0}, {}}},
     "Consegnato con DDT",
     30,
     StatoOrdine::Evaso},
    {3,
     "Ordine annullato dal cliente",
     {{{5, 1, 0}, {6, 1, 0}, {}}},
     "Annullato per telefono",
     45,
     StatoOrdine::Eliminato},
    // A second open order, its goods not committed, for a second customer to fulfil.
    {4,
     "Ordine per ristrutturazione negozio",
     {{{3, 5, 0}, {5, 2, 10}, {}}},
     "Consegna al mattino",
     5,
     StatoOrdine::Aperto,
     false},
}};

} // namespace

std::optional<std::string> addDemoOrders(const vb::Installation& install, int company,
                                         const vb::Date& today)
{
    auto path = [&](const char* name) { return install.companyFile(company, name); };
    vb::Err err;
    amb::archives::CountersFile tot(err);
    vb::Archive<amb::records::RecRigaOrd> orc(err);
    vb::Archive<amb::records::RecArticolo> art(err);
    vb::Archive<amb::records::RecCliente> cli(err);
    vb::Archive<amb::records::RecDescrizione> prx(err);
    // The list is built before the loop starts, so all five opens are tried in this order; the
    // path reported is that of the first one that failed.
    for (auto [ok, name] : {std::pair{tot.open(path("ambrelo.tot")), "ambrelo.tot"},
                            std::pair{orc.open(path("ambrelo.orc")), "ambrelo.orc"},
                            std::pair{art.open(path("ambrelo.art")), "ambrelo.art"},
                            std::pair{cli.open(path("ambrelo.cli")), "ambrelo.cli"},
                            std::pair{prx.open(path("ambrelo.prx")), "ambrelo.prx"}})
        if (!ok)
            return cannotWrite(err, path(name));
    amb::printing::Settings settings(install, company);
    settings.caricaconfig();

    // The orders move the articles' quantities as the editors save them.
    const amb::archives::ArticoliOrdine articoli{
        art, tot.read(amb::records::CounterSlot::Articoli).count};
    for (const DemoOrder& d : orders) {
        amb::records::RecCliente c;
        if (auto failure = readDemoRecord(cli, d.cliente, c))
            return failure;
        const vb::Date ordered = demoDay(today, d.giorniFa);
        amb::archives::Ordine o;
        // The number the new-order header proposes: the last one + 1.
        o.numero =
            std::to_string(tot.read(amb::records::CounterSlot::OrdiniClienti).lastNumber + 1);
        o.data = ordered.ymd();
        // Adding to the serial carries over month ends: an order of 20 January is expected on 4
        // February.
        o.dataevasione = vb::Date::fromSerial(ordered.serial() + 15).ymd();
        o.cliente = d.cliente;
        // Four groups of three lines: the order's description, two groups from the customer's
        // address fields, and the customer's carriers.
        o.testi = {{{d.descrizione, "", ""},
                    {c.nomesec1, c.nomesec2, c.indirizzosec},
                    {c.capsec, c.cittasec, ""},
                    {c.vettore1, c.vettore2, c.vettore3}}};
        // The customer's payment counts from 1 and the order's from 0, so 3 becomes 2, while 0
        // becomes -1.
        o.condizioni = {0, 0, c.pagamento > 0 ? c.pagamento - 1 : -1,
                        amb::archives::SceltaPrezzo::Prezzo1};
        o.impegnati = d.impegnati;
        // Each article taken into its row as the editors take it, its extended description
        // filling the rows below.
        std::vector<amb::docedit::RigaDoc> taken(amb::archives::righeOrdine + 1);
        // The last row used. Rows count from 1, which is why taken has one place more than
        // righeOrdine.
        int r = 0;
        for (const DemoOrderRow& q : d.righe) {
            if (q.articolo < 1)
                continue;
            amb::records::RecArticolo a;
            if (auto failure = readDemoRecord(art, q.articolo, a))
                return failure;
            // An article record with a blank code is passed over without a failure, and uses up no
            // row.
            if (vb::trim(a.codice).empty())
                continue;
            const amb::docedit::ArticoloScelto picked{q.articolo, a, vb::trim(a.codice)};
            const int first = ++r;
            taken[static_cast<size_t>(first)].quantita = q.quantita;
            taken[static_cast<size_t>(first)].sconto1 = q.sconto1;
            amb::records::RecDescrizione longer;
            if (auto failure = readDemoRecord(prx, q.articolo, longer))
                return failure;
            // The result counts the rows filled below first. If an article in row 1 fills two
            // more, r becomes 3 and the next article starts in row 4.
            r += amb::docedit::prendiarticolo(taken, first, picked, c.sostituzioneiva, false, false,
                                              {}, settings, longer);
        }
        for (int k = 1; k <= r; ++k)
            o.righe[static_cast<size_t>(k)] =
                amb::docedit::rigaordine(taken[static_cast<size_t>(k)]);
        // The note goes right below the last row used, so the articles and their descriptions must
        // leave one row free.
        o.righe[static_cast<size_t>(++r)].descrizione = d.nota;
        const auto stored = amb::archives::nuovoordine(
            tot, orc, o, vb::dateTimeSerial(ordered, vb::TimeOfDay{10, 0, 0}), articoli);
        // Block 0 means the order was not stored; any other value is what the calls below find the
        // order by.
        if (stored.block == 0)
            return stored.messaggio;
        if (d.stato == StatoOrdine::Evaso) {
            // Everything delivered: the rows' fulfilled quantities and the order's mark.
            const amb::archives::Ordine loaded = amb::archives::leggiordine(orc, stored.block);
            // A copy is changed and loaded kept as read, because salvaordine takes the order both
            // as it was and as it is to become.
            amb::archives::Ordine done = loaded;
            for (auto& row : done.righe)
                row.evaso = row.quantita;
            done.ordineevaso = 1;
            const auto esito =
                amb::archives::salvaordine(tot, orc, articoli, stored.block, loaded, done);
            // The writer can fail without a message of its own; the order file is named then, so
            // the caller does not get an empty text.
            if (esito.stato != vb::SaveStatus::Written)
                return esito.messaggio.empty() ? "Impossibile scrivere il file " + orc.path()
                                               : esito.messaggio;
        } else if (d.stato == StatoOrdine::Eliminato) {
            if (auto e = amb::archives::eliminaordine(orc, articoli, stored.block))
                return e;
        }
    }
    return std::nullopt;
}

} // namespace ambdemo
