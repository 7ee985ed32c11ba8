// The finalisation window: what each activation proposes (number, register, dates, payment
// mode with due dates and instalments, flags, electronic-invoice defaults), the checks of the
// confirmation with their messages, the step each button hands back, and the Enter moves.

#include "sales/ambemf/tests/ambemf_fixture.h"

#include "common/testing/python_due_dates.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/outside_tools.h"
#include "platform/testing/unreadable_file.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/working_date.h"

#include <sstream>

namespace {

using amb::records::RecCliente;
using amb::records::RecFatturaPA;
using forms::MsgResult;
using ambemf::Passo;

// The full text of the question, given with the scripted answer so that the answer belongs to this
// question.
constexpr const char* domandaPA =
    "La fatturaPA non è stata creata: memorizzare il documento senza generare il file XML?";
constexpr const char* domandaSomma =
    "Il frazionamento in scadenze non coincide con il totale della fattura. Continuare?";

// Fixture for the finalisation window. Its `compose` hides the one of `IssueProgram` and starts
// the program itself, so tables, counters and settings have to be written before it is called, and
// a test that composes more than once resets `program` in between.
class Finalisation : public IssueProgram
{
public:
    void SetUp() override
    {
        writeTables([](amb::archives::CodeTables& t) {
            t.setVatCodeIssued(1, {"22", "", "", "", ""});
            t.setVatCodeIssued(2, {"20", "20", "", "", ""});
            t.setExemptionIssued(1, {"Art. 15", "Escluso art. 15", {}, '0'});
            // A payment term's rule is six groups of three digits for the months, F for end of
            // month or N, three digits for the day, and a last digit for the means of payment.
            // Term 4, "002" then F, "010" and "0", is two months, end of month, then the 10th, by
            // bank receipt.
            t.setPaymentTerm(1, {"Rimessa diretta", "000000000000000000N0002"});
            t.setPaymentTerm(3, {"30 60 90 fine mese", "001002003000000000F0001"});
            t.setPaymentTerm(4, {"60 fine mese al 10", "002000000000000000F0100"});
            t.setPaymentTerm(5, {"30 giorni", "001000000000000000N0002"});
            t.setPaymentTerm(6, {"30 e 90 giorni", "001000003000000000N0003"});
            t.setPaymentTerm(7, {"30 fine mese", "001000000000000000F0000"});
            t.setPaymentTerm(8, {"30 fine mese al 31", "001000000000000000F0314"});
            t.setPaymentTerm(9, {"Sei rate mensili", "001002003004005006N0001"});
            t.setPaymentTerm(10, {"30 60 90 150 180", "001002003000005006N0001"});
            // Due dates falling in August move to 5 September, and those on 31 December to 10
            // January.
            t.setPaymentTerm(11, {"Quattro rate", "001002003004000000N0001"});
            t.setDueDateShifts({true, "5"}, {true, "10"});
        });
    }
    // A document of kind `button` for a customer changed by `change`, with one row of
    // `prezzo` at VAT code `iva` (13: the first non-taxable code), shown on the finalisation.
    void compose(const std::function<void(RecCliente&)>& change = {},
                 int button = ambemf::bottoneFattura, double prezzo = 100, int16_t iva = 13,
                 const std::string& euro = "1")
    {
        // The flag is set before `change` runs, so a test can still override it. Without it the
        // electronic-invoice button is not offered.
        putCustomer(1, "ROSSI MARIO", [&](RecCliente& r) {
            if (button == ambemf::bottoneFatturaPA)
                r.pa = "1";
            if (change)
                change(r);
        });
        startProgram();
        // Set after the start, which loads the settings, and before the document begins; "1" means
        // euro and "0" lire.
        program->settings().config[1] = euro;
        startDocument(button);
        // The row names no article, so it needs none in the files. At code 13, the first
        // non-taxable one, no VAT is added and the amount due equals `prezzo`.
        amb::docedit::RigaDoc& l = row(1);
        l.descrizione = "CONSULENZA";
        l.quantita = 1;
        l.prezzo = prezzo;
        l.iva = iva;
        rows().comando[ambemf::comandoAvanti].click();
        // A failure here returns from this helper but not from the test that called it, which goes
        // on.
        ASSERT_TRUE(finish().visible());
    }
    void setIssueDate(int d, int m, int y)
    {
        // Setting the picker runs the window's change handling, which works out the due dates
        // again.
        finish().text3[1].setValue(forms::Date::fromVb(vb::Date::fromDmy(d, m, y)));
    }
    std::vector<std::string> boxes(forms::ControlArray<forms::TextBox>& a)
    {
        std::vector<std::string> out;
        // Stops at six because the array of due date boxes goes on: `dsca[6]` and later ones stand
        // on the electronic-invoice summary.
        for (int i = 0; i < 6; ++i)
            out.push_back(a[i].text());
        return out;
    }
    void writeSettings(const RecFatturaPA& r)
    {
        writeBytes(companyFile("ambrelo.fpa"), r.bytes);
    }
    std::string oggi() { return vb::today(install()).format(); }
};

// The due dates and amounts of a payment mode from an issue date; the expected dates are
// checked against the calendar of python3 as well as against the window.
TEST_F(Finalisation, DueDatesAndInstalmentsOfThePaymentMode)
{
    struct Case
    {
        const char* what;
        int16_t modo;
        int d, m, y;
        double dovuto;
        std::string euro;
        std::vector<std::string> dates;
        std::vector<std::string> amounts;
        // The rule for the python check: months, end of month, day.
        std::vector<int> mesi;
        bool fine;
        int giorno;
    };
    // Mode 3 splits 100 into three times 33.33 and puts the missing cent on the first, 33.34. Mode
    // 4 from 20/11/2023 reaches January, goes to its end and then to the next 10th, 10/02/2024.
    // Mode 8 from 10/02/2024 reaches 31 March, and day 31 of the month after becomes 30 April.
    // Mode 7 from 10/11/2024 reaches 31 December, which is moved to 10/01/2025.
    const Case cases[] = {
        {"100.00 in three, end of month", 3, 15, 1, 2024, 100, "1",
         {"29/02/2024", "31/03/2024", "30/04/2024", "", "", ""},
         {"33.34", "33.33", "33.33", "", "", ""}, {1, 2, 3}, true, 0},
        {"end of month then the 10th", 4, 20, 11, 2023, 100, "1",
         {"10/02/2024", "", "", "", "", ""}, {"100", "", "", "", "", ""}, {2}, true, 10},
        {"31 January plus a month", 5, 31, 1, 2023, 100, "1",
         {"28/02/2023", "", "", "", "", ""}, {"100", "", "", "", "", ""}, {1}, false, 0},
        {"31 January plus a month, leap year", 5, 31, 1, 2024, 100, "1",
         {"29/02/2024", "", "", "", "", ""}, {"100", "", "", "", "", ""}, {1}, false, 0},
        {"months 001 000 003 fill boxes 0 and 2", 6, 10, 1, 2024, 100, "1",
         {"10/02/2024", "", "10/04/2024", "", "", ""}, {"50", "", "50", "", "", ""}, {1, 0, 3},
         false, 0},
        {"two in lire", 6, 10, 1, 2024, 100, "0",
         {"10/02/2024", "", "10/04/2024", "", "", ""}, {"50", "", "50", "", "", ""}, {1, 0, 3},
         false, 0},
        {"August moved to the 5th of September", 5, 20, 7, 2024, 100, "1",
         {"05/09/2024", "", "", "", "", ""}, {"100", "", "", "", "", ""}, {1}, false, 0},
        {"31 December moved to the 10th of January", 7, 10, 11, 2024, 100, "1",
         {"10/01/2025", "", "", "", "", ""}, {"100", "", "", "", "", ""}, {1}, true, 0},
        {"end-of-month day 31 in April takes the 30th", 8, 10, 2, 2024, 100, "1",
         {"30/04/2024", "", "", "", "", ""}, {"100", "", "", "", "", ""}, {1}, true, 31},
        {"no payment mode: the whole amount on the issue date", 0, 12, 3, 2024, 0.5, "1",
         {"12/03/2024", "", "", "", "", ""}, {".5", "", "", "", "", ""}, {0}, false, 0},
    };
    std::vector<ambtest::PythonDueDate> python;
    for (const Case& c : cases) {
        compose([&](RecCliente& r) { r.pagamento = c.modo; }, ambemf::bottoneFattura, c.dovuto,
                13, c.euro);
        // The dates are expected to come from this date and not from today's, which the window
        // proposed when it was activated.
        setIssueDate(c.d, c.m, c.y);
        // The amounts follow the payment mode, not the date.
        finish().combo[1].setListIndex(-1);
        // Mode n is entry n - 1, and mode 0 is no entry at all. The list was cleared just before
        // because the customer's mode is already selected, and choosing it again would be no
        // change.
        finish().combo[1].setListIndex(c.modo - 1);
        EXPECT_EQ(boxes(finish().dsca), c.dates) << c.what;
        EXPECT_EQ(boxes(finish().sca), c.amounts) << c.what;
        program.reset();
        // A zero month after the first position means no instalment there, so there is no date to
        // check; a zero in the first position is the issue date itself. In months 1, 0, 3
        // positions 0 and 2 are checked.
        for (size_t i = 0; i < c.mesi.size(); ++i)
            if (i == 0 || c.mesi[i] > 0)
                python.push_back({c.d, c.m, c.y, c.mesi[i], c.fine, c.giorno, c.dates[i]});
    }
    // Without the tool the calendar comparison is left out; the window's own results have been
    // checked in the loop above.
    if (!ambtest::useTool(ambtest::systemPython))
        return;
    // The test's tables move August and 31 December dates.
    const auto bad = ambtest::pythonDueDates(python, true);
    EXPECT_TRUE(bad.empty()) << ::testing::PrintToString(bad);
}

// A payment mode of more than four instalments: the six boxes hold its six due dates and
// amounts, after a change of mode as after a change of the issue date; the window's fourth row
// shows the later ones added into the fourth, due on the last of them, as the electronic
// invoice and the print carry them; the invoice stores the six as they are, which pay the
// amount due. With four instalments the fourth row is the fourth instalment's own.
TEST_F(Finalisation, EveryInstalmentIsStoredAndTheFourthRowCarriesTheLaterOnes)
{
    struct Case
    {
        const char* what;
        int16_t modo;
        std::vector<std::string> dates;
        std::vector<std::string> amounts;
        // The window's four rows: amount and due date.
        std::vector<std::pair<std::string, std::string>> rows;
    };
    // Six instalments of 744.20 are 124.03 each with two cents over, both put on the first:
    // 124.05. The fourth row then shows 3 x 124.03 = 372.09, due on the last date. Five
    // instalments divide evenly into 148.84, and the fourth row shows 2 x 148.84 = 297.68 although
    // box 3 itself is empty.
    const Case cases[] = {
        {"six monthly instalments",
         9,
         {"10/02/2026", "10/03/2026", "10/04/2026", "10/05/2026", "10/06/2026", "10/07/2026"},
         {"124.05", "124.03", "124.03", "124.03", "124.03", "124.03"},
         {{"124.05", "10/02/2026"},
          {"124.03", "10/03/2026"},
          {"124.03", "10/04/2026"},
          {"372.09", "10/07/2026"}}},
        // Months 001 002 003 000 005 006: five instalments of 148.84 in boxes 0, 1, 2, 4, 5.
        {"no fourth instalment, a fifth and a sixth",
         10,
         {"10/02/2026", "10/03/2026", "10/04/2026", "", "10/06/2026", "10/07/2026"},
         {"148.84", "148.84", "148.84", "", "148.84", "148.84"},
         {{"148.84", "10/02/2026"},
          {"148.84", "10/03/2026"},
          {"148.84", "10/04/2026"},
          {"297.68", "10/07/2026"}}},
        {"four instalments",
         11,
         {"10/02/2026", "10/03/2026", "10/04/2026", "10/05/2026", "", ""},
         {"186.05", "186.05", "186.05", "186.05", "", ""},
         {{"186.05", "10/02/2026"},
          {"186.05", "10/03/2026"},
          {"186.05", "10/04/2026"},
          {"186.05", "10/05/2026"}}},
    };
    // The four rows as the window shows them: the fourth from whichever boxes are visible.
    auto rows = [](ambemf::Ambemft& f) {
        std::vector<std::pair<std::string, std::string>> out;
        for (int i = 0; i < 3; ++i)
            out.emplace_back(f.sca[i].text(), f.dsca[i].text());
        // The fourth row has two pairs of boxes in the same role, the instalment's own and the
        // folded one. Exactly one pair may be visible, and amount and date have to switch
        // together.
        const bool folded = f.importoaccorpato.visible();
        EXPECT_EQ(f.scadenzaaccorpata.visible(), folded);
        EXPECT_NE(f.sca[3].visible(), folded);
        EXPECT_NE(f.dsca[3].visible(), folded);
        out.emplace_back(folded ? f.importoaccorpato.text() : f.sca[3].text(),
                         folded ? f.scadenzaaccorpata.text() : f.dsca[3].text());
        return out;
    };
    // Counts the invoices over all cases, since the files outlive each `program.reset()` and every
    // case adds one record.
    long n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        compose([&](RecCliente& r) { r.pagamento = c.modo; }, ambemf::bottoneFattura, 744.20);
        ambemf::Ambemft& f = finish();
        setIssueDate(10, 1, 2026);
        EXPECT_EQ(boxes(f.dsca), c.dates);
        EXPECT_EQ(boxes(f.sca), c.amounts);
        EXPECT_EQ(rows(f), c.rows);
        // The fifth and sixth instalments stay in hidden boxes: their texts are what the invoice
        // stores, while the person sees them folded into the fourth row.
        for (int i = 4; i < ambemf::dateScadenza; ++i)
            EXPECT_FALSE(f.sca[i].visible() || f.dsca[i].visible()) << i;
        // The same from a payment mode chosen again.
        f.combo[1].setListIndex(-1);
        // With no mode chosen the fourth row must be empty as well, or the folded sum of the
        // previous mode would remain on show.
        EXPECT_EQ(rows(f)[3], (std::pair<std::string, std::string>{"", ""}));
        f.combo[1].setListIndex(c.modo - 1);
        EXPECT_EQ(boxes(f.dsca), c.dates);
        EXPECT_EQ(boxes(f.sca), c.amounts);
        EXPECT_EQ(rows(f), c.rows);

        host.clearMessages();
        issue();
        // Only the print was asked: the instalments add up.
        EXPECT_EQ(host.messages().size(), 1u);
        ASSERT_EQ(counter(Slot::FattureEmesse).count, ++n);
        const auto h = read<amb::records::RecFattura>("ambrelo.fte", n);
        // The instalments are spread over two files under the same record number: the first four
        // in the invoice, the fifth and sixth in its second record, at index i - 4.
        const auto s = read<amb::records::RecFattura2>("ambrelo.f2e", n);
        long long centesimi = 0;
        for (size_t i = 0; i < 6; ++i) {
            const double rata = i < 4 ? h.rata[i] : s.rata[i - 4];
            const std::string scadenza = i < 4 ? h.scadenza[i] : s.scadenza[i - 4];
            // Compared in whole cents, so that binary fractions do not matter. An empty box counts
            // as 0, as for the missing fourth instalment of mode 10.
            EXPECT_EQ(std::llround(rata * 100), std::llround(vb::val(c.amounts[i]) * 100)) << i;
            // The stored date has no separators, 10/02/2026 being kept as 10022026, and a missing
            // instalment leaves blanks.
            EXPECT_EQ(vb::trim(scadenza), vb::replace(c.dates[i], "/", "")) << i;
            centesimi += std::llround(rata * 100);
        }
        // The stored instalments must add up to the 744.20 due, without the fourth row's folded
        // amount being counted again.
        EXPECT_EQ(centesimi, 74420);
        program.reset();
    }
}

