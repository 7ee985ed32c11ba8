// The issued-receipt program on a new user's demo installation, on the Qt host: a demo receipt
// opened from the register, a row's quantity changed in its rows form and the packages in its
// transport data, saved with its stock replaced, reprinted and made a PDF, then deleted giving
// its stock back, and the archive re-sorted by number.
#include "platform/qt/tests/reach_check.h"
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_pdf.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "common/archives/pdf_settings.h"
#include "common/archives/rows_file.h"
#include "common/mail/settings.h"
#include "common/records/article.h"
#include "common/records/counters.h"
#include "common/records/invoice.h"
#include "common/records/movement.h"
#include "platform/testing/outside_tools.h"
#include "platform/testing/smtp_server.h"
#include "platform/vb/archive.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "sales/ambrfe/ambfte.h"
#include "sales/ambrfe/ambftea.h"
#include "sales/ambrfe/ambftem.h"
#include "sales/ambrfe/ambftex.h"
#include "sales/ambrfe/program.h"

#include <QtTest/QtTest>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

class DemoIssuedReceiptsQt : public ambdemo::testing::DemoTest
{
protected:
    QWidget* active(forms::Form& form) { return qthost::testing::activate(host, form); }
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    template <class R> R record(const char* file, long n)
    {
        vb::Err err;
        vb::Archive<R> a(err);
        EXPECT_TRUE(a.open(companyFile(file)));
        return a.get(n);
    }
    static std::string readFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    double stock(long article)
    {
        return record<amb::records::RecArticolo>("ambrelo.art", article).disponibile;
    }

    qthost::testing::TestQtHost host;
};

} // namespace

