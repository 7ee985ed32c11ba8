// The register's archives byte for byte against the hand-made files of tests/data, through the
// window as a person uses it: a person stored, changed, given two goods of which the first is
// deleted, then deleted and restored.
#include "tax/ambdben/tests/ambdben_fixture.h"

#include <string>

using ambtest::GoodsProgram;
using forms::MsgResult;

namespace {

const std::string data = AMBDBEN_TEST_DATA;

} // namespace

TEST_F(GoodsProgram, TheArchivesAfterStoreChangeGoodsDeleteAndRestoreAreTheHandMadeOnes)
{
    startProgram();
    ambdben::Ambcli& r = registro();
    // Button 1 begins a new person, button 9 stores what is in the window, and button 2 reopens
    // the stored person for a change.
    r.bottone[1].click();
    r.Text2[0].setText("Rossi");
    r.Text2[1].setText(ambtest::cfPersona);
    r.Text2[2].setText("Mario");
    r.Text2[3].setText("Milano");
    r.Text2[4].setText("MI");
    r.pfisica.setValue(1);
    r.Text2[7].setText("Roma");
    r.Text2[8].setText("RM");
    r.text[0].setText("01/01/1980");
    r.sesso[0].setValue(true);
    r.bottone[9].click();
    r.bottone[2].click();
    r.Text2[3].setText("Pavia");
    r.bottone[9].click();

    // The row clicked chooses the goods slot that the next fields fill, so each good is stored
    // with button 9 before another row is clicked.
    r.elenco.userClickCell(1, 0);
    r.Text3[0].setText("Auto");
    r.Check2[0].setValue(1);
    r.Text3[4].setText("ZFA123");
    r.Text3[1].setText("1000");
    r.bottone[9].click();
    r.elenco.userClickCell(2, 0);
    r.Text3[0].setText("Casa");
    r.Check2[4].setValue(1);
    r.Text3[7].setText("Bergamo");
    r.Combo2.setListIndex(3);
    r.Text3[3].setText("500.000");
    r.bottone[9].click();
    // The house was the last good worked on; the car's row is chosen again so that the deletion
    // falls on the first slot.
    r.elenco.userClickCell(1, 0);
    host.answerNext(MsgResult::Yes, "Confermi l'eliminazione del bene?");
    r.bottone[15].click();

    host.answerNext(MsgResult::Yes, "Sei proprio sicuro?");
    // Button 4 both deletes and restores, according to the state of the subject; the text given
    // with each queued answer tells which question is expected.
    r.bottone[4].click();
    // The deleted state is compared now because the restore below changes the same files.
    EXPECT_EQ(readBytes(companyFile("ambrelo.soc")), readBytes(data + "/registro_eliminato.soc"));
    EXPECT_EQ(readBytes(companyFile("ambrelo.srs")), readBytes(data + "/registro_eliminato.srs"));
    host.answerNext(MsgResult::Yes, "L'anagrafica selezionata è stata eliminata: vuoi recuperarla?");
    r.bottone[4].click();
    EXPECT_EQ(readBytes(companyFile("ambrelo.soc")), readBytes(data + "/registro.soc"));
    EXPECT_EQ(readBytes(companyFile("ambrelo.srs")), readBytes(data + "/registro.srs"));

    const std::string ben = readBytes(companyFile("ambrelo.ben"));
    // One subject owns a whole block of 200 slots of 513 bytes, 102,600 in all, even with two
    // goods entered. The size is asserted because the slices below rely on it.
    ASSERT_EQ(ben.size(), 200u * 513);
    const std::string slots = readBytes(data + "/registro.ben");
    EXPECT_EQ(ben.substr(0, 2 * 513), slots);
    // The hand-made file holds slots 1 and 2 only. Slots 3 to 200 must repeat the bytes of slot 2,
    // so after the deletion no slot past the first holds a good of its own. Slot 3, for example,
    // starts at byte 1026.
    for (int s = 3; s <= 200; ++s)
        EXPECT_EQ(ben.substr(static_cast<std::size_t>(s - 1) * 513, 513), slots.substr(513)) << s;
    // Only the 12 bytes of slot 22, from byte 252, are compared, so the other counters in the file
    // do not affect this test.
    EXPECT_EQ(readBytes(companyFile("ambrelo.tot")).substr(21 * 12, 12),
              readBytes(data + "/registro_slot22.tot"));
}
