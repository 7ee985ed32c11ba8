// The printer set-up button of the print windows: the orientation chosen in the dialog is the
// one their printouts take, a cancelled dialog changes nothing.

#include "masters/ambcli/ambclis.h"
#include "masters/ambcli/ambstcb.h"
#include "common/ambstis/ambstis.h"
#include "masters/ambcli/tests/ambcli_fixture.h"

#include "platform/forms/printer.h"

using forms::Orientation;

namespace {

using Buttons = forms::ControlArray<forms::ImageButton>;

// Pairs a print window with the way to reach it, so that one test body can run over several
// windows that share the same button layout.
struct PrintWindow
{
    const char* name;
    int command; // the customer window's button that opens it
    // A function rather than a reference, because the table is built before any test has a program
    // to take the buttons from.
    Buttons& (*buttons)(ambcli::Program&);
};

const PrintWindow printWindows[] = {
    {"ambclis", 6, [](ambcli::Program& p) -> Buttons& { return p.ambclis().bottone; }},
    {"ambstis", 11, [](ambcli::Program& p) -> Buttons& { return p.ambstis().bottone; }},
    {"ambstcb", 13, [](ambcli::Program& p) -> Buttons& { return p.ambstcb().bottone; }},
};

} // namespace

// Prepares what the three windows need to open: the program file entries for the command buttons
// and the customer's account in the chart for the ledger card.
class PrinterSetup : public CustomerProgram
{
protected:
    void SetUp() override
    {
        writeText(programFile("ambrelo.prg"), {"=FTE", "=PIA"});
        putCustomer(1, "ROSSI SPA");
        putAccounts({{"05030001  ", "ROSSI SPA"}});
        startProgram();
        recordStarts();
        host.setAutoAcknowledge(true); // "Il file ... è stato creato ..."
    }
    forms::Printer& printer() { return program->app().printer(); }
    // The format line of the print file that the window's PDF button writes.
    std::string printedFormat(Buttons& bottone)
    {
        // The click must come before the read, since it is what writes the print file. An empty
        // file gives an empty string, which fails the comparison instead of indexing past the end.
        bottone[1].click();
        auto lines = printFileLines();
        return lines.empty() ? std::string() : lines[0];
    }
};

// For each window: choose landscape, cancel, then choose portrait. The cancel comes while
// landscape is set, so a fall back to portrait would show. Ending in portrait lets the next window
// start from there and prove its own change to landscape.
TEST_F(PrinterSetup, ChosenOrientationGoesIntoThePrintoutsAndACancelKeepsIt)
{
    for (const PrintWindow& w : printWindows) {
        SCOPED_TRACE(w.name);
        form().bottone[w.command].click();
        Buttons& bottone = w.buttons(*program);
        ASSERT_TRUE(bottone[3].visible());

        // Starts from the printer's current set-up and changes only the orientation, as a user
        // would in the dialog.
        forms::PrinterSetup landscape = printer().setup();
        landscape.orientation = Orientation::Landscape;
        host.answerPrinter(landscape);
        bottone[3].click();
        EXPECT_EQ(printer().orientation(), Orientation::Landscape);
        // The "-O" ending marks landscape; portrait has the same line without it.
        EXPECT_EQ(printedFormat(bottone), "#FILEFORMAT=ZUL-RTO-O");

        host.cancelNextDialog();
        bottone[3].click();
        EXPECT_EQ(printer().orientation(), Orientation::Landscape);
        EXPECT_EQ(printedFormat(bottone), "#FILEFORMAT=ZUL-RTO-O");

        forms::PrinterSetup portrait = printer().setup();
        portrait.orientation = Orientation::Portrait;
        host.answerPrinter(portrait);
        bottone[3].click();
        EXPECT_EQ(printer().orientation(), Orientation::Portrait);
        EXPECT_EQ(printedFormat(bottone), "#FILEFORMAT=ZUL-RTO");

        bottone[0].click();
    }
}

// The orientation belongs to the program's one printer, not to a window: it is chosen in ambclis
// and read back from the print file of ambstis, whose own set-up button is never clicked.
TEST_F(PrinterSetup, OrientationStaysWithThePrinterForTheOtherWindows)
{
    form().bottone[6].click();
    forms::PrinterSetup landscape = printer().setup();
    landscape.orientation = Orientation::Landscape;
    host.answerPrinter(landscape);
    program->ambclis().bottone[3].click();
    program->ambclis().bottone[0].click();

    form().bottone[11].click();
    EXPECT_EQ(printedFormat(program->ambstis().bottone), "#FILEFORMAT=ZUL-RTO-O");
}
