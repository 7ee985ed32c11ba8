#pragma once
// A test installation whose user configuration folder (where the password key lives) lies
// inside the test's root, so that no test touches the real user's key.

#include "platform/testing/fixture.h"

#include <cstdlib>
#include <string>

namespace mailtest {

class MailTest : public ambtest::InstallationTest
{
protected:
    void SetUp() override
    {
        const char* old = std::getenv("XDG_CONFIG_HOME");
        hadConfig_ = old != nullptr;
        if (hadConfig_)
            oldConfig_ = old;
        ::setenv("XDG_CONFIG_HOME", (root() + "/config").c_str(), 1);
    }
    void TearDown() override
    {
        if (hadConfig_)
            ::setenv("XDG_CONFIG_HOME", oldConfig_.c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
    }
    std::string emlPath() const { return root() + "/ambwin/ambrelo.eml"; }

private:
    bool hadConfig_ = false;
    std::string oldConfig_;
};

} // namespace mailtest
