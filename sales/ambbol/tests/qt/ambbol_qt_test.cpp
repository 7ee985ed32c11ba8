// The goods issue on the Qt host, as a person goes through it: the customer, "Continua", one
// row past the stock question, "Conferma", the print and the PDF.
#include "platform/qt/tests/test_qt_host.h"
#include "sales/ambbol/tests/ambbol_fixture.h"

#include "common/report/print_file.h"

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
    program->startProgram = [&](const std::string& line) {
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
