// The issued-DDT program on a new user's demo installation, on the Qt host, in one run: the
// demo's DDT opened, its status and a row changed, saved with its movements posted again,
// reprinted and made a PDF; its body file lost and rebuilt from the movements; the list made
// a PDF; the DDT deleted, which gives its stock back; the register re-sorted.
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_pdf.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "common/archives/rows_file.h"
#include "common/records/article.h"
#include "common/records/counters.h"
#include "common/records/ddt.h"
#include "platform/testing/outside_tools.h"
#include "platform/vb/archive.h"
#include "platform/vb/files.h"
#include "platform/vb/strings.h"
#include "sales/ambble/ambble.h"
#include "sales/ambble/ambblem.h"
#include "sales/ambble/ambbles.h"
#include "sales/ambble/ambblex.h"
#include "sales/ambble/program.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QWidget>

#include <string>
#include <vector>

namespace {

class DemoDdtQt : public ambdemo::testing::DemoTest
{
protected:
    QWidget* active(forms::Form& form) { return qthost::testing::activate(host, form); }
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    std::string file(const std::string& name) const { return install.companyFile(0, name); }
    template <class R> R record(const char* name, long n)
    {
        vb::Err err;
        vb::Archive<R> a(err);
        EXPECT_TRUE(a.open(file(name)));
        return a.get(n);
    }
    void expectPdf(const std::string& pdf, const std::string& text)
    {
        EXPECT_EQ(ambtest::runCommand("qpdf --check '" + pdf + "'").status, 0) << pdf;
        const std::string shown = ambdemo::testing::pdfText(pdf);
        EXPECT_NE(shown.find(text), std::string::npos) << shown;
    }

    qthost::testing::TestQtHost host;
};

} // namespace

