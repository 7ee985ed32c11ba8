// The unsold-goods analysis over the headless host, with articles and movements written
// straight into the files.
#include "common/records/movement.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/layout_check.h"
#include "platform/testing/two_processes.h"
#include "platform/vb/strings.h"
#include "reports/ambstmn/ambstmn.h"
#include "reports/ambstmn/program.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

using amb::records::RecArticolo;
using amb::records::RecMovMag;
using Rows = std::vector<std::string>;

class UnsoldTest : public ambtest::ArchivesTest
{
protected:
    void sale(const std::string& data, int articolo, double quantita, double prezzo,
              int progressivi = 1, int tipo = 1, int annullato = 0)
    {
        RecMovMag m;
        m.data = data;
        m.articolo = static_cast<int16_t>(articolo);
        m.quantita = quantita;
        m.prezzo = prezzo;
        m.progressivi = static_cast<int16_t>(progressivi);
        m.tipo = static_cast<int16_t>(tipo);
        m.annullato = static_cast<int16_t>(annullato);
        putMovement(m);
    }
    void start(std::unique_ptr<ambstmn::Program>& p, ambtest::HeadlessHost& h,
               const std::string& al = "31/12/2024")
    {
        ambtest::startModule(p, h, install());
        p->ambstmn().text1[0].setText("01/01/2024");
        p->ambstmn().text1[1].setText(al);
        p->ambstmn().bottone[4].click();
    }
    static Rows codes(ambstmn::Ambstmn& w)
    {
        Rows out;
        for (int r = 1; r < w.righe(); ++r)
            out.push_back(vb::trim(w.elenco.textMatrix(r, 0)));
        return out;
    }
    // A work record as the file must hold it: the two doubles, then 72 zero bytes.
    static std::string workRecord(double quantita, double valore)
    {
        std::string out(88, '\0');
        std::memcpy(out.data(), &quantita, 8);
        std::memcpy(out.data() + 8, &valore, 8);
        return out;
    }

    ambtest::HeadlessHost host;
    std::unique_ptr<ambstmn::Program> program;
};

// A1 sold on the last day at 2.00; B2 sold only the day after; C3 only at price 0; D4 sold
// and cancelled; E5 issued outside the progressives and on deposit; F6 deleted; G7 sold and
// returned at the same value.
class Unsold : public UnsoldTest
{
protected:
    void SetUp() override
    {
        UnsoldTest::SetUp();
        const char* codici[] = {"A1", "B2", "C3", "D4", "E5", "F6", "G7"};
        for (long n = 1; n <= 7; ++n)
            putArticle(n, codici[n - 1], 0, [n](RecArticolo& a) {
                a.eliminato = n == 6 ? 1 : 0;
                a.categoria = n == 3 ? "2" : "0";
            });
        sale("20241231", 1, 1, 2);
        sale("20250101", 2, 1, 2);
        sale("20240301", 3, 4, 0);
        sale("20240302", 4, 1, 5, 1, 1, 1);
        sale("20240303", 5, 1, 5, 0);
        sale("20240304", 5, 1, 5, 99);
        sale("20240305", 5, 1, 5, 1, 0);
        sale("20240306", 7, 2, 3);
        sale("20240307", 7, -2, 3);
    }
};

TEST_F(Unsold, TheArticlesWhoseSalesOfThePeriodAreWorthNothingAndTheWorkFileHoldsTheSums)
{
    // What an earlier analysis left in the work file is replaced whole.
    writeBytes(companyFile("ambrelo.tmp"), std::string(88 * 9, '\x7f'));
    start(program, host);
    EXPECT_EQ(codes(program->ambstmn()), (Rows{"B2", "C3", "D4", "E5", "G7"}));
    EXPECT_EQ(program->ambstmn().elenco.textMatrix(2, 4), "3");
    EXPECT_EQ(program->ambstmn().elenco.rows(), 26);
    const std::string expected = workRecord(1, 2) + workRecord(0, 0) + workRecord(4, 0) +
                                 workRecord(0, 0) + workRecord(0, 0) + workRecord(0, 0) +
                                 workRecord(0, 0) + std::string(88 * 2, '\x7f');
    EXPECT_EQ(readBytes(companyFile("ambrelo.tmp")), expected);
    EXPECT_EQ(ambtest::layoutFaults(program->ambstmn()), std::vector<std::string>{});
}

TEST_F(Unsold, TheFiltersChooseOnlyWhichArticlesAreExamined)
{
    start(program, host);
    ambstmn::Ambstmn& w = program->ambstmn();
    w.t_inizio.setText("b");
    w.t_fine.setText("D");
    w.bottone[4].click();
    EXPECT_EQ(codes(w), (Rows{"B2", "C3"}));
    w.t_inizio.setText("");
    w.t_fine.setText("");
    w.Combo0[0].setListIndex(3);
    w.bottone[4].click();
    EXPECT_EQ(codes(w), (Rows{"C3"}));
}

TEST_F(Unsold, TheSortKeepsTheFillerRowsBelow)
{
    start(program, host);
    ambstmn::Ambstmn& w = program->ambstmn();
    w.elenco.setTextMatrix(1, 1, "ZZZ");
    w.srx[1].click();
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(5, 1)), "ZZZ");
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(6, 1)), "");
    EXPECT_EQ(w.elenco.rows(), 26);
}

// Two analyses of one company at once, on two periods: each lists what its own period sold.
TEST_F(Unsold, TwoAnalysesOfOneCompanyEachKeepTheirOwnList)
{
    ambtest::HeadlessHost other;
    std::unique_ptr<ambstmn::Program> second;
    start(program, host);
    start(second, other, "31/12/2025");
    program->ambstmn().bottone[4].click();
    EXPECT_EQ(codes(program->ambstmn()), (Rows{"B2", "C3", "D4", "E5", "G7"}));
    EXPECT_EQ(codes(second->ambstmn()), (Rows{"C3", "D4", "E5", "G7"}));
}

// The same two analyses in two processes, each run again and again: every list is its own
// period's, never the other's, while the other resets and fills the one work file. Articles 8
// to 400, sold in 2024, are in neither list: they make each run read long enough for the
// other's runs to meet it.
TEST_F(Unsold, TwoAnalysesInTwoProcessesEachKeepTheirOwnList)
{
    for (long n = 8; n <= 400; ++n) {
        putArticle(n, "V" + std::to_string(n), 0);
        sale("20240601", static_cast<int>(n), 1, 1);
    }
    const auto done = ambtest::inTwoProcesses([&](int process) {
        ambtest::HeadlessHost h;
        std::unique_ptr<ambstmn::Program> p;
        start(p, h, process == 1 ? "31/12/2024" : "31/12/2025");
        const Rows own = process == 1 ? Rows{"B2", "C3", "D4", "E5", "G7"}
                                      : Rows{"C3", "D4", "E5", "G7"};
        for (int run = 0; run < 200; ++run) {
            p->ambstmn().bottone[4].click();
            if (codes(p->ambstmn()) != own) {
                ADD_FAILURE() << "process " << process << " run " << run;
                return false;
            }
        }
        return true;
    });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
}

} // namespace
