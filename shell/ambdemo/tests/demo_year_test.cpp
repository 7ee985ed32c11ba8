// The demo holds together on whatever day it is made, the first days of January as the last
// of December: its documents lie in its year up to that day, no instalment or payment before its
// document and no payment after that day; every collection and payment has its journal entry,
// so that each customer's and supplier's account card adds up as the ledger of its account; the
// previous year's company is opened balanced into this one, as the opening window opens it;
// every entry balances and none of the kind of a closing lies in the open year; the stored F24
// pays only an ended quarter, at its settlement; and the suite's own checks find nothing.
#include "common/ambstis/ledger_lines.h"
#include "common/archives/chart.h"
#include "common/archives/code_tables.h"
#include "common/archives/counters_file.h"
#include "common/archives/deposit_returns.h"
#include "common/archives/f24_file.h"
#include "common/archives/invoice_parts.h"
#include "common/printing/number_format.h"
#include "common/records/account.h"
#include "common/records/customer.h"
#include "common/records/invoice.h"
#include "common/records/journal.h"
#include "common/records/movement.h"
#include "common/records/supplier.h"
#include "masters/ambart/article_utilities.h"
#include "platform/forms/application.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/archive.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "reports/ambstic/program.h"
#include "reports/ambstif/program.h"
#include "shell/ambdemo/demo_data.h"
#include "shell/ambdemo/demo_invoices.h"
#include "shell/ambdemo/testing/demo_test.h"
#include "shell/yearend/ambape.h"
#include "shell/yearend/year_end.h"
#include "shell/yearend/year_end_forms.h"
#include "tax/ambiva/ambival.h"
#include "tax/ambiva/program.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

using amb::records::CounterSlot;
using amb::records::RecFattura;
using amb::records::RecFattura2;
using amb::records::RecMovimento;

long long cents(double amount)
{
    return std::llround(amount * 100);
}

struct Day
{
    const char* what;
    vb::Date date;
};
void PrintTo(const Day& d, std::ostream* os)
{
    *os << d.date.format();
}

class DemoYear : public ambdemo::testing::DemoTest, public ::testing::WithParamInterface<Day>
{
protected:
    void SetUp() override
    {
        DemoTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(makeDemoOn(GetParam().date));
        today = GetParam().date;
        firstDay = vb::Date::fromDmy(1, 1, today.year());
    }

    long count(int company, CounterSlot slot)
    {
        vb::Err err;
        amb::archives::CountersFile tot(err);
        EXPECT_TRUE(tot.open(install.companyFile(company, "ambrelo.tot")));
        return tot.read(slot).count;
    }

    // A document of a register with its second record, as the programs read the pair.
    struct Document
    {
        long n = 0;
        RecFattura f;
        RecFattura2 s;
        vb::Date issued() const { return vb::Date::parseYmd(f.dataemissione); }
        bool creditNote() const { return f.notacredito == 1; }
        // The instalments' due dates and the collections' dates and amounts, 1 .. 6.
        std::vector<std::pair<double, std::string>> due() const
        {
            return {{f.rata[0], f.scadenza[0]}, {f.rata[1], f.scadenza[1]},
                    {f.rata[2], f.scadenza[2]}, {f.rata[3], f.scadenza[3]},
                    {s.rata[0], s.scadenza[0]}, {s.rata[1], s.scadenza[1]}};
        }
        std::vector<std::pair<double, std::string>> paid() const
        {
            return {{f.pagato[0], f.datapagamento[0]}, {f.pagato[1], f.datapagamento[1]},
                    {f.pagato[2], f.datapagamento[2]}, {f.pagato[3], f.datapagamento[3]},
                    {s.pagato[0], s.datapagamento[0]}, {s.pagato[1], s.datapagamento[1]}};
        }
    };
    // The documents of `company`'s issued (or received) register that are not deleted.
    std::vector<Document> documents(int company, bool issued)
    {
        vb::Err err;
        vb::Archive<RecFattura> heads(err);
        vb::Archive<RecFattura2> seconds(err);
        EXPECT_TRUE(
            heads.open(install.companyFile(company, issued ? "ambrelo.fte" : "ambrelo.ftr")));
        EXPECT_TRUE(
            seconds.open(install.companyFile(company, issued ? "ambrelo.f2e" : "ambrelo.f2r")));
        std::vector<Document> out;
        const long n =
            count(company, issued ? CounterSlot::FattureEmesse : CounterSlot::FattureRicevute);
        for (long k = 1; k <= n; ++k) {
            Document d{k, heads.get(k), seconds.get(k)};
            if (d.s.marcatore != amb::records::marcatoreFattura2)
                amb::records::azzeraest(d.s);
            if (d.f.eliminata == 0)
                out.push_back(d);
        }
        EXPECT_FALSE(err) << err.description();
        return out;
    }
    std::vector<RecMovimento> journal(int company)
    {
        vb::Err err;
        vb::Archive<RecMovimento> gio(err);
        EXPECT_TRUE(gio.open(install.companyFile(company, "ambrelo.gio")));
        std::vector<RecMovimento> out;
        for (long n = 1; n <= count(company, CounterSlot::MovimentiContabili); ++n)
            out.push_back(gio.get(n));
        return out;
    }
    // The party account of each customer (or supplier) record of company 000.
    std::map<long, std::string> partyAccounts(bool customers)
    {
        vb::Err err;
        std::map<long, std::string> out;
        if (customers) {
            vb::Archive<amb::records::RecCliente> cli(err);
            EXPECT_TRUE(cli.open(companyFile("ambrelo.cli")));
            for (long n = 1; n <= count(0, CounterSlot::Clienti); ++n)
                out[n] = vb::trim(cli.get(n).contocliente);
        } else {
            vb::Archive<amb::records::RecFornitore> forn(err);
            EXPECT_TRUE(forn.open(companyFile("ambrelo.for")));
            for (long n = 1; n <= count(0, CounterSlot::Fornitori); ++n)
                out[n] = vb::trim(forn.get(n).contofornitore);
        }
        return out;
    }

