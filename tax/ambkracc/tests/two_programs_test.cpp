// The withholding program paying instalments in one process while, in another, the received
// invoices are changed and paid as their editor and the payments program do (each record
// read again under its lock, only the changed fields put) and the journal program stores its
// entries: every paid date and every change survive, every entry gets its own number and the
// progressives equal the rows.

#include "tax/ambkracc/tests/ambkracc_fixture.h"

#include "accounting/ambgio/ambgio.h"
#include "accounting/ambgio/ambgiom.h"
#include "accounting/ambgio/program.h"
#include "common/ambinc/ambxord.h"
#include "platform/testing/two_processes.h"
#include "platform/vb/numbers.h"
#include "platform/vb/record_save.h"
#include "platform/vb/strings.h"

#include <map>
#include <set>

namespace {

using ambtest::fattura;
using forms::MsgResult;

constexpr int invoices = 200;

class TwoPrograms : public ambtest::WithholdingProgram
{
protected:
    void SetUp() override
    {
        putPaymentSetting({"02060001", "51010001"});
        std::vector<ambtest::Fattura> all;
        for (int i = 1; i <= invoices; ++i)
            all.push_back(fattura(1, "P" + std::to_string(i), 1000, {100.0 + i, 0, 0, 0},
                                  {"05062024"}));
        putReceived(all);
    }

    // The other desk: each invoice's header and second record changed and its first due date
    // paid as the editors save them, and an entry stored through the journal program's form.
    bool changeAndPost()
    {
        vb::Err err;
        vb::Archive<amb::records::RecFattura> ftr(err);
        vb::Archive<amb::records::RecFattura2> f2r(err);
        if (!ftr.open(companyFile("ambrelo.ftr")) || !f2r.open(companyFile("ambrelo.f2r")))
            return false;
        ambtest::HeadlessHost own;
        own.setAutoAcknowledge(true);
        own.answerWhenShown("Inserire un altro movimento?", MsgResult::No);
        ambgio::Program g(own, install(),
                          amb::launch::moduleArguments(amb::launch::readTokens(install()), 0));
        g.start();
        ambgio::Ambgiom& f = g.ambgiom();
        auto key = [&](int r, const char* a, const char* b, const char* c, const std::string& dare,
                       const std::string& avere) {
            f.cn1[r].setText(a);
            f.cn2[r].setText(b);
            f.cn3[r].setText(c);
            f.dare[r].setText(dare);
            f.avere[r].setText(avere);
        };
        // Every invoice is changed again after each entry, so that the changes meet the
        // payments on the same records all along.
        auto change = [&](long m, int round) {
            amb::records::RecFattura h = ftr.get(m);
            amb::records::RecFattura2 h2 = f2r.get(m);
            amb::records::RecFattura eh = h;
            amb::records::RecFattura2 eh2 = h2;
            eh.pagamento = "BONIFICO " + std::to_string(m);
            eh.datapagamento[0] = "20062024";
            eh2.imponibilerit[0] = 500.0 + static_cast<double>(m + round);
            return vb::saveRecordPair(ftr, m, h, eh, f2r, m, h2, eh2) == vb::SaveStatus::Written;
        };
        for (int i = 1; i <= invoices; ++i) {
            g.numeromovimento = 0;
            g.ambgio().bottone[ambgio::bottoneNuovo].click();
            const std::string amount = std::to_string(i);
            key(0, "02", "06", "0001", amount, "");
            key(1, "51", "01", "0001", "", amount);
            f.bottone[1].click();
            if (own.messages().empty() ||
                own.lastMessage().text != "Inserire un altro movimento?")
                return false;
            for (long m = 1; m <= invoices; ++m)
                if (!change(m, i))
                    return false;
        }
        return true;
    }
};

TEST_F(TwoPrograms, PaymentsChangesAndEntriesAtOnceAllSurviveWithTheirOwnNumbers)
{
    const auto done = ambtest::inTwoProcesses(
        [&](int process) { return process == 1 ? payInstalments(invoices) : changeAndPost(); });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);

    vb::Err err;
    vb::Archive<amb::records::RecFattura> ftr(err);
    ASSERT_TRUE(ftr.open(companyFile("ambrelo.ftr")));
    for (long n = 1; n <= invoices; ++n) {
        SCOPED_TRACE(n);
        const amb::records::RecFattura2 b = second(n);
        EXPECT_EQ(b.versritenuta[0], "15062024");
        EXPECT_DOUBLE_EQ(b.imponibilerit[0], 500.0 + static_cast<double>(n + invoices));
        const amb::records::RecFattura h = ftr.get(n);
        EXPECT_EQ(vb::trim(h.pagamento), "BONIFICO " + std::to_string(n));
        EXPECT_EQ(h.datapagamento[0], "20062024");
    }

    const long count = counter(Slot::MovimentiContabili).count;
    ASSERT_EQ(count, 2 * invoices);
    std::map<std::string, std::pair<double, double>> rows;
    std::set<double> paid;
    std::set<double> keyed;
    for (long n = 1; n <= count; ++n) {
        const auto m = readRecord<amb::records::RecMovimento>("ambrelo.gio", n);
        for (int k = 1; k <= amb::records::righeMovimento; ++k) {
            const amb::records::RigaMovimento r = m.riga(k);
            if (vb::val(r.conto) == 0)
                continue;
            (r.segno == 0 ? rows[r.conto].first : rows[r.conto].second) += r.importo;
            if (k == 1)
                (r.conto == "42050003" ? paid : keyed).insert(r.importo);
        }
    }
    // Each program's entries are all there, none written over by the other's.
    EXPECT_EQ(paid.size(), static_cast<size_t>(invoices));
    EXPECT_EQ(keyed.size(), static_cast<size_t>(invoices));
    const char* const codes[4] = {"18010001", "42050003", "02060001", "51010001"};
    for (long a = 1; a <= 4; ++a) {
        SCOPED_TRACE(codes[a - 1]);
        const auto conto = readRecord<amb::records::RecConto>("ambrelo.con", a);
        EXPECT_NEAR(conto.progdare, rows[codes[a - 1]].first, 1e-6);
        EXPECT_NEAR(conto.progavere, rows[codes[a - 1]].second, 1e-6);
    }
    // The withholdings paid: 101 + 102 + ... + 300.
    EXPECT_NEAR(rows["42050003"].first, invoices * 100.0 + invoices * (invoices + 1) / 2.0, 1e-6);
}

} // namespace
