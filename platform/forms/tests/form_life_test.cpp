// Loading on first touch, activation and deactivation, modal and modeless showing, DoEvents
// loops, unloading, and the error box of the event dispatch.

#include <stdexcept>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/testing/headless_host.h"
#include "sample_form.h"

namespace formstest {
namespace {

using forms::MsgResult;
using forms::MsgStyle;

// A calling form and a pick list shown over it, as the selection list works: the list writes
// a name into the caller's box, sets the caller code and unloads; the caller searches when it
// becomes active again.
struct Program
{
    // Zero at rest, 55 once the caller has opened the list, 99 once a name has been picked. The
    // caller's Activate handler searches on 99 alone, so coming back without a pick starts no
    // search.
    int chiamante = 0;
};

class Caller : public forms::Form
{
public:
    Caller(forms::Application& app, Program& p, Log& log)
        : Form(app, "ambprex", {0, 0, 9000, 6000}), log_(log)
    {
        // The code goes back to 0 as soon as 99 is seen, so one pick gives one search and a later
        // activation of the caller does not repeat it.
        Activate = [this, &p] {
            log_.push_back("ambprex.Activate");
            if (p.chiamante == 99) {
                p.chiamante = 0;
                log_.push_back("search " + nome.text());
            }
        };
        Deactivate = [this] { log_.push_back("ambprex.Deactivate"); };
    }
    forms::TextBox nome{*this, "nome", {120, 120, 4000, 315}};
    forms::ImageButton b_lista{*this, "b_lista", {4200, 120, 375, 315}};

private:
    Log& log_;
};

class PickList : public forms::Form
{
public:
    PickList(forms::Application& app, Program& p, Caller& caller, Log& log)
        : Form(app, "ambsel", {0, 0, 14910, 8520}, "Selezione cliente"), log_(log)
    {
        Load = [this] { log_.push_back("ambsel.Load"); };
        Activate = [this] { log_.push_back("ambsel.Activate"); };
        // Six columns make 5 the last valid column index, which is the one the Click handler
        // tests.
        elenco.setCols(6);
        // A row counts as a pick when its column 5 holds something; with that cell empty the
        // handler returns and the list stays open. Otherwise column 0 goes to the caller's box.
        elenco.Click = [this, &p, &caller] {
            int r = elenco.mouseRow();
            if (elenco.textMatrix(r, 5).empty())
                return;
            caller.nome.setText(elenco.textMatrix(r, 0));
            // The name and the code must both be in place before unload(), because unloading the
            // list activates the caller, whose handler reads them at that moment.
            p.chiamante = 99;
            unload();
        };
    }
    forms::FlexGrid elenco{*this, "elenco", {240, 420, 14475, 6135}};

private:
    Log& log_;
};

// The host comes before the application, which is built on it; members are destroyed in reverse
// order, so the host also outlives the application. Forms declared in a test body are gone before
// either of them.
class FormLife : public ::testing::Test
{
protected:
    ambtest::HeadlessHost host;
    forms::Application app{host};
    Log log;
};

TEST_F(FormLife, CodeTouchingAFormLoadsItFirst)
{
    SampleForm f{app, log};
    f.nome.setText("costruito"); // before the application starts: no load, no event
    EXPECT_FALSE(f.loaded());
    EXPECT_TRUE(log.empty());
    app.start();
    // The first touch after start() runs Load before the new text is set, which is why Load comes
    // ahead of Change in the log. Loading does not show the form.
    f.nome.setText("ROSSI");
    EXPECT_TRUE(f.loaded());
    EXPECT_FALSE(f.visible());
    EXPECT_EQ(log, (Log{"campione.Load", "nome.Change"}));
}

// A form that sets a property in its constructor before it wires its Load handler.
class SetsBeforeWiring : public forms::Form
{
public:
    // The member nome is initialised before this body runs, so setText works on a finished
    // control. What matters is the order inside the body: if setText loads the form, Load fires
    // while it still has no handler.
    SetsBeforeWiring(forms::Application& app, Log& log) : Form(app, "tardivo", {0, 0, 3000, 2000})
    {
        nome.setText("iniziale");
        Load = [&log] { log.push_back("tardivo.Load"); };
    }
    forms::TextBox nome{*this, "nome", {120, 120, 2000, 315}};
};

TEST_F(FormLife, AFormBuiltThroughMakeWhileRunningLoadsWhenShown)
{
    app.start();
    // Inside make the constructor's setText does not load the form, so the Load handler is wired
    // by the time show() loads it. The text set in the constructor survives that load.
    auto f = app.make<SetsBeforeWiring>(app, log);
    EXPECT_FALSE(f->loaded());
    EXPECT_FALSE(app.constructing());
    f->show();
    EXPECT_EQ(log, (Log{"tardivo.Load"}));
    EXPECT_EQ(f->nome.text(), "iniziale");
}

TEST_F(FormLife, AFormBuiltDirectlyWhileRunningIsAFaultThatFailsTheTest)
{
    // Three ways of building the same form: before start, through make, and directly while
    // running. The host is expected to record the last one alone.
    SetsBeforeWiring before{app, log};
    app.start();
    auto made = app.make<SetsBeforeWiring>(app, log);
    EXPECT_TRUE(host.formsBuiltOutsideMake().empty());
    std::unique_ptr<SetsBeforeWiring> direct;
    // The macro runs the statement, so the assignment to direct still happens, and it passes only
    // if exactly one non-fatal failure with this text is raised.
    EXPECT_NONFATAL_FAILURE(direct = std::make_unique<SetsBeforeWiring>(app, log),
                            "tardivo è costruita dopo l'avvio fuori da Application::make");
    EXPECT_EQ(host.formsBuiltOutsideMake(), std::vector<std::string>{"tardivo"});
    // The fault is told, the form is built all the same: its constructor's text loaded it
    // before its Load handler was wired.
    ASSERT_TRUE(direct);
    EXPECT_TRUE(direct->loaded());
    EXPECT_EQ(direct->nome.text(), "iniziale");
    // The form did load, but with no handler wired at that moment nothing was logged.
    EXPECT_EQ(log, Log{});
}

TEST_F(FormLife, UnloadingReturnsTheControlsToTheirFirstProperties)
{
    SampleForm f{app, log};
    app.start();
    f.show();
    f.nome.setText("ROSSI");
    f.List1.addItem("NERI");
    f.HScroll1.setValue(7);
    f.bottone[3].setVisible(false);
    f.elenco.setRows(32000);
    // Everything changed above must be undone by this one call: the list, for example, held four
    // entries after addItem and is back to its three.
    ASSERT_TRUE(f.unload());
    EXPECT_EQ(f.nome.text(), "");
    EXPECT_EQ(f.List1.listCount(), 3);
    EXPECT_EQ(f.HScroll1.value(), 1);
    EXPECT_TRUE(f.bottone[3].visible());
    EXPECT_EQ(f.elenco.rows(), 4);
    log.clear();
    f.show();
    // After an unload the form object can be used again, and showing it runs Load as on the first
    // occasion.
    EXPECT_EQ(log.front(), "campione.Load");
}

TEST_F(FormLife, TheDrawingUnderTheControlsIsKeptInOrderClearedAndGoesWithTheForm)
{
    SampleForm f{app, log};
    app.start();
    const forms::DrawOp box = forms::DrawOp::filledBox(300, 540, 5160, 6780, 16709611);
    forms::Font small;
    small.size = 2;
    const forms::DrawOp text = forms::DrawOp::textAt(323, 3144, "Totale", small, 255);
    f.draw(box);
    EXPECT_TRUE(f.loaded()); // drawing on a form loads it, as any property does
    f.draw(text);
    EXPECT_EQ(f.drawing(), (std::vector<forms::DrawOp>{box, text}));
    f.clearDrawing();
    EXPECT_TRUE(f.drawing().empty());
    // Drawn again because clearDrawing() left nothing for the unload to discard.
    f.draw(text);
    ASSERT_TRUE(f.unload());
    EXPECT_TRUE(f.drawing().empty());
}

TEST_F(FormLife, QueryUnloadAndUnloadCanCancel)
{
    SampleForm f{app, log};
    app.start();
    f.show();
    // Cancelling depends on the mode: a close by the user arrives as FormControlMenu and is
    // refused, leaving the form loaded.
    f.QueryUnload = [](bool& cancel, forms::UnloadMode m) {
        cancel = m == forms::UnloadMode::FormControlMenu;
    };
    EXPECT_FALSE(f.userClose());
    EXPECT_TRUE(f.loaded());
    // With QueryUnload removed, the next refusal can come from the Unload handler alone.
    f.QueryUnload = nullptr;
    f.Unload = [](bool& cancel) { cancel = true; };
    EXPECT_FALSE(f.unload());
    EXPECT_TRUE(f.visible());
    f.Unload = nullptr;
    EXPECT_TRUE(f.unload());
    EXPECT_FALSE(f.loaded());
}

TEST_F(FormLife, ClosingAPickListActivatesTheCallerWhichSearches)
{
    Program p;
    Caller caller{app, p, log};
    PickList list{app, p, caller, log};
    caller.b_lista.Click = [&] {
        p.chiamante = 55;
        list.show();
    };
    app.start();
    caller.show();
    // Touching the grid loads the list, so ambsel.Load is logged here and wiped by the clear
    // below; it is therefore absent from the log checked after the click. The trailing spaces of
    // the name must come through to the search unchanged.
    list.elenco.setTextMatrix(1, 0, "ROSSI MARIO                             ");
    list.elenco.setTextMatrix(1, 5, "7");
    log.clear();

    caller.b_lista.click();
    EXPECT_EQ(log, (Log{"ambprex.Deactivate", "ambsel.Activate"}));
    EXPECT_EQ(app.activeForm(), &list);

    log.clear();
    // Nothing was written in column 5 of row 0, so the Click handler returns before it reaches
    // unload().
    list.elenco.userClickCell(0, 0); // the title row: nothing
    EXPECT_TRUE(list.loaded());
    // Row 1 has "7" in column 5, so the name is copied, the code becomes 99 and the list unloads.
    // That activates the caller, which sets the code back to 0 and logs the search, all before
    // this call returns.
    list.elenco.userClickCell(1, 0);
    EXPECT_FALSE(list.loaded());
    EXPECT_EQ(app.activeForm(), &caller);
    EXPECT_EQ(p.chiamante, 0);
    EXPECT_EQ(log, (Log{"ambprex.Activate", "search ROSSI MARIO                             "}));
}

TEST_F(FormLife, AFormCanUnloadItselfOnDeactivate)
{
    // The second form logs elsewhere, so its own events do not mix with the sequence checked for
    // the first.
    Log log2;
    SampleForm a{app, log, "primo"};
    SampleForm b{app, log2, "secondo"};
    app.start();
    b.show();
    // This runs while the other form is being shown, so a form disappears in the middle of a
    // change of activation. The new form must still end up active with focus on its first box.
    b.Deactivate = [&b] { b.unload(); };
    log.clear();
    a.show();
    EXPECT_FALSE(b.loaded());
    EXPECT_EQ(app.activeForm(), &a);
    EXPECT_EQ(log, (Log{"primo.Load", "primo.Activate", "nome.GotFocus"}));
}

// The date picker protocol: the caller shows the picker modeless and lets events run until
// the picked date comes back.
class Picker : public forms::Form
{
public:
    Picker(forms::Application& app, std::string& datascelta)
        : Form(app, "ambdata", {0, 0, 2805, 2370}, "Imposta data")
    {
        setBorderStyle(forms::BorderStyle::None);
        // The handler shows the form itself, so a plain load() is enough to bring the picker up.
        // The calendar then takes the focus, without which it could not lose it later and report a
        // date.
        Load = [this, &datascelta] {
            (void)datascelta;
            show();
            nuovadata.setFocus();
        };
        // The date is read before unload(), since unloading puts controls back to their first
        // properties. Writing a non-empty text is also what ends the caller's waiting loop.
        auto store = [this, &datascelta] {
            datascelta = nuovadata.value().text();
            unload();
        };
        nuovadata.DateClick = [store](const forms::Date&) { store(); };
        nuovadata.LostFocus = store;
    }
    forms::MonthView nuovadata{*this, "nuovadata", {0, 0, 2805, 2370}};
};

// The string is declared before the picker, which keeps a reference to it in its handlers.
class DatePickerProtocol : public FormLife
{
protected:
    std::string datascelta;
    SampleForm caller{app, log, "ambstcf"};
    Picker picker{app, datascelta};