    // "Credito" and "Debito" of the "Totale" line of each master's account card, in cents, by
    // the master's record, as the cards program shows them over every date.
    template <class P, amb::reportprogram::AccountCardsWindow& (P::*window)()>
    std::map<long, std::pair<long long, long long>> cards()
    {
        ambtest::HeadlessHost host;
        host.setAutoAcknowledge(true);
        P program(host, install, args());
        program.start();
        amb::reportprogram::AccountCardsWindow& w = (program.*window)();
        w.text1[0].setText("01/01/1990");
        w.text1[1].setText("31/12/2099");
        w.bottone[4].click();
        std::map<long, std::pair<long long, long long>> out;
        long master = 0;
        for (int r = 1; r < w.righe(); ++r) {
            if (!vb::trim(w.elenco.textMatrix(r, 6)).empty())
                master = static_cast<long>(vb::val(w.elenco.textMatrix(r, 6)));
            if (vb::trim(w.elenco.textMatrix(r, 2)) == "Totale")
                out[master] = {cents(amb::printing::valnum(vb::trim(w.elenco.textMatrix(r, 4)))),
                               cents(amb::printing::valnum(vb::trim(w.elenco.textMatrix(r, 5))))};
        }
        EXPECT_TRUE(host.messages().empty());
        return out;
    }
    // Debit and credit, in cents, of the ledger of each account over the whole journal of
    // company 000, through the ledgers' own pass.
    std::map<std::string, std::pair<long long, long long>>
    ledgers(const std::vector<std::string>& codes)
    {
        vb::Err err;
        vb::Archive<RecMovimento> gio(err);
        EXPECT_TRUE(gio.open(companyFile("ambrelo.gio")));
        std::vector<amb::ambstis::AccountLedger> conti;
        for (const std::string& code : codes) {
            amb::ambstis::AccountLedger l;
            l.codice = code;
            conti.push_back(std::move(l));
        }
        EXPECT_TRUE(amb::ambstis::ledgerLines(gio, count(0, CounterSlot::MovimentiContabili),
                                              {"19000101", "29991231", "19000101"}, false, {},
                                              conti));
        std::map<std::string, std::pair<long long, long long>> out;
        for (const auto& l : conti)
            out[l.codice] = {cents(l.totdare), cents(l.totavere)};
        return out;
    }

    vb::Date today, firstDay;
};

bool within(const vb::Date& d, const vb::Date& from, const vb::Date& to)
{
    return d.isValid() && d.serial() >= from.serial() && d.serial() <= to.serial();
}

