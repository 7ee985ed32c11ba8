// A program on the skeleton for the check at a real screen of its window while it waits for
// another program: its window and a question; answered "Sì", it starts the program its command
// line names, with the arguments after it, and waits for it to end, then ends too. It prints
// "WAITING" as it starts the other program and "ENDED" once that one ended.

#include "common/program/skeleton.h"
#include "platform/forms/forms.h"
#include "platform/qt/run.h"
#include "platform/vb/process.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

void report(const char* what)
{
    std::puts(what);
    std::fflush(stdout);
}

class WaitingProgram : public amb::program::Skeleton<amb::program::NoFiles>
{
public:
    WaitingProgram(forms::Host& host, std::vector<std::string> other)
        : Skeleton(host, vb::Installation::fromEnvironment(), {}), other_(std::move(other))
    {
        forms::Form& window =
            make<forms::Form>(app(), "attesa", forms::Rect{0, 0, 9000, 6000}, "Programma in attesa");
        window.Load = [this] { app().post([this] { ask(); }); };
        setMainForm(window);
    }

private:
    void ask()
    {
        if (!other_.empty() &&
            app().msgBox("Avviare l'altro programma e attendere la sua fine?",
                         forms::MsgStyle::YesNo | forms::MsgIcon::Question,
                         "Domanda") == forms::MsgResult::Yes) {
            report("WAITING");
            launcher().runOutside(other_[0], {other_.begin() + 1, other_.end()});
            report("ENDED");
        }
        app().quit(0);
    }

    std::vector<std::string> other_;
};

} // namespace

int main(int argc, char** argv)
{
    return qthost::run(argc, argv, [](forms::Host& host, const std::vector<std::string>& args) {
        WaitingProgram program(host, args);
        return program.run();
    });
}
