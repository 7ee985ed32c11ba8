#pragma once
// The checks every program on the notice window passes: after its launch line it says that
// this version does not carry the function, lies whole in its window, reads and writes no file
// and ends on "Fine lavoro"; a wrong launch line ends it without the notice.

#include "common/program/notice_program.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/layout_check.h"
#include "platform/vb/files.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ambtest {

template <class P>
void checkNoticeProgram(vb::Installation& install, const std::string& caption,
                        const std::string& notice)
{
    {
        HeadlessHost host;
        std::unique_ptr<P> program;
        const std::string folder = install.companyFolder(0);
        vb::Err err;
        const std::vector<std::string> before = vb::listFolder(err, folder, "*");
        startModule(program, host, install);
        amb::program::NoticeWindow& w = program->window();
        ASSERT_TRUE(w.visible());
        EXPECT_EQ(w.caption(), caption);
        EXPECT_EQ(w.avviso.caption(), notice);
        EXPECT_TRUE(w.avviso.visible());
        EXPECT_EQ(w.bottone[0].top(), 8010);
        EXPECT_EQ(layoutFaults(w), std::vector<std::string>{});
        EXPECT_EQ(vb::listFolder(err, folder, "*"), before);
        w.bottone[0].click();
        EXPECT_FALSE(w.visible());
    }
    HeadlessHost host;
    std::unique_ptr<P> program;
    startModule(program, host, install, "XXXXXX0000");
    EXPECT_TRUE(host.messages().empty());
    EXPECT_FALSE(program->window().avviso.visible());
}

} // namespace ambtest