TEST_P(DemoYear, NoInstalmentOrPaymentLiesBeforeItsDocumentNorAnythingAfterTheDay)
{
    for (const bool issued : {true, false}) {
        for (const Document& d : documents(0, issued)) {
            SCOPED_TRACE((issued ? "issued " : "received ") + vb::trim(d.f.numero));
            const vb::Date registered = vb::Date::parseYmd(d.f.dataregistrazione);
            EXPECT_TRUE(within(d.issued(), firstDay, today)) << d.f.dataemissione;
            EXPECT_TRUE(within(registered, d.issued(), today)) << d.f.dataregistrazione;
            for (const auto& [amount, date] : d.due()) {
                if (amount != 0) {
                    EXPECT_GE(vb::Date::parseStored(date).serial(), d.issued().serial()) << date;
                }
            }
            for (const auto& [amount, date] : d.paid()) {
                if (amount != 0) {
                    EXPECT_TRUE(within(vb::Date::parseStored(date), d.issued(), today)) << date;
                }
            }
            for (const std::string& date : d.s.versritenuta) {
                if (!vb::trim(date).empty()) {
                    EXPECT_TRUE(within(vb::Date::parseStored(date), d.issued(), today)) << date;
                }
            }
        }
    }
    // The previous year's invoices: of that year, collected in this one up to the day.
    for (const Document& d : documents(1, true)) {
        SCOPED_TRACE("previous year's " + vb::trim(d.f.numero));
        EXPECT_EQ(d.issued().year(), today.year() - 1);
        for (const auto& [amount, date] : d.due()) {
            if (amount != 0) {
                EXPECT_GE(vb::Date::parseStored(date).serial(), d.issued().serial()) << date;
            }
        }
        for (const auto& [amount, date] : d.paid()) {
            if (amount != 0) {
                EXPECT_TRUE(within(vb::Date::parseStored(date), firstDay, today)) << date;
            }
        }
    }
    // The receipts and every entry of the journal (the invoices', the collections', the cash
    // book's, the journal program's) lie in the year up to the day; no stock movement after it.
    {
        vb::Err err;
        vb::Archive<RecFattura> ric(err);
        ASSERT_TRUE(ric.open(companyFile("ambrelo.ric")));
        for (long n = 1; n <= count(0, CounterSlot::RicevuteFiscali); ++n)
            EXPECT_TRUE(within(vb::Date::parseYmd(ric.get(n).dataemissione), firstDay, today))
                << "receipt " << n;
        vb::Archive<amb::records::RecMovMag> mag(err);
        ASSERT_TRUE(mag.open(companyFile("ambrelo.mag")));
        for (long n = 1; n <= count(0, CounterSlot::MovimentiMagazzino); ++n)
            EXPECT_LE(vb::Date::parseYmd(mag.get(n).data).serial(), today.serial())
                << "movement " << n;
    }
    for (const RecMovimento& m : journal(0))
        EXPECT_TRUE(within(vb::Date::parseYmd(m.data), firstDay, today))
            << vb::trim(m.descrizione) << " " << m.data;
    for (const RecMovimento& m : journal(1))
        EXPECT_EQ(vb::Date::parseYmd(m.data).year(), today.year() - 1) << vb::trim(m.descrizione);
}

// The journal is a book in date order: its entries' dates never go back, the year's opening
// first.
TEST_P(DemoYear, TheJournalRunsInDateOrderFromTheOpening)
{
    const std::vector<RecMovimento> entries = journal(0);
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(vb::trim(entries.front().descrizione), ambdemo::descrizioneApertura);
    std::string listed;
    for (const RecMovimento& m : entries)
        listed += m.data + " " + vb::trim(m.descrizione) + "\n";
    for (size_t n = 1; n < entries.size(); ++n)
        EXPECT_LE(entries[n - 1].data, entries[n].data) << "entry " << n + 1 << "\n" << listed;
}

