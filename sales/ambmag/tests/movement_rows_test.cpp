// The manual receipt and issue windows: rows taken by code or barcode, posted as one batch of
// movements with their stock effect, the issue's stock question, rows that post nothing, the
// date check and the return to the register.

#include "sales/ambmag/tests/ambmag_fixture.h"

#include "common/archives/article_indexes.h"
#include "sales/ambmag/ambmagc.h"
#include "sales/ambmag/ambmags.h"

#include <string>
#include <vector>

using amb::records::RecArticolo;
using amb::records::RecMovMag;
using forms::MsgResult;

namespace {

// VITE (record 1, stock 2, barcode 8001234567890) and BULLONE (record 2, stock 5).
class ManualMovements : public RegisterProgram
{
protected:
    // The three prices of VITE differ (0.5 purchase, 1.2 and 1.1 sale), so the price a row takes
    // tells which field it came from: a receipt shows 0.5, an issue 1.2.
    void SetUp() override
    {
        RegisterProgram::SetUp();
        RecArticolo vite;
        vite.codice = "VITE";
        vite.descrizione = "Vite a legno";
        vite.codicebarre = "8001234567890";
        vite.disponibile = 2;
        vite.prezzoacquisto = 0.5;
        vite.prezzo1 = 1.2;
        vite.prezzo2 = 1.1;
        vite.codiceiva = 1;
        writeRecord("ambrelo.art", 1, vite);
        putArticle(2, "BULLONE", "Bullone M8", 5);
        putCodeIndex(1, "BULLONE", 2);
        putCodeIndex(2, "VITE", 1);
        amb::records::RecIndiceBar b;
        b.codicebarre = "8001234567890";
        b.record = 1;
        writeRecord("ambrelo.srb", 1, b);
        b.codicebarre = "";
        b.record = 2;
        writeRecord("ambrelo.srb", 2, b);
    }
    amb::docedit::MovementRows& open(bool scarico)
    {
        startProgram();
        list().bottone[scarico ? ambmag::bottoneScarico : ambmag::bottoneCarico].click();
        // The two windows are different classes, so the conditional needs one side cast to their
        // common base; the other side then converts by itself. The tests can drive both through
        // that base.
        amb::docedit::MovementRows& w =
            scarico ? static_cast<amb::docedit::MovementRows&>(program->ambmags())
                    : program->ambmagc();
        EXPECT_TRUE(w.visible());
        return w;
    }
    // Row `screen` takes `code` (a code prefix from the list, or a barcode) and `quantity`.
    void enterRow(amb::docedit::MovementRows& w, int screen, const std::string& code,
                  const std::string& quantity)
    {
        // The order matters: Enter is what turns the typed text into an article, and the quantity
        // goes in once the row has one. Screen rows count from 0 while the row data counts from 1,
        // so screen row 0 is righe[1].
        w.righe.artic[screen].userFocus();
        w.righe.artic[screen].type(code);
        w.righe.artic[screen].pressKey(forms::Key::Enter);
        w.righe.quantita[screen].userFocus();
        w.righe.quantita[screen].setText(quantity);
    }
};

} // namespace

// The same article on two rows adds up, 2 + 5 + 3 = 10, and a negative receipt lowers the stock, 5
// - 1 = 4. Five rows are filled but only three become movements, numbered without gaps.
TEST_F(ManualMovements, AReceiptPostsOneMovementPerRowAndRaisesTheStock)
{
    amb::docedit::MovementRows& w = open(false);
    EXPECT_EQ(w.caption(), "Carico di magazzino");
    enterRow(w, 0, "vi", "5");
    EXPECT_EQ(w.righe.righe[1].prezzo, 0.5); // the purchase price
    enterRow(w, 1, "vi", "3");
    enterRow(w, 2, "bul", "-1");
    // A free-text row and a row without quantity post nothing.
    w.righe.ds[3].userFocus();
    w.righe.ds[3].setText("Nota");
    enterRow(w, 4, "bul", "0");
    w.Text1[0].setText("Carico manuale");
    w.Text1[1].setText("BOLLA 7");
    w.text.setText("05/03/2024");
    w.comando[amb::docedit::righeConferma].click();

    EXPECT_FALSE(w.visible());
    EXPECT_TRUE(list().visible());
    EXPECT_EQ(counter(Slot::MovimentiMagazzino).count, 3);
    // Raised once for the whole batch, not once for each of the three movements.
    EXPECT_EQ(counter(Slot::MovimentiMagazzino).changed, 1);
    EXPECT_EQ(article(1).disponibile, 10);
    EXPECT_EQ(article(2).disponibile, 4);
    const RecMovMag m = storedMovement(1);
    EXPECT_EQ(m.data, "20240305");
    EXPECT_EQ(vb::trim(m.descrizione), "Carico manuale");
    EXPECT_EQ(vb::trim(m.documento), "BOLLA 7");
    EXPECT_EQ(m.tipo, 0);
    // A manual receipt stays out of the purchase totals and carries neither supplier nor time
    // stamp, unlike an issue, which is stamped.
    EXPECT_EQ(m.progressivi, 0);
    EXPECT_EQ(m.prezzo, 0.5) << "the price the row shows";
    EXPECT_EQ(m.marcatempo, 0);
    EXPECT_EQ(m.anagrafica, 0);
    EXPECT_EQ(storedMovement(2).quantita, 3);
    EXPECT_EQ(storedMovement(3).articolo, 2);
    // The register lists them at once.
    EXPECT_EQ(cell(3, ambmag::colonnaCarico), "-1,00");
}

