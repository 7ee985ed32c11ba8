// The template window on the Qt host: opened from the list, an account keyed by code with the
// keyboard and one found by description, the side chosen with the mouse, stored by "Esci".
#include "platform/qt/tests/test_qt_host.h"

#include "accounting/ambgio/ambgioa.h"
#include "accounting/ambgio/tests/ambgio_fixture.h"
#include "common/records/entry_template.h"

#include <QApplication>
#include <QTest>

namespace {

using qthost::testing::TestQtHost;

class TemplateWindowQt : public JournalProgramOn<TestQtHost>
{
protected:
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    void keys(const std::string& text)
    {
        for (char ch : text)
            QTest::keyClicks(QApplication::focusWidget(), QString(QChar(ch)));
    }
};

} // namespace

TEST_F(TemplateWindowQt, ATemplateKeyedAndStoredThroughTheWidgets)
{
    putChart({"02060001", "51010001"});
    startProgram();
    ASSERT_NE(qthost::testing::activate(host, list()), nullptr);
    click(list().bottone[ambgio::bottoneAutomatismi]);
    ambgio::Ambgioa& f = program->ambgioa();
    ASSERT_NE(qthost::testing::activate(host, f), nullptr);
    EXPECT_EQ(f.Combo1.listCount(), 200);
    QTest::mouseClick(host.widget(f.Text1[0]), Qt::LeftButton);
    keys("VERSAMENTO");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), host.widget(f.Text1[1]));
    keys("Versamento in banca");
    // By code: two characters of the group and of the ledger move on by themselves.
    QTest::mouseClick(host.widget(f.cn1[0]), Qt::LeftButton);
    keys("02060001");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(f.ds[0].text(), "CONTO 02060001");
    EXPECT_EQ(QApplication::focusWidget(), host.widget(f.cn1[1]));
    // By description, in the search box laid over the row's description.
    QTest::mouseClick(host.widget(f.ds[1]), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), host.widget(f.ccerca));
    keys("conto 51");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(f.ds[1].text(), "CONTO 51010001");
    click(f.avere[1]);
    EXPECT_TRUE(f.avere[1].value());
    EXPECT_FALSE(f.dare[1].value());
    click(f.bottone[ambgio::bottoneEsci]);
    EXPECT_TRUE(list().visible());
    EXPECT_FALSE(f.visible());

    const auto stored = readRecord<amb::records::RecModello>("ambrelo.aut", 1);
    EXPECT_EQ(stored.identificativo, vb::padRight("VERSAMENTO", 30));
    EXPECT_EQ(stored.descrizione, vb::padRight("Versamento in banca", 40));
    EXPECT_EQ(stored.riga(1).conto, "02060001");
    EXPECT_EQ(stored.riga(1).sezione, 0);
    EXPECT_EQ(stored.riga(2).conto, "51010001");
    EXPECT_EQ(stored.riga(2).sezione, 1);
    EXPECT_EQ(entryForm().Combo1.list(1), "001 " + vb::padRight("VERSAMENTO", 30));
}
