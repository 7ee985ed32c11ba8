/*
 * Wraps the main program's optional callbacks, so that a form can call them unset and get 0 or no
 * action.
 */
#include "shell/settings/context.h"

#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

namespace amb::settings {

int Context::company() const
{
    return aziendacorrente ? aziendacorrente() : 0;
}

int Context::currentUser() const
{
    if (!nuser)
        return 0;
    // A label starting " 07 " gives "07", so user 7.
    return static_cast<int>(vb::val(vb::mid(nuser(), 2, 2)));
}

void Context::closeFiles() const
{
    if (chiudifile)
        chiudifile();
}

} // namespace amb::settings
