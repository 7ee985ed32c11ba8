#pragma once
// A test installation with the settings forms of the main program over the headless host.

#include "shell/settings/settings.h"

#include "platform/testing/application_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace settingstest {

// The main window the forms run beside: activating it deactivates them.
class MainWindow : public forms::Form
{
public:
    explicit MainWindow(forms::Application& app) : forms::Form(app, "ambxelo", {0, 0, 12000, 9000})
    {
    }
};

class SettingsTest : public ambtest::ApplicationTest
{
protected:
    void SetUp() override
    {
        amb::settings::Context context(app, install());
        context.aziendacorrente = [this] { return company; };
        context.nuser = [this] { return nuser; };
        context.chiudifile = [this] { ++filesClosed; };
        settingsForms = std::make_unique<amb::settings::SettingsForms>(std::move(context));
        app.start();
        mainWindow.show();
    }

    // A file of `count` numbered lines "<prefix>1", "<prefix>2"...
    static std::vector<std::string> numbered(const std::string& prefix, int count)
    {
        std::vector<std::string> lines;
        for (int i = 1; i <= count; ++i)
            lines.push_back(prefix + std::to_string(i));
        return lines;
    }

    // The messages shown so far, as texts.
    std::vector<std::string> messageTexts() const
    {
        std::vector<std::string> out;
        for (const ambtest::ShownMessage& m : host.messages())
            out.push_back(m.text);
        return out;
    }

    MainWindow mainWindow{app};
    int company = 0;
    std::string nuser = " 01 Amministratore";
    int filesClosed = 0;
    std::unique_ptr<amb::settings::SettingsForms> settingsForms;
};

} // namespace settingstest