TEST_F(Finalisation, AChangedIssueDateMovesTheDatesAndKeepsTheAmounts)
{
    compose([](RecCliente& r) { r.pagamento = 3; });
    // The mode proposed 33.34 here; a typed amount that survives the new date shows that a date
    // change works out the dates alone.
    finish().sca[0].setText("40");
    setIssueDate(15, 1, 2024);
    EXPECT_EQ(finish().dsca[0].text(), "29/02/2024");
    EXPECT_EQ(finish().sca[0].text(), "40");
    // A picked due date goes into its box; a valid date typed moves its picker.
    finish().ddsca[1].userPick({2024, 5, 7});
    EXPECT_EQ(finish().dsca[1].text(), "07/05/2024");
    finish().dsca[2].setText("1/6/2024");
    EXPECT_EQ(finish().ddsca[2].text(), "01/06/2024");
    // Entering rewrites a valid date in full; leaving mends the separators of ten
    // characters.
    finish().dsca[2].setFocus();
    // The text typed was 1/6/2024; the box had left it as typed until the focus came back to it.
    EXPECT_EQ(finish().dsca[2].text(), "01/06/2024");
    finish().dsca[3].setFocus();
    finish().dsca[3].setText("05-07-2024");
    // Moving on to the amount is what makes the date box settle its text, so the dashes are still
    // there until this line.
    finish().sca[3].setFocus();
    EXPECT_EQ(finish().dsca[3].text(), "05/07/2024");
}

