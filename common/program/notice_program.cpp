/*
 * Builds the single window of a program that has no archives and ties its events to the program:
 * Load checks the launch line before revealing the notice, while the button and the closing of the
 * window both go through endProgram.
 */
#include "common/program/notice_program.h"

#include "platform/forms/pressed_look.h"

namespace amb::program {

NoticeWindow::NoticeWindow(NoticeProgram& program, const std::string& name,
                           const std::string& caption, const std::string& notice)
    : forms::Form(program.app(), name, {0, 0, 9000, 8520}, caption), program_(program)
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMaxButton(false);
    avviso.setCaption(notice);
    avviso.setVisible(false); // shown once the launch line is checked
    bottone[0].setCaption("Fine lavoro");
    forms::pressedLook(bottone, 8010, 8030);
    Load = [this] {
        centre();
        // With NoFiles the check neither looks for the company's folder nor holds the company;
        // when it refuses, the notice stays hidden while the program ends.
        if (program_.checkLaunch())
            avviso.setVisible(true);
    };
    QueryUnload = [this](bool&, forms::UnloadMode) { program_.endProgram(); };
    bottone.Click = [this](int) { program_.endProgram(); };
}

NoticeProgram::NoticeProgram(forms::Host& host, vb::Installation install, std::string arguments,
                             const std::string& name, const std::string& caption,
                             const std::string& notice)
    : Skeleton(host, std::move(install), std::move(arguments))
{
    // own keeps the form until releaseForms; window_ merely points to it.
    window_ = &own(std::make_unique<NoticeWindow>(*this, name, caption, notice));
    setMainForm(*window_);
}

} // namespace amb::program
