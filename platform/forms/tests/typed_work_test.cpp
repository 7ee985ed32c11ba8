// The close box that asks before it drops what was typed: the question only at the close box and
// only while something was typed, No keeping the window, and where the window goes after.
#include "platform/forms/typed_work.h"

#include <gtest/gtest.h>

#include "platform/testing/headless_host.h"
#include "sample_form.h"

#include <string>

namespace formstest {
namespace {

const char* const question =
    "I dati inseriti non sono stati memorizzati: uscire senza memorizzarli?";

// closeBoxAsks, closeBoxAsksAlone, closeBoxHides.
enum Way { Asks, Alone, Hides };

TEST(CloseBoxAsks, AsksOnlyAtTheCloseBoxWhileTypedAndGoesWhereItIsTold)
{
    struct Case
    {
        const char* what;
        Way way;
        bool closeBox; // the person's close box, else the program's unload
        bool typed;
        forms::MsgResult answer;
        bool asked;
        bool unloaded;
        bool shown; // still in sight
        bool went;  // the close ran
    };
    using forms::MsgResult;
    const Case cases[] = {
        {"typed, No", Asks, true, true, MsgResult::No, true, false, true, false},
        {"typed, Yes", Asks, true, true, MsgResult::Yes, true, true, false, true},
        {"nothing typed", Asks, true, false, MsgResult::Yes, false, true, false, true},
        {"the program's unload", Asks, false, true, MsgResult::Yes, false, true, false, true},
        {"alone: typed, No", Alone, true, true, MsgResult::No, true, false, true, false},
        {"alone: typed, Yes", Alone, true, true, MsgResult::Yes, true, true, false, true},
        {"alone: the program's unload", Alone, false, true, MsgResult::Yes, false, true, false,
         false},
        {"hides: typed, No", Hides, true, true, MsgResult::No, true, false, true, false},
        {"hides: typed, Yes", Hides, true, true, MsgResult::Yes, true, false, false, true},
        {"hides: nothing typed", Hides, true, false, MsgResult::Yes, false, false, false, true},
        {"hides: the program's unload", Hides, false, true, MsgResult::Yes, false, true, false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ambtest::HeadlessHost host;
        forms::Application app{host};
        Log log;
        SampleForm f{app, log};
        bool went = false;
        const auto typed = [&c] { return c.typed; };
        const auto close = [&went] { went = true; };
        if (c.way == Alone)
            forms::closeBoxAsksAlone(f, typed, close);
        else if (c.way == Hides)
            forms::closeBoxHides(f, typed, close);
        else
            forms::closeBoxAsks(f, typed, close);
        app.start();
        f.show();
        if (c.asked)
            host.answerNext(c.answer, question);
        if (c.closeBox)
            f.userClose();
        else
            f.unload();
        EXPECT_EQ(host.messages().size(), c.asked ? 1u : 0u);
        EXPECT_EQ(!f.loaded(), c.unloaded);
        EXPECT_EQ(f.visible(), c.shown);
        EXPECT_EQ(went, c.went);
    }
}

} // namespace
} // namespace formstest
