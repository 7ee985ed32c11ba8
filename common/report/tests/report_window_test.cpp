#include "common/report/report_window.h"

#include "report_fixture.h"

#include "platform/forms/application.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/unreadable_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace reporttest {
namespace {

using amb::report::GridColumn;
using amb::report::ListingColumn;
using amb::report::NameRange;
using amb::report::ReportContext;
using amb::report::ReportWindow;

// A window on the frame that writes `count` rows "RIGA n" / n * 10.
class SampleWindow : public ReportWindow
{
public:
    SampleWindow(const ReportContext& context) : ReportWindow(context, "campione", "Campione")
    {
        // The load runs when the window is shown, not during construction, so the virtual
        // elabora() reaches an override such as RangeWindow's. The columns must be set before the
        // fill writes into them.
        Load = [this] {
            static const std::array<GridColumn, 3> columns{
                {{"Voce", 3000}, {"Importo", 0, forms::Alignment::Right}, {"", -1}}};
            loadFrame(columns);
            elabora();
        };
    }
    void elabora() override
    {
        beginFill(capacity);
        for (int n = 1; n <= count; ++n) {
            // nextRow() gives a negative number once the capacity is used up. With a capacity of
            // 30 and 40 rows asked for, the heading and 29 rows fit and the loop stops there.
            const int r = nextRow();
            if (r < 0)
                break;
            elenco.setTextMatrix(r, 0, "RIGA " + std::to_string(n));
            elenco.setTextMatrix(r, 1, std::to_string(n * 10));
            // Written into the hidden column, so that the PDF test can tell that text outside the
            // printed columns stays out of the print file.
            elenco.setTextMatrix(r, 2, "NON STAMPATA");
        }
        endFill();
    }
    // Read at each fill: a test sets it before open() for the load's fill, or before a click on
    // button 4 for the next one.
    int count = 3;
    int capacity = capacitaGriglia;

protected:
    PrintSpec printSpec() const override
    {
        // Grid columns 0 and 1 are printed; column 2 is not named here.
        static const std::array<ListingColumn, 2> columns{{{"Voce", 30, 0}, {"Importo", 12, 1}}};
        return {columns, "Elenco campione", "Stampa campione", "campione.pdf"};
    }
};

class ReportWindowTest : public ReportTest
{
protected:
    // A failed ASSERT leaves only this helper, not the test that called it.
    void open()
    {
        window.show();
        ASSERT_TRUE(window.visible());
    }
    std::vector<std::string> printFile()
    {
        return installation().readText(amb::report::printFilePath(install()));
    }
    // Compares whole lines: "RIGA 3" is found only when it stands alone on its line, not as part
    // of a longer one.
    static bool holds(const std::vector<std::string>& lines, const std::string& text)
    {
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }

