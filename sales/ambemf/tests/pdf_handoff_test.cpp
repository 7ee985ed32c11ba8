// The PDF hand-off of the issued invoice: the command line of the PDF program from the
// finalisation number, the mail option, the customer's address and the PDF settings, and what
// the user is asked and told.

#include "common/ambinc/ambxord.h"
#include "platform/forms/file_written.h"
#include "platform/vb/textfile.h"
#include "sales/ambemf/pdf_handoff.h"
#include "sales/ambemf/tests/ambemf_fixture.h"

#include <string>
#include <vector>

namespace {

using amb::records::RecCliente;
using forms::MsgResult;

class PdfHandOff : public IssueProgram
{
protected:
    // The PDF settings with the issued invoices' folder and background (row 1).
    void putPdfSettings(const std::string& folder, const std::string& background)
    {
        std::vector<std::string> lines(84, "");
        lines[6] = folder;
        lines[7] = background;
        vb::Err err;
        ASSERT_TRUE(vb::writeTextFile(err, companyFile("ambrelo.pdf"), lines));
    }
    void compose(int button, const std::string& number, bool mail,
                 const std::string& email = " anna@rossi.it ")
    {
        putCustomer(1, "ROSSI SRL", [&email](RecCliente& c) { c.email = email; });
        startProgram();
        program->runProgram = program->startProgram = [this](const std::string& line) {
            started.push_back(line);
            if (!writes.empty())
                writeBytes(install().resolve(writes), "%PDF-1.4");
            return startAnswer;
        };
        startDocument(button);
        rows().postael.setValue(mail ? forms::CheckBox::Checked : forms::CheckBox::Unchecked);
        finish().Text2[0].setText(number);
    }
    std::vector<std::string> started;
    vb::ProcessStatus startAnswer;
    std::string writes; // the PDF path the PDF program's run writes, when not empty
};

const std::string program7 = "\\ambwin\\ambwin\\ambxpdf \\ambwin\\ambwin\\ambaz0.007\\ambrelo.lxf,"
                             "c:\\ambdoc.rto,";

TEST_F(PdfHandOff, TheCommandLines)
{
    struct Case
    {
        int button;
        const char* number;
        bool mail;
        const char* folder;
        const char* background;
        std::string line;
    };
    const Case cases[] = {
        {ambemf::bottoneFattura, "15", false, "", "", program7 + "C:\\ftr15.pdf,***"},
        {ambemf::bottoneFattura, "15", true, "", "", program7 + "C:\\ftr15.pdf,anna@rossi.it"},
        {ambemf::bottoneFattura, "15", false, " D:\\pdf ", " \\sfondi\\carta.pdf ",
         program7 + "D:\\pdf\\ftr15.pdf,***,\\sfondi\\carta.pdf"},
        // A credit note is named like an invoice; a missing number gives 0.
        {ambemf::bottoneNotaCredito, "9/B", false, "", "", program7 + "C:\\ftr9.pdf,***"},
        {ambemf::bottoneFattura, "", false, "", "", program7 + "C:\\ftr0.pdf,***"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        putPdfSettings(c.folder, c.background);
        compose(c.button, c.number, c.mail);
        program->codazienda = 7;
        const amb::report::ConsegnaPdf made =
            amb::report::preparapdf(ambemf::richiestapdfemf(*program), {});
        EXPECT_EQ(made.messaggio, "");
        EXPECT_EQ(made.riga, c.line);
        program.reset();
    }
}

TEST_F(PdfHandOff, TheUserIsAskedAndToldWhatHappened)
{
    compose(ambemf::bottoneFattura, "15", false);
    // No: nothing starts and nothing more is shown.
    host.answerNext(MsgResult::No,
                    "Generare il file PDF ed eventualmente inviarlo tramite posta elettronica?");
    const size_t shown = host.messages().size();
    ambemf::creapdfemf(*program);
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(host.messages().size(), shown + 1);

    host.answerNext(MsgResult::Yes);
    ambemf::creapdfemf(*program);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], "\\ambwin\\ambwin\\ambxpdf \\ambwin\\ambwin\\ambaz0.000\\ambrelo.lxf,"
                          "c:\\ambdoc.rto,C:\\ftr15.pdf,***");

