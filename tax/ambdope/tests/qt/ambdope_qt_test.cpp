// The communication program on the Qt host, driven with real clicks and keys: the list
// gathered at start, the second company ticked, the front page typed and kept when left, the
// output folder chosen on the folder panel and the telematic file written there; two
// exemption codes ticked in the exclusions window and saved.
#include "common/ambivai/exclusions.h"
#include "platform/qt/tests/test_qt_host.h"
#include "tax/ambdope/tests/ambdope_fixture.h"
#include "tax/ambdope/tests/qt/dialog_answers.h"
#include "tax/ambdope/tests/qt/folder_panel.h"

#include "platform/vb/files.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include <string>
#include <vector>

namespace {

using qthost::testing::TestQtHost;

// Takes the shared fixture onto the Qt host; both helpers below go through `host`, so input
// reaches a control as mouse and keyboard events instead of direct setter calls.
class DopeProgramQt : public ambtest::DopeProgramOn<TestQtHost>
{
protected:
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    void type(forms::Control& c, const char* text) { qthost::testing::typeText(host, c, text); }
};

} // namespace

TEST_F(DopeProgramQt, ThePersonGathersTicksTheSecondCompanyFillsTheFrontPageAndWritesTheFile)
{
    // Company and documents are laid down before `startProgram()`, because the list is gathered at
    // start.
    installation().addCompany(1, "AZIENDA ANNO PRECEDENTE");
    putParty(false, 1, "ROSSI SRL", "", ambtest::pivaA);
    putParty(false, 1, "ROSSI SRL", "", ambtest::pivaA, 1);
    putDoc("fte", 1, ambtest::documento(1, "1", 100, 22));
    putDoc("fte", 1, ambtest::documento(1, "P1", 70, 0), 1);
    QTemporaryDir out;
    const std::string folder = out.path().toStdString();
    std::vector<std::string> asked;
    std::deque<std::string> names;
    // Must precede the first dialog: `asked` collects the messages as they appear, and `names`
    // stays empty since no file name is queued here.
    ambtest::answerDialogs(host, names, asked);
    startProgram();
    ambdope::Ambdope& f = form();
    ASSERT_NE(qthost::testing::activate(host, f), nullptr);
    EXPECT_EQ(f.elenco.textMatrix(2, 4), "1         ");

    // The previous year's company is the one listed after this one.
    f.Combo1.setListIndex(1);
    click(f.prec);
    EXPECT_EQ(f.prec.value(), 1);
    EXPECT_EQ(f.elenco.textMatrix(4, 1), "FATTURE EMESSE ANNO PREC (quadro FE)");

    click(f.bottone[ambdope::bottoneFrontespizio]);
    ASSERT_TRUE(f.visfor.visible());
    type(f.Text2[0], "01234567897");
    type(f.Text2[23], "12345678903");
    type(f.Text2[3], "12345678903");
    type(f.Text2[4], "12345678903");
    type(f.Text2[13], "Rossi Srl");
    // Leaving the page is what stores it, so the file is read only after this click; its index 13,
    // counted from 0, matches `Text2[13]`.
    click(f.bottone[ambdope::bottoneIndietro]);
    EXPECT_FALSE(f.visfor.visible());
    EXPECT_EQ(readText(companyFile("ambrelo.tlx")).at(13), "Rossi Srl");

    ambtest::chooseOutputFolder(host, f, folder);
    EXPECT_EQ(f.Label3[1].caption(), folder + "/");
    EXPECT_TRUE(f.Label3[1].visible());
    click(f.bottone[ambdope::bottoneCreaFile]);
    // At least two messages are needed, or the unsigned `asked.size() - 2` would wrap round. The
    // confirmation is last but one, as another message follows it.
    ASSERT_GE(asked.size(), 2u);
    EXPECT_EQ(asked[asked.size() - 2],
              "Confermi la creazione del file per la presentazione telematica dello "
              "spesometro?");
    const std::string nsp = folder + "/ambrelo.nsp";
    ASSERT_TRUE(vb::fileExists(nsp));
    const std::string bytes = readBytes(nsp);
    ASSERT_EQ(bytes.size(), 5u * 1900);
    // Record 2, counted from 0, starts at byte 3800. Its fields begin at offset 89 (position 90)
    // and take 24 bytes each, so the second document, five fields on, starts at 3800 + 89 + 120 =
    // 4009.
    EXPECT_EQ(bytes.substr(2 * 1900 + 89, 8), "FE001001");
    EXPECT_EQ(bytes.substr(2 * 1900 + 89 + 5 * 24, 8), "FE002001"); // the second company's
    EXPECT_EQ(bytes.substr(1900 + 315, 9), "ROSSI SRL");
}

TEST_F(DopeProgramQt, ThePersonTicksTwoExclusionsAndSavesThem)
{
    startProgram();
    ambdope::Ambdope& f = form();
    ASSERT_NE(qthost::testing::activate(host, f), nullptr);
    click(f.bottone[ambdope::bottoneImpostazioni]);
    amb::ambivai::Esclusioni& w = program->ambivai();
    ASSERT_NE(qthost::testing::activate(host, w), nullptr);
    // The indexes count from 0: these are entry 3 of one side and entry 12 of the other.
    click(w.esente[2]);
    click(w.xesente[11]);
    EXPECT_EQ(w.esente[2].value(), 1);
    click(w.bottone[amb::ambivai::esclusioniSalva]);
    EXPECT_FALSE(w.visible());
    EXPECT_TRUE(f.visible());
    std::string expected;
    for (int n = 1; n <= 64; ++n)
        expected += n == 9 || n == 47 ? "1\r\n" : "0\r\n";
    EXPECT_EQ(readBytes(companyFile("ambrelo.ils")), expected);
}
