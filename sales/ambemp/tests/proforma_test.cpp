// The proforma store: a proforma stored as the customer's base one or under a number, the
// lowest free number for a new one and none past 99, an update keeping its description, a
// stored proforma loaded back into the rows, a missing one said, and one deleted from the list.

#include "sales/ambemp/tests/ambemp_fixture.h"

#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"
#include "platform/vb/working_date.h"
#include "sales/ambemp/ambempt.h"
#include "sales/ambemp/ambempx.h"
#include "sales/ambemp/proforma_pick.h"
#include "sales/ambemp/proforma_store.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

using ambemp::SceltaProforma;

// Plays the program's windows on a test host and checks what ends up in the company's files. A
// proforma is a text file, "fp2" for customer 2's base one and "fp2.N" for a numbered one, so the
// tests write such files directly or have the program store them. Storing goes from the customer
// to the rows, the header and the store dialog; loading and deleting go through the dialog opened
// from the rows window. Answers and dialog handlers are queued before the click that needs them,
// because that click returns only when the questions and dialogs are over.
class Proforma : public FeeProgram
{
public:
    void SetUp() override
    {
        // The VAT table and the customers are on disk before startProgram, so the program starts
        // with them in place.
        writeTables([](amb::archives::CodeTables& t) {
            t.setVatCodeIssued(1, {"22", "", "", "", ""});
        });
        putCustomer(1, "BIANCHI LUCA");
        putCustomer(2, "ROSSI MARIO");
        // Printing is declined wherever it is offered, so confirming a document goes on to the
        // storing question without a printout.
        host.answerWhenShown("Iniziare la stampa?", forms::MsgResult::No);
        host.answerWhenShown("Stampa altra copia", forms::MsgResult::No);
        startProgram();
        program->settings().config[1] = "1";
        // Selects customer 2, the one whose number is in the "fp2" names the tests read and write.
        customers().HScroll1.setValue(2);
    }
    ambemp::Ambempx& rows() { return program->ambempx(); }
    // A proforma of one row for customer 2 printed and offered for storing; `inDialog` is
    // what the person does in the store dialog.
    void storeProforma(const std::string& descrizione, double onorari,
                       std::function<void(SceltaProforma&)> inDialog)
    {
        customers().HScroll1.setValue(2); // each document starts from the first customer
        customers().bottone[ambemp::bottoneProforma].click();
        rows().ds[0].setText(descrizione);
        // The amount is typed as a whole number: the cast drops the decimals, so 75.5 would be
        // typed as 75.
        rows().prezzo[0].setText(vb::trim(std::to_string(static_cast<long>(onorari))));
        rows().comando[ambemp::comandoConferma].click();
        host.answerNext(forms::MsgResult::Yes, "Memorizzare la parcella proforma?");
        host.whenModal("ambemps",
                       [inDialog](forms::Form& f) { inDialog(static_cast<SceltaProforma&>(f)); });
        // This one click runs the question, the dialog with `inDialog` and the return to the
        // customers window. A failed ASSERT below leaves only this helper; the calling test goes
        // on.
        program->ambempt().comando[ambemp::headerConferma].click();
        ASSERT_TRUE(customers().visible());
    }
    // A read error fails the test under the file's name but still returns what was read, so a
    // caller that goes deep into the lines asserts their number first.
    std::vector<std::string> lines(const std::string& name)
    {
        vb::Err err;
        std::vector<std::string> read = vb::readTextFile(err, companyFile(name));
        EXPECT_FALSE(err) << name;
        return read;
    }
    // Writes the file behind the program's back, replacing the one already under that number; it
    // serves both to prepare a test and to act as another desk.
    void writeNumbered(int n, const std::vector<std::string>& content)
    {
        writeText(companyFile("fp2." + std::to_string(n)), content);
    }
};