    // Members are built in the order of declaration and destroyed in reverse: the host comes
    // before the application, and the window comes last because its context takes the application,
    // the runner and the company.
    ambtest::HeadlessHost host;
    forms::Application app{host};
    std::vector<std::string> commandLines;
    // Stands in for the PDF program: it records the command line and writes a small file where the
    // installation maps C:\campione.pdf, so that a PDF is there when the run returns.
    amb::report::ProgramRun run = [this](const std::string& line) {
        commandLines.push_back(line);
        writeBytes(install().resolve("C:\\campione.pdf"), "%PDF-1.4\n");
        return vb::ProcessStatus{};
    };
    int company = 0;
    SampleWindow window{ReportContext{app, install(), settings, run, company}};
};

// The heading counts as a row in use: 3 rows give righe() 4 in a grid of 28, 27 rows fill the 28
// exactly, and 40 rows make it grow to 41. With a capacity of 30 both numbers stop at 30.
TEST_F(ReportWindowTest, TheGridKeepsTheRowsInUseButNeverFewerThan28)
{
    struct Case
    {
        int count;
        int capacity;
        int righe;
        int gridRows;
    };
    for (const Case& c : {Case{0, 32000, 1, 28}, Case{3, 32000, 4, 28}, Case{27, 32000, 28, 28},
                          Case{40, 32000, 41, 41}, Case{40, 30, 30, 30}}) {
        SCOPED_TRACE(c.count);
        window.count = c.count;
        window.capacity = c.capacity;
        // Opened in the first round only; the later rounds refill the same grid through the
        // button.
        if (!window.visible())
            open();
        // Drops what the load or an earlier round said, so that the count below is of this fill's
        // messages alone.
        host.clearMessages();
        // A fill that reaches the grid's capacity says that rows were left out.
        const bool full = c.count >= c.capacity;
        if (full)
            host.answerNext(forms::MsgResult::Ok);
        window.bottone[4].click();
        ASSERT_EQ(host.messages().size(), full ? 1u : 0u);
        if (full) {
            EXPECT_EQ(host.lastMessage().text, "Il prospetto ha raggiunto il limite di 30 righe: "
                                               "le righe successive non sono state elencate.");
        }
        EXPECT_EQ(window.righe(), c.righe);
        EXPECT_EQ(window.elenco.rows(), c.gridRows);
        EXPECT_TRUE(window.elenco.visible());
        // The row after the last one written is empty: the grid was emptied first.
        if (c.righe < c.gridRows) {
            EXPECT_EQ(window.elenco.textMatrix(c.righe, 0), "");
        }
    }
}

// The frame of the document programs' reports: the range boxes, the two activations.
class RangeWindow : public SampleWindow
{
public:
    using SampleWindow::SampleWindow;
    forms::ControlArray<forms::TextBox> Text1{*this, "Text1", 2};
    forms::TextBox t_inizio{*this, "t_inizio"};
    forms::TextBox t_fine{*this, "t_fine"};
    forms::ComboBox Combo1{*this, "Combo1"};
    // Counts the load's fill too, so it is 1 as soon as the window has been shown.
    int fills = 0;
    void elabora() override
    {
        ++fills;
        SampleWindow::elabora();
    }
    using ReportWindow::attivaInAttesa;
    using ReportWindow::attivaSubito;
};

// Enter in the first box moves to the second; Enter in the second reads the range, and the focus
// goes back to the first when the range is not valid. The last argument, 10, is the highest number
// allowed: 1 to 10 passes, while 0 to 5, 1 to 11 and 5 to 3 are sent back.
TEST_F(ReportWindowTest, EnterInTheRangeBoxesMovesOnAndSendsABadRangeBack)
{
    RangeWindow w{ReportContext{app, install(), settings, run, company}};
    w.show();
    struct Case
    {
        const char* from;
        const char* to;
        // The range as read, not as typed: "003" becomes "3", and "ab" counts as 0, which is below
        // the first valid number.
        const char* start;
        const char* end;
        bool back; // the focus goes back to the start box
    } cases[] = {
        {"1", "10", "1", "10", false}, {"003", "0010", "3", "10", false},
        {"0", "5", "0", "5", true},    {"1", "11", "1", "11", true},
        {"5", "3", "5", "3", true},    {"ab", "3", "0", "3", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + "/" + c.to);
        w.Text1[0].setText(c.from);
        w.Text1[1].setText(c.to);
        int key = 13;
        w.Text1_KeyPress(w.Text1, 0, key, 10);
        // The handler sets the key to 0 to swallow Enter; a key it does not handle keeps its
        // value, as the 'a' further down shows.
        EXPECT_EQ(key, 0);
        EXPECT_EQ(app.focusedControl(), &w.Text1[1]);
        key = 13;
        w.Text1_KeyPress(w.Text1, 1, key, 10);
        EXPECT_EQ(key, 0);
        EXPECT_EQ(w.rangeStart(), c.start);
        EXPECT_EQ(w.rangeEnd(), c.end);
        EXPECT_EQ(app.focusedControl(), c.back ? &w.Text1[0] : &w.Text1[1]);
        // Typed text stays and nothing is computed.
        EXPECT_EQ(w.Text1[0].text(), c.from);
        EXPECT_EQ(w.fills, 1);
    }
    int key = 'a';
    w.Text1_KeyPress(w.Text1, 0, key, 10);
    EXPECT_EQ(key, 'a');
    w.t_inizio.setFocus();
    key = 13;
    // Called through the class, without a window: the handler needs just the box that is to
    // receive the focus and the key.
    amb::report::ReportWindow::t_inizio_KeyPress(w.t_fine, key);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(app.focusedControl(), &w.t_fine);
    key = 'x';
    amb::report::ReportWindow::t_inizio_KeyPress(w.t_fine, key);
    EXPECT_EQ(key, 'x');
}

// The flag goes from 0 to 1 at the first activation, which prepares, puts the listed boxes back on
// their first entry and fills. The second round finds the flag set and does nothing more, so the
// fills stay at 2.
TEST_F(ReportWindowTest, AWindowThatComputesAtOnceDoesSoOnTheFirstActivationOnly)
{
    RangeWindow w{ReportContext{app, install(), settings, run, company}};
    w.show();
    w.Combo1.addItem("Tutti");
    w.Combo1.addItem("Alcuni");
    // Chosen before the Click handler is attached, so that the handler sees just the reset from
    // entry 1 to entry 0.
    w.Combo1.setListIndex(1);
    // Starts at -1, a value the guard is not expected to have, so that a Click that never came
    // would show. The guard must be 0 while the boxes are being reset and 1 afterwards.
    int guardOnClick = -1;
    w.Combo1.Click = [&] { guardOnClick = w.guardia; };
    int prepared = 0;
    int flag = 0;
    for (int round = 1; round <= 2; ++round) {
        w.attivaSubito(&flag, [&] { ++prepared; }, {&w.Combo1});
        EXPECT_EQ(flag, 1);
        EXPECT_EQ(prepared, 1);
        EXPECT_EQ(w.fills, 2); // the load's and the first activation's
    }
    EXPECT_EQ(w.Combo1.listIndex(), 0);
    EXPECT_EQ(guardOnClick, 0);
    EXPECT_EQ(w.guardia, 1);
    // Without the flag every activation computes.
    w.attivaSubito(nullptr, {}, {});
    EXPECT_EQ(w.fills, 3);
}

// The three hints take rows 1 to 3 of column 0, and the stripes are looked for below them, in rows
// 4 and 5, although no data row was written.
TEST_F(ReportWindowTest, AWindowThatWaitsShowsItsHintOnTheStripedEmptyGrid)
{
    for (const char* stripes : {"1", "0"}) {
        SCOPED_TRACE(stripes);
        RangeWindow w{ReportContext{app, install(), settings, run, company}};
        w.count = 0;
        w.show();
        // The load reloads the settings: set the switch after it.
        settings.generale.duecolori = stripes;
        settings.generale.colore1 = 255;
        settings.generale.colore2 = 65280;
        // Taken after the load's own fill: waiting must not add another.
        const int fills = w.fills;
        bool prepared = false;
        w.attivaInAttesa([&] { prepared = true; }, {"uno", "due", "tre"});
        EXPECT_TRUE(prepared);
        EXPECT_EQ(w.fills, fills);
        EXPECT_EQ(w.elenco.textMatrix(1, 0), "uno");
        EXPECT_EQ(w.elenco.textMatrix(3, 0), "tre");
        // Compares two truth values, so the one line checks that the colour is there with "1" and
        // is not there with "0".
        EXPECT_EQ(w.elenco.cellBackColorAt(4, 1) == 255, std::string(stripes) == "1");
        EXPECT_EQ(w.elenco.cellBackColorAt(5, 1) == 65280, std::string(stripes) == "1");
    }
}

// A width of 0 asks for the space left, here the grid's width less 3000 for the first column and a
// further 340. A width of -1 hides the column, which still keeps its text.
TEST_F(ReportWindowTest, TheLoadSetsTheColumnsTheLastVisibleOneTakingWhatIsLeft)
{
    open();
    EXPECT_EQ(window.elenco.cols(), 3);
    EXPECT_EQ(window.elenco.textMatrix(0, 1), "Importo");
    EXPECT_EQ(window.elenco.colWidth(0), 3000);
    EXPECT_EQ(window.elenco.colWidth(1), window.elenco.width() - 3000 - 340);
    EXPECT_EQ(window.elenco.colAlignment(1), forms::Alignment::Right);
    EXPECT_FALSE(window.elenco.colHidden(1));
    EXPECT_TRUE(window.elenco.colHidden(2));
    EXPECT_EQ(window.elenco.textMatrix(1, 2), "NON STAMPATA");
    EXPECT_EQ(window.elenco.textMatrix(1, 0), "RIGA 1");
}

TEST_F(ReportWindowTest, RowsAreStripedOnlyWhenTheGeneralRecordAsksForIt)
{
    settings.generale.colore1 = 255;
    settings.generale.colore2 = 65280;
    for (const char* flag : {"0", "1"}) {
        SCOPED_TRACE(flag);
        settings.generale.duecolori = flag;
        if (!window.visible())
            open();
        // The load reloads the settings: set the switch again before computing.
        settings.generale.duecolori = flag;
        settings.generale.colore1 = 255;
        settings.generale.colore2 = 65280;
        // The button fills again without reloading the settings, so the values just set are the
        // ones used.
        window.bottone[4].click();
        const bool striped = std::string(flag) == "1";
        EXPECT_EQ(window.elenco.cellBackColorAt(1, 0) != window.elenco.cellBackColorAt(2, 0),
                  striped);
    }
}

TEST_F(ReportWindowTest, TheLoadTakesTheFolderAndBothFlagsOfTheReportsPdfSettings)
{
    // The reports' row of the PDF settings: copy flag, e-mail flag, folder (lines 37 to 39).
    std::vector<std::string> pdf(84);
    pdf[36] = " 1 ";
    pdf[37] = "0 ";
    pdf[38] = "  ";
    writeText(companyFile("ambrelo.pdf"), pdf);
    // Marks both flags with a value the file does not hold, so that "1" and "0" afterwards can
    // only come from the load.
    settings.config[8] = settings.config[9] = "x";
    open();
    EXPECT_EQ(settings.config[7], "C:");
    EXPECT_EQ(settings.config[8], "1");
    EXPECT_EQ(settings.config[9], "0");
}

// The last row must be there, its amount 3 * 10 written as "30,00" though the grid holds "30". One
// command line and no printer job show that the button took the PDF path.
TEST_F(ReportWindowTest, ThePdfButtonPrintsTheRowsInUseAndStartsThePdfProgram)
{
    open();
    host.answerNext(forms::MsgResult::Ok);
    window.bottone[1].click();
    auto lines = printFile();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "#FILEFORMAT=ZUL-RTO");
    EXPECT_TRUE(holds(lines, "Elenco campione"));
    EXPECT_TRUE(holds(lines, "RIGA 3"));
    EXPECT_TRUE(holds(lines, "30,00"));
    EXPECT_FALSE(holds(lines, "NON STAMPATA"));
    ASSERT_EQ(commandLines.size(), 1u);
    EXPECT_NE(commandLines[0].find("campione.pdf"), std::string::npos);
    EXPECT_NE(host.lastMessage().text.find("campione.pdf"), std::string::npos);
    EXPECT_TRUE(host.printJobs().empty());
}

