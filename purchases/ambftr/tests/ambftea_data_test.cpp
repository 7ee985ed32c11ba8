// The editor's data: the due dates and instalments of a payment mode, a stored document shown
// as stored, the duplicate-number check and the PDF view.

#include "purchases/ambftr/tests/ambftr_fixture.h"

#include "common/archives/rows_file.h"
#include "common/testing/python_due_dates.h"
#include "platform/vb/working_date.h"

#include <string>
#include <vector>

namespace {

using amb::archives::CodeTables;
using amb::archives::PaymentRule;
using forms::MsgResult;

// Starts from the working date 5 March 2024 and supplier 1 in the archives, and leaves
// startProgram to the tests: they write their tables and records first, so that the forms open on
// finished files.
class EditorData : public ReceivedProgram
{
protected:
    void SetUp() override
    {
        ReceivedProgram::SetUp();
        vb::Err err;
        // A fatal failure here ends SetUp, and googletest then skips the test body, so no due date
        // is checked under an unknown working date.
        ASSERT_TRUE(vb::setWorkingDate(err, install(), vb::Date::fromDmy(5, 3, 2024)));
        putSupplier(1, "ALFA SRL");
    }
    ambftr::Ambftea& editor() { return program->ambftea(); }
    // Opens a stored document from the register's grid. click() carries no position, so the row
    // and column have to be set before it.
    void openStored(long row)
    {
        reg().elenco.setRow(static_cast<int>(row));
        reg().elenco.setCol(0);
        reg().elenco.click();
    }
};

// Builds a rule's stored text through CodeTables::formatRule, so the cases do not depend on its
// layout. Months not given are 0: {1, 2} stands for {1, 2, 0, 0, 0, 0}.
std::string rule(std::array<int, 6> mesi, bool fine = false, int giorno = 0)
{
    PaymentRule r;
    r.mesi = mesi;
    r.fineMese = fine;
    r.giorni = giorno;
    return CodeTables::formatRule(r);
}

TEST_F(EditorData, APaymentModeSetsTheDueDatesAndSharesTheTotal)
{
    // One payment mode with what its boxes must show. Lists shorter than the number of boxes mean
    // that the remaining boxes stay empty.
    struct Case
    {
        const char* documento;
        std::string regola;
        double totale;
        std::vector<std::string> date; // dsca(0) .. as shown
        std::vector<std::string> importi;
    };
    // 10/11/2024 plus 2 months is 10/01/2025, which the month end takes to 31/01/2025. 10/02/2024
    // plus 1 month goes to the end of March, and the fixed day 31 then falls in April, giving
    // 30/04/2024. A 0 in the first place is still an instalment, due in the document's own month,
    // while a 0 in the second place means none. 1000 in three parts is 333.33 each with 0.01 left
    // over, which the first instalment takes.
    const Case cases[] = {
        {"31/01/2024", rule({1}), 100, {"29/02/2024"}, {"100"}},
        {"10/11/2024", rule({2}, true), 100, {"31/01/2025"}, {"100"}},
        // A fixed day the month lacks takes its last day.
        {"10/02/2024", rule({1}, true, 31), 100, {"30/04/2024"}, {"100"}},
        // 31 December moves to the 15th of January.
        {"10/12/2024", rule({0}, true), 100, {"15/01/2025"}, {"100"}},
        {"15/01/2024",
         rule({1, 2, 3}),
         1000,
         {"15/02/2024", "15/03/2024", "15/04/2024"},
         {"333.34", "333.33", "333.33"}},
        // No second instalment: its boxes stay empty.
        {"15/01/2024", rule({1, 0, 3}), 100, {"15/02/2024", "", "15/04/2024"}, {"50", "", "50"}},
    };
    writeTables([&](CodeTables& t) {
        // At rate 0 the taxable amount typed is the whole total, so the instalments share exactly
        // totale; at 22% a taxable 1000 would be shared as 1220.
        t.setVatCodeReceived(1, {"0", "100", {}});
        // Case i is stored under code i + 3 and chosen below at list index i + 2: the list counts
        // from 0, the codes from 1.
        for (size_t i = 0; i < std::size(cases); ++i)
            t.setPaymentTerm(static_cast<int>(i) + 3, {"MODO", cases[i].regola});
        // The first shift stays off and the second is on with day 15. It moves 31/12/2024 to
        // 15/01/2025 but must leave the 31/01/2025 of the second case alone.
        t.setDueDateShifts({}, {true, "15"});
    });
    startProgram();
    ambftr::Ambftea& ed = newInvoice();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.documento + (" " + c.regola));
        // Amount and date go in before the mode, so that choosing the mode has both to work from
        // when the boxes are read.
        ed.impon[0].setText(amb::archives::cellNumber(c.totale));
        ed.text3[1].setText(c.documento);
        ed.Combo1.setListIndex(static_cast<int>(i) + 2);
        for (int k = 0; k < ambftr::Ambftea::rate; ++k) {
            const size_t u = static_cast<size_t>(k);
            EXPECT_EQ(ed.dsca[k].text(), u < c.date.size() ? c.date[u] : "") << k;
            EXPECT_EQ(ed.sca[k].text(), u < c.importi.size() ? c.importi[u] : "") << k;
        }
        // Back to the first entry, so that every case chooses its mode from the same starting
        // point.
        ed.Combo1.setListIndex(0);
    }
    // The same dates by python's calendar (no moves of due dates there).
    if (!ambtest::useTool(ambtest::systemPython))
        return;
    // Each row gives day, month and year, the months to add, the month-end flag, the fixed day and
    // the expected date; the rows that disagree come back. 2100 is not a leap year, so one month
    // after 31 January is 28 February.
    const auto bad = ambtest::pythonDueDates({{31, 1, 2024, 1, false, 0, "29/02/2024"},
                                              {10, 11, 2024, 2, true, 0, "31/01/2025"},
                                              {10, 2, 2024, 1, true, 31, "30/04/2024"},
                                              {15, 1, 2024, 3, false, 0, "15/04/2024"},
                                              {31, 1, 2100, 1, false, 0, "28/02/2100"}},
                                             false);
    EXPECT_TRUE(bad.empty()) << ::testing::PrintToString(bad);
}