TEST_F(Proforma, TheBaseProformaHoldsTheRowsAndANumberedOneItsDescriptionAndDateFirst)
{
    // Button 2 of the store dialog stores the customer's base proforma, the file without a number.
    storeProforma("PROGETTO", 300, [](SceltaProforma& d) { d.bottone[2].click(); });
    const std::vector<std::string> base = lines("fp2");
    // 200 rows of five lines each: date, description, advances, expenses, fees. Empty rows are
    // written too, so the length does not depend on how many are filled. The date is padded to 10
    // characters and the description to 50, here 8 + 42.
    ASSERT_EQ(base.size(), 1000u);
    EXPECT_EQ(base[0], std::string(10, ' '));
    EXPECT_EQ(base[1], "PROGETTO" + std::string(42, ' '));
    EXPECT_EQ(base[2], " 0"); // advances, expenses, fees in the columns' order
    EXPECT_EQ(base[3], " 0");
    EXPECT_EQ(base[4], " 300");

    // Button 1 stores a new numbered proforma under the description typed in Text2. The base one
    // takes up no number, so this one gets 1.
    storeProforma("RILIEVO", 120, [](SceltaProforma& d) {
        d.Text2.setText("RILIEVO CASA");
        d.bottone[1].click();
    });
    const std::vector<std::string> numbered = lines("fp2.1");
    // The 1000 lines of the rows follow two heading lines, so each index moves by two: the first
    // description is at 3 instead of 1, its fees at 6 instead of 4.
    ASSERT_EQ(numbered.size(), 1002u);
    EXPECT_EQ(numbered[0], "RILIEVO CASA");
    EXPECT_EQ(numbered[1], vb::today(install()).format());
    EXPECT_EQ(vb::trim(numbered[3]), "RILIEVO");
    EXPECT_EQ(numbered[6], " 120");
}

TEST_F(Proforma, ANewOneTakesTheLowestFreeNumberAndNoneBeyondNinetyNine)
{
    writeNumbered(1, {"UNO", "01/02/2024"});
    writeNumbered(2, {"DUE", "02/02/2024"});
    writeNumbered(3, {"SOLO UNA RIGA"}); // not a stored proforma: its number is free
    // Two lines make a stored proforma even when the date is empty, so number 4 is taken.
    writeNumbered(4, {"QUATTRO", ""});
    storeProforma("NUOVA", 10, [](SceltaProforma& d) {
        // Listed are 1, 2 and 4. Grid row 3 therefore shows number 4: a row's position is not the
        // proforma's number.
        EXPECT_EQ(d.proforme().size(), 3u);
        EXPECT_EQ(d.elenco.textMatrix(3, 0), "QUATTRO");
        // Three proformas do not fill the grid, which keeps its minimum number of rows.
        EXPECT_EQ(d.elenco.rows(), SceltaProforma::righeMinime);
        d.bottone[1].click();
    });
    // With 1, 2 and 4 taken the new one goes to 3, not to 5; its 1002 lines have replaced the
    // single line that was there.
    EXPECT_EQ(lines("fp2.3").size(), 1002u);

    // Fills the numbers up to the maximum, overwriting the files left by the first half of the
    // test.
    for (int n = 1; n <= ambemp::proformeMassime; ++n)
        writeNumbered(n, {"P" + std::to_string(n), "01/01/2024"});
    storeProforma("ANCORA", 10, [this](SceltaProforma& d) {
        // With no number free the dialog says so and stays open, so it has to be left with button
        // 0.
        d.bottone[1].click();
        EXPECT_TRUE(d.visible());
        EXPECT_NE(host.lastMessage().text.find("99 parcelle proforma"), std::string::npos);
        d.bottone[0].click();
    });
    // The last number still holds its own proforma: the refused one has not overwritten it.
    EXPECT_EQ(lines("fp2.99")[0], "P99");
}

TEST_F(Proforma, AnUpdateKeepsItsDescriptionUnlessOneIsTyped)
{
    writeNumbered(5, {"STUDIO", "01/02/2024"});
    // Number 5 is the only one stored, so it is in row 1. Clicking its description updates it;
    // Text2 is left untouched, so "STUDIO" stays while the date becomes today's and the rows are
    // the new ones.
    storeProforma("AGGIORNATA", 50, [](SceltaProforma& d) { d.elenco.userClickCell(1, 0); });
    const std::vector<std::string> stored = lines("fp2.5");
    ASSERT_EQ(stored.size(), 1002u);
    EXPECT_EQ(stored[0], "STUDIO");
    EXPECT_EQ(stored[1], vb::today(install()).format());
    EXPECT_EQ(vb::trim(stored[3]), "AGGIORNATA");
}