// The same button is clicked twice: a No leaves no job at all, and the Yes that follows gives one
// job of one page. The question's title comes from the window's print specification.
TEST_F(ReportWindowTest, ThePrintButtonAsksFirstAndPrintsOnlyOnYes)
{
    open();
    host.answerNext(forms::MsgResult::No, "Iniziare la stampa?");
    window.bottone[2].click();
    EXPECT_TRUE(host.printJobs().empty());
    EXPECT_EQ(host.lastMessage().title, "Stampa campione");
    host.answerNext(forms::MsgResult::Yes, "Iniziare la stampa?");
    window.bottone[2].click();
    ASSERT_EQ(host.printJobs().size(), 1u);
    EXPECT_EQ(host.printJobs()[0].pages.size(), 1u);
    EXPECT_TRUE(commandLines.empty());
}

// With no rows the printer gets either no job or a job without pages. The PDF button still writes
// the print file, with its format line alone, and still starts the program once.
TEST_F(ReportWindowTest, AnEmptyResultStillMakesThePdfFromAFileOfItsFirstLineOnly)
{
    window.count = 0;
    open();
    host.answerNext(forms::MsgResult::Yes, "Iniziare la stampa?");
    window.bottone[2].click();
    EXPECT_TRUE(host.printJobs().empty() || host.printJobs()[0].pages.empty());
    host.answerNext(forms::MsgResult::Ok);
    window.bottone[1].click();
    EXPECT_EQ(printFile(), std::vector<std::string>{"#FILEFORMAT=ZUL-RTO"});
    EXPECT_EQ(commandLines.size(), 1u);
}

