// The goods-granted program on a new user's demo installation, on the Qt host, as the main
// program's menu starts it: the demo's subjects listed (the deleted one left out), the register
// with the member's goods and notes, the front page the demo keeps, the telematic file read by
// the outside reader, the summary made a PDF by the suite's converter, the notes file read by
// an independent RTF reader.
#include "platform/qt/tests/dialog_answers.h"
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_pdf.h"
#include "shell/ambdemo/testing/demo_test.h"
#include "tax/ambdben/tests/qt/demo_dben.h"

#include "common/ambnote/ambnote.h"
#include "platform/testing/outside_tools.h"
#include "platform/vb/files.h"
#include "platform/vb/process.h"
#include "platform/vb/strings.h"
#include "shell/ambrelo/testing/menu_start.h"
#include "tax/ambdben/ambcli.h"
#include "tax/ambdben/ambdben.h"
#include "tax/ambdben/program.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

namespace {

using DemoGoodsQt = ambtest::DemoGoodsQtTest;

} // namespace

TEST_F(DemoGoodsQt, TheDemoSubjectsAreListedKeptWrittenAndPrinted)
{
    AMB_NEED_TOOLS("qpdf", "pdftotext", "python3", "unrtf");
    makeDemo();
    QTemporaryDir out;
    std::deque<std::string> names;
    std::vector<std::string> asked;
    ambtest::answerDialogs(host, names, asked);
    const std::unique_ptr<ambdben::Program> started = fromMenu();
    ASSERT_NE(started, nullptr);
    ambdben::Program& program = *started;
    std::vector<std::string> made;
    program.runProgram = ambdemo::testing::pdfConverter(host, install, made);
    program.start();
    ambdben::Ambdben& w = program.ambdben();
    ASSERT_NE(qthost::testing::activate(host, w), nullptr);
    EXPECT_EQ(w.righeelenco(), 4);
    std::vector<std::string> listed;
    for (int r = 1; r < w.righeelenco(); ++r)
        listed.push_back(vb::trim(w.elenco.textMatrix(r, 1)) + " " +
                         vb::trim(w.elenco.textMatrix(r, 2)));
    EXPECT_EQ(listed, (std::vector<std::string>{"BIANCHI ANNA", "BIANCHI LUCA", "DEMO SRL "}));
    EXPECT_EQ(w.Text2[8].text(), "DEMO SRL");

    // The register: the member's goods and his notes.
    click(w.bottone[ambdben::bottoneSoci]);
    ambdben::Ambcli& r = program.ambcli();
    ASSERT_NE(qthost::testing::activate(host, r), nullptr);
    // Two subjects share the surname, the key of the name search: the scroll bar reaches both.
    r.nome.setText("BIANCHI");
    click(r.b_cerca);
    EXPECT_EQ(r.Text2[0].text(), "BIANCHI");
    for (int p = 1; p <= 3 && r.Text2[2].text() != "LUCA"; ++p)
        r.HScroll1.setValue(p);
    ASSERT_EQ(r.Text2[2].text(), "LUCA");
    EXPECT_EQ(vb::trim(r.elenco.textMatrix(1, 0)), "FIAT PUNTO 1.3 MULTIJET");
    EXPECT_EQ(r.elenco.textMatrix(2, 1), "Unità da diporto");
    EXPECT_EQ(r.elenco.textMatrix(3, 0), ambdben::rigaAggiungi);
    click(r.bottone[10]);
    amb::ambnote::Ambnote& note = program.ambnote();
    ASSERT_NE(qthost::testing::activate(host, note), nullptr);
    EXPECT_NE(note.testo.text().find("uso privato"), std::string::npos);
    const ambtest::CommandOutput rtf = ambtest::runCommand("unrtf --text '" + note.file() + "'");
    ASSERT_EQ(rtf.status, 0);
    std::string read;
    for (const std::string& l : rtf.lines)
        read += l + " ";
    EXPECT_NE(read.find("uso privato"), std::string::npos) << read;
    note.hide();
    click(r.bottone[0]);

    // The telematic file: three marked goods.
    names.push_back(out.path().toStdString());
    click(w.xbottone[0]);
    asked.clear();
    click(w.bottone[ambdben::bottoneCreaFile]);
    ASSERT_FALSE(asked.empty());
    // The message names the file written and its folder.
    EXPECT_EQ(asked.back().rfind("Operazione eseguita. Il file ambrelo.txt è stato creato "
                                 "all'interno della cartella " +
                                     out.path().toStdString() + ". Controllate che il file",
                                 0),
              0u)
        << asked.back();
    const std::string txt = out.path().toStdString() + "/ambrelo.txt";
    ASSERT_TRUE(vb::fileExists(txt));
    EXPECT_EQ(std::system(("python3 " + std::string(AMBDBEN_QT_DATA) + "/check_big00.py " + txt +
                           " 3 >/dev/null")
                              .c_str()),
              0);

    // The summary as a PDF.
    asked.clear();
    click(w.bottone[ambdben::bottoneCreaPdf]);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(asked.back().rfind("Il file benisoci.pdf è stato creato", 0), 0u) << asked.back();
    EXPECT_EQ(ambtest::runCommand("qpdf --check '" + made[0] + "'").status, 0);
    const std::string text = ambdemo::testing::pdfText(made[0]);
    for (const char* shown : {"Riepilogo dati Comunicazione cessione beni ai soci/familiari",
                              "BIANCHI LUCA", "BIANCHI ANNA", "Immobile", "Unità da diporto",
                              "Finanziamento"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
    EXPECT_EQ(text.find("VERDI"), std::string::npos);
}
