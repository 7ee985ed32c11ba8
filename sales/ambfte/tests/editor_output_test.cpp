// The editor's output commands on a stored document: the fee-note print and its PDF, the
// mail request of the PDF hand-off and the stored-PDF panel.

#include "sales/ambfte/tests/ambfte_fixture.h"

#include "common/report/print_file.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

using amb::records::RecFattura;
using forms::MsgResult;

constexpr const char* pdfQuestion =
    "Generare il file PDF ed eventualmente inviarlo tramite posta elettronica?";

class EditorOutput : public InvoiceProgram
{
public:
    void SetUp() override
    {
        // VAT code 1: 22 %, withholding 20 %, integrative contribution 4 %, with its VAT.
        writeTables([](amb::archives::CodeTables& t) {
            t.setVatCodeIssued(1, {"22", "20", "4", "", ""});
            t.setVatSwitches(true, false);
        });
        putCustomer(1, "ROSSI MARIO");
    }
    void startWithLauncher()
    {
        startProgram();
        program->startProgram = [this](const std::string& line) {
            started.push_back(line);
            return vb::ProcessStatus{};
        };
    }
    std::vector<std::string> started;
};

TEST_F(EditorOutput, AStoredFeeNotePrintsItsTotalsAndHandsTheFileOver)
{
    RecFattura fee = invoice(1, "7", 0, 0);
    fee.flagparcella = 1;
    putInvoice(1, fee, second());
    startWithLauncher();
    browser().elenco.userClickCell(1, 2);
    ASSERT_TRUE(doc().notaParcella());
    doc().righeNota.setCell(0, ambfte::colonnaDescrizioneP, "Consulenza");
    doc().righeNota.setCell(0, ambfte::colonnaOnorari, "1000");

    host.answerNext(MsgResult::No, "Iniziare la stampa?");
    editor().bottone[5].click();
    EXPECT_EQ(host.lastMessage().title, "Stampa parcella");
    EXPECT_EQ(editor().stampaeseguita, 0);
    EXPECT_FALSE(std::filesystem::exists(amb::report::printFilePath(install())));

    host.answerNext(MsgResult::Yes, "Iniziare la stampa?");
    host.answerNext(MsgResult::Yes, pdfQuestion);
    editor().bottone[5].click();
    EXPECT_EQ(editor().stampaeseguita, 1);
    // The fee note's default positions print its document total and net amount due.
    const std::string bytes = readBytes(amb::report::printFilePath(install()));
    for (const char* shown : {"\r\nConsulenza\r\n", "\r\n1.268,80\r\n",
                              "\r\n1.068,80\r\n"})
        EXPECT_NE(bytes.find(shown), std::string::npos) << shown;
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], "\\ambwin\\ambwin\\ambxpdf \\ambwin\\ambwin\\ambaz0.000\\ambrelo.lxp,"
                          "c:\\ambdoc.rto,C:\\par7.pdf,***");
    EXPECT_EQ(editor().pdf.caption(), "C:\\par7.pdf");
}

} // namespace
