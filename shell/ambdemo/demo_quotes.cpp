/*
 * Stores three customer quotes in one company's files and then marks them accepted or deleted as
 * the table says; an open one is left as stored. Each quote takes its address lines and payment
 * from the customer record and its rows from article records through demoQuoteRow, which has
 * external linkage and so can serve other code too. The first failure is returned at once, leaving
 * the quotes already stored in place.
 */
#include "shell/ambdemo/demo_quotes.h"

#include "common/archives/counters_file.h"
#include "common/records/customer.h"
#include "platform/vb/archive.h"
#include "platform/vb/strings.h"
#include "shell/ambdemo/demo_dates.h"
#include "shell/ambdemo/demo_failures.h"

#include <array>

namespace ambdemo {

namespace {

// An article row of a demo quote: article record, quantity, first discount.
struct DemoQuoteRow
{
    // A record number in ambrelo.art. The loop reads it without testing for 0, so both rows of a
    // quote have to name an article.
    long articolo;
    double quantita;
    int16_t sconto1;
};

// Decides which mark, if any, a quote gets once it is stored.
enum class StatoDemo { Aperto, Accettato, Eliminato };

struct DemoQuote
{
    int16_t cliente;
    const char* descrizione; // the references' first line, what the list shows
    const char* riferimento;
    std::array<DemoQuoteRow, 2> righe;
    const char* nota; // a text row after the article rows
    int giorniFa;     // issued this many days before today, valid 30 days
    StatoDemo stato;
};

constexpr std::array<DemoQuote, 3> quotes{{
    {1,
     "Offerta per la fornitura di materiale",
     "Vs. richiesta telefonica",
     {{{1, 10, 10}, {2, 2, 0}}},
     "Consegna entro 15 giorni dall'ordine",
     0,
     StatoDemo::Aperto},
    {2,
     "Attrezzatura per l'officina",
     "Vs. richiesta via e-mail",
     {{{3, 1, 0}, {4, 2, 5}}},
     "Offerta accettata dal cliente",
     20,
     StatoDemo::Accettato},
    {3,
     "Verniciatura cancello e recinzione",
     "Sopralluogo presso il cliente",
     {{{5, 4, 0}, {6, 3, 0}}},
     "Offerta sostituita da una nuova richiesta",
     40,
     StatoDemo::Eliminato},
}};

} // namespace

// Builds a quote row from article a. The record does not supply its own number here, so n must be
// the number a was read from, and must fit in 16 bits. The price is the article's first one as it
// stands: the discount is stored beside it, not taken off.
amb::archives::RigaPreventivo demoQuoteRow(const amb::records::RecArticolo& a, long n,
                                           double quantita, int16_t sconto1)
{
    amb::archives::RigaPreventivo row;
    row.articolo = static_cast<int16_t>(n);
    row.descrizione = vb::trim(a.descrizione);
    row.um = vb::trim(a.um);
    row.quantita = quantita;
    row.prezzo = a.prezzo1;
    row.sconto1 = sconto1;
    row.codiceiva = a.codiceiva;
    return row;
}

std::optional<std::string> addDemoQuotes(const vb::Installation& install, int company,
                                         const vb::Date& today)
{
    auto path = [&](const char* name) { return install.companyFile(company, name); };
    vb::Err err;
    amb::archives::CountersFile tot(err);
    vb::Archive<amb::records::RecRigaPrev> prv(err);
    vb::Archive<amb::records::RecArticolo> art(err);
    vb::Archive<amb::records::RecCliente> cli(err);
    // All four opens are tried before the first result is looked at; the first that failed is the
    // one named.
    for (auto [ok, name] : {std::pair{tot.open(path("ambrelo.tot")), "ambrelo.tot"},
                            std::pair{prv.open(path("ambrelo.prv")), "ambrelo.prv"},
                            std::pair{art.open(path("ambrelo.art")), "ambrelo.art"},
                            std::pair{cli.open(path("ambrelo.cli")), "ambrelo.cli"}})
        if (!ok)
            return cannotWrite(err, path(name));

    for (const DemoQuote& d : quotes) {
        amb::records::RecCliente c;
        if (auto failure = readDemoRecord(cli, d.cliente, c))
            return failure;
        const vb::Date issued = demoDay(today, d.giorniFa);
        amb::archives::Preventivo p;
        // The number the new-quote header proposes: the last one + 1.
        p.numero = std::to_string(tot.read(amb::records::CounterSlot::Preventivi).lastNumber + 1);
        p.datapreventivo = issued.ymd();
        // Counted in days, not as a calendar month: a quote issued on 10 March expires on 9 April.
        p.datascadenza = vb::Date::fromSerial(issued.serial() + 30).ymd();
        p.cliente = d.cliente;
        p.testi = {{{d.descrizione, d.riferimento, ""},
                    {c.nomesec1, c.nomesec2, c.indirizzosec},
                    {c.capsec, c.cittasec, ""},
                    {c.vettore1, c.vettore2, c.vettore3}}};
        // Copied unshifted, whereas the demo's orders and processing entries store the customer's
        // payment less one.
        p.pagamento = c.pagamento;
        int r = 0;
        for (const DemoQuoteRow& q : d.righe) {
            amb::records::RecArticolo a;
            if (auto failure = readDemoRecord(art, q.articolo, a))
                return failure;
            // An article with a blank code is left out before r moves on, so the rows stay without
            // a gap.
            if (vb::trim(a.codice).empty())
                continue;
            p.righe[static_cast<size_t>(++r)] = demoQuoteRow(a, q.articolo, q.quantita, q.sconto1);
        }
        // Below the last article: row 3 when both were taken, row 2 when one was left out.
        p.righe[static_cast<size_t>(++r)].descrizione = d.nota;
        const auto stored = amb::archives::nuovopreventivo(
            tot, prv, p, vb::dateTimeSerial(issued, vb::TimeOfDay{9, 0, 0}));
        // Block 0 means the quote was not stored; otherwise the block is what the marking below
        // needs.
        if (stored.block == 0)
            return stored.messaggio;
        // Stays empty for an open quote and after a mark that succeeded, so one test below covers
        // all three states.
        std::optional<std::string> marked;
        if (d.stato == StatoDemo::Accettato)
            marked = amb::archives::marcaevaso(prv, stored.block, 1);
        else if (d.stato == StatoDemo::Eliminato)
            marked = amb::archives::marcaeliminato(prv, stored.block, 1);
        if (marked)
            return marked;
    }
    return std::nullopt;
}

} // namespace ambdemo
