/*
 * Seeds the users file and the toolbar file in two independent steps, each skipped when its own
 * file exists, so nullopt means either written or already present.
 */
#include "shell/ambdemo/demo_users.h"

#include "common/menus/toolbar_file.h"
#include "common/users/users_file.h"
#include "platform/vb/files.h"
#include "shell/ambdemo/demo_failures.h"

namespace ambdemo {

std::optional<std::string> addDemoUsers(const vb::Installation& install)
{
    using amb::settings::UsersFile;
    if (vb::fileExists(UsersFile::path(install)))
        return std::nullopt;
    UsersFile users;
    // A '0' grants the right at its position, so rightsLength zeros withhold none.
    const std::string granted(amb::settings::rightsLength, '0');
    users.utenti[1] = {"Amministratore", amb::settings::setPassword("admin"), "9", "", granted};
    users.utenti[2] = {"Mario Rossi", amb::settings::setPassword("rossi"), "", "", granted};
    users.utenti[3] = {"Lucia Bianchi", amb::settings::setPassword("bianchi"), "", "", granted};
    // This writer takes no vb::Err, so the message can give only the path, without a cause.
    if (!users.write(install))
        return "Non è stato possibile scrivere il file " + UsersFile::path(install);
    return std::nullopt;
}

std::optional<std::string> addDemoToolbar(const vb::Installation& install)
{
    if (vb::fileExists(install.programFile("ambrelo.btt")))
        return std::nullopt;
    amb::menus::ToolbarTable table = amb::menus::defaultToolbar();
    // The ten built-in buttons come first, so the kit takes entry 11 and replaces none.
    table[11] = {"*", "Kit privilegi utenti", "*kit4", ""};
    vb::Err err;
    if (!amb::menus::writeToolbar(err, install, table))
        return cannotWrite(err, install.programFile("ambrelo.btt"));
    return std::nullopt;
}

} // namespace ambdemo