TEST_F(DemoIssuedReceiptsQt, ADemoReceiptIsCorrectedReprintedDeletedAndTheArchiveResorted)
{
    AMB_NEED_TOOLS("pdftotext", "qpdf");
    makeDemo();
    // The receipt to invoice and the two paid ones.
    ASSERT_EQ(record<amb::records::RecContatore>("ambrelo.tot", 8).count, 3);
    const double nuts = stock(2);
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    ambrfe::Program program(host, install, args());
    program.start();
    std::vector<std::string> pdfs;
    program.runProgram = program.startProgram = ambdemo::testing::pdfConverter(host, install, pdfs);

    ambrfe::Ambfte& reg = program.ambfte();
    ASSERT_NE(active(reg), nullptr);
    EXPECT_EQ(reg.caption(), "Gestione ricevute fiscali emesse");
    EXPECT_EQ(reg.rigalista(), 4);
    // Each view lists the three receipts in their order.
    for (int v : {1, 0}) {
        click(reg.visua[v]);
        EXPECT_EQ(reg.rigalista(), 4) << v;
        EXPECT_EQ(vb::trim(reg.elenco.textMatrix(3, 2)), "3") << v;
    }
    ASSERT_EQ(vb::trim(reg.elenco.textMatrix(2, 2)), "2");

    qthost::testing::clickCell(host, reg.elenco, 2, 2);
    ambrfe::Ambftea& editor = program.ambftea();
    ASSERT_NE(active(editor), nullptr);
    EXPECT_EQ(editor.Text2[0].text(), "2");

    // The rows: ten nuts become twelve.
    click(editor.bottone[ambrfe::editorRighe]);
    ambrfe::Ambftex& rows = program.ambftex();
    ASSERT_NE(active(rows), nullptr);
    EXPECT_EQ(rows.righe.artic[0].text(), "DAD-M8");
    EXPECT_EQ(rows.righe.quantita[0].text(), "10");
    EXPECT_EQ(rows.righe.ds[1].text(), "Consegna a domicilio");
    qthost::testing::typeText(host, rows.righe.quantita[0], "12");
    const double prezzo = rows.righe.righe[1].prezzo;
    click(rows.comando[1]);
    ASSERT_NE(active(editor), nullptr);

    // The transport data: two packages.
    click(editor.bottone[ambrfe::editorCliente]);
    ambrfe::Ambftem& header = program.ambftem();
    ASSERT_NE(active(header), nullptr);
    EXPECT_EQ(header.Text3[amb::docheader::casellaColli].text(), "1");
    qthost::testing::typeText(host, header.Text3[amb::docheader::casellaColli], "2");
    click(header.bottone[1]);
    ASSERT_NE(active(editor), nullptr);

    click(editor.bottone[ambrfe::editorSalva]);
    ASSERT_NE(active(reg), nullptr);
    const auto r = record<amb::records::RecFattura>("ambrelo.ric", 2);
    // Prices include VAT: taxable and VAT add up to the rows' amounts.
    EXPECT_NEAR(r.imponibile[0] + r.imposta[0], 12 * prezzo + 6.1, 1e-9);
    vb::Err err;
    const auto file =
        amb::archives::readReceiptRows(err, companyFile(("r" + vb::trim(vb::str(r.link))).c_str()));
    ASSERT_TRUE(file.has_value());
    EXPECT_DOUBLE_EQ(file->righe[0].quantita, 12);
    EXPECT_EQ(file->spedizione[amb::docheader::casellaColli], "2");
    EXPECT_DOUBLE_EQ(stock(2), nuts - 2);

    // Reprinted and made a PDF.
    qthost::testing::clickCell(host, reg.elenco, 2, 2);
    ASSERT_NE(active(editor), nullptr);
    click(editor.bottone[ambrfe::editorStampa]);
    ASSERT_EQ(pdfs.size(), 1u);
    EXPECT_EQ(ambtest::runCommand("qpdf --check '" + pdfs[0] + "'").status, 0);
    const std::string pdf = ambdemo::testing::pdfText(pdfs[0]);
    EXPECT_NE(pdf.find("RICEVUTA FISCALE"), std::string::npos) << pdf;
    EXPECT_NE(pdf.find("Consegna a domicilio"), std::string::npos) << pdf;

    // Deleted, its twelve nuts back in stock.
    click(editor.bottone[ambrfe::editorElimina]);
    ASSERT_NE(active(reg), nullptr);
    EXPECT_EQ(reg.elenco.textMatrix(2, 4), "Ricevuta eliminata");
    EXPECT_DOUBLE_EQ(stock(2), nuts + 10);

    click(reg.bottone[ambrfe::bottoneRiordina]);
    click(reg.bottone[ambrfe::bottonePerNumero]);
    EXPECT_EQ(record<amb::records::RecContatore>("ambrelo.tot", 8).count, 2);
    EXPECT_EQ(vb::trim(reg.elenco.textMatrix(1, 2)), "1");
    EXPECT_EQ(vb::trim(reg.elenco.textMatrix(2, 2)), "3");
    EXPECT_EQ(asked, (std::vector<std::string>{
                         "Desideri aggiornare anche gli eventuali movimento di magazzino?",
                         "Iniziare la stampa?",
                         "Generare il file PDF ed eventualmente inviarlo tramite posta "
                         "elettronica?",
                         forms::fileCreato(pdfs.at(0)), "Sei proprio sicuro?",
                         "Desideri eliminare anche gli eventuali movimento di magazzino?",
                         "Confermi il riordino per numero di ricevuta?"}))
        << ::testing::PrintToString(asked);
}