// The message must hold the full path of the print file, and the program must not be started on a
// file that was not written.
TEST_F(ReportWindowTest, APrintFileThatCannotBeMadeIsNamedAndNoPdfIsStarted)
{
    open();
    // A folder where the print file should be.
    std::filesystem::create_directories(amb::report::printFilePath(install()));
    host.answerNext(forms::MsgResult::Ok);
    window.bottone[1].click();
    EXPECT_NE(host.lastMessage().text.find(amb::report::printFilePath(install())),
              std::string::npos)
        << host.lastMessage().text;
    EXPECT_EQ(host.lastMessage().icon, forms::MsgIcon::Critical);
    EXPECT_TRUE(commandLines.empty());
}

// The test itself never shows the owner, so its being visible at the end comes from closing the
// window.
TEST_F(ReportWindowTest, ClosingUnloadsTheWindowAndShowsItsOwnerAgain)
{
    forms::Form owner{app, "owner", {0, 0, 3000, 3000}, "Proprietario"};
    window.showOnClose(owner);
    open();
    window.bottone[0].click();
    EXPECT_FALSE(window.visible());
    EXPECT_TRUE(owner.visible());
}

// A window with the two period pickers of the analyses.
class PeriodWindow : public forms::Form
{
public:
    explicit PeriodWindow(forms::Application& app) : forms::Form(app, "periodo", {0, 0, 6000, 3000})
    {
        // The pickers are member initialisers, built before this body runs, so the handler can
        // refer to them. The key goes by reference, which lets periodKeyPress swallow it.
        text1.KeyPress = [this](int i, int& key) { amb::report::periodKeyPress(text1, i, key); };
    }
    forms::ControlArray<forms::DatePicker> text1{
        *this, "text1", 2, [](int i) {
            return forms::Rect{120, 120 + i * 300, 1455, 285};
        }};
};