TEST_F(Proforma, AStoredProformaIsLoadedIntoTheRowsAndAMissingOneIsSaid)
{
    // Builds a whole file by hand: two heading lines, then 200 rows of five lines, with only row 2
    // filled.
    std::vector<std::string> content = {"STUDIO", "01/02/2024"};
    for (int r = 1; r <= 200; ++r) {
        content.push_back(r == 2 ? "03/02/2024" : "");
        content.push_back(r == 2 ? "SOPRALLUOGO" : "");
        content.push_back(r == 2 ? " 5" : " 0");
        content.push_back(" 0");
        content.push_back(r == 2 ? " 75.5" : " 0");
    }
    writeNumbered(7, content);
    customers().bottone[ambemp::bottoneParcella].click();
    // Typed in row 1, which is empty in the stored proforma: loading must clear it, not just fill
    // the rows that have something.
    rows().ds[0].setText("DA SOSTITUIRE");
    host.whenModal("ambempb", [](forms::Form& f) {
        auto& d = static_cast<SceltaProforma&>(f);
        // In this dialog column 2 is the delete cell; a click on column 0 loads the proforma
        // instead.
        EXPECT_EQ(d.elenco.textMatrix(1, 2), "Elimina");
        d.elenco.userClickCell(1, 0);
    });
    rows().comando[ambemp::comandoProforma].click();
    EXPECT_EQ(vb::trim(rows().riga(1).descrizione), "");
    EXPECT_EQ(vb::trim(rows().riga(2).descrizione), "SOPRALLUOGO");
    EXPECT_EQ(vb::trim(rows().riga(2).data), "03/02/2024");
    EXPECT_DOUBLE_EQ(rows().riga(2).anticipazioni, 5);
    EXPECT_DOUBLE_EQ(rows().riga(2).onorari, 75.5);
    // `riga` counts from 1 and the `ds` boxes from 0, so row 2 shows in ds[1].
    EXPECT_EQ(rows().ds[1].text(), "SOPRALLUOGO");

    // The base proforma was never stored: said, the rows stay.
    host.whenModal("ambempb",
                   [](forms::Form& f) { static_cast<SceltaProforma&>(f).bottone[2].click(); });
    // Button 2 asks for the base proforma, and no "fp2" file has been written in this test.
    rows().comando[ambemp::comandoProforma].click();
    EXPECT_EQ(host.lastMessage().text,
              "La parcella proforma selezionata non esiste oppure il file è corrotto");
    EXPECT_EQ(vb::trim(rows().riga(2).descrizione), "SOPRALLUOGO");
}

TEST_F(Proforma, AListedProformaIsDeletedOnlyWhenConfirmed)
{
    writeNumbered(1, {"UNO", "01/02/2024"});
    writeNumbered(2, {"DUE", "02/02/2024"});
    customers().bottone[ambemp::bottoneProforma].click();
    host.whenModal("ambempb", [this](forms::Form& f) {
        auto& d = static_cast<SceltaProforma&>(f);
        // The question names the proforma by description and date. After a No the list still has
        // both.
        host.answerNext(forms::MsgResult::No,
                        "Confermi l'eliminazione della parcella proformaUNO del 01/02/2024?");
        d.elenco.userClickCell(1, 2);
        EXPECT_EQ(d.proforme().size(), 2u);
        host.answerNext(forms::MsgResult::Yes,
                        "Confermi l'eliminazione della parcella proformaUNO del 01/02/2024?");
        d.elenco.userClickCell(1, 2);
        EXPECT_EQ(d.proforme().size(), 1u);
        // The list closes up after the deletion and "DUE" moves to row 1, but its file keeps
        // number 2, as checked at the end.
        EXPECT_EQ(d.elenco.textMatrix(1, 0), "DUE");
        // Deleting leaves the dialog open for further choices, so the test closes it.
        d.bottone[0].click();
    });
    rows().comando[ambemp::comandoProforma].click();
    EXPECT_FALSE(std::filesystem::exists(companyFile("fp2.1")));
    EXPECT_TRUE(std::filesystem::exists(companyFile("fp2.2")));
}

