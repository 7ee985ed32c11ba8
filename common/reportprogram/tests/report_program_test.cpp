/*
 * Runs a small report program on the frame and checks its start, a refused launch line, sorting
 * and the PDF route. ProvaProgram makes Ambprova its main form, and Ambprova fills the grid from
 * voci. The fixture writes the working date, accounts and movement counter first, because the
 * start reads them; the tests then set voci, click the button that computes, and look at the grid
 * or the host's messages.
 */
#include "common/reportprogram/report_program.h"

#include "common/report/pdf_output.h"
#include "common/report/print_file.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/working_date.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

using amb::records::CounterSlot;
using amb::report::GridColumn;
using amb::report::ListingColumn;
using amb::reportprogram::FrameWindow;
using amb::reportprogram::ReportProgram;
using amb::reportprogram::ReportValues;

// Only two of the three counter slots are given; the third stays an empty optional. The program
// keeps a reference to this table, so it must outlive the program, as a namespace constant does.
constexpr ReportValues valoriProva{"ambprova",
                                   "Prova",
                                   "tot con gio",
                                   {CounterSlot::Conti, CounterSlot::MovimentiContabili},
                                   26,
                                   "Stampa prova",
                                   "Elenco prova",
                                   "prova.pdf"};

// A window on the frame that lists the texts it is given, one a row.
class Ambprova : public FrameWindow
{
public:
    explicit Ambprova(ReportProgram& p) : FrameWindow(p) {}
    forms::ControlArray<forms::DatePicker> text1{
        *this, "text1", 3, [](int i) { return forms::Rect{1000 + i * 2000, 7080, 1400, 315}; }};
    std::vector<std::string> voci;

    // The second column is ten times the text's length, so CCC gives 30.
    void elabora() override
    {
        beginFill();
        for (const std::string& v : voci) {
            const int r = nextRow();
            elenco.setTextMatrix(r, 0, v);
            elenco.setTextMatrix(r, 1, std::to_string(v.size() * 10));
        }
        endFill(program_.valori().righeMinime);
    }
    using FrameWindow::riordina;

protected:
    std::span<const GridColumn> colonne() const override
    {
        static const std::array<GridColumn, 2> c{{{"Voce", 3000}, {"Importo", 0}}};
        return c;
    }
    std::span<const ListingColumn> colonneStampa() const override
    {
        static const std::array<ListingColumn, 2> c{{{"Voce", 30, 0}, {"Importo", 12, 1}}};
        return c;
    }
    // Three pickers, so that the rule for those after the second is tried too. The array is a
    // member because the returned span points into it; a local one would be gone on return.
    std::span<forms::DatePicker* const> date() override
    {
        pickers_ = {&text1[0], &text1[1], &text1[2]};
        return pickers_;
    }

private:
    std::array<forms::DatePicker*, 3> pickers_{};
};

class ProvaProgram : public ReportProgram
{
public:
    ProvaProgram(forms::Host& host, vb::Installation install, std::string arguments)
        : ReportProgram(host, std::move(install), std::move(arguments), valoriProva)
    {
        window_ = &make<Ambprova>(*this);
        setMainForm(*window_);
    }
    Ambprova& window() { return *window_; }

private:
    Ambprova* window_ = nullptr;
};

class ReportProgramTest : public ambtest::ArchivesTest
{
protected:
    void SetUp() override
    {
        ambtest::ArchivesTest::SetUp();
        vb::Err err;
        // The year of this date is the one the pickers are preset to, here 2014.
        ASSERT_TRUE(vb::setWorkingDate(err, install(), vb::Date::fromDmy(5, 3, 2014)));
        putAccounts({"01010001", "01010002", "02010001"});
        setCount(Slot::MovimentiContabili, 7);
    }
    // Declared before program, so it is destroyed after it: the program is built on a reference to
    // this host.
    ambtest::HeadlessHost host;
    std::unique_ptr<ProvaProgram> program;
};