TEST_F(DemoDdtQt, ANewUserChangesRebuildsListsDeletesAndResortsTheDemoDdt)
{
    AMB_NEED_TOOLS("pdftotext", "qpdf");
    makeDemo();
    const amb::records::RecDdt demo = record<amb::records::RecDdt>("ambrelo.bol", 1);
    ASSERT_GT(demo.marcatempo, 0);
    const double stock = record<amb::records::RecArticolo>("ambrelo.art", 1).disponibile;

    // Yes to every question but a second copy; the icon of the box that says the PDF was made.
    std::vector<std::string> asked;
    QMessageBox::Icon createdIcon = QMessageBox::NoIcon;
    qthost::testing::answerBoxes(host, asked, [&createdIcon](const std::string& text) {
        if (text.rfind("Il file ", 0) == 0)
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                createdIcon = box->icon();
        return text != "Stampa altra copia?";
    });
    ambble::Program program(host, install, args());
    program.start();
    std::vector<std::string> pdfs;
    program.startProgram = ambdemo::testing::pdfConverter(host, install, pdfs);
    program.runProgram = program.startProgram;
    ambble::Ambble& reg = program.ambble();
    ASSERT_NE(active(reg), nullptr);
    // A register opens on its first rows.
    qthost::testing::expectShowsFirstRows(host, reg.elenco);
    EXPECT_EQ(reg.elenco.textMatrix(1, ambble::colonnaStatus), "Da fatturare");

    // Opened, its first row 90 in place of 100, not to be invoiced, saved with its movements.
    qthost::testing::clickCell(host, reg.elenco, 1, ambble::colonnaNumero);
    ambble::Ambblex& x = program.ambblex();
    ASSERT_TRUE(x.visible());
    ASSERT_NE(active(x), nullptr);
    EXPECT_EQ(x.Text3[ambble::casellaNumeroDdt].text(), std::to_string(demo.numero));
    click(x.b_ins);
    ambble::Ambblem& m = program.ambblem();
    ASSERT_TRUE(m.visible());
    ASSERT_NE(active(m), nullptr);
    EXPECT_EQ(m.righe.righe[1].quantita, 100);
    m.Combo2.userSelect(1);
    QWidget* cell = host.widget(m.righe.quantita[0]);
    ASSERT_NE(cell, nullptr);
    QTest::mouseClick(cell, Qt::LeftButton);
    QTest::keyClick(cell, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(cell, "90");
    EXPECT_EQ(m.righe.righe[1].quantita, 90);
    click(m.comando[ambble::comandoSalva]);
    EXPECT_EQ(asked, (std::vector<std::string>{
                         "Desideri aggiornare anche il registro dei movimenti di magazzino?",
                         "Stampare il documento di trasporto?", "Iniziare la stampa?",
                         "Stampa altra copia?",
                         "Generare il file PDF ed eventualmente inviarlo tramite posta "
                         "elettronica?",
                         pdfs.empty() ? std::string() : forms::fileCreato(pdfs.back())}))
        << ::testing::PrintToString(asked);
    // A success, said with the information icon.
    EXPECT_EQ(createdIcon, QMessageBox::Information);
    EXPECT_FALSE(m.visible());
    EXPECT_EQ(reg.elenco.textMatrix(1, ambble::colonnaStatus), "Da non fatturare");
    EXPECT_EQ(record<amb::records::RecArticolo>("ambrelo.art", 1).disponibile, stock + 10);
    const std::string paper = ambdemo::testing::pdfText(host.printedPdf());
    EXPECT_NE(paper.find("DOCUMENTO DI TRASPORTO"), std::string::npos) << paper;
    ASSERT_EQ(pdfs.size(), 1u);
    expectPdf(pdfs[0], "DOCUMENTO DI TRASPORTO");

    // The body file lost: the recovery panel rebuilds it from the two movements in force.
    const std::string body =
        file(amb::archives::goodsFileName(amb::archives::GoodsKind::Ddt, demo.serial));
    vb::Err err;
    ASSERT_TRUE(vb::deleteFile(err, body));
    asked.clear();
    qthost::testing::clickCell(host, reg.elenco, 1, ambble::colonnaNumero);
    ASSERT_TRUE(reg.bolel.visible());
    click(reg.bottone[ambble::bottoneRicostruisci]);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].find("con 2 articoli."), std::string::npos) << asked[0];
    EXPECT_FALSE(reg.bolel.visible());
    const float rebuilt = record<amb::records::RecDdt>("ambrelo.bol", 1).serial;
    EXPECT_NE(rebuilt, demo.serial);
    EXPECT_TRUE(
        vb::fileExists(file(amb::archives::goodsFileName(amb::archives::GoodsKind::Ddt, rebuilt))));

    // The list of the year, made a PDF.
    click(reg.indice[ambble::indiceStampa]);
    ambble::Ambbles& s = program.ambbles();
    ASSERT_TRUE(s.visible());
    ASSERT_NE(active(s), nullptr);
    EXPECT_EQ(s.elenco.textMatrix(1, ambble::colonnaNumero), std::to_string(demo.numero));
    click(s.bottone[1]);
    ASSERT_EQ(pdfs.size(), 2u);
    EXPECT_NE(pdfs[1].find("elencoddt.pdf"), std::string::npos) << pdfs[1];
    expectPdf(pdfs[1], "Elenco documenti di trasporto");
    click(s.bottone[0]);
    ASSERT_TRUE(reg.visible());

    // Deleted from its form: the 90 pieces go back to the stock.
    ASSERT_NE(active(reg), nullptr);
    qthost::testing::clickCell(host, reg.elenco, 1, ambble::colonnaNumero);
    ASSERT_TRUE(x.visible());
    click(x.b_ins);
    ASSERT_TRUE(m.visible());
    EXPECT_EQ(m.righe.righe[1].quantita, 90);
    click(m.comando[ambble::comandoElimina]);
    EXPECT_EQ(record<amb::records::RecDdt>("ambrelo.bol", 1).eliminato, 1);
    EXPECT_EQ(record<amb::records::RecArticolo>("ambrelo.art", 1).disponibile, stock + 100);
    ASSERT_NE(active(reg), nullptr);
    click(reg.indice[ambble::indiceAggiorna]);
    EXPECT_EQ(reg.elenco.textMatrix(1, ambble::colonnaStatus), "Eliminato");

    // The re-sort drops it from the register; the demo's other DDTs (two of goods, two of its
    // deposits) stay, in number order.
    click(reg.indice[ambble::indiceRiordina]);
    EXPECT_EQ(record<amb::records::RecContatore>("ambrelo.tot", 12).count, 4);
    EXPECT_EQ(record<amb::records::RecDdt>("ambrelo.bol", 1).numero, demo.numero + 1);
    EXPECT_EQ(record<amb::records::RecDdt>("ambrelo.bol", 2).numero, demo.numero + 2);
    for (int row = 1; row <= 2; ++row)
        EXPECT_NE(reg.elenco.textMatrix(row, ambble::colonnaNumero), std::to_string(demo.numero));
}