// Another desk replaces the listed proforma 3 while a dialog shows it: the deletion, the update
// and the load find it changed, say so and leave the other desk's proforma as it stored it.
TEST_F(Proforma, AProformaReplacedElsewhereWhileListedIsNeitherDeletedUpdatedNorLoaded)
{
    const std::vector<std::string> theirs = {"ALTRA", "05/02/2024"};
    // `act` chooses the branch below and `told` is the end of the message expected for it.
    const struct
    {
        const char* act;
        const char* told;
    } cases[] = {
        {"delete", "non è stata eliminata."},
        {"update", "non è stata aggiornata."},
        {"load", "non è stata caricata."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.act);
        // Each round puts the original back, since the one before left the other desk's proforma
        // under number 3.
        writeNumbered(3, {"UNO", "01/02/2024"});
        const auto meanwhile = [&] { writeNumbered(3, theirs); };
        const std::string act = c.act;
        if (act == "update") {
            storeProforma("NOSTRA", 10, [&](SceltaProforma& d) {
                // The replacement comes after the dialog has read its list, so the row clicked
                // still shows "UNO".
                meanwhile();
                d.elenco.userClickCell(1, 0);
            });
        } else {
            customers().HScroll1.setValue(2);
            customers().bottone[ambemp::bottoneParcella].click();
            rows().ds[0].setText("NOSTRA");
            host.whenModal("ambempb", [&](forms::Form& f) {
                auto& d = static_cast<SceltaProforma&>(f);
                if (act == "delete") {
                    const std::string question =
                        "Confermi l'eliminazione della parcella proformaUNO del 01/02/2024?";
                    // The file changes while the question is on the screen: a comparison made
                    // before asking would miss it, so it has to be made after the answer.
                    host.whileShown(question, meanwhile);
                    host.answerNext(forms::MsgResult::Yes, question);
                    d.elenco.userClickCell(1, 2);
                    d.bottone[0].click();
                } else {
                    meanwhile();
                    d.elenco.userClickCell(1, 0);
                }
            });
            rows().comando[ambemp::comandoProforma].click();
            // Neither a refused load nor a refused deletion touches the row typed before.
            EXPECT_EQ(vb::trim(rows().riga(1).descrizione), "NOSTRA");
            // Goes back to the customers window, where the next round starts.
            rows().comando[ambemp::comandoAnnulla].click();
        }
        // The message names the proforma as it was listed, "UNO", not the "ALTRA" now in the file.
        EXPECT_EQ(host.lastMessage().text,
                  std::string("La parcella proforma UNO del 01/02/2024 è stata cambiata o "
                              "eliminata da un'altra postazione: ") +
                      c.told);
        EXPECT_EQ(lines("fp2.3"), theirs);
    }
}

// A new proforma takes the lowest number free when it is stored: one another desk stored under
// the number the dialog proposed stays.
TEST_F(Proforma, ANewProformaDoesNotTakeTheNumberAnotherDeskStoredMeanwhile)
{
    writeNumbered(1, {"UNO", "01/02/2024"});
    const std::vector<std::string> theirs = {"ALTRA", "05/02/2024"};
    storeProforma("NOSTRA", 10, [&](SceltaProforma& d) {
        // Only 1 was taken when the dialog opened, so 2 was the free number; it is filled before
        // button 1 is clicked and the new proforma must go to 3.
        writeNumbered(2, theirs);
        d.Text2.setText("NOSTRA");
        d.bottone[1].click();
    });
    EXPECT_EQ(lines("fp2.2"), theirs);
    const std::vector<std::string> ours = lines("fp2.3");
    ASSERT_EQ(ours.size(), 1002u);
    EXPECT_EQ(ours[0], "NOSTRA");
    // No "fp2.lck" is left behind once the proforma is stored.
    EXPECT_FALSE(std::filesystem::exists(companyFile("fp2.lck")));
}