TEST_P(DemoYear, EveryPaymentHasItsEntryAndEachCardAddsUpAsItsLedger)
{
    // What the documents say was paid, by party account (a credit note's refund counts against
    // it): this year's, and the previous year's invoices collected this year, whose entries
    // this year's journal takes.
    std::map<std::string, long long> collected;
    const std::map<long, std::string> customers = partyAccounts(true);
    const std::map<long, std::string> suppliers = partyAccounts(false);
    for (const bool issued : {true, false})
        for (const Document& d : documents(0, issued))
            for (const auto& [amount, date] : d.paid())
                collected[(issued ? customers : suppliers).at(d.f.numcli)] +=
                    cents(amount) * (d.creditNote() ? -1 : 1);
    {
        vb::Err err;
        vb::Archive<amb::records::RecCliente> cli(err);
        ASSERT_TRUE(cli.open(install.companyFile(1, "ambrelo.cli")));
        for (const Document& d : documents(1, true))
            for (const auto& [amount, date] : d.paid())
                collected[vb::trim(cli.get(d.f.numcli).contocliente)] += cents(amount);
    }
    // What the journal's collection and payment entries moved on each account: a collection
    // credits the customer, a payment debits the supplier.
    std::map<std::string, long long> posted;
    for (const RecMovimento& m : journal(0)) {
        if (!amb::records::movimentoInVigore(m) ||
            (m.tipo !=
                 static_cast<int16_t>(amb::records::TipoMovimentoContabile::IncassoPagamento) &&
             m.tipo != static_cast<int16_t>(amb::records::TipoMovimentoContabile::Cassa)))
            continue;
        for (int k = 1; k <= amb::records::righeMovimento; ++k) {
            const amb::records::RigaMovimento r = m.riga(k);
            const std::string code = vb::trim(r.conto);
            const bool customer = vb::left(code, 4) == "0202";
            if (vb::val(code) <= 0 || (!customer && vb::left(code, 4) != "2802"))
                continue;
            const bool credit = r.segno == static_cast<int16_t>(amb::records::Segno::Avere);
            posted[code] += cents(r.importo) * (credit == customer ? 1 : -1);
        }
    }
    for (auto& [code, amount] : collected)
        EXPECT_EQ(posted[code], amount) << "account " << code;
    for (const auto& [code, amount] : posted)
        EXPECT_EQ(collected.count(code), 1u) << "account " << code << " has entries only";
    // Something was collected and paid on both sides.
    EXPECT_GT(collected.size(), 4u);

    // The withholding paid to the treasury is the debit of the withholding account.
    long long withheld = 0, debited = 0;
    for (const Document& d : documents(0, false))
        for (size_t k = 0; k < d.s.ritenuta.size(); ++k)
            if (!vb::trim(d.s.versritenuta[k]).empty())
                withheld += cents(d.s.ritenuta[k]);
    amb::archives::CodeTables tables;
    ASSERT_EQ(tables.leggitabelle(companyFile("ambrelo.tab")),
              amb::archives::CodeTables::ReadStatus::Ok);
    const std::string withholding =
        tables.defaultAccount(amb::archives::DefaultAccount::RitenutaAcquisti);
    for (const RecMovimento& m : journal(0))
        for (int k = 1; amb::records::movimentoInVigore(m) && k <= amb::records::righeMovimento;
             ++k)
            if (vb::trim(m.riga(k).conto) == withholding &&
                m.riga(k).segno == static_cast<int16_t>(amb::records::Segno::Dare))
                debited += cents(m.riga(k).importo);
    EXPECT_GT(withheld, 0);
    EXPECT_EQ(debited, withheld);

    // Each card's "Credito" is its ledger's debit and its "Debito" the ledger's credit, but for
    // the year's opening: the year-end entries never reach a card.
    std::map<std::string, std::pair<long long, long long>> opening;
    for (const RecMovimento& m : journal(0)) {
        if (!amb::records::movimentoInVigore(m) || vb::trim(m.descrizione) != "Apertura contabile")
            continue;
        for (int k = 1; k <= amb::records::righeMovimento; ++k) {
            const amb::records::RigaMovimento r = m.riga(k);
            auto& [dare, avere] = opening[vb::trim(r.conto)];
            (r.segno == static_cast<int16_t>(amb::records::Segno::Dare) ? dare : avere) +=
                cents(r.importo);
        }
    }
    for (const bool side : {true, false}) {
        const auto shown = side ? cards<ambstic::Program, &ambstic::Program::ambstic>()
                                : cards<ambstif::Program, &ambstif::Program::ambstif>();
        const std::map<long, std::string>& parties = side ? customers : suppliers;
        std::vector<std::string> codes;
        for (const auto& [n, code] : parties)
            codes.push_back(code);
        const auto books = ledgers(codes);
        for (const auto& [n, code] : parties) {
            SCOPED_TRACE((side ? "customer " : "supplier ") + std::to_string(n) + " " + code);
            const auto card = shown.count(n) ? shown.at(n) : std::pair<long long, long long>{};
            const auto opened = opening[code];
            EXPECT_EQ(card, std::pair(books.at(code).first - opened.first,
                                      books.at(code).second - opened.second));
        }
        EXPECT_GE(shown.size(), 4u);
    }
}

