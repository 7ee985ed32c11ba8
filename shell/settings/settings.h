#pragma once
// The general settings and table forms of the main program, and what the login needs of the
// users file. The main program owns one SettingsForms and opens each form from its menu:
//
//     amb::settings::Context ctx{program.app(), program.install()};
//     ctx.aziendacorrente = [&] { return program.company(); };
//     ctx.nuser = [&] { return program.ambxelo().nuser.caption(); };
//     ctx.chiudifile = [&] { ... close the main program's open files ... };
//     ctx.printing = [&] { return program.printing(); };  // optional: else the form's own
//     amb::settings::SettingsForms settingsForms(ctx);
//     program.registerForm("zultimp", [&](auto&) { settingsForms.show("zultimp"); });
//
// Form names (each shown modeless; each closes itself without saving when it loses
// activation):
//     "zultimp"  general settings        ambrelo.eur and the company's general record
//     "zultcau"  warehouse reasons       ambrelo.tab transport table values 0, 1; ambrelo.tb2
//     "zultbil"  invoice types           ambrelo.tab groups 7 and 8
//     "zultvet"  carriers                ambrelo.tab transport table values 2 .. 5
//     "zultcas"  cash-register link      ambrelo.cas
//     "zultpwd"  users table             ambrelo.pxd (the menu lets only users 0 and 1 open it)
//     "zulpasw"  own password            ambrelo.pxd, line 2 of the logged-in user
//
// The login (see users_file.h) checks a typed password with findUser() or verifyPassword().

#include "shell/settings/context.h"
#include "common/users/users_file.h"

#include <memory>
#include <string>

namespace amb::settings {

class Zultimp;
class Zultcau;
class Zultbil;
class Zultvet;
class Zultcas;
class Zultpwd;
class Zulpasw;

class SettingsForms
{
public:
    explicit SettingsForms(Context context);
    ~SettingsForms();
    SettingsForms(const SettingsForms&) = delete;
    SettingsForms& operator=(const SettingsForms&) = delete;

    // Shows the form of that name (list above) without waiting for it. False for any other
    // name.
    bool show(const std::string& name);

    Zultimp& zultimp() { return *zultimp_; }
    Zultcau& zultcau() { return *zultcau_; }
    Zultbil& zultbil() { return *zultbil_; }
    Zultvet& zultvet() { return *zultvet_; }
    Zultcas& zultcas() { return *zultcas_; }
    Zultpwd& zultpwd() { return *zultpwd_; }
    Zulpasw& zulpasw() { return *zulpasw_; }

    Context& context() { return context_; }

private:
    Context context_;
    std::unique_ptr<Zultimp> zultimp_;
    std::unique_ptr<Zultcau> zultcau_;
    std::unique_ptr<Zultbil> zultbil_;
    std::unique_ptr<Zultvet> zultvet_;
    std::unique_ptr<Zultcas> zultcas_;
    std::unique_ptr<Zultpwd> zultpwd_;
    std::unique_ptr<Zulpasw> zulpasw_;
};

} // namespace amb::settings
