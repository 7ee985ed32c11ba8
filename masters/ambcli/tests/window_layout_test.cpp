// The windows as laid out: every control that shows lies inside the frame that holds it and
// inside the window, and no two of them cover each other.

#include "masters/ambcli/ambclii.h"
#include "masters/ambcli/ambinc.h"
#include "masters/ambcli/ambinca.h"
#include "masters/ambcli/ambincc.h"
#include "masters/ambcli/ambclis.h"
#include "masters/ambcli/ambstcb.h"
#include "masters/ambcli/ambstis.h"
#include "masters/ambcli/tests/ambcli_fixture.h"

#include <string>
#include <vector>

namespace {

// What the window's border and caption leave of the form's width.
constexpr int borderWidth = 120;

forms::Rect onForm(const forms::Control& c)
{
    forms::Rect r = c.rect();
    for (const forms::Control* up = c.container(); up; up = up->container()) {
        r.left += up->left();
        r.top += up->rect().top;
    }
    return r;
}

bool overlap(const forms::Rect& a, const forms::Rect& b)
{
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

std::string nameOf(const forms::Control& c)
{
    return c.index() >= 0 ? c.name() + "(" + std::to_string(c.index()) + ")" : c.name();
}

// The faults of the controls that show now; the stretched background is under everything.
std::vector<std::string> layoutFaults(const forms::Form& form)
{
    std::vector<const forms::Control*> shown;
    for (const forms::Control* c : form.controls())
        if (c->shownOnScreen() && !c->isInvisibleAtRunTime() && c->name() != "xsfondo")
            shown.push_back(c);
    std::vector<std::string> faults;
    for (const forms::Control* c : shown) {
        const forms::Rect r = c->rect();
        if (const forms::Control* frame = c->container();
            frame && (r.left < 0 || r.top < 0 || r.left + r.width > frame->rect().width ||
                      r.top + r.height > frame->rect().height))
            faults.push_back(nameOf(*c) + " leaves " + frame->name());
        const forms::Rect a = onForm(*c);
        if (a.left + a.width > form.width() - borderWidth)
            faults.push_back(nameOf(*c) + " leaves the window");
    }
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j) {
            // A frame encloses what stands on it.
            if (shown[i]->isContainer() || shown[j]->isContainer())
                continue;
            if (overlap(onForm(*shown[i]), onForm(*shown[j])))
                faults.push_back(nameOf(*shown[i]) + " covers " + nameOf(*shown[j]));
        }
    return faults;
}

} // namespace

class WindowLayout : public CustomerProgram
{
protected:
    void SetUp() override
    {
        writeText(programFile("ambrelo.prg"), {"=FTE", "=INC", "=PIA"});
        putCustomer(1, "ROSSI SPA");
        putAccounts({{"05030001  ", ""}});
        startProgram();
    }
    void expectLaidOut(const forms::Form& f, const std::string& state)
    {
        SCOPED_TRACE(f.name() + " " + state);
        ASSERT_TRUE(f.visible());
        EXPECT_EQ(layoutFaults(f), std::vector<std::string>{});
    }
};

TEST_F(WindowLayout, ControlsStayInsideTheirFramesAndTheWindowWithoutCoveringEachOther)
{
    expectLaidOut(form(), "browsing");
    form().bottone[2].click();
    expectLaidOut(form(), "editing");
    form().bottone[8].click();

    form().bottone[5].click();
    expectLaidOut(program->ambclii(), "");
    program->ambclii().bottone[0].click();
    form().bottone[6].click();
    expectLaidOut(program->ambclis(), "");
    program->ambclis().dett.click();
    expectLaidOut(program->ambclis(), "detail");
    program->ambclis().bottone[0].click();
    form().bottone[11].click();
    expectLaidOut(program->ambstis(), "");
    program->ambstis().bottone[0].click();
    form().bottone[13].click();
    expectLaidOut(program->ambstcb(), "");
}

TEST_F(WindowLayout, InvoiceListCollectionAndEntryWindows)
{
    amb::records::RecFattura f;
    f.numcli = 1;
    f.numero = "7";
    f.rata = {610, 610, 0, 0};
    writeRecord("ambrelo.fte", 1, f);
    setCount(Slot::FattureEmesse, 1);
    form().bottone[7].click();
    expectLaidOut(program->ambinc(), "");
    program->ambinc().elenco.userClickCell(1, 0);
    expectLaidOut(program->ambinca(), "");
    program->ambinca().dver[0].setText("15/03/2024");
    program->ambinca().ver[0].setText("610");
    program->ambinca().bottone[1].click();
    expectLaidOut(program->ambincc(), "");
}

TEST(WindowLayoutCheck, FindsAControlOutsideItsFrameOrOverAnother)
{
    ambtest::HeadlessHost host;
    forms::Application app(host);
    forms::Form f(app, "prova", {0, 0, 6000, 4000}, "Prova");
    forms::Frame frame{f, "Frame1", {120, 120, 3000, 2000}};
    forms::TextBox inside{f, "inside", {120, 300, 1000, 300}, &frame};
    forms::TextBox out{f, "out", {2500, 300, 1000, 300}, &frame};
    forms::Label over{f, "over", {900, 450, 1000, 255}};
    forms::Label right{f, "right", {5000, 3000, 1000, 255}};
    app.start();
    f.show();
    EXPECT_EQ(layoutFaults(f),
              (std::vector<std::string>{"out leaves Frame1", "right leaves the window",
                                        "inside covers over"}));
    out.setVisible(false);
    right.setVisible(false);
    over.setTop(1000);
    EXPECT_EQ(layoutFaults(f), std::vector<std::string>{});
}