// An impossible date in a date box of the window, typed into the issue or registration date's
// box or a due date's, is refused naming it as the person leaves the box: the box keeps its
// date (a picker) or the text to put right (a due date), the focus stays in it, and no due date
// moves to another day.
TEST_F(Finalisation, AnImpossibleDateIsRefusedNamingItAndMovesNoDay)
{
    compose([](RecCliente& r) { r.pagamento = 3; }, ambemf::bottoneNotaCredito);
    // Gives known due dates to compare with: one month on and to the end of it is 28/02/2027. A
    // refused issue date must leave all six as they are.
    setIssueDate(15, 1, 2027);
    const std::vector<std::string> dates = boxes(finish().dsca);
    ASSERT_EQ(dates[0], "28/02/2027");
    // Each case sets either `picker` or `box` and leaves the other null; the code below chooses
    // its way by that.
    struct Case
    {
        const char* what;
        forms::DatePicker* picker;
        forms::TextBox* box;
        // Intermediate texts may be valid dates, such as 31/01/2027 on the way to 31/02/2027; just
        // the last one is judged.
        std::vector<std::string> texts; // the text after each key
        std::string refusal;
    };
    const std::string kept = ": resta il 15/01/2027.";
    const std::vector<Case> cases = {
        {"issue date",
         &finish().text3[1],
         nullptr,
         {"31022027"},
         "La data 31/02/2027 non è valida" + kept},
        {"issue date typed over the shown one",
         &finish().text3[1],
         nullptr,
         {"35/01/2027", "31/01/2027", "31/02/2027"},
         "La data 31/02/2027 non è valida" + kept},
        {"registration date",
         &finish().text3[2],
         nullptr,
         {"29/02/2027"},
         "La data 29/02/2027 non è valida: resta il " + oggi() + "."},
        {"due date", nullptr, &finish().dsca[0], {"31/02/2027"}, "La data 31/02/2027 non è valida"},
        {"due date of eight digits",
         nullptr,
         &finish().dsca[1],
         {"31042027"},
         "La data 31/04/2027 non è valida"},
    };
    for (const Case& c : cases) {
        forms::Control& at = c.picker ? static_cast<forms::Control&>(*c.picker) : *c.box;
        const forms::Date before = c.picker ? c.picker->value() : forms::Date{};
        at.setFocus();
        for (const std::string& t : c.texts)
            c.picker ? c.picker->userType(t) : c.box->setText(t);
        // The answer is prepared before the focus moves, because the refusal comes up while the
        // box is being left.
        host.answerNext(MsgResult::Ok, c.refusal);
        // The person leaves the box for the next one.
        if (c.picker) {
            // A picker judges its typed text when it settles, and false tells that the date was
            // refused; a plain due date box does so when it loses the focus, at the next step.
            EXPECT_FALSE(c.picker->userSettle()) << c.what;
        }
        finish().sca[0].setFocus();
        if (c.picker) {
            EXPECT_EQ(c.picker->value(), before) << c.what;
        } else {
            // The focus was sent to the amount box and must have come back, with the wrong text
            // still there to be put right.
            EXPECT_EQ(program->app().focusedControl(), c.box) << c.what;
            EXPECT_EQ(c.box->text(), c.texts.back()) << c.what;
            // A valid date goes back in, or the box would refuse to let the focus go in the next
            // case.
            c.box->setText(dates[static_cast<size_t>(c.box->index())]);
        }
        EXPECT_EQ(boxes(finish().dsca), dates) << c.what;
    }
    // A whole date of eight digits in a due date's box is written out as the box shows dates.
    finish().dsca[1].setFocus();
    finish().dsca[1].setText("30042027");
    finish().sca[1].setFocus();
    EXPECT_EQ(finish().dsca[1].text(), "30/04/2027");
}

