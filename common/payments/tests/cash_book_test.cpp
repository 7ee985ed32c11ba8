// The cash book's movements in the journal: the two rows of a receipt and of a payment, the
// bytes of a new, a changed and an annulled movement, what is refused before anything is
// written, and a change that meets the work of another program.

#include "common/payments/cash_book.h"

#include "common/payments/collection.h"
#include "common/payments/entry.h"
#include "common/records/invoice.h"
#include "platform/testing/cent_amounts.h"
#include "platform/testing/fixture.h"
#include "platform/testing/hand_bytes.h"
#include "platform/testing/outside_tools.h"
#include "platform/testing/two_processes.h"
#include "platform/vb/files.h"

#include <set>

#include <gtest/gtest.h>

#include <string>

using namespace amb::payments;
using amb::records::CounterSlot;
using amb::records::RecConto;
using amb::records::RecMovimento;
using ambtest::f64;
using ambtest::i16;
using ambtest::pad;

namespace {

MovimentoCassa incasso()
{
    MovimentoCassa m;
    m.data = "20240515";
    m.descrizione = "Incasso fattura 12";
    m.documento = "Fatt. 12";
    m.entrata = true;
    m.contropartita = 3;
    m.mezzo = 2;
    m.importo = 150;
    return m;
}

// A row as stored: side, code, amount.
std::string riga(int16_t segno, const std::string& conto, double importo)
{
    return i16(segno) + pad(conto, 8) + f64(importo);
}

std::string rigaVuota()
{
    return riga(0, "", 0);
}

class CashBook : public ambtest::InstallationTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tot.open(companyFile("ambrelo.tot")));
        ASSERT_TRUE(con.open(companyFile("ambrelo.con")));
        ASSERT_TRUE(gio.open(companyFile("ambrelo.gio")));
    }
    // The chart: account n (from 1) with code codes[n - 1], no progressives.
    void chart(const std::vector<std::string>& codes)
    {
        for (size_t i = 0; i < codes.size(); ++i) {
            RecConto a;
            a.codice = codes[i];
            a.descrizione = "CONTO " + std::to_string(i + 1);
            ASSERT_TRUE(con.put(static_cast<long>(i + 1), a));
        }
        amb::records::RecContatore slot = tot.read(CounterSlot::Conti);
        slot.count = static_cast<int16_t>(codes.size());
        ASSERT_TRUE(tot.write(CounterSlot::Conti, slot));
    }
    // The progressive debit and credit of account n, in cents.
    std::pair<long long, long long> progressives(long n)
    {
        const RecConto a = con.get(n);
        return {ambtest::inCents(a.progdare), ambtest::inCents(a.progavere)};
    }
    std::string entryBytes(long n)
    {
        return readBytes(companyFile("ambrelo.gio")).substr(static_cast<size_t>(n - 1) * 296, 296);
    }
    long count() { return tot.read(CounterSlot::MovimentiContabili).count; }

    vb::Err err;
    amb::archives::CountersFile tot{err};
    vb::Archive<RecConto> con{err};
    vb::Archive<RecMovimento> gio{err};
};

TEST(CashBookRows, AReceiptCreditsTheCounterPartAndAPaymentDebitsIt)
{
    struct Case
    {
        bool entrata;
        int contropartita, mezzo;
        int16_t segno1;
        const char* conto1;
        int16_t segno2;
        const char* conto2;
    } cases[] = {
        {true, 3, 2, 1, "51010003", 0, "25010002"},
        {false, 0, 0, 0, "52019999", 1, "25019999"},
        {true, 100, 30, 1, "51010100", 0, "25010030"},
        {false, 101, 31, 0, "52019999", 1, "25019999"}, // outside the lists: generic, cash
    };
    for (const Case& c : cases) {
        MovimentoCassa m = incasso();
        m.entrata = c.entrata;
        m.uscita = !c.entrata;
        m.contropartita = c.contropartita;
        m.mezzo = c.mezzo;
        m.importo = 40;
        const RecMovimento e = memorizzamovcassa(m);
        EXPECT_EQ(e.tipo, 100);
        EXPECT_EQ(e.riga(1).segno, c.segno1) << c.conto1;
        EXPECT_EQ(e.riga(1).conto, c.conto1);
        EXPECT_EQ(e.riga(1).importo, 40);
        EXPECT_EQ(e.riga(2).segno, c.segno2) << c.conto2;
        EXPECT_EQ(e.riga(2).conto, c.conto2);
        EXPECT_EQ(e.riga(2).importo, 40);
    }
}

