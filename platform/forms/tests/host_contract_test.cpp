// What a host is told, and when: notifications come only while the form is loaded, the
// window exists before Load runs, and a change the person made is not echoed back.

#include <gtest/gtest.h>

#include "platform/testing/headless_host.h"
#include "sample_form.h"

namespace formstest {
namespace {

class RecordingHost : public ambtest::HeadlessHost
{
public:
    std::vector<std::string> notes;
    void controlChanged(forms::Control& c, forms::Prop p) override
    {
        notes.push_back(c.name() + " " + std::to_string(static_cast<int>(p)));
    }
    void formLoaded(forms::Form& f) override
    {
        notes.push_back("loaded " + f.name());
        HeadlessHost::formLoaded(f);
    }
    void focusChanged(forms::Control* c) override
    {
        notes.push_back(std::string("focus ") + (c ? c->name() : "none"));
    }
    void taskPosted(forms::Application&) override { notes.push_back("posted"); }
};

std::string note(const char* name, forms::Prop p)
{
    return std::string(name) + " " + std::to_string(static_cast<int>(p));
}

TEST(HostContract, NotificationsComeOnlyWhileTheFormIsLoaded)
{
    RecordingHost host;
    forms::Application app{host};
    Log log;
    SampleForm f{app, log};
    f.nome.setText("prima del caricamento");
    EXPECT_TRUE(host.notes.empty());

    f.Load = [&] {
        host.notes.push_back("Load");
        f.nome.setText("in Load");
    };
    app.start();
    f.show();
    ASSERT_GE(host.notes.size(), 3u);
    EXPECT_EQ(host.notes[0], "loaded campione");
    EXPECT_EQ(host.notes[1], "Load");
    EXPECT_EQ(host.notes[2], "nome " + std::to_string(static_cast<int>(forms::Prop::Text)));
    EXPECT_EQ(host.notes.back(), "focus nome");

    // The person's edit is already in the window: it raises Change, and is not echoed.
    host.notes.clear();
    f.nome.userEdit("scritto");
    EXPECT_TRUE(host.notes.empty());
    f.nome.setText("dal programma");
    EXPECT_EQ(host.notes, (std::vector<std::string>{
                              "nome " + std::to_string(static_cast<int>(forms::Prop::Text))}));

    f.unload();
    host.notes.clear();
    f.nome.setVisible(false); // loads the form again, then notifies
    EXPECT_EQ(host.notes.front(), "loaded campione");
}

// A selection the program sets reaches the window; the person's own does not come back.
TEST(HostContract, TheHostIsToldOfTheSelectionTheProgramSets)
{
    RecordingHost host;
    forms::Application app{host};
    Log log;
    SampleForm f{app, log};
    app.start();
    f.show();
    f.nome.setText("ROSSI");
    host.notes.clear();
    f.nome.setSelStart(1);
    f.nome.setSelLength(3);
    f.nome.setSelLength(3); // unchanged: nothing to tell
    EXPECT_EQ(host.notes, (std::vector<std::string>{note("nome", forms::Prop::Selection),
                                                    note("nome", forms::Prop::Selection)}));
    host.notes.clear();
    f.nome.userSelect(0, 2);
    EXPECT_TRUE(host.notes.empty());
    // Replacing the selection with the same text changes no text but moves the caret.
    f.nome.setSelText("RO");
    EXPECT_EQ(f.nome.selStart(), 2);
    EXPECT_EQ(host.notes, (std::vector<std::string>{note("nome", forms::Prop::Selection)}));
}

// Each posted task is told to the host at once, so that a sleeping loop wakes; the task runs
// at the next turn, not inside post.
TEST(HostContract, APostedTaskIsToldToTheHost)
{
    RecordingHost host;
    forms::Application app{host};
    int ran = 0;
    app.post([&] { ++ran; });
    app.post([&] { ++ran; });
    EXPECT_EQ(host.notes, (std::vector<std::string>{"posted", "posted"}));
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(app.runPosted());
    EXPECT_EQ(ran, 2);
    EXPECT_FALSE(app.runPosted());
}

} // namespace
} // namespace formstest
