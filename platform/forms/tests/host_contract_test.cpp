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
};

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

} // namespace
} // namespace formstest
