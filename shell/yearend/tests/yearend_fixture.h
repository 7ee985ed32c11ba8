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

// The opening's question before it opens only the balances that no opening entry opened yet:
// those opened, one a row ("02.06.0001 CONTO 02060001 920,00 Dare, aperto con il movimento
// n. 7 del 01/01/2025"); `otherAmount` when one of them was opened at another amount.
inline std::string openedQuestion(const std::vector<std::string>& rows, bool otherAmount = false)
{
    std::string text = rows.size() == 1
                           ? "Il conto seguente è già stato aperto nell'anno e non verrà aperto di "
                             "nuovo:"
                           : "I conti seguenti sono già stati aperti nell'anno e non verranno "
                             "aperti di nuovo:";
    for (const std::string& row : rows)
        text += "\n" + row;
    return text + "\n\nVerranno aperti soltanto gli altri conti." +
           (otherAmount ? " Un saldo aperto per un importo diverso da quello di chiusura si "
                          "corregge annullandone la registrazione di apertura e ripetendo "
                          "l'apertura."
                        : "") +
           " Continuare?";
}

// The refusal of an opening of 2025 when the balances were all opened on 01/01/2025 into
// 99.02.0001, the first by entry 7.
inline const char* const openedBefore =
    "I conti sono già stati aperti nel conto 99.02.0001 il 01/01/2025 (movimento n. 7): "
    "l'apertura non è stata ripetuta. Per rifarla annullare prima le registrazioni di apertura";

// The closing's question when the balances moved between its preview and its confirmation.
inline const char* const balancesChanged =
    "Dopo l'analisi sono stati registrati movimenti che cambiano i saldi dei conti: l'elenco "
    "mostra ora le registrazioni di chiusura con i saldi attuali. Confermi la chiusura dei conti?";

// The end of a check over the fixture's journal, whose accounts start with no progressives: the
// four accounts it posts to are corrected; a second check finds nothing to correct.
inline constexpr const char* fixtureCorrected =
    "Verifica eseguita: corretti i progressivi dei conti che non corrispondevano al giornale "
    "contabile:\n02.06.0001 CONTO 02060001\n28.03.0001 CONTO 28030001\n51.01.0001 CONTO "
    "51010001\n52.01.0001 CONTO 52010001";
inline constexpr const char* noDifference =
    "Verifica eseguita: nessuna differenza tra i progressivi dei conti e il giornale contabile.";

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