TEST_F(Finalisation, TheActivationProposesFromTheCustomerAndTheCounters)
{
    setCount(Slot::FattureEmesse, 3);
    vb::Err err;
    {
        // The inner block ends this file object before `compose` starts the program, which opens
        // the same counters file. The record is read first so that just its last number changes.
        amb::archives::CountersFile tot(err);
        tot.open(companyFile("ambrelo.tot"));
        auto r = tot.read(Slot::FattureEmesse);
        r.lastNumber = 14;
        ASSERT_TRUE(tot.write(Slot::FattureEmesse, r));
    }
    compose([](RecCliente& r) {
        r.pagamento = 3;
        r.riba = 1;
    });
    ambemf::Ambemft& f = finish();
    EXPECT_EQ(f.caption(), "Emissione fattura");
    // One more than the last number, 14. The progressive next to it is proposed with the same
    // value, although the count of records is 3.
    EXPECT_EQ(f.Text2[0].text(), "15");
    EXPECT_EQ(f.Text2[3].text(), "15");
    EXPECT_EQ(f.numera.value(), forms::CheckBox::Unchecked);
    EXPECT_EQ(f.text3[1].text(), oggi());
    EXPECT_EQ(f.text3[2].text(), oggi());
    // Mode 3 is entry 2 of the list, which starts at 0.
    EXPECT_EQ(f.combo[1].listIndex(), 2);
    EXPECT_EQ(f.combo[5].text(), "1");
    EXPECT_EQ(f.rib.value(), forms::CheckBox::Checked);
    EXPECT_EQ(f.sca[0].text(), "33.34");
    EXPECT_FALSE(f.esig.enabled()); // the company does not defer VAT
    // The electronic-invoice controls show for an electronic invoice only.
    EXPECT_FALSE(f.comando[ambemf::comandoFatturaPA].visible());
    EXPECT_FALSE(f.ccomando[0].visible());
    EXPECT_FALSE(f.Text2[4].visible());
    EXPECT_TRUE(f.Frame2.visible());
    EXPECT_FALSE(f.Frame4.visible());
    EXPECT_EQ(&f.Text2[0], program->app().focusedControl());
}

