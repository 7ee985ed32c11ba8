#pragma once
// The host of the copy tests: a person who changes diskettes when asked, and events that run the
// test's action while a copy lets them through, between one file and the next.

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
    // Runs while the copy lets events through, between one file and the next.
    std::function<void()> onEvents;
    void doEvents(forms::Application& app) override
    {
        if (onEvents)
            onEvents();
        HeadlessHost::doEvents(app);
    }
};

} // namespace amb::company::test