TEST_F(CashBook, ANewAChangedAndAnAnnulledMovementAreStoredByteForByte)
{
    const std::string rest = std::string(4, '\0') + f64(0) + "0" + std::string(31, '\0');
    std::string rows3to10;
    for (int k = 3; k <= 10; ++k)
        rows3to10 += rigaVuota();

    // A new receipt at count + 1.
    AppendResult r = registraMovimentoCassa(tot, con, gio, incasso());
    ASSERT_TRUE(r) << r.message();
    EXPECT_EQ(r.numero, 1);
    EXPECT_EQ(count(), 1);
    const std::string nuovo = "20240515" + pad("Incasso fattura 12", 40) + i16(100) +
                              pad("Fatt. 12", 20) + riga(1, "51010003", 150) +
                              riga(0, "25010002", 150) + rows3to10 + rest + i16(0);
    ASSERT_EQ(nuovo.size(), 296u);
    EXPECT_EQ(entryBytes(1), nuovo) << ambtest::firstDifference(entryBytes(1), nuovo);

    // Another program put the customer's account on row 3 (as the collections program does):
    // a change of the amount keeps it and the number.
    RecMovimento stored = gio.get(1);
    stored.setRiga(3, {0, "05010007", 0});
    ASSERT_TRUE(gio.put(1, stored));
    RecMovimento loaded = gio.get(1);
    MovimentoCassa m = incasso();
    m.importo = 160;
    r = modificaMovimentoCassa(tot, con, gio, 1, loaded, m);
    ASSERT_TRUE(r) << r.message();
    EXPECT_EQ(r.numero, 1);
    EXPECT_EQ(count(), 1);
    std::string rows4to10;
    for (int k = 4; k <= 10; ++k)
        rows4to10 += rigaVuota();
    const std::string cambiato = "20240515" + pad("Incasso fattura 12", 40) + i16(100) +
                                 pad("Fatt. 12", 20) + riga(1, "51010003", 160) +
                                 riga(0, "25010002", 160) + riga(0, "05010007", 0) + rows4to10 +
                                 rest + i16(0);
    EXPECT_EQ(entryBytes(1), cambiato) << ambtest::firstDifference(entryBytes(1), cambiato);

    // Annulled in place: the description, no reference, no codes and no amounts, flag 1.
    r = eliminaMovimentoCassa(tot, con, gio, 1, loaded);
    ASSERT_TRUE(r) << r.message();
    std::string annullate = riga(1, "", 0) + riga(0, "", 0);
    for (int k = 3; k <= 10; ++k)
        annullate += rigaVuota();
    const std::string annullato = "20240515" + pad("Movimento annullato", 40) + i16(100) +
                                  pad("", 20) + annullate + rest + i16(1);
    EXPECT_EQ(entryBytes(1), annullato) << ambtest::firstDifference(entryBytes(1), annullato);
    EXPECT_EQ(count(), 1);

    // An annulled movement is no longer changed.
    RecMovimento again = gio.get(1);
    EXPECT_EQ(modificaMovimentoCassa(tot, con, gio, 1, again, incasso()).status,
              AppendStatus::NotInForce);
    EXPECT_EQ(entryBytes(1), annullato);
}

// A journal row moves the account of the chart with its code, whoever writes it: the means and
// the counter-part of a movement as it is stored, changed and annulled. The chart holds the
// second bank, the cash and the generic cost, not the revenue position 3, which moves nothing.
TEST_F(CashBook, ItsRowsMoveTheAccountsTheChartHoldsAsItIsStoredChangedAndAnnulled)
{
    chart({"25010002", "25019999", "52019999"});
    using P = std::pair<long long, long long>;
    struct Step
    {
        const char* what;
        P banca, cassa, costo; // progressive debit and credit of the three accounts, in cents
    };
    const Step steps[] = {
        {"a receipt of 150 through bank 2", {15000, 0}, {0, 0}, {0, 0}},
        {"changed to 160,10 in cash", {0, 0}, {16010, 0}, {0, 0}},
        {"changed to a payment of 40 to the generic counter-part", {0, 0}, {0, 4000}, {4000, 0}},
        {"annulled", {0, 0}, {0, 0}, {0, 0}},
    };
    RecMovimento loaded;
    for (int step = 0; step < 4; ++step) {
        AppendResult r;
        MovimentoCassa m = incasso();
        if (step == 0) {
            r = registraMovimentoCassa(tot, con, gio, m);
            loaded = gio.get(1);
        } else if (step == 1) {
            m.importo = 160.10;
            m.mezzo = 0;
            r = modificaMovimentoCassa(tot, con, gio, 1, loaded, m);
        } else if (step == 2) {
            m.entrata = false;
            m.uscita = true;
            m.contropartita = 0;
            m.mezzo = 0;
            m.importo = 40;
            r = modificaMovimentoCassa(tot, con, gio, 1, loaded, m);
        } else {
            r = eliminaMovimentoCassa(tot, con, gio, 1, loaded);
        }
        const Step& s = steps[step];
        ASSERT_TRUE(r) << s.what << ": " << r.message();
        EXPECT_EQ(progressives(1), s.banca) << s.what;
        EXPECT_EQ(progressives(2), s.cassa) << s.what;
        EXPECT_EQ(progressives(3), s.costo) << s.what;
    }
    EXPECT_EQ(count(), 1);
    // Annulled, it is taken off no second time.
    RecMovimento again = gio.get(1);
    EXPECT_EQ(eliminaMovimentoCassa(tot, con, gio, 1, again).status, AppendStatus::NotInForce);
    EXPECT_EQ(progressives(2), P(0, 0));
}

