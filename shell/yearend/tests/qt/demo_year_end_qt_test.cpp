// The year end on a new user's demo installation, on the Qt host, as a person runs it from the
// menu: the income statement closed into the profit and loss, the balance sheet closed, then
// the opening of the next year from the company itself, the window proposing the previous-year
// company first; every balance opened and the opening account balanced.
#include "shell/ambdemo/testing/demo_qt.h"

#include "shell/yearend/tests/qt/year_end_qt.h"

#include "shell/yearend/ambape.h"
#include "shell/yearend/ambchi.h"
#include "shell/yearend/year_end.h"
#include "shell/yearend/year_end_forms.h"

#include "common/records/account.h"
#include "common/records/counters.h"
#include "common/records/journal.h"
#include "platform/forms/application.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"

#include <QComboBox>
#include <QTest>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using amb::records::RecConto;
using amb::records::RecMovimento;

class DemoYearEndQt : public ambdemo::testing::DemoQtTest
{
protected:
    template <class W> void keyAccount(W& w, const char* g, const char* l, const char* a)
    {
        yearendqt::keyAccount(host, w, g, l, a);
    }
    void open(const std::string& name, int mode = 0)
    {
        tipofunzione = mode;
        primaattivazione = 0;
        forms->show(name);
    }
    // One closing through the widgets at the picker's date (today), confirmed.
    void close(int mode, const char* g, const char* l, const char* a)
    {
        open("ambchi", mode);
        amb::yearend::Ambchi& w = forms->ambchi();
        ASSERT_NE(active(w), nullptr);
        keyAccount(w, g, l, a);
        click(w.bottone[1]);
        ASSERT_TRUE(w.elenco.visible());
        EXPECT_NE(vb::trim(w.elenco.textMatrix(1, 2)), "");
        click(w.bottone[1]);
        EXPECT_FALSE(w.loaded());
    }
    std::vector<RecConto> chart()
    {
        vb::Err err;
        vb::Archive<amb::records::RecContatore> tot(err);
        vb::Archive<RecConto> con(err);
        EXPECT_TRUE(tot.open(companyFile("ambrelo.tot")));
        EXPECT_TRUE(con.open(companyFile("ambrelo.con")));
        std::vector<RecConto> accounts;
        for (long i = 1; i <= tot.get(6).count; ++i)
            accounts.push_back(con.get(i));
        return accounts;
    }
    // Per account code, debit less credit of the entries in force from record `from` on.
    std::map<std::string, double> balancesFrom(long from)
    {
        vb::Err err;
        vb::Archive<amb::records::RecContatore> tot(err);
        vb::Archive<RecMovimento> gio(err);
        EXPECT_TRUE(tot.open(companyFile("ambrelo.tot")));
        EXPECT_TRUE(gio.open(companyFile("ambrelo.gio")));
        std::map<std::string, double> out;
        for (long n = from; n <= tot.get(13).count; ++n) {
            const RecMovimento m = gio.get(n);
            // The cash book's movements post to accounts of the demo's chart as well: the
            // closing closes them with the others.
            if (m.annullato == 1)
                continue;
            for (int k = 1; k <= amb::records::righeMovimento; ++k) {
                const auto r = m.riga(k);
                if (vb::val(r.conto) > 0)
                    out[r.conto] += r.segno == 0 ? r.importo : -r.importo;
            }
        }
        return out;
    }
    long entries()
    {
        vb::Err err;
        vb::Archive<amb::records::RecContatore> tot(err);
        return tot.open(companyFile("ambrelo.tot")) ? long{tot.get(13).count} : -1L;
    }

    int tipofunzione = 0;
    int primaattivazione = 0;
    std::unique_ptr<forms::Application> app;
    std::unique_ptr<amb::yearend::YearEndForms> forms;
};

} // namespace