TEST_P(DemoYear, ThePreviousYearIsOpenedBalancedIntoThisOneAndNotOpenedAgain)
{
    // Every balance-sheet account the previous year closed with a balance is an account of
    // this year's chart, and the balances add up to nothing.
    std::map<std::string, long long> closed;
    {
        vb::Err err;
        vb::Archive<amb::records::RecConto> previous(err);
        vb::Archive<amb::records::RecConto> con(err);
        amb::archives::CountersFile tot(err);
        ASSERT_TRUE(previous.open(install.companyFile(1, "ambrelo.con")));
        ASSERT_TRUE(con.open(companyFile("ambrelo.con")));
        ASSERT_TRUE(tot.open(companyFile("ambrelo.tot")));
        long long sum = 0;
        for (long n = 1; n <= count(1, CounterSlot::Conti); ++n) {
            const amb::records::RecConto a = previous.get(n);
            const std::string code = vb::trim(a.codice);
            if (!amb::yearend::patrimoniale(code) || cents(a.saldochiusura) == 0)
                continue;
            closed[code] = cents(a.saldochiusura);
            sum += cents(a.saldochiusura);
            EXPECT_EQ(amb::archives::findAccountRecord(tot, con, code).esito,
                      amb::archives::Search::Found)
                << code << " " << vb::trim(a.descrizione);
        }
        EXPECT_EQ(sum, 0);
        EXPECT_GE(closed.size(), 2u);
    }

    // The demo opened the year as the opening window does, on its first day: each balance opened
    // as it was closed, the opening account square.
    std::map<std::string, long long> opened;
    for (const RecMovimento& m : journal(0)) {
        if (!amb::records::movimentoInVigore(m) || vb::trim(m.descrizione) != "Apertura contabile")
            continue;
        EXPECT_EQ(m.data, firstDay.ymd());
        for (int k = 1; k <= amb::records::righeMovimento; ++k) {
            const amb::records::RigaMovimento r = m.riga(k);
            if (vb::val(r.conto) > 0)
                opened[vb::trim(r.conto)] += cents(r.importo) * (r.segno == 0 ? 1 : -1);
        }
    }
    EXPECT_EQ(opened[ambdemo::contoBilancioApertura], 0);
    opened.erase(ambdemo::contoBilancioApertura);
    EXPECT_EQ(opened, closed);

    // The window, asked for the same opening, finds nothing left to open and writes nothing.
    const long before = count(0, CounterSlot::MovimentiContabili);
    ambtest::HeadlessHost host;
    host.setAutoAcknowledge(true);
    forms::Application app(host);
    app.start();
    int tipofunzione = 0, primaattivazione = 0;
    amb::yearend::YearEndForms windows{amb::yearend::YearEndContext{
        app, install, [] { return 0; }, tipofunzione, primaattivazione}};
    windows.show("ambape");
    amb::yearend::Ambape& w = windows.ambape();
    ASSERT_TRUE(w.visible());
    ASSERT_EQ(vb::left(w.Combo1.text(), 3), "001");
    w.text.setText(firstDay.format());
    for (int i = 0; i < w.List1.listCount(); ++i)
        if (vb::left(w.List1.list(i), 10) == "99.02.0001")
            w.List1.userSelect(i);
    host.answerWhenShown("E' stata selezionata l'apertura dei conti con lettura del piano dei "
                         "conti di una diversa azienda. E' fondamentale che entrambe le aziende "
                         "utilizzino lo stesso piano dei conti, altrimenti le scritture contabili "
                         "potrebbero non venir generate correttamente. Continuare?",
                         forms::MsgResult::Yes);
    host.answerWhenShown("Confermi l'apertura dei conti", forms::MsgResult::Yes);
    w.bottone[1].click();
    EXPECT_FALSE(w.elenco.visible());
    EXPECT_EQ(count(0, CounterSlot::MovimentiContabili), before);
}

