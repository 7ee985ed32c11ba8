// The goods issue on the Qt host, as a person goes through it: the customer, "Continua", one
// row past the stock question, "Conferma", the print and the PDF.
#include "platform/qt/tests/test_qt_host.h"
#include "sales/ambbol/tests/ambbol_fixture.h"

#include "common/report/print_file.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QToolButton>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using qthost::testing::TestQtHost;

class IssueQt : public IssueProgramOn<TestQtHost>
{
protected:
    QWidget* active(forms::Form& form) { return qthost::testing::activate(host, form); }
    void click(forms::Control& c) { qthost::testing::click(host, c); }
};

} // namespace

TEST_F(IssueQt, ASaleIsPostedRegisteredPrintedAndHandedToThePdfProgram)
{
    putCustomer(1, "ROSSI SRL");
    putArticle(1, "VITE", 2);
    std::vector<std::string> asked;
    // Every question is answered Yes but another copy.
    qthost::testing::answerBoxes(host, asked,
                                 [](const std::string& t) { return t != "Stampa altra copia?"; });
    std::vector<std::string> started;
    startProgram("1");
    program->runProgram = program->startProgram = [&](const std::string& line) {
        started.push_back(line);
        return vb::ProcessStatus{};
    };
    ASSERT_NE(active(start()), nullptr);
    EXPECT_EQ(start().caption(), "Scarico di magazzino (scarico per vendita)");
    click(start().bottone[ambbol::bottoneContinua]);
    ASSERT_NE(active(rows()), nullptr);
    enterRow(0, "vi", "3");
    click(rows().comando[amb::docedit::righeConferma]);
    ASSERT_NE(active(start()), nullptr);
    EXPECT_EQ(asked, (std::vector<std::string>{
                         "La giacenza dell' articolo VITE Articolo VITE è insufficiente. Lo si "
                         "deve scaricare ugualmente?",
                         "Stampare il documento di trasporto?", "Iniziare la stampa?",
                         "Stampa altra copia?",
                         "Generare il file PDF ed eventualmente inviarlo tramite posta "
                         "elettronica?"}));
    EXPECT_DOUBLE_EQ(article(1).disponibile, -1);
    EXPECT_EQ(ddt(1).fatturare, 1);
    EXPECT_TRUE(std::filesystem::exists(amb::report::printFilePath(install())));
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(start().Text3[ambbol::casellaNumeroDdt].text(), "2");
}

// The calendar beside "Inizio trasporto": a day picked there fills the box, a date typed in
// the box shows on the calendar.
TEST_F(IssueQt, TheTransportStartDateHasItsCalendar)
{
    putCustomer(1, "ROSSI SRL");
    startProgram("1");
    ASSERT_NE(active(start()), nullptr);
    QWidget* box = host.widget(start().text5[1]);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    auto* drop = box->findChild<QToolButton*>();
    ASSERT_NE(drop, nullptr);
    QTest::mouseClick(drop, Qt::LeftButton);
    auto* calendar = box->findChild<QCalendarWidget*>();
    ASSERT_NE(calendar, nullptr);
    ASSERT_TRUE(calendar->isVisible());
    emit calendar->clicked(QDate(2015, 3, 5));
    EXPECT_FALSE(calendar->isVisible());
    auto* inizio = qobject_cast<QLineEdit*>(host.widget(start().Text3[ambbol::casellaInizio]));
    ASSERT_NE(inizio, nullptr);
    EXPECT_EQ(inizio->text(), QStringLiteral("05/03/2015"));
    // The DDT date keeps its own.
    EXPECT_NE(start().Text3[ambbol::casellaData].text(), "05/03/2015");

    qthost::testing::typeText(host, start().Text3[ambbol::casellaInizio], "10/01/2016");
    EXPECT_EQ(box->findChild<QLineEdit*>()->text(), QStringLiteral("10/01/2016"));
}