TEST_F(ManualMovements, ABarcodeRowShowsTheBarcodeAndAnUnknownOneIsRefused)
{
    amb::docedit::MovementRows& w = open(false);
    // The tick makes the article box read its text as a barcode; unticked, the same box takes a
    // code prefix.
    w.righe.barcode.setValue(forms::CheckBox::Checked);
    enterRow(w, 0, "8001234567890", "1");
    EXPECT_EQ(w.righe.righe[1].numart, 1);
    EXPECT_EQ(w.righe.artic[0].text(), "8001234567890");
    w.righe.artic[1].userFocus();
    w.righe.artic[1].type("999");
    w.righe.artic[1].pressKey(forms::Key::Enter);
    EXPECT_EQ(host.lastMessage().text, "Articolo non esistente");
    // The refused row keeps article number 0, which means that it holds no article.
    EXPECT_EQ(w.righe.righe[2].numart, 0);
}

// The stock left is followed from row to row, and a refused row takes nothing from it. BULLONE
// goes 5 - 3 = 2, the refused 3 leaves 2, and the last row's 2 fits exactly, ending at 0. Counting
// the refused row would give -1 and raise a third question. VITE, accepted, goes below zero: 2 - 5
// = -3.
TEST_F(ManualMovements, AnIssueAsksForEachRowPastTheStockLeftAndStampsTheBatch)
{
    amb::docedit::MovementRows& w = open(true);
    EXPECT_EQ(w.caption(), "Scarico di magazzino");
    host.setAutoAcknowledge(false);
    // BULLONE 5: 3 passes, the next 3 asks (2 left) and is refused; VITE 2: 5 asks, Yes.
    enterRow(w, 0, "bul", "3");
    enterRow(w, 1, "bul", "3");
    enterRow(w, 2, "vi", "5");
    enterRow(w, 3, "bul", "2");              // equal to what is left: no question
    EXPECT_EQ(w.righe.righe[3].prezzo, 1.2); // "Prezzo 1"
    // Both answers are queued before the click, in the order of the rows, because the questions
    // come up while the click is being handled.
    host.answerNext(MsgResult::No, "La giacenza dell' articolo BULLONE Bullone M8 è "
                                   "insufficiente. Lo si deve scaricare ugualmente?");
    host.answerNext(MsgResult::Yes, "La giacenza dell' articolo VITE Vite a legno è "
                                    "insufficiente. Lo si deve scaricare ugualmente?");
    w.comando[amb::docedit::righeConferma].click();
    EXPECT_TRUE(list().visible());
    EXPECT_EQ(counter(Slot::MovimentiMagazzino).count, 3);
    EXPECT_EQ(article(2).disponibile, 0);
    EXPECT_EQ(article(1).disponibile, -3);
    const double stamp = storedMovement(1).marcatempo;
    EXPECT_GT(stamp, 40000);
    for (long n = 1; n <= 3; ++n) {
        EXPECT_EQ(storedMovement(n).tipo, 1);
        // One stamp is shared by all the movements of the batch. Their price is stored as 0 even
        // though the row showed 1.2.
        EXPECT_EQ(storedMovement(n).marcatempo, stamp);
        EXPECT_EQ(storedMovement(n).prezzo, 0);
    }
    // The refused second row leaves no gap: the VITE row becomes movement 2 and the last BULLONE
    // row movement 3.
    EXPECT_EQ(storedMovement(2).articolo, 1);
    EXPECT_EQ(storedMovement(3).quantita, 2);
}

TEST_F(ManualMovements, NothingPostableStillAsksTheRegisterToListAgain)
{
    amb::docedit::MovementRows& w = open(false);
    w.comando[amb::docedit::righeConferma].click();
    EXPECT_TRUE(list().visible());
    EXPECT_EQ(counter(Slot::MovimentiMagazzino).count, 0);
    // The change counter goes up although no movement was added and the archive is still empty.
    EXPECT_EQ(counter(Slot::MovimentiMagazzino).changed, 1);
    EXPECT_EQ(readBytes(companyFile("ambrelo.mag")), "");
}

TEST_F(ManualMovements, AFullArchiveWritesNothingAndSaysSo)
{
    setCount(Slot::MovimentiMagazzino, 32767);
    amb::docedit::MovementRows& w = open(false);
    enterRow(w, 0, "vi", "1");
    w.comando[amb::docedit::righeConferma].click();
    EXPECT_EQ(host.lastMessage().text, amb::archives::movementsFullMessage);
    // The refusal comes before any stock is touched, and the window stays open with its rows.
    EXPECT_TRUE(w.visible());
    EXPECT_EQ(article(1).disponibile, 2);
    EXPECT_EQ(counter(Slot::MovimentiMagazzino).count, 32767);
    // "Annulla" goes back without writing.
    w.comando[amb::docedit::righeAnnulla].click();
    EXPECT_TRUE(list().visible());
    EXPECT_EQ(article(1).disponibile, 2);
}
