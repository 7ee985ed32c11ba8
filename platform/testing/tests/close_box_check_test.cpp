#include "platform/testing/close_box_check.h"

#include "platform/forms/bound_texts.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/typed_work.h"
#include "platform/testing/headless_host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Faults = std::vector<std::string>;

// The sweep answers the close box's question as Escape does, whatever the test scripted for its
// own steps: a window that asks and stays on No is sound even while a standing answer would say
// Yes to that question, and a window that goes unasked is found.
TEST(CloseBoxCheck, AnswersTheQuestionAsEscapeWhateverTheTestScripted)
{
    const char* const question =
        "I dati inseriti non sono stati memorizzati: uscire senza memorizzarli?";
    struct Case
    {
        const char* what;
        bool asks;
        bool standingYes;
        Faults faults;
    };
    const Case cases[] = {
        {"asks, no script", true, false, {}},
        {"asks, a standing Yes", true, true, {}},
        {"goes unasked", false, false, {"prova drops what was typed into nome without asking"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ambtest::HeadlessHost h;
        forms::Application a{h};
        forms::Form form{a, "prova", {0, 0, 6120, 4450}, "Prova"};
        forms::TextBox box{form, "nome", {120, 120, 3000, 300}};
        forms::bindWidth(box, 40);
        forms::TypedWork typed{&box};
        if (c.asks)
            forms::closeBoxAsks(form, [&] { return typed.typed(); }, {});
        a.start();
        form.show();
        typed.take();
        if (c.standingYes)
            h.answerWhenShown(question, forms::MsgResult::Yes);
        EXPECT_EQ(ambtest::closeBoxFaults(form, h), c.faults);
        EXPECT_EQ(form.visible(), c.asks);
        EXPECT_EQ(h.messages().size(), c.asks ? 1u : 0u);
    }
}

// A window that another opened goes back to it by its close box: asked and answered Yes, the
// opener is the active window again; showing another window, leaving the opener hidden or staying
// is the window's fault.
TEST(CloseBoxCheck, AWindowGoesBackToTheWindowThatOpenedIt)
{
    enum class Close { Opener, Other, Nowhere, Stays };
    struct Case
    {
        const char* what;
        Close close;
        Faults faults;
    };
    const Case cases[] = {
        {"back to the opener", Close::Opener, {}},
        {"shows another window", Close::Other, {"prova goes back to altro, not to editor"}},
        {"leaves the opener hidden",
         Close::Nowhere,
         {"prova goes back to no window, not to editor"}},
        {"stays after Yes", Close::Stays, {"prova stays after Yes"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ambtest::HeadlessHost h;
        forms::Application a{h};
        forms::Form opener{a, "editor", {0, 0, 6120, 4450}, "Editor"};
        forms::Form other{a, "altro", {0, 0, 6120, 4450}, "Altro"};
        forms::Form form{a, "prova", {0, 0, 6120, 4450}, "Prova"};
        forms::TextBox box{form, "nome", {120, 120, 3000, 300}};
        forms::bindWidth(box, 40);
        forms::TypedWork typed{&box};
        form.QueryUnload = [&](bool& cancel, forms::UnloadMode) {
            if (typed.typed() && !forms::uscireSenzaMemorizzare(a)) {
                cancel = true;
                return;
            }
            cancel = true;
            form.hide();
            if (c.close == Close::Opener)
                opener.show();
            else if (c.close == Close::Other)
                other.show();
            else if (c.close == Close::Stays)
                form.show();
        };
        a.start();
        opener.show();
        opener.hide();
        form.show();
        typed.take();
        EXPECT_EQ(ambtest::closeBoxFaults(form, opener, h), c.faults);
        EXPECT_EQ(h.messages().size(), 2u); // No, then Yes
    }
}

// A box no binding marks (a line of a text file) is swept when the test names it: typed into, the
// window that asks is sound and goes back once Yes is answered, one that goes unasked is found; a
// box that takes no typing is said.
TEST(CloseBoxCheck, ABoxTheTestNamesIsTypedIntoUnbound)
{
    struct Case
    {
        const char* what;
        bool asks;
        bool locked;
        Faults faults;
    };
    const Case cases[] = {
        {"asks", true, false, {}},
        {"goes unasked", false, false, {"prova drops what was typed into riga without asking"}},
        {"a locked box", true, true, {"prova takes no typing into riga"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ambtest::HeadlessHost h;
        forms::Application a{h};
        forms::Form opener{a, "editor", {0, 0, 6120, 4450}, "Editor"};
        forms::Form form{a, "prova", {0, 0, 6120, 4450}, "Prova"};
        forms::TextBox box{form, "riga", {120, 120, 3000, 300}};
        box.setLocked(c.locked);
        forms::TypedWork typed{&box};
        forms::closeBoxAsks(
            form, [&] { return c.asks && typed.typed(); }, [&] { opener.show(); });
        a.start();
        form.show();
        typed.take();
        EXPECT_EQ(ambtest::closeBoxFaults(form, box, opener, h), c.faults);
    }
}

// A change the test made that no typing makes (a tick): the window that asks, keeps the change on
// No and goes on Yes is sound, back to its opener where it has one; one that goes unasked, one
// that stays without the change and one that stays after Yes are found.
TEST(CloseBoxCheck, AChangeTheTestMadeIsKeptOnNoAndLeftOnYes)
{
    enum class Close { Asks, Unasked, ClearsOnNo, Stays };
    struct Case
    {
        const char* what;
        Close close;
        Faults faults;
    };
    const Case cases[] = {
        {"asks", Close::Asks, {}},
        {"goes unasked", Close::Unasked, {"prova drops the change without asking"}},
        {"stays without the change", Close::ClearsOnNo, {"prova stays without the change"}},
        {"stays after Yes", Close::Stays, {"prova stays after Yes"}},
    };
    for (const Case& c : cases) {
        for (const bool withOpener : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (withOpener ? ", with its opener" : ""));
            ambtest::HeadlessHost h;
            forms::Application a{h};
            forms::Form opener{a, "editor", {0, 0, 6120, 4450}, "Editor"};
            forms::Form form{a, "prova", {0, 0, 6120, 4450}, "Prova"};
            forms::CheckBox tick{form, "segno", {120, 120, 3000, 300}};
            forms::TypedWork typed{&tick};
            form.QueryUnload = [&](bool& cancel, forms::UnloadMode) {
                if (c.close != Close::Unasked && typed.typed() &&
                    !forms::uscireSenzaMemorizzare(a)) {
                    cancel = true;
                    if (c.close == Close::ClearsOnNo)
                        tick.setValue(forms::CheckBox::Unchecked);
                    return;
                }
                cancel = c.close == Close::Stays;
                if (!cancel)
                    opener.show();
            };
            a.start();
            form.show();
            typed.take();
            tick.setValue(forms::CheckBox::Checked);
            const auto kept = [&] { return tick.value() == forms::CheckBox::Checked; };
            EXPECT_EQ(withOpener ? ambtest::changedCloseBoxFaults(form, opener, h, kept)
                                 : ambtest::changedCloseBoxFaults(form, h, kept),
                      c.faults);
        }
    }
}

} // namespace