// The number's box took any length into the invoice's field of 10: what the person types is
// what the invoice keeps.
TEST_F(Finalisation, TheTypedNumberTakesAtMostWhatTheInvoiceKeeps)
{
    compose([](RecCliente&) {});
    ambemf::Ambemft& f = finish();
    f.Text2[0].setFocus();
    f.Text2[0].setText("");
    // Typed as keys, because the limit is on what a person enters: of fifteen digits the first ten
    // stay.
    f.Text2[0].type("123456789012345");
    EXPECT_EQ(f.Text2[0].text(), "1234567890");
}

TEST_F(Finalisation, AnElectronicInvoiceTakesItsDefaultsAndItsOwnNumbering)
{
    struct Case
    {
        const char* what;
        const char* separata;
        int16_t modo;
        std::string numero, progressivo, condizioni, modalita;
        int numera;
    };
    // With separate numbering the number follows the electronic invoices' counter, 6 + 1 = 7;
    // otherwise it follows the ordinary one, 14 + 1 = 15. The progressive is 3 + 1 = 4 in both.
    // The means of payment comes from the last digit of the payment term: 1 transfer, 2 cash, 3
    // RID, 0 bank receipt; with no mode it is a cheque.
    const Case cases[] = {
        {"numbered apart, three instalments by transfer", "1", 3, "7", "4",
         "TP01 Pagamento a rate", "MP05 Bonifico", forms::CheckBox::Checked},
        {"with the invoices, one instalment cash", "0", 5, "15", "4",
         "TP02 Pagamento completo", "MP01 Contanti", forms::CheckBox::Unchecked},
        // The second instalment of months 001 000 003 is in box 2: box 1 holds nothing.
        {"rid", "0", 6, "15", "4", "TP02 Pagamento completo", "MP09 RID",
         forms::CheckBox::Unchecked},
        {"bank receipt", "0", 4, "15", "4", "TP02 Pagamento completo", "MP12 RIBA",
         forms::CheckBox::Unchecked},
        {"no payment mode", "0", 0, "15", "4", "TP02 Pagamento completo", "MP02 Assegno",
         forms::CheckBox::Unchecked},
    };
    for (const Case& c : cases) {
        RecFatturaPA s;
        s.set(RecFatturaPA::numerazioneSeparata, c.separata);
        s.set(RecFatturaPA::registroIva, "2");
        writeSettings(s);
        vb::Err err;
        {
            amb::archives::CountersFile tot(err);
            tot.open(companyFile("ambrelo.tot"));
            // The two counters get different values, so that a number taken from the wrong one
            // shows up. Each is read before it is written to keep its other members.
            amb::records::RecContatore five = tot.read(Slot::FatturaPA);
            five.count = 3;
            five.lastNumber = 6;
            ASSERT_TRUE(tot.write(Slot::FatturaPA, five));
            amb::records::RecContatore seven = tot.read(Slot::FattureEmesse);
            seven.lastNumber = 14;
            ASSERT_TRUE(tot.write(Slot::FattureEmesse, seven));
        }
        compose([&](RecCliente& r) { r.pagamento = c.modo; }, ambemf::bottoneFatturaPA);
        ambemf::Ambemft& f = finish();
        SCOPED_TRACE(c.what);
        EXPECT_EQ(f.caption(), "Emissione fatturaPA");
        EXPECT_EQ(f.Text2[0].text(), c.numero);
        EXPECT_EQ(f.Text2[4].text(), c.progressivo);
        EXPECT_EQ(f.numera.value(), c.numera);
        // The settings count the VAT registers from 0 and the list from 1, so the stored "2" is
        // shown as 3.
        EXPECT_EQ(f.combo[5].text(), "3");
        EXPECT_EQ(f.Combo8[0].text(), "TD01 Fattura");
        // Entry 0 is the blank one: no nature is proposed.
        EXPECT_EQ(f.Combo8[1].listIndex(), 0);
        EXPECT_EQ(f.Combo8[2].text(), "RT00 Ritenuta non applicata");
        EXPECT_EQ(f.Combo8[3].text(), c.condizioni);
        EXPECT_EQ(f.Combo8[4].text(), c.modalita);
        EXPECT_TRUE(f.comando[ambemf::comandoFatturaPA].visible());
        EXPECT_TRUE(f.Text2[4].visible());
        EXPECT_TRUE(f.Label1[45].visible());
        // The summary panel takes the place of the document summary, and gives it back.
        f.ccomando[0].click();
        // The flag records that the summary has been opened; the document began with 0.
        EXPECT_EQ(doc().riepilogopa, 1);
        EXPECT_TRUE(f.Frame4.visible());
        EXPECT_FALSE(f.Frame2.visible());
        EXPECT_FALSE(f.Frame3.visible());
        f.ccomando[1].click();
        EXPECT_FALSE(f.Frame4.visible());
        EXPECT_TRUE(f.Frame2.visible());
        program.reset();
    }
}

TEST_F(Finalisation, DeferredVatFollowsTheCompanyAndTheCustomer)
{
    writeTables([](amb::archives::CodeTables& t) {
        // Switches deferral on for the company. Without it the box is disabled, as the activation
        // test above finds.
        t.setVatSwitches(true, true);
    });
    struct Case
    {
        const char* nondifferibile;
        int expected;
    };
    for (const Case& c : {Case{"0", forms::CheckBox::Checked}, Case{"1", forms::CheckBox::Unchecked}}) {
        compose([&](RecCliente& r) { r.nondifferibile = c.nondifferibile; });
        EXPECT_TRUE(finish().esig.enabled());
        // The customer's flag "1" unticks the proposal but leaves the box enabled, so the person
        // can still tick it.
        EXPECT_EQ(finish().esig.value(), c.expected) << c.nondifferibile;
        program.reset();
    }
}

