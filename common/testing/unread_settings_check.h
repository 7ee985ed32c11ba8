#pragma once
// The start of a module over printing settings it cannot read: with the company header or the
// global settings replaced by a folder (there, and not readable), the start says the file,
// naming it, and the program ends before it prints or works out anything on their defaults.
//
//     TEST_F(DdtProgram, AStartOverUnreadableSettingsSaysTheFileAndEnds)
//     {
//         ambtest::checkUnreadSettingsEndTheStart<ambble::Program>(install());
//     }

#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/unreadable_file.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ambtest {

template <class P> void checkUnreadSettingsEndTheStart(vb::Installation& install)
{
    for (const std::string& file :
         {install.companyFile(0, "ambrelo.int"), install.programFile("ambrelo.eur")}) {
        SCOPED_TRACE(file);
        FolderInPlace folder(file);
        {
            HeadlessHost host;
            std::unique_ptr<P> program;
            startModule(program, host, install, {}, Messages::Acknowledged);
            EXPECT_TRUE(saidOnceNaming(host, file));
            EXPECT_TRUE(program->app().quitting());
        }
        folder.restore();
    }
}

} // namespace ambtest