// The fixture's working year is 2024, and the key of a date is its year, month and day run
// together, so that keys sort as the dates do: 31/12/2024 gives 20241231.
TEST_F(ReportWindowTest, PeriodKeysTheWorkingYearAndEnterFromStartToEnd)
{
    PeriodWindow w(app);
    w.show();
    amb::report::presetYear(w.text1[0], w.text1[1], install());
    EXPECT_EQ(w.text1[0].text(), "01/01/2024");
    EXPECT_EQ(w.text1[1].text(), "31/12/2024");
    EXPECT_EQ(amb::report::periodKey(w.text1[1]), "20241231");
    struct Case
    {
        const char* start;
        int index;
        int focused; // the picker with the focus after Enter
    };
    // The end stays at 31/12/2024 throughout. Enter in the start picker moves to the end; in the
    // end picker it stays there unless the start is later, as 01/01/2025 is. A period of a single
    // day is valid.
    for (const Case& c : {Case{"01/01/2024", 0, 1}, Case{"01/01/2024", 1, 1},
                          Case{"01/01/2025", 1, 0}, Case{"31/12/2024", 1, 1}}) {
        SCOPED_TRACE(std::string(c.start) + " " + std::to_string(c.index));
        w.text1[0].setText(c.start);
        w.text1[c.index].setFocus();
        int key = 13;
        w.text1.KeyPress(c.index, key);
        EXPECT_EQ(key, 0);
        EXPECT_EQ(w.activeControl(), &w.text1[c.focused]);
    }
    // Other keys pass.
    int key = 'a';
    w.text1.KeyPress(0, key);
    EXPECT_EQ(key, 'a');
}

// A window of the period pickers checked when they lose the focus, a third picker beside them
// and a box to move to. A picker always holds a date, so it is let go.
class CheckedPeriodWindow : public forms::Form
{
public:
    explicit CheckedPeriodWindow(forms::Application& app)
        : forms::Form(app, "periodo", {0, 0, 6000, 3000})
    {
        amb::report::collegaControllodata(text1);
    }
    forms::ControlArray<forms::DatePicker> text1{
        *this, "text1", 3, [](int i) {
            return forms::Rect{120, 120 + i * 300, 1455, 285};
        }};
    forms::TextBox altro{*this, "altro", {2000, 120, 1455, 285}};
};

