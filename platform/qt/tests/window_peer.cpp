// A second program of the suite for the window registry tests, built like every program: forms
// on the desktop host through qthost::run. It shows one form per "--caption" argument, in
// order (the last one is the active window), with the registry folder given by "--folder".
// It prints "READY" once they are shown, then "ACTIVATED <caption>" when a form becomes the
// active window again and "CLOSED <caption>" when one unloads; it ends when none is left.
// With "--message <text>" it then shows that text in a message box titled "Messaggio", as a
// module tells the end of its work, and prints "ANSWERED" once the box is closed.

#include "platform/forms/forms.h"
#include "platform/qt/run.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

void report(const char* what, const std::string& caption)
{
    std::printf("%s %s\n", what, caption.c_str());
    std::fflush(stdout);
}

class PeerForm : public forms::Form
{
public:
    PeerForm(forms::Application& app, int n, const std::string& caption)
        : Form(app, "peer" + std::to_string(n), {600 * n, 600 * n, 4000, 2500}, caption)
    {
        setStartCentred(false);
        Activate = [this] {
            if (ready)
                report("ACTIVATED", this->caption());
        };
        Unload = [this](bool&) { report("CLOSED", this->caption()); };
    }
    bool ready = false;
    forms::Label testo{*this, "testo", {120, 120, 3000, 255}, nullptr, "Finestra di prova"};
};

} // namespace

int main(int argc, char** argv)
{
    qthost::RunOptions options;
    std::vector<std::string> captions;
    std::string message;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--folder") == 0)
            options.registryFolder = argv[i + 1];
        else if (std::strcmp(argv[i], "--caption") == 0)
            captions.emplace_back(argv[i + 1]);
        else if (std::strcmp(argv[i], "--message") == 0)
            message = argv[i + 1];
    }
    return qthost::run(
        argc, argv,
        [&captions, &message](forms::Host& host, const std::vector<std::string>&) {
            forms::Application app(host);
            std::vector<std::unique_ptr<PeerForm>> forms;
            for (size_t i = 0; i < captions.size(); ++i)
                forms.push_back(std::make_unique<PeerForm>(app, static_cast<int>(i), captions[i]));
            app.start();
            for (auto& f : forms)
                f->show();
            for (auto& f : forms)
                f->ready = true;
            app.post([&app, &message] {
                std::printf("READY\n");
                std::fflush(stdout);
                if (message.empty())
                    return;
                app.msgBox(message, forms::MsgStyle::OkOnly | forms::MsgIcon::Information,
                           "Messaggio");
                std::printf("ANSWERED\n");
                std::fflush(stdout);
            });
            host.runLoop(app);
            return 0;
        },
        options);
}
