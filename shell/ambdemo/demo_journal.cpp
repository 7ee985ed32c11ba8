#include "shell/ambdemo/demo_journal.h"

#include "common/archives/block_compaction.h"
#include "common/archives/chart.h"
#include "common/archives/counters_file.h"
#include "common/archives/entry_templates.h"
#include "common/payments/cash_book.h"
#include "common/payments/entry.h"
#include "common/records/account.h"
#include "common/records/entry_template.h"
#include "common/records/journal.h"
#include "platform/forms/file_error.h"
#include "platform/vb/archive.h"
#include "platform/vb/strings.h"
#include "shell/ambdemo/demo_failures.h"
#include "shell/ambdemo/demo_invoices.h"
#include "shell/ambdemo/demo_dates.h"

#include <array>

namespace ambdemo {

namespace {

struct DemoEntry
{
    const char* descrizione;
    const char* documento;
    const char* dare;  // the debit account
    const char* avere; // the credit account
    double importo;
    int giorniFa;
    bool annullato; // cancelled after it was stored
};

// Every entry balances and is ordinary: the books a person reads balance, and no closing lies
// inside the open year (the previous-year company holds the year's closing).
constexpr std::array<DemoEntry, 6> entries{{
    // A quarter before (once the demo is made after March): a cash sale and a return of part
    // of it, for the ledgers and the balance.
    {"Vendita al banco", "Scontrino 12", "02060001", "51010001", 250, 100, false},
    {"Reso merce al banco", "Scontrino 13", "51010001", "02060001", 40, 95, false},
    {"Acquisto cancelleria", "Scontrino 41", "52010001", "02060001", 120, 10, false},
    {"Spese di spedizione", "Ricevuta 7", "52010002", "02060001", 35.5, 5, false},
    {"Registrazione errata", "", "52010001", "02060001", 80, 2, true},
    {"Spese bancarie", "Estratto conto", "52010002", "02050002", 45.30, 1, false},
}};

struct DemoCash
{
    const char* descrizione;
    const char* documento;
    bool entrata;      // a receipt, else a payment
    int mezzo;         // bank 1 .. 30, 0 cash
    int contropartita; // statement position, 0 the generic counter-part
    double importo;
    int giorniFa;
};

// A receipt into the first bank and payments in cash and from the second bank, all to the
// generic counter-part.
constexpr std::array<DemoCash, 3> cash{{
    {"Incasso al banco", "Scontrini del giorno", true, 1, 0, 150, 3},
    {"Acquisto cancelleria", "", false, 0, 0, 40, 2},
    {"Canone assistenza", "Addebito in conto", false, 2, 0, 60, 1},
}};

struct DemoTemplate
{
    const char* identificativo;
    const char* descrizione;
    const char* dare;
    const char* avere;
};

constexpr std::array<DemoTemplate, 2> templates{{
    {"ACQUISTO CANCELLERIA", "Acquisto cancelleria", "52010001", "02060001"},
    {"SPESE DI SPEDIZIONE", "Spese di spedizione", "52010002", "02060001"},
}};

} // namespace

std::optional<std::string> addDemoJournal(const vb::Installation& install, int company,
                                          const vb::Date& today)
{
    auto path = [&](const char* name) { return install.companyFile(company, name); };
    vb::Err err;
    amb::archives::CountersFile tot(err);
    vb::Archive<amb::records::RecConto> con(err);
    vb::Archive<amb::records::RecMovimento> gio(err);
    for (auto [ok, name] : {std::pair{tot.open(path("ambrelo.tot")), "ambrelo.tot"},
                            std::pair{con.open(path("ambrelo.con")), "ambrelo.con"},
                            std::pair{gio.open(path("ambrelo.gio")), "ambrelo.gio"}})
        if (!ok)
            return "Impossibile scrivere il file " + path(name);
    // Movements of the cash book: their rows move the accounts the chart holds for the means
    // and the counter-part, as every journal row does.
    for (const DemoCash& c : cash) {
        amb::payments::MovimentoCassa m;
        m.data = demoDay(today, c.giorniFa).ymd();
        m.descrizione = c.descrizione;
        m.documento = c.documento;
        m.entrata = c.entrata;
        m.uscita = !c.entrata;
        m.mezzo = c.mezzo;
        m.contropartita = c.contropartita;
        m.importo = c.importo;
        if (const auto stored = amb::payments::registraMovimentoCassa(tot, con, gio, m); !stored)
            return stored.message();
    }
    const long accounts = tot.read(amb::records::CounterSlot::Conti).count;
    if (err)
        return forms::fileErrorText(err);
    for (const DemoEntry& e : entries) {
        std::array<amb::payments::PostingRow, amb::payments::entryRows> rows{};
        rows[0] = {amb::archives::findAccount(con, accounts, e.dare), e.dare, e.importo, 0};
        rows[1] = {amb::archives::findAccount(con, accounts, e.avere), e.avere, 0, e.importo};
        amb::records::RecMovimento working;
        working.riservato263 = std::string(31, '\0');
        amb::payments::EntryKind kind;
        kind.tipo = static_cast<int16_t>(amb::records::TipoMovimentoContabile::Ordinario);
        kind.blankRowsWithoutAccount = true;
        const auto stored = amb::payments::registramovimento(
            tot, con, gio, working,
            {demoDay(today, e.giorniFa).format(), e.descrizione, e.documento}, rows, kind);
        if (!stored)
            return stored.message();
        if (!e.annullato)
            continue;
        const auto cancelled = amb::payments::annullamovimento(tot, con, gio, stored.numero, 0,
                                                               amb::payments::Annulment::Blanked);
        if (!cancelled)
            return cancelled.message("il movimento non è stato eliminato");
    }
    vb::Archive<amb::records::RecModello> aut(err);
    if (!aut.open(path("ambrelo.aut")))
        return "Impossibile scrivere il file " + path("ambrelo.aut");
    long n = 0;
    for (const DemoTemplate& t : templates) {
        amb::records::RecModello m;
        m.identificativo = t.identificativo;
        m.descrizione = t.descrizione;
        m.setRiga(1, {t.dare, 0});
        m.setRiga(2, {t.avere, 1});
        if (auto failed = amb::archives::scrivimodello(aut, ++n, m))
            return failed;
    }
    return std::nullopt;
}

std::optional<std::string> putDemoJournalInDateOrder(const vb::Installation& install, int company)
{
    const std::string totPath = install.companyFile(company, "ambrelo.tot");
    vb::Err err;
    amb::archives::CountersFile tot(err);
    if (!tot.open(totPath))
        return cannotWrite(err, totPath);
    vb::Archive<amb::records::RecMovimento> gio(err);
    if (!gio.open(install.companyFile(company, "ambrelo.gio")))
        return cannotWrite(err, install.companyFile(company, "ambrelo.gio"));
    using Entry = vb::RecordBytes<amb::records::RecMovimento>;
    // Every entry is kept: no place is freed, but the compaction asks what one would hold.
    amb::records::RecMovimento annullata;
    annullata.annullato = 1;
    const auto esito = amb::archives::compattablocchi<amb::records::RecMovimento>(
        tot, amb::records::CounterSlot::MovimentiContabili, gio, 1,
        [](long, Entry) { return true; }, annullata, {},
        [](long, Entry m) {
            const bool opening = vb::trim(m.get<&amb::records::RecMovimento::descrizione>()) ==
                                 descrizioneApertura;
            return m.get<&amb::records::RecMovimento::data>() + (opening ? "0" : "1");
        });
    if (esito.messaggio)
        return *esito.messaggio;
    return std::nullopt;
}

} // namespace ambdemo