    startAnswer.error = vb::ErrorCode::FileNotFound;
    host.answerNext(MsgResult::Yes);
    ambemf::creapdfemf(*program);
    EXPECT_EQ(host.lastMessage().text,
              "Non è possibile eseguire il programma invio del documento a mezzo internet.");
}

// The PDF of the issued invoice: a mail asked for a customer without an address is said before
// the PDF program runs (which still makes the PDF), and where the PDF was written after it.
TEST_F(PdfHandOff, TheMailToNobodyAndWhereThePdfWasWrittenAreSaid)
{
    compose(ambemf::bottoneFattura, "15", true, "");
    writes = "C:\\ftr15.pdf";
    host.clearMessages();
    host.answerNext(MsgResult::Yes,
                    "Generare il file PDF ed eventualmente inviarlo tramite posta elettronica?");
    ambemf::creapdfemf(*program);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_TRUE(started[0].ends_with("C:\\ftr15.pdf,")) << started[0];
    std::vector<std::string> said;
    for (const auto& m : host.messages())
        said.push_back(m.text);
    EXPECT_EQ(said, (std::vector<std::string>{
                        "Generare il file PDF ed eventualmente inviarlo tramite posta "
                        "elettronica?",
                        "Il cliente non ha un indirizzo e-mail: il documento non sarà inviato "
                        "per posta elettronica",
                        forms::fileCreato(install().resolve("C:\\ftr15.pdf"))}));
}

TEST_F(PdfHandOff, AnAddressHoldingACommaIsRefused)
{
    compose(ambemf::bottoneFattura, "15", true, "anna@rossi.it,bea@rossi.it");
    host.answerNext(MsgResult::Yes);
    ambemf::creapdfemf(*program);
    EXPECT_TRUE(started.empty());
    EXPECT_NE(host.lastMessage().text.find("contiene una virgola"), std::string::npos)
        << host.lastMessage().text;
}

// The stored PDF path, which the list and the editor offer, names only a PDF that was made.
TEST_F(PdfHandOff, IssuingOffersTheHandOffOnlyAfterAPrintAndStoresThePathOfThePdfMade)
{
    for (bool printed : {false, true}) {
        SCOPED_TRACE(printed);
        // Each run issues its own number: the second would be refused as a duplicate.
        const std::string number = printed ? "16" : "15";
        writes = "C:\\ftr" + number + ".pdf";
        compose(ambemf::bottoneFattura, number, false);
        rows().righe.righe[1].descrizione = "Consulenza";
        rows().righe.righe[1].prezzo = 100;
        rows().righe.righe[1].iva = 1;
        rows().comando[ambemf::comandoAvanti].click();
        finish().Text2[0].setText(number);
        host.answerNext(printed ? MsgResult::Yes : MsgResult::No, "Iniziare la stampa?");
        if (printed)
            host.answerNext(MsgResult::No, "Stampa altra copia");
        if (printed)
            host.answerNext(MsgResult::Yes,
                            "Generare il file PDF ed eventualmente inviarlo tramite posta "
                            "elettronica?");
        finish().comando[ambemf::comandoEmetti].click();
        EXPECT_TRUE(program->ambxord().visible()); // issued: its ledger movement follows
        EXPECT_EQ(started.size(), printed ? 1u : 0u);
        const long n = counter(Slot::FattureEmesse).count;
        EXPECT_EQ(vb::trim(readRecord<amb::records::RecFattura2>("ambrelo.f2e", n).percorsopdf),
                  printed ? "\\ftr16.pdf" : "");
        program.reset();
        started.clear();
    }
}

} // namespace