// The books a person reads from the demo balance: every entry in force debits what it credits,
// and none of the kind of a closing lies inside the open year. Each customer's and supplier's
// account stands at what its documents leave open: the previous year's invoices opened into this
// year's books as the collections of this year close them.
TEST_P(DemoYear, EveryEntryBalancesNoClosingLiesInTheYearAndEachPartyAccountIsWhatIsOpen)
{
    for (const RecMovimento& m : journal(0)) {
        if (!amb::records::movimentoInVigore(m))
            continue;
        SCOPED_TRACE(vb::trim(m.descrizione) + " " + m.data);
        long long dare = 0, avere = 0;
        for (int k = 1; k <= amb::records::righeMovimento; ++k) {
            const amb::records::RigaMovimento r = m.riga(k);
            if (vb::val(r.conto) <= 0)
                continue;
            (r.segno == static_cast<int16_t>(amb::records::Segno::Dare) ? dare : avere) +=
                cents(r.importo);
        }
        EXPECT_EQ(dare, avere);
        if (vb::Date::parseYmd(m.data).year() == today.year()) {
            EXPECT_NE(m.tipo, static_cast<int16_t>(amb::records::TipoMovimentoContabile::Chiusura));
        }
    }

    // What the documents leave open, by party account: instalments less what was paid, a credit
    // note against its party.
    std::map<std::string, long long> open;
    const std::map<long, std::string> customers = partyAccounts(true);
    const std::map<long, std::string> suppliers = partyAccounts(false);
    auto add = [&](const Document& d, const std::string& account) {
        for (const auto& [amount, date] : d.due())
            open[account] += cents(amount) * (d.creditNote() ? -1 : 1);
        for (const auto& [amount, date] : d.paid())
            open[account] -= cents(amount) * (d.creditNote() ? -1 : 1);
    };
    for (const bool issued : {true, false})
        for (const Document& d : documents(0, issued))
            add(d, (issued ? customers : suppliers).at(d.f.numcli));
    {
        vb::Err err;
        vb::Archive<amb::records::RecCliente> cli(err);
        ASSERT_TRUE(cli.open(install.companyFile(1, "ambrelo.cli")));
        for (const Document& d : documents(1, true))
            add(d, vb::trim(cli.get(d.f.numcli).contocliente));
    }
    std::vector<std::string> codes;
    for (const auto& [n, code] : customers)
        codes.push_back(code);
    for (const auto& [n, code] : suppliers)
        codes.push_back(code);
    for (const auto& [code, books] : ledgers(codes)) {
        const bool customer = vb::left(code, 4) == "0202";
        // A customer's account is in debit by what it owes, a supplier's in credit.
        EXPECT_EQ(customer ? books.first - books.second : books.second - books.first, open[code])
            << "account " << code;
    }
}

// The stored F24 pays the VAT of the last quarter that has ended, at the amount the settlement
// window works out for it; before a quarter has ended, or when it leaves nothing to pay, there
// is no form.
TEST_P(DemoYear, TheStoredF24PaysOnlyAnEndedQuarterAtItsSettlement)
{
    const std::string path = companyFile("ff24/versamento.f24");
    const int ended = (today.month() - 1) / 3;
    std::string due;
    if (ended > 0) {
        ambtest::HeadlessHost host;
        host.setAutoAcknowledge(true);
        ambiva::Program program(host, install, args());
        program.start();
        ambiva::Ambival& sheet = program.ambival();
        sheet.mostra();
        host.answerWhenShown("Salvare il residuo del periodo?", forms::MsgResult::No);
        sheet.Combo1.setListIndex(ended - 1);
        EXPECT_EQ(sheet.anno.text(), std::to_string(today.year()));
        due = vb::trim(sheet.Text1[ambiva::daversare].text());
        ASSERT_EQ(host.messages().size(), ended > 1 ? 1u : 0u);
    }
    if (due.empty()) {
        EXPECT_FALSE(std::filesystem::exists(path)) << "no quarter has ended with VAT to pay";
        return;
    }
    vb::Err err;
    amb::records::RecF24 form;
    ASSERT_EQ(amb::archives::leggiF24(err, path, form), amb::archives::LetturaF24::Letto);
    auto row = [](const std::string& column) { return vb::trim(vb::left(column, 20)); };
    EXPECT_EQ(row(form.erariotributo), "603" + std::to_string(ended));
    EXPECT_EQ(row(form.erarioanno), std::to_string(today.year()));
    EXPECT_EQ(cents(amb::printing::importoDi(row(form.erariodebito))),
              cents(amb::printing::importoDi(due)));
    // Its INPS row is of a month that has ended too.
    const std::string period = row(form.inpsperiodo);
    EXPECT_LE(vb::val(vb::left(period, 2)), ended * 3) << period;
    EXPECT_EQ(form.datavers, today.format());
}

