#pragma once
// The host of the copy tests: a person who changes diskettes when asked, and the test's action
// run between one file and the next of a copy (which draws the windows) or a restore (which lets
// events through).

#include "platform/testing/headless_host.h"

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace amb::company::test {

// At each "Inserire il dischetto numero N" the test's action runs (swapping the folder that
// stands for drive A:) and gives the answer.
class DisketteHost : public ambtest::HeadlessHost
{
public:
    std::function<forms::MsgResult(int diskette)> onPrompt;
    std::vector<int> prompts;

    forms::MsgResult msgBox(const std::string& text, forms::MsgStyle style,
                            const std::string& title) override
    {
        static const std::string prompt = "Inserire il dischetto numero ";
        if (onPrompt && text.rfind(prompt, 0) == 0) {
            const int n = std::atoi(text.c_str() + prompt.size());
            prompts.push_back(n);
            return onPrompt(n);
        }
        return HeadlessHost::msgBox(text, style, title);
    }
    // Runs while a copy draws the windows, between one file and the next (it lets none of the
    // person's input through), or a restore lets events through.
    std::function<void()> onEvents;
    void drawWindows(forms::Application& app) override
    {
        if (onEvents)
            onEvents();
        HeadlessHost::drawWindows(app);
    }
    void doEvents(forms::Application& app) override
    {
        if (onEvents)
            onEvents();
        HeadlessHost::doEvents(app);
    }
};

} // namespace amb::company::test
