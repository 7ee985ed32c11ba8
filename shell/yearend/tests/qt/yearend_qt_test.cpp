// The year-end windows on the Qt host, driven with real clicks and keys: the closing account
// keyed in its boxes, the analysis and the confirmation; the opening; the check.
#include "platform/qt/tests/test_qt_host.h"

#include "shell/yearend/ambape.h"
#include "shell/yearend/ambchi.h"
#include "shell/yearend/ambchk.h"
#include "shell/yearend/tests/qt/year_end_qt.h"
#include "shell/yearend/tests/yearend_fixture.h"
#include "shell/yearend/year_end_forms.h"

#include "platform/forms/application.h"

#include <QApplication>
#include <QTest>

namespace {

using qthost::testing::TestQtHost;

class YearEndQt : public YearEndCompany
{
protected:
    void SetUp() override
    {
        putCompany();
        app.start();
        qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    }
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    template <class W> void keyAccount(W& w, const char* g, const char* l, const char* a)
    {
        yearendqt::keyAccount(host, w, g, l, a);
    }
    void open(const std::string& name, int mode = 0)
    {
        tipofunzione = mode;
        primaattivazione = 0;
        forms.show(name);
    }

    TestQtHost host;
    forms::Application app{host};
    std::vector<std::string> asked;
    int tipofunzione = 0;
    int primaattivazione = 0;
    amb::yearend::YearEndForms forms{amb::yearend::YearEndContext{app, install(), [] { return 0; },
                                                                  tipofunzione, primaattivazione}};
};

} // namespace

TEST_F(YearEndQt, ClosingOpeningAndCheckThroughTheWidgets)
{
    // The income-statement closing into 26.03.0001, dated by the picker.
    open("ambchi", 1);
    amb::yearend::Ambchi& chi = forms.ambchi();
    ASSERT_NE(qthost::testing::activate(host, chi), nullptr);
    chi.text.setText("31/12/2024");
    keyAccount(chi, "26", "3", "1");
    EXPECT_EQ(chi.codicescelto(), "26030001");
    click(chi.bottone[1]);
    ASSERT_TRUE(chi.elenco.visible());
    EXPECT_EQ(chi.elenco.textMatrix(1, 4), "1.000,00");
    click(chi.bottone[1]);
    EXPECT_EQ(asked, (std::vector<std::string>{"Confermi la chiusura dei conti",
                                               "Chiusura dei conti eseguita"}));
    EXPECT_EQ(entryText(5), "D 51010001 / A 26030001 1000");
    EXPECT_EQ(entryText(6), "D 26030001 / A 52010001 300");

    // The check, then the balance-sheet closing and the opening of the same company.
    asked.clear();
    open("ambchk");
    ASSERT_NE(qthost::testing::activate(host, forms.ambchk()), nullptr);
    click(forms.ambchk().bottone[1]);
    EXPECT_EQ(asked, std::vector<std::string>{"Verifica eseguita"});
    expectProgressivesFollowTheRows();

    open("ambchi", 0);
    ASSERT_NE(qthost::testing::activate(host, chi), nullptr);
    chi.text.setText("31/12/2024");
    keyAccount(chi, "99", "1", "1");
    click(chi.bottone[1]);
    click(chi.bottone[1]);
    asked.clear();
    open("ambape");
    amb::yearend::Ambape& ape = forms.ambape();
    ASSERT_NE(qthost::testing::activate(host, ape), nullptr);
    ape.text.setText("01/01/2025");
    keyAccount(ape, "99", "2", "1");
    click(ape.bottone[1]);
    ASSERT_TRUE(ape.elenco.visible());
    click(ape.bottone[1]);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], "Confermi l'apertura dei conti");
    EXPECT_EQ(account("02060001").dareprec, 920);
    expectProgressivesFollowTheRows();
}