TEST_F(Finalisation, TheConfirmationChecksAndItsMessages)
{
    struct Case
    {
        const char* what;
        std::function<void(ambemf::Ambemft&)> change;
        std::vector<std::pair<std::string, MsgResult>> dialogue; // text, answer
        bool issued;
        int focusDsca; // the due date box that gets the focus, -1 none
    };
    // Mode 5 puts the whole 100 into box 0, so every case starts from a sum that agrees. 99.99 is
    // a full cent off and is asked about, while 100.004 still rounds to 100.00 and passes without
    // a question.
    const Case cases[] = {
        {"a due date that is no date, with an amount",
         [](ambemf::Ambemft& f) { f.dsca[0].setText("31/04/2024"); },
         {{"Una o più date di scadenza non sono valide", MsgResult::Ok}}, false, 0},
        {"an empty due date without an amount is not tested",
         [](ambemf::Ambemft& f) {
             // An unused instalment may have an amount of 0 and an empty date; the date is tested
             // where there is an amount to pay.
             f.sca[0].setText("100");
             f.sca[4].setText("0");
             f.dsca[4].setText("");
         },
         {}, true, -1},
        {"one cent off the amount due, No",
         [](ambemf::Ambemft& f) { f.sca[0].setText("99.99"); },
         {{domandaSomma, MsgResult::No}}, false, -1},
        {"one cent off the amount due, Yes",
         [](ambemf::Ambemft& f) { f.sca[0].setText("99.99"); },
         {{domandaSomma, MsgResult::Yes}}, true, -1},
        {"less than the rounding step off passes",
         [](ambemf::Ambemft& f) { f.sca[0].setText("100.004"); }, {}, true, -1},
        {"split over six boxes summing to the amount due",
         [](ambemf::Ambemft& f) {
             // 50 and five times 10 make 100, which shows that the check adds all six boxes and
             // not just the four visible rows.
             for (int i = 0; i < 6; ++i) {
                 f.sca[i].setText(i == 0 ? "50" : "10");
                 f.dsca[i].setText("01/0" + std::to_string(i + 1) + "/2025");
             }
         },
         {}, true, -1},
    };
    for (const Case& c : cases) {
        compose([](RecCliente& r) { r.pagamento = 5; });
        c.change(finish());
        host.clearMessages();
        for (const auto& [text, answer] : c.dialogue)
            host.answerNext(answer, text);
        // Queued after the case's own answers because the print question comes last, once the
        // document has been stored.
        if (c.issued)
            declinePrint();
        finish().comando[ambemf::comandoEmetti].click();
        SCOPED_TRACE(c.what);
        // An issued one asks only to print, declined: no other copy is offered.
        EXPECT_EQ(host.messages().size(), c.dialogue.size() + (c.issued ? 1 : 0));
        EXPECT_EQ(counter(Slot::FattureEmesse).count, c.issued ? 1 : 0);
        EXPECT_EQ(finish().visible(), !c.issued);
        if (c.focusDsca >= 0) {
            EXPECT_EQ(&finish().dsca[c.focusDsca], program->app().focusedControl());
        }
        if (!c.issued) {
            // A confirmation that is refused hands no step to the composition window, so the
            // document remains open here to be corrected.
            EXPECT_EQ(doc().passoemissione, Passo::Nuovo);
        }
        program.reset();
        // The files last beyond the program, so the count goes back to 0 for the next case to
        // expect exactly 1 again.
        setCount(Slot::FattureEmesse, 0);
    }
}

TEST_F(Finalisation, AnElectronicInvoiceWithoutItsFileAsksFirst)
{
    // No XML file is made for the document, which is what brings the question up at the
    // confirmation.
    compose({}, ambemf::bottoneFatturaPA);
    host.answerNext(MsgResult::No, domandaPA);
    finish().comando[ambemf::comandoEmetti].click();
    EXPECT_TRUE(finish().visible());
    EXPECT_EQ(counter(Slot::FattureEmesse).count, 0);
    // The same document can be confirmed again after a No: that answer stored nothing and moved no
    // counter.
    host.answerNext(MsgResult::Yes, domandaPA);
    declinePrint();
    finish().comando[ambemf::comandoEmetti].click();
    EXPECT_EQ(counter(Slot::FattureEmesse).count, 1);
    // Stored with its progressive still unassigned.
    EXPECT_DOUBLE_EQ(read<amb::records::RecFattura2>("ambrelo.f2e", 1).numeropa, 0);
}

TEST_F(Finalisation, SettingsThereButUnreadableIssueNothing)
{
    // Neither the VAT register nor the numbering can be proposed from blank settings.
    const std::string fpa = companyFile("ambrelo.fpa");
    for (int kind : {ambemf::bottoneFattura, ambemf::bottoneFatturaPA}) {
        SCOPED_TRACE(kind);
        // A folder takes the place of the settings file, so the path exists but cannot be read as
        // a file. This has to differ from a file that is absent, with which the other tests issue
        // normally.
        ambtest::FolderInPlace folder(fpa);
        compose({}, kind);
        EXPECT_NE(host.lastMessage().text.find(fpa), std::string::npos)
            << host.lastMessage().text;
        host.clearMessages();
        // The failure was told on activation already; confirming tells it again, once, and keeps
        // the window open.
        finish().comando[ambemf::comandoEmetti].click();
        EXPECT_TRUE(ambtest::saidOnceNaming(host, fpa));
        EXPECT_TRUE(finish().visible());
        EXPECT_EQ(counter(Slot::FattureEmesse).count, 0);
        EXPECT_EQ(counter(Slot::FatturaPA).count, 0);
        // The real path has to be back before the next kind composes its own document.
        folder.restore();
        program.reset();
    }
}