TEST_F(CashBook, WhatCannotBeStoredIsRefusedBeforeAnyWrite)
{
    struct Case
    {
        const char* what;
        void (*change)(MovimentoCassa&);
    } cases[] = {
        {"no amount", [](MovimentoCassa& m) { m.importo = 0; }},
        {"receipt and payment", [](MovimentoCassa& m) { m.uscita = true; }},
        {"neither", [](MovimentoCassa& m) { m.entrata = false; }},
        {"no date", [](MovimentoCassa& m) { m.data = ""; }},
        {"30 February", [](MovimentoCassa& m) { m.data = "20240230"; }},
    };
    for (const Case& c : cases) {
        MovimentoCassa m = incasso();
        c.change(m);
        const AppendResult r = registraMovimentoCassa(tot, con, gio, m);
        EXPECT_EQ(r.status, AppendStatus::Refused) << c.what;
        EXPECT_FALSE(r.message().empty()) << c.what;
    }
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(readBytes(companyFile("ambrelo.gio")).size(), 0u);

    // A change refused the same way leaves the stored movement.
    ASSERT_TRUE(registraMovimentoCassa(tot, con, gio, incasso()));
    const std::string before = entryBytes(1);
    RecMovimento loaded = gio.get(1);
    MovimentoCassa m = incasso();
    m.importo = 0;
    EXPECT_EQ(modificaMovimentoCassa(tot, con, gio, 1, loaded, m).status, AppendStatus::Refused);
    EXPECT_EQ(entryBytes(1), before);
}

TEST_F(CashBook, AChangeKeepsWhatAnotherProgramChangedAndRefusesAFieldChangedTwice)
{
    ASSERT_TRUE(registraMovimentoCassa(tot, con, gio, incasso()));
    RecMovimento loaded = gio.get(1);

    // Another program changes the document reference meanwhile; this form changes the amount.
    RecMovimento other = gio.get(1);
    other.documento = pad("Ricevuta 4", 20);
    ASSERT_TRUE(gio.put(1, other));
    MovimentoCassa m = incasso();
    m.importo = 175.5;
    ASSERT_TRUE(modificaMovimentoCassa(tot, con, gio, 1, loaded, m));
    EXPECT_EQ(gio.get(1).documento, pad("Ricevuta 4", 20));
    EXPECT_EQ(gio.get(1).importo1, 175.5);

    // Both change the description: refused, the other program's text stays.
    RecMovimento stale = gio.get(1);
    other = gio.get(1);
    other.descrizione = pad("Cambiata altrove", 40);
    ASSERT_TRUE(gio.put(1, other));
    m.descrizione = "Cambiata qui";
    const AppendResult r = modificaMovimentoCassa(tot, con, gio, 1, stale, m);
    EXPECT_EQ(r.status, AppendStatus::Refused);
    EXPECT_EQ(gio.get(1).descrizione, pad("Cambiata altrove", 40));

    // Turned by another program into an entry of another kind (an ordinary entry of the
    // journal program): no longer the cash book's to change or annul, nothing written.
    ASSERT_TRUE(registraMovimentoCassa(tot, con, gio, incasso()));
    RecMovimento ours = gio.get(2);
    RecMovimento ordinary = ours;
    ordinary.tipo = static_cast<int16_t>(amb::records::TipoMovimentoContabile::Ordinario);
    ASSERT_TRUE(gio.put(2, ordinary));
    const std::string turned = entryBytes(2);
    EXPECT_EQ(modificaMovimentoCassa(tot, con, gio, 2, ours, m).status, AppendStatus::NotInForce);
    EXPECT_EQ(entryBytes(2), turned);
    EXPECT_EQ(eliminaMovimentoCassa(tot, con, gio, 2, ours).status, AppendStatus::NotInForce);
    EXPECT_EQ(entryBytes(2), turned);

    // Annulled by another program meanwhile: not in force, nothing written.
    RecMovimento before = gio.get(1);
    ASSERT_TRUE(gio.put(1, eliminamovcassa(before)));
    EXPECT_EQ(modificaMovimentoCassa(tot, con, gio, 1, before, incasso()).status,
              AppendStatus::NotInForce);
    EXPECT_EQ(gio.get(1).annullato, 1);
}

