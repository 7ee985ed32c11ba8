#pragma once
// A program of the menu whose function this version does not carry: its window, under the
// program's title, says so and closes on "Fine lavoro". It checks its launch line like every
// program and reads or writes no file.
//
//     class Program : public amb::program::NoticeProgram { ... };
//     Program::Program(forms::Host& h, vb::Installation i, std::string a)
//         : NoticeProgram(h, std::move(i), std::move(a), "ambrca", "Vendita al banco",
//                         "La vendita al banco non è disponibile in questa versione di Ambrelo") {}

#include "common/program/skeleton.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

#include <string>

namespace amb::program {

class NoticeProgram;

class NoticeWindow : public forms::Form
{
public:
    NoticeWindow(NoticeProgram& program, const std::string& name, const std::string& caption,
                 const std::string& notice);

    forms::Label avviso{*this, "avviso", {600, 3600, 7800, 975}};
    forms::ControlArray<forms::ImageButton> bottone{*this, "bottone", 1, [](int) {
                                                        return forms::Rect{8040, 8010, 800, 375};
                                                    }};

private:
    NoticeProgram& program_;
};

class NoticeProgram : public Skeleton<NoFiles>
{
public:
    NoticeProgram(forms::Host& host, vb::Installation install, std::string arguments,
                  const std::string& name, const std::string& caption, const std::string& notice);

    NoticeWindow& window() { return *window_; }

private:
    NoticeWindow* window_ = nullptr;
};

} // namespace amb::program
