// The goods-granted program on the Qt host, driven with real clicks and keys: a natural person
// typed into the register and stored, a car added from the row "Aggiungi un nuovo bene", the
// notes of the subject typed and stored; back in the main window the list refreshed, the front
// page typed and kept, the folder chosen on the desktop's folder dialog and the telematic file
// written there.
#include "platform/qt/tests/dialog_answers.h"
#include "platform/qt/tests/test_qt_host.h"
#include "tax/ambdben/tests/ambdben_fixture.h"

#include "common/ambnote/ambnote.h"
#include "platform/vb/files.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include <deque>
#include <string>
#include <vector>

namespace {

using qthost::testing::TestQtHost;

// Runs the shared goods-program fixture on the Qt host and sends each click and each typed text
// through that host, so the controls get events instead of having their values set by the test.
// The single test is one long chain: the good and the notes need the stored subject, and the list
// and the file need what the register saved, so the order of its steps matters.
class GoodsProgramQt : public ambtest::GoodsProgramOn<TestQtHost>
{
protected:
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    void type(forms::Control& c, const char* text) { qthost::testing::typeText(host, c, text); }
};

} // namespace

TEST_F(GoodsProgramQt, ThePersonStoresASubjectWithACarItsNotesAndWritesTheFile)
{
    // The folder is removed with its contents when this object goes out of scope, so it has to
    // live until the written file has been read.
    QTemporaryDir out;
    const std::string folder = out.path().toStdString();
    std::vector<std::string> asked;
    // One queued answer is enough, because the folder is asked for once, by xbottone[0] near the
    // end.
    std::deque<std::string> names{folder};
    ambtest::answerDialogs(host, names, asked);
    startProgram();
    ambdben::Ambdben& f = form();
    ASSERT_NE(qthost::testing::activate(host, f), nullptr);
    // The count includes the heading row: 1 means an empty list, and one stored subject makes it
    // 2.
    EXPECT_EQ(f.righeelenco(), 1);

    click(f.bottone[ambdben::bottoneSoci]);
    ambdben::Ambcli& r = program->ambcli();
    ASSERT_NE(qthost::testing::activate(host, r), nullptr);
    click(r.bottone[1]);
    ASSERT_EQ(r.modo(), ambdben::Modo::New);
    type(r.Text2[0], "Rossi");
    type(r.Text2[1], ambtest::cfPersona);
    type(r.Text2[2], "Mario");
    click(r.pfisica);
    click(r.sesso[0]);
    type(r.text[0], "05/06/1970");
    click(r.bottone[9]);
    // A refused store would leave the register out of browsing; the last message is then printed,
    // with a guard because back() on an empty vector is undefined.
    ASSERT_EQ(r.modo(), ambdben::Modo::Browsing) << (asked.empty() ? "" : asked.back());
    EXPECT_EQ(vb::trim(subject(1).denominazione), "Rossi");
    EXPECT_EQ(subject(1).datanascita, "05/06/1970");

    ASSERT_EQ(r.elenco.textMatrix(1, 0), ambdben::rigaAggiungi);
    qthost::testing::clickCell(host, r.elenco, 1, 0);
    ASSERT_TRUE(r.Frame2.visible());
    type(r.Text3[0], "Fiat Panda");
    click(r.Check2[0]);
    type(r.Text3[4], "ZFA12345678901234");
    // The same button that stored the subject stores the good while Frame2 is open.
    click(r.bottone[9]);
    EXPECT_FALSE(r.Frame2.visible());
    EXPECT_EQ(vb::trim(good(1, 1).descrizione), "Fiat Panda");
    EXPECT_EQ(good(1, 1).tipobene, "0");
    EXPECT_EQ(vb::trim(r.elenco.textMatrix(1, 0)), "Fiat Panda");

    click(r.bottone[10]);
    amb::ambnote::Ambnote& note = program->ambnote();
    ASSERT_NE(qthost::testing::activate(host, note), nullptr);
    type(note.testo, "Auto in uso al socio");
    click(note.bottone[0]);
    EXPECT_FALSE(note.visible());
    const std::string notes = companyFile("amb1.soc");
    ASSERT_TRUE(vb::fileExists(notes));
    // The text is searched for within the bytes, since the notes file is RTF and holds markup
    // around it.
    EXPECT_NE(readBytes(notes).find("Auto in uso al socio"), std::string::npos);

    click(r.bottone[0]);
    EXPECT_FALSE(r.visible());
    click(f.bottone[ambdben::bottoneAggiorna]);
    EXPECT_EQ(f.righeelenco(), 2);
    EXPECT_EQ(vb::trim(f.elenco.textMatrix(1, 1)), "Rossi");

    click(f.bottone[ambdben::bottoneTelematico]);
    ASSERT_TRUE(f.visfor.visible());
    type(f.Text2[0], ambtest::pivaA);
    type(f.Text2[1], ambtest::cfPersona);
    click(f.bottone[ambdben::bottoneIndietro]);
    EXPECT_EQ(readText(companyFile("ambrelo.tbk")).at(0), ambtest::pivaA);

    click(f.xbottone[0]);
    // Only the leading part is compared, so anything the program appends to the folder does not
    // matter.
    EXPECT_EQ(vb::left(f.cartella(), static_cast<long>(folder.size())), folder);
    click(f.bottone[ambdben::bottoneCreaFile]);
    const std::string txt = folder + "/ambrelo.txt";
    ASSERT_TRUE(vb::fileExists(txt));
    const std::string bytes = readBytes(txt);
    ASSERT_EQ(bytes.size(), 4u * 1900);
    // The third record starts at 2 * 1900 = 3800, so this reads 8 bytes from 3890; the size check
    // above keeps substr in range.
    EXPECT_EQ(bytes.substr(2 * 1900 + 90, 8), "BG001001");
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back().rfind("Operazione eseguita.", 0), 0u);
}