TEST_F(CashBook, TheCashBookAndTheCollectionsAppendingAtOnceTakeDistinctNumbersWithWholeEntries)
{
    // The banks and counter-parts of both: every amount reaches its account under its lock.
    chart({"25010001", "25010002", "51010002", "51010003"});
    constexpr int each = 100;
    const auto done = ambtest::inTwoProcesses([&](int process) {
        vb::Err e;
        amb::archives::CountersFile t(e);
        vb::Archive<RecConto> c(e);
        vb::Archive<RecMovimento> g(e);
        if (!t.open(companyFile("ambrelo.tot")) || !c.open(companyFile("ambrelo.con")) ||
            !g.open(companyFile("ambrelo.gio")))
            return false;
        for (int i = 1; i <= each; ++i) {
            if (process == 1) {
                MovimentoCassa m = incasso();
                m.descrizione = "Cassa " + std::to_string(i);
                m.importo = i;
                if (!registraMovimentoCassa(t, c, g, m))
                    return false;
            } else {
                amb::records::RecFattura invoice;
                invoice.numero = std::to_string(i);
                invoice.voce = 2;
                if (!postEntry(t, c, g,
                               cashBookEntry(variant(Side::Collections), invoice, "05010001", 1, i,
                                             "20240516")))
                    return false;
            }
        }
        return true;
    });
    ASSERT_TRUE(done.first);
    ASSERT_TRUE(done.second);
    ASSERT_EQ(count(), 2 * each);
    std::set<std::string> seen;
    for (long n = 1; n <= 2 * each; ++n) {
        const RecMovimento m = gio.get(n);
        EXPECT_EQ(m.tipo, 100) << n;
        // Each entry whole: its two rows carry its own amount, its description its own text.
        EXPECT_EQ(m.importo1, m.importo2) << n;
        seen.insert(vb::trim(m.descrizione));
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(2 * each));
    using P = std::pair<long long, long long>;
    const long long sum = 100LL * each * (each + 1) / 2; // 1 + 2 + ... + each, in cents
    EXPECT_EQ(progressives(1), P(sum, 0));               // the collections' bank
    EXPECT_EQ(progressives(2), P(sum, 0));               // the cash book's bank
    EXPECT_EQ(progressives(3), P(0, sum));
    EXPECT_EQ(progressives(4), P(0, sum));
}

TEST_F(CashBook, AnOutsideReaderOfTheJournalFindsTheReceiptAndThePayment)
{
    AMB_NEED_TOOLS("python3");
    ASSERT_TRUE(registraMovimentoCassa(tot, con, gio, incasso()));
    MovimentoCassa pagamento = incasso();
    pagamento.entrata = false;
    pagamento.uscita = true;
    pagamento.contropartita = 0;
    pagamento.mezzo = 0;
    pagamento.importo = 40;
    ASSERT_TRUE(registraMovimentoCassa(tot, con, gio, pagamento));
    // Kind at 48; row k's side at 70 + 18 (k - 1), code after it, amount after the code; a
    // credit on row 1 is a receipt.
    const ambtest::CommandOutput out = ambtest::runCommand(
        "python3 -c \"import struct,sys\n"
        "d=open(sys.argv[1],'rb').read()\n"
        "for n in range(len(d)//296):\n"
        " r=d[n*296:(n+1)*296]\n"
        " if struct.unpack_from('<h',r,48)[0]!=100: continue\n"
        " s1=struct.unpack_from('<h',r,70)[0]\n"
        " print(n+1,'Entrata' if s1==1 else 'Uscita',r[72:80].decode(),"
        "struct.unpack_from('<d',r,80)[0],struct.unpack_from('<h',r,88)[0],r[90:98].decode(),"
        "struct.unpack_from('<d',r,98)[0])\" '" +
        companyFile("ambrelo.gio") + "'");
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(out.lines, (std::vector<std::string>{"1 Entrata 51010003 150.0 0 25010002 150.0",
                                                   "2 Uscita 52019999 40.0 1 25019999 40.0"}));
}

} // namespace
