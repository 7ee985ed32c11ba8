/*
 * Drives the logic of an import window through a headless host, on a form that supplies the
 * controls and the map of field starts and lengths. Seven rows of boxes show a sliding part of the
 * field list: the scroll bar's value is the field number of the first row, and what is typed goes
 * into the map under the field number its row has at that moment. The other tests cover the
 * refusals and questions before a run and the messages after it.
 */
#include "common/masters/import_window.h"

#include "platform/testing/headless_host.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using amb::masters::ImportOutcome;
using amb::masters::ImportWindow;
using forms::MsgResult;

constexpr int fields = 10;

// The controls an import window hands over, without the boxes of its own.
class ImportForm : public forms::Form
{
public:
    // The label callback answers a number past the ten fields with an empty text; the rows that
    // slide beyond the list depend on that.
    explicit ImportForm(forms::Application& app, amb::masters::ImportWords words)
        : forms::Form(app, "ambclii", {0, 0, 10700, 6400}),
          window({*this, text2, command1, CMDialog1, Label3, Label4, voce, mot, cred, VScroll1, msg,
                  bottone, 5520},
                 std::move(words),
                 {start, length,
                  [](int n) { return n <= fields ? "Campo " + std::to_string(n) : ""; }, 8})
    {
        // The form passes the bar's change on to the window, so the setValue calls in the tests
        // reach the rows through this handler.
        VScroll1.Change = [this] { window.scrolled(); };
    }
    forms::ControlArray<forms::TextBox> text2{
        *this, "text2", 2, [](int i) {
            return forms::Rect{2300, 390 + i * 400, 1200, 315};
        }};
    forms::ImageButton command1{*this, "command1", {9600, 345, 480, 315}};
    forms::CommonDialog CMDialog1{*this, "CMDialog1"};
    forms::Label Label3{*this, "Label3", {3300, 1260, 1200, 420}};
    forms::Label Label4{*this, "Label4", {4560, 1260, 1200, 420}};
    forms::ControlArray<forms::TextBox> voce{*this, "voce", 7, [](int i) {
                                                 return forms::Rect{240, 1700 + i * 360, 3000, 315};
                                             }};
    forms::ControlArray<forms::TextBox> mot{*this, "mot", 7, [](int i) {
                                                return forms::Rect{3300, 1700 + i * 360, 1200, 315};
                                            }};
    forms::ControlArray<forms::TextBox> cred{
        *this, "cred", 7, [](int i) {
            return forms::Rect{4560, 1700 + i * 360, 1200, 315};
        }};
    forms::VScrollBar VScroll1{*this, "VScroll1", {5820, 1700, 255, 2475}};
    forms::Label msg{*this, "msg", {120, 5100, 10320, 255}};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", 3, [](int i) {
            return forms::Rect{9540 - i * 960, 5520, 900, 375};
        }};
    // One place past the last field, as the masters keep them.
    std::array<double, fields + 2> start{};
    std::array<double, fields + 2> length{};
    // Has to stay below the controls and the two arrays: members are built in the order they are
    // declared, and the window's constructor is handed all of them.
    ImportWindow window;
};

const amb::masters::ImportWords supplierWords{
    "Importazione fornitori", "Test importazione fornitori", "fornitore", "fornitori"};

class ImportWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Plain messages then need no queued answer; the questions get theirs from answerNext.
        host.setAutoAcknowledge(true);
        app.start();
        form.show();
        form.window.firstRows();
    }
    // The application is built on the host and the form on the application, so this order matters;
    // destruction runs the other way round.
    ambtest::HeadlessHost host;
    forms::Application app{host};
    ImportForm form{app, supplierWords};
};

TEST_F(ImportWindowTest, RowsFollowTheScrollBarAndKeepWhatIsTypedUnderItsFieldNumber)
{
    form.start[4] = 12;
    form.length[4] = 3;
    // With the bar at 3, row i shows field 3 + i: row 1 is field 4 and row 2 is field 5. Field 3
    // has a start of 0, which shows as an empty box.
    form.VScroll1.setValue(3);
    EXPECT_EQ(form.voce[0].text(), "Campo 3");
    EXPECT_EQ(form.mot[1].text(), "12");
    EXPECT_EQ(form.cred[1].text(), "3");
    EXPECT_EQ(form.mot[0].text(), "");
    form.mot[2].setText("40");
    form.cred[2].setText("7");
    EXPECT_EQ(form.start[5], 40);
    EXPECT_EQ(form.length[5], 7);
    // Redrawing the rows writes nothing back into the map.
    form.VScroll1.setValue(1);
    EXPECT_EQ(form.start[1], 0);
    EXPECT_EQ(form.start[5], 40);
}

TEST_F(ImportWindowTest, RowsPastTheKeptPlacesShowEmptyBoxesAndStoreNothing)
{
    // The arrays have places 0 to 11, so this is the last one, just past the ten fields.
    form.start[11] = 5;
    form.VScroll1.setValue(8); // rows show fields 8 .. 14
    EXPECT_EQ(form.voce[2].text(), "Campo 10");
    EXPECT_EQ(form.voce[3].text(), "");
    EXPECT_EQ(form.mot[3].text(), "5"); // place 11 is kept though no field reads it
    EXPECT_EQ(form.voce[4].text(), "");
    EXPECT_EQ(form.mot[4].text(), "");
    form.mot[5].setText("9"); // field 13: no place, nothing written
    form.cred[6].setText("9");
    // Comparing each place shows a write that landed under a wrong number as well as one that
    // should not have happened. Rows 5 and 6 stand for fields 13 and 14, beyond the arrays.
    for (size_t n = 0; n < form.start.size(); ++n) {
        EXPECT_EQ(form.start[n], n == 11 ? 5 : 0) << n;
        EXPECT_EQ(form.length[n], 0) << n;
    }
    // Going away and back redraws row 5. The "9" typed there is gone, since no place in the map
    // held it.
    form.VScroll1.setValue(1);
    form.VScroll1.setValue(8);
    EXPECT_EQ(form.mot[5].text(), "");
}