TEST_F(Proforma, RiordinaSortsByDescriptionOrDateAndTheStripesPassOverTheDeleteCells)
{
    // Dates that sort differently as text and as dates: "05/01/2024" comes before "20/03/2023" by
    // its characters, but 2023 comes first by date.
    writeNumbered(1, {"ZETA", "05/01/2024"});
    writeNumbered(2, {"ALFA", "20/03/2023"});
    writeNumbered(3, {"MEDIA", ""}); // no date: last by date
    amb::records::RecGenerale& g = program->settings().generale;
    g.duecolori = "1";
    g.colore1 = 111;
    g.colore2 = 222;
    customers().bottone[ambemp::bottoneProforma].click();
    host.whenModal("ambempb", [](forms::Form& f) {
        auto& d = static_cast<SceltaProforma&>(f);
        EXPECT_EQ(d.Command1[0].caption(), "Riordina");
        EXPECT_EQ(d.Command1[1].caption(), "Riordina");
        EXPECT_TRUE(d.Command1[2].visible());
        // Reads the three filled rows of a column; row 0 is skipped, the proformas starting at row
        // 1.
        auto column = [&d](int c) {
            std::vector<std::string> out;
            for (int r = 1; r <= 3; ++r)
                out.push_back(d.elenco.textMatrix(r, c));
            return out;
        };
        auto colours = [&d](int r) {
            return std::pair{d.elenco.cellBackColorAt(r, 0), d.elenco.cellBackColorAt(r, 2)};
        };
        // Before any sorting the list is in the order of the numbers.
        EXPECT_EQ(column(0), (std::vector<std::string>{"ZETA", "ALFA", "MEDIA"}));
        d.Command1[0].click();
        EXPECT_EQ(column(0), (std::vector<std::string>{"ALFA", "MEDIA", "ZETA"}));
        // Column 3 holds each proforma's number. It has to move with its row, or a click after
        // sorting would act on another file.
        EXPECT_EQ(column(3), (std::vector<std::string>{"2", "3", "1"})); // numbers go along
        d.Command1[1].click();
        EXPECT_EQ(column(0), (std::vector<std::string>{"ALFA", "ZETA", "MEDIA"}));
        // Rows striped, "Elimina" marked, the empty rows after the proformas still there.
        EXPECT_EQ(colours(1), (std::pair<forms::Color, forms::Color>{222, 12632319}));
        // Odd rows take colore2 and even ones colore1, while the delete cell keeps its own colour
        // in both.
        EXPECT_EQ(colours(2), (std::pair<forms::Color, forms::Color>{111, 12632319}));
        EXPECT_EQ(d.elenco.rows(), SceltaProforma::righeMinime);
        // Row 4 has no proforma to delete, so its column 2 takes the even stripe, 111, and not the
        // delete colour.
        EXPECT_EQ(d.elenco.cellBackColorAt(4, 2), 111);
        d.Command1[2].click(); // sorts nothing
        EXPECT_EQ(column(0), (std::vector<std::string>{"ALFA", "ZETA", "MEDIA"}));
        d.bottone[0].click();
    });
    rows().comando[ambemp::comandoProforma].click();
}

TEST_F(Proforma, TheStoreDialogHasTwoSortButtonsUnderItsTwoColumns)
{
    writeNumbered(1, {"ZETA", "05/01/2024"});
    writeNumbered(2, {"ALFA", "20/03/2023"});
    storeProforma("NUOVA", 100, [](SceltaProforma& d) {
        // This dialog has no delete column, so the third button is hidden and the other two stand
        // side by side above or below their columns' widths.
        EXPECT_FALSE(d.Command1[2].visible());
        EXPECT_EQ(d.Command1[0].width(), d.elenco.colWidth(0) + 60);
        EXPECT_EQ(d.Command1[1].left(), d.Command1[0].left() + d.Command1[0].width());
        d.Command1[1].click();
        EXPECT_EQ(d.elenco.textMatrix(1, 0), "ALFA");
        // Without the delete cells the number is in column 2, not 3 as in the loading dialog; it
        // has followed "ALFA" to row 1.
        EXPECT_EQ(d.elenco.textMatrix(1, 2), "2");
        // Button 0 leaves the dialog without choosing a proforma.
        d.bottone[0].click();
    });
}

} // namespace
