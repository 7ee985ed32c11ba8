#pragma once
// The rights kit: for each user of the installation but the administrator, which items of the
// main program's menu the user may use, kept as the user's rights line in the users file
// `ambrelo.pxd` of the program folder.
//
// Windows:
//   ambkmenu  "Kit privilegi utenti": the users list and the three buttons under a copy of the
//             main menu whose check marks are the chosen user's rights.

#include "common/program/skeleton.h"

#include <string>

namespace ambkmenu {

class Ambkmenu;

class Program : public amb::program::Skeleton<amb::program::NoFiles>
{
public:
    // `arguments`: the launch text after the program path (token and company).
    Program(forms::Host& host, vb::Installation install, std::string arguments);

    Ambkmenu& ambkmenu() { return *ambkmenu_; }

private:
    Ambkmenu* ambkmenu_ = nullptr;
};

} // namespace ambkmenu
