// Two settlement windows on one company's residue table: the second desk saves a residue
// after the first desk opened its window and before the first desk saves its own. A residue
// of another period stays; a slot both desks changed is refused to the one that saves last.

#include "tax/ambiva/tests/ambiva_fixture.h"
#include "tax/ambiva/tests/residue_read.h"

#include "platform/testing/two_processes.h"

#include <algorithm>
#include <filesystem>

namespace {

using ambtest::fattura;
using namespace ambiva;

constexpr const char* domanda = "Salvare il residuo del periodo?";
constexpr const char* rifiuto =
    "La tabella dei residui è stata modificata da un altro programma mentre era aperta: le "
    "modifiche non sono state memorizzate, per non cancellare quelle dell'altro programma. "
    "Scegliere di nuovo il periodo per vedere i dati attuali.";

class ResidueDesks : public ambtest::VatProgram
{
protected:
    // A credit of 120.5 in the first quarter and of 1250.5 in the second.
    void SetUp() override
    {
        putCodes(1, "22", "100");
        putReceived({fattura("20240210", 120.5), fattura("20240510", 1250.5)});
    }
    std::string step(const char* name) const { return root() + "/" + name; }

    struct Desk
    {
        ambtest::HeadlessHost host;
        std::unique_ptr<ambiva::Program> program;
        Ambival& window() { return program->ambival(); }
        // Leaves the period shown for list position `position`, answering the residue question.
        void choose(int position, forms::MsgResult answer)
        {
            host.answerNext(answer, domanda);
            window().Combo1.setListIndex(position);
        }
        // "Fine lavoro", answering the residue question.
        void leave(forms::MsgResult answer)
        {
            host.answerNext(answer, domanda);
            window().bottone[bottoneEsci].click();
        }
        // A residue typed over in the residue table (slot k), then "Indietro".
        void correct(int k, const std::string& text)
        {
            window().bottone[bottoneTabellaResidui].click();
            window().Text3[k - 1].userEdit(text);
            window().bottone[bottoneIndietro].click();
        }
        void type(int box, const std::string& text)
        {
            window().Text1[box].setFocus();
            window().Text1[box].userEdit(text);
            window().Text1[crediti == box ? residuo : crediti].setFocus();
        }
        long refusals() const
        {
            return std::count_if(host.messages().begin(), host.messages().end(),
                                 [](const auto& m) { return m.text == rifiuto; });
        }
    };
    // The settlement window opened, on the first quarter.
    bool open(Desk& d)
    {
        d.host.setAutoAcknowledge(true);
        ambtest::startModule(d.program, d.host, install(), {}, ambtest::Messages::Acknowledged);
        d.program->ambiva().bottone[bottoneLiquidazione].click();
        return d.window().visible() && d.window().Text1[dariportare].text() == "-120.5";
    }
    // Runs `other` in the second process once the first desk opened its window, and then
    // `mine` on the first desk's window.
    ambtest::TwoProcesses meanwhile(const std::function<bool(Desk&)>& other,
                                    const std::function<bool(Desk&)>& mine)
    {
        return ambtest::inTwoProcesses([&](int process) {
            Desk d;
            if (process == 2)
                return ambtest::waitForStep(step("opened")) && open(d) && other(d) &&
                       ambtest::markStep(step("saved"));
            return open(d) && ambtest::markStep(step("opened")) &&
                   ambtest::waitForStep(step("saved")) && mine(d);
        });
    }
};

TEST_F(ResidueDesks, ResiduesOfDifferentPeriodsSavedAtOnceBothStay)
{
    const auto done = meanwhile(
        [](Desk& d) {
            // The second quarter's credit into slot 7 (its load slot 4 put back as read, 0).
            d.choose(1, forms::MsgResult::No);
            d.choose(2, forms::MsgResult::Yes);
            return d.host.lastMessage().text == domanda;
        },
        [](Desk& d) {
            // The first quarter's credit into slot 4, its window never having seen slot 7.
            d.choose(1, forms::MsgResult::Yes);
            return d.host.lastMessage().text == domanda &&
                   d.window().Text1[residuo].text() == "120.5" &&
                   d.window().residui.slot[7] == 1250.5;
        });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
    const Residui r = ambtest::residuiSalvati(companyFile("ambrelo.res"));
    EXPECT_EQ(r.slot[1], 0);
    EXPECT_EQ(r.slot[4], 120.5);
    EXPECT_EQ(r.slot[7], 1250.5);
    EXPECT_EQ(readText(companyFile("ambrelo.res")).size(), 13u);
}

TEST_F(ResidueDesks, ASlotAnotherDeskChangedSinceTheOpeningIsRefusedAndKeepsItsValue)
{
    const auto done = meanwhile(
        [](Desk& d) {
            // The first quarter saved with a previous residue of 50 typed in.
            d.window().Text1[residuo].setFocus();
            d.window().Text1[residuo].userEdit("50");
            d.window().Text1[crediti].setFocus();
            d.choose(1, forms::MsgResult::Yes);
            return d.host.lastMessage().text == domanda;
        },
        [](Desk& d) {
            // The same quarter saved as this desk shows it: refused, and the second quarter
            // then starts from the file's table.
            d.choose(1, forms::MsgResult::Yes);
            return d.host.lastMessage().text == rifiuto && d.window().residui.slot[1] == 50 &&
                   d.window().Text1[residuo].text() == "170.5";
        });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
    const Residui r = ambtest::residuiSalvati(companyFile("ambrelo.res"));
    EXPECT_EQ(r.slot[1], 50);
    EXPECT_EQ(r.slot[4], 170.5);
}

// The other desk saves the first quarter with a previous residue of 50 (slot 1 50, slot 4
// 170.5) while this desk's sheet still shows the quarter worked out from 0, with its own
// credits of 20 typed in box 0. However this desk comes to save that sheet, the figures it
// shows never go over the other desk's: refused, and refused again, until the period is
// loaded again, when its own change is saved over what the file holds.
TEST_F(ResidueDesks, ASheetWorkedOutBeforeAnotherDesksSaveIsRefusedUntilItsPeriodIsLoadedAgain)
{
    enum class Before {
        RefusedAtLeaving,   // "Fine lavoro" refused
        RefusedTable,       // slot 1 typed over in the residue table, refused
        WrittenTable,       // slot 13 typed over in the residue table, written
        RefusedThenReloaded // "Fine lavoro" refused, then the quarter chosen again
    };
    const struct
    {
        const char* what;
        Before before;
        long refusals; // after "Fine lavoro" pressed (again)
        bool left;     // the window left, the residue written
        double slot4, slot13;
    } cases[] = {
        {"refused at leaving, leaving again", Before::RefusedAtLeaving, 2, false, 170.5, 0},
        {"a table change refused, then leaving", Before::RefusedTable, 2, false, 170.5, 0},
        {"a table change written, then leaving", Before::WrittenTable, 1, false, 170.5, 7},
        {"refused, the quarter loaded again, then leaving", Before::RefusedThenReloaded, 1, true,
         170.5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* f : {"opened", "saved"})
            std::filesystem::remove(step(f));
        std::filesystem::remove(companyFile("ambrelo.res"));
        const auto done = meanwhile(
            [](Desk& d) {
                d.type(residuo, "50");
                d.choose(1, forms::MsgResult::Yes);
                return d.host.lastMessage().text == domanda;
            },
            [&](Desk& d) {
                d.type(crediti, "20");
                if (d.window().Text1[dariportare].text() != "-140.5")
                    return false;
                switch (c.before) {
                case Before::RefusedAtLeaving:
                    d.leave(forms::MsgResult::Yes);
                    break;
                case Before::RefusedTable:
                    d.correct(1, "10");
                    break;
                case Before::WrittenTable:
                    d.correct(13, "7");
                    break;
                case Before::RefusedThenReloaded: {
                    d.leave(forms::MsgResult::Yes);
                    // The next period is chosen without the question on the refused figures,
                    // from the table the other desk wrote, with nothing typed carried into it.
                    const size_t shown = d.host.messages().size();
                    d.window().Combo1.setListIndex(1);
                    EXPECT_EQ(d.host.messages().size(), shown);
                    EXPECT_EQ(d.window().Text1[crediti].text(), "");
                    EXPECT_EQ(d.window().Text1[residuo].text(), "170.5");
                    // The refused quarter chosen again shows the stored figures.
                    d.choose(0, forms::MsgResult::No);
                    if (d.window().Text1[residuo].text() != "50" ||
                        d.window().Text1[crediti].text() != "" ||
                        d.window().Text1[dariportare].text() != "-170.5")
                        return false;
                    break;
                }
                }
                d.leave(forms::MsgResult::Yes);
                EXPECT_EQ(d.refusals(), c.refusals);
                EXPECT_EQ(d.window().visible(), !c.left);
                return true;
            });
        EXPECT_TRUE(done.first);
        EXPECT_TRUE(done.second);
        const Residui r = ambtest::residuiSalvati(companyFile("ambrelo.res"));
        EXPECT_EQ(r.slot[1], 50);
        EXPECT_EQ(r.slot[4], c.slot4);
        EXPECT_EQ(r.slot[13], c.slot13);
    }
}

} // namespace
