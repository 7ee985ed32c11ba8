/*
 * Builds the seven settings forms once, over one shared Context, and shows them by name. They live
 * as long as the SettingsForms, so a form closed and shown again is the same object.
 */
#include "shell/settings/settings.h"

#include "shell/settings/zulpasw.h"
#include "shell/settings/zultbil.h"
#include "shell/settings/zultcas.h"
#include "shell/settings/zultcau.h"
#include "shell/settings/zultimp.h"
#include "shell/settings/zultpwd.h"
#include "shell/settings/zultvet.h"

#include <utility>

namespace amb::settings {

// context_ is declared before the forms and so is ready when they receive it; they must get the
// member, not the moved-from parameter, because SettingsForm keeps a reference.
SettingsForms::SettingsForms(Context context)
    : context_(std::move(context)), zultimp_(std::make_unique<Zultimp>(context_)),
      zultcau_(std::make_unique<Zultcau>(context_)), zultbil_(std::make_unique<Zultbil>(context_)),
      zultvet_(std::make_unique<Zultvet>(context_)), zultcas_(std::make_unique<Zultcas>(context_)),
      zultpwd_(std::make_unique<Zultpwd>(context_)), zulpasw_(std::make_unique<Zulpasw>(context_))
{
}

// Defined here because deleting the forms needs their full types, which the header only declares.
SettingsForms::~SettingsForms() = default;

bool SettingsForms::show(const std::string& name)
{
    forms::Form* form = nullptr;
    if (name == "zultimp")
        form = zultimp_.get();
    else if (name == "zultcau")
        form = zultcau_.get();
    else if (name == "zultbil")
        form = zultbil_.get();
    else if (name == "zultvet")
        form = zultvet_.get();
    else if (name == "zultcas")
        form = zultcas_.get();
    else if (name == "zultpwd")
        form = zultpwd_.get();
    else if (name == "zulpasw")
        form = zulpasw_.get();
    if (!form)
        return false;
    form->show();
    return true;
}

} // namespace amb::settings
