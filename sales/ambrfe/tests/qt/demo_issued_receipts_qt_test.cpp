// The issued-receipt program on a new user's demo installation, on the Qt host: a demo receipt
// opened from the register, a row's quantity changed in its rows form and the packages in its
// transport data, saved with its stock replaced, reprinted and made a PDF, then deleted giving
// its stock back, and the archive re-sorted by number.
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_pdf.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "common/archives/rows_file.h"
#include "common/records/article.h"
#include "common/records/counters.h"
#include "common/records/invoice.h"
#include "common/records/movement.h"
#include "platform/vb/archive.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "sales/ambrfe/ambfte.h"
#include "sales/ambrfe/ambftea.h"
#include "sales/ambrfe/ambftem.h"
#include "sales/ambrfe/ambftex.h"
#include "sales/ambrfe/program.h"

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
    program.startProgram = ambdemo::testing::pdfConverter(host, install, pdfs);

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
                         "Sei proprio sicuro?",
                         "Desideri eliminare anche gli eventuali movimento di magazzino?",
                         "Confermi il riordino per numero di ricevuta?"}))
        << ::testing::PrintToString(asked);
}