// Outer blanks are trimmed before the length is checked, and dashes become slashes. "5/3/2024" is
// a real date but has 8 characters, so it is refused; 29/02 passes in 2024, a leap year, and not
// in 2023.
TEST(PeriodCheck, OnlyAValidDateOfTenCharactersLetsThePickerGo)
{
    struct Case
    {
        const char* text;
        std::optional<std::string> written; // nothing: the focus goes back
    };
    for (const Case& c :
         {Case{"05/03/2024", "05/03/2024"}, Case{" 29/02/2024 ", "29/02/2024"},
          Case{"05-03-2024", "05/03/2024"}, Case{"5/3/2024", std::nullopt},
          Case{"29/02/2023", std::nullopt}, Case{"", std::nullopt}, Case{"05/03/24", std::nullopt}})
        EXPECT_EQ(amb::report::controllodata(c.text), c.written) << c.text;
}

TEST_F(ReportWindowTest, ThePeriodPickersCheckTheirDateWhenTheyLoseTheFocus)
{
    CheckedPeriodWindow w(app);
    w.show();
    // A leap day, which must come through the check unchanged.
    w.text1[1].setText("29/02/2024");
    for (int i : {0, 1, 2}) {
        w.text1[i].setFocus();
        ASSERT_EQ(w.activeControl(), &w.text1[i]);
        w.altro.setFocus();
        EXPECT_EQ(w.activeControl(), &w.altro) << i;
    }
    EXPECT_EQ(w.text1[1].text(), "29/02/2024");
}

// Bounds and name are trimmed and compared without case, both ends included. An open end acts as
// the single character \xFE: that name itself is in, \xFE followed by A is longer and so out, and
// \xFF is out, while A\xFF is in because its first character already decides. A tab does not make
// a name blank. The \xFE literal is split from the A because a hex escape would otherwise take the
// A as a further digit.
TEST(NameRangeTest, WholeNamesCompareByCharacterCodesIgnoringCase)
{
    struct Case
    {
        const char* from;
        const char* to;
        const char* name;
        bool in;
    };
    for (const Case& c : {
             Case{"", "", "ROSSI", true},
             Case{"", "", "  ", false}, // a blank name is never in range
             Case{"", "alfa", "ALFA", true},
             Case{"", "ALFA", "ALFA SERVIZI", false}, // the longer name compares greater
             Case{"al", "", "Alfa servizi", true},
             Case{"BETA", "", "ALFA", false},
             Case{" beta ", " gamma ", " delta ", true},
             // Both ends open: every name but a blank one, and one that sorts past the end.
             Case{"", "", "", false},
             Case{"", "", "\t", true},
             Case{"", "", "  \xC3\xA0 ", true},
             Case{"", "", "\xC3\xBF", true},
             Case{"", "", "\xFE", true},
             Case{"", "",
                  "\xFE"
                  "A",
                  false},
             Case{"", "", "A\xFF", true},
             Case{"", "", "\xFF", false},
         }) {
        SCOPED_TRACE(std::string(c.from) + "|" + c.to + "|" + c.name);
        EXPECT_EQ(NameRange::of(c.from, c.to).inRange(c.name), c.in);
    }
}

} // namespace
} // namespace reporttest

namespace reporttest {
namespace {

// The frame reads the settings afresh at each load: a general record that is there and cannot
// be read is said naming it, the window opening on the defaults.
TEST_F(ReportWindowTest, TheLoadSaysAGeneralRecordItCannotRead)
{
    // A folder under the record's name makes it present but unreadable. It must be in place before
    // open(), since the load does the reading.
    ambtest::FolderInPlace folder(companyFile("ambrelo.gnr"));
    host.clearMessages();
    // The message comes up while the window is loading, and the host has to answer it for open()
    // to return.
    host.setAutoAcknowledge(true);
    open();
    EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile("ambrelo.gnr")));
    // The heading and three rows: the fill went ahead after the message.
    EXPECT_EQ(window.righe(), 4);
    folder.restore();
}

} // namespace
} // namespace reporttest