TEST_F(ReportProgramTest, TheStartReadsTheCountersPresetsTheYearAndLaysOutTheGrid)
{
    ambtest::startModule(program, host, install());
    Ambprova& w = program->window();
    ASSERT_TRUE(w.visible());
    EXPECT_EQ(w.caption(), "Prova");
    // The three accounts and the movement count of 7 from SetUp, in the order of the slots in
    // valoriProva.
    EXPECT_EQ(program->contatori[0], 3);
    EXPECT_EQ(program->contatori[1], 7);
    EXPECT_EQ(w.text1[0].text(), "01/01/2014");
    EXPECT_EQ(w.text1[1].text(), "31/12/2014");
    EXPECT_EQ(w.text1[2].text(), "01/01/2014");
    EXPECT_EQ(w.elenco.textMatrix(0, 1), "Importo");
    // The last visible column takes what is left of the grid but 340 twips.
    EXPECT_EQ(w.elenco.colWidth(1), w.elenco.width() - 340 - 3000);
    w.voci = {"B", "A"};
    w.bottone[4].click();
    // One more than the two rows filled, while the grid itself is padded to the table's minimum of
    // 26.
    EXPECT_EQ(w.righe(), 3);
    EXPECT_EQ(w.elenco.rows(), 26);
}

TEST_F(ReportProgramTest, ALaunchLineOfAnyOtherCallerEndsTheProgramUnseen)
{
    ambtest::startModule(program, host, install(), "XXXXXX0000");
    // A refused launch must leave neither a window nor a message.
    EXPECT_FALSE(program->window().visible());
    EXPECT_TRUE(host.messages().empty());
}

TEST_F(ReportProgramTest, SortingKeepsTheEmptyRowsBelowTheFilledOnes)
{
    ambtest::startModule(program, host, install());
    Ambprova& w = program->window();
    w.voci = {"CCC", "A", "BB"};
    w.bottone[4].click();
    // Empty text sorts before A, so an ascending sort that included the padding rows would push
    // the three texts to the bottom. They must stay in rows 1 to 3, under the heading in row 0.
    w.riordina(0, forms::SortMode::StringAscending);
    EXPECT_EQ(w.elenco.textMatrix(1, 0), "A");
    EXPECT_EQ(w.elenco.textMatrix(2, 0), "BB");
    EXPECT_EQ(w.elenco.textMatrix(3, 0), "CCC");
    EXPECT_EQ(w.elenco.textMatrix(4, 0), "");
    EXPECT_EQ(w.elenco.rows(), 26);
}

TEST_F(ReportProgramTest, ThePdfRouteNamesTheProgramsFileAndTellsOnlyAMadePdf)
{
    ambtest::startModule(program, host, install());
    Ambprova& w = program->window();
    w.voci = {"RIGA"};
    w.bottone[4].click();
    std::vector<std::string> started;
    // The pass without a PDF goes first, as the file written by the other pass could be taken for
    // a made one.
    for (bool made : {false, true}) {
        SCOPED_TRACE(made);
        // Stands in for the external program: it records the command line and, in the second pass
        // only, writes the PDF. Both passes return the same status, so the message can depend only
        // on the file being there.
        program->runProgram = [&](const std::string& line) {
            started.push_back(line);
            if (made)
                writeText(install().resolve("C:\\prova.pdf"), {"%PDF-1.4"});
            return vb::ProcessStatus{};
        };
        // Makes lastMessage below belong to this pass and not to the one before.
        host.clearMessages();
        host.setAutoAcknowledge(true);
        w.bottone[1].click();
        const auto lines = installation().readText(amb::report::printFilePath(install()));
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0], "#FILEFORMAT=ZUL-RTO");
        // A message is expected in both passes; only its text tells whether the PDF was made. The
        // check also guards lastMessage against an empty list.
        ASSERT_FALSE(host.messages().empty());
        const bool told =
            host.lastMessage().text.find("Il file prova.pdf è stato creato") != std::string::npos;
        EXPECT_EQ(told, made) << host.lastMessage().text;
    }
    // One launch for each click; it must hold before started[0] is read.
    ASSERT_EQ(started.size(), 2u);
    EXPECT_NE(started[0].find("prova.pdf"), std::string::npos);
}

} // namespace
