#pragma once
// What the settings and table forms take from the main program that runs them: its
// application, the installation, the current company, the logged-in user's label and the
// closing of the files it holds open.

#include <functional>
#include <string>

namespace forms {
class Application;
}
namespace vb {
class Installation;
}
namespace amb::printing {
class Settings;
}

namespace amb::settings {

struct Context
{
    Context(forms::Application& application, const vb::Installation& installation)
        : app(&application), install(&installation)
    {
    }

    forms::Application* app;
    const vb::Installation* install;
    // The company chosen in the main window (0 .. 999); company 0 when not set.
    std::function<int()> aziendacorrente;
    // The caption of the main window's user label: a blank, the two-digit user number, a
    // blank and the name. Empty when not set (no user).
    std::function<std::string()> nuser;
    // Closes every file the main program holds open (each form does it when it opens).
    std::function<void()> chiudifile;
    // The main program's printing settings as last loaded, reloaded by the general settings
    // form; when not set, or while it gives null, the form loads its own copy for the current
    // company. Asked each time: the main program makes them again at each loading.
    std::function<amb::printing::Settings*()> printing;

    int company() const;
    // Characters 2 and 3 of the user label read as a number; 0 when there is no user.
    int currentUser() const;
    void closeFiles() const;
};

// The version label of the main program's windows.
inline constexpr const char* versione = "Dez. U.15.1";

} // namespace amb::settings