// On the fresh demo the suite's own checks find nothing to mend: the accounting check rebuilds
// every account's progressives as they are, no counted invoice lacks its rows file or stock
// movements, no deposit's returns differ from its loads, and the stock recalculation changes no
// article.
TEST_P(DemoYear, TheAccountingCheckAndTheStockRecalculationFindNothing)
{
    EXPECT_EQ(amb::archives::fattureSenzaParti(install, 0).message(), "");
    EXPECT_EQ(amb::archives::carichiSenzaResi(install, 0).message(), "");
    auto progressives = [this] {
        vb::Err err;
        vb::Archive<amb::records::RecConto> con(err);
        EXPECT_TRUE(con.open(companyFile("ambrelo.con")));
        std::map<std::string, std::pair<long long, long long>> out;
        for (long n = 1; n <= count(0, CounterSlot::Conti); ++n) {
            const amb::records::RecConto a = con.get(n);
            out[vb::trim(a.codice)] = {cents(a.progdare), cents(a.progavere)};
        }
        return out;
    };
    const auto chart = progressives();
    {
        vb::Err err;
        amb::archives::CountersFile tot(err);
        vb::Archive<amb::records::RecConto> con(err);
        vb::Archive<RecMovimento> gio(err);
        ASSERT_TRUE(tot.open(companyFile("ambrelo.tot")));
        ASSERT_TRUE(con.open(companyFile("ambrelo.con")));
        ASSERT_TRUE(gio.open(companyFile("ambrelo.gio")));
        amb::printing::Settings settings(install, 0);
        settings.caricaconfig();
        const amb::yearend::AccountIndex index(tot, con);
        const amb::yearend::Check check =
            amb::yearend::controllocontabile(settings, tot, con, gio, index);
        EXPECT_EQ(check.failure, "");
    }
    EXPECT_EQ(progressives(), chart) << "the check changed a progressive";

    vb::Err err;
    ambart::ArticleFiles files(err);
    files.open(install, 0);
    amb::printing::Settings settings(install, 0);
    settings.caricaconfig();
    std::vector<amb::records::RecArticolo> before;
    for (long n = 1; n <= count(0, CounterSlot::Articoli); ++n)
        before.push_back(files.art.get(n));
    const ambart::StockResult stock = ambart::ricalcolagiacenze(files, {}, settings);
    EXPECT_FALSE(stock.noMovements);
    EXPECT_EQ(stock.failed + stock.unreadable, 0);
    // Every figure rebuilt from the movements is the one the postings left, but for the goods the
    // open orders commit: the recalculation gives them back to the stock, as it always does.
    for (long n = 1; n <= count(0, CounterSlot::Articoli); ++n) {
        const amb::records::RecArticolo a = files.art.get(n);
        const amb::records::RecArticolo& b = before[static_cast<size_t>(n - 1)];
        SCOPED_TRACE(vb::trim(a.codice));
        EXPECT_EQ(a.impegnato, 0);
        EXPECT_EQ(cents(a.disponibile), cents(b.disponibile + b.impegnato));
        EXPECT_EQ(cents(a.valoremedio * 1000), cents(b.valoremedio * 1000));
        EXPECT_EQ(cents(a.prezzoacquisto * 1000), cents(b.prezzoacquisto * 1000));
        EXPECT_EQ(cents(a.qtaacquistata), cents(b.qtaacquistata));
        EXPECT_EQ(cents(a.importoacquisti), cents(b.importoacquisti));
        EXPECT_EQ(cents(a.qtavenduta), cents(b.qtavenduta));
        EXPECT_EQ(cents(a.importovendite), cents(b.importovendite));
    }
}

INSTANTIATE_TEST_SUITE_P(Days, DemoYear,
                         ::testing::Values(Day{"SecondOfJanuary", vb::Date::fromDmy(2, 1, 2026)},
                                           Day{"MidMarch", vb::Date::fromDmy(15, 3, 2026)},
                                           Day{"MidJune", vb::Date::fromDmy(15, 6, 2026)},
                                           Day{"LastOfDecember", vb::Date::fromDmy(31, 12, 2026)}),
                         [](const ::testing::TestParamInfo<Day>& info) {
                             return std::string(info.param.what);
                         });

} // namespace