// The record is filled with blank, zero and unlisted values and then opened: they must come up as
// empty boxes or as the first list entry, with no due date worked out again.
TEST_F(EditorData, AStoredDocumentIsShownAsStored)
{
    writeTables([](CodeTables& t) { t.setPaymentTerm(2, {"60 GG", rule({1, 2})}); });
    putInvoice(1, "20240115", 0, 1, 100, 1);
    amb::records::RecFattura r = invoice(1);
    // Eight blanks show as an empty date mask, eight zeros as an empty box, and 15032024, day
    // first, as 15/03/2024.
    r.scadenza = {"        ", "00000000", "15032024", ""};
    r.rata = {0, 0, -5, 0};
    // The tables written above have no such payment code, so the list falls back to index 0.
    r.pagamento = "61";
    r.voce2 = 101;
    r.registroiva = 10;
    r.importovoce2 = 0;
    r.spesometro = " ";
    r.ivadifferita = "1";
    r.leasing = "1";
    writeRecord("ambrelo.ftr", 1, r);
    amb::records::RecFattura2 e = readRecord<amb::records::RecFattura2>("ambrelo.f2r", 1);
    // Month and year share six characters. A month of blanks or of 00 leaves its box empty, and
    // the year behind the blanks is still shown.
    e.periodoiva[0] = "  2024";
    e.periodoiva[1] = "002024";
    e.ritenuta[1] = 12.344;
    e.codicetributo = 11;
    e.percorsopdf = "  \\doc\\f1.pdf ";
    writeRecord("ambrelo.f2r", 1, e);
    startProgram();
    openStored(1);
    ambftr::Ambftea& ed = editor();
    EXPECT_EQ(ed.caption(), "Modifica dati nota di credito ricevuta");
    EXPECT_EQ(program->notacredito, 1);
    EXPECT_EQ(ed.Text2[3].text(), "1"); // protocol 0: the record number
    EXPECT_EQ(ed.dsca[0].text(), "  /  /    ");
    EXPECT_EQ(ed.dsca[1].text(), "");
    EXPECT_EQ(ed.dsca[2].text(), "15/03/2024");
    EXPECT_EQ(ed.sca[2].text(), "-5");
    EXPECT_EQ(ed.sca[0].text(), "");
    EXPECT_EQ(ed.Combo1.listIndex(), 0);
    EXPECT_EQ(ed.Combo3.listIndex(), 0);
    EXPECT_EQ(ed.Combo5.listIndex(), 0);
    EXPECT_EQ(ed.Combo6.listIndex(), 0);
    EXPECT_EQ(ed.Text2[5].text(), "0");
    EXPECT_EQ(ed.tmese[0].text(), "");
    EXPECT_EQ(ed.tanno[0].text(), "2024");
    EXPECT_EQ(ed.tmese[1].text(), "");
    EXPECT_EQ(ed.raimp[1].text(), "12.34");
    EXPECT_EQ(ed.rascad[0].text(), "");
    EXPECT_EQ(ed.pdf.caption(), "\\doc\\f1.pdf");
    EXPECT_EQ(ed.esig.value(), forms::CheckBox::Checked);
    EXPECT_EQ(ed.xxiva[0].value(), forms::CheckBox::Checked);
    EXPECT_EQ(ed.xxiva[4].value(), forms::CheckBox::Checked);
    EXPECT_EQ(ed.xxiva[2].value(), forms::CheckBox::Unchecked);
    // The stored 10 is replaced in the editor's copy of the record too, not just on the screen.
    EXPECT_EQ(ed.fattura().registroiva, 0);
    EXPECT_TRUE(ed.bottone[4].visible());
    // This button runs the duplicate-number check on a new document; on a stored one it is hidden.
    EXPECT_FALSE(ed.command3d2[2].visible());
}