TEST_F(Finalisation, EachButtonHandsBackItsStep)
{
    struct Case
    {
        int button;
        Passo passo;
        const char* shown;
    };
    // Dropping the document shows the customer window, going back shows the rows, and printing
    // again ends on this same window.
    const Case cases[] = {
        {ambemf::comandoAbbandona, Passo::Abbandona, "ambemf"},
        {ambemf::comandoRighe, Passo::Righe, "ambemfx"},
        {ambemf::comandoRistampa, Passo::Ristampa, "ambemft"},
    };
    for (const Case& c : cases) {
        compose([](RecCliente& r) { r.pagamento = 3; });
        finish().sca[0].setText("1"); // a value typed stays after printing copies
        // Of the three buttons this is the one that prints, so it alone needs an answer to the
        // print question.
        if (c.passo == Passo::Ristampa)
            declinePrint();
        finish().comando[c.button].click();
        EXPECT_EQ(doc().passoemissione, c.passo) << c.shown;
        EXPECT_TRUE(customers().visible() == (std::string(c.shown) == "ambemf")) << c.shown;
        EXPECT_TRUE(rows().visible() == (std::string(c.shown) == "ambemfx")) << c.shown;
        EXPECT_TRUE(finish().visible() == (std::string(c.shown) == "ambemft")) << c.shown;
        if (c.passo == Passo::Ristampa) {
            EXPECT_EQ(finish().sca[0].text(), "1");
        }
        // None of these steps stores anything; storing belongs to the confirmation.
        EXPECT_EQ(counter(Slot::FattureEmesse).count, 0) << c.shown;
        program.reset();
    }
}

// The finalisation stands on the customer, the customer's agent and, at the confirmation, the
// stored invoices of the register: one that cannot be read then is said naming its file and
// nothing is finished or issued (no invoice, no counter moved); readable again, it goes on.
TEST_F(Finalisation, WhatItCannotReadIsSaidAndNothingIsIssued)
{
    amb::records::RecAgente a;
    a.linkCode = "4";
    a.commissionPercent = " 5 ";
    writeRecord("ambrelo.age", 1, a);
    setCount(Slot::Agenti, 1);
    amb::records::RecFattura stored;
    stored.numero = "1";
    stored.numcli = 1;
    stored.dataemissione = "20240101";
    writeRecord("ambrelo.fte", 1, stored);
    setCount(Slot::FattureEmesse, 1, 1);
    // The first passage to the finalisation succeeds with every file readable, so the failures
    // below hit a later reading and not the start.
    compose([](RecCliente& r) { r.agente = 4; });
    ambemf::IssueFiles& f = program->files();
    struct Case
    {
        const char* what;
        const char* file;
        vb::RandomFile& archive;
        bool atConfirmation; // else as the rows go forward to the finalisation
    };
    // The unreadable register comes last and leaves the finalisation on show, ready for the
    // confirmation after the loop.
    const Case cases[] = {
        {"the customer", "ambrelo.cli", f.cli.file(), false},
        {"the agent", "ambrelo.age", f.age.file(), false},
        {"a stored invoice of the register", "ambrelo.fte", f.fte.file(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Whole files are kept for comparison, so that even a partial change to an invoice or a
        // counter would be noticed.
        const std::string fte = readBytes(companyFile("ambrelo.fte"));
        const std::string counters = readBytes(companyFile("ambrelo.tot"));
        if (!c.atConfirmation) {
            // Goes back to the rows first: customer and agent are read as the rows go forward, so
            // the failure has to be in place before that passage.
            finish().comando[ambemf::comandoRighe].click();
            ASSERT_TRUE(rows().visible());
        }
        ambtest::failReads(c.archive);
        host.clearMessages();
        if (c.atConfirmation)
            finish().comando[ambemf::comandoEmetti].click();
        else
            rows().comando[ambemf::comandoAvanti].click();
        EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile(c.file)));
        EXPECT_EQ(finish().visible(), c.atConfirmation);
        EXPECT_EQ(rows().visible(), !c.atConfirmation);
        EXPECT_EQ(readBytes(companyFile("ambrelo.fte")), fte);
        EXPECT_EQ(readBytes(companyFile("ambrelo.tot")), counters);

        // Opening the archive again ends the simulated failure for this case, so the next one
        // meets just its own.
        ASSERT_TRUE(c.archive.open(c.archive.path())); // reads again
        host.clearMessages();
        if (!c.atConfirmation) {
            rows().comando[ambemf::comandoAvanti].click();
            EXPECT_TRUE(host.messages().empty()) << host.lastMessage().text;
            ASSERT_TRUE(finish().visible());
            // The agent's percentage, stored as " 5 ", is shown trimmed, which proves that the
            // agent was really read on the second passage.
            EXPECT_EQ(finish().pro[0].text(), "5");
        }
    }
    declinePrint();
    finish().comando[ambemf::comandoEmetti].click();
    // The invoice stored by the test and the new one: the failed confirmation used up no record.
    EXPECT_EQ(counter(Slot::FattureEmesse).count, 2);
    EXPECT_EQ(read<amb::records::RecFattura>("ambrelo.fte", 2).numcli, 1);
}

TEST_F(Finalisation, EnterMovesTheFocusAndTypesNothing)
{
    compose({}, ambemf::bottoneFatturaPA);
    ambemf::Ambemft& f = finish();
    // The reference boxes and due dates 6 onwards stand on this panel, which must be open for them
    // to take the focus.
    f.ccomando[0].click();
    struct Case
    {
        forms::Control* from;
        forms::Control* to;
    };
    // Enter goes from the number to the registration date, then the issue date, then the
    // progressive. A case with the same control twice is the end of a chain, where the focus
    // stays.
    const Case cases[] = {
        {&f.Text2[0], &f.text3[2]}, {&f.text3[2], &f.text3[1]}, {&f.text3[1], &f.Text2[3]},
        {&f.Text2[3], &f.Text2[3]}, {&f.Text4[1], &f.dsca[6]},  {&f.dsca[6], &f.Text4[2]},
        {&f.Text4[2], &f.dsca[7]},  {&f.dsca[7], &f.Text4[3]},  {&f.Text4[3], &f.Text4[4]},
        {&f.Text4[11], &f.dsca[10]}, {&f.dsca[10], &f.Text4[12]}, {&f.Text4[15], &f.Text4[15]},
    };
    for (const Case& c : cases) {
        c.from->setFocus();
        c.from->pressKey(13);
        EXPECT_EQ(program->app().focusedControl(), c.to) << c.from->name() << c.from->index();
    }
    // Closes the panel to reach the instalment boxes, where Enter alternates date and amount:
    // `dsca[0]`, `sca[0]`, `dsca[1]`. It ends at the fourth amount, the last visible row.
    f.ccomando[1].click();
    for (const Case& c : {Case{&f.dsca[0], &f.sca[0]}, Case{&f.sca[0], &f.dsca[1]},
                          Case{&f.sca[3], &f.sca[3]}, Case{&f.pro[0], &f.pro[1]}}) {
        c.from->setFocus();
        c.from->pressKey(13);
        EXPECT_EQ(program->app().focusedControl(), c.to) << c.from->name() << c.from->index();
    }
    // The box still holds just its proposed progressive, so the Enter key left no character in it.
    EXPECT_EQ(f.Text2[3].text(), "1");
}

