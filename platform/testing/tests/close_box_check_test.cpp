#include "platform/testing/close_box_check.h"

#include "platform/forms/bound_texts.h"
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

} // namespace
