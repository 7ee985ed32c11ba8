// A second program of the suite for the window registry tests, built like every program: forms
// on the desktop host through qthost::run. It shows one form per "--caption" argument, in
// order (the last one is the active window), with the registry folder given by "--folder".
// It prints "READY" once they are shown, then "ACTIVATED <caption>" when a form becomes the
// active window again and "CLOSED <caption>" when one unloads; it ends when none is left.
// With "--message <text>" it then shows that text in a message box titled "Messaggio", as a
// module tells the end of its work, and prints "ANSWERED" once the box is closed. With
// "--keep yes" its forms refuse to close (as a form with unsaved work), printing "KEPT
// <caption>". With "--linger <milliseconds>" it stays that long after its last form closed
// before it ends, as a program that ends slowly. With "--output <file>" it appends its lines
// to that file instead of printing them. With "--status yes" each form is a small window
// without a frame, centred on the screen, as the PDF program's status window. With "--lays-out
// yes" each form lays its text out again to its size (Resize), a form whose window can grow.
//
// Started as the main program starts a module (a link in the programs' folder named as the
// module, with the launch text as its one argument), it takes its options from the lines of
// the file beside the link, "<link>.options": an option, then its value, a line each.

#include "platform/forms/forms.h"
#include "platform/qt/run.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string outputFile;

void report(const char* what, const std::string& caption = {})
{
    const std::string line = std::string(what) + (caption.empty() ? "" : " " + caption) + "\n";
    if (outputFile.empty()) {
        std::fputs(line.c_str(), stdout);
        std::fflush(stdout);
        return;
    }
    std::ofstream out(outputFile, std::ios::app);
    out << line;
}

class PeerForm : public forms::Form
{
public:
    PeerForm(forms::Application& app, int n, const std::string& caption, bool keep, bool status,
             bool laysOut)
        : Form(app, "peer" + std::to_string(n), {600 * n, 600 * n, 4000, 2500}, caption)
    {
        setStartCentred(status);
        if (status) {
            setBorderStyle(forms::BorderStyle::None);
            setShowInTaskbar(false);
            move(0, 0, 4380, 615);
        }
        Activate = [this] {
            if (ready)
                report("ACTIVATED", this->caption());
        };
        QueryUnload = [this, keep](bool& cancel, forms::UnloadMode) {
            cancel = keep;
            if (cancel)
                report("KEPT", this->caption());
        };
        Unload = [this](bool&) { report("CLOSED", this->caption()); };
        if (laysOut)
            Resize = [this] {
                testo.move(120, 120, std::max(0, scaleWidth() - 240), 255);
                report("RESIZED", this->caption());
            };
    }
    bool ready = false;
    forms::Label testo{*this, "testo", {120, 120, 3000, 255}, nullptr, "Finestra di prova"};
};

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0].rfind("--", 0) != 0) {
        std::ifstream in(std::string(argv[0]) + ".options");
        args.clear();
        for (std::string line; std::getline(in, line);)
            args.push_back(line);
    }
    qthost::RunOptions options;
    std::vector<std::string> captions;
    std::string message;
    bool keep = false;
    bool status = false;
    bool laysOut = false;
    int linger = 0;
    for (size_t i = 0; i + 1 < args.size(); i += 2) {
        if (args[i] == "--folder")
            options.registryFolder = args[i + 1];
        else if (args[i] == "--caption")
            captions.push_back(args[i + 1]);
        else if (args[i] == "--message")
            message = args[i + 1];
        else if (args[i] == "--keep")
            keep = args[i + 1] == "yes";
        else if (args[i] == "--output")
            outputFile = args[i + 1];
        else if (args[i] == "--linger")
            linger = std::stoi(args[i + 1]);
        else if (args[i] == "--status")
            status = args[i + 1] == "yes";
        else if (args[i] == "--lays-out")
            laysOut = args[i + 1] == "yes";
    }
    return qthost::run(
        argc, argv,
        [&captions, &message, keep, status, laysOut, linger](forms::Host& host,
                                                             const std::vector<std::string>&) {
            forms::Application app(host);
            std::vector<std::unique_ptr<PeerForm>> forms;
            for (size_t i = 0; i < captions.size(); ++i)
                forms.push_back(std::make_unique<PeerForm>(app, static_cast<int>(i), captions[i],
                                                           keep, status, laysOut));
            app.start();
            for (auto& f : forms)
                f->show();
            for (auto& f : forms)
                f->ready = true;
            app.post([&app, &message] {
                report("READY");
                if (message.empty())
                    return;
                app.msgBox(message, forms::MsgStyle::OkOnly | forms::MsgIcon::Information,
                           "Messaggio");
                report("ANSWERED");
            });
            host.runLoop(app);
            std::this_thread::sleep_for(std::chrono::milliseconds(linger));
            return 0;
        },
        options);
}
