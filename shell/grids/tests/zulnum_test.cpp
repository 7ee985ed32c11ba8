/*
 * Drives the register numbering window through a headless host and checks what it prints: one page
 * per number, each with a heading and a page label. The fixture writes a company header file
 * before a test opens the window. Its print helper fills the boxes, queues the answer to the print
 * question and hands back the texts of the new job, page by page. Other tests go through the
 * messages on opening, the printer set-up, the closings and the hold on the company.
 */
#include "platform/forms/forms.h"
#include "platform/testing/fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/unreadable_file.h"
#include "platform/vb/date.h"
#include "platform/vb/working_date.h"
#include "shell/grids/zulnum.h"
#include "shell/tables/main_window.h"
#include "shell/tables/testing/company_hold_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <variant>

namespace amb::grids {
namespace {

class ZulnumTest : public ambtest::InstallationTest
{
protected:
    ZulnumTest()
    {
        app.start();
        w.closed = [this] { ++closings; };
        // The first and ninth lines end up in the heading; their stray blanks let the heading test
        // show that both are trimmed.
        std::vector<std::string> header(9, "");
        header[0] = "  ROSSI SRL ";
        header[8] = " RSSMRA80A01H501U";
        writeText(companyFile("ambrelo.int"), header);
    }
    // Prints with the boxes filled in; the texts of each page.
    std::vector<std::vector<forms::TextOp>> print(const std::string& name, const std::string& from,
                                                  const std::string& to, bool year = false)
    {
        w.show();
        w.Text1[0].setText(name);
        w.Text1[1].setText(from);
        w.Text1[2].setText(to);
        w.anno.setValue(year ? forms::CheckBox::Checked : forms::CheckBox::Unchecked);
        // The count taken before the click tells a new job from one left by an earlier call, so an
        // empty result means that this click printed nothing.
        const size_t jobs = host.printJobs().size();
        host.answerNext(forms::MsgResult::Yes, "Iniziare la stampa?");
        w.bottone[1].click();
        std::vector<std::vector<forms::TextOp>> pages;
        if (host.printJobs().size() == jobs)
            return pages;
        for (const forms::PrintPage& page : host.printJobs().back().pages) {
            pages.emplace_back();
            for (const forms::PrintOp& op : page.ops)
                if (const auto* t = std::get_if<forms::TextOp>(&op))
                    pages.back().push_back(*t);
        }
        return pages;
    }
    std::vector<std::string> labels(const std::vector<std::vector<forms::TextOp>>& pages)
    {
        std::vector<std::string> out;
        // A page without exactly two texts gives "?", which matches none of the expected labels,
        // so a missing or extra text fails the comparison.
        for (const auto& p : pages)
            out.push_back(p.size() == 2 ? p[1].text : "?");
        return out;
    }