TEST_F(ImportWindowTest, EnterInALengthBoxGoesToTheNextRowAndFromTheLastRowScrollsOn)
{
    form.cred[2].setFocus();
    form.cred[2].pressKey(13);
    EXPECT_EQ(form.activeControl(), &form.mot[3]);
    // Below the last row there is no box to go to. The bar moves from 1 to 2 instead, row 6 turns
    // from field 7 into field 8, and the focus goes to the start box of that same row.
    form.cred[6].setFocus();
    form.cred[6].pressKey(13);
    EXPECT_EQ(form.VScroll1.value(), 2);
    EXPECT_EQ(form.voce[6].text(), "Campo 8");
    EXPECT_EQ(form.activeControl(), &form.mot[6]);
    form.VScroll1.setValue(8);
    form.cred[6].setFocus();
    form.cred[6].pressKey(13);
    // Enter does not scroll past 8, so the last row stays at field 14.
    EXPECT_EQ(form.VScroll1.value(), 8);
}

TEST_F(ImportWindowTest, ARunStartsOnlyWithAFileAndARecordLengthUpTo1024Bytes)
{
    struct Case
    {
        const char* file;
        const char* length;
        const char* message;
    };
    // A name made of blanks counts as no name, and a length of 0.5 as no length. 1025 is the first
    // length refused as too long; the next test starts a run with exactly 1024.
    const Case cases[] = {
        {"  ", "10", "Non è stato specificato il nome del file"},
        {"a.txt", "", "Non è stata specificata la lunghezza del record"},
        {"a.txt", "0.5", "Non è stata specificata la lunghezza del record"},
        {"a.txt", "1025", "La lunghezza del record è superiore a 1024 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + "/" + c.length);
        // Emptied for each case, so that the count of 1 below proves a refusal gives a single
        // message.
        host.clearMessages();
        form.text2[0].setText(c.file);
        form.text2[1].setText(c.length);
        EXPECT_FALSE(form.window.begin(true));
        ASSERT_EQ(host.messages().size(), 1u);
        EXPECT_EQ(host.lastMessage().text, c.message);
        // A refusal has the title of the import although begin(true) asks for a test run; the
        // title of the test appears with the questions.
        EXPECT_EQ(host.lastMessage().title, "Importazione fornitori");
        EXPECT_EQ(host.lastMessage().icon, forms::MsgIcon::Critical);
    }
}

TEST_F(ImportWindowTest, ATestRunAsksWhetherToTestTheWholeFileThenWhetherToBegin)
{
    form.text2[0].setText(" a.txt ");
    form.text2[1].setText("1024");
    // The answers are queued in the order in which the questions come. No to the first makes the
    // run a partial one, and Yes to the second lets it start.
    host.answerNext(MsgResult::No, "Test completo?");
    host.answerNext(MsgResult::Yes, "Iniziare il test?");
    const auto partial = form.window.begin(true);
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->file, "a.txt");
    EXPECT_EQ(partial->recordLength, 1024);
    EXPECT_TRUE(partial->partial);
    EXPECT_EQ(host.messages()[0].title, "Test importazione fornitori");
    // The pointer is still an hourglass when begin returns, as the work of the run comes after it.
    EXPECT_EQ(app.mousePointer(), forms::MousePointer::Hourglass);

    // An import proper asks with a text of its own, and No makes begin return an empty result.
    host.answerNext(MsgResult::No, "Iniziare l'importazione?");
    EXPECT_FALSE(form.window.begin(false));
}

TEST_F(ImportWindowTest, TheEndOfARunNamesTheMastersRecords)
{
    struct Case
    {
        bool test;
        ImportOutcome outcome;
        std::vector<std::string> problems;
        const char* text; // "" no message
        const char* title;
    };
    // Problems are listed after a run that was written. In the TooMany case "Record 2: x" must not
    // appear, because no record was imported at all. A test run without problems ends in silence.
    const Case cases[] = {
        {false, ImportOutcome::Written, {}, "Operazione completata", "Importazione fornitori"},
        {false,
         ImportOutcome::Written,
         {"Record 2: x", "Record 5: y"},
         "Operazione completata\nRecord non importati:\nRecord 2: x\nRecord 5: y",
         "Importazione fornitori"},
        {false,
         ImportOutcome::TooMany,
         {"Record 2: x"},
         "L'archivio fornitori non può contenere più di 32767 fornitori: nessun fornitore è "
         "stato importato",
         "Importazione fornitori"},
        {false,
         ImportOutcome::Failed,
         {},
         "Errore di scrittura negli archivi: nessun fornitore è stato importato",
         "Importazione fornitori"},
        {true, ImportOutcome::Written, {}, "", ""},
        {true,
         ImportOutcome::Written,
         {"Record 3: z"},
         "Record che non saranno importati:\nRecord 3: z",
         "Test importazione fornitori"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        host.clearMessages();
        form.window.reportMasterRun(c.test, c.outcome, c.problems);
        // The silent case leaves here, since there is no last message to compare.
        if (std::string(c.text).empty()) {
            EXPECT_TRUE(host.messages().empty());
            continue;
        }
        ASSERT_EQ(host.messages().size(), 1u);
        EXPECT_EQ(host.lastMessage().text, c.text);
        EXPECT_EQ(host.lastMessage().title, c.title);
    }
}

} // namespace
