// A settings form whose file cannot be written says so, naming the file, and stays open with
// what the person typed, so that a second "Conferma" saves it once the file can be written.

#include "shell/settings/zultcas.h"
#include "shell/settings/zultcau.h"
#include "shell/settings/zultimp.h"

#include "settings_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

class SettingsWriteFailure : public settingstest::SettingsTest
{
protected:
    // Puts a folder (with a file in it) where the file stands: the tests run as root, so a
    // folder is what makes a rewrite fail.
    void block(const std::string& path) const
    {
        std::filesystem::remove(path);
        std::filesystem::create_directories(path);
        writeText(path + "/dentro", {"x"});
    }
    void unblock(const std::string& path) const { std::filesystem::remove_all(path); }

    static bool contains(const std::vector<std::string>& lines, const std::string& text)
    {
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }
};

TEST_F(SettingsWriteFailure, TheFormSaysWhichFileFailedAndKeepsTheEdit)
{
    struct Case
    {
        const char* form;
        std::string file;
        std::function<forms::TextBox&()> box;
    };
    const std::string tab = companyFile("ambrelo.tab");
    writeText(tab, numbered("L", 930));
    const std::vector<Case> cases = {
        {"zultcas", companyFile("ambrelo.cas"),
         [this]() -> forms::TextBox& { return settingsForms->zultcas().Text1[0]; }},
        {"zultimp", programFile("ambrelo.eur"),
         [this]() -> forms::TextBox& { return settingsForms->zultimp().text1[0]; }},
        {"zultcau", tab, [this]() -> forms::TextBox& { return settingsForms->zultcau().sc4[0]; }},
        {"zultcau", companyFile("ambrelo.tb2"),
         [this]() -> forms::TextBox& { return settingsForms->zultcau().text1[0]; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " " + c.file);
        const bool hadFile = exists(c.file);
        const std::vector<std::string> before =
            hadFile ? readText(c.file) : std::vector<std::string>{};
        ASSERT_TRUE(settingsForms->show(c.form));
        forms::Form& form = c.box().form();
        block(c.file);
        c.box().userEdit("XYZ");
        host.clearMessages();
        host.answerNext(forms::MsgResult::Ok);
        static_cast<amb::settings::SettingsForm&>(form).bottone[1].click();

        ASSERT_EQ(host.messages().size(), 1u);
        const ambtest::ShownMessage& m = host.lastMessage();
        EXPECT_EQ(m.text.rfind("Operazione non riuscita sul file " + c.file + ": ", 0), 0u)
            << m.text;
        EXPECT_NE(m.text.find("(errore "), std::string::npos) << m.text;
        EXPECT_EQ(m.icon, forms::MsgIcon::Critical);
        EXPECT_TRUE(form.visible()) << "the form stays open";
        EXPECT_EQ(c.box().text(), "XYZ");

        // Once the file can be written, the same edit is saved and the form closes.
        unblock(c.file);
        if (hadFile)
            writeText(c.file, before);
        static_cast<amb::settings::SettingsForm&>(form).bottone[1].click();
        EXPECT_FALSE(form.visible());
        EXPECT_TRUE(contains(readText(c.file), "XYZ"));
    }
}

} // namespace