TEST_F(DemoYearEndQt, TheClosingThenTheOpeningRunOnTheDemoAndBalance)
{
    makeDemo();
    app = std::make_unique<forms::Application>(host);
    app->start();
    forms = std::make_unique<amb::yearend::YearEndForms>(amb::yearend::YearEndContext{
        *app, install, [] { return 0; }, tipofunzione, primaattivazione});
    std::vector<std::string> asked;
    // Every question is answered Yes but going on without an account the chart lacks.
    qthost::testing::answerBoxes(host, asked, [](const std::string& text) {
        return text.find("manca nel piano dei conti") == std::string::npos;
    });

    // The demo chart holds the year-end accounts.
    std::map<std::string, std::string> names;
    for (const RecConto& a : chart())
        names[vb::trim(a.codice)] = vb::trim(a.descrizione);
    EXPECT_EQ(names["26030001"], "Profitti e perdite");
    EXPECT_EQ(names["99010001"], "Bilancio di chiusura");
    EXPECT_EQ(names["99020001"], "Bilancio di apertura");

    const long before = entries();
    close(1, "26", "3", "1");
    close(0, "99", "1", "1");
    EXPECT_EQ(asked.back(), "Chiusura dei conti eseguita");
    const long closed = entries();
    ASSERT_GT(closed, before);
    // Every account is at 0 once closed, the closing account too: the demo's entries balance.
    for (const auto& [code, balance] : balancesFrom(1))
        EXPECT_NEAR(balance, 0, 0.005) << code;

    // The window proposes the previous-year company (whose year the demo opened into this
    // one); the next year opens from the company itself.
    open("ambape");
    amb::yearend::Ambape& w = forms->ambape();
    ASSERT_NE(active(w), nullptr);
    ASSERT_EQ(vb::left(w.Combo1.text(), 3), "001");
    const vb::Date today = vb::today(install);
    const std::string newYear = "01/01/" + std::to_string(today.year() + 1);
    w.text.setText(newYear);
    keyAccount(w, "99", "2", "1");
    EXPECT_EQ(entries(), closed);

    auto* companies = qobject_cast<QComboBox*>(host.widget(w.Combo1));
    ASSERT_NE(companies, nullptr);
    const int own = companies->findText("000", Qt::MatchStartsWith);
    ASSERT_GE(own, 0);
    // Chosen with the keyboard, as a person moves up the closed list.
    companies->setFocus();
    for (int k = 0; k < companies->count() && companies->currentIndex() > own; ++k)
        QTest::keyClick(companies, Qt::Key_Up);
    EXPECT_EQ(vb::left(w.Combo1.text(), 3), "000");
    click(w.bottone[1]);
    ASSERT_TRUE(w.elenco.visible());
    asked.clear();
    click(w.bottone[1]);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], "Confermi l'apertura dei conti");
    EXPECT_FALSE(w.loaded());

    // Each balance-sheet account is opened with its closing balance, kept as the previous
    // year's; the opening account balances.
    const std::map<std::string, double> opened = balancesFrom(closed + 1);
    int withBalance = 0;
    for (const RecConto& a : chart()) {
        const std::string code = vb::left(a.codice, 8);
        SCOPED_TRACE(code);
        if (code == "99020001")
            continue; // the opening account, below
        const double saldo = std::round(a.saldochiusura * 100) / 100;
        if (!amb::yearend::patrimoniale(a.codice) || saldo == 0) {
            EXPECT_EQ(opened.count(code), 0u);
            continue;
        }
        ++withBalance;
        ASSERT_EQ(opened.count(code), 1u);
        EXPECT_NEAR(opened.at(code), saldo, 0.005);
        EXPECT_NEAR(saldo > 0 ? a.dareprec : -a.avereprec, saldo, 0.005);
    }
    EXPECT_GT(withBalance, 2);
    ASSERT_EQ(opened.count("99020001"), 1u);
    // The opening account balances.
    EXPECT_NEAR(opened.at("99020001"), 0, 0.005);
    EXPECT_EQ(entries(), closed + withBalance);
}
