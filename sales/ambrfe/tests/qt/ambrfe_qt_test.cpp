// The issued-receipt program on the Qt host, as a person goes through it: a receipt opened from
// the register, a VAT line changed and saved with its stock replaced, the receipt deleted
// giving its stock back, then the archive re-sorted by number.
#include "platform/qt/tests/test_qt_host.h"
#include "sales/ambrfe/ambftea.h"
#include "sales/ambrfe/tests/ambrfe_fixture.h"

#include "platform/vb/strings.h"

#include <string>
#include <vector>

namespace {

using qthost::testing::TestQtHost;

// Runs the receipt fixture on the Qt host, so the test drives each form through its widgets and
// checks both what the forms show and what the archives hold.
class ReceiptQt : public ReceiptProgramOn<TestQtHost>
{
protected:
    QWidget* active(forms::Form& form) { return qthost::testing::activate(host, form); }
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    ambrfe::Ambftea& editor() { return program->ambftea(); }
};

} // namespace

TEST_F(ReceiptQt, AReceiptIsCorrectedSavedWithItsStockDeletedAndTheArchiveResorted)
{
    putStockedReceipt();
    writeReceiptRows();
    // This second receipt, number 3 in record 2, is the one left for the re-sort to move.
    putReceipt(2, "3", "20240110", 2);
    std::vector<std::string> asked;
    // Every box is answered yes, so the stock questions let the movements change; the texts are
    // kept in order for the last check.
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    startProgram();
    program->settings().generale.autoliste = "1";
    ASSERT_NE(active(reg()), nullptr);
    EXPECT_EQ(reg().caption(), "Gestione ricevute fiscali emesse");

    qthost::testing::clickCell(host, reg().elenco, 1, 2);
    ASSERT_NE(active(editor()), nullptr);
    EXPECT_EQ(editor().Text2[0].text(), "15");
    qthost::testing::typeText(host, editor().ivai[0], "22,5");
    EXPECT_EQ(editor().total[1].text(), "22,50 ");
    click(editor().bottone[ambrfe::editorSalva]);
    ASSERT_NE(active(reg()), nullptr);
    EXPECT_DOUBLE_EQ(receipt(1).imposta[0], 22.5);
    // The old movement is cancelled and its 2 pieces taken again by the new one, so stock stays at
    // 8 (8 + 2 - 2).
    EXPECT_EQ(mag(1).annullato, 1);
    EXPECT_DOUBLE_EQ(stock(), 8);
    // The new VAT of 22,50 on top of the other 105.
    EXPECT_EQ(cell(1, 5), "127,50");

    qthost::testing::clickCell(host, reg().elenco, 1, 2);
    ASSERT_NE(active(editor()), nullptr);
    click(editor().bottone[ambrfe::editorElimina]);
    ASSERT_NE(active(reg()), nullptr);
    // Deleting only marks the record: it keeps its place and its row in the register until the
    // re-sort.
    EXPECT_EQ(receipt(1).eliminata, 1);
    EXPECT_DOUBLE_EQ(stock(), 10);
    EXPECT_EQ(cell(1, 4), "Ricevuta eliminata");

    click(reg().bottone[ambrfe::bottoneRiordina]);
    click(reg().bottone[ambrfe::bottonePerNumero]);
    // The re-sort drops the deleted receipt, so number 3 moves from record 2 to record 1.
    EXPECT_EQ(counter(Slot::RicevuteFiscali).count, 1);
    EXPECT_EQ(vb::trim(receipt(1).numero), "3");
    EXPECT_EQ(cell(1, 2), "3");
    // One question comes from the save, two from the deletion and one from the re-sort; an extra
    // or missing box fails here.
    EXPECT_EQ(asked, (std::vector<std::string>{
                         "Desideri aggiornare anche gli eventuali movimento di magazzino?",
                         "Sei proprio sicuro?",
                         "Desideri eliminare anche gli eventuali movimento di magazzino?",
                         "Confermi il riordino per numero di ricevuta?"}));
}