    // The order of declaration matters: the application runs on the host, the main window on the
    // application and the numbering window on the main window, and they are destroyed in reverse.
    ambtest::HeadlessHost host;
    forms::Application app{host};
    amb::tables::StandaloneMainWindow main{app, install()};
    Zulnum w{main};
    int closings = 0;
};

TEST_F(ZulnumTest, PagesAreNumberedAsTheBoxesSay)
{
    vb::Err err;
    // The label with the year takes it from the working date, so the date is fixed for the
    // "2015/5" row.
    ASSERT_TRUE(vb::setWorkingDate(err, install(), vb::Date::fromDmy(30, 6, 2015)));
    struct Case
    {
        const char* from;
        const char* to;
        bool year;
        std::vector<std::string> labels;
    };
    // The numbers go up by one while they do not pass the second box: 2.5 gives 2.5 and 3.5, as
    // 4.5 is beyond 4. Empty boxes count as 0, and a comma ends the number, so "12,5" is 12. The
    // blank after "Pagina" is the place of the sign, which the minus of -2 takes.
    const Case cases[] = {
        {"1", "3", false, {"Pagina 1", "Pagina 2", "Pagina 3"}},
        {"5", "5", true, {"Pagina 2015/5"}},
        {"", "", false, {"Pagina 0"}},
        {"2.5", "4", false, {"Pagina 2.5", "Pagina 3.5"}},
        {"-2", "-2", false, {"Pagina-2"}},
        {"12,5", "12", false, {"Pagina 12"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(labels(print("IVA VENDITE", c.from, c.to, c.year)), c.labels)
            << c.from << " " << c.to;
    // A last page below the first prints nothing, the question asked all the same.
    EXPECT_TRUE(print("IVA VENDITE", "10", "9").empty());
}

// A header that is there and cannot be read is said naming it on opening, where a missing one
// merely heads the pages with blank lines.
TEST_F(ZulnumTest, AnUnreadableHeaderIsSaidOnOpening)
{
    // A folder standing at the file's path makes the header present but impossible to read as a
    // file.
    ambtest::FolderInPlace folder(companyFile("ambrelo.int"));
    host.clearMessages();
    host.answerNext(forms::MsgResult::Ok);
    w.show();
    EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile("ambrelo.int")));
    folder.restore();
    // The check belongs to opening, so the window is unloaded before it is shown again without the
    // file.
    w.unload();
    std::filesystem::remove(companyFile("ambrelo.int"));
    host.clearMessages();
    w.show();
    EXPECT_TRUE(host.messages().empty());
}

TEST_F(ZulnumTest, TheHeadingAndTheLabelStandAtTheTopOfThePage)
{
    const auto pages = print("  Libro giornale ", "7", "7");
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].size(), 2u);
    const forms::TextOp& heading = pages[0][0];
    EXPECT_EQ(heading.text, "Libro giornale  -  ROSSI SRL - C.Fisc.RSSMRA80A01H501U");
    EXPECT_EQ(heading.x, 200);
    EXPECT_EQ(heading.y, 0);
    EXPECT_EQ(heading.font.size, 12);
    // The label ends 50 twips before the paper width less 1000.
    const forms::TextOp& label = pages[0][1];
    // The printer needs the font before it measures: in another font the width, and so the right
    // edge, would differ.
    forms::Printer& printer = app.printer();
    printer.setFontName("arial");
    printer.setFontSize(12);
    EXPECT_NEAR(label.x + printer.textWidth(label.text), printer.width() - 1050, 0.01);
    EXPECT_EQ(label.y, 0);

    // An empty name leaves the separator at the head of the line.
    EXPECT_EQ(print("", "1", "1")[0][0].text, "  -  ROSSI SRL - C.Fisc.RSSMRA80A01H501U");
}

TEST_F(ZulnumTest, TheOrientationChosenInTheSetUpIsKeptAndClosingIsTold)
{
    w.show();
    forms::PrinterSetup setup;
    setup.orientation = forms::Orientation::Landscape;
    host.answerPrinter(setup);
    w.bottone[2].click();
    // print() calls show() again, and the orientation chosen before it still reaches the job.
    print("REGISTRO", "1", "1");
    ASSERT_FALSE(host.printJobs().empty());
    EXPECT_EQ(host.printJobs().back().setup.orientation, forms::Orientation::Landscape);
    // Answering No leaves the job count at the one made above, and the window is not closed by it.
    host.answerNext(forms::MsgResult::No, "Iniziare la stampa?");
    w.bottone[1].click();
    EXPECT_EQ(host.printJobs().size(), 1u);
    EXPECT_EQ(closings, 0);
    w.bottone[0].click();
    EXPECT_EQ(closings, 1);
    w.show();
    EXPECT_EQ(w.Text1[1].text(), ""); // each opening starts afresh
    w.userClose();
    EXPECT_EQ(closings, 2);
}

// The register numbering window holds the company from its load until it closes.
TEST_F(ZulnumTest, TheNumberingWindowHoldsTheCompanyWhileOpen)
{
    amb::tables::testing::expectWindowsHoldTheCompany(
        host, install(), 0,
        {{"zulnum", [&] { w.show(); }, [&] { w.unload(); }, [&]() -> forms::Form& { return w; }}});
}

} // namespace
} // namespace amb::grids
