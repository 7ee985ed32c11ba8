#pragma once
// A company for the year-end tests: a chart of balance-sheet and income-statement accounts,
// entries of 2024, one of 2025 and one annulled entry that keeps its rows, and the outside
// reader of the journal and chart that the checks compare with.

#include "common/payments/entry.h"
#include "common/printing/settings.h"
#include "common/records/account.h"
#include "common/records/journal.h"
#include "common/testing/archives_fixture.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

// The opening's question before it goes on beside entries of the year that look like opening
// entries, one row of `rows` each ("movimento n. 7 del 01/01/2025: ...").
inline std::string lookalikeQuestion(const std::vector<std::string>& rows)
{
    std::string text = "Nel giornale dell'anno ci sono movimenti che aprono il saldo di alcuni di "
                       "questi conti come lo aprirebbe l'apertura dei conti:";
    for (const std::string& row : rows)
        text += "\n" + row;
    return text + "\n\nSe sono registrazioni di un'apertura già eseguita, anche solo in parte, "
                  "quei saldi verrebbero aperti due volte: in tal caso rispondere No, annullare "
                  "quelle registrazioni e ripetere l'apertura. Se sono movimenti ordinari "
                  "dell'anno, rispondere Sì. Continuare con l'apertura dei conti?";
}

// The closing's question when the balances moved between its preview and its confirmation.
inline const char* const balancesChanged =
    "Dopo l'analisi sono stati registrati movimenti che cambiano i saldi dei conti: l'elenco "
    "mostra ora le registrazioni di chiusura con i saldi attuali. Confermi la chiusura dei conti?";

class YearEndCompany : public ambtest::ArchivesTest
{
protected:
    using RecConto = amb::records::RecConto;
    using RecMovimento = amb::records::RecMovimento;
    using RigaMovimento = amb::records::RigaMovimento;

    void putCompany()
    {
        putChart({"02060001", "28030001", "99010001", "51010001", "52010001", "26030001",
                  "99020001", "50010001"});
        RecMovimento cancelled = entry("20240201", {{0, "02060001", 999}, {1, "28030001", 999}});
        cancelled.annullato = 1;
        putEntries({
            entry("20240105", {{0, "02060001", 1220}, {1, "51010001", 1000}, {1, "28030001", 220}}),
            entry("20241231", {{0, "52010001", 300}, {1, "02060001", 300}}),
            entry("20250115", {{0, "02060001", 500}, {1, "51010001", 500}}),
            cancelled,
        });
    }
    void putChart(const std::vector<std::string>& codes)
    {
        long n = 0;
        for (const std::string& code : codes) {
            RecConto a;
            a.codice = code;
            a.descrizione = "CONTO " + code;
            writeRecord("ambrelo.con", ++n, a);
        }
        setCount(Slot::Conti, n);
    }
    static RecMovimento entry(const std::string& date, const std::vector<RigaMovimento>& rows)
    {
        RecMovimento m;
        m.data = date;
        m.descrizione = "MOVIMENTO";
        m.tipofattura = "0";
        int k = 0;
        for (const RigaMovimento& r : rows)
            m.setRiga(++k, r);
        return m;
    }
    void putEntries(const std::vector<RecMovimento>& entries)
    {
        long n = 0;
        for (const RecMovimento& m : entries)
            writeRecord("ambrelo.gio", ++n, m);
        setCount(Slot::MovimentiContabili, n);
    }
    long record(const std::string& code) const
    {
        for (long i = 1; i <= counter(Slot::Conti).count; ++i)
            if (vb::trim(readRecord<RecConto>("ambrelo.con", i).codice) == code)
                return i;
        return 0;
    }
    RecConto account(const std::string& code) const
    {
        return readRecord<RecConto>("ambrelo.con", record(code));
    }
    // Entry n as "D code / A code amount".
    std::string entryText(long n) const
    {
        const RecMovimento m = readRecord<RecMovimento>("ambrelo.gio", n);
        std::string text;
        for (int k = 1; k <= 2; ++k) {
            const RigaMovimento r = m.riga(k);
            text += std::string(k == 1 ? "" : " / ") + (r.segno == 0 ? "D " : "A ") + r.conto;
        }
        return text + " " + amb::payments::amountText(m.riga(1).importo);
    }
    // The outside reader: per account code, debit and credit of the rows in force dated up to
    // `upTo` (all when empty).
    std::map<std::string, std::pair<double, double>> rowsInForce(const std::string& upTo = {})
    {
        std::map<std::string, std::pair<double, double>> sums;
        for (long n = 1; n <= counter(Slot::MovimentiContabili).count; ++n) {
            const RecMovimento m = readRecord<RecMovimento>("ambrelo.gio", n);
            if (m.annullato == 1 || (!upTo.empty() && m.data > upTo))
                continue;
            for (int k = 1; k <= amb::records::righeMovimento; ++k) {
                const RigaMovimento r = m.riga(k);
                if (r.importo != 0)
                    (r.segno == 0 ? sums[r.conto].first : sums[r.conto].second) += r.importo;
            }
        }
        return sums;
    }
    void expectProgressivesFollowTheRows()
    {
        auto sums = rowsInForce();
        for (long i = 1; i <= counter(Slot::Conti).count; ++i) {
            const RecConto a = readRecord<RecConto>("ambrelo.con", i);
            SCOPED_TRACE(a.codice);
            EXPECT_NEAR(a.progdare, sums[vb::left(a.codice, 8)].first, 1e-9);
            EXPECT_NEAR(a.progavere, sums[vb::left(a.codice, 8)].second, 1e-9);
        }
    }
};
