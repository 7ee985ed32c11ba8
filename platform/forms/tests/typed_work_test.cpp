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

TEST(CloseBoxAsks, AsksOnlyAtTheCloseBoxWhileTypedAndGoesWhereItIsTold)
{
    struct Case
    {
        const char* what;
        bool atCloseBoxAlone; // closeBoxAsksAlone in place of closeBoxAsks
        bool closeBox;        // the person's close box, else the program's unload
        bool typed;
        forms::MsgResult answer;
        bool asked;
        bool unloaded;
        bool went; // the close ran
    };
    using forms::MsgResult;
    const Case cases[] = {
        {"typed, No", false, true, true, MsgResult::No, true, false, false},
        {"typed, Yes", false, true, true, MsgResult::Yes, true, true, true},
        {"nothing typed", false, true, false, MsgResult::Yes, false, true, true},
        {"the program's unload", false, false, true, MsgResult::Yes, false, true, true},
        {"alone: typed, No", true, true, true, MsgResult::No, true, false, false},
        {"alone: typed, Yes", true, true, true, MsgResult::Yes, true, true, true},
        {"alone: the program's unload", true, false, true, MsgResult::Yes, false, true, false},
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
        if (c.atCloseBoxAlone)
            forms::closeBoxAsksAlone(f, typed, close);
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
        EXPECT_EQ(went, c.went);
    }
}

} // namespace
} // namespace formstest