    // Works like a blocking call though the picker is modeless: the loop has no exit but a
    // non-empty datascelta, which the picker's store handler writes during doEvents().
    std::string sceglidata(const std::string& datainiziale)
    {
        // Without this, the date left by an earlier call would end the loop at once.
        datascelta.clear();
        picker.load();
        picker.nuovadata.setValue(forms::Date::fromText(datainiziale));
        while (datascelta.empty())
            app.doEvents();
        return datascelta;
    }
    // SetUp runs after the fixture's members are built, so both forms exist before start() and
    // neither counts as built outside make.
    void SetUp() override
    {
        app.start();
        caller.show();
    }
};

TEST_F(DatePickerProtocol, ClickingADayReturnsIt)
{
    // The script is queued beforehand because sceglidata does not return until a date is stored.
    // It first checks that the starting date reached the calendar.
    host.atDoEvents([&] {
        EXPECT_EQ(picker.nuovadata.value(), (forms::Date{2023, 2, 28}));
        picker.nuovadata.userClickDate({2023, 3, 3});
    });
    EXPECT_EQ(sceglidata("28/02/2023"), "03/03/2023");
    EXPECT_FALSE(picker.loaded());
    EXPECT_EQ(app.activeForm(), &caller);
}

TEST_F(DatePickerProtocol, LeavingTheCalendarReturnsItsCurrentDate)
{
    // Changing the month keeps the day, so 15/03/2023 becomes 15/04/2023. The second step
    // activates the caller, the calendar loses focus, and LostFocus stores that date without a
    // click.
    host.atDoEvents([&] { picker.nuovadata.userShowMonth(2023, 4); });
    host.atDoEvents([&] { caller.userActivate(); });
    EXPECT_EQ(sceglidata("15/03/2023"), "15/04/2023");
    EXPECT_FALSE(picker.loaded());
}

TEST_F(DatePickerProtocol, ALoopThatWaitsForNobodyFailsTheTest)
{
    // With no step queued, datascelta stays empty and the idle calls run up to the limit.
    host.setIdleLimit(50);
    // The error box that follows is acknowledged by the host; left unanswered it would add a
    // second failure, and the macro below accepts just one.
    host.setAutoAcknowledge(true);
    std::string result;
    // The wait runs inside a click handler so that the event dispatch catches what breaks the
    // loop. The assignment is then never reached and result stays empty.
    caller.conferma.Click = [&] { result = sceglidata("01/01/2024"); };
    EXPECT_NONFATAL_FAILURE(caller.conferma.click(), "DoEvents");
    EXPECT_EQ(result, "");
    EXPECT_EQ(host.lastMessage().title, "Attenzione");
}

TEST_F(DatePickerProtocol, ALongJobRunAgainAndAgainIsNoWaitForNobody)
{
    // A job that lets events run between its records, started three times (a pointer set, a
    // question answered): its idle calls add up past the limit only across the runs.
    host.setIdleLimit(50);
    host.setAutoAcknowledge(true);
    auto job = [&](bool asks) {
        if (asks)
            app.msgBox("Riordino avviato", forms::MsgStyle::OkOnly, "Riordino");
        else
            app.setMousePointer(forms::MousePointer::Hourglass);
        // One run makes 40 idle calls, under the limit of 50, while three make 120. The test
        // passes only if the pointer change or the message box between runs starts the count
        // afresh.
        for (int i = 0; i < 40; ++i)
            app.doEvents();
        if (!asks)
            app.setMousePointer(forms::MousePointer::Default);
    };
    job(false);
    job(true);
    job(false);
    EXPECT_EQ(host.lastMessage().text, "Riordino avviato");
}

class Dialog : public forms::Form
{
public:
    explicit Dialog(forms::Application& app) : Form(app, "dialogo", {0, 0, 4000, 2000})
    {
        // Hiding ends showModal() but leaves the form loaded, so the caller can still read campo.
        // Unloading would have put the box back to its first text.
        ok.Click = [this] { hide(); };
    }
    forms::TextBox campo{*this, "campo", {120, 120, 3000, 315}};
    forms::CommandButton ok{*this, "ok", {120, 600, 1200, 375}, nullptr, "OK"};
};

TEST_F(FormLife, ShowModalReturnsWhenTheFormIsHidden)
{
    SampleForm main{app, log};
    Dialog d{app};
    std::string read;
    main.conferma.Click = [&] {
        d.showModal();
        read = d.campo.text();
        log.push_back("after modal");
    };
    app.start();
    main.show();
    // Registered before the click because showModal() does not return until the dialog is hidden;
    // the script plays the user in the meantime.
    host.whenModal("dialogo", [&](forms::Form&) {
        EXPECT_FALSE(app.acceptsInput(main));
        main.bottone[0].click(); // the form under a modal one takes no input
        d.campo.type("42");
        d.ok.click();
    });
    log.clear();
    main.conferma.click();
    EXPECT_EQ(read, "42");
    EXPECT_EQ(log.back(), "after modal");
    // Proves that the click made on the main form during the modal phase was dropped, not held
    // back until the dialog closed.
    EXPECT_EQ(std::count(log.begin(), log.end(), "bottone(0).Click"), 0);
    EXPECT_EQ(app.activeForm(), &main);
    EXPECT_TRUE(app.acceptsInput(main));
}

TEST_F(FormLife, AModalFormNoScriptHandlesFailsTheTest)
{
    Dialog d{app};
    app.start();
    EXPECT_NONFATAL_FAILURE(d.showModal(), "dialogo");
    // Even with no script to close it, showModal() returns and leaves the form hidden, so the test
    // does not hang.
    EXPECT_FALSE(d.visible());
}

TEST_F(FormLife, AnExceptionInAHandlerIsShownAndTheProgramGoesOn)
{
    SampleForm f{app, log};
    app.start();
    f.show();
    int clicks = 0;
    f.conferma.Click = [&] {
        ++clicks;
        f.nome.setText("prima");
        throw std::runtime_error("File non trovato");
    };
    // The Change handler raised inside the failing handler does not catch it.
    f.nome.Change = [&] { log.push_back("nome.Change"); };
    // The second argument is the text the box is expected to show, here that of the exception.
    host.answerNext(MsgResult::Ok, "File non trovato");
    f.conferma.click();
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.lastMessage().title, "Attenzione");
    EXPECT_EQ(host.lastMessage().icon, forms::MsgIcon::Critical);
    // The handler throws on every click, so the second one needs its own answer. A count of 2
    // shows that the failure did not stop later events.
    host.answerNext(MsgResult::Ok);
    f.conferma.click();
    EXPECT_EQ(clicks, 2);
}

TEST_F(FormLife, MessageBoxesAreAnsweredFromTheScriptAndRecorded)
{
    host.answerNext(MsgResult::Yes, "Sei proprio sicuro?");
    EXPECT_EQ(
        app.msgBox("Sei proprio sicuro?", MsgStyle::YesNo | forms::MsgIcon::Question, "Attenzione"),
        MsgResult::Yes);
    const auto& m = host.lastMessage();
    EXPECT_EQ(m.title, "Attenzione");
    EXPECT_EQ(m.icon, forms::MsgIcon::Question);
    EXPECT_EQ(m.buttons, MsgStyle::YesNo);

    // No title: the application's.
    host.answerNext(MsgResult::Cancel);
    EXPECT_EQ(app.msgBox("Riprovare?", MsgStyle::RetryCancel), MsgResult::Cancel);
    EXPECT_EQ(host.lastMessage().title, "Ambrelo");

    // A box nobody answers fails the test with its text, and gets its escape answer.
    MsgResult r = MsgResult::Ok;
    // Starting r at Ok makes sure that the Cancel checked below came from the box.
    EXPECT_NONFATAL_FAILURE(r = app.msgBox("Anagrafica non trovata", MsgStyle::YesNoCancel),
                            "Anagrafica non trovata");
    EXPECT_EQ(r, MsgResult::Cancel);
    // An answer that is no button of the box fails too.
    host.answerNext(MsgResult::Yes);
    EXPECT_NONFATAL_FAILURE(app.msgBox("Stampa completata"), "non è un pulsante");
}

TEST_F(FormLife, InputBoxGivesTheTextOrEmptyOnCancel)
{
    // Replies are used in the order they were queued: the first box gets "2024", the second is
    // cancelled.
    host.answerInput("2024");
    host.cancelInput();
    EXPECT_EQ(app.inputBox("Anno:", "Attenzione", "2023"), "2024");
    EXPECT_EQ(app.inputBox("Anno:"), "");
    ASSERT_EQ(host.inputs().size(), 2u);
    EXPECT_EQ(host.inputs()[0].defaultText, "2023");
    // The program sees an empty text on cancel, but the record keeps no answer at all, which tells
    // a cancel from an empty entry.
    EXPECT_FALSE(host.inputs()[1].answer.has_value());
}

TEST_F(FormLife, HourglassPointerReachesTheHost)
{
    app.setMousePointer(forms::MousePointer::Hourglass);
    // Setting the pointer it already has is not passed on, so three calls give two recorded
    // changes.
    app.setMousePointer(forms::MousePointer::Hourglass);
    app.setMousePointer(forms::MousePointer::Default);
    EXPECT_EQ(host.pointerChanges(),
              (std::vector<forms::MousePointer>{forms::MousePointer::Hourglass,
                                                forms::MousePointer::Default}));
}

TEST_F(FormLife, TimersTickWhileTheirFormIsLoadedAndEnabled)
{
    SampleForm f{app, log};
    app.start();
    f.show();
    log.clear();
    host.advanceTime(250);
    EXPECT_EQ(log, (Log{"Timer1.Timer", "Timer1.Timer"}));
    f.Timer1.setEnabled(false);
    host.advanceTime(1000);
    EXPECT_EQ(log.size(), 2u);
    f.Timer1.setEnabled(true);
    // The form unloads from within its own timer's tick. The time advanced afterwards must find no
    // timer still running.
    f.Timer1.Timer = [&] { f.unload(); };
    host.advanceTime(500);
    EXPECT_FALSE(f.loaded());
    EXPECT_TRUE(host.runningTimers().empty());
}

TEST_F(FormLife, FormsAreCentredWhenFirstShown)
{
    SampleForm f{app, log};
    app.start();
    f.show();
    // Half of what the form leaves free on a 15360 by 11520 screen: 180 from the left and 1260
    // from the top.
    EXPECT_EQ(f.left(), (15360 - 15000) / 2);
    EXPECT_EQ(f.top(), (11520 - 9000) / 2);
}

TEST_F(FormLife, QuitDropsEveryFormWithoutEvents)
{
    SampleForm f{app, log};
    app.start();
    f.show();
    log.clear();
    // Unlike unload(), this raises no event that reaches the log, and the form object remains,
    // merely no longer loaded.
    app.quit(3);
    EXPECT_FALSE(f.loaded());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(app.exitCode(), 3);
}

TEST_F(FormLife, RunEndsWhenTheLastFormUnloads)
{
    SampleForm f{app, log};
    // Queued before run(), which does not return until the last form is gone. The click reaches
    // the array's shared handler with index 0, and that unloads the form.
    host.atDoEvents([&] { f.bottone[0].click(); });
    f.bottone.Click = [&](int i) {
        if (i == 0)
            f.unload();
    };
    EXPECT_EQ(app.run(f), 0);
    EXPECT_FALSE(f.loaded());
}

TEST(FormShownSize, AFixedWindowGrowsBoundedToShowItsControlsWhole)
{
    ambtest::HeadlessHost host;
    forms::Application app(host);
    // Inner area 6000 x 4000.
    forms::Form f(app, "prova", {0, 0, 6120, 4450}, "Prova");
    // Ends at 3900 + 300 = 4200, below the inner height of 4000; the fixed window grows to 4260,
    // 60 past that edge.
    forms::TextBox low{f, "low", {100, 3900, 1000, 300}};
    forms::TextBox wide{f, "wide", {5800, 100, 1000, 300}}; // wider than the growth allows
    // Starts beyond even the widened window, so it counts for neither side: its bottom at 5300
    // does not raise the height.
    forms::TextBox parked{f, "parked", {16000, 5000, 100, 300}};
    EXPECT_EQ(f.shownInnerSize(), (forms::Size{6000, 4000})); // a sizable window keeps its size
    f.setBorderStyle(forms::BorderStyle::FixedDialog);
    // The wide box ends at 6800, but the width stops at 6600, a growth of 600.
    EXPECT_EQ(f.shownInnerSize(), (forms::Size{6600, 4260}));
    low.setTop(4300);
    // A hidden control no longer counts, so the width falls back to 6000. The moved box now ends
    // at 4600, and the height grows by the same 600.
    wide.setVisible(false);
    EXPECT_EQ(f.shownInnerSize(), (forms::Size{6000, 4600}));
}

TEST(FlatCaption, AFlatFaceShowsItsCaptionAtTheLargestSizeThatFits)
{
    ambtest::HeadlessHost host;
    forms::Application app(host);
    forms::Form f(app, "prova", {0, 0, 6120, 4450}, "Prova");
    forms::ImageButton roomy{f, "roomy", {0, 0, 1155, 375}, nullptr, "Esci"};
    forms::ImageButton narrow{f, "narrow", {0, 400, 955, 375}, nullptr, "DDT da fatturare"};
    forms::ImageButton tiny{f, "tiny", {0, 800, 300, 375}, nullptr, "Precipitevolissimevolmente"};
    EXPECT_DOUBLE_EQ(roomy.flatCaptionFont().size, 8.25);
    const forms::Font shrunk = narrow.flatCaptionFont();
    EXPECT_LT(shrunk.size, 8.25);
    EXPECT_GE(shrunk.size, forms::ImageButton::smallestCaptionSize);
    EXPECT_TRUE(forms::captionFits(shrunk, "DDT da fatturare", narrow.flatTextWidth(),
                                   narrow.flatTextHeight(), true));
    // The next quarter point up must no longer fit, which shows that the size chosen is the
    // largest and not merely one that fits.
    forms::Font larger = shrunk;
    larger.size += 0.25;
    EXPECT_FALSE(forms::captionFits(larger, "DDT da fatturare", narrow.flatTextWidth(),
                                    narrow.flatTextHeight(), true));
    // However long the caption, the size stops at the smallest allowed and goes no lower.
    EXPECT_DOUBLE_EQ(tiny.flatCaptionFont().size, forms::ImageButton::smallestCaptionSize);
}

} // namespace
} // namespace formstest