TEST_F(Finalisation, TheReferenceBoxesWriteThroughCutToTheirFields)
{
    compose({}, ambemf::bottoneFatturaPA);
    ambemf::Ambemft& f = finish();
    // The box accepts 40 characters while the record's field holds 10, so the text is cut as it is
    // written through and the box keeps its own limit.
    f.Text4[4].setText(std::string(40, 'J'));
    f.Text4[2].setText("ORD 7");
    EXPECT_EQ(f.datipa.get(RecFatturaPA::commessaOrdine), std::string(10, 'J'));
    // Fields have a fixed width: a text of five characters is filled with fifteen blanks up to 20.
    EXPECT_EQ(f.datipa.get(RecFatturaPA::numeroOrdine), "ORD 7" + std::string(15, ' '));
    EXPECT_EQ(f.Text4[4].maxLength(), 40);
}

TEST_F(Finalisation, TheCommissionOfTheCustomersAgent)
{
    amb::records::RecAgente a;
    // The link code is a text with leading zeros and the customer's agent a number, so "0004" has
    // to match 4.
    a.linkCode = "0004";
    a.commissionPercent = " 5 ";
    writeRecord("ambrelo.age", 1, a);
    setCount(Slot::Agenti, 1);
    struct Case
    {
        int16_t agente;
        std::string rate, amount;
    };
    // Agent 4 takes 5 per cent of 100, which is 5. Agent 3 is not in the file: the rate stays
    // empty and the amount is 0, and the invoice can still be issued.
    for (const Case& c : {Case{4, "5", "5"}, Case{3, "", "0"}}) {
        compose([&](RecCliente& r) { r.agente = c.agente; });
        EXPECT_EQ(finish().pro[0].text(), c.rate) << c.agente;
        EXPECT_EQ(finish().pro[1].text(), c.amount) << c.agente;
        declinePrint();
        finish().comando[ambemf::comandoEmetti].click();
        // Reads the newest record, since each case adds an invoice to the same file.
        const auto h = read<amb::records::RecFattura>("ambrelo.fte",
                                                      counter(Slot::FattureEmesse).count);
        EXPECT_EQ(vb::trim(h.aliqprovv), c.rate);
        EXPECT_DOUBLE_EQ(h.provvigione, vb::val(c.amount));
        program.reset();
    }
}

} // namespace

namespace {

TEST_F(Finalisation, TheListsComeFromTheCodeTablesAndTheFixedCodes)
{
    writeTables([](amb::archives::CodeTables& t) {
        // The last code of each table is filled in, so that a list that stops short or is shifted
        // by one is noticed: code 60 must be entry 59.
        t.setPaymentTerm(60, {"Ultimo modo", "001000000000000000N0001"});
        t.setRevenueType(1, "Vendite");
        t.setRevenueType(99, "Reverse charge");
        t.setRevenueType(100, "Intracomunitarie");
        t.setCarrier(40, "Corriere Ultimo", "", "");
    });
    compose();
    ambemf::Ambemft& f = finish();
    EXPECT_EQ(f.combo[1].listCount(), 60);
    EXPECT_EQ(f.combo[1].list(2), "30 60 90 fine mese");
    EXPECT_EQ(f.combo[1].list(59), "Ultimo modo");
    // Three lists offer the same revenue types; the ones at 99 and 100 are entries 98 and 99.
    for (int c = 2; c <= 4; ++c) {
        EXPECT_EQ(f.combo[c].listCount(), 100) << c;
        EXPECT_EQ(f.combo[c].list(0), "Vendite") << c;
        EXPECT_EQ(f.combo[c].list(98), "Reverse charge") << c;
        EXPECT_EQ(f.combo[c].list(99), "Intracomunitarie") << c;
    }
    EXPECT_EQ(f.combo[5].items(),
              (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    EXPECT_EQ(f.combo[6].listCount(), 40);
    EXPECT_EQ(f.combo[6].list(39), "Corriere Ultimo");
    EXPECT_EQ(f.combo[7].items(), (std::vector<std::string>{"Autovettura", "Caravan",
                                                            "Altri veicoli", "Unità da diporto",
                                                            "Aeromobili"}));
    // The second list has 24 entries because a blank one comes before its 23 codes, so there code
    // n is entry n; in the means of payment, which has no blank, MP17 is entry 16.
    const int counts[5] = {6, 24, 3, 3, 17};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(f.Combo8[i].listCount(), counts[i]) << i;
    EXPECT_EQ(f.Combo8[1].list(0), "");
    EXPECT_EQ(f.Combo8[1].list(1).substr(0, 1), "A");
    // The apostrophe is the typographic one, U+2019, so a plain ASCII apostrophe in the list would
    // not match.
    EXPECT_NE(f.Combo8[1].list(1).find("nell\u2019esercizio"), std::string::npos);
    EXPECT_EQ(f.Combo8[1].list(23), "Z titolo diverso dai precedenti");
    EXPECT_EQ(f.Combo8[4].list(16), "MP17 Domiciliazione postale");
    // Without the company's electronic-invoice settings the record says so.
    EXPECT_EQ(f.datipa.get(RecFatturaPA::marca), " 0 ");
}

} // namespace
