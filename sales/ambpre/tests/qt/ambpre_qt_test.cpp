// The quote windows on the Qt host, as a person goes through them: the list, a click on a
// stored quote's "Modifica" cell, a quantity typed into a row, the header opened and closed,
// and the save answered No to the print question.
#include "platform/qt/tests/test_qt_host.h"
#include "platform/qt/tests/reach_check.h"
#include "sales/ambpre/tests/ambpre_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

namespace {

using qthost::testing::TestQtHost;

class QuoteWindowsQt : public QuoteProgramOn<TestQtHost>
{
protected:
    QWidget* active(forms::Form& form) { return qthost::testing::activate(host, form); }
    void clickCell(forms::FlexGrid& grid, int row, int col)
    {
        qthost::testing::clickCell(host, grid, row, col);
    }
};

} // namespace

TEST_F(QuoteWindowsQt, AStoredQuoteOpensChangesAndIsSaved)
{
    putCustomer(1, "ROSSI MARIO");
    putArticle(1, "VITE10", "VITE DA 10", 100);
    amb::archives::Preventivo p;
    p.numero = "3";
    p.datapreventivo = "20240315";
    p.datascadenza = "20240415";
    p.cliente = 1;
    p.righe[1] = {1, "VITE DA 10", "PZ", 1, 100, 10, 10, 1};
    ASSERT_EQ(storeQuote(p), 1);
    startProgram();
    ASSERT_NE(active(list()), nullptr);
    clickCell(list().elenco, 1, ambpre::colonnaModifica);
    ASSERT_TRUE(quote().visible());
    ASSERT_NE(active(quote()), nullptr);
    const auto quoteFaults = qthost::testing::reachFaults(host, quote());
    EXPECT_TRUE(quoteFaults.empty()) << ::testing::PrintToString(quoteFaults);
    // 100 less 10 % and 10 %: 81.00.
    EXPECT_EQ(quote().tota[0].caption(), " 81,00");
    QWidget* q = host.widget(quote().righe.quantita[0]);
    ASSERT_NE(q, nullptr);
    QTest::mouseClick(q, Qt::LeftButton);
    QTest::keyClick(q, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(q, "2");
    EXPECT_EQ(quote().tota[0].caption(), " 162,00");

    // The header shows the quote's number; its close box comes back to the rows.
    QTest::mouseClick(host.widget(quote().comando[ambpre::comandoIntestazione]), Qt::LeftButton);
    ASSERT_TRUE(header().visible());
    ASSERT_NE(active(header()), nullptr);
    EXPECT_EQ(header().Text3[0].text(), "3");
    host.window(header())->close();
    EXPECT_FALSE(header().visible());
    EXPECT_TRUE(quote().visible());

    std::vector<QString> asked;
    host.setDialogObserver([&](QDialog& d) {
        auto* box = qobject_cast<QMessageBox*>(&d);
        ASSERT_NE(box, nullptr);
        asked.push_back(box->text());
        for (QAbstractButton* b : box->buttons())
            if (b->text() == QStringLiteral("No"))
                QTest::mouseClick(b, Qt::LeftButton);
    });
    QTest::mouseClick(host.widget(quote().comando[ambpre::comandoSalva]), Qt::LeftButton);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], QStringLiteral("Stampare il preventivo?"));
    EXPECT_TRUE(list().visible());
    EXPECT_EQ(readQuote(1).righe[1].quantita, 2);
    program->endProgram();
}