// A new user's demo: the customer of receipt 2 takes documents by mail and the receipts' PDF
// settings mail them (as the customer master and the PDF settings window store them), the mail
// leaves by the suite's own SMTP to a loopback server. Receipt 2 reopened, its first taxable
// amount changed (its VAT follows), its first due date picked from the calendar, saved,
// reprinted and made a PDF, which reaches the server attached to the receipt's mail.
TEST_F(DemoIssuedReceiptsQt, AReopenedReceiptTakesANewAmountAndDueDateAndIsMailedAsAPdf)
{
    AMB_NEED_TOOLS("pdftotext", "qpdf");
    AMB_NEED(ambtest::missingPythonModule("aiosmtpd", "python3-aiosmtpd"));
    makeDemo();
    ambtest::SmtpServer server((root / "smtp").string());
    ASSERT_TRUE(server.started());
    amb::mail::MailSettings mail;
    mail.displayName = "Azienda dimostrativa";
    mail.senderAddress = "demo@example.com";
    mail.server = "127.0.0.1";
    mail.port = std::to_string(server.port());
    mail.sendMode = "0";
    vb::Err err;
    ASSERT_TRUE(amb::mail::scriviposta(err, install, mail)) << err.description();
    const long cliente = record<amb::records::RecFattura>("ambrelo.ric", 2).numcli;
    {
        vb::Archive<amb::records::RecCliente> cli(err);
        ASSERT_TRUE(cli.open(companyFile("ambrelo.cli")));
        amb::records::RecCliente c = cli.get(cliente);
        c.postael = "1";
        c.email = "cliente@example.com";
        ASSERT_TRUE(cli.put(cliente, c));
    }
    amb::archives::PdfSettings pdf = amb::archives::PdfSettings::read(install, 0);
    pdf.setElement(static_cast<int>(amb::archives::PdfKind::RicevuteFiscali), 1, "1");
    ASSERT_TRUE(pdf.write(err, companyFile("ambrelo.pdf"))) << err.description();

    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    ambrfe::Program program(host, install, args());
    program.start();
    // The PDF program as the suite starts it: the command line whole, its mailing included.
    std::vector<std::string> pdfs;
    program.runProgram = program.startProgram = [&](const std::string& line) {
        const size_t from = line.find(',', line.find(',') + 1) + 1;
        pdfs.push_back(install.resolve(vb::trim(line.substr(from, line.find(',', from) - from))));
        ambxpdf::Program converter(host, install, line);
        EXPECT_EQ(converter.run(), 0) << line;
        return vb::ProcessStatus{};
    };

    ambrfe::Ambfte& reg = program.ambfte();
    ASSERT_NE(active(reg), nullptr);
    ASSERT_EQ(vb::trim(reg.elenco.textMatrix(2, 2)), "2");
    qthost::testing::clickCell(host, reg.elenco, 2, 2);
    ambrfe::Ambftea& editor = program.ambftea();
    ASSERT_NE(active(editor), nullptr);
    EXPECT_EQ(editor.caption(), "Modifica dati ricevuta fiscale emessa");
    QWidget* posta = host.widget(editor.postael);
    ASSERT_NE(posta, nullptr);
    EXPECT_TRUE(posta->isVisible());
    EXPECT_EQ(editor.postael.value(), forms::CheckBox::Checked);
    const auto faults = qthost::testing::reachFaults(host, editor);
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);

    // A taxable amount of 50 at 22 %: its VAT follows, then the totals.
    qthost::testing::typeText(host, editor.impon[0], "50");
    EXPECT_EQ(editor.ivai[0].text(), "11");
    QTest::keyClick(host.widget(editor.impon[0]), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), host.widget(editor.ivai[0]));

    // The first due date picked from the calendar beside it.
    qthost::testing::pickFromCalendar(host, editor.ddsca[0], QDate(2031, 7, 15));
    EXPECT_EQ(editor.dsca[0].text(), "15/07/2031");

    click(editor.bottone[ambrfe::editorSalva]);
    ASSERT_NE(active(reg), nullptr);
    const auto r = record<amb::records::RecFattura>("ambrelo.ric", 2);
    EXPECT_DOUBLE_EQ(r.imponibile[0], 50);
    EXPECT_DOUBLE_EQ(r.imposta[0], 11);
    EXPECT_EQ(r.scadenza[0], "15072031");

    // Reopened, reprinted and mailed.
    qthost::testing::clickCell(host, reg.elenco, 2, 2);
    ASSERT_NE(active(editor), nullptr);
    EXPECT_EQ(editor.dsca[0].text(), "15/07/2031");
    EXPECT_EQ(editor.postael.value(), forms::CheckBox::Checked);
    click(editor.bottone[ambrfe::editorStampa]);
    ASSERT_EQ(pdfs.size(), 1u);
    EXPECT_EQ(ambtest::runCommand("qpdf --check '" + pdfs[0] + "'").status, 0);
    const std::string text = ambdemo::testing::pdfText(pdfs[0]);
    EXPECT_NE(text.find("RICEVUTA FISCALE"), std::string::npos) << text;
    ASSERT_TRUE(server.waitForMessages(1));
    EXPECT_EQ(server.info(1)["rcpt"], "cliente@example.com");
    const std::string name = std::filesystem::path(pdfs[0]).filename().string();
    EXPECT_EQ(server.file(1, "uu-" + name), readFile(pdfs[0]));
    EXPECT_EQ(asked, (std::vector<std::string>{
                         "Desideri aggiornare anche gli eventuali movimento di magazzino?",
                         "Iniziare la stampa?",
                         "Generare il file PDF ed eventualmente inviarlo tramite posta "
                         "elettronica?",
                         pdfs.empty() ? std::string() : forms::fileCreato(pdfs.back())}))
        << ::testing::PrintToString(asked);
}