// The check compares text with the outer blanks removed, not numeric values: "  123 " matches
// "123" but "0123" does not. The invoices keep the default numbers F2 and F3 except the first,
// renumbered to 123.
TEST_F(EditorData, TheDuplicateCheckWarnsOfTheSameNumberOfTheSameSupplier)
{
    putSupplier(2, "BETA SPA");
    putInvoice(1, "20240101", 1, 1);
    putInvoice(2, "20240101", 2, 2);
    putInvoice(3, "20240101", 3, 1, 100, 0, 1); // deleted, still counts
    amb::records::RecFattura r = invoice(1);
    r.numero = "123";
    writeRecord("ambrelo.ftr", 1, r);
    startProgram();
    ambftr::Ambftea& ed = newInvoice();
    const std::pair<const char*, bool> cases[] = {
        {"123", true},    {"  123 ", true}, {"0123", false},
        {"123/A", false}, {"F2", false}, // another supplier's
        {"F3", true},
    };
    for (const auto& [numero, avviso] : cases) {
        SCOPED_TRACE(numero);
        // The host keeps the messages of earlier cases, so each case counts from where the last
        // one ended.
        const size_t shown = host.messages().size();
        ed.Text2[0].setText(numero);
        ed.command3d2[2].click();
        ASSERT_EQ(host.messages().size(), shown + (avviso ? 1 : 0));
        if (avviso) {
            EXPECT_EQ(host.lastMessage().text,
                      "Un documento con lo stesso numero risulta già archiviato");
        }
    }
}

// The number's box took 40 characters into a field of 10: the number checked and stored is
// the one the person sees.
TEST_F(EditorData, TheTypedNumberTakesAtMostWhatTheInvoiceKeeps)
{
    startProgram();
    ambftr::Ambftea& ed = newInvoice();
    ed.Text2[0].setFocus();
    // type() goes in as keystrokes, which the box's limit applies to: of these 16 characters the
    // first 10 stay.
    ed.Text2[0].type("FT-2024/000123-A");
    EXPECT_EQ(ed.Text2[0].text(), "FT-2024/00");
}

// The three choices run in sequence on one document, so each refusal is checked by the caption
// still showing the first path.
TEST_F(EditorData, APdfChosenIsKeptAsChosenAndOneTooLongIsRefused)
{
    startProgram();
    ambftr::Ambftea& ed = newInvoice();
    ed.bottone[2].click();
    EXPECT_TRUE(ed.pdf.visible());
    EXPECT_FALSE(ed.bottone[1].visible());
    // The drive is dropped: the path is kept from its first backslash on.
    host.answerFile("C:\\Documenti\\fattura.pdf");
    ed.command3d2[0].click();
    EXPECT_EQ(ed.pdf.caption(), "\\Documenti\\fattura.pdf");
    // 75 characters in all: 11 for the folder, 60 for the name and 4 for the extension.
    host.answerFile("\\Documenti\\" + std::string(60, 'x') + ".pdf");
    ed.command3d2[0].click();
    EXPECT_EQ(ed.pdf.caption(), "\\Documenti\\fattura.pdf");
    EXPECT_NE(host.lastMessage().text.find("scegliere un file con un percorso più breve"),
              std::string::npos);
    host.answerFile("\\Documenti\\nota.txt");
    ed.command3d2[0].click();
    EXPECT_EQ(ed.pdf.caption(), "\\Documenti\\fattura.pdf");
    ed.command3d2[3].click();
    EXPECT_FALSE(ed.pdf.visible());
    EXPECT_TRUE(ed.bottone[1].visible());
    EXPECT_FALSE(ed.bottone[4].visible()); // a new document has no delete
}

} // namespace
